#!/usr/bin/env python3
"""Each library includes only what it may: its own folder and the libraries it builds on, named
from the top of the tree, and a library without widgets only QtCore's headers.

    check_includes.py <source root> <QtCore include folder>

Prints every include out of place, with file and line, and fails if there is one.
"""
import os
import re
import sys

# folder -> the folders its sources may include from (its own always), and whether it links
# QtCore alone (then every <Q...> header must be one of QtCore's).
CORE = ("common/text", "common/sound", "vocab/words", "vocab/banks", "vocab/marks",
        "vocab/browsing", "vocab/speech", "kana/rules", "kana/clips", "tools/bankc")
RULES = {
    "common/text": (),
    "common/sound": (),
    "common/widgets": ("common/text",),
    "common/testing": ("common/widgets", "common/sound", "common/text"),
    "vocab/words": ("common/text",),
    "vocab/banks": ("vocab/words", "common/text"),
    "vocab/marks": ("vocab/words", "common/text"),
    "vocab/browsing": ("vocab/banks", "vocab/marks", "vocab/words", "common/text"),
    "vocab/speech": ("vocab/browsing", "vocab/banks", "vocab/marks", "vocab/words",
                     "common/sound", "common/text"),
    "vocab/windows": ("vocab/speech", "vocab/browsing", "vocab/banks", "vocab/marks", "vocab/words",
                      "common/widgets", "common/sound", "common/text"),
    "vocab": ("vocab/windows", "vocab/speech", "vocab/browsing", "vocab/banks", "vocab/marks",
              "vocab/words",
              "common/widgets", "common/sound", "common/text"),
    "kana/rules": (),
    "kana/clips": ("common/sound",),
    "kana/windows": ("kana/rules", "kana/clips", "common/widgets", "common/sound", "common/text"),
    "kana": ("kana/windows", "kana/rules", "kana/clips", "common/widgets", "common/sound",
             "common/text"),
    "tools/bankc": ("vocab/words", "common/text"),
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(include):
    return os.path.dirname(include)


def check(root, qtcore):
    faults = []
    # Every library's folder has its rule.
    for top in ("common", "vocab", "kana"):
        for path, folders, names in os.walk(os.path.join(root, top)):
            folders[:] = [f for f in folders if f != "tests"]
            folder = os.path.relpath(path, root)
            if folder not in RULES and any(n.endswith((".cpp", ".h")) for n in names):
                faults.append(f"{folder}: a folder of sources without a rule in {__file__}")
    for folder, allowed in RULES.items():
        path = os.path.join(root, folder)
        for name in sorted(os.listdir(path)):
            if not name.endswith((".cpp", ".h")):
                continue
            source = os.path.join(path, name)
            with open(source, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, include = m.groups()
                    where = f"{folder}/{name}:{number}"
                    if kind == '"':
                        if include.endswith(".moc"):
                            continue
                        if not os.path.exists(os.path.join(root, include)):
                            faults.append(f"{where}: \"{include}\" is not a path from the top "
                                          "of the tree")
                        elif folder_of(include) not in (folder, *allowed):
                            faults.append(f"{where}: {folder} may not include \"{include}\"")
                    elif folder in CORE and include.startswith("Q") and "/" not in include:
                        if not os.path.exists(os.path.join(qtcore, include)):
                            faults.append(f"{where}: {folder} links QtCore alone, and "
                                          f"<{include}> is not QtCore's")
                    elif folder in CORE and include.startswith("Qt") and "/" in include:
                        if not include.startswith("QtCore/"):
                            faults.append(f"{where}: {folder} links QtCore alone, and "
                                          f"<{include}> is not QtCore's")
    return faults


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, qtcore = sys.argv[1], sys.argv[2]
    if not os.path.exists(os.path.join(qtcore, "QString")):
        sys.exit(f"{qtcore} is not QtCore's include folder")
    faults = check(root, qtcore)
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"includes in place in {len(RULES)} folders")


if __name__ == "__main__":
    main()
