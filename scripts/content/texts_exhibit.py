"""Texts of the areas and exhibition windows."""

from content.texts_common import t

TEXTS = {
    "tip.max_level": t("This Item Is Already At The Highest Level!",
                       "¡Esta pieza ya está en el nivel más alto!",
                       "Dieses Stück hat schon die höchste Stufe!"),
    "areas.title": t("Exhibition Halls", "Salas de exposición", "Ausstellungssäle"),
    "areas.none": t("No halls yet. Unlock a warehouse on the map to discover the hall of its antiques.",
                    "Aún no hay salas. Desbloquea un almacén en el mapa para descubrir la sala de sus "
                    "antigüedades.",
                    "Noch keine Säle. Schalte auf der Karte ein Lager frei, um den Saal seiner "
                    "Antiquitäten zu entdecken."),
    "areas.open": t("Open", "Abierta", "Offen"),
    "exhibit.title": t("Exhibition", "Exposición", "Ausstellung"),
    "exhibit.on_show": t("On show", "En exposición", "Ausgestellt"),
    "exhibit.bag": t("Your collection: drag a copy onto a stand, or onto its twin to merge",
                     "Tu colección: arrastra una pieza a un pedestal, o sobre su gemela para fusionarlas",
                     "Deine Sammlung: zieh ein Stück auf einen Sockel oder auf seinen Zwilling"),
    # The rooms by area Index; the area table's Name stays the key of their pictures.
    "area.101.name": t("Porcelain Hall", "Sala de porcelana", "Porzellansaal"),
    "area.101.desc": t("Glazed treasures fired in kilns a thousand years ago.",
                       "Tesoros esmaltados cocidos en hornos hace mil años.",
                       "Glasierte Schätze, vor tausend Jahren im Ofen gebrannt."),
    "area.102.name": t("Bronze Gallery", "Galería de bronce", "Bronzegalerie"),
    "area.102.desc": t("Bells, mirrors and cauldrons cast by ancient smiths.",
                       "Campanas, espejos y calderos forjados por herreros antiguos.",
                       "Glocken, Spiegel und Kessel, gegossen von alten Schmieden."),
    "area.103.name": t("Jade Pavilion", "Pabellón de jade", "Jadepavillon"),
    "area.103.desc": t("Carved jade and stone, polished smooth by the centuries.",
                       "Jade y piedra tallados, pulidos por los siglos.",
                       "Geschnitzte Jade und Stein, von Jahrhunderten glatt poliert."),
    "area.104.name": t("Clockmaker's Study", "Taller del relojero", "Uhrmacherstube"),
    "area.104.desc": t("Brass instruments that once measured the sky and the hours.",
                       "Instrumentos de latón que medían el cielo y las horas.",
                       "Messinginstrumente, die einst Himmel und Stunden maßen."),
    "area.105.name": t("Royal Treasury", "Tesoro real", "Königliche Schatzkammer"),
    "area.105.desc": t("Crowns, goblets and jewels of long-forgotten kings.",
                       "Coronas, copas y joyas de reyes olvidados.",
                       "Kronen, Pokale und Juwelen längst vergessener Könige."),
}
