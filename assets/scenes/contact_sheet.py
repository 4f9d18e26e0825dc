#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lays every PNG of the asset folder on one labelled grid, for reviewing the art at a glance.

    contact_sheet.py --assets DIR --out FILE.png"""

import argparse
import math
import os
import sys

import cairo

TILE, LABEL, GAP, COLUMNS = 180, 30, 10, 10
CHECKER = 12


def checkerboard(ctx, x, y, size):
    ctx.set_source_rgb(0.93, 0.93, 0.93)
    ctx.rectangle(x, y, size, size)
    ctx.fill()
    ctx.set_source_rgb(0.8, 0.8, 0.8)
    for i in range(0, size, CHECKER):
        for j in range(0, size, CHECKER):
            if (i // CHECKER + j // CHECKER) % 2:
                ctx.rectangle(x + i, y + j, min(CHECKER, size - i), min(CHECKER, size - j))
    ctx.fill()


def fitted_label(ctx, text, width):
    """Shrink the font until the name fits under its tile."""
    size = 13
    while size > 7 and ctx.text_extents(text).width > width:
        size -= 0.5
        ctx.set_font_size(size)
    return ctx.text_extents(text)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)

    names = sorted(n for n in os.listdir(args.assets) if n.lower().endswith(".png"))
    if not names:
        sys.exit(f"contact sheet: no pictures in {args.assets}")
    rows = math.ceil(len(names) / COLUMNS)
    cell_w, cell_h = TILE + GAP, TILE + LABEL + GAP
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, COLUMNS * cell_w + GAP, rows * cell_h + GAP)
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("Liberation Sans")
    for index, name in enumerate(names):
        x = GAP + (index % COLUMNS) * cell_w
        y = GAP + (index // COLUMNS) * cell_h
        checkerboard(ctx, x, y, TILE)
        try:
            picture = cairo.ImageSurface.create_from_png(os.path.join(args.assets, name))
            w, h = picture.get_width(), picture.get_height()
            scale = min(TILE / w, TILE / h, 1.0)
            with_pattern = cairo.SurfacePattern(picture)
            with_pattern.set_filter(cairo.FILTER_GOOD)
            ctx.save()
            ctx.translate(x + (TILE - w * scale) / 2, y + (TILE - h * scale) / 2)
            ctx.scale(scale, scale)
            ctx.set_source(with_pattern)
            ctx.paint()
            ctx.restore()
            caption = f"{name}  {w}x{h}"
        except (cairo.Error, MemoryError) as error:
            caption = f"{name}  UNREADABLE"
            print(f"contact sheet: cannot read '{name}': {error}", file=sys.stderr)
        ctx.set_font_size(13)
        ext = fitted_label(ctx, caption, TILE)
        ctx.set_source_rgb(0.42, 0.23, 0.29)
        ctx.move_to(x + (TILE - ext.width) / 2 - ext.x_bearing, y + TILE + 20)
        ctx.show_text(caption)
    sheet.write_to_png(args.out)
    print(f"contact sheet: {len(names)} pictures -> {args.out}")


if __name__ == "__main__":
    main()
