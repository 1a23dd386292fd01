#!/usr/bin/env python3
"""Writes content/Backdrop/*.svg, the scenery behind the levels' buildings, in three moods (day, dusk,
night): a sky that covers the view (Sky_<mood>) and two skyline strips that repeat along a level
(Far_<mood> and Near_<mood>, transparent above the roofs). The mood is in the sky and the windows; the
towers stay hazy and light in every mood, so the dark, saturated fighters stand out against them. The strips' buildings never cross a tile's
edge, so tiles laid side by side show no seam. The same seed gives the same city every run:

    python3 tools/levels/build_backdrops.py
"""
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Backdrop")

# The skylines hide the sky's lower half, so its colours change within the upper half.
# Tile sizes in SVG units; the levels scale them (the sky 16 : 9, the far strip 4 : 1, the near one
# 16 : 3). A strip is no taller than its tallest tower, and its bottom `solid` share is one band of the
# towers' colour with no windows: the levels draw that band as a plain fill, far cheaper than copying
# transparent picture, and nearer layers and the street hide most of it anyway.
SKY_W, SKY_H = 1600, 900
STRIP_W = 1600
FAR_H, FAR_SOLID = 400, 0.3
NEAR_H, NEAR_SOLID = 300, 0.3

MOODS = {
    "day": {
        "sky": [(0, "#4fa3e0"), (0.3, "#8ccaf2"), (0.5, "#dff1fb")],
        "light": ("sun", 1240, 190, 70, "#fff6d5"),
        "clouds": "#ffffff",
        "stars": 0,
        "far": "#a8c4d8", "farWindow": "#bcd3e3", "farLit": 0.0,
        "near": "#7f99ad", "nearWindow": "#9fb8ca", "nearLit": 0.0, "lit": "#ffffff",
    },
    "dusk": {
        "sky": [(0, "#2c3566"), (0.14, "#a4577a"), (0.3, "#f3a35f")],
        "light": ("sun", 420, 560, 90, "#ffcf8a"),
        "clouds": "#f0a0a8",
        "stars": 12,
        "far": "#bf98aa", "farWindow": "#caa6b7", "farLit": 0.12,
        "near": "#9d7a93", "nearWindow": "#ad8ca4", "nearLit": 0.3, "lit": "#ffd596",
    },
    "night": {
        "sky": [(0, "#060a1f"), (0.3, "#1a2550"), (0.5, "#263766")],
        "light": ("moon", 1180, 170, 55, "#f4f1d0"),
        "clouds": None,
        "stars": 90,
        "far": "#8893b8", "farWindow": "#96a0c2", "farLit": 0.2,
        "near": "#6b77a0", "nearWindow": "#7a86ad", "nearLit": 0.45, "lit": "#ffe07a",
    },
}


def svg(width, height, body, aspect="none"):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d" '
            'preserveAspectRatio="%s">\n%s</svg>\n' % (width, height, width, height, aspect, body))


def sky(mood, rng):
    m = MOODS[mood]
    stops = "".join('<stop offset="%g" stop-color="%s"/>' % stop for stop in m["sky"])
    top = m["sky"][0][1]
    out = ['  <defs><linearGradient id="g" x1="0%%" y1="0%%" x2="0%%" y2="100%%">%s</linearGradient></defs>\n' % stops,
           '  <rect width="%d" height="%d" fill="url(#g)"/>\n' % (SKY_W, SKY_H)]
    for _ in range(m["stars"]):
        x, y = rng.uniform(0, SKY_W), rng.uniform(0, SKY_H * 0.6)
        out.append('  <circle cx="%.0f" cy="%.0f" r="%.1f" fill="#ffffff" fill-opacity="%.2f"/>\n'
                   % (x, y, rng.uniform(1.2, 2.6), rng.uniform(0.4, 0.95)))
    kind, cx, cy, r, color = m["light"]
    out.append('  <circle cx="%d" cy="%d" r="%d" fill="%s" fill-opacity="0.25"/>\n' % (cx, cy, r * 1.6, color))
    out.append('  <circle cx="%d" cy="%d" r="%d" fill="%s"/>\n' % (cx, cy, r, color))
    if kind == "moon":
        for dx, dy, cr in ((-0.3, -0.2, 0.22), (0.25, 0.1, 0.16), (-0.05, 0.4, 0.12)):
            out.append('  <circle cx="%.0f" cy="%.0f" r="%.0f" fill="#d9d5b4"/>\n' % (cx + dx * r, cy + dy * r, cr * r))
    if m["clouds"]:
        for _ in range(5):
            x, y, w = rng.uniform(100, SKY_W - 200), rng.uniform(80, 420), rng.uniform(140, 260)
            out.append('  <g fill="%s" fill-opacity="0.7">' % m["clouds"])
            out.append('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f"/>' % (x, y, w * 0.5, w * 0.14))
            out.append('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f"/></g>\n'
                       % (x - w * 0.12, y - w * 0.08, w * 0.25, w * 0.13))
    return svg(SKY_W, SKY_H, "".join(out), "xMidYMid slice")


def strip(rng, height, solid, lowest, highest, body, window, lit, lit_share, window_size):
    """A row of flat-roofed towers along the strip, some with a setback or an antenna, with windows
    above the solid band at the bottom."""
    band = height * (1 - solid)
    out = ['  <rect x="0" y="%.0f" width="%d" height="%.0f" fill="%s"/>\n' % (band, STRIP_W, height - band, body)]
    x = rng.uniform(0, 30)
    while True:
        w = rng.uniform(70, 170)
        if x + w > STRIP_W - 8:
            break
        h = rng.uniform(lowest, highest) * height
        top = height - h
        out.append('  <rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" fill="%s"/>\n' % (x, top, w, h + 1, body))
        if rng.random() < 0.35:  # a setback storey on the roof
            sw = w * rng.uniform(0.4, 0.7)
            sh = rng.uniform(18, 40)
            out.append('  <rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" fill="%s"/>\n'
                       % (x + (w - sw) / 2, top - sh, sw, sh + 1, body))
        if rng.random() < 0.25:  # an antenna
            out.append('  <rect x="%.0f" y="%.0f" width="4" height="%.0f" fill="%s"/>\n'
                       % (x + w * rng.uniform(0.3, 0.7), top - 50, 51, body))
        ww, wh = window_size
        cols = max(1, int((w - 12) // (ww * 2)))
        rows = max(0, int((band - top - 14) // (wh * 2)))
        gap_x = (w - cols * ww) / (cols + 1)
        for row in range(rows):
            for col in range(cols):
                color = lit if rng.random() < lit_share else window
                out.append('  <rect x="%.0f" y="%.0f" width="%d" height="%d" fill="%s"/>\n'
                           % (x + gap_x + col * (ww + gap_x), top + 14 + row * wh * 2, ww, wh, color))
        x += w + rng.uniform(6, 40)
    return svg(STRIP_W, height, "".join(out))


def main():
    os.makedirs(ROOT, exist_ok=True)
    for mood, m in MOODS.items():
        rng = random.Random("grimwick-" + mood)
        files = {
            "Sky_%s.svg" % mood: sky(mood, rng),
            # The same towers in every mood: one city seen at three times of day.
            "Far_%s.svg" % mood: strip(random.Random("far"), FAR_H, FAR_SOLID, 0.4, 0.92, m["far"], m["farWindow"],
                                       m["lit"], m["farLit"], (8, 10)),
            "Near_%s.svg" % mood: strip(random.Random("near"), NEAR_H, NEAR_SOLID, 0.45, 0.85, m["near"],
                                        m["nearWindow"], m["lit"], m["nearLit"], (12, 14)),
        }
        for name, text in files.items():
            with open(os.path.join(ROOT, name), "w") as out:
                out.write(text)


if __name__ == "__main__":
    main()
