"""Reader of X11 PCF bitmap fonts (the format of the misc-fixed fonts).

Only what the glyph-table generator needs: per code point the glyph's bitmap
as rows of booleans placed in the font's character cell, plus the font's
ascent and descent.
"""

import gzip
import struct

PCF_PROPERTIES = 1 << 0
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8

PCF_COMPRESSED_METRICS = 0x100
PCF_BYTE_MASK = 1 << 2
PCF_BIT_MASK = 1 << 3


class Glyph:
    def __init__(self, left, right, width, ascent, descent, rows):
        self.left = left          # left side bearing
        self.right = right        # right side bearing
        self.width = width        # advance
        self.ascent = ascent
        self.descent = descent
        self.rows = rows          # ascent + descent rows of right - left booleans


class PcfFont:
    def __init__(self, path):
        with gzip.open(path, "rb") if path.endswith(".gz") else open(path, "rb") as f:
            self.data = f.read()
        if self.data[:4] != b"\x01fcp":
            raise ValueError(f"{path}: not a PCF font")
        count = struct.unpack_from("<I", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            kind, fmt, size, offset = struct.unpack_from("<IIII", self.data, 8 + 16 * i)
            self.tables[kind] = (fmt, size, offset)
        self._read_accelerators()
        metrics = self._read_metrics()
        bitmaps = self._read_bitmaps(len(metrics), metrics)
        self.glyphs = {}
        for code, index in self._read_encodings().items():
            m = metrics[index]
            self.glyphs[code] = Glyph(*m, bitmaps[index])

    def _table(self, kind):
        fmt, _, offset = self.tables[kind]
        stored_fmt = struct.unpack_from("<I", self.data, offset)[0]
        order = ">" if stored_fmt & PCF_BYTE_MASK else "<"
        return stored_fmt, order, offset + 4

    def _read_accelerators(self):
        kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self.tables else PCF_ACCELERATORS
        _, order, pos = self._table(kind)
        # eight flag bytes, then the font's ascent and descent
        self.ascent, self.descent = struct.unpack_from(order + "ii", self.data, pos + 8)

    def _read_metrics(self):
        fmt, order, pos = self._table(PCF_METRICS)
        result = []
        if fmt & PCF_COMPRESSED_METRICS:
            n = struct.unpack_from(order + "H", self.data, pos)[0]
            pos += 2
            for i in range(n):
                b = [v - 0x80 for v in self.data[pos + 5 * i:pos + 5 * i + 5]]
                result.append(tuple(b))
        else:
            n = struct.unpack_from(order + "I", self.data, pos)[0]
            pos += 4
            for i in range(n):
                v = struct.unpack_from(order + "hhhhhH", self.data, pos + 12 * i)
                result.append(tuple(v[:5]))
        return result

    def _read_bitmaps(self, count, metrics):
        fmt, order, pos = self._table(PCF_BITMAPS)
        n = struct.unpack_from(order + "I", self.data, pos)[0]
        if n != count:
            raise ValueError("bitmap and metric counts differ")
        offsets = struct.unpack_from(order + f"{n}I", self.data, pos + 4)
        pos += 4 + 4 * n + 16
        pad = 1 << (fmt & 3)
        msb_bits = bool(fmt & PCF_BIT_MASK)
        result = []
        for i in range(n):
            left, right, _, ascent, descent = metrics[i]
            w = right - left
            stride = ((w + 7) // 8 + pad - 1) // pad * pad
            rows = []
            for r in range(ascent + descent):
                base = pos + offsets[i] + r * stride
                row = []
                for k in range(w):
                    byte = self.data[base + k // 8]
                    bit = (byte >> (7 - k % 8)) & 1 if msb_bits else (byte >> (k % 8)) & 1
                    row.append(bool(bit))
                rows.append(row)
            result.append(rows)
        return result

    def _read_encodings(self):
        _, order, pos = self._table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, _default = struct.unpack_from(order + "hhhhh", self.data, pos)
        pos += 10
        result = {}
        cols = max2 - min2 + 1
        for b1 in range(min1, max1 + 1):
            for b2 in range(min2, max2 + 1):
                idx = (b1 - min1) * cols + (b2 - min2)
                g = struct.unpack_from(order + "H", self.data, pos + 2 * idx)[0]
                if g != 0xFFFF:
                    result[(b1 << 8) | b2] = g
        return result

    def cell(self, code, width, top, height):
        """The glyph of code in a cell of width columns and height rows whose
        top row is `top` rows above the baseline; None when the font lacks it."""
        g = self.glyphs.get(code)
        if g is None:
            return None
        cell = [[False] * width for _ in range(height)]
        for r, row in enumerate(g.rows):
            y = top - g.ascent + r
            if not 0 <= y < height:
                continue
            for k, on in enumerate(row):
                x = g.left + k
                if on and 0 <= x < width:
                    cell[y][x] = True
        return cell
