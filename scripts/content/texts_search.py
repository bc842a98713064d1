"""Texts of the search window (the warehouse's pieces and its check panel) and the names of
the junk kinds, by the sundries table's Name."""

from content.texts_common import t

TEXTS = {
    "search.title": t("Find the pieces!", "¡Busca las piezas!", "Finde die Teile!"),
    "search.finish": t("Finish", "Terminar", "Fertig"),
    "search.check_title": t("Pieces found", "Piezas encontradas", "Gefundene Teile"),
    "search.check_hint": t("Search again, or take them home to repair.",
                           "Busca otra vez o llévalas al museo para restaurarlas.",
                           "Such weiter oder bring sie zum Reparieren ins Museum."),
    "search.again": t("Again", "Otra vez", "Nochmal"),
    "search.none": t("No pieces this time.", "Esta vez no hay piezas.", "Diesmal keine Teile."),
    "sundry.RustyKey": t("Rusty Key", "Llave oxidada", "Rostiger Schlüssel"),
    "sundry.OldCoin": t("Old Coin", "Moneda antigua", "Alte Münze"),
    "sundry.ChippedTeapot": t("Chipped Teapot", "Tetera desportillada", "Teekanne mit Macke"),
    "sundry.Candlestick": t("Brass Candlestick", "Candelabro de latón", "Messingleuchter"),
    "sundry.GiltFrame": t("Gilt Frame", "Marco dorado", "Goldrahmen"),
    "sundry.MusicBox": t("Music Box", "Caja de música", "Spieluhr"),
    "sundry.Gramophone": t("Gramophone", "Gramófono", "Grammofon"),
    "sundry.Typewriter": t("Typewriter", "Máquina de escribir", "Schreibmaschine"),
}
