# SPDX-License-Identifier: GPL-3.0-or-later
"""The dress-up and photo-shoot girl: standing, left arm down, right arm raised in a wave.

Body shapes are in layer points around the body's middle line x = 318; garments (garments.py)
follow the same outlines so they sit on her wherever the game puts them.
"""

import canvas
import head as h
from canvas import fill_outlined, set_colour, smooth
from palette import CREAM, MINT, OUTLINE, OUTLINE_WIDTH, SKIN, SKIN_SHADE, TEAL

MID = 318
HEAD_UNIT = 1.1   # her head against the head's own units: the makeup bust's build at full length
HEAD = h.Head(canvas.Frame(MID, 815, HEAD_UNIT), neck_half=h.NECK_HALF, neck_base=h.NECK_BASE, necklace_drop=30)
NECK = h.NECK_HALF * HEAD_UNIT
CHIN_Y = HEAD.frame.point(0, min(y for _, y in h.FACE_POINTS))[1]
FACE_ANCHOR = (318, 770)
ANCHORS = {"body": (412, 489), "top": (315, 627), "bottom": (320, 468)}

# The right half of the torso, from the neck down to the crotch: (distance from the middle, y).
TORSO_SIDE = [(NECK, 700), (NECK, 648), (56, 638), (70, 616), (63, 575), (50, 515), (58, 455), (62, 418), (36, 392),
              (0, 388)]
ARM_WIDTH = 26
LEFT_ARM = [(MID - 60, 616), (MID - 88, 515), (MID - 104, 425)]
RIGHT_ARM = [(MID + 60, 616), (MID + 135, 585), (MID + 168, 655)]
HANDS = [(MID - 107, 405), (MID + 172, 678)]
HAND_R = 18
FEET = [(MID - 30, 92), (MID + 30, 92)]
FOOT_RX, FOOT_RY = 24, 15
SOLE_Y = FEET[0][1] - FOOT_RY / canvas.STRETCH   # where she stands
WAIST_Y, HIP_Y, KNEE_Y, ANKLE_Y = 515, 418, 265, 112


def side_at(y, inflate=0.0):
    """How far the torso reaches from the middle line at height y."""
    for (x0, y0), (x1, y1) in zip(TORSO_SIDE, TORSO_SIDE[1:]):
        if y1 <= y <= y0:
            t = (y0 - y) / (y0 - y1) if y0 != y1 else 0
            return x0 + (x1 - x0) * t + inflate
    return TORSO_SIDE[-1][0] + inflate


def torso_path(ctx, inflate=0.0):
    right = [(MID + x + (inflate if x else 0), y) for x, y in TORSO_SIDE]
    left = [(2 * MID - x, y) for x, y in reversed(right[:-1])]
    smooth(ctx, right + left[:-1] + [(2 * MID - right[0][0], right[0][1])])


def leg_path(ctx, side, inflate=0.0, top=HIP_Y + 10, bottom=ANKLE_Y - 4):
    """One leg (side −1 is the girl's right, on the viewer's left), cut to the heights asked for."""
    outer = [(-62, HIP_Y), (-54, 340), (-48, KNEE_Y), (-42, 180), (-38, ANKLE_Y)]
    inner = [(-15, ANKLE_Y), (-13, 180), (-11, KNEE_Y), (-9, 340), (-3, HIP_Y - 20)]

    def x_at(profile, y):
        for (x0, y0), (x1, y1) in zip(profile, profile[1:]):
            lo, hi = min(y0, y1), max(y0, y1)
            if lo <= y <= hi:
                t = (y - y0) / (y1 - y0)
                return x0 + (x1 - x0) * t
        return profile[0][0] if abs(y - profile[0][1]) < abs(y - profile[-1][1]) else profile[-1][0]

    ys = [y for y in (top, 390, 340, KNEE_Y, 225, 180, 145, bottom) if bottom <= y <= top]
    out = [(MID + side * -(x_at(outer, y) - inflate), y) for y in ys]
    inn = [(MID + side * -(x_at(inner, y) + inflate), y) for y in reversed(ys)]
    smooth(ctx, out + inn)


def limb(ctx, points, width, colour, start=0.0, end=1.0):
    """A rounded limb (or sleeve) along `points`, from fraction `start` to `end` of its length."""
    pts = partial_polyline(points, start, end)
    for w, c in ((width + 2 * OUTLINE_WIDTH, OUTLINE), (width, colour)):
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        if isinstance(c, tuple):
            set_colour(ctx, c)
        else:
            ctx.set_source(c)
        ctx.set_line_width(w)
        ctx.stroke()


def partial_polyline(points, start, end):
    lengths = [((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5 for (x0, y0), (x1, y1) in zip(points, points[1:])]
    total = sum(lengths)

    def at(f):
        d = f * total
        for (p0, p1), seg in zip(zip(points, points[1:]), lengths):
            if d <= seg:
                t = d / seg
                return (p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t)
            d -= seg
        return points[-1]

    inner = []
    walked = 0.0
    for p, seg in zip(points[1:], lengths):
        walked += seg
        if start * total < walked < end * total:
            inner.append(p)
    return [at(start)] + inner + [at(end)]


def hand(ctx, index, colour=SKIN):
    x, y = HANDS[index]
    with canvas.Frame(x, y).on(ctx):
        if index == 1:
            for dx, dy in ((-10, 14), (-3, 18), (4, 18), (11, 13)):
                canvas.ellipse(ctx, dx, dy, 4.5, 9)
                fill_outlined(ctx, colour, 3)
        canvas.circle(ctx, 0, 0, HAND_R)
        fill_outlined(ctx, colour, 3.5)
        side = -1 if index == 0 else 1
        canvas.ellipse(ctx, side * -13, 4, 6, 9)
        fill_outlined(ctx, colour, 3)


def body(ctx):
    for side in (-1, 1):
        leg_path(ctx, side)
        fill_outlined(ctx, SKIN)
    for x, y in FEET:
        with canvas.Frame(x, y).on(ctx):
            canvas.ellipse(ctx, (x - MID) * 0.25, 0, FOOT_RX, FOOT_RY)
            fill_outlined(ctx, SKIN)
    for arm in (LEFT_ARM, RIGHT_ARM):
        limb(ctx, arm, ARM_WIDTH, SKIN)
    for i in (0, 1):
        hand(ctx, i)
    torso_path(ctx)
    fill_outlined(ctx, SKIN)
    playsuit(ctx)
    torso_path(ctx)
    canvas.stroke_px(ctx, OUTLINE_WIDTH)
    canvas.ellipse(ctx, MID, CHIN_Y - 3, NECK - 3, 9)   # the chin's shadow on the neck
    set_colour(ctx, SKIN_SHADE, 0.85)
    ctx.fill()


PLAYSUIT = MINT
PLAYSUIT_TRIM = canvas.shade(TEAL, -0.2)


def playsuit(ctx):
    """Her own clothes under every garment: a plain pastel playsuit, so no choice of the wardrobe
    ever leaves her looking undressed."""
    ctx.save()
    torso_path(ctx)
    ctx.clip()
    # the bodice, with a scooped neckline and wide straps over the shoulders
    ctx.move_to(MID - 90, 360)
    ctx.line_to(MID - 90, 606)
    ctx.line_to(MID - 30, 606)
    ctx.curve_to(MID - 22, 586, MID + 22, 586, MID + 30, 606)
    ctx.line_to(MID + 90, 606)
    ctx.line_to(MID + 90, 360)
    ctx.close_path()
    fill_outlined(ctx, canvas.vertical_gradient(606, 360, canvas.shade(PLAYSUIT, -0.4), PLAYSUIT), 3)
    for side in (-1, 1):
        canvas.polygon(ctx, [(MID + side * 30, 600), (MID + side * 52, 600), (MID + side * 48, 650),
                             (MID + side * 26, 650)])
        fill_outlined(ctx, PLAYSUIT, 3)
    # a waistband tied in a bow, and two buttons on the bodice
    ctx.rectangle(MID - 90, WAIST_Y - 8, 180, 16)
    fill_outlined(ctx, PLAYSUIT_TRIM, 3)
    ctx.restore()
    for side in (-1, 1):
        canvas.polygon(ctx, [(MID, WAIST_Y), (MID + side * 20, WAIST_Y + 11), (MID + side * 20, WAIST_Y - 11)])
        fill_outlined(ctx, PLAYSUIT_TRIM, 3)
    canvas.circle(ctx, MID, WAIST_Y, 6)
    fill_outlined(ctx, PLAYSUIT_TRIM, 3)
    for y in (570, 545):
        canvas.circle(ctx, MID, y, 4.5)
        fill_outlined(ctx, CREAM, 2)
    # the shorts, with a trimmed hem
    for side in (-1, 1):
        leg_path(ctx, side, inflate=1, top=HIP_Y, bottom=372)
        fill_outlined(ctx, PLAYSUIT, 3)
        ctx.save()
        leg_path(ctx, side, inflate=1, top=HIP_Y, bottom=372)
        ctx.clip()
        ctx.rectangle(MID - 120, 372, 240, 10)
        set_colour(ctx, PLAYSUIT_TRIM)
        ctx.fill()
        ctx.restore()
    ctx.rectangle(MID - 62, HIP_Y - 4, 124, 40)   # the seat joins the legs to the bodice
    ctx.save()
    torso_path(ctx)
    ctx.clip()
    set_colour(ctx, PLAYSUIT)
    ctx.fill()
    ctx.restore()


def face(ctx):
    h.face_skin(HEAD, ctx)
    h.natural_cheeks(HEAD, ctx)


def body_cover(ctx):
    """Neck, shoulders and the raised arm: the hair falls behind them."""
    torso_path(ctx, inflate=6)
    ctx.fill()
    for arm in (LEFT_ARM, RIGHT_ARM):
        ctx.move_to(*arm[0])
        for p in arm[1:]:
            ctx.line_to(*p)
        ctx.set_line_width(ARM_WIDTH + 20)
        ctx.stroke()
