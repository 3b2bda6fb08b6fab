#!/usr/bin/env python3
"""Fails on an include that points up a layer.

The layers are the table of components in docs/architecture.md: each row names a target, the
folders (or single headers) it is built from, and the targets it may use. A source file belongs
to the row whose folder is the longest prefix of its path; a project include ("folder/file.h")
must then resolve to the file's own target or to one it may use, directly or through the targets
those may use. Folders no row names (tests, benchmarks, fuzz targets) are not checked.

    check_layers.py [--table docs/architecture.md] [--root .]
"""

import argparse
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
CODE = re.compile(r"`([^`]+)`")


class Layers:
    def __init__(self, rows):
        # rows: list of (target, [folders], [used targets])
        self.owner = {}
        self.uses = {}
        for target, folders, used in rows:
            self.uses.setdefault(target, set()).update(used)
            for folder in folders:
                if folder in self.owner and self.owner[folder] != target:
                    raise ValueError(f"{folder} is in two targets: {self.owner[folder]}, {target}")
                self.owner[folder] = target
        self.reach = {target: self._reachable(target) for target in self.uses}

    def _reachable(self, target):
        seen, stack = set(), [target]
        while stack:
            for used in self.uses.get(stack.pop(), ()):
                if used not in seen:
                    seen.add(used)
                    stack.append(used)
        return seen

    def target_of(self, path):
        """The target whose folder or header is the longest prefix of path, or None."""
        best, best_length = None, -1
        for folder, target in self.owner.items():
            if path == folder or path.startswith(folder.rstrip("/") + "/"):
                if len(folder) > best_length:
                    best, best_length = target, len(folder)
        return best

    def may_include(self, from_target, to_target):
        return to_target == from_target or to_target in self.reach.get(from_target, ())


def read_table(text):
    """The rows of the first table whose header has the columns target, folders and may use."""
    lines = text.splitlines()
    for start, line in enumerate(lines):
        names = [cell.strip().lower() for cell in line.strip().strip("|").split("|")]
        if line.startswith("|") and {"target", "folders", "may use"} <= set(names):
            columns = {name: index for index, name in enumerate(names)}
            break
    else:
        raise ValueError("no table with the columns target, folders and may use")
    rows = []
    for line in lines[start + 2 :]:
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        targets = CODE.findall(cells[columns["target"]])
        if targets:
            folders = [f.rstrip("/") for f in CODE.findall(cells[columns["folders"]])]
            rows.append((targets[0], folders, CODE.findall(cells[columns["may use"]])))
    return rows


def violations(layers, root):
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        own = layers.target_of(relative)
        if own is None:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            other = layers.target_of(included)
            if other is not None and not layers.may_include(own, other):
                found.append(f"{relative}:{number}: {own} includes {included} of {other}")
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=".", type=pathlib.Path)
    parser.add_argument("--table", type=pathlib.Path)
    arguments = parser.parse_args(argv)
    table = arguments.table or arguments.root / "docs" / "architecture.md"
    try:
        layers = Layers(read_table(table.read_text(encoding="utf-8")))
    except ValueError as error:
        print(f"{table}: {error}", file=sys.stderr)
        return 2
    found = violations(layers, arguments.root)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
