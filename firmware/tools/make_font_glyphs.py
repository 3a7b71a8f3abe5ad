#!/usr/bin/env python3
"""Generates the firmware's glyph tables from the misc-fixed fonts.

The instrument's four LCD fonts are built from the public-domain misc-fixed
bitmap fonts that Debian ships in the package xfonts-base
(/usr/share/fonts/X11/misc):

  font 0 SMALL   6x9  cut to 5 columns, 9 rows,  spacing 1
  font 1 NORMAL  6x10 cut to 5 columns, 10 rows, spacing 1
  font 2 LARGE   8x13 without its blank top row: 8 columns, 12 rows, spacing 2
  font 3 THIN    5x8  with one blank row below: 5 columns, 9 rows, spacing 0

ASCII (32-126) and the Latin-1 letters (192-255) come from the fonts'
ISO8859-1 encodings, the Cyrillic letters of the second glyph set from their
Unicode encodings at the Windows-1251 positions, and the Greek and technical
signs 128-134 likewise. The instrument's own symbols (cursor blocks, ticks,
triangles, arrows, T-pieces, circles, the busy spinner, squares and slashes)
have no counterpart in those fonts and are drawn here, scaled to each font.

Run it after changing a design:
    apt-get install xfonts-base
    python3 firmware/tools/make_font_glyphs.py > firmware/core/font_glyphs.cpp
The generated file is committed, so building the firmware needs no fonts.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pcf_font import PcfFont  # noqa: E402

FONT_DIR = "/usr/share/fonts/X11/misc"

# name, font file stem, glyph width, rows, rows taken off the top of the cell,
# blank rows added at the bottom, 16-bit rows, width of the codes below 32
FONTS = [
    ("Small", "6x9", 5, 9, 0, 0, False, None),
    ("Normal", "6x10", 5, 10, 0, 0, False, None),
    ("Large", "8x13", 8, 12, 1, 0, True, None),
    ("Thin", "5x8", 5, 9, 0, 1, False, 6),
]

# Latin-1 positions that the code page leaves to a solid block.
LATIN_BLOCKS = {198, 208, 209, 216, 221, 222, 230, 231, 240, 241, 253, 254, 255}
# Letter-like signs taken from the fonts' Unicode encodings.
SIGNS = {128: 0x00B5, 129: 0x03B4, 130: 0x03A9, 131: 0x0394, 132: 0x03C6, 133: 0x2248, 134: 0x00B0}


def cp1251_letter(code):
    """Unicode of the Cyrillic letter at Windows-1251 position 192-255."""
    return 0x0410 + (code - 192)


class Canvas:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.px = [[False] * width for _ in range(height)]

    def set(self, x, y, on=True):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = on

    def line(self, x0, y0, x1, y1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def box(self, x0, y0, x1, y1, filled):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if filled or y in (y0, y1) or x in (x0, x1):
                    self.set(x, y)


def draw_symbol(code, w, top, bottom):
    """The project's drawing of symbol `code` in a cell w wide whose letter
    body spans rows top..bottom; None for codes that are not symbols."""
    c = Canvas(w, bottom + 3)
    mid = (top + bottom) // 2
    cx = (w - 1) // 2
    right = w - 1
    if code in (9, 10, 11, 127, 135) or 147 <= code <= 191:
        c.box(0, 0, right, c.h - 1, True)
    elif code in (12, 13):
        # tick mark; 13 is the same tick cut out of a solid cell
        tick = Canvas(w, c.h)
        tick.line(0, mid, cx - 1 if w > 5 else 1, bottom)
        tick.line(cx - 1 if w > 5 else 1, bottom, right, top)
        if code == 12:
            c = tick
        else:
            c.box(0, 0, right, c.h - 1, True)
            for y in range(c.h):
                for x in range(w):
                    if tick.px[y][x]:
                        c.set(x, y, False)
    elif code == 15:
        c.line(0, top + 1, right, bottom - 1)
        c.line(0, bottom - 1, right, top + 1)
    elif code in (16, 17, 28, 29):
        # 16/17 right/left triangles (16 is the menu cursor), 28/29 up/down
        half = (bottom - top) // 2
        for i in range(half + 1):
            if code in (16, 17):
                x = i if code == 16 else right - i
                for y in range(mid - (half - i), mid + (half - i) + 1):
                    if i < w:
                        c.set(x, y)
            else:
                for x in range(cx - i, cx + i + 1):
                    c.set(x, top + i if code == 28 else bottom - i)
    elif code in (18, 30, 31):
        r = min(cx, (bottom - top) // 2) if code != 18 else max(1, min(cx, (bottom - top) // 2) - 1)
        for y in range(c.h):
            for x in range(w):
                d = ((x - cx) ** 2 + (y - mid) ** 2) ** 0.5
                if (code == 31 and d <= r + 0.3) or (code != 31 and abs(d - r) < 0.6):
                    c.set(x, y)
    elif code == 19:
        c = Canvas(1, bottom + 3)
        for y in range(0, c.h):
            c.set(0, y)
    elif code in (20, 21):
        c.line(0, mid, right, mid)
        if code == 21:
            c.line(cx, mid - cx, cx, mid + cx)
    elif code in (22, 23):
        x = 0 if code == 22 else right
        c.line(x, 0, x, c.h - 1)
        c.line(0, mid, right, mid)
    elif code in (24, 25):
        c.line(cx, top, cx, bottom)
        tip, back = (top, 1) if code == 24 else (bottom, -1)
        for i in range(1, cx + 1):
            c.set(cx - i, tip + i * back)
            c.set(cx + i, tip + i * back)
    elif code in (26, 27):
        c.line(0, mid, right, mid)
        tip, back = (right, -1) if code == 26 else (0, 1)
        for i in range(1, min(cx, mid - top) + 1):
            c.set(tip + i * back, mid - i)
            c.set(tip + i * back, mid + i)
    elif code == 136:
        c.box(1, mid - 1, right - 1, mid + 1, True)
    elif code in (137, 139):
        # the busy spinner's heavy slashes: two pixels wide
        for k in range(2):
            if code == 137:
                c.line(right - 1 + k, top, k, bottom)
            else:
                c.line(k, top, right - 1 + k, bottom)
    elif code == 138:
        c.box(0, mid - 1, right, mid, True)
    elif code == 140:
        c.box(cx, top, cx + 1, bottom, True)
    elif code == 141:
        c.line(cx, top, cx, bottom)
    elif code == 142:
        # a small letter: an envelope
        c.box(0, mid - 2, right, bottom, False)
        c.line(0, mid - 2, cx, mid)
        c.line(right, mid - 2, cx, mid)
    elif code == 143:
        c.box(0, bottom + 1, right, bottom + 2, True)
    elif code == 144:
        c.box(0, top + 1, right, bottom, False)
    elif code == 145:
        c.line(right, top, 0, bottom)
    elif code == 146:
        c.line(cx, top, 0, bottom)
        c.line(right, top, cx, bottom)
    else:
        return None
    return c


def build_font(entry):
    name, stem, width, rows, cut_top, pad_bottom, wide, control_width = entry
    latin = PcfFont(f"{FONT_DIR}/{stem}-ISO8859-1.pcf.gz")
    uni = PcfFont(f"{FONT_DIR}/{stem}.pcf.gz")
    top_row = latin.ascent - cut_top          # rows of the cell above the baseline
    source_rows = rows - pad_bottom
    body_top = 1 if cut_top == 0 else 0
    body_bottom = top_row - 1

    def from_font(font, code):
        cell = font.cell(code, width, latin.ascent, latin.ascent + latin.descent)
        if cell is None:
            return None
        cell = cell[cut_top:cut_top + source_rows]
        while len(cell) < rows:
            cell.append([False] * width)
        return cell, width

    def solid():
        return [[True] * width for _ in range(rows)], width

    def blank(n):
        return [[False] * n for _ in range(rows)], n

    def symbol(code):
        w = control_width if (control_width and code < 32) else width
        c = draw_symbol(code, w, body_top, body_bottom)
        if c is None:
            return None
        cells = [row[:] for row in c.px[:rows]]
        while len(cells) < rows:
            cells.append([False] * c.w)
        return cells, c.w

    low = []
    for code in range(192):
        if code == 0:
            g = blank(0)
        elif 1 <= code <= 8:
            g = blank(control_width or code)
        elif code == 14:
            g = blank(control_width or width)
        elif 32 <= code <= 126:
            g = from_font(latin, code)
        elif code in SIGNS:
            g = from_font(uni, SIGNS[code])
        else:
            g = symbol(code)
        if g is None:
            g = solid()
        low.append(g)
    high_latin = [solid() if c in LATIN_BLOCKS else from_font(latin, c) for c in range(192, 256)]
    high_cyrillic = [from_font(uni, cp1251_letter(c)) or solid() for c in range(192, 256)]
    return name, rows, wide, low, high_latin, high_cyrillic


def row_value(row):
    v = 0
    for k, on in enumerate(row):
        if on:
            v |= 1 << (15 - k)
    return v


def emit_glyphs(out, array, glyphs, first, wide, label):
    per = len(glyphs[0][0]) * (2 if wide else 1)
    out.append(f"const std::uint8_t {array}[{len(glyphs) * per}] = {{")
    for i, (cells, w) in enumerate(glyphs):
        values = []
        for row in cells:
            v = row_value(row)
            values += [v >> 8, v & 0xFF] if wide else [v >> 8]
        out.append("    " + ", ".join(f"0x{b:02X}" for b in values) + f",  // {first + i}{label(first + i)}")
    out.append("};")


def emit_widths(out, array, glyphs):
    out.append(f"const std::uint8_t {array}[{len(glyphs)}] = {{")
    ws = [w for _, w in glyphs]
    for i in range(0, len(ws), 16):
        out.append("    " + ", ".join(str(w) for w in ws[i:i + 16]) + ",")
    out.append("};")


def printable(code):
    return f" '{chr(code)}'" if 33 <= code <= 126 and chr(code) not in "\\" else ""


def main():
    out = [
        "// Generated by firmware/tools/make_font_glyphs.py from the misc-fixed fonts",
        "// of xfonts-base; the symbols are drawn by that script. Do not edit.",
        "#include \"firmware/core/font_glyphs.h\"",
        "",
        "namespace firmware {",
        "",
    ]
    for entry in FONTS:
        name, rows, wide, low, high_latin, high_cyrillic = build_font(entry)
        emit_glyphs(out, f"k{name}GlyphsLow", low, 0, wide, printable)
        emit_glyphs(out, f"k{name}GlyphsLatin", high_latin, 192, wide, lambda c: "")
        emit_glyphs(out, f"k{name}GlyphsCyrillic", high_cyrillic, 192, wide, lambda c: "")
        emit_widths(out, f"k{name}WidthsLow", low)
        emit_widths(out, f"k{name}WidthsLatin", high_latin)
        emit_widths(out, f"k{name}WidthsCyrillic", high_cyrillic)
        out.append("")
    out.append("}  // namespace firmware")
    print("\n".join(out))


if __name__ == "__main__":
    main()
