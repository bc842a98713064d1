#!/usr/bin/env bash
# The style checks that ./test runs as tests (CTest label "style").
#   scripts/check_style.sh format         every tracked C++ file as .clang-format lays it out
#   scripts/check_style.sh tidy BUILD_DIR .clang-tidy's checks on the C++ files changed since
#                                         the merge base with main (committed or not); only
#                                         findings in those files count, so findings that were
#                                         already there in untouched files never fail it
# Exits non-zero naming each file at fault.
set -uo pipefail
cd "$(dirname "$0")/.."

cpp_files() { git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc'; }

case "${1:-}" in
  format)
    command -v clang-format >/dev/null || { echo "check_style: clang-format is missing (scripts/deps.sh test)" >&2; exit 1; }
    bad=$(cpp_files | xargs -r -P "$(nproc)" -n 20 sh -c \
      'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh)
    if [ -n "$bad" ]; then
      echo "check_style: clang-format would change these files (run clang-format -i on them):"
      echo "$bad" | sed 's/^/  /'
      exit 1
    fi
    echo "check_style: $(cpp_files | wc -l) files formatted"
    ;;
  tidy)
    build=${2:?usage: check_style.sh tidy BUILD_DIR}
    tidy=$(command -v clang-tidy || command -v clang-tidy-14) ||
      { echo "check_style: clang-tidy is missing (scripts/deps.sh test)" >&2; exit 1; }
    [ -f "$build/compile_commands.json" ] || { echo "check_style: no $build/compile_commands.json" >&2; exit 1; }
    base=$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)
    # Changed since the merge base, in commits or in the work tree, and still present.
    mapfile -t changed < <({ git diff --name-only "$base" -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } |
      sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
    # Sources to run: the changed .cpp files that the build compiles, and the .cpp beside a changed header.
    mapfile -t sources < <(for f in "${changed[@]}"; do
        case "$f" in *.h) f="${f%.h}.cpp" ;; esac
        [ -f "$f" ] && grep -q "\"file\": \"$(pwd)/$f\"" "$build/compile_commands.json" && echo "$f"
      done | sort -u)
    if [ ${#sources[@]} -eq 0 ]; then
      echo "check_style: no changed C++ source to check since $(git rev-parse --short "$base")"
      exit 0
    fi
    log=$(mktemp)
    printf '%s\n' "${sources[@]}" | xargs -r -P "$(nproc)" -n 4 "$tidy" -p "$build" --quiet >"$log" 2>/dev/null
    # Only findings in the changed files count.
    findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" | sort -u | while IFS= read -r line; do
        file=${line%%:*}
        rel=${file#"$(pwd)/"}
        for c in "${changed[@]}"; do [ "$c" = "$rel" ] && { echo "$line"; break; }; done
      done)
    rm -f "$log"
    if [ -n "$findings" ]; then
      echo "check_style: clang-tidy findings in changed files:"
      echo "$findings" | sed 's/^/  /'
      exit 1
    fi
    echo "check_style: clang-tidy clean on ${#sources[@]} changed sources"
    ;;
  *)
    sed -n '2,8p' "$0" >&2
    exit 2
    ;;
esac
