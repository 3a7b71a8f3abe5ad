#!/usr/bin/env python3
"""Holds every folder of the suite to the folders it may include from.

Reads each `#include "..."` of the tree's C and C++ files and names the file
and line of any include that reaches a folder outside the including folder's
row of LAYERS, and of any Qt include outside the window folders. A file
belongs to the longest row that is a prefix of its path; a file under a
`tests/` folder may also include the shared fixtures of testing/.

usage: check_layers.py [ROOT]     (ROOT defaults to the suite's top folder)
"""
import os
import re
import sys

# folder or file: (folders it may include from besides itself, may include Qt)
LAYERS = {
    "common": ([], False),
    "testing": (["common"], False),
    "link": (["common"], False),
    "gui": (["common"], True),
    "chart": (["gui", "common"], True),
    "transfer/record": (["common"], False),
    "transfer/store": (["transfer/record", "common"], False),
    "transfer/decode": (["transfer/store", "transfer/record", "common"], False),
    "transfer/shell": (["transfer/decode", "transfer/store", "transfer/record", "common"], False),
    "transfer/protocol": (["transfer/shell", "transfer/decode", "transfer/store", "transfer/record",
                           "link", "common"], False),
    "transfer/views": (["transfer/protocol", "transfer/shell", "transfer/decode", "transfer/store",
                        "transfer/record", "chart", "gui", "link", "common"], False),
    "transfer/report": (["transfer/views", "transfer/protocol", "transfer/shell", "transfer/decode",
                         "transfer/store", "transfer/record", "chart", "gui", "link", "common"], False),
    "transfer/forms": (["transfer/report", "transfer/views", "transfer/protocol", "transfer/shell",
                        "transfer/decode", "transfer/store", "transfer/record", "chart", "gui", "link",
                        "common"], False),
    "transfer/main.cpp": (["transfer/forms", "gui", "common"], False),
    "upgrade": (["link", "common"], False),
    "upgrade/window": (["upgrade", "gui", "link", "common"], False),
    "upgrade/tests": (["upgrade/window", "upgrade", "gui", "link", "testing", "common"], False),
    "upgrade/main.cpp": (["upgrade/window", "upgrade", "gui", "link", "common"], False),
    # The xDSL tests run on the core's hardware layer, texts, widgets and
    # processor port; the core's menus open them in turn.
    "firmware/xdsl": (["firmware/core", "firmware/bridge", "common"], False),
    "firmware/xdsl/tests": (["firmware/core/tests", "firmware/headless", "firmware/core", "firmware/bridge",
                             "firmware/xdsl", "testing", "common"], False),
    # The bridge tests run on the firmware core's hardware layer, measurement
    # and storage, while the core's menus and viewers open the bridge screens.
    "firmware/bridge": (["firmware/core", "common"], False),
    "firmware/bridge/tests": (["firmware/core/tests", "firmware/headless", "firmware/core", "firmware/bridge",
                               "testing", "common"], False),
    "firmware/core": (["firmware/bridge", "firmware/xdsl", "common"], False),
    "firmware/headless": (["firmware/core", "firmware/bridge", "firmware/xdsl", "common"], False),
    "firmware/core/tests": (["firmware/headless", "firmware/core", "firmware/bridge", "firmware/xdsl",
                             "testing", "common"], False),
    "firmware/tests": (["firmware/headless", "firmware/core", "firmware/bridge", "firmware/xdsl",
                        "testing", "common"], False),
    "demo": (["firmware/headless", "firmware/core", "firmware/bridge", "firmware/xdsl", "gui",
              "common"], False),
    "pareditor/shell": (["link", "common"], False),
    "pareditor/pages": (["pareditor/shell", "gui", "link", "common"], False),
    "pareditor/forms": (["pareditor/pages", "pareditor/shell", "gui", "link", "common"], False),
    "pareditor/main.cpp": (["pareditor/forms", "gui", "common"], False),
    "bench": (["transfer/forms", "transfer/report", "transfer/views", "transfer/protocol",
               "transfer/shell", "transfer/decode", "transfer/store", "transfer/record",
               "upgrade", "pareditor/shell", "demo", "firmware/headless", "firmware/core", "firmware/bridge", "firmware/xdsl",
               "chart", "gui", "link", "testing", "common"], False),
}

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
QT = re.compile(r'^\s*#\s*include\s*<(Qt[A-Za-z]*/[^>]+|Q[A-Za-z0-9_]+(\.h)?)>')


def row_of(path):
    """The longest row of LAYERS that is the path itself or a folder above it."""
    best = None
    for key in LAYERS:
        if (path == key or path.startswith(key + "/")) and (best is None or len(key) > len(best)):
            best = key
    return best


def source_files(root):
    for folder, dirs, files in os.walk(root):
        top = folder == root
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not (top and d.startswith("build")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check(root):
    """The problems of the tree under root, one text per problem."""
    problems = []
    for path in source_files(root):
        row = row_of(path)
        if row is None:
            problems.append(f"{path}: its folder is not in the layer table of scripts/check_layers.py")
            continue
        allowed, qt = LAYERS[row]
        allowed = set(allowed) | {row}
        if "/tests/" in "/" + path[len(row):]:
            allowed.add("testing")
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                if not qt and QT.match(line):
                    problems.append(f"{path}:{number}: Qt include outside the window folders: {line.strip()}")
                match = QUOTED.match(line)
                if not match:
                    continue
                target = match.group(1)
                beside = os.path.normpath(os.path.join(os.path.dirname(path), target)).replace(os.sep, "/")
                if os.path.isfile(os.path.join(root, beside)):
                    target = beside
                target_row = row_of(target)
                if target_row is not None and target_row not in allowed:
                    problems.append(f'{path}:{number}: {row}/ may not include from {target_row}/: "{match.group(1)}"')
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(os.path.abspath(root))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
