#!/usr/bin/env python3
"""Writes vocab/banks/notes.tsv from the two readings and the settled disagreements.

    python3 tools/false_friends/make_notes.py

review_first.tsv and review_second.tsv each hold one verdict ("note" or "no note") for every
word read; disagreements.tsv lists where they differ, with a proposed resolution, and
settled.tsv the final verdict and note for each of those rows ("as proposed" or "changed",
with the reason for a change). Where both readings give the same verdict and the two notes
are not listed as saying different things, the first reading's note is kept (it follows the
table's style). The tool stops where the readings differ on a row that has not been settled."""

import pathlib
import sys

from bank_entries import BANK_DIR, read_rows

HERE = pathlib.Path(__file__).resolve().parent
VERDICTS = ("note", "no note")


def fail(message):
    sys.exit("make_notes: " + message)


def keyed(rows, name):
    table = {}
    for row in rows:
        key = (row[0], row[1])
        if key in table:
            fail("%s: %s %s twice" % (name, *key))
        table[key] = row
    return table


def check_verdict(name, key, verdict, note):
    if verdict not in VERDICTS:
        fail("%s: %s %s: verdict must be 'note' or 'no note', not %r" % (name, *key, verdict))
    if (verdict == "note") != bool(note):
        fail("%s: %s %s: a note goes with the verdict 'note' and only with it" % (name, *key))


def settled_notes(first_rows, second_rows, disagreement_rows, settled_rows):
    """The (written form, reading, note) rows of the notes table, in the first reading's order."""
    first = keyed(first_rows, "review_first.tsv")
    second = keyed(second_rows, "review_second.tsv")
    disagreements = keyed(disagreement_rows, "disagreements.tsv")
    settled = keyed(settled_rows, "settled.tsv")
    if set(first) != set(second):
        missing = sorted(set(first) ^ set(second))[0]
        fail("the two readings do not read the same words: %s %s" % missing)
    if set(settled) != set(disagreements):
        odd = sorted(set(settled) ^ set(disagreements))[0]
        fail("settled.tsv and disagreements.tsv do not list the same rows: %s %s" % odd)

    for key, (_w, _r, verdict, note, how, why) in settled.items():
        check_verdict("settled.tsv", key, verdict, note)
        proposed = disagreements[key][7:9]
        if how == "as proposed" and [verdict, note] != proposed:
            fail("settled.tsv: %s %s is marked 'as proposed' but differs from the proposal" % key)
        if how == "changed" and ([verdict, note] == proposed or not why):
            fail("settled.tsv: %s %s is marked 'changed': it must differ from the proposal and say why" % key)
        if how not in ("as proposed", "changed"):
            fail("settled.tsv: %s %s: settled must be 'as proposed' or 'changed', not %r" % (*key, how))

    notes = []
    for key, row in first.items():
        first_verdict, first_note = row[4], row[6]
        second_verdict, second_note = second[key][2], second[key][4]
        check_verdict("review_first.tsv", key, first_verdict, first_note)
        check_verdict("review_second.tsv", key, second_verdict, second_note)
        if key in settled:
            verdict, note = settled[key][2], settled[key][3]
        elif first_verdict != second_verdict:
            fail("%s %s: the readings differ (%s / %s) and the row is not settled" % (*key, first_verdict, second_verdict))
        else:
            verdict, note = first_verdict, first_note
        if verdict == "note":
            notes.append((key[0], key[1], note))
    return notes


def main():
    notes = settled_notes(
        read_rows(HERE / "review_first.tsv"),
        read_rows(HERE / "review_second.tsv"),
        read_rows(HERE / "disagreements.tsv"),
        read_rows(HERE / "settled.tsv"),
    )
    with open(BANK_DIR / "notes.tsv", "w", encoding="utf-8", newline="\n") as f:
        f.write("written_form\treading\tnote\n")
        for row in notes:
            f.write("\t".join(row) + "\n")
    print("%d notes" % len(notes))


if __name__ == "__main__":
    main()
