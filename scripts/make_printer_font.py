#!/usr/bin/env python3
"""Makes the printer glyphs of the suite from one public-domain bitmap font.

Source: the 6x9 "misc-fixed" font of Debian's xfonts-base package
(/usr/share/fonts/X11/misc/6x9.pcf.gz, "Public domain font.  Share and enjoy.").

Outputs (all three drawn from the same shapes, so they agree):
  src/printing/printer_font_data.cpp  the renderer's glyph table: 256 IBM PC (code page 437)
      characters in the 9-pin form of the Epson FX download: an attribute byte (bit 7 set =
      glyph on the upper eight of the nine pins, clear = lower eight; low nibble = end
      column) and 11 column bytes (bit 7 the highest pin used). The Epson FX download
      definitions (codes 1-6, 16, 17, 21-23, 25, 28-31, 95, 128-254) are these same entries.
  assets/SIDEWAYS.DTA  glyphs 0-147 of the sideways chart, 11 bytes each (1628 bytes): byte 1
      is the bottom row of the letter, byte 11 its top row; bit 7 its left column. Glyphs
      0-136 are codes 32-168, glyphs 137-147 the line characters 196 179 192 195 194 218 191
      217 197 180 193.

Line characters (179-218) are not taken from the font: they are drawn from their arms (up,
down, left, right; single or double) so that they join the next cell on every side, with
the single lines at half-column 5 and pin row 3 of the 9-pin form (the printer's own
download shapes) and at bit 3 and row byte 6 of the sideways form. Blocks and shades
(176-178, 219-223) are drawn too. Every other character is the font's glyph: font column i
becomes half-column 2i (a 9-pin printer never fires one pin in two adjacent half-columns),
font rows 0-8 are the nine pins.

Run from the repository root:  python3 scripts/make_printer_font.py [--check]
With --check nothing is written; the exit status says whether the checked-in outputs are
what the font gives.
"""
import gzip
import hashlib
import pathlib
import struct
import sys

FONT = pathlib.Path("/usr/share/fonts/X11/misc/6x9.pcf.gz")
FONT_SHA256 = ""
TABLE_OUT = pathlib.Path("src/printing/printer_font_data.cpp")
SIDEWAYS_OUT = pathlib.Path("assets/SIDEWAYS.DTA")

# ---------------------------------------------------------------------------------------
# PCF reading (the tables we need: metrics, bitmaps, encodings, accelerators).

PCF_PROPERTIES, PCF_ACCELERATORS, PCF_METRICS, PCF_BITMAPS = 1, 2, 4, 8
PCF_BDF_ENCODINGS, PCF_BDF_ACCELERATORS = 32, 256


class Reader:
    def __init__(self, data, offset):
        self.data = data
        self.pos = offset
        self.fmt = struct.unpack_from("<I", data, offset)[0]
        self.pos += 4
        self.big = bool(self.fmt & 4)

    def int(self, size):
        code = {2: "h", 4: "i"}[size]
        value = struct.unpack_from((">" if self.big else "<") + code, self.data, self.pos)[0]
        self.pos += size
        return value

    def byte(self):
        value = self.data[self.pos]
        self.pos += 1
        return value


def read_pcf(path):
    data = gzip.decompress(path.read_bytes())
    if data[:4] != b"\x01fcp":
        raise SystemExit(f"{path}: not a PCF font")
    count = struct.unpack_from("<i", data, 4)[0]
    tables = {}
    for i in range(count):
        kind, _fmt, _size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
        tables[kind] = offset

    r = Reader(data, tables[PCF_METRICS])
    metrics = []
    if r.fmt & 0x100:
        for _ in range(r.int(2)):
            lsb, rsb, width, asc, desc = (r.byte() - 0x80 for _ in range(5))
            metrics.append((lsb, rsb, width, asc, desc))
    else:
        for _ in range(r.int(4)):
            lsb, rsb, width, asc, desc, _attr = (r.int(2) for _ in range(6))
            metrics.append((lsb, rsb, width, asc, desc))

    r = Reader(data, tables[PCF_BITMAPS])
    glyph_count = r.int(4)
    offsets = [r.int(4) for _ in range(glyph_count)]
    sizes = [r.int(4) for _ in range(4)]
    pad = 1 << (r.fmt & 3)
    msb_bits = bool(r.fmt & 8)
    if (r.fmt >> 4) & 3:
        raise SystemExit("scan units above one byte are not handled")
    bitmap_data = data[r.pos:r.pos + sizes[r.fmt & 3]]

    r = Reader(data, tables.get(PCF_BDF_ACCELERATORS, tables[PCF_ACCELERATORS]))
    r.pos += 8  # flags
    font_ascent, font_descent = r.int(4), r.int(4)

    r = Reader(data, tables[PCF_BDF_ENCODINGS])
    min2, max2, min1, max1, _default = (r.int(2) for _ in range(5))
    encoding = {}
    for b1 in range(min1, max1 + 1):
        for b2 in range(min2, max2 + 1):
            index = r.int(2) & 0xFFFF
            if index != 0xFFFF:
                encoding[(b1 << 8) | b2] = index

    def glyph(codepoint):
        """The glyph as rows of the font cell: a list of font_ascent + font_descent rows,
        each a set of columns counted from the origin; None when the font lacks it."""
        index = encoding.get(codepoint)
        if index is None:
            return None
        lsb, rsb, _width, asc, desc = metrics[index]
        width = rsb - lsb
        row_bytes = ((width + 7) // 8 + pad - 1) // pad * pad
        rows = [set() for _ in range(font_ascent + font_descent)]
        for j in range(asc + desc):
            cell_row = font_ascent - asc + j
            if not 0 <= cell_row < len(rows):
                continue
            for x in range(width):
                byte = bitmap_data[offsets[index] + j * row_bytes + x // 8]
                bit = (byte >> (7 - x % 8)) & 1 if msb_bits else (byte >> (x % 8)) & 1
                if bit:
                    rows[cell_row].add(lsb + x)
        return rows

    return glyph, font_ascent + font_descent


# ---------------------------------------------------------------------------------------
# The character set.

LOW = [0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
       0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
       0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]


def unicode_of(code):
    if code < 32:
        return LOW[code]
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


# Arms of the line characters: (up, down, left, right), 0 none, 1 single, 2 double.
ARMS = {
    179: (1, 1, 0, 0), 180: (1, 1, 1, 0), 181: (1, 1, 2, 0), 182: (2, 2, 1, 0),
    183: (0, 2, 1, 0), 184: (0, 1, 2, 0), 185: (2, 2, 2, 0), 186: (2, 2, 0, 0),
    187: (0, 2, 2, 0), 188: (2, 0, 2, 0), 189: (2, 0, 1, 0), 190: (1, 0, 2, 0),
    191: (0, 1, 1, 0), 192: (1, 0, 0, 1), 193: (1, 0, 1, 1), 194: (0, 1, 1, 1),
    195: (1, 1, 0, 1), 196: (0, 0, 1, 1), 197: (1, 1, 1, 1), 198: (1, 1, 0, 2),
    199: (2, 2, 0, 1), 200: (2, 0, 0, 2), 201: (0, 2, 0, 2), 202: (2, 0, 2, 2),
    203: (0, 2, 2, 2), 204: (2, 2, 0, 2), 205: (0, 0, 2, 2), 206: (2, 2, 2, 2),
    207: (1, 0, 2, 2), 208: (2, 0, 1, 1), 209: (0, 1, 2, 2), 210: (0, 2, 1, 1),
    211: (2, 0, 0, 1), 212: (1, 0, 0, 2), 213: (0, 1, 0, 2), 214: (0, 2, 0, 1),
    215: (2, 2, 1, 1), 216: (1, 1, 2, 2), 217: (1, 0, 1, 0), 218: (0, 1, 0, 1),
}

COLUMNS = 11  # half-columns of the 9-pin form
PINS = 8      # pins one glyph uses


def line_glyph_pins(arms, width, height, cx, cy, gap):
    """Draws a line character into a grid of `height` rows and `width` columns whose single
    lines cross at (cx, cy); double lines lie `gap` to either side. Returns a set of (row,
    column). Lines run to the edges of the grid, so they join the neighbouring cells."""
    up, down, left, right = arms
    grid = set()
    vertical_half = 2 if 2 in (up, down) else (1 if (up or down) else 0)
    horizontal_half = 2 if 2 in (left, right) else (1 if (left or right) else 0)

    def fill(rows, cols):
        for r in rows:
            for c in cols:
                if 0 <= r < height and 0 <= c < width:
                    grid.add((r, c))

    def clear(rows, cols):
        for r in rows:
            for c in cols:
                grid.discard((r, c))

    # Reach of a horizontal arm into the centre: to the far double line when the vertical is
    # double, else to the crossing point.
    hx = gap if vertical_half == 2 else 0
    vy = gap if horizontal_half == 2 else 0
    if up:
        fill(range(0, cy + vy + 1), range(cx - gap, cx + gap + 1) if up == 2 else (cx,))
    if down:
        fill(range(cy - vy, height), range(cx - gap, cx + gap + 1) if down == 2 else (cx,))
    for kind, side in ((left, "left"), (right, "right")):
        if kind:
            span = range(cy - gap, cy + gap + 1) if kind == 2 else (cy,)
            cols = range(0, cx + hx + 1) if side == "left" else range(cx - hx, width)
            fill(span, cols)
    # Hollow out the double arms, from their edge through the crossing: up to the inner
    # side of a double perpendicular, short of a single one.
    if up == 2 and down == 2:
        clear(range(0, height), range(cx - gap + 1, cx + gap))
    elif up == 2:
        end = cy + gap if horizontal_half == 2 else cy
        clear(range(0, end), range(cx - gap + 1, cx + gap))
    elif down == 2:
        start = cy - gap + 1 if horizontal_half == 2 else cy + 1
        clear(range(start, height), range(cx - gap + 1, cx + gap))
    if left == 2 and right == 2:
        clear(range(cy - gap + 1, cy + gap), range(0, width))
    elif left == 2:
        end = cx + gap if vertical_half == 2 else cx
        clear(range(cy - gap + 1, cy + gap), range(0, end))
    elif right == 2:
        start = cx - gap + 1 if vertical_half == 2 else cx + 1
        clear(range(cy - gap + 1, cy + gap), range(start, width))
    # A single line that passes straight through a double one stays whole.
    if up == 1 and down == 1:
        fill(range(0, height), (cx,))
    if left == 1 and right == 1:
        fill((cy,), range(0, width))
    return grid


def single_line_columns(arms):
    """The printer's own shape of the single-line characters (9-pin form, upper eight pins):
    the vertical in half-column 5 (up: pins 0-2, down: pins 4-7), the horizontal on pin 3 in
    the even half-columns; the crossing dot is set for a corner and for the plain vertical,
    and a corner leaves out the horizontal dot beside it (no two adjacent dots on a pin)."""
    up, down, left, right = arms
    columns = [0] * COLUMNS
    verticals = (up > 0) + (down > 0)
    horizontals = (left > 0) + (right > 0)
    centre = (verticals == 2 and horizontals == 0) or (verticals == 1 and horizontals == 1)
    if up:
        columns[5] |= 0xE0
    if down:
        columns[5] |= 0x0F
    if centre:
        columns[5] |= 0x10
    if left:
        for c in (0, 2, 4):
            if not (centre and c == 4):
                columns[c] |= 0x10
    if right:
        for c in (6, 8, 10):
            if not (centre and c == 6):
                columns[c] |= 0x10
    return columns


def no_adjacent(columns):
    """Leaves out every dot whose pin fired in the half-column before."""
    out = list(columns)
    for c in range(1, len(out)):
        out[c] &= ~out[c - 1] & 0xFF
    return out


def end_column(columns):
    last = max((c + 1 for c in range(COLUMNS) if columns[c]), default=COLUMNS)
    return min(COLUMNS, last + 1) if last < COLUMNS else COLUMNS


def nine_pin_from_rows(rows):
    """Font cell rows (nine rows of column sets) to (upper, 11 column bytes)."""
    pixels = {(r, c) for r, cols in enumerate(rows) for c in cols if 0 <= c < 6}
    bottom_used = any(r == 8 for r, _ in pixels)
    top_used = any(r == 0 for r, _ in pixels)
    upper = not bottom_used or (top_used and sum(r == 0 for r, _ in pixels) >= sum(r == 8 for r, _ in pixels))
    first = 0 if upper else 1
    columns = [0] * COLUMNS
    for r, c in pixels:
        pin = r - first
        if 0 <= pin < PINS:
            columns[2 * c] |= 0x80 >> pin
    return upper, columns


def block_columns(code):
    full = [0xFF if c % 2 == 0 else 0 for c in range(COLUMNS)]
    if code == 219:
        return full
    if code == 220:
        return [b & 0x0F for b in full]
    if code == 223:
        return [b & 0xF0 for b in full]
    if code == 221:
        return [b if c <= 4 else 0 for c, b in enumerate(full)]
    if code == 222:
        return [b if c >= 6 else 0 for c, b in enumerate(full)]
    patterns = {176: (0x88, 0x22), 177: (0xAA, 0x55), 178: (0xEE, 0xBB)}
    a, b = patterns[code]
    return no_adjacent([(a if (c // 2) % 2 == 0 else b) if c % 2 == 0 else 0 for c in range(COLUMNS)])


def build(glyph):
    table = []
    missing = []
    source_rows = {}
    for code in range(256):
        if code in ARMS and all(a < 2 for a in ARMS[code]):
            upper, columns = True, single_line_columns(ARMS[code])
        elif code in ARMS:
            pins = line_glyph_pins(ARMS[code], COLUMNS, PINS, 5, 3, 2)
            columns = [0] * COLUMNS
            for r, c in pins:
                columns[c] |= 0x80 >> r
            upper, columns = True, no_adjacent(columns)
        elif code in (176, 177, 178, 219, 220, 221, 222, 223):
            upper, columns = True, block_columns(code)
        elif code in (0, 32, 255):
            upper, columns = True, [0] * COLUMNS
        else:
            rows = glyph(unicode_of(code))
            if rows is None:
                missing.append(code)
                rows = [set() for _ in range(9)]
            source_rows[code] = rows
            upper, columns = nine_pin_from_rows(rows)
        attribute = (0x80 if upper else 0) | end_column(columns)
        table.append((attribute, columns))
    return table, source_rows, missing


# Sideways form: 11 row bytes, byte 1 the bottom of the letter; bit 7 its left column.
SIDEWAYS_LINES = [196, 179, 192, 195, 194, 218, 191, 217, 197, 180, 193]


def sideways_glyph(code, source_rows):
    out = [0] * 11
    if code in ARMS:
        # Rows of the grid: 0 = top (byte 11) ... 10 = bottom (byte 1); columns = bits 7..0.
        for r, c in line_glyph_pins(ARMS[code], 8, 11, 4, 5, 2):
            out[10 - r] |= 0x80 >> c
        return out
    rows = source_rows.get(code)
    if rows is None:
        return out
    for r, cols in enumerate(rows):
        for c in cols:
            if 0 <= c < 6 and 0 <= r < 9:
                out[10 - r] |= 0x80 >> c
    return out


def sideways_file(source_rows):
    data = bytearray()
    for code in list(range(32, 169)) + SIDEWAYS_LINES:
        data += bytes(sideways_glyph(code, source_rows))
    assert len(data) == 1628
    return bytes(data)


def table_source(table, missing):
    lines = [
        "// Generated by scripts/make_printer_font.py from the misc-fixed 6x9 font of the Debian",
        "// package xfonts-base (" + FONT.name + ", sha256 " + FONT_SHA256[:16] + "...). Font licence:",
        '// "Public domain font.  Share and enjoy."  Do not edit; run the script again.',
        "// Each entry: attribute byte, then 11 column bytes (9-pin form, see printer_font.h).",
        '#include "printing/printer_font.h"',
        "",
        "namespace sx::printing {",
        "",
        "const std::array<PrinterGlyph, 256> kBuiltInGlyphs = {{",
    ]
    for code, (attribute, columns) in enumerate(table):
        body = ", ".join(f"0x{b:02X}" for b in columns)
        lines.append(f"    {{0x{attribute:02X}, {{{body}}}}},  // {code}")
    lines += ["}};", "", "}  // namespace sx::printing", ""]
    if missing:
        lines.insert(3, "// Codes the font lacks (left blank): " + " ".join(map(str, missing)))
    return "\n".join(lines)


def main():
    global FONT_SHA256
    check = "--check" in sys.argv[1:]
    FONT_SHA256 = hashlib.sha256(FONT.read_bytes()).hexdigest()
    glyph, height = read_pcf(FONT)
    if height != 9:
        raise SystemExit(f"{FONT}: expected a 9-row font, found {height} rows")
    table, source_rows, missing = build(glyph)
    outputs = {TABLE_OUT: table_source(table, missing).encode(), SIDEWAYS_OUT: sideways_file(source_rows)}
    stale = [str(p) for p, data in outputs.items() if not p.exists() or p.read_bytes() != data]
    if check:
        if stale:
            print("out of date: " + ", ".join(stale))
            return 1
        print("printer glyphs up to date")
        return 0
    for path, data in outputs.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        tmp = path.with_suffix(path.suffix + ".tmp")
        tmp.write_bytes(data)
        tmp.replace(path)
    print(f"wrote {TABLE_OUT} and {SIDEWAYS_OUT}" + (f"; font lacks {missing}" if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
