#!/usr/bin/env bash
# Builds Wexbase's side of the peer comparison and its peers (Qt's proxy model, SQLite) in
# Release, runs them interleaved and prints the table with the ratios (bench/peers/README.md).
#   scripts/bench_peers.sh [rounds]     (5 rounds by default; medians are printed)
# Installs the peers' Debian packages when missing. Every program runs under the same locale.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
"$root/scripts/setup.sh" qt6-base-dev libsqlite3-dev sqlite3

build="$root/build-peers"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEX_BUILD_TESTS=ON \
  -DWEX_BUILD_BENCHMARKS=ON >&2
cmake --build "$build" --target wex_peer_bench qt_peer_bench sqlite_peer_bench >&2

export LC_ALL=en_US.UTF-8
locale -a 2>/dev/null | grep -qi '^en_US.utf-\?8$' || export LC_ALL=C.UTF-8
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for round in $(seq "$rounds"); do
  for program in wex qt sqlite; do
    echo "round $round of $rounds: $program" >&2
    "$build/bench/${program}_peer_bench" --benchmark_format=json \
      >"$results/${program}_peer_bench.$round.json"
  done
done
echo "Locale $LC_ALL; $(nproc) cores."
python3 "$root/bench/peers/peer_table.py" "$results"/*.json
