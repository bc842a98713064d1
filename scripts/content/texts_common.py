"""Texts shared by the whole game: tips, the loading screen, common buttons."""

TEXTS = {
    "tip.not_money": {"en": "Not Enough Money!", "es": "¡No tienes suficiente oro!",
                      "de": "Nicht genug Gold!"},
    "tip.not_fragment": {"en": "Not Enough Fragment!", "es": "¡Faltan piezas!",
                         "de": "Nicht genug Teile!"},
    "tip.have_higher": {"en": "This Item Of Same or Higher Level Have been Showed!",
                        "es": "¡Ya se expone este objeto con el mismo nivel o más alto!",
                        "de": "Dieses Stück wird schon in gleicher oder höherer Stufe gezeigt!"},
    "common.ok": {"en": "OK", "es": "OK", "de": "OK"},
    "common.close": {"en": "Close", "es": "Cerrar", "de": "Schließen"},
    "common.collect": {"en": "Collect", "es": "Recoger", "de": "Einsammeln"},
    "common.free": {"en": "Free", "es": "Gratis", "de": "Gratis"},
    "hud.museum": {"en": "Museum", "es": "Museo", "de": "Museum"},
    "hud.go": {"en": "GO!", "es": "¡YA!", "de": "LOS!"},
    "loading.title": {"en": "Curio", "es": "Curio", "de": "Curio"},
    "loading.tip": {"en": "Dusting off the antiques...", "es": "Quitando el polvo a las antigüedades...",
                    "de": "Die Antiquitäten werden abgestaubt..."},
}
