#!/usr/bin/env python3
"""The committed notes and spellings pass the check and hold the well-known pairs, and the check
finds each kind of fault in a small bank fixture."""

import pathlib
import tempfile
import unittest

from bank_entries import BANK_DIR, read_rows
from check_tables import check
from make_notes import HERE, settled_notes

FIXTURE_BANKS = {
    "L1.tsv": "headword\treading\n手紙\tてがみ\n",
    "L2.tsv": "headword\treading\n汽車\tきしゃ\n",
    "L3.tsv": "headword\treading\n",
    "L4.tsv": "headword\treading\n",
    "S.tsv": "reading\tkanji_form\nけが\t怪我\nあの\t\n",
}
GOOD_NOTES = 'written_form\treading\tnote\n手紙\tてがみ\t≠中文"手纸"（卫生纸）\n怪我\tけが\t≠中文"怪我"（怪罪我）\n'
GOOD_SPELLINGS = "written_form\tchinese_spelling\n手紙\t手纸\n汽車\t汽车\n"


class CheckTablesTest(unittest.TestCase):
    def run_check(self, notes=GOOD_NOTES, spellings=GOOD_SPELLINGS):
        with tempfile.TemporaryDirectory() as folder:
            bank_dir = pathlib.Path(folder)
            for name, text in FIXTURE_BANKS.items():
                (bank_dir / name).write_text(text, encoding="utf-8")
            (bank_dir / "notes.tsv").write_text(notes, encoding="utf-8")
            (bank_dir / "chinese_spellings.tsv").write_text(spellings, encoding="utf-8")
            return check(bank_dir)

    def test_committed_tables_pass(self):
        self.assertEqual(check(BANK_DIR), [])

    def test_known_pairs(self):
        notes = {(row[0], row[1]) for row in read_rows(BANK_DIR / "notes.tsv")}
        for entry in [("手紙", "てがみ"), ("汽車", "きしゃ"), ("勉強", "べんきょう"), ("大丈夫", "だいじょうぶ")]:
            self.assertIn(entry, notes)
        for entry in [("学生", "がくせい"), ("電話", "でんわ")]:
            self.assertNotIn(entry, notes)

    def test_fixture_passes(self):
        self.assertEqual(self.run_check(), [])

    def test_faults_are_found(self):
        header = "written_form\treading\tnote\n"
        cases = {
            "reading no bank holds": (header + "手紙\tしゅし\t注\n", None, "no bank holds"),
            "word no bank holds": (header + "学生\tがくせい\t注\n", None, "no bank holds"),
            "kana word whose written form is its reading": (header + "あの\tその\t注\n", None, "no bank holds"),
            "character outside code page 936": (header + "手紙\tてがみ\t≠中文“𫍥”\n", None, "code page 936"),
            "note of 61 characters": (header + "手紙\tてがみ\t" + "信" * 61 + "\n", None, "61 characters"),
            "ASCII letters in a note": (header + "手紙\tてがみ\t≠中文\"手纸\"（toilet paper）\n", None, "ASCII letters"),
            "spelling of another length": (None, "written_form\tchinese_spelling\n手紙\t手纸啊\n", "3 characters"),
            "repeated entry": (header + "手紙\tてがみ\t一\n手紙\tてがみ\t二\n", None, "repeats line 2"),
            "missing field": (header + "手紙\tてがみ\n", None, "2 fields"),
            "empty note": (header + "手紙\tてがみ\t\n", None, "empty field"),
            "wrong header": ("headword\treading\tnote\n", None, "header"),
            "spelling of a form no bank writes": (None, "written_form\tchinese_spelling\n学生\t学性\n", "no bank writes"),
            "spelling equal to the form": (None, "written_form\tchinese_spelling\n手紙\t手紙\n", "written form itself"),
        }
        for name, (notes, spellings, expected) in cases.items():
            with self.subTest(name):
                faults = self.run_check(notes or GOOD_NOTES, spellings or GOOD_SPELLINGS)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])


class SettledNotesTest(unittest.TestCase):
    FIRST = [["手紙", "てがみ", "candidates", "手纸", "note", "词义不同", "≠中文\"手纸\"（卫生纸）"],
             ["会社", "かいしゃ", "candidates", "会社", "note", "词义不同", "≠中文\"会社\"（结社）"],
             ["学生", "がくせい", "candidates", "学生", "no note", "同义", ""]]
    SECOND = [["手紙", "てがみ", "note", "zh: toilet paper", "中文\"手纸\"指卫生纸"],
              ["会社", "かいしゃ", "no note", "archaic", ""],
              ["学生", "がくせい", "no note", "same", ""]]
    DISAGREEMENT = [["会社", "かいしゃ", "verdict", "note", "≠中文\"会社\"（结社）", "no note", "", "no note", "", "旧义"]]

    def test_committed_notes_are_what_the_tool_makes(self):
        made = settled_notes(*(read_rows(HERE / name) for name in
                               ("review_first.tsv", "review_second.tsv", "disagreements.tsv", "settled.tsv")))
        self.assertEqual([list(row) for row in made], read_rows(BANK_DIR / "notes.tsv"))

    def test_settled_verdict_wins_and_first_wording_is_kept_elsewhere(self):
        for how, verdict, note, why, expected in [
            ("as proposed", "no note", "", "", [("手紙", "てがみ", "≠中文\"手纸\"（卫生纸）")]),
            ("changed", "note", "中文\"会社\"是旧词", "理由",
             [("手紙", "てがみ", "≠中文\"手纸\"（卫生纸）"), ("会社", "かいしゃ", "中文\"会社\"是旧词")]),
        ]:
            with self.subTest(how):
                settled = [["会社", "かいしゃ", verdict, note, how, why]]
                self.assertEqual(settled_notes(self.FIRST, self.SECOND, self.DISAGREEMENT, settled), expected)

    def test_refusals(self):
        cases = {
            "readings differ on an unsettled row": ([], [], "not settled"),
            "settled row the disagreements lack": (self.DISAGREEMENT, [["会社", "かいしゃ", "no note", "", "as proposed", ""],
                                                   ["学生", "がくせい", "no note", "", "as proposed", ""]], "same rows"),
            "'as proposed' that is not the proposal": (self.DISAGREEMENT, [["会社", "かいしゃ", "note", "注", "as proposed", ""]],
                                                       "differs from the proposal"),
            "change without a reason": (self.DISAGREEMENT, [["会社", "かいしゃ", "note", "注", "changed", ""]], "say why"),
            "note with the verdict 'no note'": (self.DISAGREEMENT, [["会社", "かいしゃ", "no note", "注", "changed", "理由"]],
                                                "only with it"),
        }
        for name, (disagreements, settled, expected) in cases.items():
            with self.subTest(name):
                with self.assertRaises(SystemExit) as stop:
                    settled_notes(self.FIRST, self.SECOND, disagreements, settled)
                self.assertIn(expected, str(stop.exception))


if __name__ == "__main__":
    unittest.main()
