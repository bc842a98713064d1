"""Texts of the repair window."""

from content.texts_common import t

TEXTS = {
    "repair.hint": t("Drag each piece onto its place",
                     "Arrastra cada pieza a su sitio",
                     "Zieh jedes Teil an seinen Platz"),
    "repair.done": t("Repaired!", "¡Restaurado!", "Repariert!"),
    "repair.tray": t("Your pieces", "Tus piezas", "Deine Teile"),
}
