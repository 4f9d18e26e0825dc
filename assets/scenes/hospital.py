# SPDX-License-Identifier: GPL-3.0-or-later
"""The hospital room, the girl's injured leg with every injury and dressing that the treatment
lays on it, the blinking hand hint, and the tool strip with its tools.

The leg and all that lies on it are drawn in the screen layer's coordinates, each picture being
the window centred where the game places it, so injuries and dressings sit on the leg."""

import math
import random

import drawing as D
import shading
from catalog import add, backdrop, picture, stand_on_shelf
from drawing import P, at

SMALL = P.OUTLINE_WIDTH_SMALL
LEG_OUTLINE = [(82, 1180), (78, 1000), (80, 860), (84, 760), (96, 680), (118, 600), (140, 540),
               (164, 470), (186, 410), (200, 350), (204, 300), (194, 250), (206, 205), (300, 190),
               (420, 192), (488, 205), (500, 235), (470, 262), (400, 290), (365, 330),
               (372, 380), (392, 440), (408, 520), (418, 600), (420, 700), (420, 800),
               (421, 900), (424, 1000), (430, 1180)]
BRUISE = (0.55, 0.45, 0.8)
SORE = (0.9, 0.35, 0.4)


def leg_path(ctx, dx=0.0, dy=0.0):
    D.smooth(ctx, [(x + dx, y + dy) for x, y in map(lambda p: at(*p), LEG_OUTLINE)], tension=0.7)


def on_leg(draw):
    """Keep a mark inside the leg's outline."""
    def clipped(ctx, w, h):
        with D.clipped(ctx, leg_path):
            draw(ctx, w, h)
    return clipped


def draw_leg(ctx, w, h):
    leg_path(ctx)
    ctx.set_source(D.radial(*at(220, 760), 540, P.SKIN_LIGHT, D.mix(P.SKIN, P.SKIN_SHADE, 0.7)))
    ctx.fill_preserve()
    shading.model(ctx, P.SKIN, running_off=True)
    D.paint(ctx, None)
    with D.clipped(ctx, leg_path):
        ctx.move_to(*at(60, 1035))  # shorts
        ctx.curve_to(*at(200, 1010), *at(330, 1010), *at(460, 1035))
        ctx.line_to(*at(460, 1200))
        ctx.line_to(*at(60, 1200))
        ctx.close_path()
        D.paint(ctx, P.VIOLET, shade=0.2)
        for k in range(9):
            D.ellipse(ctx, *at(90 + k * 42, 1022 + (2 if k % 2 else -2)), 22, 12)
            D.paint(ctx, P.LAVENDER, width=3)
    for k in (-1, 1):  # knee creases and toes
        ctx.arc(*at(262 + k * 30, 700), 22, 0.6, 2.4)
        D.stroke(ctx, P.SKIN_SHADE, 4)
    for k in range(4):
        ctx.arc(*at(478 - k * 22, 222 + k * 4), 12, -1.2, 1.0)
        D.stroke(ctx, D.darker(P.SKIN_SHADE, 0.2), 3)


def draw_leg_shadow(ctx, w, h):
    for grow, alpha in ((18, 0.08), (10, 0.1), (4, 0.12)):
        leg_path(ctx, 14, 12)
        ctx.set_line_width(grow * 2)
        ctx.set_source_rgba(*P.OUTLINE, alpha)
        ctx.stroke_preserve()
        ctx.fill()


def blob(colour, core, rx, ry, seed):
    """A soft round mark (bruise, sore, rash) centred in its picture."""
    @on_leg
    def draw(ctx, w, h):
        x, y = ctx.device_to_user(w / 2, h / 2)
        D.ellipse(ctx, x, y, rx, ry)
        ctx.set_source(D.radial(x, y, rx, core, colour, 0.95, 0.0))
        ctx.fill()
        rng = random.Random(seed)
        for _ in range(5):
            D.ellipse(ctx, x + rng.uniform(-rx, rx) * 0.5, y + rng.uniform(-ry, ry) * 0.5,
                      rng.uniform(3, 6))
            D.fill(ctx, core, 0.7)
    return draw


def scrape(seed):
    @on_leg
    def draw(ctx, w, h):
        x, y = ctx.device_to_user(w / 2, h / 2)
        D.ellipse(ctx, x, y, 34, 22, -0.3)
        ctx.set_source(D.radial(x, y, 34, SORE, D.mix(SORE, P.PINK, 0.5), 0.9, 0.2))
        ctx.fill()
        rng = random.Random(seed)
        for _ in range(4):
            x0 = x + rng.uniform(-24, 10)
            y0 = y + rng.uniform(-12, 12)
            ctx.move_to(x0, y0)
            ctx.line_to(x0 + rng.uniform(14, 26), y0 - rng.uniform(4, 10))
            D.stroke(ctx, D.darker(SORE, 0.3), 3)
    return draw


@on_leg
def draw_dirt(ctx, w, h):
    rng = random.Random(81)
    x, y = ctx.device_to_user(w / 2, h / 2)
    for _ in range(14):
        D.ellipse(ctx, x + rng.uniform(-110, 110), y + rng.uniform(-100, 100), rng.uniform(16, 34),
                  rng.uniform(10, 20), rng.uniform(0, 3))
        D.fill(ctx, (0.55, 0.42, 0.3), 0.35)
    for _ in range(40):
        D.ellipse(ctx, x + rng.uniform(-120, 120), y + rng.uniform(-110, 110), rng.uniform(2, 4))
        D.fill(ctx, (0.45, 0.33, 0.25), 0.6)


def draw_cream_blob(ctx, w, h):
    x, y = ctx.device_to_user(w / 2, h / 2)
    D.smooth(ctx, [(x - 36, y + 6), (x - 26, y - 20), (x, y - 30), (x + 28, y - 18), (x + 38, y + 8),
                   (x + 18, y + 28), (x - 16, y + 28)], tension=0.9)
    D.paint(ctx, D.radial(x - 10, y - 12, 44, P.WHITE, D.mix(P.WHITE, P.PINK, 0.4)), width=SMALL)
    ctx.arc(x, y, 14, 0.5, 4.6)
    D.stroke(ctx, D.mix(P.WHITE, P.PINK, 0.6), 4)


PAD = D.mix(P.PINK, P.ROSE, 0.35)     # tinted, so a pad reads on the white shelf and the skin


def cotton_pad(ctx, x, y, rx, ry, width=P.OUTLINE_WIDTH):
    D.ellipse(ctx, x, y, rx, ry)
    ctx.set_source(D.radial(x - rx * 0.3, y - ry * 0.3, rx * 1.2, D.lighter(PAD, 0.45), PAD))
    ctx.fill_preserve()
    shading.model(ctx, PAD, rim=True)
    D.paint(ctx, None, width=width)
    for i in range(-2, 3):
        for j in range(-2, 3):
            if (i * i) / 6.5 + (j * j) / 5.5 < 1:
                D.ellipse(ctx, x + i * rx * 0.3, y + j * ry * 0.3, 2.4)
                D.fill(ctx, D.darker(P.ROSE, 0.25), 0.8)


def draw_pad_on_leg(ctx, w, h):
    x, y = ctx.device_to_user(w / 2, h / 2)
    cotton_pad(ctx, x, y, w / 2 - 4, h / 2 * D.LAYER - 6)


def band(start, end, thickness, colour, texture):
    """One wrap across the leg along start -> end, kept inside the leg's (slightly grown) outline."""
    def path(ctx):
        (x0, y0), (x1, y1) = at(*start), at(*end)
        a = math.atan2(y1 - y0, x1 - x0)
        ux, uy = math.cos(a), math.sin(a)
        nx, ny = -uy * thickness / 2, ux * thickness / 2
        x0, y0, x1, y1 = x0 - ux * 60, y0 - uy * 60, x1 + ux * 60, y1 + uy * 60
        D.polygon(ctx, [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])

    def draw(ctx, w, h):
        with D.clipped(ctx, leg_path):
            path(ctx)
            D.paint(ctx, colour, shade=0.15, width=SMALL)
            with D.clipped(ctx, path):
                texture(ctx, start, end)
    return draw


def gauze(ctx, start, end):
    (x0, y0), (x1, y1) = at(*start), at(*end)
    for k in range(-8, 9):
        ctx.move_to(x0 + k * 24 - 60, y0 - 60)
        ctx.line_to(x1 + k * 24 + 60, y1 + 60)
    D.stroke(ctx, D.mix(P.CREAM, P.PEACH, 0.8), 2)


def plaster(ctx, start, end):
    (x0, y0), (x1, y1) = at(*start), at(*end)
    ctx.move_to(x0 - 80, y0 + 2)
    ctx.line_to(x1 + 80, y1 + 2)
    D.stroke(ctx, P.WHITE, 6, alpha=0.5)


BANDAGE_RUNS = [((138, 550), (423, 647)), ((155, 526), (425, 595)), ((176, 469), (420, 536)),
                ((186, 442), (421, 504))]
PLASTER_RUNS = [((399, 896), (100, 682)), ((411, 822), (103, 658)), ((411, 761), (119, 605)),
                ((406, 813), (223, 751))]
CAST = D.mix(P.SKY, P.BLUE, 0.2)


def finished_cast(ctx, w, h):
    for start, end in PLASTER_RUNS:
        band(start, end, 92, CAST, plaster)(ctx, w, h)
    with D.clipped(ctx, leg_path):
        D.heart(ctx, *at(300, 800), 22)
        D.paint(ctx, P.ROSE, width=SMALL)
        D.star(ctx, *at(190, 700), 20)
        D.paint(ctx, P.GOLD, width=SMALL)
        D.sparkle(ctx, *at(350, 690), 14, P.WHITE)


@backdrop("Hospital_BG_iPad.png")
def hospital_backdrop(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(D.vertical(0, h, [(0, D.mix(P.MINT, P.SKY, 0.4)), (1, P.MINT)]))
    ctx.fill()
    D.rounded_rect(ctx, 520, 90, 210, 260, 30)  # window
    D.paint(ctx, D.vertical(90, 350, [(0, P.SKY), (1, P.WHITE)]), width=8, outline=P.WHITE)
    D.ellipse(ctx, 600, 180, 40, 26)
    D.fill(ctx, P.WHITE)
    D.rounded_rect(ctx, 560, 470, 130, 130, 26)  # the red-cross sign
    D.paint(ctx, P.WHITE, shade=0.1)
    D.polygon(ctx, [(610, 490), (640, 490), (640, 520), (670, 520), (670, 550), (640, 550),
                    (640, 580), (610, 580), (610, 550), (580, 550), (580, 520), (610, 520)])
    D.paint(ctx, P.ROSE, width=3)
    D.rounded_rect(ctx, 20, 60, 470, 1200, 50)  # the bed the leg rests on
    D.paint(ctx, P.WHITE, shade=0.08, width=6)
    for y in range(160, 1200, 140):
        ctx.move_to(40, y)
        ctx.line_to(470, y)
        D.stroke(ctx, D.mix(P.SKY, P.WHITE, 0.5), 6)
    D.ellipse(ctx, 640, 900, 70, 50)  # a teddy on the chair
    D.paint(ctx, P.PEACH, shade=0.2)
    D.ellipse(ctx, 640, 800, 50, 38)
    D.paint(ctx, P.PEACH, shade=0.2)
    for k in (-1, 1):
        D.ellipse(ctx, 640 + k * 40, 770, 16, 12)
        D.paint(ctx, P.PEACH, width=3)
        D.ellipse(ctx, 640 + k * 16, 798, 4)
        D.fill(ctx, P.OUTLINE)


LEG_PICTURES = [("Hospital_Leg_Shadow.png", draw_leg_shadow), ("Hospital_Leg.png", draw_leg)]
for _name, _draw in LEG_PICTURES:
    add(_name, 560, 1600, _draw, ("layer", 231, 366))

MARKS = [  # name, picture size, layer centre, routine
    ("HV_Ice_Injury_01.png", (76, 66), (260, 846), blob(BRUISE, D.darker(BRUISE, 0.3), 34, 29, 1)),
    ("HV_Ice_Injury_02.png", (76, 66), (195, 816), blob(BRUISE, D.darker(BRUISE, 0.3), 32, 28, 2)),
    ("HV_Ice_Injury_03.png", (76, 66), (149, 762), blob(BRUISE, D.darker(BRUISE, 0.3), 34, 29, 3)),
    ("HV_Ice_Injury_04.png", (76, 66), (111, 717), blob(BRUISE, D.darker(BRUISE, 0.3), 30, 27, 4)),
    ("HV_Cotton_Durt.png", (300, 260), (257, 571), draw_dirt),
    ("HV_Antiseptic_Injury_01.png", (84, 60), (234, 617), scrape(11)),
    ("HV_Antiseptic_Injury_02.png", (84, 60), (352, 533), scrape(12)),
    ("HV_Antiseptic_Injury_03.png", (84, 60), (251, 445), scrape(13)),
    ("HV_Antiseptic_Injury_04.png", (84, 60), (215, 533), scrape(14)),
    ("HV_Injection_Injury_01.png", (70, 62), (351, 881), blob(SORE, D.darker(SORE, 0.3), 24, 21, 21)),
    ("HV_Injection_Injury_02.png", (110, 96), (351, 881), blob(D.mix(SORE, P.PINK, 0.5), SORE, 48, 42, 22)),
    ("HV_Cream_Injury_01.png", (76, 64), (218, 492), blob(D.mix(SORE, P.PINK, 0.4), SORE, 34, 28, 31)),
    ("HV_Cream_Injury_02.png", (76, 64), (343, 474), blob(D.mix(SORE, P.PINK, 0.4), SORE, 34, 28, 32)),
    ("HV_Cream_Injury_03.png", (76, 64), (323, 613), blob(D.mix(SORE, P.PINK, 0.4), SORE, 34, 28, 33)),
    ("HV_Applied_Cream_01.png", (88, 72), (228, 492), draw_cream_blob),
    ("HV_Applied_Cream_02.png", (88, 72), (340, 617), draw_cream_blob),
    ("HV_Applied_Cream_03.png", (88, 72), (346, 482), draw_cream_blob),
    ("HV_Cream_Applied_Cotton_01.png", (96, 80), (230, 496), draw_pad_on_leg),
    ("HV_Cream_Applied_Cotton_02.png", (96, 80), (337, 610), draw_pad_on_leg),
    ("HV_Cream_Applied_Cotton_03.png", (96, 80), (341, 481), draw_pad_on_leg),
]
for _name, (_w, _h), (_x, _y), _draw in MARKS:
    add(_name, _w, _h, _draw, ("layer", _x, _y))

# Wraps grow from their left edge at (112, 541), plaster layers from their right edge at (429, 757).
for _number, (_start, _end) in enumerate(BANDAGE_RUNS, start=1):
    add(f"HV_Applied_Bandage_0{_number}.png", 340, 300, band(_start, _end, 70, P.CREAM, gauze),
        ("layer", 112 + 170, 541))
for _number, (_start, _end) in enumerate(PLASTER_RUNS, start=1):
    add(f"HV_Applied_Plaster_0{_number}.png", 360, 400, band(_start, _end, 92, CAST, plaster),
        ("layer", 429 - 180, 757))
add("HV_Applied_Plaster_05.png", 360, 400, finished_cast, ("layer", 429 - 180, 757))


@picture("HV_Hand_Indication.png", 110, 120)
def pointing_hand(ctx, w, h):
    """A glove pointing up-left at the spot to treat."""
    with D.saved(ctx):
        ctx.translate(w * 0.58, h * 0.6)
        ctx.rotate(-0.7)
        D.rounded_rect(ctx, -12, -62, 24, 60, 12)
        D.paint(ctx, P.WHITE, shade=0.1)
        D.rounded_rect(ctx, -30, -14, 60, 56, 22)
        D.paint(ctx, P.WHITE, shade=0.1)
        for k in range(3):
            ctx.move_to(-12 + k * 12, -12)
            ctx.line_to(-12 + k * 12, 4)
            D.stroke(ctx, P.OUTLINE, 2.5)
        D.rounded_rect(ctx, -26, 36, 52, 16, 6)
        D.paint(ctx, P.ROSE, width=SMALL)


# --- the tool strip ---------------------------------------------------------------------------


@picture("HV_Main_Panel.png", 800, 440)
def strip(ctx, w, h):
    ctx.rectangle(0, 24, w, h)
    D.paint(ctx, D.vertical(24, h, [(0, P.WHITE), (1, P.SKY)]), width=3)
    D.rounded_rect(ctx, -10, 6, w + 20, 36, 16)
    D.paint(ctx, D.mix(P.TEAL, P.MINT, 0.4), shade=0.2, width=3)
    for x in range(60, w, 140):
        D.ellipse(ctx, x, 240, 6)
        D.fill(ctx, D.mix(P.TEAL, P.MINT, 0.5), 0.5)


def ice_cube(ctx, x, y, s):
    D.rounded_rect(ctx, x - s, y - s * 0.9, s * 2, s * 1.8, s * 0.4)
    D.paint(ctx, D.vertical(y - s, y + s, [(0, P.WHITE, 0.95), (1, D.mix(P.SKY, P.BLUE, 0.3), 0.95)]),
            outline=D.mix(P.BLUE, P.OUTLINE, 0.4), width=SMALL)
    D.shine(ctx, x - s * 0.4, y - s * 0.45, s * 0.35, s * 0.16, alpha=0.9)


@picture("HV_Ice_Tray.png", 200, 100)
def ice_tray(ctx, w, h):
    D.rounded_rect(ctx, 6, 24, w - 12, h - 34, 24)
    D.paint(ctx, P.SKY, shade=0.25, rim=True)
    D.rounded_rect(ctx, 20, 34, w - 40, h - 58, 16)
    D.paint(ctx, D.lighter(P.SKY, 0.5), width=SMALL)


for _number in range(1, 5):
    add(f"HV_Ice_0{_number}.png", 56, 50, lambda c, w, h: ice_cube(c, w / 2, h / 2, 23))
@picture("HV_Ice_Use.png", 90, 84)
def ice_in_hand(ctx, w, h):
    ice_cube(ctx, w / 2, h / 2, 36)
    D.sparkle(ctx, w * 0.78, h * 0.22, 10, P.WHITE)


def cotton_ball(ctx, x, y, r):
    for dx, dy, k in ((-0.45, 0.15, 0.6), (0.45, 0.15, 0.6), (0, -0.25, 0.7), (0, 0.2, 0.75)):
        D.ellipse(ctx, x + dx * r, y + dy * r, r * k)
        D.paint(ctx, D.radial(x + dx * r - 4, y + dy * r - 4, r * k, P.WHITE,
                              D.mix(P.WHITE, P.LAVENDER, 0.5)), width=SMALL)


def jar_glass(ctx, w, h, alpha):
    D.rounded_rect(ctx, 14, h * 0.3, w - 28, h * 0.66, 26)
    D.paint(ctx, D.mix(P.SKY, P.WHITE, 0.4), width=SMALL, alpha=alpha)


@picture("HV_Cotton_top.png", 150, 150)
def cotton_jar_back(ctx, w, h):
    D.ellipse(ctx, w / 2, h * 0.2, w / 2 - 16, 18)
    D.paint(ctx, P.ROSE, shade=0.2, width=SMALL, rim=True)
    jar_glass(ctx, w, h, 1.0)



add("HV_Cotton_Panel.png", 150, 150, lambda c, w, h: [cotton_ball(c, w / 2 + dx, h * 0.5 + dy, 26)
                                                     for dx, dy in ((-30, 10), (30, 12), (0, -14), (0, 30))])
@picture("HV_Cotton_bottom.png", 150, 150)
def cotton_jar_front(ctx, w, h):
    D.rounded_rect(ctx, 14, h * 0.62, w - 28, h * 0.34, 24)
    D.paint(ctx, P.TEAL, shade=0.2, width=SMALL, rim=True)
    D.heart(ctx, w / 2, h * 0.79, 12)
    D.fill(ctx, P.WHITE)



add("HV_Cotton_Use.png", 84, 72, lambda c, w, h: cotton_ball(c, w / 2, h / 2 + 4, 30))


def bottle(ctx, x, y, s, colour):
    D.rounded_rect(ctx, x - s * 0.18, y - s * 1.0, s * 0.36, s * 0.3, s * 0.08)
    D.paint(ctx, P.WHITE, shade=0.2, width=SMALL, rim=True)
    D.rounded_rect(ctx, x - s * 0.42, y - s * 0.72, s * 0.84, s * 1.5, s * 0.25)
    D.paint(ctx, colour, shade=0.3, width=SMALL, rim=True)
    D.rounded_rect(ctx, x - s * 0.3, y - s * 0.3, s * 0.6, s * 0.6, s * 0.1)
    D.paint(ctx, P.WHITE, width=SMALL)
    t = s * 0.08
    D.polygon(ctx, [(x - t, y - s * 0.2), (x + t, y - s * 0.2), (x + t, y - t), (x + s * 0.2, y - t),
                    (x + s * 0.2, y + t), (x + t, y + t), (x + t, y + s * 0.2), (x - t, y + s * 0.2),
                    (x - t, y + t), (x - s * 0.2, y + t), (x - s * 0.2, y - t), (x - t, y - t)])
    D.fill(ctx, P.ROSE)


ANTISEPTIC = D.mix((0.85, 0.45, 0.2), P.GOLD, 0.3)
add("HV_Antiseptic_Panel.png", 110, 170, lambda c, w, h: bottle(c, w / 2, h * 0.55, 100, ANTISEPTIC))


@picture("HV_Antiseptic_Use.png", 100, 96)
def antiseptic_swab(ctx, w, h):
    cotton_ball(ctx, w / 2, h / 2 + 8, 34)
    D.ellipse(ctx, w / 2, h / 2 + 8, 26, 20)
    D.fill(ctx, ANTISEPTIC, 0.55)
    D.smooth(ctx, [(w * 0.78, 6), (w * 0.86, 24), (w * 0.78, 32), (w * 0.7, 24)], tension=0.8)
    D.paint(ctx, ANTISEPTIC, width=SMALL)


BARREL = D.mix(P.SKY, P.BLUE, 0.3)
PLUNGER = P.VIOLET


def syringe(fill_level, line=P.OUTLINE_WIDTH):
    """Tilted, needle down-left: the needle tip lands on the injection site when it is placed.
    `line` is the outline width in the syringe's own units (wider when it is drawn small)."""
    def draw(ctx, w, h):
        with D.saved(ctx):
            ctx.translate(w / 2, h / 2)
            ctx.rotate(-0.26)
            D.tube(ctx, lambda c: (c.move_to(-150, 0), c.line_to(-92, 0)), D.mix(P.WHITE, P.SKY, 0.4),
                   line, line * 0.8)
            D.rounded_rect(ctx, -92, -22, 150, 44, 12)
            D.paint(ctx, D.lighter(BARREL, 0.35), width=line, shade=0.25, rim=True)
            if fill_level:
                D.rounded_rect(ctx, -90, -19, 146 * fill_level, 38, 10)
                D.fill(ctx, P.ROSE, 0.9)
            for k in range(1, 6):
                ctx.move_to(-92 + k * 25, -22)
                ctx.line_to(-92 + k * 25, -8)
                D.stroke(ctx, P.OUTLINE, line * 0.7)
            ctx.rectangle(58, -8, 60, 16)
            D.paint(ctx, D.mix(PLUNGER, P.WHITE, 0.45), width=line)
            D.rounded_rect(ctx, 116, -26, 18, 52, 8)
            D.paint(ctx, PLUNGER, shade=0.2, width=line, rim=True)
            D.rounded_rect(ctx, 52, -34, 12, 68, 6)
            D.paint(ctx, PLUNGER, shade=0.2, width=line, rim=True)
    return draw


add("HV_Injection_Use.png", 300, 120, syringe(0))
add("HV_Injection_Half.png", 300, 120, syringe(0.5))
add("HV_Injection_Full.png", 300, 120, syringe(1.0))


@picture("HV_Injection_Panel.png", 160, 70)
def syringe_on_strip(ctx, w, h):
    with D.saved(ctx):
        ctx.translate(w / 2, h / 2)
        ctx.scale(0.5, 0.5)
        ctx.rotate(0.26)
        syringe(0, line=2 * P.OUTLINE_WIDTH_SMALL + 1)(ctx, 0, 0)


CREAM_TUBE = P.ROSE


def tube(ctx, x, y, s, angle, colour):
    """A cream tube whose nozzle points along angle from (x, y)."""
    with D.saved(ctx):
        ctx.translate(x, y)
        ctx.rotate(angle)
        D.rounded_rect(ctx, -s * 0.1, -s * 0.14, s * 0.22, s * 0.28, s * 0.05)
        D.prop(ctx, P.TEAL)
        D.polygon(ctx, [(s * 0.1, -s * 0.22), (s * 1.0, -s * 0.32), (s * 1.0, s * 0.32), (s * 0.1, s * 0.22)])
        D.prop(ctx, colour)
        ctx.rectangle(s * 0.96, -s * 0.34, s * 0.1, s * 0.68)
        D.paint(ctx, D.darker(colour, 0.3))
        D.heart(ctx, s * 0.55, 0, s * 0.12)
        D.fill(ctx, P.WHITE)


add("HV_Cream_Panel.png", 120, 110, lambda c, w, h: tube(c, w / 2, 14, 100, math.pi / 2, CREAM_TUBE))


@picture("HV_Cream_Use.png", 200, 160)
def cream_in_hand(ctx, w, h):
    nozzle = (w / 2 - 80, h / 2 - 60 * D.LAYER)
    tube(ctx, nozzle[0] + 14, nozzle[1] + 12, 150, math.atan2(0.6, 0.8), CREAM_TUBE)
    D.smooth(ctx, [(nozzle[0] - 14, nozzle[1]), (nozzle[0] - 2, nozzle[1] - 12), (nozzle[0] + 10, nozzle[1] - 2),
                   (nozzle[0], nozzle[1] + 10)], tension=0.9)
    D.paint(ctx, P.WHITE, width=SMALL)


for _number in range(1, 4):
    add(f"HV_Cream_Cotton_array_0{_number}.png", 80, 64,
        lambda c, w, h: cotton_pad(c, w / 2, h / 2, w / 2 - 5, h / 2 - 6))


def roll(ctx, w, h, colour, label):
    D.rounded_rect(ctx, 10, h * 0.2, w - 20, h * 0.7, 20)
    D.paint(ctx, colour, shade=0.2, rim=True)
    for k in range(1, 4):
        ctx.move_to(10 + k * (w - 20) / 4, h * 0.22)
        ctx.line_to(10 + k * (w - 20) / 4, h * 0.88)
        D.stroke(ctx, D.darker(colour, 0.2), 2)
    if label:
        D.rounded_rect(ctx, w * 0.25, h * 0.38, w * 0.5, h * 0.34, 8)
        D.paint(ctx, P.WHITE, width=SMALL)
        D.heart(ctx, w / 2, h * 0.55, 10)
        D.fill(ctx, P.ROSE)


add("HV_Bandage_Panel.png", 130, 110, lambda c, w, h: roll(c, w, h, P.CREAM, True))
STRIP_BAND_BOTTOM = 126    # layer y just under the strip's top band, where the tools stand


def add_standing_on_strip(name, placed_y, draw, width=130, height=100):
    """A late tool placed at layer y `placed_y`: its picture reaches down far enough to show `draw`
    (width x height view units) standing under the strip's top band like the other tools."""
    bottom = STRIP_BAND_BOTTOM - height / D.LAYER
    half = placed_y - bottom

    def paint(ctx, w, h):
        ctx.translate(0, (placed_y + half - STRIP_BAND_BOTTOM) * D.LAYER)
        draw(ctx, w, height)
    add(name, width, math.ceil(2 * half), paint)


add_standing_on_strip("HV_Plaster_Bandage.png", 127, lambda c, w, h: roll(c, w, h, CAST, True))
add("HV_Use_Bandage.png", 70, 90, lambda c, w, h: roll(c, w, h, P.CREAM, False))
add("HV_Roller_Plaster.png", 80, 90, lambda c, w, h: roll(c, w, h, CAST, False))


def xray_sheet(ctx, w, h):
    D.rounded_rect(ctx, 12, 10, w - 24, h - 20, 14)
    D.paint(ctx, (0.12, 0.16, 0.3), width=SMALL)
    for x0, y0, x1, y1, width in ((w * 0.5, 22, w * 0.5, h * 0.46, 14), (w * 0.52, h * 0.56, w * 0.54, h - 22, 13)):
        D.tube(ctx, lambda c: (c.move_to(x0, y0), c.line_to(x1, y1)), D.mix(P.WHITE, P.SKY, 0.25), width, 2)
    D.ellipse(ctx, w * 0.51, h * 0.51, 16, 10)
    D.paint(ctx, D.mix(P.WHITE, P.SKY, 0.25), width=2)


add_standing_on_strip("HV_X_Ray_Panel.png", 135, xray_sheet)

# The tools standing on the strip, each as its layers back to front; the first set, then the second.
STRIP_TOOLS = [["HV_Ice_Tray.png"], ["HV_Cotton_top.png", "HV_Cotton_Panel.png", "HV_Cotton_bottom.png"],
               ["HV_Antiseptic_Panel.png"], ["HV_Injection_Panel.png"], ["HV_Cream_Panel.png"]] \
    + [[f"HV_Cream_Cotton_array_0{_number}.png"] for _number in range(1, 4)] \
    + [["HV_Bandage_Panel.png"], ["HV_Plaster_Bandage.png"], ["HV_X_Ray_Panel.png"]]
FIRST_SET = ["HV_Ice_Tray.png", "HV_Cotton_bottom.png", "HV_Antiseptic_Panel.png"]
SECOND_SET = ["HV_Injection_Panel.png", "HV_Cream_Panel.png", "HV_Cream_Cotton_array_01.png"]
for _tool in STRIP_TOOLS:
    stand_on_shelf(_tool)
