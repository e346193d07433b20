#!/usr/bin/env python3
"""Writes vocab/banks/chinese_spellings.tsv: every bank written form whose simplified Chinese
spelling differs from it, made with OpenCC (jp2t turns shinjitai into traditional forms, t2s
those into simplified ones). Characters OpenCC has no Chinese form for stay as they are.

Needs the `opencc` command (Debian: opencc). Run again whenever the banks change:

    python3 tools/false_friends/make_chinese_spellings.py
"""

import subprocess
import sys

from bank_entries import BANK_DIR, bank_entries


def opencc(config, lines):
    # One form a line, so one run converts them all and the order is kept.
    out = subprocess.run(["opencc", "-c", config], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, encoding="utf-8", check=True).stdout
    result = out.split("\n")[: len(lines)]
    if len(result) != len(lines):
        sys.exit("opencc returned %d lines for %d" % (len(result), len(lines)))
    return result


def main():
    forms = list(dict.fromkeys(written for written, _ in bank_entries()))
    simplified = opencc("t2s", opencc("jp2t", forms))
    pairs = [(j, c) for j, c in zip(forms, simplified) if j != c]
    with open(BANK_DIR / "chinese_spellings.tsv", "w", encoding="utf-8", newline="\n") as f:
        f.write("written_form\tchinese_spelling\n")
        for j, c in pairs:
            f.write("%s\t%s\n" % (j, c))
    print("%d written forms, %d spelled differently in simplified Chinese" % (len(forms), len(pairs)))


if __name__ == "__main__":
    main()
