"""Texts of the areas and exhibition windows."""

TEXTS = {
    "tip.max_level": {"en": "This Item Is Already At The Highest Level!",
                      "es": "¡Esta pieza ya está en el nivel más alto!",
                      "de": "Dieses Stück hat schon die höchste Stufe!"},
    "areas.title": {"en": "Exhibition Halls", "es": "Salas de exposición", "de": "Ausstellungssäle"},
    "areas.none": {"en": "No halls yet. Unlock a warehouse on the map to discover the hall of its antiques.",
                   "es": "Aún no hay salas. Desbloquea un almacén en el mapa para descubrir la sala de sus "
                         "antigüedades.",
                   "de": "Noch keine Säle. Schalte auf der Karte ein Lager frei, um den Saal seiner "
                         "Antiquitäten zu entdecken."},
    "areas.open": {"en": "Open", "es": "Abierta", "de": "Offen"},
    "exhibit.title": {"en": "Exhibition", "es": "Exposición", "de": "Ausstellung"},
    "exhibit.on_show": {"en": "On show", "es": "En exposición", "de": "Ausgestellt"},
    "exhibit.bag": {"en": "Your collection: drag a copy onto a stand, or onto its twin to merge",
                    "es": "Tu colección: arrastra una pieza a un pedestal, o sobre su gemela para fusionarlas",
                    "de": "Deine Sammlung: zieh ein Stück auf einen Sockel oder auf seinen Zwilling"},
}
