#!/usr/bin/python3
"""Makes the application's "Suvarkin CJK" face: the Chinese characters of
the application's own texts (labels, messages, the grammar's case names),
cut from one face of a Chinese font (Noto Sans CJK SC).

The screens' own Chinese is then drawn without opening the system's Chinese
font, which holds some 65,000 glyphs and costs megabytes of memory and time
to open; any other character (an entry's gloss) still falls back to the
system's font, the same design, so the two mix without a seam. The
characters are read from the source files given. Deterministic: the same
inputs give the same bytes.

    make_chinese_ui_font.py --font NotoSansCJK-Regular.ttc --face 2 \
        --style Regular --out X.otf app/qml/Main.qml core/lookup/x.cpp ...
"""

import argparse
import sys

from fontTools.ttLib import TTFont

from make_sanskrit_font import rename, save_reproducibly, subset_font

FAMILY = "Suvarkin CJK"

# Han ideographs with their radicals, compatibility forms and extensions,
# the CJK symbols and punctuation (、。「」), the vertical and compatibility
# forms and the full-width forms (，：！？（）).
CHINESE_RANGES = [
    (0x2E80, 0x2FDF),
    (0x3000, 0x303F),
    (0x3400, 0x4DBF),
    (0x4E00, 0x9FFF),
    (0xF900, 0xFAFF),
    (0xFE30, 0xFE4F),
    (0xFF00, 0xFFEF),
    (0x20000, 0x3FFFF),
]


def is_chinese(code):
    return any(lo <= code <= hi for lo, hi in CHINESE_RANGES)


def characters_of(paths):
    """The Chinese characters of the given UTF-8 files, sorted."""
    found = set()
    for path in paths:
        with open(path, encoding="utf-8", errors="ignore") as source:
            found.update(ord(c) for c in source.read() if is_chinese(ord(c)))
    return sorted(found)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--font", required=True, help="the Chinese font (a .ttc or .otf)")
    parser.add_argument("--face", type=int, default=0, help="the face's number in a collection")
    parser.add_argument("--style", choices=["Regular", "Bold"], required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("sources", nargs="+", help="files whose Chinese characters are kept")
    args = parser.parse_args(argv)

    face = subset_font(args.font, characters_of(args.sources), font_number=args.face,
                       for_merge=False)
    font = TTFont(face)
    rename(font, args.style, FAMILY, "cut from Noto Sans CJK SC")
    save_reproducibly(font, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
