#!/usr/bin/env bash
# Builds every fuzz target (clang, libFuzzer, ASan + UBSan, in build-fuzz/) and runs each for a
# bounded time from its seeds, then prints one line per target: the inputs run, their rate, the
# corpus it ended with, and whether it found a fault.
#   scripts/fuzz.sh [seconds per target, default 60]
# The inputs a run finds are kept in build-fuzz/corpus/<target>/, so a later run goes on from
# them; a fault's input is written to build-fuzz/faults/ and the script exits non-zero.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$("$root/scripts/build.sh" --fuzzers | tail -n 1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/faults"
failed=0
printf '%-22s %12s %10s %8s %s\n' target runs exec/s corpus result
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  dict=()
  if [ -f "$root/fuzz/$name.dict" ]; then dict=(-dict="$root/fuzz/$name.dict"); fi
  log="$build/fuzz-$name.log"
  result=ok
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/faults/$name-" \
      "${dict[@]}" "$corpus" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
    result="FAULT (see $log)"
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  files=$(find "$corpus" -type f | wc -l)
  printf '%-22s %12s %10s %8s %s\n' "$name" "$runs" "$rate" "$files" "$result"
done
exit $failed
