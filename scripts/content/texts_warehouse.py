"""Texts of the warehouse."""
TEXTS = {
    "warehouse.door_drag": {"en": "Drag the door up", "es": "Desliza la puerta hacia arriba",
                            "de": "Schieb das Tor nach oben"},
    "warehouse.door_tap": {"en": "Tap the door to open it", "es": "Toca la puerta para abrirla",
                           "de": "Tippe auf das Tor, um es zu öffnen"},
}
