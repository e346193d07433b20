#!/usr/bin/env python3
"""Builds vocab/banks/{L1,L2,L3,L4,S}.tsv from the gathered JLPT word inventory.

    tools/banks/import_banks.py [INVENTORY_BANKS_DIR]

The default source is ../shared/data/jlpt/banks beside the repository. The mends in
tools/banks/mends.tsv (a typo in a source list, a word that learners see printed in kana) are
applied in place to the banks they name ("*" for all). An entry whose reading a mend changes is
moved to its place in kana order, so every bank keeps its size and its order.

Where a mend turns a typo into a word the bank already holds, the word would stand twice: the
second one is dropped, and a word the bank lacks from tools/banks/additions.tsv takes its place,
in kana order. Each bank must have exactly as many additions as repeats, so it keeps its size.
"""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
BANKS = ["L1", "L2", "L3", "L4", "S"]

SMALL = dict(zip("ぁぃぅぇぉっゃゅょゎゕゖ", "あいうえおつやゆよわかけ"))
VOICED = dict(zip("がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゔ",
                  "かきくけこさしすせそたちつてとはひふへほはひふへほう"))
VOWEL_ROWS = ["あかさたなはまやらわ", "いきしちにひみり", "うくすつぬふむゆる", "えけせてねへめれ", "おこそとのほもよろを"]


def kana_key(reading):
    """Kana order: katakana as hiragana, small and voiced kana as plain ones, ー as the vowel before."""
    out = []
    for ch in reading:
        if ch == "～":
            continue
        if "ァ" <= ch <= "ヶ":
            ch = chr(ord(ch) - 0x60)
        if ch == "ー":
            prev = out[-1] if out else ch
            ch = next(("あいうえお"[i] for i, row in enumerate(VOWEL_ROWS) if prev in row), prev)
        ch = SMALL.get(ch, ch)
        ch = VOICED.get(ch, ch)
        out.append(ch)
    return "".join(out)


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    return rows[0], rows[1:]


def load_mends():
    _, mends = read_tsv(os.path.join(HERE, "mends.tsv"))
    return {(m[0], m[1]): m for m in mends}


def load_additions():
    _, additions = read_tsv(os.path.join(HERE, "additions.tsv"))
    by_bank = {}
    for a in additions:
        by_bank.setdefault(a[0], []).append((a[1], a[2]))
    return by_bank


def bank_row(bank, written, kana):
    return [kana, "" if written == kana else written] if bank == "S" else [written, kana]


def build(source):
    """Returns {bank: (header, [(row, original (written, reading))])}; an added word's original is
    None."""
    mends = load_mends()
    additions = load_additions()
    used = set()
    banks = {}
    for bank in BANKS:
        header, rows = read_tsv(os.path.join(source, bank + ".tsv"))
        out = []
        held = set()
        repeats = 0
        for row in rows:
            kana, written = (row[0], row[1] or row[0]) if bank == "S" else (row[1], row[0])
            original = (written, kana)
            mend = mends.get(original)
            if mend and (mend[4] == "*" or bank in mend[4].split(",")):
                used.add(original)
                written, kana = mend[2], mend[3] or kana
                row = bank_row(bank, written, kana)
            if (written, kana) in held:
                repeats += 1
                continue
            held.add((written, kana))
            out.append((row, original, kana_key(kana)))
        added = additions.get(bank, [])
        if len(added) != repeats:
            sys.exit("%s: %d words stood twice, %d additions in additions.tsv" % (bank, repeats, len(added)))
        for written, kana in added:
            if (written, kana) in held:
                sys.exit("%s: the addition %s (%s) is in the bank already" % (bank, written, kana))
            held.add((written, kana))
            out.append((bank_row(bank, written, kana), None, kana_key(kana)))
        # Entries whose reading changed, and added ones, go to their place in kana order; sorting
        # is stable, so every other entry keeps its place.
        out.sort(key=lambda item: item[2])
        banks[bank] = (header, [(row, original) for row, original, _ in out])
    unused = set(mends) - used
    if unused:
        sys.exit("mends that matched no entry: %s" % sorted(unused))
    return banks


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "..", "shared", "data", "jlpt", "banks")
    for bank, (header, rows) in build(source).items():
        with open(os.path.join(REPO, "vocab", "banks", bank + ".tsv"), "w", encoding="utf-8", newline="") as f:
            f.write("\t".join(header) + "\n")
            for row, _ in rows:
                f.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main()
