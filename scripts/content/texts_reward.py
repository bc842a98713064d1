"""Texts of the flying reward's window and the rating prompt."""

from content.texts_common import t

TEXTS = {
    "fly.coin_title": t("Free Cash", "Oro gratis", "Gratis-Gold"),
    "fly.boost_title": t("Double Revenue", "Ingresos dobles", "Doppelte Einnahmen"),
    "fly.boost_desc": t("GET DOUBLE REVENUE FOR FIVE MIN!", "¡INGRESOS DOBLES DURANTE CINCO MINUTOS!",
                        "FÜNF MINUTEN LANG DOPPELTE EINNAHMEN!"),
    "fly.boost": t("Boost", "Potenciar", "Boost"),
    "fly.auto": t("Auto", "Auto", "Auto"),
    "fly.no_ad": t("No video is ready right now. Please try again later.",
                   "Ahora no hay ningún vídeo listo. Inténtalo más tarde.",
                   "Gerade ist kein Video bereit. Versuch es später noch einmal."),
    "fly.ad_failed": t("The video did not play, so nothing was granted. Try again later.",
                       "El vídeo no se reprodujo, así que no has recibido nada. Inténtalo más tarde.",
                       "Das Video lief nicht, daher gab es nichts. Versuch es später noch einmal."),
    "rate.title": t("Enjoying Curio?", "¿Te gusta Curio?", "Gefällt dir Curio?"),
    "rate.desc": t("Tap a star to rate your museum adventure!",
                   "¡Toca una estrella para valorar tu aventura en el museo!",
                   "Tippe auf einen Stern und bewerte dein Museumsabenteuer!"),
    "rate.later": t("Later", "Más tarde", "Später"),
    "rate.never": t("Never", "Nunca", "Nie"),
}
