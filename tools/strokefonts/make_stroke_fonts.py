#!/usr/bin/python3
"""Writes plotlib/fonts/stroke_font_data.cpp, the six stroke fonts of the
plotting library, from the Hershey font data (Debian package
hershey-fonts-data, /usr/share/hershey-fonts/*.jhf).

    /usr/bin/python3 tools/strokefonts/make_stroke_fonts.py [FONT_FOLDER] > plotlib/fonts/stroke_font_data.cpp

Run once; the output is checked in and the build does not need the package.
See README.md beside this file for the choices it makes.
"""

import math
import sys

FONT_FOLDER = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/hershey-fonts"

# Characters of the 64 codes, code 1 first: "0" to "?", blank to "/" with a
# second blank where "$" would be, "@" to "_" with "$" where "\" would be.
CODE_CHARS = (
    [chr(c) for c in range(48, 64)]
    + [" " if c == 36 else chr(c) for c in range(32, 48)]
    + ["$" if c == 92 else chr(c) for c in range(64, 96)]
)
assert len(CODE_CHARS) == 64

FIRST_CAPITAL, LAST_CAPITAL = 34, 59   # codes of A and Z

# Advances of fonts 1 and 2, in 1/3000 of the character width, by code.
FONT1_ADVANCES = [
    1600, 1200, 1600, 1700, 1600, 1700, 1600, 1600, 1600, 1600, 400, 200, 2900, 2000, 2800, 1800,
    1500, 700, 1500, 2400, 2300, 2700, 1700, 1000, 1000, 1000, 1900, 2900, 400, 1900, 200, 1500,
    2100, 2000, 1700, 1900, 1900, 1900, 1900, 2000, 1800, 1100, 1200, 1900, 1900, 2000, 1900, 2000,
    1800, 2000, 1900, 1900, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 1200, 1600, 1200, 1100, 2700,
]
FONT2_ADVANCES = list(FONT1_ADVANCES)
for code, adv in ((13, 1600), (14, 1500), (15, 1800), (28, 1600), (30, 1600)):
    FONT2_ADVANCES[code - 1] = adv
for i, adv in enumerate([1400, 1600, 1500, 1700, 1400, 1600, 1400, 1000, 1200, 1500, 1000, 2000, 1400,
                         2000, 1500, 1600, 1400, 1600, 1700, 1400, 1800, 2000, 1800, 1800, 1800]):
    FONT2_ADVANCES[35 - 1 + i] = adv

# Glyphs of font 1 that are fixed exactly: operation, count, points ..., 0.
DIGIT_ONE = [2, 1, 0.1, 0.733, 1, 4, 0.267, 1, 0.267, 0, 0.1, 0, 0.4, 0, 0]
CAPITAL_A = [2, 1, 0, 0, 1, 2, 0.333, 1, 0.667, 0, 2, 1, 0.1, 0.3, 1, 1, 0.567, 0.3, 0]
BLANK = [2, 1, 0.5, -0.333, 0]

CELL_X = (0.0, 1.48)
CELL_Y = (-0.48, 1.33)
MAX_VALUES = 101          # a stroke list fits the 101-value list of its reader

BASELINE, CAP_TOP = 9, -12   # Hershey rows of the baseline and the capital top
JOIN_ROW = 4                 # Hershey row where the script small letters meet


def read_jhf(name):
    """The 96 glyphs of a Hershey file (blank to tilde): (left, right, strokes)."""
    glyphs = {}
    with open(f"{FONT_FOLDER}/{name}.jhf", encoding="ascii") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines[:96]):
        count = int(line[5:8])
        left, right = ord(line[8]) - 82, ord(line[9]) - 82
        body = line[10:]
        assert len(body) == 2 * (count - 1), (name, i)
        strokes = [[]]
        for k in range(0, len(body), 2):
            pair = body[k:k + 2]
            if pair == " R":
                strokes.append([])
            else:
                strokes[-1].append((ord(pair[0]) - 82, ord(pair[1]) - 82))
        glyphs[chr(32 + i)] = (left, right, [s for s in strokes if s])
    return glyphs


def ink(strokes):
    xs = [p[0] for s in strokes for p in s]
    ys = [p[1] for s in strokes for p in s]
    return (min(xs), max(xs), min(ys), max(ys)) if xs else None


def simplify(points, tolerance):
    """Douglas-Peucker: the fewest points within tolerance of the polyline."""
    if len(points) < 3:
        return list(points)
    (x1, y1), (x2, y2) = points[0], points[-1]
    length = math.hypot(x2 - x1, y2 - y1)
    worst, at = -1.0, 0
    for i in range(1, len(points) - 1):
        px, py = points[i]
        if length == 0:
            d = math.hypot(px - x1, py - y1)
        else:
            d = abs((x2 - x1) * (y1 - py) - (x1 - px) * (y2 - y1)) / length
        if d > worst:
            worst, at = d, i
    if worst <= tolerance:
        return [points[0], points[-1]]
    return simplify(points[:at + 1], tolerance)[:-1] + simplify(points[at:], tolerance)


def encode(strokes, lead_in=None):
    """Stroke list values of polylines: a move to each start, then the lines."""
    values = []
    if lead_in is not None:
        values += [2, 1, *lead_in]
    for s in strokes:
        values += [2, 1, *s[0]]
        if len(s) > 1:
            values += [1, len(s) - 1]
            for p in s[1:]:
                values += list(p)
    return values + [0]


def rounded(v):
    r = round(v, 3)
    return 0.0 if r == 0 else r


class Mapping:
    """Hershey units to the character cell: x by a scale and an offset,
    y with the capital height 1 and the descenders pressed into the cell."""

    def __init__(self, x_scale, x_origin, x_offset, y_below):
        self.x_scale, self.x_origin, self.x_offset, self.y_below = x_scale, x_origin, x_offset, y_below

    def point(self, hx, hy):
        x = self.x_offset + (hx - self.x_origin) * self.x_scale
        y = (BASELINE - hy) / (BASELINE - CAP_TOP)
        if y < 0:
            y *= self.y_below
        return (rounded(x), rounded(y))

    def strokes(self, strokes):
        return [[self.point(*p) for p in s] for s in strokes]


def descender_factor(glyph_sets):
    """Factor for the part below the baseline so that the lowest point of the
    font stays inside the cell."""
    lowest = max(ink(s)[3] for glyphs in glyph_sets for (_, _, s) in glyphs if s)
    depth = (lowest - BASELINE) / (BASELINE - CAP_TOP)
    return min(1.0, (-CELL_Y[0] - 0.005) / depth) if depth > 0 else 1.0


def fitted(values_of, strokes):
    """values_of(strokes) made to fit MAX_VALUES by simplifying the lines."""
    tolerance = 0.0
    while True:
        shaped = [simplify(s, tolerance) for s in strokes] if tolerance else strokes
        values = values_of(shaped)
        if len(values) <= MAX_VALUES:
            return values
        tolerance += 0.25


def font_with_advances(source, letters, advances, x_scale, y_below):
    """Fonts 1 and 2: the advances are given; each glyph is stretched a little
    towards its advance and centred on it."""
    glyphs = []
    for code in range(1, 65):
        ch = CODE_CHARS[code - 1]
        if FIRST_CAPITAL <= code <= LAST_CAPITAL and letters == "small":
            ch = ch.lower()
        _, _, strokes = source[ch]
        target = advances[code - 1] / 3000
        box = ink(strokes)
        if not box:
            glyphs.append(list(BLANK))
            continue
        width = (box[1] - box[0]) * x_scale
        stretch = min(1.2, max(0.85, target / width)) if width > 0 else 1.0
        offset = max(0.0, (target - width * stretch) / 2)
        m = Mapping(x_scale * stretch, box[0], offset, y_below)
        glyphs.append(fitted(lambda s: encode(m.strokes(s)), strokes))
    return glyphs


def font_from_widths(source, letters, x_scale, y_below, empty_codes, adv_range):
    """Fonts 3 and 4: glyphs at their own width; the advance is the ink width
    within the font's range, a glyph narrower than that centred on it."""
    glyphs, advs = [], []
    lo, hi = adv_range
    for code in range(1, 65):
        ch = CODE_CHARS[code - 1]
        if FIRST_CAPITAL <= code <= LAST_CAPITAL and letters == "small":
            ch = ch.lower()
        left, right, strokes = source[ch]
        box = ink(strokes)
        if code in empty_codes or not box:
            glyphs.append([2, 1, 0.0, 0.0, 0])
            advs.append(clamp(round(((right - left) * x_scale - 0.3) * 3000), lo, hi))
            continue
        width = (box[1] - box[0]) * x_scale
        adv = clamp(round(width * 3000), lo, hi)
        offset = max(0.0, (adv / 3000 - width) / 2)
        m = Mapping(x_scale, box[0], offset, y_below)
        glyphs.append(fitted(lambda s: encode(m.strokes(s)), strokes))
        advs.append(adv)
    return glyphs, advs


def script_font(source, letters, x_scale, y_below, adv_range):
    """Fonts 9 and 10. Capitals, digits and signs step from their left bound
    to their right bound (advance plus the usual gap). Small letters join: each
    begins at its entry point on the joining row, and its advance, taken with
    no gap, brings the next letter's entry onto its exit."""
    glyphs, advs = [], []
    lo, hi = adv_range
    for code in range(1, 65):
        ch = CODE_CHARS[code - 1]
        joined = letters == "small" and FIRST_CAPITAL <= code <= LAST_CAPITAL
        if joined:
            ch = ch.lower()
        left, right, strokes = source[ch]
        box = ink(strokes)
        origin = min(left, box[0]) if box else left
        m = Mapping(x_scale, origin, 0.0, y_below)
        if joined:
            entry = m.point(left, JOIN_ROW)
            lead_in = None if strokes[0][0] == (left, JOIN_ROW) else entry
            glyphs.append(fitted(lambda s: encode(m.strokes(s), lead_in), strokes))
            advs.append(clamp(round((right - left) * x_scale * 3000), lo, hi))
        else:
            glyphs.append(fitted(lambda s: encode(m.strokes(s)), strokes) if box else [2, 1, 0.0, 0.0, 0])
            advs.append(clamp(round(((right - origin) * x_scale - 0.3) * 3000), lo, hi))
    return glyphs, advs


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def ellipse_sections(cx, cy, rx, ry, a0, a1, sections):
    """Points of chained quadratic sections along an elliptic arc: on-curve
    points with the control points (where the end tangents meet) between."""
    points = []
    step = (a1 - a0) / sections
    k = 1 / math.cos(step / 2)
    for i in range(sections):
        a = a0 + i * step
        if i == 0:
            points.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        mid = a + step / 2
        points.append((cx + rx * k * math.cos(mid), cy + ry * k * math.sin(mid)))
        points.append((cx + rx * math.cos(a + step), cy + ry * math.sin(a + step)))
    return [(rounded(x), rounded(y)) for x, y in points]


def digit_zero():
    """A move to the right side, up it, over the top, down the left side and
    under the bottom, the two ends each a curve of 9 points."""
    half = 0.2665
    top = ellipse_sections(half, 0.733, half, 0.267, 0.0, math.pi, 4)
    bottom = ellipse_sections(half, 0.267, half, 0.267, math.pi, 2 * math.pi, 4)
    top[0], top[-1] = (0.533, 0.733), (0.0, 0.733)
    bottom[0], bottom[-1] = (0.0, 0.267), (0.533, 0.267)
    values = [2, 1, 0.533, 0.267, 1, 1, 0.533, 0.733, 4, len(top)]
    for p in top:
        values += list(p)
    values += [1, 1, 0.0, 0.267, 4, len(bottom)]
    for p in bottom:
        values += list(p)
    return values + [0]


def check(font, glyphs, advs, adv_range):
    for code, values in enumerate(glyphs, start=1):
        assert len(values) <= MAX_VALUES, (font, code, len(values))
        i = 0
        while values[i] != 0:
            op, count = values[i], values[i + 1]
            for k in range(count):
                x, y = values[i + 2 + 2 * k], values[i + 3 + 2 * k]
                assert CELL_X[0] <= x <= CELL_X[1] and CELL_Y[0] <= y <= CELL_Y[1], (font, code, x, y)
            i += 2 + 2 * count
        assert i == len(values) - 1, (font, code)
    assert all(adv_range[0] <= a <= adv_range[1] for a in advs), font


def number(v):
    if isinstance(v, int) or float(v).is_integer():
        return f"{int(v)}.f" if isinstance(v, int) or abs(v) >= 1 or v == 0 else f"{v:g}f"
    return f"{v:g}f"


def write_font(out, font, glyphs, advs):
    index, pos = [], 0
    for values in glyphs:
        index.append(pos)
        pos += len(values)
    index.append(pos)
    out.append(f"// Font {font}.")
    out.append(f"const float font{font:02d}_strokes[] = {{")
    for code, values in enumerate(glyphs, start=1):
        ch = CODE_CHARS[code - 1]
        out.append(f"    // {code} {ch!r}")
        out.append("    " + ", ".join(number(v) for v in values) + ",")
    out.append("};")
    out.append(f"const int font{font:02d}_index[65] = {{")
    for k in range(0, 65, 13):
        out.append("    " + ", ".join(str(v) for v in index[k:k + 13]) + ",")
    out.append("};")
    out.append(f"const int font{font:02d}_advances[64] = {{")
    for k in range(0, 64, 16):
        out.append("    " + ", ".join(str(v) for v in advs[k:k + 16]) + ",")
    out.append("};")
    out.append("")


def main():
    simplex, duplex, script = read_jhf("futural"), read_jhf("rowmand"), read_jhf("scripts")

    y_plain = descender_factor([simplex.values()])
    font1 = font_with_advances(simplex, "capitals", FONT1_ADVANCES, 1 / 24, y_plain)
    font1[1 - 1], font1[2 - 1], font1[17 - 1], font1[21 - 1], font1[34 - 1] = (
        digit_zero(), list(DIGIT_ONE), list(BLANK), list(BLANK), list(CAPITAL_A))
    font2 = font_with_advances(simplex, "small", FONT2_ADVANCES, 1 / 24, y_plain)
    font2 = [font2[c - 1] if FIRST_CAPITAL <= c <= LAST_CAPITAL else font1[c - 1] for c in range(1, 65)]

    y_wide = descender_factor([duplex.values()])
    moves_only = set(range(13, 29))
    font3, adv3 = font_from_widths(duplex, "capitals", 1 / 23, y_wide, moves_only, (600, 3000))
    font4, adv4 = font_from_widths(duplex, "small", 1 / 23, y_wide, moves_only, (600, 3000))
    small = range(FIRST_CAPITAL, LAST_CAPITAL + 1)
    font4 = [font4[c - 1] if c in small else font3[c - 1] for c in range(1, 65)]
    adv4 = [adv4[c - 1] if c in small else adv3[c - 1] for c in range(1, 65)]

    # The widest small letter (m) takes the largest advance of font 10.
    x_script = 3325 / 3000 / 25
    y_script = descender_factor([script.values()])
    font9, adv9 = script_font(script, "capitals", x_script, y_script, (800, 3900))
    font10, adv10 = script_font(script, "small", x_script, y_script, (800, 3325))
    font10 = [font10[c - 1] if c in small else font9[c - 1] for c in range(1, 65)]
    adv10 = [adv10[c - 1] if c in small else adv9[c - 1] for c in range(1, 65)]

    fonts = [(1, font1, FONT1_ADVANCES, (200, 2900)), (2, font2, FONT2_ADVANCES, (200, 2700)),
             (3, font3, adv3, (600, 3000)), (4, font4, adv4, (600, 3000)),
             (9, font9, adv9, (800, 3900)), (10, font10, adv10, (800, 3325))]
    out = [
        "// The six stroke fonts: stroke lists and advances by character code.",
        "// Written by tools/strokefonts/make_stroke_fonts.py from the Hershey font",
        "// data (see NOTICE); do not edit by hand.",
        "",
        '#include "plotlib/fonts/stroke_font_data.hpp"',
        "",
        "namespace plotlib::fonts {",
        "",
    ]
    for font, glyphs, advs, adv_range in fonts:
        check(font, glyphs, advs, adv_range)
        write_font(out, font, glyphs, advs)
    out.append("}  // namespace plotlib::fonts")
    print("\n".join(out))


main()
