# SPDX-License-Identifier: GPL-3.0-or-later
"""The girl's face and shoulders as the icon shows them, drawn as plain vector shapes (the
scalable icon can hold no erased holes nor pictures): big brown eyes, chestnut hair, rosy cheeks."""

import math

import drawing as D
from drawing import P, at

EYES_AT = (132, 721)
HEAD = (132, 712)                 # centre of her face
FACE_RX, FACE_RY = 112, 102       # view units
EYE_DX = 47                       # from EYES_AT to each eye centre
EYE_RX, EYE_RY = 30, 36


def eye_centres():
    x, y = EYES_AT
    return [at(x - EYE_DX, y), at(x + EYE_DX, y)]


def eye_path(ctx, cx, cy):
    D.ellipse(ctx, cx, cy, EYE_RX, EYE_RY)


def open_eye(ctx, cx, cy, side):
    eye_path(ctx, cx, cy)
    D.paint(ctx, P.EYE_WHITE)
    with D.clipped(ctx, lambda c: eye_path(c, cx, cy)):
        D.ellipse(ctx, cx, cy + 4, 24, 28)
        D.paint(ctx, D.radial(cx, cy - 8, 30, D.lighter(P.IRIS, 0.25), P.IRIS), width=2)
        D.ellipse(ctx, cx, cy + 5, 12, 14)
        D.fill(ctx, D.darker(P.IRIS, 0.6))
        D.ellipse(ctx, cx - 8, cy - 8, 8, 9)
        D.fill(ctx, P.WHITE)
        D.ellipse(ctx, cx + 9, cy + 14, 4, 4)
        D.fill(ctx, P.WHITE, 0.9)
        # the upper lid's soft shadow on the eye white
        D.ellipse(ctx, cx, cy - EYE_RY - 10, EYE_RX + 6, 22)
        D.fill(ctx, P.SKIN_SHADE, 0.5)
    # thick upper lash line and two flicks at the outer corner
    ctx.arc(cx, cy, EYE_RX + 1, math.pi * 1.08, math.pi * 1.92)
    D.stroke(ctx, width=6)
    ctx.arc(cx, cy, EYE_RX, math.pi * 0.15, math.pi * 0.85)
    D.stroke(ctx, width=2.5)
    outer = 1 if side > 0 else -1
    for k in range(2):
        a = -0.35 - 0.35 * k
        x0 = cx + outer * (EYE_RX - 2) * math.cos(a)
        y0 = cy + (EYE_RY - 6) * math.sin(a)
        ctx.move_to(x0, y0)
        ctx.line_to(x0 + outer * 12, y0 - 8 - 4 * k)
        D.stroke(ctx, width=4)


def hair_back(ctx):
    hx, hy = at(*HEAD)
    D.smooth(ctx, [(hx - 128, hy - 30), (hx - 120, hy + 90), (hx - 130, hy + 200),
                   (hx - 95, hy + 225), (hx - 60, hy + 160), (hx + 60, hy + 160),
                   (hx + 95, hy + 225), (hx + 130, hy + 200), (hx + 120, hy + 90),
                   (hx + 128, hy - 30), (hx + 70, hy - 128), (hx - 70, hy - 128)])
    D.paint(ctx, P.HAIR, shade=0.15)


def hair_front(ctx):
    hx, hy = at(*HEAD)
    D.smooth(ctx, [(hx - 118, hy + 40), (hx - 112, hy - 40), (hx - 70, hy - 108),
                   (hx + 10, hy - 124), (hx + 85, hy - 100), (hx + 120, hy - 40),
                   (hx + 118, hy + 40), (hx + 100, hy - 22), (hx + 70, hy - 42),
                   (hx + 45, hy - 20), (hx + 15, hy - 48), (hx - 20, hy - 26),
                   (hx - 55, hy - 50), (hx - 85, hy - 24), (hx - 104, hy - 10)], tension=0.8)
    D.paint(ctx, P.HAIR, shade=0.2)
    # a soft shine band across the crown
    ctx.arc(hx - 5, hy - 20, 92, math.pi * 1.2, math.pi * 1.55)
    D.stroke(ctx, P.HAIR_LIGHT, 9)
    # the moon-petal clip
    px, py = hx + 82, hy - 92
    for k in range(5):
        a = k * 2 * math.pi / 5 - math.pi / 2
        D.ellipse(ctx, px + 16 * math.cos(a), py + 16 * math.sin(a), 14, 11, a)
        D.paint(ctx, P.ROSE, width=2.5)
    D.ellipse(ctx, px, py, 9)
    D.paint(ctx, P.GOLD, width=2.5)


def face(ctx):
    hx, hy = at(*HEAD)
    for side in (-1, 1):  # ears
        D.ellipse(ctx, hx + side * (FACE_RX - 4), hy + 12, 16, 22)
        D.paint(ctx, P.SKIN)
    D.ellipse(ctx, hx, hy, FACE_RX, FACE_RY)
    D.paint(ctx, P.SKIN)
    for side in (-1, 1):
        D.ellipse(ctx, hx + side * 72, hy + 44, 22, 13)
        D.fill(ctx, P.CHEEK, 0.75)
    for side, (cx, cy) in zip((-1, 1), eye_centres()):
        ctx.arc(cx, cy - EYE_RY - 16, 22, math.pi * 1.15, math.pi * 1.85)  # brows
        D.stroke(ctx, D.darker(P.HAIR, 0.3), 5)
        open_eye(ctx, cx, cy, side)
    ctx.move_to(hx - 4, hy + 36)  # nose
    ctx.curve_to(hx - 1, hy + 41, hx + 3, hy + 41, hx + 5, hy + 37)
    D.stroke(ctx, D.darker(P.SKIN_SHADE, 0.2), 3)
    ctx.move_to(hx - 22, hy + 58)  # open smile
    ctx.curve_to(hx - 14, hy + 84, hx + 14, hy + 84, hx + 22, hy + 58)
    ctx.curve_to(hx + 8, hy + 63, hx - 8, hy + 63, hx - 22, hy + 58)
    ctx.close_path()
    D.paint(ctx, P.LIPS, width=3)


def body(ctx):
    hx, _ = at(*HEAD)
    # legs and shoes
    for lx in (hx - 30, hx + 26):
        def leg(c, lx=lx):
            c.move_to(lx, D.view_y(330))
            c.line_to(lx + 2, D.view_y(45))
        D.tube(ctx, leg, P.SKIN, 34)
        ctx.move_to(lx - 1, D.view_y(140))
        ctx.line_to(lx + 2, D.view_y(45))
        D.stroke(ctx, P.WHITE, 33)
        D.smooth(ctx, [(lx - 26, D.view_y(8)), (lx - 24, D.view_y(50)), (lx + 4, D.view_y(66)),
                       (lx + 30, D.view_y(48)), (lx + 36, D.view_y(8))], tension=0.7)
        D.paint(ctx, P.MAGENTA, shade=0.3)
    # arms: one down, one waving
    for pts in ([(hx - 56, 575), (hx - 84, 480), (hx - 92, 410)],
                [(hx + 56, 575), (hx + 112, 545), (hx + 138, 640)]):
        view = [at(x, y) for x, y in pts]

        def arm(c, view=view):
            c.move_to(*view[0])
            c.curve_to(*view[1], *view[1], *view[2])
        D.tube(ctx, arm, P.SKIN, 30)
        D.ellipse(ctx, *view[2], 22, 20)
        D.paint(ctx, P.SKIN)
    # dress
    top = D.view_y(598)
    D.smooth(ctx, [(hx - 52, top), (hx + 52, top), (hx + 66, D.view_y(480)),
                   (hx + 122, D.view_y(300)), (hx, D.view_y(285)), (hx - 122, D.view_y(300)),
                   (hx - 66, D.view_y(480))], tension=0.55)
    D.paint(ctx, P.ROSE, shade=0.25)
    for k in range(-3, 4):  # a frilled hem
        D.ellipse(ctx, hx + k * 34, D.view_y(300) + 4 - abs(k) * 2, 19, 12)
        D.paint(ctx, P.PINK, width=3)
    ctx.move_to(hx - 62, D.view_y(470))
    ctx.curve_to(hx - 20, D.view_y(455), hx + 20, D.view_y(455), hx + 62, D.view_y(470))
    D.stroke(ctx, P.MAGENTA, 8)
    for k in (-1, 1):  # the bow at the waist
        D.ellipse(ctx, hx + k * 16, D.view_y(468), 15, 10, k * 0.3)
        D.paint(ctx, P.MAGENTA, width=3)
    # collar and neck
    ctx.rectangle(hx - 16, D.view_y(630), 32, 40)
    D.paint(ctx, P.SKIN_SHADE, outline=None)
    for k in (-1, 1):
        D.ellipse(ctx, hx + k * 22, top + 8, 26, 14, k * 0.35)
        D.paint(ctx, P.WHITE, width=3)
