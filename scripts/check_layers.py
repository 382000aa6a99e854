#!/usr/bin/env python3
"""Checks that every include keeps the layering of ARCHITECTURE.md.

    scripts/check_layers.py [root]

An include written from the repository root ("rtl/classes/list.h") may name a file of the
including file's own area or of an area in a lower layer, never one of a higher layer or of
another area in the same layer. A provider unit never includes a dataset unit. Every source
file belongs to an area of the table. Prints each breach as "file:line: what" and exits with 1
when there is any.
"""
import os
import re
import sys

# The areas, lowest layer first. A file belongs to the area of the longest folder that holds it.
LAYERS = [
    ["rtl/system"],
    ["rtl/classes"],
    ["rtl/typinfo"],
    ["rtl/streaming"],
    ["rtl/db"],
    ["rtl/ui"],
    ["rtl/design"],
    ["core"],
    ["core/data"],
    ["core/list", "core/pick"],
    ["core/demo"],
    ["design", "testing", "qt"],
    ["tools", "bench", "fuzz", "examples"],
    ["tests"],
]

# Areas that reach only some of the areas below them: the dataset tester ships to applications
# that may link the platform alone.
REACH = {"testing": "rtl/"}

LAYER_OF = {area: rank for rank, areas in enumerate(LAYERS) for area in areas}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")


def area_of(path):
    """The area holding path, or None for a path outside every area."""
    folder = os.path.dirname(path)
    while folder:
        if folder in LAYER_OF:
            return folder
        folder = os.path.dirname(folder)
    return None


def breach(source, target):
    """What is wrong with source including target, or None when the include is sound."""
    if "provider" in os.path.basename(source) and "data_set" in os.path.basename(target):
        return f"a provider includes the dataset unit {target}"
    own, other = area_of(source), area_of(target)
    if other is None or own == other:
        return None
    if own in REACH and not other.startswith(REACH[own]):
        return f"{own} includes {target} of {other}, which it does not reach"
    if LAYER_OF[other] < LAYER_OF[own]:
        return None
    kind = "a higher area" if LAYER_OF[other] > LAYER_OF[own] else "an area of the same layer"
    return f"{own} includes {target} of {other}, {kind}"


def sources(root):
    tops = sorted({area.split("/")[0] for area in LAYER_OF})
    for top in tops:
        for folder, folders, files in os.walk(os.path.join(root, top)):
            folders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def breaches(root):
    """Every include under root that breaks a rule, as "file:line: what"."""
    for source in sources(root):
        if area_of(source) is None:
            yield f"{source}:1: in no area of the layers' table"
            continue
        with open(os.path.join(root, source), encoding="utf-8") as lines:
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                what = match and breach(source, match.group(1))
                if what:
                    yield f"{source}:{number}: {what}"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = list(breaches(root))
    print("\n".join(found) if found else "The includes keep the layers.")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
