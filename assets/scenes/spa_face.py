# SPDX-License-Identifier: GPL-3.0-or-later
"""The spa girl lying back with a towel on her hair: her face and shoulders and every layer the
spa lays on it (eyes, lids, brows, dirt, pimples, foam, masks, slices, pouches, nose strip).

All of it is drawn once in the screen layer's coordinates; each picture is the window of that
drawing centred where the game places the sprite, so the layers line up exactly."""

import math
import random

import cairo

import drawing as D
import shading
from catalog import add
from drawing import P, at

EYES = [(266, 650), (505, 650)]      # eye centres (layer points)
EYE_RX, EYE_RY = 58, 47              # eye opening, view units
NOSE = (385, 560)
MOUTH = (385, 478)
FACE_OUTLINE = [(385, 868), (525, 852), (590, 782), (606, 680), (596, 580), (562, 498),
                (512, 438), (452, 400), (385, 388), (318, 400), (258, 438), (208, 498),
                (174, 580), (164, 680), (180, 782), (245, 852)]
SKIN_LINE = D.darker(P.SKIN_SHADE, 0.25)


def face_path(ctx, inset=0.0):
    cx, cy = at(385, 630)
    pts = []
    for x, y in FACE_OUTLINE:
        vx, vy = at(x, y)
        d = math.hypot(vx - cx, vy - cy)
        pts.append((vx - (vx - cx) * inset / d, vy - (vy - cy) * inset / d))
    D.smooth(ctx, pts)


def eye_path(ctx, index, grow=0.0):
    x, y = at(*EYES[index])
    D.ellipse(ctx, x, y, EYE_RX + grow, EYE_RY + grow)


def both_eyes(ctx, grow=0.0):
    for i in range(2):
        eye_path(ctx, i, grow)


def mouth_path(ctx):
    x, y = at(*MOUTH)
    ctx.move_to(x - 40, y - 6)
    ctx.curve_to(x - 20, y + 20, x + 20, y + 20, x + 40, y - 6)
    ctx.curve_to(x + 16, y + 2, x - 16, y + 2, x - 40, y - 6)
    ctx.close_path()


# --- the body: hair, shoulders in a robe, the face with its eye openings -------------------


def hair_path(ctx):
    D.smooth(ctx, [at(385, 1000), at(600, 960), at(700, 780), at(720, 560), at(700, 330),
                   at(610, 250), at(560, 420), at(590, 620), at(385, 560), at(180, 620),
                   at(210, 420), at(160, 250), at(70, 330), at(50, 560), at(70, 780),
                   at(170, 960)], tension=0.8)


def hair(ctx):
    hair_path(ctx)
    ctx.set_source(D.vertical(0, 900, [(0, D.lighter(P.HAIR, 0.15)), (1, D.darker(P.HAIR, 0.1))]))
    ctx.fill_preserve()
    shading.model(ctx, P.HAIR, running_off=True)
    D.paint(ctx, None)
    for side in (-1, 1):  # strands catching the light
        ctx.move_to(*at(385 + side * 270, 820))
        ctx.curve_to(*at(385 + side * 320, 650), *at(385 + side * 300, 480),
                     *at(385 + side * 255, 330))
        D.stroke(ctx, P.HAIR_LIGHT, 7)


ROBE = [at(-70, 40), at(-70, 262), at(60, 330), at(300, 350), at(385, 260), at(470, 350),
        at(710, 330), at(840, 262), at(840, 40)]
BODY_RIGHT = 359 + 760 / 2       # the body picture's right edge (layer x); the screen goes on to 768


def robe(ctx):
    """The bathrobe over her shoulders, running off both sides of the screen: the body picture
    holds all of it but the strip right of BODY_RIGHT, which the backdrop draws (robe_beyond)."""
    D.smooth(ctx, ROBE, tension=0.6)
    D.paint(ctx, P.WHITE, shade=0.12)
    for side in (-1, 1):  # the robe's pink lapels
        def lapel(c, side=side):
            c.move_to(*at(385 + side * 92, 345))
            c.curve_to(*at(385 + side * 60, 300), *at(385 + side * 20, 240), *at(385, 200))
        D.tube(ctx, lapel, P.ROSE, 22)


def robe_beyond(ctx):
    """The robe right of the body picture, drawn on the spa backdrop (backdrop units, y down)."""
    with D.saved(ctx):
        ctx.scale(1, 0.8 * D.BACKDROP / D.LAYER)   # backdrop units -> the layer's view units
        with D.clipped(ctx, lambda c: c.rectangle(BODY_RIGHT - 6, 0, 200, 2000)):
            D.smooth(ctx, ROBE, tension=0.6)
            D.paint(ctx, P.WHITE, shade=0.12)


def neck(ctx):
    D.polygon(ctx, [at(328, 440), at(442, 440), at(452, 330), at(385, 262), at(318, 330)])
    D.paint(ctx, P.SKIN_SHADE)


def face_features(ctx):
    with D.clipped(ctx, hair_path):  # the face's shadow on the hair beside it
        face_path(ctx)
        D.stroke(ctx, P.HAIR_SHADE, 56, alpha=0.55)
    face_path(ctx)
    ctx.set_source(D.radial(*at(350, 680), 320, P.SKIN_LIGHT, D.mix(P.SKIN, P.SKIN_SHADE, 0.6)))
    ctx.fill_preserve()
    shading.model(ctx, P.SKIN)
    D.paint(ctx, None)
    for x, y in ((262, 546), (508, 546)):
        D.ellipse(ctx, *at(x, y), 46, 26)
        ctx.set_source(D.radial(*at(x, y), 46, P.CHEEK, P.CHEEK, 0.75, 0.0))
        ctx.fill()
    nx, ny = at(*NOSE)
    ctx.move_to(nx - 16, ny + 4)
    ctx.curve_to(nx - 10, ny + 16, nx + 10, ny + 16, nx + 16, ny + 4)
    D.stroke(ctx, SKIN_LINE, 4)
    for side in (-1, 1):
        D.ellipse(ctx, nx + side * 8, ny + 6, 3, 2.2)
        D.fill(ctx, SKIN_LINE)
    mouth_path(ctx)
    D.paint(ctx, P.LIPS, width=3)


def draw_body(ctx, w, h):
    hair(ctx)
    robe(ctx)
    neck(ctx)
    face_features(ctx)
    D.cut(ctx, both_eyes)


# --- the eyes and brows ----------------------------------------------------------------


def draw_eye_whites(ctx, w, h):
    both_eyes(ctx, grow=10)
    D.fill(ctx, P.EYE_WHITE)
    for x, y in EYES:  # the upper lid's shadow
        vx, vy = at(x, y)
        D.ellipse(ctx, vx, vy - EYE_RY, EYE_RX + 10, 24)
        D.fill(ctx, P.SKIN_SHADE, 0.45)


def draw_eyeballs(ctx, w, h):
    for x, y in EYES:
        vx, vy = at(x, y)
        D.ellipse(ctx, vx, vy + 3, 38)
        D.paint(ctx, D.radial(vx - 8, vy - 10, 44, D.lighter(P.IRIS, 0.3), P.IRIS), width=3)
        D.ellipse(ctx, vx, vy + 4, 19)
        D.fill(ctx, D.darker(P.IRIS, 0.6))
        D.ellipse(ctx, vx - 13, vy - 12, 11, 12)
        D.fill(ctx, P.WHITE)
        D.ellipse(ctx, vx + 13, vy + 18, 5)
        D.fill(ctx, P.WHITE, 0.9)


def draw_eye_lines(ctx, w, h):
    for x, y in EYES:
        vx, vy = at(x, y)
        D.ellipse(ctx, vx, vy, EYE_RX, EYE_RY)
        D.stroke(ctx, width=3)
        ctx.save()
        ctx.translate(vx, vy)
        ctx.scale(EYE_RX, EYE_RY)
        ctx.arc(0, 0, 1, math.pi * 1.02, math.pi * 1.98)
        ctx.restore()
        D.stroke(ctx, width=8)


def draw_eye_lashes(ctx, w, h):
    for index, (x, y) in enumerate(EYES):
        vx, vy = at(x, y)
        outer = -1 if index == 0 else 1
        for k in range(3):
            a = math.pi * (1.5 + outer * (0.22 + 0.12 * k))
            x0, y0 = vx + EYE_RX * math.cos(a), vy + EYE_RY * math.sin(a)
            ctx.move_to(x0, y0)
            ctx.curve_to(x0 + outer * 6, y0 - 8, x0 + outer * 12, y0 - 12, x0 + outer * 20,
                         y0 - 12 + k * 4)
            D.stroke(ctx, width=5)


def draw_closed_lids(ctx, w, h):
    for index, (x, y) in enumerate(EYES):
        vx, vy = at(x, y)
        eye_path(ctx, index, grow=5)
        D.fill(ctx, D.mix(P.SKIN, P.SKIN_SHADE, 0.3))
        with D.clipped(ctx, lambda c: eye_path(c, index, grow=5)):
            D.ellipse(ctx, vx, vy - EYE_RY - 4, EYE_RX + 10, EYE_RY)
            D.fill(ctx, P.SKIN_SHADE, 0.5)
        ctx.save()
        ctx.translate(vx, vy + 6)
        ctx.scale(EYE_RX - 4, EYE_RY * 0.55)
        ctx.arc_negative(0, 0, 1, math.pi * 0.97, math.pi * 0.03)
        ctx.restore()
        D.stroke(ctx, width=6)
        for k in (-2, -1, 0, 1, 2):
            a = math.pi * (0.5 + 0.16 * k)
            x0 = vx + (EYE_RX - 4) * math.cos(a)
            y0 = vy + 6 + EYE_RY * 0.55 * math.sin(a)
            ctx.move_to(x0, y0)
            ctx.line_to(x0 + 4 * k, y0 + 12)
            D.stroke(ctx, width=4)


BROWS = [[(330, 708), (290, 724), (248, 730), (200, 708)],
         [(440, 708), (480, 724), (522, 730), (570, 708)]]
BROW_COLOUR = D.darker(P.HAIR, 0.35)


def draw_brows(ctx, w, h):
    for brow in BROWS:
        pts = [at(x, y) for x, y in brow]
        D.smooth(ctx, pts, closed=False)
        D.stroke(ctx, BROW_COLOUR, 15)


def stray_hair(position, lean):
    """One messy brow hair standing out of the brow, to be plucked."""
    def draw(ctx, w, h):
        x, y = at(*position)
        for k, (dx, length) in enumerate(((-5, 26), (4, 32), (11, 22))):
            ctx.move_to(x + dx, y + 6)
            ctx.curve_to(x + dx + lean * 6, y - length * 0.4, x + dx + lean * 14,
                         y - length * 0.7, x + dx + lean * (16 + 3 * k), y - length)
            D.stroke(ctx, BROW_COLOUR, 4)
    return draw


BROW_HAIRS = {
    "Left": [(318, 711), (287, 722), (242, 729), (204, 706)],
    "Right": [(455, 713), (483, 723), (525, 729), (573, 707)],
}

# --- what the care steps add and remove ----------------------------------------------------


def inside_face(draw):
    def clipped_draw(ctx, w, h):
        with D.clipped(ctx, face_path):
            draw(ctx, w, h)
    return clipped_draw


@inside_face
def draw_soap_dirt(ctx, w, h):
    rng = random.Random(41)
    for _ in range(16):
        x, y = at(rng.uniform(200, 570), rng.uniform(420, 820))
        if any(math.hypot(x - ex, (y - ey) * 1.2) < 70 for ex, ey in map(lambda e: at(*e), EYES)):
            continue
        D.ellipse(ctx, x, y, rng.uniform(22, 44), rng.uniform(14, 26), rng.uniform(0, 3))
        D.fill(ctx, (0.55, 0.4, 0.28), 0.28)


@inside_face
def draw_dirty_spots(ctx, w, h):
    rng = random.Random(52)
    for cx in (262, 508, 385):
        for _ in range(6 if cx != 385 else 3):
            x, y = at(cx + rng.uniform(-55, 55), 557 + rng.uniform(-45, 45))
            D.ellipse(ctx, x, y, rng.uniform(5, 8))
            D.fill(ctx, (0.5, 0.33, 0.25), 0.55)


def under_eye_dirt(index):
    def draw(ctx, w, h):
        x, y = at(*EYES[index])

        def below_the_eye(c):
            c.rectangle(x - 80, y, 160, 120)
            eye_path(c, index, grow=4)
            c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        with D.clipped(ctx, below_the_eye):
            D.ellipse(ctx, x, y + 18, EYE_RX + 2, EYE_RY + 14)
            ctx.set_source(D.radial(x, y + 30, EYE_RX + 10, (0.55, 0.42, 0.55), (0.55, 0.42, 0.55),
                                    0.55, 0.0))
            ctx.fill()
    return draw


def draw_nose_dirt(ctx, w, h):
    rng = random.Random(63)
    nx, ny = at(*NOSE)
    for _ in range(14):
        D.ellipse(ctx, nx + rng.uniform(-26, 26), ny + rng.uniform(-22, 4), rng.uniform(1.8, 3.2))
        D.fill(ctx, (0.25, 0.18, 0.16), 0.8)


def draw_pimple(ctx, w, h):
    D.ellipse(ctx, w / 2, h / 2, w / 2 - 2)
    ctx.set_source(D.radial(w / 2, h / 2, w / 2, (0.93, 0.42, 0.42), (0.97, 0.6, 0.55), 1, 0))
    ctx.fill()
    D.ellipse(ctx, w / 2, h / 2 + 1, w / 4)
    D.paint(ctx, (0.9, 0.35, 0.38), outline=(0.75, 0.3, 0.35), width=1.5)
    D.ellipse(ctx, w / 2 - 2, h / 2 - 2, 2.5)
    D.fill(ctx, P.WHITE, 0.9)


def mask(colour, fleck, seed):
    def draw(ctx, w, h):
        def shape(c):
            face_path(c, inset=6)
            both_eyes(c, grow=9)
            mouth_x, mouth_y = at(*MOUTH)
            D.ellipse(c, mouth_x, mouth_y + 4, 56, 28)
            c.set_fill_rule(1)
        shape(ctx)
        D.paint(ctx, D.radial(*at(360, 690), 320, D.lighter(colour, 0.3), colour), width=3,
                outline=D.darker(colour, 0.45))
        ctx.set_fill_rule(0)
        with D.clipped(ctx, shape):
            rng = random.Random(seed)
            for _ in range(70):
                D.ellipse(ctx, *at(rng.uniform(190, 580), rng.uniform(400, 840)), rng.uniform(2, 5))
                D.fill(ctx, fleck, 0.55)
            D.shine(ctx, *at(300, 760), 60, 26, alpha=0.35, angle=-0.3)
    return draw


def draw_towel(ctx, w, h):
    outline = [at(125, 778), at(250, 822), at(385, 834), at(520, 822), at(640, 778),
               at(668, 880), at(610, 1000), at(470, 1050), at(300, 1050), at(160, 1000),
               at(100, 880)]
    D.smooth(ctx, outline, tension=0.7)
    D.paint(ctx, P.PINK, shade=0.2)
    for k, y in enumerate((860, 930, 995)):  # folds
        ctx.move_to(*at(140 + k * 25, y - 30))
        ctx.curve_to(*at(300, y + 10), *at(470, y + 10), *at(630 - k * 25, y - 30))
        D.stroke(ctx, D.darker(P.PINK, 0.25), 4)
    ctx.move_to(*at(150, 800))
    ctx.curve_to(*at(300, 850), *at(470, 850), *at(620, 800))
    D.stroke(ctx, P.ROSE, 10)
    D.ellipse(ctx, *at(540, 1010), 60, 40, -0.4)  # the twisted knot
    D.paint(ctx, P.PINK, shade=0.25)
    ctx.move_to(*at(505, 1020))
    ctx.curve_to(*at(540, 990), *at(560, 1030), *at(585, 1000))
    D.stroke(ctx, D.darker(P.PINK, 0.25), 4)


def draw_foam(ctx, w, h):
    for dx, dy, r in ((0, 8, 26), (-24, 10, 19), (24, 12, 20), (-12, -14, 18), (14, -12, 21),
                      (34, -6, 12), (-36, -4, 11)):
        D.ellipse(ctx, w / 2 + dx, h / 2 + dy, r)
        D.paint(ctx, D.radial(w / 2 + dx - r * 0.3, h / 2 + dy - r * 0.3, r * 1.2, P.WHITE,
                              D.mix(P.WHITE, P.SKY, 0.6)), outline=D.mix(P.SKY, P.BLUE, 0.35),
                width=2)
        D.ellipse(ctx, w / 2 + dx - r * 0.35, h / 2 + dy - r * 0.35, r * 0.22)
        D.fill(ctx, P.WHITE)


def lemon_slice(ctx, x, y, r):
    D.ellipse(ctx, x, y, r)
    D.paint(ctx, P.GOLD, width=P.OUTLINE_WIDTH_SMALL)
    D.ellipse(ctx, x, y, r * 0.86)
    D.fill(ctx, P.CREAM)
    for k in range(8):
        a0 = k * math.pi / 4 + 0.06
        ctx.move_to(x + r * 0.12 * math.cos(a0 + 0.33), y + r * 0.12 * math.sin(a0 + 0.33))
        ctx.arc(x, y, r * 0.76, a0, a0 + math.pi / 4 - 0.12)
        ctx.close_path()
        D.fill(ctx, D.lighter(P.GOLD, 0.35))
    D.shine(ctx, x - r * 0.35, y - r * 0.4, r * 0.2, r * 0.1, alpha=0.6)


def draw_lemon_on_eye(ctx, w, h):
    lemon_slice(ctx, w / 2, h / 2, min(w, h) / 2 - 3)


def under_eye_pouch(index):
    def draw(ctx, w, h):
        x, y = at(*EYES[index])
        side = -1 if index == 0 else 1
        ctx.move_to(x - EYE_RX - 4, y + 18)
        ctx.curve_to(x - 30, y + 54, x + 30, y + 54, x + EYE_RX + 4, y + 18)
        ctx.curve_to(x + 40, y + 80, x - 40, y + 80, x - EYE_RX - 4, y + 18)
        ctx.close_path()
        D.paint(ctx, D.mix(P.GOLD, P.PEACH, 0.6), shade=0.25, width=P.OUTLINE_WIDTH_SMALL,
                alpha=0.92)
        D.shine(ctx, x + side * 10, y + 56, 22, 5, alpha=0.6, angle=0)
    return draw


def draw_nose_strip(ctx, w, h):
    """The strip lies across the nose, over every blackhead of the nose dirt."""
    nx, _ = at(386, 547)
    cy = at(*NOSE)[1] - 9                      # the middle of the blackheads
    ctx.move_to(nx - 52, cy - 26)
    ctx.curve_to(nx - 20, cy - 18, nx + 20, cy - 18, nx + 52, cy - 26)
    ctx.curve_to(nx + 58, cy - 6, nx + 58, cy + 10, nx + 50, cy + 22)
    ctx.curve_to(nx + 20, cy + 20, nx - 20, cy + 20, nx - 50, cy + 22)
    ctx.curve_to(nx - 58, cy + 10, nx - 58, cy - 6, nx - 52, cy - 26)
    ctx.close_path()
    D.paint(ctx, P.MINT, shade=0.15, width=P.OUTLINE_WIDTH_SMALL)
    for k in range(-3, 4):
        D.ellipse(ctx, nx + k * 12, cy, 2.2)
        D.fill(ctx, D.darker(P.MINT, 0.3))


FACE_PICTURES = [  # name, size, layer centre, routine
    ("SV_Girl_eyewhitepart.png", (400, 132), (385, 643), draw_eye_whites),
    ("SV_Girl_EyeBall.png", (380, 112), (386, 648), draw_eyeballs),
    ("SV_Girl_Body.png", (760, 880), (359, 518), draw_body),
    ("SV_Girl_Eye_line.png", (420, 130), (385, 647), draw_eye_lines),
    ("SV_Girl_Eye_Lash.png", (460, 150), (384, 652), draw_eye_lashes),
    ("SV_Character_eyebrow.png", (450, 80), (387, 708), draw_brows),
    ("SV_Girl_Soap_Durt.png", (440, 460), (384, 617), draw_soap_dirt),
    ("SV_Dirty_Spot.png", (380, 170), (382, 557), draw_dirty_spots),
    ("SV_Left_EyeDurt.png", (150, 70), (262, 603), under_eye_dirt(0)),
    ("SV_Right_EyeDurt.png", (150, 70), (511, 604), under_eye_dirt(1)),
    ("SV_Nose_Durt.png", (80, 56), (384, 560), draw_nose_dirt),
    ("SV_Girl_Orange_Mask.png", (480, 580), (390, 652), mask(D.mix(P.GOLD, P.ROSE, 0.35), P.WHITE, 1)),
    ("SV_Girl_Green_Mask.png", (480, 580), (390, 652), mask(D.mix(P.MINT, P.TEAL, 0.45), P.CREAM, 2)),
    ("SV_Girl_Purple_Mask.png", (480, 580), (390, 652), mask(D.mix(P.LAVENDER, P.VIOLET, 0.6), P.WHITE, 3)),
    ("SV_Girl_Towel.png", (620, 300), (373, 904), draw_towel),
    ("SV_Girl_EyeClose.png", (400, 132), (383, 645), draw_closed_lids),
    ("SV_Use_Pouch_Left.png", (150, 64), (273, 585), under_eye_pouch(0)),
    ("SV_Use_Pouch_Right.png", (150, 64), (504, 585), under_eye_pouch(1)),
    ("SV_Use_Nose.png", (124, 106), (386, 547), draw_nose_strip),
]
for _name, (_w, _h), (_x, _y), _draw in FACE_PICTURES:
    add(_name, _w, _h, _draw, ("layer", _x, _y))

for _side, _points in BROW_HAIRS.items():
    for _number, _point in enumerate(_points, start=1):
        add(f"SV_Eye_Brow_{_side}_0{_number}.png", 44, 46, stray_hair(_point, -1 if _side == "Left" else 1),
            ("layer", *_point))

add("SV_Girl_Pimple.png", 34, 32, draw_pimple)
add("SV_Soap_Foam.png", 100, 84, draw_foam)
add("SV_Girl_Use_Lemon.png", 100, 94, draw_lemon_on_eye)
