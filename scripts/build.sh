#!/usr/bin/env bash
# Configures and builds Wexbase with Ninja into a build folder of its own.
#   scripts/build.sh [--sanitize [--gcc]] [--benchmarks] [--fuzzers] [target...]
# Plain builds go to build/, sanitizer builds (clang, ASan + UBSan) to build-sanitize/, or with
# --gcc (g++, ASan + UBSan) to build-sanitize-gcc/, fuzzer builds (clang, libFuzzer) to
# build-fuzz/. Prints the build folder on standard output (everything else goes to standard
# error).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

build="$root/build"
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEX_BUILD_TESTS=ON)
targets=()
sanitize=false
sanitizer_compiler=clang++
for a in "$@"; do
  case "$a" in
    --sanitize) sanitize=true ;;
    --gcc) sanitizer_compiler=g++ ;;
    --benchmarks) args+=(-DWEX_BUILD_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release) ;;
    --fuzzers) build="$root/build-fuzz"
               args+=(-DWEX_BUILD_FUZZERS=ON -DWEX_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++) ;;
    *) targets+=(--target "$a") ;;
  esac
done
if [ "$sanitize" = "true" ]; then
  build="$root/build-sanitize"
  if [ "$sanitizer_compiler" = "g++" ]; then build="$root/build-sanitize-gcc"; fi
  args+=(-DWEX_SANITIZE=ON -DCMAKE_CXX_COMPILER=$sanitizer_compiler)
fi
if [ "${CI:-}" = "true" ]; then args+=(-DWEX_WERROR=ON); fi

cmake -S "$root" -B "$build" -G Ninja "${args[@]}" >&2
cmake --build "$build" "${targets[@]}" >&2
echo "$build"
