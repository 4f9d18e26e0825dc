#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the game's icon from its own art: the girl's face under the title screen's moon.

    generate.py --out DIR

Writes DIR/moonpetal-icon.png (the window's icon) and the desktop's icon theme folders under
DIR/icons/hicolor/: SIZExSIZE/apps/org.moonpetal.glowparlour.png for every size in SIZES, and
scalable/apps/org.moonpetal.glowparlour.svg. The same sources always give byte-identical files."""

import argparse
import io
import math
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scenes"))

import cairo  # noqa: E402

import drawing as D  # noqa: E402
import portrait  # noqa: E402
import title  # noqa: E402
from drawing import P, at  # noqa: E402

APP_ID = "org.moonpetal.glowparlour"
WINDOW_ICON = "moonpetal-icon.png"
WINDOW_ICON_SIZE = 256
SIZES = (48, 128, 256, 512)
UNITS = 512  # the icon is drawn on a 512-unit square and scaled to each size


def tile(ctx):
    D.rounded_rect(ctx, 24, 24, UNITS - 48, UNITS - 48, 104)


def draw_icon(ctx):
    """The icon on the 512-unit square: a rounded tile of the title's evening sky, its crescent
    moon and twinkles, and the girl's smiling face in front."""
    tile(ctx)
    D.paint(ctx, D.vertical(24, UNITS - 24, [(0, D.mix(P.VIOLET, P.BLUE, 0.4)), (0.6, P.LAVENDER),
                                             (1, P.PINK)]), width=0)
    with D.clipped(ctx, tile):
        title.crescent(ctx, 138, 132, 58)
        rng = random.Random(5)
        for _ in range(9):
            D.sparkle(ctx, rng.uniform(60, 460), rng.uniform(60, 250), rng.uniform(7, 14))
        # her face, as the title screen draws it, centred low on the tile
        hx, hy = at(*portrait.HEAD)
        scale = 1.12
        with D.saved(ctx):
            ctx.translate(UNITS / 2 + 10, 330)
            ctx.scale(scale, scale / D.LAYER)
            ctx.translate(-hx, -hy)
            portrait.hair_back(ctx)
            portrait.body(ctx)
            portrait.face(ctx)
            portrait.hair_front(ctx)
    tile(ctx)
    D.stroke(ctx, P.OUTLINE, 10)


def _context(surface, size):
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.scale(size / UNITS, size / UNITS)
    return ctx


def png(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    draw_icon(_context(surface, size))
    surface.flush()
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def svg():
    out = io.BytesIO()
    surface = cairo.SVGSurface(out, UNITS, UNITS)
    surface.set_document_unit(cairo.SVGUnit.PX)
    draw_icon(_context(surface, UNITS))
    surface.finish()
    return _numbered_in_order(out.getvalue())


def _numbered_in_order(document):
    """cairo numbers the ids in an SVG by counters that run on across the process; renumbered
    in order of appearance, the same drawing always gives the same bytes."""
    numbers = {}

    def renumber(match):
        kind, number = match.group(1), match.group(2)
        if (kind, number) not in numbers:
            numbers[kind, number] = sum(1 for k, _ in numbers if k == kind)
        return kind + str(numbers[kind, number]).encode()

    return re.sub(rb"\b(surface|clip|linear|radial|mask|pattern|image|source|glyph)(\d+)\b", renumber, document)


def outputs():
    """Every file the icon generator writes, by path relative to the asset folder."""
    files = {WINDOW_ICON: lambda: png(WINDOW_ICON_SIZE)}
    for size in SIZES:
        files[f"icons/hicolor/{size}x{size}/apps/{APP_ID}.png"] = lambda size=size: png(size)
    files[f"icons/hicolor/scalable/apps/{APP_ID}.svg"] = svg
    return files


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="asset folder to write into")
    args = parser.parse_args(argv)
    for relative, make in outputs().items():
        path = os.path.join(args.out, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()
