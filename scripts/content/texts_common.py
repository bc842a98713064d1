"""Texts shared by the whole game: tips, the loading screen, common buttons.

Every texts_*.py module writes its entries as t(english, spanish, german), so a text without
all three languages fails where it is written. A plain {"en": ..., "es": ..., "de": ...} dict
is still accepted by the table.
"""


def t(en, es, de):
    """One text in every shipped language, in the order of texts.LANGUAGES."""
    return {"en": en, "es": es, "de": de}


TEXTS = {
    "tip.not_money": t("Not Enough Money!", "¡No tienes suficiente oro!", "Nicht genug Gold!"),
    "tip.not_fragment": t("Not Enough Fragment!", "¡Faltan piezas!", "Nicht genug Teile!"),
    "tip.have_higher": t("This Item Of Same or Higher Level Have been Showed!",
                         "¡Ya se expone este objeto con el mismo nivel o más alto!",
                         "Dieses Stück wird schon in gleicher oder höherer Stufe gezeigt!"),
    "common.ok": t("OK", "OK", "OK"),
    "common.close": t("Close", "Cerrar", "Schließen"),
    "common.collect": t("Collect", "Recoger", "Einsammeln"),
    "common.free": t("Free", "Gratis", "Gratis"),
    "hud.museum": t("Museum", "Museo", "Museum"),
    "hud.go": t("GO!", "¡YA!", "LOS!"),
    "loading.title": t("Curio", "Curio", "Curio"),
    "loading.tip": t("Dusting off the antiques...",
                     "Quitando el polvo a las antigüedades...",
                     "Die Antiquitäten werden abgestaubt..."),
}
