"""Reads the banks' entries (written form, reading) from vocab/banks."""

import csv
import pathlib

BANK_DIR = pathlib.Path(__file__).resolve().parents[2] / "vocab" / "banks"
HEADWORD_BANKS = ("L1.tsv", "L2.tsv", "L3.tsv", "L4.tsv")


def read_rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    return rows[1:]


def bank_entries(bank_dir=BANK_DIR):
    """Every (written form, reading) pair some bank holds, in bank order, without repeats.

    The L banks give headword then reading; S gives the reading and a written form that is
    empty where the word is written in kana, so its written form is then the reading."""
    seen = {}
    for name in HEADWORD_BANKS:
        for row in read_rows(bank_dir / name):
            seen.setdefault((row[0], row[1]), None)
    for row in read_rows(bank_dir / "S.tsv"):
        reading = row[0]
        written = row[1] if len(row) > 1 and row[1] else reading
        seen.setdefault((written, reading), None)
    return list(seen)
