#!/usr/bin/env python3
"""Makes vocab/banks/accents.tsv: the pitch accent type(s) of every bank entry we can know.

Run by hand; the build only reads the committed table.

  python3 tools/accents/make_accents.py [--kanjium FILE] [--dic DIR] [--pending FILE]

Two independent sources, looked up by written form and reading:
  - Open JTalk's dictionary (Debian open-jtalk-mecab-naist-jdic): the accent type of the word
    itself, field 10 ("type/morae") of the dictionary entry, read straight from sys.dic;
  - the Kanjium accent list (../shared/data/accent/accents.txt, CC BY-SA 4.0).
Where both know a word and share a type, Kanjium's list is taken (it keeps several types in
order of preference; Open JTalk's several come from entries of different parts of speech). Where they differ, the choice made by hand in
tools/accents/decisions.tsv is taken; a disagreement without a recorded choice stops the tool
(--pending writes those rows, ready to be decided). Where one source knows the word, its types
are taken. Where neither does, Open JTalk's own analysis of the written form is used if it reads
the whole entry as one accent phrase with the entry's reading; otherwise the entry stays
unmarked; tools/accents/decisions.tsv corrects such a type by hand too (open_jtalk column
"phrase N", no Kanjium type).
"""

import argparse
import concurrent.futures
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BANKS = os.path.join(ROOT, "vocab", "banks")
DECISIONS = os.path.join(ROOT, "tools", "accents", "decisions.tsv")
OUTPUT = os.path.join(BANKS, "accents.tsv")
VOICE = os.path.join(ROOT, "vocab", "speech", "voice", "tohoku-f01-neutral.htsvoice")
DEFAULT_DIC = "/var/lib/mecab/dic/open-jtalk/naist-jdic"
DEFAULT_KANJIUM = os.path.join(ROOT, "..", "shared", "data", "accent", "accents.txt")

SMALL = set("ゃゅょぁぃぅぇぉゎャュョァィゥェォヮ")


def hiragana(text):
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in text)


def mora_count(reading):
    """Morae of a kana reading: small ゃ-type kana join the one before; っ, ん, ー count."""
    return sum(1 for c in reading if c not in SMALL and c != "～")


class SystemDictionary:
    """Exact-match look-up in a compiled MeCab dictionary (double array, tokens, features)."""

    def __init__(self, path):
        with open(os.path.join(path, "sys.dic"), "rb") as f:
            data = f.read()
        header = struct.unpack_from("<10I", data, 0)
        self.charset = data[40:72].split(b"\0")[0].decode()
        darts_size, token_size, feature_size = header[6], header[7], header[8]
        offset = 72
        self.units = memoryview(data)[offset : offset + darts_size].cast("i")
        offset += darts_size
        self.tokens = data[offset : offset + token_size]
        offset += token_size
        self.features = data[offset : offset + feature_size]

    def _exact(self, key):
        units = self.units
        b = units[0]
        for c in key:
            p = b + c + 1
            if p * 2 + 1 >= len(units) or units[p * 2 + 1] != b:
                return None
            b = units[p * 2]
        n = units[b * 2]
        if units[b * 2 + 1] == b and n < 0:
            return -n - 1
        return None

    def lookup(self, surface):
        """Feature lists of the entries written exactly so, cheapest first."""
        value = self._exact(surface.encode(self.charset))
        if value is None:
            return []
        found = []
        for i in range(value >> 8, (value >> 8) + (value & 0xFF)):
            _, _, _, cost, feature, _ = struct.unpack_from("<HHHhII", self.tokens, i * 16)
            end = self.features.index(b"\0", feature)
            found.append((cost, self.features[feature:end].decode(self.charset).split(",")))
        return [f for _, f in sorted(found, key=lambda x: x[0])]


def open_jtalk_types(dic, written, reading):
    """Types the dictionary gives the word written and read so (its own accent field)."""
    types = []
    for f in dic.lookup(written):
        if len(f) < 10 or f[6] != written or "/" not in f[9]:
            continue
        if hiragana(f[7]) != hiragana(reading):
            continue
        kind, morae = f[9].split("/")
        if not kind.isdigit() or not morae.isdigit():
            continue
        if int(kind) not in types:
            types.append(int(kind))
    return types


def read_kanjium(path):
    """(written, reading) -> types in order of preference; part-of-speech notes dropped."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 3:
                continue
            written, reading, listed = fields[0], fields[1] or fields[0], fields[2]
            types = []
            for part in listed.split(","):
                part = part.split(")")[-1].strip()
                if part.isdigit() and int(part) not in types:
                    types.append(int(part))
            if types:
                table.setdefault((written, hiragana(reading)), types)
    return table


def phrase_types(keys, dic):
    """Open JTalk's analysis of each written form: the accent of its one accent phrase, for the
    entries it reads as a single phrase with the entry's reading."""
    with tempfile.TemporaryDirectory() as tmp:
        def analyse(item):
            i, (written, reading) = item
            text = os.path.join(tmp, f"{i}.txt")
            trace = os.path.join(tmp, f"{i}.trace")
            with open(text, "w", encoding="utf-8") as f:
                f.write(written + "\n")
            run = subprocess.run(["open_jtalk", "-x", dic, "-m", VOICE, "-ot", trace, "-ow",
                                  os.devnull, text], capture_output=True)
            if run.returncode != 0:  # a text it cannot speak
                return (written, reading), None
            with open(trace, encoding="utf-8", errors="replace") as f:
                return (written, reading), single_phrase(f.read().split("\n"), reading)

        with concurrent.futures.ThreadPoolExecutor(6) as pool:
            results = pool.map(analyse, enumerate(keys))
            return {key: types for key, types in results if types is not None}


def single_phrase(trace, reading):
    """The type of the one accent phrase of a trace's text analysis, if the words read as the
    entry's reading and form a single phrase."""
    nodes, inside = [], False
    for line in trace:
        if line.startswith("[Text analysis result]"):
            inside = True
        elif inside and not line.strip():
            break
        elif inside:
            nodes.append(line.split(","))
    # surface, 6 parts of speech, base form, reading, pronunciation, type/morae, chain rule, chain
    # flag (1: joins the phrase before)
    nodes = [n for n in nodes if len(n) == 13 and n[1] != "記号"]
    if not nodes or any(n[12] != "1" for n in nodes[1:]):
        return None
    if hiragana("".join(n[8] for n in nodes)) != hiragana(reading):
        return None
    kind = nodes[0][10].split("/")[0]
    return [int(kind)] if kind.isdigit() else None


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    return [l.split("\t") for l in lines[1:] if l]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--kanjium", default=DEFAULT_KANJIUM)
    parser.add_argument("--dic", default=DEFAULT_DIC)
    parser.add_argument("--pending", help="write undecided disagreements here")
    parser.add_argument("--no-phrases", action="store_true",
                        help="do not run open_jtalk for the entries neither source knows")
    args = parser.parse_args()

    keys = [(r[0], r[1]) for r in read_tsv(os.path.join(BANKS, "meanings.tsv"))]
    dic = SystemDictionary(args.dic)
    kanjium = read_kanjium(args.kanjium)
    decisions = {}
    if os.path.exists(DECISIONS):
        for r in read_tsv(DECISIONS):
            decisions[(r[0], r[1])] = r

    def fmt(types):
        return ",".join(str(t) for t in types)

    table, source, pending, stale = {}, {}, [], []
    for written, reading in keys:
        key = (written, reading)
        ojt = open_jtalk_types(dic, written, reading)
        kj = kanjium.get((written, hiragana(reading)))
        if kj is None and written == reading:
            kj = kanjium.get((written, written))
        if ojt and kj:
            if any(t in kj for t in ojt):
                table[key], source[key] = kj, "both"
                continue
            d = decisions.get(key)
            if d and d[2] == fmt(ojt) and d[3] == fmt(kj):
                if d[4]:
                    table[key] = [int(t) for t in d[4].split(",")]
                source[key] = "decided"
                continue
            if d:
                stale.append(key)
            pending.append([written, reading, fmt(ojt), fmt(kj), "", ""])
        elif kj:
            table[key], source[key] = kj, "kanjium"
        elif ojt:
            table[key], source[key] = ojt, "open_jtalk"

    if not args.no_phrases:
        rest = [k for k in keys if k not in source and not any(
            p[0] == k[0] and p[1] == k[1] for p in pending) and "～" not in k[1]]
        for key, types in phrase_types(rest, args.dic).items():
            # A phrase's type can be corrected by hand like a disagreement.
            d = decisions.get(key)
            if d and d[2] == "phrase " + fmt(types):
                if d[4]:
                    table[key], source[key] = [int(t) for t in d[4].split(",")], "phrase"
                continue
            table[key], source[key] = types, "phrase"

    for key, types in table.items():
        if any(t > mora_count(key[1]) for t in types):
            print(f"{key[0]} ({key[1]}): type {fmt(types)} beyond {mora_count(key[1])} morae; "
                  "left unmarked", file=sys.stderr)
            del source[key]
    table = {k: v for k, v in table.items() if k in source}

    counts = {}
    for s in source.values():
        counts[s] = counts.get(s, 0) + 1
    total = len(keys)
    marked = len(table)
    print(f"bank entries (written form + reading): {total}")
    for name, label in [("both", "both sources agree"), ("decided", "disagreements, decided by hand"),
                        ("kanjium", "Kanjium only"), ("open_jtalk", "Open JTalk dictionary only"),
                        ("phrase", "Open JTalk accent phrase")]:
        n = counts.get(name, 0)
        print(f"  {label:34} {n:5}  {100.0 * n / total:5.1f} %")
    print(f"  {'with an accent':34} {marked:5}  {100.0 * marked / total:5.1f} %")
    print(f"  {'unmarked':34} {total - marked:5}  {100.0 * (total - marked) / total:5.1f} %")
    known_both = counts.get("both", 0) + counts.get("decided", 0) + len(pending)
    if known_both:
        print(f"known to both: {known_both}, agree {100.0 * counts.get('both', 0) / known_both:.1f} %")

    if pending:
        print(f"{len(pending)} disagreement(s) without a recorded choice"
              f"{f' ({len(stale)} whose sources changed)' if stale else ''}", file=sys.stderr)
        if args.pending:
            with open(args.pending, "w", encoding="utf-8") as f:
                f.write("headword\treading\topen_jtalk\tkanjium\tchoice\treason\n")
                for p in pending:
                    f.write("\t".join(p) + "\n")
        print("no table written", file=sys.stderr)
        return 1

    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write("headword\treading\taccents\n")
        for key in keys:
            if key in table:
                f.write(f"{key[0]}\t{key[1]}\t{fmt(table[key])}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
