#!/usr/bin/env bash
# Subsets DejaVu Sans regular and bold to the characters the game can show (printable ASCII,
# Latin-1, common punctuation, and every other character found in content/), for the web build.
# Usage: scripts/subset_fonts.sh OUTDIR
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/subset_fonts.sh OUTDIR}
src=/usr/share/fonts/truetype/dejavu
mkdir -p "$out"

chars=$(mktemp)
trap 'rm -f "$chars"' EXIT
python3 - "$chars" <<'PY'
import pathlib, sys
wanted = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
wanted |= {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
           0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0x00D7, 0xFFFD}
for p in pathlib.Path('content').rglob('*'):
    if p.is_file() and p.suffix in ('.json', '.txt', '.tsv', '.tab', ''):
        try:
            wanted |= {ord(c) for c in p.read_text(encoding='utf-8') if ord(c) >= 0x20}
        except (UnicodeDecodeError, OSError):
            pass
pathlib.Path(sys.argv[1]).write_text(','.join('U+%04X' % c for c in sorted(wanted)))
PY

for face in DejaVuSans DejaVuSans-Bold; do
  dst="$out/$face.ttf"
  if [ -f "$dst" ] && [ "$dst" -nt "$src/$face.ttf" ] && [ "$dst" -nt "$chars" ] && [ -z "$(find content -newer "$dst" -print -quit)" ]; then
    continue
  fi
  pyftsubset "$src/$face.ttf" --unicodes-file=<(tr ',' '\n' < "$chars") \
    --layout-features='kern,liga' --no-hinting --desubroutinize --drop-tables+=FFTM \
    --output-file="$dst"
done
ls -l "$out"/*.ttf | awk '{print "font: " $NF " " $5 " bytes"}'
