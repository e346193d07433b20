#!/usr/bin/env python3
"""Cuts one face out of an installed font file down to the characters a program draws.

    subset_face.py --font FILE --face FAMILY --family NEW_FAMILY --output FILE
                   [--text FILE ...] [--sources FILE ...]

--font is a font file or collection (.ttc); --face picks the face of that family from it, so
that a collection's Japanese and Chinese faces cannot be confused. The characters kept are
every character of the --text files (UTF-8), every character inside a string or character
literal of the --sources files (C++), printable ASCII and the characters FreeType's autohinter
measures a face on. The face is renamed to NEW_FAMILY, so that the system never mistakes it
for the installed face it was cut from; the copyright and licence records stay. Outlines are
desubroutinised, and metrics are kept as they were, so that text measures exactly as in the
installed face.
"""

import argparse
import datetime
import os
import re
import sys
import time

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ascii_printable = {chr(c) for c in range(0x20, 0x7F)}

# FreeType's autohinter, which hints faces without hinting instructions of their own (the Kai
# face), measures a face's stems on 田 and 囗 and its blue zones on these ideographs; a cut
# without them would be hinted differently from the installed face.
autohinter_references = set(
    "田囗"
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人他以们你來個們到和大对對就我时時有来為要說说主些因它想意理生當看着置者自著裡过还进進過道還里面"
)

# name IDs that name the face: family, style, unique id, full name, PostScript name, and their
# typographic, WWS and variations counterparts.
naming_ids = {1, 2, 3, 4, 6, 10, 16, 17, 18, 21, 22, 25}


def literal_characters(source):
    """The characters inside the string and character literals of a C++ source."""
    found = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif source.startswith('R"', i) and re.search(r"(?<![\w])(u8|u|U|L)?$", source[:i]):
            open_paren = source.index("(", i)
            delimiter = ")" + source[i + 2 : open_paren] + '"'
            end = source.index(delimiter, open_paren)
            found.append(source[open_paren + 1 : end])
            i = end + len(delimiter)
        elif c == "'" and i and source[i - 1].isdigit():
            i += 1  # a digit separator, as in 1'000
        elif c in "\"'":
            j = i + 1
            while j < n and source[j] != c:
                j += 2 if source[j] == "\\" else 1
            found.append(decode_escapes(source[i + 1 : j]))
            i = j + 1
        else:
            i += 1
    return set("".join(found))


def decode_escapes(text):
    def replace(match):
        code = match.group(1) or match.group(2)
        return chr(int(code, 16)) if code else match.group(0)

    return re.sub(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})|\\.", replace, text)


def family_names(font):
    return {str(r) for r in font["name"].names if r.nameID in (1, 16)}


def open_face(path, face):
    """The face of that family from a font file or collection."""
    count = 1
    if path.lower().endswith((".ttc", ".otc")):
        count = len(TTCollection(path, lazy=True).fonts)
    found = []
    for number in range(count):
        names = family_names(TTFont(path, fontNumber=number, lazy=True))
        if face in names:
            # As installed: bounds and metrics unchanged, no new timestamp.
            return TTFont(path, fontNumber=number, recalcBBoxes=False, recalcTimestamp=False)
        found += sorted(names)
    sys.exit(f"subset_face: {path} has no face {face!r} (it has {', '.join(found)})")


def rename(font, face, family):
    name = font["name"]
    style = name.getDebugName(17) or name.getDebugName(2) or "Regular"
    version = name.getDebugName(5) or ""
    name.names = [r for r in name.names if r.nameID not in naming_ids]
    postscript = (family + "-" + style).replace(" ", "")
    # The licences of the faces ask that a changed font say how and when it was changed.
    when = datetime.datetime.fromtimestamp(
        int(os.environ.get("SOURCE_DATE_EPOCH", time.time())), datetime.timezone.utc
    )
    notice = (
        f"{family} {style}: cut on {when:%Y-%m-%d} from {face} {style} ({version}) to the "
        "characters one program draws"
        + (", outlines desubroutinised" if "CFF " in font else "")
        + ", names changed."
    )
    description = name.getDebugName(10)
    for name_id, text in (
        (1, family),
        (2, style),
        (3, postscript),
        (4, f"{family} {style}"),
        (6, postscript),
        (10, f"{description}\n{notice}" if description else notice),
    ):
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        if hasattr(top, "FamilyName"):
            top.FamilyName = family
        if hasattr(top, "FullName"):
            top.FullName = f"{family} {style}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--face", required=True)
    parser.add_argument("--family", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--text", nargs="*", default=[])
    parser.add_argument("--sources", nargs="*", default=[])
    args = parser.parse_args()

    characters = ascii_printable | autohinter_references
    for path in args.text:
        with open(path, encoding="utf-8") as f:
            characters |= set(f.read())
    for path in args.sources:
        with open(path, encoding="utf-8") as f:
            characters |= literal_characters(f.read())
    characters = {c for c in characters if c >= " "}

    font = open_face(args.font, args.face)
    options = subset.Options()
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    # Only horizontal text is drawn: no vertical forms. The local forms stay: HarfBuzz picks
    # them by the locale's language (a Chinese desktop sees Chinese forms in the Japanese face),
    # and the cut must draw as the installed face does.
    options.layout_features = [
        f for f in options.layout_features if f not in {"vert", "vrt2", "vkrn", "vpal", "vjmo"}
    ]
    # The installed face's OS/2 ranges, so that the system sees the same writing systems.
    options.prune_unicode_ranges = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    rename(font, args.face, args.family)
    font.save(args.output)


if __name__ == "__main__":
    main()
