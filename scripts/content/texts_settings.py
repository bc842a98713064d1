"""Texts of the settings window and the welcome-back panel."""

from content.texts_common import t

TEXTS = {
    "settings.title": t("Settings", "Ajustes", "Einstellungen"),
    "settings.sound": t("Sound", "Sonido", "Klang"),
    "settings.music": t("Music", "Música", "Musik"),
    "settings.numbers": t("Numbers", "Números", "Zahlen"),
    "settings.text_size": t("Text size", "Texto", "Textgröße"),
    "settings.language": t("Language", "Idioma", "Sprache"),
    "settings.reduce_motion": t("Reduce motion", "Reducir movimiento", "Weniger Bewegung"),
    "settings.battery": t("Battery saver", "Ahorro de batería", "Akku sparen"),
    "settings.tap_tap": t("Tap instead of drag", "Tocar en vez de arrastrar", "Tippen statt Ziehen"),
    "settings.on": t("On", "Sí", "An"),
    "settings.off": t("Off", "No", "Aus"),
    "settings.saves": t("Saves", "Partidas", "Spielstand"),
    "welcome.title": t("Welcome back!", "¡Bienvenido de nuevo!", "Willkommen zurück!"),
    "welcome.away": t("You were away for {0}.", "Estuviste fuera {0}.", "Du warst {0} weg."),
    "welcome.earned": t("Your museum earned", "Tu museo ganó", "Dein Museum verdiente"),
    "welcome.capped": t("Visitors pay until the income timer runs out: {0} of your time away counted.",
                        "Los visitantes pagan hasta que se acaba el temporizador: contaron {0} de tu ausencia.",
                        "Besucher zahlen, bis der Einnahmen-Timer abläuft: {0} deiner Abwesenheit zählten."),
    "welcome.full": t("Every second of your time away counted.",
                      "Contó cada segundo de tu ausencia.",
                      "Jede Sekunde deiner Abwesenheit zählte."),
    "welcome.pot_full": t("The ticket desk was full: upgrade the line to hold more.",
                          "La taquilla estaba llena: mejora la fila para guardar más.",
                          "Die Kasse war voll: verbessere die Schlange für mehr Platz."),
}
