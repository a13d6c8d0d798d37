#!/usr/bin/python3
"""Makes the application's "Suvarkin Icons" face: the Material Icons font
(icons by ligature name: "menu", "content_copy"...) under a family name of
the application's own.

Under its own name the face cannot be confused with a copy of Material Icons
installed on the system: font matching might prefer that one, which may be
another version or a compressed WOFF2 file that costs time to unpack.
Deterministic: the same input gives the same bytes.

    make_icon_font.py --font MaterialIcons-Regular.ttf --out X.ttf
"""

import argparse
import sys

from fontTools.ttLib import TTFont

from make_sanskrit_font import rename, save_reproducibly

FAMILY = "Suvarkin Icons"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--font", required=True, help="the Material Icons font (.ttf)")
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)

    font = TTFont(args.font)
    rename(font, "Regular", FAMILY, "Material Icons")
    save_reproducibly(font, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
