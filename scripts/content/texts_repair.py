"""Texts of the repair window."""

TEXTS = {
    "repair.hint": {"en": "Drag each piece onto its place", "es": "Arrastra cada pieza a su sitio",
                    "de": "Zieh jedes Teil an seinen Platz"},
    "repair.done": {"en": "Repaired!", "es": "¡Restaurado!", "de": "Repariert!"},
    "repair.tray": {"en": "Your pieces", "es": "Tus piezas", "de": "Deine Teile"},
}
