# SPDX-License-Identifier: GPL-3.0-or-later
"""The photo set's backdrops: the studio the shoot starts in and seven places to switch to.
Each place is laid out around the line the girl stands on (x = GIRL_X, left of the screen's
middle) and keeps its busy details to the edges."""

import math
import random

import drawing as D
import girl
import title
from catalog import backdrop
from drawing import P

W, H = 768, 1024 * D.BACKDROP
GROUND = 1050
GIRL_X = 318          # the photo-shoot girl's middle line


def place(name):
    """A photo-set backdrop: the place, then the girl's soft shadow on it where she stands."""
    def register(draw):
        def with_her_shadow(ctx, w, h):
            draw(ctx, w, h)
            y = D.backdrop_y(girl.standing.SOLE_Y)
            D.contact_shadow(ctx, GIRL_X, y, 110, 20, 0.22)
            for x, _ in girl.standing.FEET:
                D.contact_shadow(ctx, x, y, 40, 10, 0.4)
        backdrop(name)(with_her_shadow)
        return draw
    return register


def about_girl(*offsets):
    return [GIRL_X + d for d in offsets]


def sky(ctx, top, bottom):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(D.vertical(0, H, [(0, top), (1, bottom)]))
    ctx.fill()


def ground(ctx, colour, y=GROUND, wave=20):
    ctx.move_to(0, y)
    for x in range(0, W + 64, 64):
        ctx.curve_to(x + 16, y - wave, x + 48, y - wave, x + 64, y)
    ctx.line_to(W, H + 10)
    ctx.line_to(0, H + 10)
    ctx.close_path()
    D.paint(ctx, colour, shade=0.2, width=5)


def cloud(ctx, x, y, s, colour=P.WHITE):
    for dx, dy, r in ((-0.9, 0.2, 0.5), (0, 0, 0.75), (0.9, 0.2, 0.55), (0.4, -0.4, 0.5)):
        D.ellipse(ctx, x + dx * s, y + dy * s, r * s)
        D.paint(ctx, colour, width=3, outline=D.mix(colour, P.OUTLINE, 0.25))


def flower(ctx, x, y, r, colour):
    for k in range(5):
        a = k * 2 * math.pi / 5
        D.ellipse(ctx, x + r * 0.8 * math.cos(a), y + r * 0.8 * math.sin(a), r * 0.55)
        D.paint(ctx, colour, width=2.5)
    D.ellipse(ctx, x, y, r * 0.45)
    D.paint(ctx, P.GOLD, width=2.5)


def tree(ctx, x, y, s, leaves):
    ctx.rectangle(x - s * 0.12, y - s * 0.2, s * 0.24, s * 1.1)
    D.paint(ctx, P.HAIR_LIGHT, shade=0.2, width=4)
    for dx, dy, r in ((-0.45, -0.2, 0.5), (0.45, -0.2, 0.5), (0, -0.6, 0.6), (0, -0.1, 0.55)):
        D.ellipse(ctx, x + dx * s, y + dy * s, r * s)
        D.paint(ctx, leaves, width=4)


def edges(seed, count, draw_one, margin=170):
    """Details scattered near the left and right edges, away from the girl."""
    rng = random.Random(seed)
    for i in range(count):
        x = rng.uniform(10, margin) if i % 2 else rng.uniform(W - margin, W - 10)
        draw_one(rng, x, rng.uniform(80, GROUND - 40))


@place("PS_BG_iPad.png")
def studio(ctx, w, h):
    sky(ctx, P.LAVENDER, P.PINK)
    for x in about_girl(-264, 264):  # spotlight beams
        ctx.move_to(x - 30, 0)
        ctx.line_to(x + 30, 0)
        ctx.line_to(GIRL_X + (x - GIRL_X) * 0.2 + 200, GROUND)
        ctx.line_to(GIRL_X + (x - GIRL_X) * 0.2 - 200, GROUND)
        ctx.close_path()
        D.fill(ctx, P.WHITE, 0.25)
    D.rounded_rect(ctx, GIRL_X - 264, 120, 528, 1000, 40)  # the paper backdrop
    D.paint(ctx, D.vertical(120, 1120, [(0, P.CREAM), (1, P.PEACH)]), width=5)
    ground(ctx, D.mix(P.PEACH, P.ROSE, 0.35), wave=0)
    for x in about_girl(-296, 296):
        ctx.rectangle(x - 8, 300, 16, 800)
        D.paint(ctx, P.OUTLINE, outline=None, alpha=0.6)
        D.rounded_rect(ctx, x - 50, 220, 100, 90, 20)
        D.paint(ctx, P.VIOLET, shade=0.25, width=4)
    for k in range(9):
        D.sparkle(ctx, GIRL_X - 224 + k * 56, 160 + (k % 3) * 30, 10, P.GOLD)


@place("PS_BG_01.png")
def garden(ctx, w, h):
    sky(ctx, P.SKY, D.lighter(P.SKY, 0.6))
    cloud(ctx, 140, 180, 60)
    cloud(ctx, 620, 260, 50)
    for x in about_girl(-300, 300):
        tree(ctx, x, 820, 180, D.mix(P.TEAL, P.MINT, 0.3))
    ground(ctx, D.mix(P.MINT, P.TEAL, 0.35))
    edges(1, 18, lambda r, x, y: flower(ctx, x, GROUND + 30 + r.uniform(0, 250), r.uniform(14, 22),
                                        r.choice([P.ROSE, P.WHITE, P.VIOLET])), margin=260)


@place("PS_BG_02.png")
def beach(ctx, w, h):
    sky(ctx, D.mix(P.SKY, P.BLUE, 0.2), D.lighter(P.SKY, 0.5))
    D.ellipse(ctx, 620, 180, 70)
    D.paint(ctx, P.GOLD, width=4)
    ctx.rectangle(0, 800, W, 260)
    D.paint(ctx, D.vertical(800, 1060, [(0, P.BLUE), (1, P.TEAL)]), width=4)
    for y in (850, 920, 990):
        for x in range(0, W, 96):
            ctx.arc(x + 48, y, 24, math.pi * 1.1, math.pi * 1.9)
            D.stroke(ctx, P.WHITE, 4, alpha=0.7)
    ground(ctx, P.PEACH, wave=14)
    for x, y in zip(about_girl(-280, 280), (1180, 1250)):
        D.star(ctx, x, y, 30)
        D.paint(ctx, P.ROSE, width=3)


@place("PS_BG_03.png")
def starry_night(ctx, w, h):
    sky(ctx, D.mix(P.VIOLET, P.BLUE, 0.5), P.VIOLET)
    title.crescent(ctx, 600, 200, 80, P.CREAM)
    rng = random.Random(3)
    for _ in range(60):
        D.sparkle(ctx, rng.uniform(0, W), rng.uniform(0, GROUND), rng.uniform(4, 12), P.WHITE)
    ground(ctx, D.mix(P.VIOLET, P.LAVENDER, 0.4))


@place("PS_BG_04.png")
def ballroom(ctx, w, h):
    sky(ctx, D.mix(P.ROSE, P.LAVENDER, 0.5), P.PINK)
    for x in about_girl(-300, -170, 170, 300):  # pillars
        ctx.rectangle(x - 34, 120, 68, GROUND - 120)
        D.paint(ctx, P.CREAM, shade=0.2, width=4)
        D.rounded_rect(ctx, x - 46, 100, 92, 40, 10)
        D.paint(ctx, P.GOLD, shade=0.2, width=4)
    for k in range(7):  # a chandelier
        D.ellipse(ctx, GIRL_X + (k - 3) * 46, 150 + abs(k - 3) * -10 + 40, 12, 18)
        D.paint(ctx, P.GOLD, width=3)
    ctx.arc(GIRL_X, 80, 150, 0.3, math.pi - 0.3)
    D.stroke(ctx, P.GOLD, 6)
    ground(ctx, D.mix(P.ROSE, P.MAGENTA, 0.2), wave=0)
    for x in range(0, W, 96):
        D.polygon(ctx, [(x, GROUND + 60), (x + 48, GROUND + 20), (x + 96, GROUND + 60), (x + 48, GROUND + 100)])
        D.fill(ctx, P.WHITE, 0.3)


@place("PS_BG_05.png")
def candy_land(ctx, w, h):
    sky(ctx, P.PINK, P.MINT)
    for k, x in enumerate(about_girl(-300, 300, -220, 220)):
        y = 900 if k < 2 else 1000
        ctx.rectangle(x - 8, y - 300, 16, 320)
        D.paint(ctx, P.WHITE, width=4)
        D.ellipse(ctx, x, y - 320, 60)
        D.paint(ctx, (P.ROSE, P.VIOLET, P.TEAL, P.GOLD)[k], width=4)
        ctx.arc(x, y - 320, 34, 0, math.pi * 1.5)
        D.stroke(ctx, P.WHITE, 8)
    cloud(ctx, GIRL_X, 160, 56, P.PINK)
    ground(ctx, D.mix(P.PINK, P.ROSE, 0.4))
    edges(5, 14, lambda r, x, y: (D.ellipse(ctx, x, GROUND + 40 + r.uniform(0, 240), 16),
                                  D.paint(ctx, r.choice([P.GOLD, P.TEAL, P.VIOLET]), width=3)), margin=240)


@place("PS_BG_06.png")
def winter(ctx, w, h):
    sky(ctx, D.mix(P.SKY, P.LAVENDER, 0.4), P.WHITE)
    for x in about_girl(-300, 300):
        D.polygon(ctx, [(x, 520), (x + 110, 900), (x - 110, 900)])
        D.paint(ctx, D.mix(P.TEAL, P.BLUE, 0.3), width=4)
        D.polygon(ctx, [(x, 520), (x + 50, 690), (x - 50, 690)])
        D.fill(ctx, P.WHITE, 0.8)
    ground(ctx, P.WHITE, wave=26)
    rng = random.Random(6)
    for _ in range(70):
        D.ellipse(ctx, rng.uniform(0, W), rng.uniform(0, H), rng.uniform(3, 8))
        D.fill(ctx, P.WHITE, 0.9)


@place("PS_BG_07.png")
def blossom_park(ctx, w, h):
    sky(ctx, D.lighter(P.SKY, 0.3), P.PINK)
    for x in about_girl(-310, 310):
        tree(ctx, x, 760, 220, P.PINK)
    ground(ctx, D.mix(P.MINT, P.PINK, 0.3))
    title.scatter_petals(ctx, 7, 40, (0, 0, W, H), [P.ROSE, P.WHITE, P.PINK], size=(9, 16))
