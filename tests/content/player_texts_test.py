#!/usr/bin/env python3
"""Every text a player reads comes from the text table.

- A Text or TextLabel in the shipped content whose text holds a word (two letters in a row)
  carries a text_id, unless ALLOWED lists it; numbers, prices, times and symbols need none.
- Every text id named in the content, or as a string literal in the game's code
  (set_text_id / TextMgr::Get / TextMgr::Format), is in every language's table; so is every
  whole literal in the game's code that starts like a table id ("saves.code_ok"), which is how
  ids travel in results (SaveResult::text_id) before a window shows them.
- The game's code sets no text from a literal word: set_text("...") with a word in it.
- Every row of the tables whose names a player reads has its texts: "item.<Name>",
  "sundry.<Name>", "area.<Index>.name" and ".desc" (the code builds these ids).
Ids from every scripts/content/texts_*.py module count, whoever wrote them.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
LANGUAGES = ("en", "es", "de")

# Words a player reads the same in every language.
ALLOWED = {
    "English", "Español", "Deutsch",  # each language's own name on its button
}

WORD = re.compile(r"[^\W\d_]{2}")
# A literal that is the whole id (not the start of one built at run time).
CODE_ID = re.compile(r'(?:set_text_id|TextMgr::Get|TextMgr::Format)\(\s*"([^"]+)"\s*[,)]')
CODE_LITERAL = re.compile(r'(?:set_text\(|(?:->|\.)text = )\s*"([^"]*)"')


def load(path):
    text = path.read_text(encoding="utf-8")
    return json.loads("\n".join(l for l in text.splitlines() if not l.lstrip().startswith("//")))


def table_rows(name):
    """The rows of a reference table (line 1 a comment, line 2 the column names)."""
    lines = (CONTENT / "refdata" / f"{name}.txt").read_text(encoding="utf-8").splitlines()
    head = lines[1].split("\t")
    return [dict(zip(head, l.split("\t"))) for l in lines[2:] if l.strip()]


def texts_of(node, path, out):
    for c in node.get("components", []) or []:
        if c.get("type") in ("Text", "TextLabel"):
            out.append((path, c))
    for child in node.get("children", []) or []:
        texts_of(child, path + "/" + child.get("name", "?"), out)
    return out


def main():
    tables = {code: load(CONTENT / "texts" / f"{code}.json")["texts"] for code in LANGUAGES}
    faults = []

    def check_id(key, where):
        missing = [code for code in LANGUAGES if key not in tables[code]]
        if missing:
            faults.append(f"{where}: text id {key!r} is not in the table ({', '.join(missing)})")

    for f in sorted(CONTENT.rglob("*.json")):
        if f.parent.name == "texts":
            continue
        try:
            data = load(f)
        except (ValueError, UnicodeDecodeError):
            continue
        if not isinstance(data, dict) or "name" not in data:
            continue
        rel = f.relative_to(CONTENT)
        for path, c in texts_of(data, data["name"], []):
            shown = c.get("text", "")
            if c.get("text_id"):
                check_id(c["text_id"], f"{rel} {path}")
            elif WORD.search(shown) and shown not in ALLOWED:
                faults.append(f"{rel} {path}: {shown!r} has no text_id")

    # A literal that is a whole id of one of the table's groups ("saves." ...); one ending in a
    # dot is the start of an id built at run time.
    groups = sorted({key.split(".")[0] for key in tables["en"] if "." in key})
    id_like = re.compile(r'"((?:%s)\.[A-Za-z0-9_.]*[A-Za-z0-9_])"' % "|".join(map(re.escape, groups)))
    for src in sorted((ROOT / "game").rglob("*.h")):
        code = src.read_text(encoding="utf-8")
        for m in id_like.finditer(code):
            check_id(m.group(1), f"{src.relative_to(ROOT)}:{code.count(chr(10), 0, m.start()) + 1}")
    for src in sorted((ROOT / "game").rglob("*.cpp")):
        code = src.read_text(encoding="utf-8")
        rel = src.relative_to(ROOT)
        for m in CODE_ID.finditer(code):
            check_id(m.group(1), f"{rel}:{code.count(chr(10), 0, m.start()) + 1}")
        for m in id_like.finditer(code):
            check_id(m.group(1), f"{rel}:{code.count(chr(10), 0, m.start()) + 1}")
        for m in CODE_LITERAL.finditer(code):
            if WORD.search(m.group(1)) and m.group(1) not in ALLOWED:
                faults.append(f"{rel}:{code.count(chr(10), 0, m.start()) + 1}: {m.group(1)!r} "
                              "is shown as a literal; use a text id")

    for table, ids in (("item", ["item.{Name}"]), ("sundries", ["sundry.{Name}"]),
                       ("area", ["area.{Index}.name", "area.{Index}.desc"])):
        for row in table_rows(table):
            for pattern in ids:
                check_id(pattern.format(**row), f"refdata/{table}.txt {row.get('Name')}")

    for fault in faults:
        print(fault)
    print(f"player_texts: {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
