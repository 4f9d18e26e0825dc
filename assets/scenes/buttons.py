# SPDX-License-Identifier: GPL-3.0-or-later
"""Round, glossy buttons with white icons: one look for every button of the game."""

import math

import drawing as D
from catalog import add
from drawing import P


def disc(ctx, w, h, colour, ring=P.WHITE):
    """A round button filling the view canvas: coloured body, white ring, soft gloss."""
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - P.OUTLINE_WIDTH
    D.ellipse(ctx, cx, cy + 3, r, r - 2)
    D.fill(ctx, D.darker(colour, 0.45))
    D.ellipse(ctx, cx, cy - 2, r, r - 2)
    D.paint(ctx, ring)
    D.ellipse(ctx, cx, cy - 2, r * 0.84, r * 0.84 - 2)
    D.paint(ctx, D.radial(cx - r * 0.3, cy - r * 0.4, r * 1.2, D.lighter(colour, 0.35),
                          D.darker(colour, 0.15)), width=P.OUTLINE_WIDTH_SMALL)
    D.shine(ctx, cx - r * 0.32, cy - r * 0.45, r * 0.3, r * 0.16, alpha=0.5)
    return cx, cy - 2, r * 0.84


def icon(ctx, make_path, colour=P.WHITE, width=P.OUTLINE_WIDTH):
    """An icon shape: white with the plum outline, so it reads on any button colour."""
    make_path(ctx)
    D.paint(ctx, colour, width=width)


def add_round_button(name, size, colour, draw_icon):
    """A round button picture, size points across and round as the player sees it, with the
    icon drawn by draw_icon(ctx, cx, cy, r) inside its inner disc."""
    def draw(ctx, vw, vh):
        draw_icon(ctx, *disc(ctx, vw, vh, colour))
    add(name, size, round(size / D.LAYER), draw)


def plain(shape):
    """An icon routine for a single white shape built by shape(ctx, cx, cy, r)."""
    return lambda ctx, cx, cy, r: icon(ctx, lambda c: shape(c, cx, cy, r))


def arrow_left(ctx, cx, cy, r):
    s = r * 0.62
    D.polygon(ctx, [(cx - s, cy), (cx - s * 0.1, cy - s * 0.8), (cx - s * 0.1, cy - s * 0.33),
                    (cx + s * 0.85, cy - s * 0.33), (cx + s * 0.85, cy + s * 0.33),
                    (cx - s * 0.1, cy + s * 0.33), (cx - s * 0.1, cy + s * 0.8)])


def cross(ctx, cx, cy, r):
    s, t = r * 0.62, r * 0.19
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.pi / 4)
    D.polygon(ctx, [(-t, -s), (t, -s), (t, -t), (s, -t), (s, t), (t, t), (t, s), (-t, s),
                    (-t, t), (-s, t), (-s, -t), (-t, -t)])
    ctx.restore()


def check(ctx, cx, cy, r):
    s = r * 0.62
    D.polygon(ctx, [(cx - s, cy), (cx - s * 0.62, cy - s * 0.38), (cx - s * 0.28, cy + s * 0.02),
                    (cx + s * 0.6, cy - s * 0.8), (cx + s, cy - s * 0.42), (cx - s * 0.28, cy + s * 0.8)])


def house(ctx, cx, cy, r):
    s = r * 0.62
    D.polygon(ctx, [(cx, cy - s), (cx + s, cy - s * 0.05), (cx + s * 0.7, cy - s * 0.05),
                    (cx + s * 0.7, cy + s * 0.75), (cx + s * 0.2, cy + s * 0.75),
                    (cx + s * 0.2, cy + s * 0.3), (cx - s * 0.2, cy + s * 0.3),
                    (cx - s * 0.2, cy + s * 0.75), (cx - s * 0.7, cy + s * 0.75),
                    (cx - s * 0.7, cy - s * 0.05), (cx - s, cy - s * 0.05)])
