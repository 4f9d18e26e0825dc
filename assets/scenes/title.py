# SPDX-License-Identifier: GPL-3.0-or-later
"""The title screen: its parlour backdrop, the girl, the lettering, the five buttons, and the
parental guide card with its close button (also the photo frame's close button)."""

import math
import random

import buttons as B
import drawing as D
import girl
from catalog import add, backdrop, picture
from drawing import P

add("MS_Girl_Eye_Open.png", 330, 900, girl.draw_girl, ("layer", 165, 450))
add("MS_Girl_Eye_Blink.png", 180, 90, girl.draw_closed_eyes, ("layer", *girl.EYES_AT))


def petal(ctx, x, y, s, angle, colour, alpha=1.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.move_to(0, -s)
    ctx.curve_to(s * 0.9, -s * 0.5, s * 0.6, s * 0.8, 0, s)
    ctx.curve_to(-s * 0.6, s * 0.8, -s * 0.9, -s * 0.5, 0, -s)
    ctx.restore()
    D.paint(ctx, colour, width=2, alpha=alpha)


def crescent(ctx, x, y, r, colour=P.CREAM, glow=True):
    if glow:
        D.ellipse(ctx, x, y, r * 1.8)
        ctx.set_source(D.radial(x, y, r * 1.8, P.WHITE, P.WHITE, 0.5, 0.0))
        ctx.fill()
    ctx.new_sub_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(x + r * 0.45, y - r * 0.25, r * 0.8, 2 * math.pi, 0)
    ctx.set_fill_rule(1)  # even-odd: the inner disc bites the crescent out
    D.paint(ctx, colour, width=3)
    ctx.set_fill_rule(0)


def scatter_petals(ctx, seed, count, box, colours, size=(8, 16), alpha=0.8):
    rng = random.Random(seed)
    x0, y0, x1, y1 = box
    for _ in range(count):
        petal(ctx, rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(*size),
              rng.uniform(0, math.pi), rng.choice(colours), alpha)


@backdrop("Main_BG_iPad.png")
def main_backdrop(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(D.vertical(0, h, [(0, P.LAVENDER), (0.55, P.PINK), (1, P.PEACH)]))
    ctx.fill()
    # a tall arched window with the moon in it
    D.rounded_rect(ctx, 90, 120, 330, 640, 165)
    D.paint(ctx, D.vertical(120, 760, [(0, D.mix(P.VIOLET, P.BLUE, 0.4)), (1, P.LAVENDER)]),
            width=10, outline=P.WHITE)
    with D.clipped(ctx, lambda c: D.rounded_rect(c, 90, 120, 330, 640, 165)):
        crescent(ctx, 165, 250, 52)
        rng = random.Random(7)
        for _ in range(18):
            D.sparkle(ctx, rng.uniform(100, 410), rng.uniform(140, 740), rng.uniform(5, 11))
    ctx.move_to(255, 120)
    ctx.line_to(255, 760)
    ctx.move_to(90, 440)
    ctx.line_to(420, 440)
    D.stroke(ctx, P.WHITE, 8)
    # curtains
    for side in (0, 1):
        x = 0 if side == 0 else w
        s = 1 if side == 0 else -1
        D.smooth(ctx, [(x, -10), (x + s * 150, -10), (x + s * 95, 500), (x + s * 130, 900),
                       (x + s * 40, 1000), (x, 1000)], closed=True, tension=0.6)
        D.paint(ctx, P.ROSE, shade=0.2, width=5)
        for k in (1, 2):
            ctx.move_to(x + s * 40 * k, 0)
            ctx.curve_to(x + s * 30 * k, 400, x + s * 35 * k, 700, x + s * 15 * k, 980)
            D.stroke(ctx, D.darker(P.ROSE, 0.25), 4)
    # floor and a round rug where she stands
    ctx.rectangle(0, 1060, w, h - 1060)
    D.paint(ctx, D.vertical(1060, h, [(0, D.mix(P.PEACH, P.ROSE, 0.3)), (1, P.PEACH)]),
            width=5)
    D.ellipse(ctx, 280, 1270, 250, 70)
    D.paint(ctx, P.LAVENDER, width=5)
    D.ellipse(ctx, 280, 1270, 200, 50)
    D.stroke(ctx, P.WHITE, 6)
    scatter_petals(ctx, 11, 26, (0, 0, w, 1040), [P.WHITE, P.ROSE, P.PINK])


def bouncy_line(ctx, text, cx, baseline, size, colours, seed):
    """One line of the title, each letter tilted and bobbing a little."""
    rng = random.Random(seed)
    ctx.select_font_face(D.FONT, 0, 1)
    ctx.set_font_size(size)
    total = ctx.text_extents(text).x_advance * 1.02
    x = cx - total / 2
    for i, ch in enumerate(text):
        adv = ctx.text_extents(ch).x_advance * 1.02
        if ch != " ":
            with D.saved(ctx):
                ctx.translate(x + adv / 2, baseline + math.sin(i * 1.3) * size * 0.06)
                ctx.rotate(rng.uniform(-0.12, 0.12))
                for colour, width in ((P.WHITE, size * 0.34), (P.OUTLINE, size * 0.2)):
                    D.text_path(ctx, ch, 0, 0, size)
                    D.stroke(ctx, colour, width)
                D.text_path(ctx, ch, 0, 0, size)
                ext = ctx.fill_extents()
                ctx.set_source(D.vertical(ext[1], ext[3], [(0, D.lighter(colours[i % 2], 0.3)),
                                                           (1, colours[i % 2])]))
                ctx.fill()
                ctx.move_to(-adv * 0.18, -size * 0.58)
                ctx.line_to(-adv * 0.05, -size * 0.62)
                D.stroke(ctx, P.WHITE, size * 0.07, alpha=0.8)
        x += adv


@picture("MS_Main_Title.png", 500, 210)
def main_title(ctx, w, h):
    crescent(ctx, 52, 48, 30, P.GOLD, glow=False)
    D.sparkle(ctx, 470, 40, 16, P.GOLD)
    D.sparkle(ctx, 440, 200, 10, P.WHITE)
    bouncy_line(ctx, "Moonpetal", w / 2 + 14, 98, 92, (P.MAGENTA, P.ROSE), 3)
    bouncy_line(ctx, "Glow Parlour", w / 2 + 40, 188, 64, (P.VIOLET, P.MAGENTA), 5)


def play_icon(ctx, cx, cy, r):
    s = r * 0.5
    B.icon(ctx, lambda c: D.smooth(c, [(cx - s * 0.7, cy - s), (cx + s * 1.1, cy),
                                       (cx - s * 0.7, cy + s)], tension=0.25))


def speaker(ctx, cx, cy, r):
    s = r * 0.45
    cx -= s * 0.45
    B.icon(ctx, lambda c: D.polygon(c, [(cx - s, cy - s * 0.45), (cx - s * 0.35, cy - s * 0.45),
                                        (cx + s * 0.4, cy - s), (cx + s * 0.4, cy + s),
                                        (cx - s * 0.35, cy + s * 0.45), (cx - s, cy + s * 0.45)]))
    return cx, s


def sound_on(ctx, cx, cy, r):
    x, s = speaker(ctx, cx, cy, r)
    for k in (1, 2):
        D.tube(ctx, lambda c, k=k: c.arc(x + s * 0.55, cy, s * 0.55 * k, -0.8, 0.8), P.WHITE, 6, 2.5)


def sound_off(ctx, cx, cy, r):
    x, s = speaker(ctx, cx, cy, r)
    B.icon(ctx, lambda c: B.cross(c, x + s * 1.25, cy, s * 1.0), colour=P.ROSE)


def rate_icon(ctx, cx, cy, r):
    B.icon(ctx, lambda c: D.star(c, cx, cy + 2, r * 0.66, r * 0.32))


def share_icon(ctx, cx, cy, r):
    s = r * 0.42
    nodes = [(cx + s, cy - s * 0.9), (cx - s, cy), (cx + s, cy + s * 0.9)]
    for a, b in ((0, 1), (1, 2)):
        D.tube(ctx, lambda c, a=a, b=b: (c.move_to(*nodes[a]), c.line_to(*nodes[b])), P.WHITE, 7, 3)
    for x, y in nodes:
        B.icon(ctx, lambda c: D.ellipse(c, x, y, s * 0.36))


def more_apps_icon(ctx, cx, cy, r):
    s = r * 0.26
    for dx in (-1, 1):
        for dy in (-1, 1):
            colour = P.GOLD if (dx, dy) == (1, -1) else P.WHITE
            B.icon(ctx, lambda c: D.rounded_rect(c, cx + dx * s * 1.1 - s, cy + dy * s * 1.1 - s,
                                                 s * 2, s * 2, s * 0.5), colour=colour)


# name, size, colour, icon
BUTTONS = [
    ("MS_Play.png", 180, P.MAGENTA, play_icon),
    ("MS_Sound_On_Button.png", 120, P.TEAL, sound_on),
    ("MS_Sound_Off_Button.png", 120, D.mix(P.TEAL, P.LAVENDER, 0.7), sound_off),
    ("MS_Rate.png", 120, D.mix(P.GOLD, P.ROSE, 0.25), rate_icon),
    ("MS_Share.png", 120, P.BLUE, share_icon),
    ("MS_More_Apps.png", 110, P.VIOLET, more_apps_icon),
    ("Setting_Close.png", 70, P.ROSE, B.plain(B.cross)),
]
for _button in BUTTONS:
    B.add_round_button(*_button)


# The game centres the notice on the card and lays the two links at fixed points of it; at this
# width the notice's placeholders for the links fall under the links' middles.
@picture("ParentControl.png", 508, 700)
def parental_card(ctx, w, h):
    """The card the game lays the guide's title, notice, links and close button on."""
    D.rounded_rect(ctx, 6, 10, w - 12, h - 16, 46)
    D.fill(ctx, D.darker(P.ROSE, 0.4))
    D.rounded_rect(ctx, 6, 4, w - 12, h - 16, 46)
    D.paint(ctx, D.vertical(0, h, [(0, P.ROSE), (1, D.mix(P.ROSE, P.MAGENTA, 0.3))]))
    D.rounded_rect(ctx, 14, 28, w - 28, h - 64, 30)
    D.paint(ctx, P.CREAM, width=3)
    D.rounded_rect(ctx, 21, 38, w - 42, h - 84, 24)
    ctx.set_dash([2, 12])
    D.stroke(ctx, P.ROSE, 4)
    ctx.set_dash([])
    for x, y in ((26, 26), (w - 26, h - 36), (26, h - 36)):
        D.heart(ctx, x, y, 16)
        D.paint(ctx, P.PINK, width=2.5)
    D.sparkle(ctx, 80, h - 90, 12, P.GOLD)
    D.sparkle(ctx, w - 80, h - 100, 9, P.GOLD)
