#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang-14) and runs each for SECONDS seconds on
# its committed seed corpus. Exits non-zero when a target crashes; skips (exit 0) when clang-14
# or its fuzzer runtime (libclang-rt-14-dev) is not installed.
#   scripts/fuzz.sh [SECONDS]      default 10
set -uo pipefail
cd "$(dirname "$0")/.."

secs="${1:-10}"
if ! [[ "$secs" =~ ^[0-9]+$ ]] || [ "$secs" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh SECONDS (a whole number of seconds, at least 1)" >&2
  exit 2
fi

if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "fuzz: clang++-14 is not installed; skipping the fuzz targets"
  exit 0
fi
probe_dir="$(mktemp -d)"
trap 'rm -rf "$probe_dir"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  > "$probe_dir/probe.cpp"
if ! clang++-14 -fsanitize=fuzzer "$probe_dir/probe.cpp" -o "$probe_dir/probe" >/dev/null 2>&1; then
  echo "fuzz: clang-14's fuzzer runtime (libclang-rt-14-dev) is not installed; skipping the fuzz targets"
  exit 0
fi

targets=(table_parser saved_text qa_script prefs_store)
if ! cmake --preset fuzz >"$probe_dir/configure.log" 2>&1; then
  cat "$probe_dir/configure.log" >&2
  echo "fuzz: configure failed" >&2
  exit 1
fi
if ! cmake --build --preset fuzz -j"${CURIO_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}" -- -l"$(nproc)"; then
  echo "fuzz: build failed" >&2
  exit 1
fi

status=0
artifacts="build/fuzz/artifacts"
mkdir -p "$artifacts"
for t in "${targets[@]}"; do
  seeds="tests/fuzz/corpus/$t"
  # New inputs go to a scratch corpus, so the committed seeds stay as they are.
  work="$probe_dir/corpus_$t"
  mkdir -p "$work"
  echo "fuzz: $t for ${secs}s"
  if build/fuzz/fuzz/fuzz_"$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/${t}-" "$work" "$seeds" >"$probe_dir/$t.log" 2>&1; then
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$probe_dir/$t.log" | sed "s/^/fuzz: $t: /"
  else
    tail -n 40 "$probe_dir/$t.log" >&2
    echo "fuzz: $t FAILED (reproducer in $artifacts/)" >&2
    status=1
  fi
done
exit $status
