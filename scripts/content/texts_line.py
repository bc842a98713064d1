"""Texts of the ticket line's upgrade window."""

from content.texts_common import t

TEXTS = {
    "line.title": t("Ticket Line", "Taquilla", "Ticketkasse"),
    "line.level": t("Level {0}", "Nivel {0}", "Stufe {0}"),
    "line.income": t("Income", "Ingresos", "Einnahmen"),
    "line.storage": t("Gold storage", "Reserva de oro", "Goldvorrat"),
    "line.time_left": t("Income time left", "Tiempo de ingresos restante", "Verbleibende Einnahmezeit"),
    "line.hint": t("Each level: more income, more storage, longer income time",
                   "Cada nivel: más ingresos, más reserva y más tiempo de ingresos",
                   "Jede Stufe: mehr Einnahmen, mehr Vorrat, längere Einnahmezeit"),
    "line.upgrade": t("Upgrade", "Mejorar", "Verbessern"),
}
