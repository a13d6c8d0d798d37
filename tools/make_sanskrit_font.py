#!/usr/bin/python3
"""Makes the application's "Sanskrit2003" face: the Devanagari of one font
(Noto Sans Devanagari) merged with the Latin of another (Noto Sans), kept to
the characters Sanskrit text needs, under the family name Sanskrit2003.

One face for both scripts, so a mixed line ("रामः rāmaḥ") is shaped and
measured by one font with one set of metrics; Chinese is left to the system's
fonts. Deterministic: the same inputs give the same bytes.

    make_sanskrit_font.py --latin NotoSans-Regular.ttf \
        --devanagari NotoSansDevanagari-Regular.ttf --style Regular --out X.ttf
"""

import argparse
import io
import sys

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont

FAMILY = "Sanskrit2003"

# Latin with the IAST and ISO 15919 letters and the punctuation of entries.
LATIN_RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1 Supplement
    (0x0100, 0x017F),  # Latin Extended-A (ā ī ū ś ...)
    (0x0180, 0x024F),  # Latin Extended-B
    (0x0300, 0x036F),  # combining marks (r̥, m̐ ...)
    (0x02B0, 0x02FF),  # modifier letters (ʼ ˜ ...)
    (0x1E00, 0x1EFF),  # Latin Extended Additional (ṛ ṝ ḷ ṃ ḥ ṅ ṭ ḍ ṇ ṣ ...)
    (0x2000, 0x206F),  # General Punctuation (dashes, quotes, ZWNJ, ZWJ)
    (0x20A0, 0x20CF),  # currency signs
    (0x2100, 0x214F),  # letterlike symbols
    (0x2190, 0x21FF),  # arrows
    (0x2200, 0x22FF),  # mathematical operators (√ ...)
    (0x25CC, 0x25CC),  # dotted circle, the base a lone sign is shown on
]

# Devanagari, its extensions and the Vedic signs.
DEVANAGARI_RANGES = [
    (0x0900, 0x097F),
    (0x1CD0, 0x1CFF),
    (0xA8E0, 0xA8FF),
    (0x200C, 0x200D),
    (0x25CC, 0x25CC),
]


def codepoints(ranges):
    return [c for lo, hi in ranges for c in range(lo, hi + 1)]


def subset_font(path, unicodes, font_number=0, for_merge=True):
    """The face `font_number` of the font file at `path`, kept to `unicodes`
    (those it lacks are left out), as a font file in memory."""
    options = subset.Options()
    options.layout_features = ["*"]  # conjuncts and mark positioning need them all
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    if for_merge:
        options.glyph_names = True  # the merge renames clashing glyphs by name
        options.hinting = False  # smaller; Qt does not use TrueType hinting by default
    options.drop_tables += ["DSIG"]
    font = TTFont(path, fontNumber=font_number)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    buffer = io.BytesIO()
    font.save(buffer)
    buffer.seek(0)
    return buffer


def save_reproducibly(font, path):
    """Saves `font` without the time of the build: the same inputs give the
    same bytes."""
    font["head"].created = font["head"].modified = 0
    font.recalcTimestamp = False  # else saving stamps the time of the build
    font.save(path, reorderTables=True)


def rename(font, style, family=FAMILY,
           origin="merged from Noto Sans and Noto Sans Devanagari"):
    """Names the face <family> <style>, keeping the licence records."""
    names = font["name"]
    full = f"{family} {style}" if style != "Regular" else family
    postscript = f"{family.replace(' ', '')}-{style}"
    for record_id in (1, 2, 3, 4, 6, 16, 17, 21, 22):
        names.removeNames(nameID=record_id)
    for record_id, text in (
        (1, family),
        (2, style),
        (3, f"{postscript};{origin}"),
        (4, full),
        (6, postscript),
    ):
        names.setName(text, record_id, 3, 1, 0x409)
    # Trademark and unique records that name the sources no longer fit.
    names.removeNames(nameID=7)
    font["OS/2"].usWeightClass = 700 if style == "Bold" else 400
    font["OS/2"].fsSelection = (font["OS/2"].fsSelection & ~0b1100001) | (
        0b100000 if style == "Bold" else 0b1000000)
    font["head"].macStyle = 1 if style == "Bold" else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--latin", required=True, help="font with the Latin letters")
    parser.add_argument("--devanagari", required=True, help="font with Devanagari")
    parser.add_argument("--style", choices=["Regular", "Bold"], required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)

    latin_cmap = set(TTFont(args.latin).getBestCmap())
    latin_wanted = [c for c in codepoints(LATIN_RANGES) if c in latin_cmap]
    # A character both fonts have comes from the Latin font only: the merge
    # keeps one glyph per character.
    devanagari = [c for c in codepoints(DEVANAGARI_RANGES) if c not in latin_wanted]
    latin_part = subset_font(args.latin, latin_wanted)
    devanagari_part = subset_font(args.devanagari, devanagari)

    merged = Merger().merge([latin_part, devanagari_part])
    # The Devanagari font's vertical metrics: its tall vowel signs and low
    # conjuncts need the room, and lines keep the height they had when this
    # family fell back to it first.
    dev_font = TTFont(args.devanagari)
    for attr in ("ascent", "descent", "lineGap"):
        setattr(merged["hhea"], attr, getattr(dev_font["hhea"], attr))
    for attr in ("sTypoAscender", "sTypoDescender", "sTypoLineGap", "usWinAscent",
                 "usWinDescent"):
        setattr(merged["OS/2"], attr, getattr(dev_font["OS/2"], attr))
    rename(merged, args.style)
    save_reproducibly(merged, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
