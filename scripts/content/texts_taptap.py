"""Texts shown instead of the drag texts while the player plays with tap instead of drag (the
code picks "<id>.tap" when the setting is on)."""

TEXTS = {
    "repair.hint.tap": {"en": "Tap a piece, then its place", "es": "Toca una pieza y luego su sitio",
                        "de": "Tippe ein Teil an, dann seinen Platz"},
    "exhibit.bag.tap": {"en": "Your collection: tap a copy, then a stand or its twin to merge",
                        "es": "Tu colección: toca una pieza y luego un pedestal, o su gemela para fusionarlas",
                        "de": "Deine Sammlung: tippe ein Stück an, dann einen Sockel oder seinen Zwilling"},
    "dialog.6.tap": {"en": "Two copies of the same antique! Tap one, then the other, to merge them into a finer one.",
                     "es": "¡Dos copias de la misma antigüedad! Toca una y luego la otra para unirlas en una mejor.",
                     "de": "Zwei gleiche Stücke! Tippe eins an, dann das andere, um sie zu einem edleren zu vereinen."},
    "dialog.7.tap": {"en": "Tap an antique in your bag, then a stand, to show it to your visitors.",
                     "es": "Toca una antigüedad de tu bolsa y luego un pedestal para enseñarla a los visitantes.",
                     "de": "Tippe eine Antiquität in deiner Tasche an, dann einen Sockel, um sie zu zeigen."},
}
