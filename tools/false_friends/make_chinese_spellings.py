#!/usr/bin/env python3
"""Writes vocab/banks/chinese_spellings.tsv: every bank written form whose simplified Chinese
spelling differs from it, made with OpenCC: shinjitai to traditional characters with the
character tables of OpenCC's jp2t (jp2t_characters.json here), then t2s to simplified ones.

jp2t's own phrase table is left out on purpose: it swaps whole words for their pre-reform
spellings (肝心 → 肝腎, 選考 → 銓衡, 放棄 → 拋棄, 回転 → 廻転), which would show a learner
other characters than the headword's. The one shinjitai with several Chinese forms that the
banks use, 弁 (辨 辯 瓣 辦), is settled word by word in spelling_overrides.tsv, which also keeps
a character that Chinese writes as Japanese does (欠伸). An override equal to the written form
means "not spelled differently". Characters OpenCC has no Chinese form for stay as they are, and so
does a character whose simplified form code page 936 lacks (誂 would become 𫍥): the program
shows only what code page 936 holds, and a Chinese reader knows the traditional character.

Needs the `opencc` command (Debian: opencc). Run again whenever the banks change:

    python3 tools/false_friends/make_chinese_spellings.py
"""

import pathlib
import subprocess
import sys

from bank_entries import BANK_DIR, bank_entries, read_rows

HERE = pathlib.Path(__file__).resolve().parent


def opencc(config, lines):
    # One form a line, so one run converts them all and the order is kept.
    out = subprocess.run(["opencc", "-c", config], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, encoding="utf-8", check=True).stdout
    result = out.split("\n")[: len(lines)]
    if len(result) != len(lines):
        sys.exit("opencc returned %d lines for %d" % (len(result), len(lines)))
    return result


def in_cp936(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def keep_cp936(traditional, simplified):
    """The simplified spelling, with every character code page 936 lacks put back to its
    traditional form."""
    if in_cp936(simplified):
        return simplified
    if len(traditional) != len(simplified):
        return traditional
    return "".join(s if in_cp936(s) else t for t, s in zip(traditional, simplified))


def main():
    forms = list(dict.fromkeys(written for written, _ in bank_entries()))
    traditional = opencc(str(HERE / "jp2t_characters.json"), forms)
    simplified = [keep_cp936(t, s) for t, s in zip(traditional, opencc("t2s", traditional))]
    overrides = dict(read_rows(HERE / "spelling_overrides.tsv"))
    simplified = [overrides.get(j, c) for j, c in zip(forms, simplified)]
    pairs = [(j, c) for j, c in zip(forms, simplified) if j != c]
    with open(BANK_DIR / "chinese_spellings.tsv", "w", encoding="utf-8", newline="\n") as f:
        f.write("written_form\tchinese_spelling\n")
        for j, c in pairs:
            f.write("%s\t%s\n" % (j, c))
    print("%d written forms, %d spelled differently in simplified Chinese" % (len(forms), len(pairs)))


if __name__ == "__main__":
    main()
