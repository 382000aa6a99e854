#!/usr/bin/env python3
"""Prints the peer comparison's table from the JSON results of interleaved runs.

    peer_table.py RESULT.json...

Each file is one run of one program (wex_peer_bench, qt_peer_bench, sqlite_peer_bench), named
<program>.<round>.json. A case's figure is the median over the rounds: the time per read for
the cell reads ("per_read"), the time of one operation otherwise.
"""
import json
import statistics
import sys
from collections import defaultdict
from pathlib import Path

# Case, Wexbase's benchmark, the peer's program and benchmark, the peer's name, the goal as the
# factor by which Wexbase is to be faster (1 = no slower).
CASES = [
    ("cached cell read (GetAsInteger)", "BM_CachedRead", "qt", "BM_CellRead",
     "Qt model index().data().toInt()", 2),
    ("first cell read (one data event)", "BM_FirstRead", "qt", "BM_CellRead",
     "Qt model index().data().toInt()", 1),
    ("sort by int key", "BM_SortByIntKey", "qt", "BM_SortByIntKey", "Qt QSortFilterProxyModel", 5),
    ("sort by text key, case-insensitive, locale-aware", "BM_SortByTextKey", "qt",
     "BM_SortByTextKey", "Qt proxy, same settings", 5),
    ("CSV save, 6 columns", "BM_CsvSave", "sqlite", "BM_CsvSave", "SQLite shell CSV output", 2),
    ("CSV load, 6 columns", "BM_CsvLoad", "sqlite", "BM_CsvLoad", "SQLite .import", 2),
    ("Locate of the last row by an int key", "BM_LocateLastRow", "qt", "BM_LocateLastRow",
     "Qt match()", 2),
]

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def figures(paths):
    """{(program, benchmark): [seconds per round]}"""
    found = defaultdict(list)
    for path in paths:
        program = Path(path).name.split("_peer_bench")[0]
        for bench in json.loads(Path(path).read_text())["benchmarks"]:
            if bench.get("error_occurred"):
                sys.exit(f"{path}: {bench['name']}: {bench.get('error_message')}")
            name = bench["name"].split("/")[0]
            if "per_read" in bench:
                seconds = bench["per_read"]
            else:
                seconds = bench["real_time"] * UNIT_SECONDS[bench["time_unit"]]
            found[(program, name)].append(seconds)
    return found


def shown(seconds):
    if seconds < 1e-6:
        return f"{seconds * 1e9:.1f} ns"
    if seconds < 1e-3:
        return f"{seconds * 1e6:.1f} us"
    return f"{seconds * 1e3:,.0f} ms".replace(",", " ")


def ratio(wex, peer):
    return f"{peer / wex:.1f}x faster" if peer >= wex else f"{wex / peer:.1f}x slower"


def main(paths):
    found = figures(paths)
    rounds = max((len(v) for v in found.values()), default=0)
    print(f"Medians of {rounds} interleaved runs.\n")
    print("| Case | Wexbase | Peer | Now | Goal | Reached |")
    print("|---|---|---|---|---|---|")
    for case, wex_name, program, peer_name, peer, goal in CASES:
        wex_runs, peer_runs = found.get(("wex", wex_name)), found.get((program, peer_name))
        if not wex_runs or not peer_runs:
            print(f"| {case} | | {peer} | not measured | | |")
            continue
        wex, other = statistics.median(wex_runs), statistics.median(peer_runs)
        wanted = "no slower" if goal == 1 else f"{goal}x faster"
        reached = "yes" if other / wex >= goal else "no"
        print(f"| {case} | {shown(wex)} | {peer} {shown(other)} | {ratio(wex, other)} | "
              f"{wanted} | {reached} |")


if __name__ == "__main__":
    main(sys.argv[1:])
