#!/usr/bin/env python3
"""The top-level folders form layers: a folder includes headers only from folders
below it, so no include cycle runs between two of them (a cycle inside one folder is
fine). The order is the one docs/architecture.md draws; a new folder goes into it."""
import os
import re
import sys

# Lowest first. Hosts (window, cli, web) and the test-only model sit on top.
LAYERS = [
    ["text"],
    ["geometry", "data", "magnetic"],
    ["guide"],
    ["sun", "optics", "mount"],
    ["calculator"],
    ["diagram"],
    ["window", "cli", "web", "reference"],
]
# The folder a header prefix lives in, where they differ.
PREFIX_FOLDER = {"engine": "web"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.MULTILINE)


def main(root):
    level = {folder: i for i, layer in enumerate(LAYERS) for folder in layer}
    faults = []
    for folder in level:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".h", ".cpp", ".in")):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                for prefix in INCLUDE.findall(text):
                    target = PREFIX_FOLDER.get(prefix, prefix)
                    if target == folder or target not in level:
                        continue
                    if level[target] >= level[folder]:
                        faults.append(f"{os.path.relpath(path, root)} includes {prefix}/: "
                                      f"{target} is not below {folder}")
    top = {entry for entry in os.listdir(root)
           if os.path.isfile(os.path.join(root, entry, "CMakeLists.txt"))}
    unplaced = top - set(level) - {"tests", "fuzz", "bench", "packaging", "tools"}
    for folder in sorted(unplaced):
        faults.append(f"{folder}/ has no place in the layers (tests/test_layers.py)")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} fault(s) in {len(level)} folders")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
