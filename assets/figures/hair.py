# SPDX-License-Identifier: GPL-3.0-or-later
"""Hairstyles, in head units (see head.py).

The hair layer lies over the whole face, so a style paints the hair behind the head, clears the
face, ears and body out of it (they are in front), then paints what falls in front: the fringe,
and braids or bows.
"""

import math
from dataclasses import dataclass, field

import canvas
from canvas import circle, erasing, fill_outlined, set_colour, smooth
from head import ears_path, face_path
from palette import GOLD, HAIR, HAIR_LIGHT, MINT, ROSE, VIOLET, rgb

CROWN_Y, CROWN_RX, CROWN_RY = 18, 122, 128

FRINGES = {
    "straight": [(-106, -4), (-98, 40), (-84, 62), (-66, 78), (-48, 70), (-30, 80), (-12, 72), (6, 80),
                 (24, 72), (42, 80), (60, 70), (76, 78), (90, 62), (106, -4)],
    "side": [(-106, -4), (-99, 40), (-86, 66), (-62, 77), (-32, 81), (0, 85), (30, 89), (58, 97),
             (86, 92), (101, 62), (107, 18)],
    "parted": [(-106, -12), (-97, 30), (-80, 62), (-50, 84), (-16, 100), (0, 90), (16, 100), (50, 84),
               (80, 62), (97, 30), (106, -12)],
}


@dataclass(frozen=True)
class Style:
    colour: tuple = HAIR
    light: tuple = HAIR_LIGHT
    length: float = -150           # where the hair behind the head ends
    ends: str = "round"            # round, wavy, curly, flip
    fringe: str = "straight"
    width: float = CROWN_RX
    extras: tuple = field(default_factory=tuple)   # (name, colour) pairs


DEFAULT = Style()

ITEMS = [
    Style(rgb("#f57fb0"), rgb("#ffc0da"), -270, "wavy", "side", extras=(("bow", VIOLET),)),
    Style(rgb("#f2c14e"), rgb("#ffe69a"), -40, "round", "straight", extras=(("pigtails", ROSE),)),
    Style(rgb("#a98bdc"), rgb("#dccbff"), -110, "flip", "parted", extras=(("bun", MINT),)),
    Style(rgb("#5a3442"), rgb("#8c5a6c"), -290, "round", "parted", extras=(("flower", GOLD),)),
    Style(rgb("#e07a3a"), rgb("#ffb77a"), -60, "round", "straight", extras=(("ponytail", MINT), ("headband", MINT))),
    Style(rgb("#4bbfa8"), rgb("#a8ecd9"), -50, "flip", "side", extras=(("braids", ROSE),)),
    Style(rgb("#6aa8e8"), rgb("#bfe0ff"), -150, "curly", "straight", 136, extras=(("star", GOLD),)),
]


def back_outline(style):
    """Crown (right to left over the top), down the left side, along the ends, up the right side."""
    w, length = style.width, style.length
    crown = [(w * math.cos(math.radians(d)), CROWN_Y + CROWN_RY * math.sin(math.radians(d))) for d in range(0, 181, 15)]
    mid = (CROWN_Y + length) * 0.45
    bulge = 14 if style.ends == "curly" else 6
    left = [(-w - bulge, mid), (-w - 2, length + 22)]
    right = [(w + 2, length + 22), (w + bulge, mid)]
    n = 8
    ends = []
    for i in range(n + 1):
        x = -(w - 2) * (1 - 2 * i / n)
        dip = {"round": -16 * math.sin(math.pi * i / n), "wavy": -14 * (i % 2), "curly": -18 * (i % 2),
               "flip": 14 * abs(2 * i / n - 1) ** 4}[style.ends]
        flare = 1.14 if style.ends == "flip" and i in (0, n) else 1.0
        ends.append((x * flare, length + dip))
    return crown + left + ends + right


def hair_fill(ctx, style, top, bottom):
    ctx.set_source(canvas.vertical_gradient(top, bottom, style.colour, canvas.shade(style.colour, 0.18)))
    ctx.fill_preserve()
    canvas.stroke_px(ctx, canvas.palette.OUTLINE_WIDTH)


def strands(ctx, style, lines):
    set_colour(ctx, canvas.shade(style.colour, 0.3), 0.7)
    ctx.set_line_width(2.5)
    for pts in lines:
        smooth(ctx, pts, closed=False)
        ctx.stroke()


def draw_back(ctx, style):
    smooth(ctx, back_outline(style))
    hair_fill(ctx, style, CROWN_Y + CROWN_RY, style.length)
    extras = dict(style.extras)
    if "pigtails" in extras:
        for s in (-1, 1):
            smooth(ctx, [(s * 118, 70), (s * 170, 40), (s * 178, -40), (s * 150, -110), (s * 130, -40), (s * 112, 20)])
            hair_fill(ctx, style, 70, -110)
    if "ponytail" in extras:
        smooth(ctx, [(100, 110), (160, 100), (186, 20), (170, -120), (150, -170), (140, -60), (120, 40)])
        hair_fill(ctx, style, 110, -170)
    if "bun" in extras:
        circle(ctx, 0, CROWN_Y + CROWN_RY + 18, 46)
        hair_fill(ctx, style, 190, 110)
        strands(ctx, style, [[(-30, 176), (0, 186), (28, 170)], [(-24, 150), (4, 162), (30, 150)]])


def draw_front(ctx, style):
    fringe = FRINGES[style.fringe]
    w = style.width - 6
    crown = [(w * math.cos(math.radians(a)), CROWN_Y + (CROWN_RY - 6) * math.sin(math.radians(a)))
             for a in range(0, 181, 12)]
    smooth(ctx, fringe + crown[1:-1])
    hair_fill(ctx, style, CROWN_Y + CROWN_RY, 0)
    # the shine across the crown
    ctx.arc(0, CROWN_Y + 8, CROWN_RX * 0.78, math.radians(55), math.radians(125))
    set_colour(ctx, style.light, 0.9)
    ctx.set_line_width(9)
    ctx.stroke()
    strands(ctx, style, [[(x * 0.6, 120), (x * 0.8, 90), (x, y + 8)] for x, y in fringe[3:-3:3]])
    if style.length < -200:
        # long hair also falls forward over the shoulders, from under the ears
        for s in (-1, 1):
            wave = 10 if style.ends == "wavy" else 0
            smooth(ctx, [(s * 96, -44), (s * 132, -40), (s * (140 + wave), style.length * 0.5),
                         (s * 136, style.length + 10), (s * 112, style.length - 6), (s * (112 - wave), style.length * 0.5),
                         (s * 96, -110)])
            hair_fill(ctx, style, -40, style.length)
            strands(ctx, style, [[(s * 116, -70), (s * (122 + wave), style.length * 0.6), (s * 124, style.length + 8)]])
    extras = dict(style.extras)
    if "braids" in extras:
        for s in (-1, 1):
            for k in range(6):
                canvas.ellipse(ctx, s * (98 + k * 3), -30 - k * 26, 17 - k, 16)
                hair_fill(ctx, style, 0, -190)
            circle(ctx, s * 116, -188, 8)
            fill_outlined(ctx, extras["braids"])
    if "pigtails" in extras:
        for s in (-1, 1):
            circle(ctx, s * 118, 66, 11)
            fill_outlined(ctx, extras["pigtails"])
    if "ponytail" in extras:
        circle(ctx, 116, 100, 11)
        fill_outlined(ctx, extras["ponytail"])
    if "headband" in extras:
        ctx.arc(0, CROWN_Y, CROWN_RX - 14, math.radians(22), math.radians(158))
        set_colour(ctx, canvas.palette.OUTLINE)
        ctx.set_line_width(16)
        ctx.stroke()
        ctx.arc(0, CROWN_Y, CROWN_RX - 14, math.radians(22), math.radians(158))
        set_colour(ctx, extras["headband"])
        ctx.set_line_width(10)
        ctx.stroke()
    if "bow" in extras:
        bx, by = 70, 118
        for s in (-1, 1):
            canvas.polygon(ctx, [(bx, by), (bx + s * 34, by + 22), (bx + s * 30, by - 20)])
            fill_outlined(ctx, extras["bow"])
        circle(ctx, bx, by, 10)
        fill_outlined(ctx, extras["bow"])
    if "flower" in extras:
        canvas.flower(ctx, -82, 92, 30, extras["flower"], ROSE)
    if "star" in extras:
        canvas.star(ctx, 78, 86, 20, 9)
        fill_outlined(ctx, extras["star"])


def hair(head, ctx, style, body_cover):
    """The whole hair layer of `style`; `body_cover(ctx)` paints (in layer points) what hides the back hair."""
    with head.frame.on(ctx):
        draw_back(ctx, style)
        with erasing(ctx):
            face_path(ctx)
            ctx.fill()
            ears_path(ctx)
            ctx.fill()
    with erasing(ctx):
        body_cover(ctx)
    with head.frame.on(ctx):
        draw_front(ctx, style)
