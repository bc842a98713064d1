"""The text tables: every text a player reads, by identifier, in every shipped language.

Texts live in modules named texts_<area>.py beside this one, each with a dict
    from content.texts_common import t
    TEXTS = {"area.thing": t("English", "Español", "Deutsch"), ...}
(a plain {"en": ..., "es": ..., "de": ...} dict per entry works too).
Identifiers are unique across all modules. This module writes content/texts/<code>.json for
each language and refuses (stops the generator) an identifier that lacks a language, so no
player ever meets a gap. Templates refer to a text with text_fields(id) (or text_id=id next to
the English text from tr(id)); code reads it with TextMgr::Get("id").
"""
import importlib
import pathlib
import pkgutil

LANGUAGES = [("en", "English"), ("es", "Español"), ("de", "Deutsch")]
CODES = [code for code, _ in LANGUAGES]

_TABLE = None


def table():
    """{id: {code: text}} of every texts_*.py module, checked once."""
    global _TABLE
    if _TABLE is not None:
        return _TABLE
    here = pathlib.Path(__file__).resolve().parent
    merged = {}
    for info in sorted(pkgutil.iter_modules([str(here)]), key=lambda m: m.name):
        if not info.name.startswith("texts_"):
            continue
        module = importlib.import_module("content." + info.name)
        for key, langs in module.TEXTS.items():
            if key in merged:
                raise SystemExit(f"texts: {key} is defined twice ({info.name})")
            missing = [c for c in CODES if not isinstance(langs.get(c), str) or not langs.get(c)]
            if missing:
                raise SystemExit(f"texts: {key} ({info.name}) lacks {', '.join(missing)}")
            merged[key] = langs
    _TABLE = merged
    return merged


def tr(key, code="en"):
    """The text of key in a language (English by default); an unknown key stops the generator."""
    t = table()
    if key not in t:
        raise SystemExit(f"texts: no text {key}; add it to a texts_*.py module")
    return t[key][code]


def text_fields(key):
    """The fields a template's Text component needs to show key: its English text and its id."""
    return {"text": tr(key), "text_id": key}


def generate():
    files = {}
    t = table()
    for code, name in LANGUAGES:
        files[f"texts/{code}.json"] = {
            "kind": "texts", "language": code, "name": name,
            "texts": {key: t[key][code] for key in sorted(t)},
        }
    return files
