#!/usr/bin/python3
"""Builds the bar code fonts from the exported glyph model.

usage: build_fonts.py MODEL.json OUTPUT_DIR

Writes <fileStem>-Regular.ttf and <fileStem>-Bold.ttf for every font of the model. The two styles
have identical outlines: with a real Bold present, applications do not embolden the bars
themselves. Set SOURCE_DATE_EPOCH for reproducible files (FontForge takes its timestamps from it).
Needs FontForge's Python module (Debian: python3-fontforge, importable by /usr/bin/python3).
"""

import json
import os
import sys

import fontforge

# Regular and Bold: style name, OS/2 weight class, macStyle bits, OS/2 fsSelection style bits.
STYLES = (("Regular", 400, 0x00, 0x40), ("Bold", 700, 0x01, 0x20))

# A one-instruction control-value program (PUSHB[] 0, POP[]). Its presence tells FreeType that
# the font is hinted, so it does not run its auto-hinter, which would move bar edges; it moves
# no point itself.
NO_OP_PREP = bytes([0xB0, 0x00, 0x21])

COPYRIGHT = "Copyright (c) the lumodb authors"
VENDOR = "LUMO"


def set_metrics(font, model, ascent, descent):
    # FontForge ties its own ascent and descent to the em; the Tall line box (3 em) is set in the
    # hhea and OS/2 tables only, which is what applications read.
    font.em = model["unitsPerEm"]
    font.ascent = model["unitsPerEm"] - model["descent"]
    font.descent = model["descent"]
    for attribute in ("hhea_ascent_add", "hhea_descent_add", "os2_typoascent_add",
                      "os2_typodescent_add", "os2_winascent_add", "os2_windescent_add"):
        setattr(font, attribute, False)
    font.hhea_ascent = ascent
    font.hhea_descent = -descent
    font.hhea_linegap = 0
    font.os2_typoascent = ascent
    font.os2_typodescent = -descent
    font.os2_typolinegap = 0
    font.os2_winascent = ascent
    font.os2_windescent = descent
    font.os2_use_typo_metrics = True
    font.os2_fstype = 0  # installable embedding: word processors embed the font in PDFs


def set_names(font, facts, style, weight, mac_style, style_map, version):
    family = facts["family"]
    font.familyname = family
    font.fontname = f"{facts['fileStem']}-{style}"
    font.fullname = family if style == "Regular" else f"{family} {style}"
    font.weight = style
    font.version = version
    font.copyright = COPYRIGHT
    font.os2_vendor = VENDOR
    font.os2_weight = weight
    font.macstyle = mac_style
    font.os2_stylemap = style_map
    font.appendSFNTName("English (US)", "SubFamily", style)
    font.appendSFNTName("English (US)", "UniqueID", f"lumodb: {family} {style}: {version}")
    font.appendSFNTName("English (US)", "Version", f"Version {version}")


def draw_glyph(font, code, advance, rects, polygons):
    glyph = font.createChar(code)
    pen = glyph.glyphPen()
    for left, bottom, right, top in rects:
        pen.moveTo((left, bottom))
        pen.lineTo((left, top))
        pen.lineTo((right, top))
        pen.lineTo((right, bottom))
        pen.closePath()
    # The pen strokes of the digits, clockwise; they overlap one another and merge below.
    for points in polygons:
        pen.moveTo(tuple(points[0]))
        for point in points[1:]:
            pen.lineTo(tuple(point))
        pen.closePath()
    pen = None  # the pen writes its contours when released
    glyph.removeOverlap()
    glyph.correctDirection()
    glyph.width = advance


def build_font(model, facts, style, weight, mac_style, style_map, path):
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    # A font may give its own line box ("Lumo Matrix": one block high, nothing below the baseline).
    set_metrics(font, model, facts["ascent"], facts.get("descent", model["descent"]))
    set_names(font, facts, style, weight, mac_style, style_map, model["version"])
    notdef = font.createChar(-1, ".notdef")
    notdef.width = facts["notdefAdvance"]
    for glyph in facts["glyphs"]:
        draw_glyph(font, glyph["code"], glyph["advance"], glyph["rects"], glyph["polygons"])
    font.setTableData("prep", NO_OP_PREP)
    font.gasp = ((65535, ("gridfit", "antialias", "symmetric-smoothing", "gridfit+smoothing")),)
    font.generate(path, flags=("no-FFTM-table",))
    font.close()


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        model = json.load(f)
    out_dir = argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for facts in model["fonts"]:
        for style, weight, mac_style, style_map in STYLES:
            path = os.path.join(out_dir, f"{facts['fileStem']}-{style}.ttf")
            build_font(model, facts, style, weight, mac_style, style_map, path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
