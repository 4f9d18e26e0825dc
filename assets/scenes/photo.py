# SPDX-License-Identifier: GPL-3.0-or-later
"""The photo set's own pictures: the backdrop-change and camera buttons, and the spinning frame
with its backing. The framed photo (768 x 1112 shown at 0.85 x 0.8) sits 11 points right of the
frame's centre, so the window is cut there."""

import math

import buttons as B
import chooser
import drawing as D
from catalog import picture
from drawing import P

FRAME_W, FRAME_H = 740, 980
WINDOW = (FRAME_W / 2 + 11, FRAME_H / 2, 600, 840)      # centre x, centre y, width, height


def backdrop_icon(ctx, cx, cy, r):
    s = r * 0.58
    B.icon(ctx, lambda c: D.rounded_rect(c, cx - s, cy - s * 0.75, s * 2, s * 1.5, s * 0.2))
    D.polygon(ctx, [(cx - s * 0.8, cy + s * 0.55), (cx - s * 0.25, cy - s * 0.1),
                    (cx + s * 0.15, cy + s * 0.3), (cx + s * 0.45, cy), (cx + s * 0.8, cy + s * 0.55)])
    D.paint(ctx, P.TEAL, width=2.5)
    D.ellipse(ctx, cx + s * 0.45, cy - s * 0.35, s * 0.16)
    D.paint(ctx, P.GOLD, width=2)
    with D.saved(ctx):  # the cycling arrows that say "next backdrop"
        D.tube(ctx, lambda c: c.arc(cx, cy, r * 0.9, -0.9, 0.2), P.WHITE, 5, 2.5)


B.add_round_button("PS_BG_Button.png", 130, P.VIOLET, backdrop_icon)
B.add_round_button("PS_Camera.png", 140, P.MAGENTA,
                   lambda c, x, y, r: chooser.camera(c, x, y + r * 0.05, r * 0.62, P.WHITE))


@picture("PS_Frame copy.png", FRAME_W, FRAME_H, "pixels")
def photo_frame(ctx, w, h):
    cx, cy, ww, wh = WINDOW
    D.rounded_rect(ctx, 6, 6, w - 12, h - 12, 60)
    D.rounded_rect(ctx, cx - ww / 2, cy - wh / 2, ww, wh, 24)
    ctx.set_fill_rule(1)
    D.paint(ctx, D.vertical(0, h, [(0, P.GOLD), (0.5, D.lighter(P.GOLD, 0.4)), (1, P.GOLD)]), width=6)
    ctx.set_fill_rule(0)
    D.rounded_rect(ctx, cx - ww / 2 - 14, cy - wh / 2 - 14, ww + 28, wh + 28, 32)
    D.stroke(ctx, P.WHITE, 5)
    for k in range(14):  # pearls along the border
        a = k * 2 * math.pi / 14
        x = w / 2 + (w / 2 - 30) * math.cos(a)
        y = h / 2 + (h / 2 - 30) * math.sin(a)
        x = min(max(x, 32), w - 32)
        y = min(max(y, 32), h - 32)
        D.ellipse(ctx, x, y, 10)
        D.paint(ctx, P.WHITE, width=2.5)
    for x, y in ((w / 2, 26), (w / 2, h - 26)):
        D.heart(ctx, x, y, 22)
        D.paint(ctx, P.ROSE, width=3)


@picture("Frem_Back_Part.png", 520, 700, "pixels")
def frame_backing(ctx, w, h):
    """The frame's backing: it spins in with the frame at 1.5 times its size and lies between the
    frame and the set, so it is an opaque mat (the girl standing behind the framed photo does not
    show through it) with a glow of rays where it reaches out beyond the frame."""
    cx, cy = w / 2, h / 2
    D.rounded_rect(ctx, 0, 0, w, h, 44)
    ctx.set_source(D.radial(cx, cy, h * 0.6, P.CREAM, D.mix(P.PINK, P.GOLD, 0.35)))
    ctx.fill()
    with D.clipped(ctx, lambda c: D.rounded_rect(c, 0, 0, w, h, 44)):
        ray = max(w, h)
        for k in range(24):
            a = k * 2 * math.pi / 24
            ctx.move_to(cx, cy)
            ctx.arc(cx, cy, ray, a, a + math.pi / 24)
            ctx.close_path()
            ctx.set_source(D.radial(cx, cy, ray * 0.6, P.WHITE, P.GOLD if k % 2 else P.ROSE, 0.0, 0.7))
            ctx.fill()
