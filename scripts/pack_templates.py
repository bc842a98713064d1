#!/usr/bin/env python3
"""Packs every scene template under a content folder into its binary form (<path>.tpk).

The JSON stays the source; the build runs this so that the game reads a template without
lexing text (engine/res/packed_template.h reads the format, which is described there). A file
that is not a template (another "kind", or not an object) is skipped; a malformed one stops
nothing packed (the game reads that JSON and logs its fault).

Usage: pack_templates.py [--stage] CONTENT_DIR OUT_DIR [STAMP]
  --stage: OUT_DIR becomes a whole content folder for the browser's package, each packed
           template in place of its JSON (which the browser then never downloads).
"""
import decimal
import json
import os
import pathlib
import re
import struct
import sys

MAGIC = b"CTPK"
VERSION = 1

T_NULL, T_FALSE, T_TRUE, T_UINT, T_NEGINT, T_DOUBLE, T_STRING, T_ARRAY, T_OBJECT, T_DEC, T_NEGDEC = range(11)

MAX_EXACT = 1 << 53  # a decimal mantissa below this, over a power of ten up to 22, is exact


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for b in data:
        h ^= b
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def strip_comments(text):
    """Drops // and /* */ comments outside strings, as the game's JSON reader does."""
    out = []
    i, n = 0, len(text)
    in_str = False
    while i < n:
        c = text[i]
        if in_str:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 2
                continue
            if c == '"':
                in_str = False
            i += 1
        elif c == '"':
            in_str = True
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            if j < 0:
                raise ValueError("unterminated comment")
            i = j + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def varint(n, out):
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return


class Packer:
    def __init__(self):
        self.strings = {}
        self.body = bytearray()

    def string_index(self, s):
        i = self.strings.get(s)
        if i is None:
            i = self.strings[s] = len(self.strings)
        return i

    def number(self, v, out):
        if isinstance(v, bool):
            out.append(T_TRUE if v else T_FALSE)
        elif isinstance(v, int):
            if v >= 0:
                if v >= 1 << 64:
                    raise ValueError(f"integer {v} is out of range")
                out.append(T_UINT)
                varint(v, out)
            else:
                if -v > 1 << 63:
                    raise ValueError(f"integer {v} is out of range")
                out.append(T_NEGINT)
                varint(-v - 1, out)
        else:  # a decimal.Decimal: the literal's own digits
            sign, digits, exp = v.as_tuple()
            mantissa = int("".join(map(str, digits))) if digits else 0
            if isinstance(exp, int) and -22 <= exp <= 22 and mantissa < MAX_EXACT and \
                    (exp <= 0 or mantissa * 10 ** exp < MAX_EXACT):
                out.append(T_NEGDEC if sign else T_DEC)
                varint(mantissa, out)
                out.append(exp & 0xFF)
            else:
                out.append(T_DOUBLE)
                out += struct.pack("<d", float(v))

    def value(self, v, out):
        if v is None:
            out.append(T_NULL)
        elif isinstance(v, str):
            out.append(T_STRING)
            varint(self.string_index(v), out)
        elif isinstance(v, list):
            out.append(T_ARRAY)
            varint(len(v), out)
            for e in v:
                self.value(e, out)
        elif isinstance(v, dict):
            out.append(T_OBJECT)
            varint(len(v), out)
            for k, e in v.items():
                varint(self.string_index(k), out)
                self.value(e, out)
        else:
            self.number(v, out)

    def pack(self, root, source):
        self.value(root, self.body)
        out = bytearray(MAGIC)
        out += struct.pack("<IQI", VERSION, fnv1a64(source), len(source))
        table = bytearray()
        varint(len(self.strings), table)
        for s in self.strings:  # insertion order is index order
            b = s.encode("utf-8")
            varint(len(b), table)
            table += b
        out += table
        out += self.body
        return bytes(out)


def last_object_wins(pairs):
    # nlohmann keeps the last of repeated keys, as does this.
    d = {}
    for k, v in pairs:
        d[k] = v
    return d


def no_constant(name):
    raise ValueError(f"{name} is not JSON")


def pack_file(src):
    raw = src.read_bytes()
    text = strip_comments(raw.decode("utf-8"))
    root = json.loads(text, parse_float=decimal.Decimal, parse_constant=no_constant,
                      object_pairs_hook=last_object_wins)
    if not isinstance(root, dict):
        return None
    # Only files that say they are templates: atlases and tables have their own readers.
    if root.get("kind") != "template":
        return None
    return Packer().pack(root, raw)


def write_if_changed(dst, data):
    if dst.exists() and dst.read_bytes() == data:
        return
    dst.parent.mkdir(parents=True, exist_ok=True)
    tmp = dst.with_name(dst.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, dst)


def main(argv):
    stage = "--stage" in argv[1:]
    args = [a for a in argv[1:] if a != "--stage"]
    if len(args) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    content, out_dir = pathlib.Path(args[0]), pathlib.Path(args[1])
    written = set()
    packed_count = 0
    for src in sorted(p for p in content.rglob("*") if p.is_file()):
        rel = src.relative_to(content)
        packed = None
        if src.suffix == ".json":
            try:
                packed = pack_file(src)
            except (ValueError, UnicodeError, RecursionError) as e:
                # The game reads the JSON then, and logs what is wrong with it.
                print(f"pack_templates: {src} is left unpacked: {e}", file=sys.stderr)
        if packed is not None:
            dst = out_dir / rel.with_suffix(".tpk")
            packed_count += 1
            write_if_changed(dst, packed)
            written.add(dst)
        elif stage and src.suffix != ".md":
            dst = out_dir / rel
            write_if_changed(dst, src.read_bytes())
            written.add(dst)
    # What left the content leaves the output too.
    if out_dir.exists():
        for old in out_dir.rglob("*"):
            if old.is_file() and old not in written:
                old.unlink()
    if len(args) == 3:
        pathlib.Path(args[2]).write_text(f"{packed_count} templates packed\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
