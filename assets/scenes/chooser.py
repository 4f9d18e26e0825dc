# SPDX-License-Identifier: GPL-3.0-or-later
"""The activity chooser (its backdrop, five round activity tiles, the home button), the menu
button every activity shares, and the loading screen."""

import math
import random

import buttons as B
import drawing as D
import title
from catalog import add, backdrop, picture
from drawing import P


def dreamy_backdrop(ctx, w, h, top, bottom, seed):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(D.vertical(0, h, [(0, top), (1, bottom)]))
    ctx.fill()
    rng = random.Random(seed)
    for _ in range(9):  # soft light blobs
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(80, 200)
        D.ellipse(ctx, x, y, r)
        ctx.set_source(D.radial(x, y, r, P.WHITE, P.WHITE, 0.35, 0))
        ctx.fill()
    for _ in range(26):
        D.sparkle(ctx, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(5, 13), P.WHITE, 0.9)
    title.scatter_petals(ctx, seed + 1, 22, (0, 0, w, h), [P.WHITE, P.ROSE, P.PINK], alpha=0.7)


# Where the game puts the five activity pictures (screen layer points, squashed 0.8 about y = 512).
CHOICES = [(147, 857), (616, 857), (389, 562), (147, 264), (616, 264)]
PEDESTAL = D.mix(P.CREAM, P.LAVENDER, 0.35)
PEDESTAL_RX, PEDESTAL_RY = 104, 24


def pedestal_centre(x, y):
    """The middle of the pedestal top under the picture at layer point (x, y), in backdrop units:
    just above the picture's foot, so the picture stands on it."""
    foot = y - TILE_HEIGHT / 2 + 12
    return x, (1024 - (512 + (foot - 512) * 0.8)) * D.BACKDROP


FLOOR_TOP = 300          # screen points above the bottom: the parlour floor the lower globes stand on
FLOOR = D.mix(P.PEACH, P.PINK, 0.45)


def floor(ctx, w, h):
    """A glossy plank floor in perspective, from FLOOR_TOP to the bottom of the screen."""
    top = (1024 - FLOOR_TOP) * D.BACKDROP
    ctx.rectangle(0, top, w, h - top)
    ctx.set_source(D.vertical(top, h, [(0, D.lighter(FLOOR, 0.3)), (1, FLOOR)]))
    ctx.fill()
    vanish = (w / 2, top - 700)
    with D.clipped(ctx, lambda c: c.rectangle(0, top, w, h - top)):
        for k in range(-9, 10):  # plank seams running towards the back
            ctx.move_to(*vanish)
            ctx.line_to(w / 2 + k * 150, h + 40)
            D.stroke(ctx, D.darker(FLOOR, 0.18), 3)
        for k, y in enumerate((top + 70, top + 170, top + 300)):
            ctx.move_to(0, y)
            ctx.line_to(w, y)
            D.stroke(ctx, D.darker(FLOOR, 0.12), 2 + k)
        D.ellipse(ctx, w * 0.3, top + 120, 160, 26, -0.05)  # the light from the window on the gloss
        ctx.set_source(D.radial(w * 0.3, top + 120, 160, P.WHITE, P.WHITE, 0.45, 0))
        ctx.fill()
    ctx.rectangle(0, top - 6, w, 12)  # the skirting board where the floor meets the wall
    D.paint(ctx, D.lighter(P.ROSE, 0.35), shade=0.2, width=3)


@backdrop("Level_BG.png")
def chooser_backdrop(ctx, w, h):
    dreamy_backdrop(ctx, w, h, D.mix(P.LAVENDER, P.SKY, 0.4), P.PINK, 21)
    floor(ctx, w, h)
    for choice in CHOICES:  # a round pedestal under every activity picture, the globe's shadow on it
        x, y = pedestal_centre(*choice)
        D.contact_shadow(ctx, x + 10, y + 24, PEDESTAL_RX + 18, PEDESTAL_RY + 8, 0.28)
        D.ellipse(ctx, x, y + 14, PEDESTAL_RX, PEDESTAL_RY)
        D.paint(ctx, D.darker(PEDESTAL, 0.25), width=3)
        D.ellipse(ctx, x, y, PEDESTAL_RX, PEDESTAL_RY)
        D.paint(ctx, PEDESTAL, width=3)
        D.contact_shadow(ctx, x, y + 2, PEDESTAL_RX * 0.72, PEDESTAL_RY * 0.6, 0.3)
    title.crescent(ctx, 384, 120, 44, P.GOLD)


@backdrop("Loading_Screen.png")
def loading_backdrop(ctx, w, h):
    dreamy_backdrop(ctx, w, h, D.mix(P.VIOLET, P.LAVENDER, 0.5), P.PINK, 33)
    title.crescent(ctx, 384, 420, 90, P.GOLD)


@picture("loadingimg.png", 420, 190)
def loading_sign(ctx, w, h):
    D.rounded_rect(ctx, 10, 40, w - 20, h - 60, (h - 60) / 2)
    D.paint(ctx, P.CREAM, shade=0.15)
    D.label(ctx, "Loading", w / 2 - 38, 142, 66, P.MAGENTA)
    for k in range(3):
        D.ellipse(ctx, w / 2 + 118 + k * 24, 132, 8)
        D.paint(ctx, (P.ROSE, P.VIOLET, P.TEAL)[k], width=2.5)
    for k, x in enumerate((40, w - 40)):
        title.petal(ctx, x, 40, 22, 0.6 - 1.2 * k, P.ROSE)


# --- the five activity tiles ---------------------------------------------------------------


def spa_art(ctx, x, y, r):
    D.ellipse(ctx, x, y + 10, r * 0.55, r * 0.52)
    D.paint(ctx, P.SKIN)
    D.smooth(ctx, [(x - r * 0.62, y - r * 0.05), (x - r * 0.5, y - r * 0.55), (x, y - r * 0.72),
                   (x + r * 0.5, y - r * 0.55), (x + r * 0.62, y - r * 0.05),
                   (x, y - r * 0.2)], tension=0.8)
    D.paint(ctx, P.PINK, shade=0.2)
    for side in (-1, 1):
        lemon(ctx, x + side * r * 0.24, y + r * 0.08, r * 0.17)
        D.ellipse(ctx, x + side * r * 0.36, y + r * 0.3, r * 0.09, r * 0.05)
        D.fill(ctx, P.CHEEK)
    ctx.arc(x, y + r * 0.3, r * 0.12, 0.3, math.pi - 0.3)
    D.stroke(ctx, width=4)
    for k, (dx, dy, s) in enumerate(((0.62, 0.45, 0.12), (0.74, 0.2, 0.08), (-0.7, 0.4, 0.1))):
        D.ellipse(ctx, x + dx * r, y + dy * r, s * r)
        D.paint(ctx, P.SKY, width=2.5, alpha=0.9)


def lemon(ctx, x, y, r):
    D.ellipse(ctx, x, y, r)
    D.paint(ctx, P.GOLD, width=3)
    D.ellipse(ctx, x, y, r * 0.8)
    D.fill(ctx, D.lighter(P.GOLD, 0.55))
    for k in range(6):
        a = k * math.pi / 3
        ctx.move_to(x, y)
        ctx.line_to(x + r * 0.75 * math.cos(a), y + r * 0.75 * math.sin(a))
        D.stroke(ctx, P.GOLD, 2)


def hospital_art(ctx, x, y, r):
    D.rounded_rect(ctx, x - r * 0.55, y - r * 0.3, r * 1.1, r * 0.8, r * 0.12)
    D.paint(ctx, P.WHITE, shade=0.1)
    ctx.rectangle(x - r * 0.2, y - r * 0.48, r * 0.4, r * 0.18)
    D.paint(ctx, None)
    t, s = r * 0.1, r * 0.28
    D.polygon(ctx, [(x - t, y + 0.1 * r - s), (x + t, y + 0.1 * r - s), (x + t, y + 0.1 * r - t),
                    (x + s, y + 0.1 * r - t), (x + s, y + 0.1 * r + t), (x + t, y + 0.1 * r + t),
                    (x + t, y + 0.1 * r + s), (x - t, y + 0.1 * r + s), (x - t, y + 0.1 * r + t),
                    (x - s, y + 0.1 * r + t), (x - s, y + 0.1 * r - t), (x - t, y + 0.1 * r - t)])
    D.paint(ctx, P.ROSE, width=3)
    with D.saved(ctx):  # a sticking plaster across the corner
        ctx.translate(x + r * 0.45, y - r * 0.45)
        ctx.rotate(-0.7)
        D.rounded_rect(ctx, -r * 0.32, -r * 0.1, r * 0.64, r * 0.2, r * 0.1)
        D.paint(ctx, P.PEACH, width=3)
        ctx.rectangle(-r * 0.1, -r * 0.1, r * 0.2, r * 0.2)
        D.paint(ctx, D.darker(P.PEACH, 0.1), width=2)


def makeup_art(ctx, x, y, r):
    D.ellipse(ctx, x + r * 0.2, y + r * 0.05, r * 0.42)  # compact mirror
    D.paint(ctx, P.LAVENDER, shade=0.2)
    D.ellipse(ctx, x + r * 0.2, y + r * 0.05, r * 0.32)
    D.paint(ctx, P.SKY, width=2.5)
    D.shine(ctx, x + r * 0.1, y - r * 0.08, r * 0.12, r * 0.06)
    with D.saved(ctx):  # lipstick
        ctx.translate(x - r * 0.38, y + r * 0.05)
        ctx.rotate(-0.3)
        D.rounded_rect(ctx, -r * 0.13, 0, r * 0.26, r * 0.42, r * 0.05)
        D.paint(ctx, P.GOLD, shade=0.2)
        D.polygon(ctx, [(-r * 0.1, 0), (-r * 0.1, -r * 0.22), (r * 0.1, -r * 0.38), (r * 0.1, 0)])
        D.paint(ctx, P.LIPS, shade=0.2)
    D.heart(ctx, x + r * 0.2, y + r * 0.05, r * 0.12)
    D.fill(ctx, P.ROSE)


def dress_art(ctx, x, y, r):
    ctx.arc(x, y - r * 0.58, r * 0.1, math.pi, 2.3 * math.pi)  # hanger hook
    D.stroke(ctx, width=4)
    D.polygon(ctx, [(x, y - r * 0.47), (x - r * 0.5, y - r * 0.28), (x + r * 0.5, y - r * 0.28)])
    D.stroke(ctx, width=4)
    D.smooth(ctx, [(x - r * 0.2, y - r * 0.34), (x + r * 0.2, y - r * 0.34),
                   (x + r * 0.2, y - r * 0.02), (x + r * 0.5, y + r * 0.58),
                   (x, y + r * 0.64), (x - r * 0.5, y + r * 0.58), (x - r * 0.2, y - r * 0.02)],
              tension=0.5)
    D.paint(ctx, P.VIOLET, shade=0.3)
    ctx.move_to(x - r * 0.22, y)
    ctx.line_to(x + r * 0.22, y)
    D.stroke(ctx, P.GOLD, 6)
    for k in (-1, 0, 1):
        D.star(ctx, x + k * r * 0.2, y + r * 0.35 - abs(k) * r * 0.05, r * 0.06)
        D.fill(ctx, P.WHITE)


def photo_art(ctx, x, y, r):
    camera(ctx, x, y + r * 0.05, r * 0.6, P.ROSE)
    D.sparkle(ctx, x + r * 0.55, y - r * 0.45, r * 0.14, P.GOLD)


def camera(ctx, x, y, s, colour):
    """A friendly camera: body, lens and flash, about 2 s wide."""
    D.rounded_rect(ctx, x - s * 0.35, y - s * 0.78, s * 0.5, s * 0.3, s * 0.08)
    D.paint(ctx, D.darker(colour, 0.2))
    D.rounded_rect(ctx, x - s, y - s * 0.55, s * 2, s * 1.3, s * 0.28)
    D.paint(ctx, colour, shade=0.25)
    D.ellipse(ctx, x, y + s * 0.1, s * 0.52)
    D.paint(ctx, P.WHITE)
    D.ellipse(ctx, x, y + s * 0.1, s * 0.36)
    D.paint(ctx, D.radial(x - s * 0.1, y, s * 0.4, P.SKY, P.BLUE), width=3)
    D.shine(ctx, x - s * 0.12, y - s * 0.02, s * 0.12, s * 0.07)
    D.rounded_rect(ctx, x + s * 0.55, y - s * 0.4, s * 0.28, s * 0.18, s * 0.06)
    D.paint(ctx, P.GOLD, width=2.5)


TILES = [  # art, tile colour, label
    (spa_art, P.MINT, "Spa"),
    (hospital_art, P.SKY, "Hospital"),
    (makeup_art, P.PINK, "Makeup"),
    (dress_art, P.LAVENDER, "Dress Up"),
    (photo_art, P.PEACH, "Photo"),
]
TILE = 270
TILE_HEIGHT = round(TILE / D.LAYER)


def tile(art, colour, text):
    def draw(ctx, w, h):
        cx, cy, r = w / 2, h / 2 - 4, w / 2 - 8
        D.ellipse(ctx, cx, cy + 6, r)
        D.fill(ctx, D.darker(colour, 0.5))
        D.ellipse(ctx, cx, cy, r)
        D.paint(ctx, P.WHITE)
        D.ellipse(ctx, cx, cy, r - 14)
        D.paint(ctx, D.radial(cx, cy - r * 0.3, r, D.lighter(colour, 0.5), colour), width=3)
        art(ctx, cx, cy - 14, r - 20)
        D.rounded_rect(ctx, cx - 92, cy + r * 0.58, 184, 46, 23)
        D.paint(ctx, P.MAGENTA, shade=0.25)  # the ribbon; the game writes the word on it
    return draw


for _number, (_art, _colour, _text) in enumerate(TILES, start=1):
    add(f"Level_array_{_number}.png", TILE, TILE_HEIGHT, tile(_art, _colour, _text))

B.add_round_button("Home_Button.png", 110, P.TEAL, B.plain(B.house))
B.add_round_button("Menu_Button.png", 100, P.VIOLET, B.plain(B.arrow_left))
