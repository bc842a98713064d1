#!/usr/bin/env python3
"""Writes the generated content files from their compact definitions.

Every module in scripts/content/ with a generate() function returns {relative path: JSON
value}; the files land under content/. With --check nothing is written and the exit code
says whether the committed files are up to date (a test runs this).
"""
import importlib
import json
import pathlib
import pkgutil
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))


def render(value):
    # Compact: the world template is a few thousand nodes, and whitespace would make up three
    # quarters of what the game parses at start-up. The definitions are the readable form.
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False, sort_keys=False) + "\n"


def collect():
    import content  # noqa: F401  (the package of generators)
    files = {}
    for info in sorted(pkgutil.iter_modules([str(ROOT / "scripts" / "content")]), key=lambda m: m.name):
        module = importlib.import_module("content." + info.name)
        gen = getattr(module, "generate", None)
        if gen is None:
            continue
        for path, value in gen().items():
            if path in files:
                raise SystemExit(f"gen_content: {path} is generated twice ({info.name})")
            files[path] = render(value)
    return files


def main():
    check = "--check" in sys.argv[1:]
    files = collect()
    stale = []
    for rel, text in files.items():
        path = ROOT / "content" / rel
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old != text:
            stale.append(rel)
            if not check:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
    if check and stale:
        print("gen_content: these generated files are stale; run scripts/gen_content.py:")
        for rel in stale:
            print("  content/" + rel)
        return 1
    if not check:
        print(f"gen_content: {len(files)} files, {len(stale)} rewritten")
    return 0


if __name__ == "__main__":
    sys.exit(main())
