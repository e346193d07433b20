#!/usr/bin/env python3
"""Writes vocab/banks/notes.tsv from the readings' verdicts: one note for every row whose
verdict is "note", in the order of the review file.

    python3 tools/false_friends/make_notes.py [review file]

The review file (review_first.tsv unless named) has one row per word read: written form,
reading, where the word came from, its Chinese spelling, the verdict ("note" or "no note"),
why, and the note."""

import pathlib
import sys

from bank_entries import BANK_DIR, read_rows

HERE = pathlib.Path(__file__).resolve().parent


def main():
    review = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "review_first.tsv"
    notes = []
    for row in read_rows(review):
        written, reading, _source, _spelling, verdict, _why, note = row
        if verdict not in ("note", "no note"):
            sys.exit("%s %s: verdict must be 'note' or 'no note', not %r" % (written, reading, verdict))
        if (verdict == "note") != bool(note):
            sys.exit("%s %s: a note goes with the verdict 'note' and only with it" % (written, reading))
        if verdict == "note":
            notes.append((written, reading, note))
    with open(BANK_DIR / "notes.tsv", "w", encoding="utf-8", newline="\n") as f:
        f.write("written_form\treading\tnote\n")
        for row in notes:
            f.write("\t".join(row) + "\n")
    print("%d notes from %d rows read" % (len(notes), len(read_rows(review))))


if __name__ == "__main__":
    main()
