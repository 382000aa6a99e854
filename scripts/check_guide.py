#!/usr/bin/env python3
"""Checks that the user's guide and the README quote their samples as they are.

    scripts/check_guide.py [document...]     (default: docs/guide.md README.md)

A code block of the guide whose first line is a comment naming a file ("// examples/x.cpp",
"# tests/consumers/installed/CMakeLists.txt") quotes that file, and one whose first line runs
an example ("$ build/examples/example_x") quotes its output, examples/x.out: the block's other
lines must stand in that file, in one piece and unchanged. Every file the guide names must
exist. Prints each block that drifted as "guide:line: what" and exits
with 1 when there is any, so that the guide cannot rot while the samples are compiled and run.
"""
import os
import re
import sys

FENCE = re.compile(r"^```")
SOURCE = re.compile(r"^(?://|#)\s+(\S+\.(?:cpp|h|txt))\s*$")
OUTPUT = re.compile(r"^\$ build/examples/example_(\w+)\s*$")


def quoted_file(first_line):
    """The file a block quotes, from its first line, or None."""
    source, output = SOURCE.match(first_line), OUTPUT.match(first_line)
    if source:
        return source.group(1)
    return output and f"examples/{output.group(1)}.out"


def blocks(lines):
    """Each code block as (line number of its first line, its lines)."""
    inside, start, body = False, 0, []
    for number, line in enumerate(lines, 1):
        if FENCE.match(line):
            if inside:
                yield start, body
            inside, start, body = not inside, number + 1, []
        elif inside:
            body.append(line)


def quotes(text, piece):
    """Whether the lines of piece stand in text one after another."""
    lines = text.splitlines()
    n = len(piece)
    return any(lines[i:i + n] == piece for i in range(len(lines) - n + 1))


def drifts(guide, root):
    """Each block of guide that does not quote its file (named from root) as it is."""
    with open(guide, encoding="utf-8") as file:
        lines = file.read().splitlines()
    for start, body in blocks(lines):
        named = body and quoted_file(body[0])
        if not named:
            continue
        path = os.path.join(root, named)
        if not os.path.exists(path):
            yield f"{guide}:{start}: {named} does not exist"
            continue
        with open(path, encoding="utf-8") as file:
            if not quotes(file.read(), body[1:]):
                yield f"{guide}:{start}: the block is not a piece of {named}"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    documents = sys.argv[1:] or [os.path.join(root, "docs", "guide.md"),
                                 os.path.join(root, "README.md")]
    found = [drift for document in documents for drift in drifts(document, root)]
    print("\n".join(found) if found else "The documents quote their samples as they are.")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
