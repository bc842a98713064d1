"""Texts of the sell window and the junk shop's counter."""

from content.texts_common import t

TEXTS = {
    "sell.board": t("On sale (up to 5)", "En venta (hasta 5)", "Im Angebot (bis zu 5)"),
    "sell.pick": t("Tap junk to sell it", "Toca un trasto para venderlo", "Tippe auf Trödel zum Verkaufen"),
    "sell.none": t("No junk to sell. Search warehouses to find some!",
                   "No tienes trastos para vender. ¡Busca en los almacenes!",
                   "Kein Trödel zum Verkaufen. Durchsuche Lager und finde welchen!"),
    "sell.sign": t("JUNK SHOP", "TRASTERÍA", "TRÖDELLADEN"),
    "sell.amount": t("Amount: {0}", "Cantidad: {0}", "Anzahl: {0}"),
    "sell.sell": t("SELL", "VENDER", "VERKAUFEN"),
    "sell.cancel": t("CANCEL", "CANCELAR", "ABBRECHEN"),
}
