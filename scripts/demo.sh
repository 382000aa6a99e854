#!/usr/bin/env bash
# Builds and runs the demonstration program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$("$root/scripts/build.sh" wexdemo | tail -n 1)
"$build/tools/wexdemo" "$@"
