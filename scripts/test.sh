#!/usr/bin/env bash
# Builds Wexbase and runs the whole test suite through CTest, in parallel.
#   scripts/test.sh              the normal build (build/)
#   scripts/test.sh --sanitize   the same suite built with AddressSanitizer and UBSan (clang)
#   scripts/test.sh --sanitize --gcc   the same with g++
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The tests of locale-dependent settings read real locales (de_DE, fr_FR, ...); the designer
# host's terminal session runs under tmux; the Qt model (qt/) builds against Qt 6 and its table
# view test runs under Xvfb.
"$root/scripts/setup.sh" locales-all tmux qt6-base-dev xvfb xauth
build=$("$root/scripts/build.sh" "$@" | tail -n 1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure
