"""Texts on the world's own canvases: the map squares' buttons."""

from content.texts_common import t

TEXTS = {
    "square.search": t("SEARCH", "BUSCAR", "SUCHEN"),
    "square.unlock": t("UNLOCK", "ABRIR", "ÖFFNEN"),
}
