#!/usr/bin/env python3
"""Builds vocab/banks/{L1,L2,L3,L4,S}.tsv from the gathered JLPT inventory.

    tools/banks/import_banks.py [INVENTORY_BANKS_DIR]

The default source is ../shared/data/jlpt/banks beside the repository. Mends listed in
tools/banks/mends.tsv (a typo in a list, a word that learners see printed in kana) are applied
to every bank that holds the word, in place, so each bank keeps its size and order.
"""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
BANKS = ["L1", "L2", "L3", "L4", "S"]


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    return rows[0], rows[1:]


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "..", "shared", "data", "jlpt", "banks")
    _, mends = read_tsv(os.path.join(HERE, "mends.tsv"))
    # (old written form, reading) -> (new written form, banks it applies to)
    table = {(m[0], m[1]): (m[2], m[3].split(",")) for m in mends}
    used = set()
    for bank in BANKS:
        header, rows = read_tsv(os.path.join(source, bank + ".tsv"))
        out = []
        for row in rows:
            if bank == "S":
                kana, written = row
                key = (written or kana, kana)
            else:
                written, kana = row
                key = (written, kana)
            if key in table and bank in table[key][1]:
                new = table[key][0]
                used.add(key)
                if bank == "S":
                    row = [kana, "" if new == kana else new]
                else:
                    row = [new, kana]
            out.append(row)
        with open(os.path.join(REPO, "vocab", "banks", bank + ".tsv"), "w", encoding="utf-8", newline="") as f:
            f.write("\t".join(header) + "\n")
            for row in out:
                f.write("\t".join(row) + "\n")
    unused = set(table) - used
    if unused:
        sys.exit("mends that matched no entry: %s" % sorted(unused))


if __name__ == "__main__":
    main()
