#!/usr/bin/python3
"""The web pages' font: a monospace font cut down to the given characters,
as WOFF2, with two changes that make the table's lines join in every
browser at every size.

  webfont.py FONT UNICODES OUTPUT     UNICODES as pyftsubset takes them

The terminal draws each row in a box one cell high that clips what sticks
out, and a cell is the font's line height rounded to whole device pixels.
Browsers differ on which line height that is: Chromium takes the hhea
metrics, Firefox the OS/2 typographic ones with their line gap, which make
its cells a tenth taller and leave a gap between one row's vertical line and
the next.  So the typographic metrics are made the hhea ones (and marked as
the ones to use), and the box drawing and block characters' strokes are drawn
well past the top and bottom of the cell: whatever the rounding, they fill
the whole row, and the row's clip trims them to it.
"""

import sys

from fontTools import subset
from fontTools.otlLib.maxContextCalc import maxCtxFont
from fontTools.ttLib import TTFont

# How far past the line's top and bottom the strokes go, in em.
OVERSHOOT = 0.2
# Box drawing and block elements, but the shades, whose dots are a pattern
# that a longer glyph would stretch.
STRETCHED = [c for c in range(0x2500, 0x25A0) if c not in (0x2591, 0x2592, 0x2593)]


def main(source, unicodes, output):
    font = TTFont(source)
    options = subset.Options()
    options.flavor = 'woff2'
    options.drop_tables += ['FFTM']
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
    subsetter.subset(font)

    hhea = font['hhea']
    os2 = font['OS/2']
    os2.sTypoAscender = hhea.ascent
    os2.sTypoDescender = hhea.descent
    os2.sTypoLineGap = hhea.lineGap
    os2.fsSelection |= 1 << 7  # USE_TYPO_METRICS
    # That bit is one of OS/2 version 4's, and a browser may pass it over in
    # the font's older table: made a version 4 one, with the fields versions
    # 2 to 4 add, measured as their definitions say.
    if os2.version < 4:
        os2.version = 4
        glyf = font['glyf']
        cmap = font.getBestCmap()
        os2.sxHeight = glyf[cmap[ord('x')]].yMax
        os2.sCapHeight = glyf[cmap[ord('H')]].yMax
        os2.usDefaultChar = 0
        os2.usBreakChar = ord(' ')
        os2.usMaxContext = maxCtxFont(font)

    glyf = font['glyf']
    cmap = font.getBestCmap()
    overshoot = round(OVERSHOOT * font['head'].unitsPerEm)
    # A stroke that reaches the line's edge ends within a few units of it.
    top = hhea.ascent - 40
    bottom = hhea.descent + 40
    for code in STRETCHED:
        if code not in cmap:
            continue
        glyph = glyf[cmap[code]]
        if glyph.numberOfContours <= 0:  # empty or made of other glyphs
            continue
        coordinates = glyph.coordinates
        for i, (x, y) in enumerate(coordinates):
            if y >= top:
                coordinates[i] = (x, y + overshoot)
            elif y <= bottom:
                coordinates[i] = (x, y - overshoot)
        glyph.recalcBounds(glyf)
    subset.save_font(font, output, options)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit('usage: webfont.py FONT UNICODES OUTPUT')
    main(*sys.argv[1:])
