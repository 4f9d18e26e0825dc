# SPDX-License-Identifier: GPL-3.0-or-later
"""The two rooms behind the girl: the makeup parlour and the dress-up boutique (768 x 1024, opaque).

Backgrounds are shown 1.333 times as tall as drawn, so round things are drawn squashed by that
much (a Frame with the background stretch). Rows are picture pixels, y down; the girl's head in
the makeup scene is near row 410, and the dress-up girl's feet near row 850.
"""

import math
from contextlib import contextmanager

import cairo

import canvas
import shading
import standing
from canvas import circle, ellipse, fill_outlined, set_colour
from palette import (BACKGROUND_VIEW_STRETCH, CREAM, GOLD, LAVENDER, MINT, OUTLINE, PEACH, PINK, ROSE, SKY,
                     TEAL, VIOLET, WHITE, rgb)

WIDTH, HEIGHT = 768, 1024


@contextmanager
def squashed(ctx, x, y):
    """Draw round shapes around (x, y) squashed, so they look round once the room is stretched."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1, 1 / BACKGROUND_VIEW_STRETCH)
    ctx.translate(-x, -y)
    try:
        yield ctx
    finally:
        ctx.restore()


def new_room():
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, HEIGHT)
    return surface, canvas.picture_context(surface)


def wallpaper(ctx, top, bottom, stripe, floor_row):
    ctx.rectangle(0, 0, WIDTH, floor_row)
    ctx.set_source(canvas.vertical_gradient(0, floor_row, top, bottom))
    ctx.fill()
    for x in range(0, WIDTH, 64):
        ctx.rectangle(x, 0, 28, floor_row)
    set_colour(ctx, stripe, 0.35)
    ctx.fill()
    for row in range(40, floor_row - 40, 96):
        shift = 64 if (row // 96) % 2 else 0
        for x in range(46 + shift, WIDTH, 128):
            with squashed(ctx, x, row):
                canvas.star(ctx, x, row, 9, 4, 4)
            set_colour(ctx, WHITE, 0.7)
            ctx.fill()


def floor(ctx, row, colour, board):
    ctx.rectangle(0, row, WIDTH, HEIGHT - row)
    ctx.set_source(canvas.vertical_gradient(row, HEIGHT, colour, canvas.shade(colour, 0.15)))
    ctx.fill()
    for i in range(10):
        y = row + 20 + i * i * 4.2
        ctx.move_to(0, y)
        ctx.line_to(WIDTH, y)
    canvas.stroke_px(ctx, 2, board, 0.6)
    ctx.rectangle(0, row - 14, WIDTH, 16)
    fill_outlined(ctx, CREAM, 3)


def garland(ctx, y, colours):
    ctx.move_to(-10, y)
    ctx.curve_to(200, y + 50, 560, y + 50, WIDTH + 10, y)
    canvas.stroke_px(ctx, 3, OUTLINE)
    for i in range(13):
        t = i / 12
        x = t * WIDTH
        yy = y + 4 * 50 * 0.75 * t * (1 - t)
        canvas.polygon(ctx, [(x - 18, yy), (x + 18, yy), (x, yy + 40)])
        fill_outlined(ctx, colours[i % len(colours)], 3)


def bulb_mirror(ctx, cx, cy, rx, ry):
    with squashed(ctx, cx, cy):
        ellipse(ctx, cx, cy, rx + 34, ry + 34)
        fill_outlined(ctx, canvas.vertical_gradient(cy - ry, cy + ry, GOLD, rgb("#e3a53a")))
        ellipse(ctx, cx, cy, rx, ry)
        fill_outlined(ctx, canvas.vertical_gradient(cy - ry, cy + ry, rgb("#e9f6ff"), SKY))
        for k in range(18):
            a = 2 * math.pi * k / 18
            circle(ctx, cx + (rx + 17) * math.cos(a), cy + (ry + 17) * math.sin(a), 11)
            fill_outlined(ctx, rgb("#fff6c8"), 3)
        for dx, w in ((-0.45, 28), (-0.25, 14)):
            ctx.move_to(cx + rx * dx, cy - ry * 0.6)
            ctx.line_to(cx + rx * (dx + 0.3), cy - ry * 0.85)
            set_colour(ctx, WHITE, 0.6)
            ctx.set_line_width(w)
            ctx.stroke()


def shelf(ctx, x, y, width, items):
    ctx.rectangle(x, y, width, 14)
    fill_outlined(ctx, rgb("#e8b98a"), 3)
    for i, (kind, colour) in enumerate(items):
        bx = x + 20 + i * (width - 40) / max(1, len(items) - 1)
        if kind == "bottle":
            canvas.rounded_rect(ctx, bx - 12, y - 46, 24, 46, 8)
            fill_outlined(ctx, colour, 3)
            ctx.rectangle(bx - 6, y - 58, 12, 12)
            fill_outlined(ctx, GOLD, 3)
        elif kind == "jar":
            with squashed(ctx, bx, y - 20):
                ellipse(ctx, bx, y - 20, 18, 20)
            fill_outlined(ctx, colour, 3)
        else:
            canvas.rounded_rect(ctx, bx - 7, y - 50, 14, 50, 5)
            fill_outlined(ctx, colour, 3)


def plant(ctx, x, y):
    for dx, h in ((-26, 90), (0, 120), (26, 96), (-12, 70), (14, 80)):
        with squashed(ctx, x + dx * 0.6, y - h / 2):
            ellipse(ctx, x + dx * 0.6, y - h / 2 - 10, 14, h / 2)
        fill_outlined(ctx, rgb("#7cc47a"), 3)
    canvas.polygon(ctx, [(x - 30, y - 12), (x + 30, y - 12), (x + 22, y + 40), (x - 22, y + 40)])
    fill_outlined(ctx, ROSE, 3)


def makeup_room():
    surface, ctx = new_room()
    wallpaper(ctx, PINK, LAVENDER, ROSE, 820)
    floor(ctx, 820, rgb("#f3c9a8"), rgb("#d9a47f"))
    garland(ctx, 40, (ROSE, GOLD, MINT, SKY, VIOLET))
    bulb_mirror(ctx, 410, 400, 250, 270)
    for x in (150, 570):
        shelf(ctx, x - 80 if x < 400 else x + 20, 720, 170,
              [("bottle", ROSE), ("jar", MINT), ("stick", VIOLET), ("bottle", SKY)])
    plant(ctx, 690, 600)
    # the vanity table in front
    canvas.rounded_rect(ctx, -20, 800, WIDTH + 40, 80, 20)
    fill_outlined(ctx, canvas.vertical_gradient(800, 880, CREAM, PEACH))
    ctx.rectangle(-20, 870, WIDTH + 40, 200)
    fill_outlined(ctx, canvas.vertical_gradient(870, 1024, rgb("#ffd9e6"), ROSE))
    return surface


def curtain(ctx, x0, x1, colour):
    folds = 5
    w = (x1 - x0) / folds
    for i in range(folds):
        x = x0 + i * w
        ctx.move_to(x, 0)
        ctx.line_to(x + w, 0)
        ctx.curve_to(x + w * 1.1, 300, x + w * 0.8, 600, x + w, 760)
        ctx.line_to(x, 760)
        ctx.curve_to(x - w * 0.1, 600, x + w * 0.2, 300, x, 0)
        ctx.close_path()
        fill_outlined(ctx, canvas.vertical_gradient(0, 760, colour, canvas.shade(colour, 0.12)), 3)
    ctx.rectangle(x0 - 6, 0, x1 - x0 + 12, 26)
    fill_outlined(ctx, GOLD, 3)


def rack(ctx, x0, x1, y):
    ctx.move_to(x0, y)
    ctx.line_to(x1, y)
    for x in (x0, x1):
        ctx.move_to(x, y)
        ctx.line_to(x, y + 420)
    canvas.stroke_px(ctx, 8, OUTLINE)
    ctx.move_to(x0, y)
    ctx.line_to(x1, y)
    canvas.stroke_px(ctx, 4, GOLD)
    colours = (ROSE, MINT, LAVENDER, SKY, PEACH, VIOLET)
    for i in range(6):
        cx = x0 + 26 + i * (x1 - x0 - 52) / 5
        ctx.move_to(cx, y - 2)
        ctx.line_to(cx, y + 16)
        canvas.stroke_px(ctx, 3)
        canvas.polygon(ctx, [(cx - 16, y + 22), (cx + 16, y + 22), (cx + 30, y + 170), (cx - 30, y + 170)])
        fill_outlined(ctx, colours[i], 3)


def feet_shadow(ctx):
    """The girl's soft shadow on the rug, under the feet of the standing figure."""
    row = 1024 - (512 + (standing.SOLE_Y - 512) * 0.8)    # the layer's squash about y = 512
    with squashed(ctx, standing.MID, row):
        shading.contact_shadow(ctx, standing.MID, row, 100, 24, 0.22)
        for x, _ in standing.FEET:
            shading.contact_shadow(ctx, x, row, 40, 12, 0.4)


def dressup_room():
    surface, ctx = new_room()
    wallpaper(ctx, rgb("#eafaf4"), MINT, TEAL, 760)
    floor(ctx, 760, rgb("#f6d9b8"), rgb("#dcb48c"))
    curtain(ctx, 0, 150, ROSE)
    curtain(ctx, 618, 768, ROSE)
    rack(ctx, 450, 620, 300)
    garland(ctx, 30, (ROSE, GOLD, LAVENDER, SKY))
    # a round stage rug under the girl's feet
    with squashed(ctx, 330, 850):
        ellipse(ctx, 330, 850, 200, 60)
        fill_outlined(ctx, canvas.vertical_gradient(790, 910, LAVENDER, VIOLET))
        ellipse(ctx, 330, 850, 160, 44)
        ctx.set_dash([10, 8])
        canvas.stroke_px(ctx, 3, WHITE)
        ctx.set_dash([])
    feet_shadow(ctx)
    plant(ctx, 190, 720)
    return surface
