#!/usr/bin/env python3
"""Checks the notes and Chinese spellings tables beside the meanings: every row names an entry
some bank holds, every note and spelling can be written in code page 936, a note is at most
60 characters without ASCII letters, a spelling has as many characters as its
written form, and no row repeats another.

    python3 tools/false_friends/check_tables.py [bank folder]

Prints one line per fault and exits 1 if there is any."""

import pathlib
import sys

from bank_entries import BANK_DIR, bank_entries

NOTE_MAX_CHARS = 60
TABLES = {
    # file: (header, key columns)
    "notes.tsv": (["written_form", "reading", "note"], 2),
    "chinese_spellings.tsv": (["written_form", "chinese_spelling"], 1),
}


def encodes_in_cp936(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def check_table(path, header, key_columns, entries):
    faults = []
    written_forms = {written for written, _ in entries}
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0].split("\t") != header:
        return ["%s:1: header must be %s" % (path.name, "\t".join(header))]
    seen = {}
    for number, line in enumerate(lines[1:], start=2):
        where = "%s:%d" % (path.name, number)
        fields = line.split("\t")
        if len(fields) != len(header):
            faults.append("%s: %d fields, %d expected" % (where, len(fields), len(header)))
            continue
        if any(not field or field != field.strip() for field in fields):
            faults.append("%s: empty field or surrounding spaces" % where)
            continue
        key = tuple(fields[:key_columns])
        if key in seen:
            faults.append("%s: repeats line %d" % (where, seen[key]))
        seen.setdefault(key, number)
        if key_columns == 2 and key not in entries:
            faults.append("%s: no bank holds %s %s" % (where, key[0], key[1]))
        elif key_columns == 1 and key[0] not in written_forms:
            faults.append("%s: no bank writes %s" % (where, key[0]))
        value = fields[-1]
        if not encodes_in_cp936(value):
            bad = "".join(c for c in value if not encodes_in_cp936(c))
            faults.append("%s: not in code page 936: %s" % (where, bad))
        if path.name == "notes.tsv" and len(value) > NOTE_MAX_CHARS:
            faults.append("%s: note has %d characters, at most %d" % (where, len(value), NOTE_MAX_CHARS))
        if path.name == "notes.tsv" and any(c.isascii() and c.isalpha() for c in value):
            faults.append("%s: note has ASCII letters" % where)
        if path.name == "chinese_spellings.tsv" and value == fields[0]:
            faults.append("%s: spelling is the written form itself" % where)
        elif path.name == "chinese_spellings.tsv" and len(value) != len(fields[0]):
            faults.append("%s: spelling has %d characters, the written form %d" % (where, len(value), len(fields[0])))
    return faults


def check(bank_dir):
    entries = set(bank_entries(bank_dir))
    faults = []
    for name, (header, key_columns) in TABLES.items():
        path = bank_dir / name
        if not path.exists():
            faults.append("%s: missing" % name)
            continue
        faults += check_table(path, header, key_columns, entries)
    return faults


def main():
    bank_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else BANK_DIR
    faults = check(bank_dir)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
