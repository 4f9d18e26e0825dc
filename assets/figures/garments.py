# SPDX-License-Identifier: GPL-3.0-or-later
"""The wardrobe: eight items in each of nine categories, drawn on the standing girl's outlines."""

import math
from dataclasses import dataclass

import canvas
import head as h
import standing as s
from canvas import circle, ellipse, erasing, fill_outlined, heart, set_colour, smooth, star
from palette import (BLUE, CREAM, GOLD, LAVENDER, MAGENTA, MINT, OUTLINE, PEACH, PINK, ROSE, SKY, TEAL,
                     VIOLET, WHITE, rgb)

MID = s.MID
WAIST = 508  # where skirts, trousers and sashes sit
CORAL, DENIM, BERRY = rgb("#ff7f6e"), rgb("#6f93d6"), rgb("#b8336a")
PEARL, SILVER, LEMON = rgb("#fbf3ea"), rgb("#dfe3ee"), rgb("#fff08a")
RAINBOW = (ROSE, GOLD, MINT, SKY, VIOLET)


# ---- shared pieces ------------------------------------------------------------------------------

def pattern(ctx, kind, colour, box):
    """Fill the current clip with a small repeating pattern (or one motif in the middle)."""
    x0, y0, x1, y1 = box
    if kind == "dots":
        for j, y in enumerate(range(int(y0), int(y1), 22)):
            for x in range(int(x0) + (11 if j % 2 else 0), int(x1), 22):
                circle(ctx, x, y, 4.5)
        set_colour(ctx, colour)
        ctx.fill()
    elif kind == "stripes":
        for y in range(int(y0), int(y1), 20):
            ctx.rectangle(x0, y, x1 - x0, 9)
        set_colour(ctx, colour, 0.9)
        ctx.fill()
    elif kind == "rainbow":
        for i, y in enumerate(range(int(y0), int(y1), 14)):
            ctx.rectangle(x0, y, x1 - x0, 14)
            set_colour(ctx, RAINBOW[i % 5])
            ctx.fill()
    elif kind in ("hearts", "stars", "flowers"):
        for j, y in enumerate(range(int(y0) + 10, int(y1), 34)):
            for x in range(int(x0) + (17 if j % 2 else 0), int(x1), 34):
                with canvas.Frame(x, y).on(ctx):
                    if kind == "hearts":
                        heart(ctx, 0, 0, 12)
                        set_colour(ctx, colour)
                        ctx.fill()
                    elif kind == "stars":
                        star(ctx, 0, 0, 7, 3)
                        set_colour(ctx, colour)
                        ctx.fill()
                    else:
                        canvas.flower(ctx, 0, 0, 10, colour, GOLD, 5, 1.5)
    elif kind in ("heart", "star"):
        cx, cy = (x0 + x1) / 2, y0 + (y1 - y0) * 0.55
        with canvas.Frame(cx, cy).on(ctx):
            (heart(ctx, 0, 0, 34) if kind == "heart" else star(ctx, 0, 0, 20, 9))
            fill_outlined(ctx, colour, 3)


def patterned(ctx, path_painter, colour, motif, accent, box):
    path_painter(ctx)
    fill_outlined(ctx, colour)
    if motif:
        ctx.save()
        path_painter(ctx)
        ctx.clip()
        pattern(ctx, motif, accent, box)
        ctx.restore()
        path_painter(ctx)
        canvas.stroke_px(ctx, canvas.palette.OUTLINE_WIDTH)


NECKLINES = {
    "round": [(27, 646), (13, 628), (0, 624), (-13, 628), (-27, 646)],
    "v": [(28, 647), (14, 622), (0, 600), (-14, 622), (-28, 647)],
    "square": [(35, 643), (32, 613), (0, 610), (-32, 613), (-35, 643)],
    "collar": [(27, 646), (13, 628), (0, 624), (-13, 628), (-27, 646)],
    "off": [(69, 600), (34, 594), (0, 591), (-34, 594), (-69, 600)],
}


def bodice_path(ctx, neck, hem_y, inflate=4.0, flare=0.0):
    line = NECKLINES[neck]
    top_y = 638 if neck != "off" else 600
    ys = [y for y in (616, 575, 515, 455, 418) if hem_y < y < top_y]
    right = ([(56 + inflate, 639)] if neck != "off" else []) + [(s.side_at(y, inflate), y) for y in ys]
    grow = lambda y: flare * ((top_y - y) / (top_y - hem_y)) ** 2
    right = [(x + grow(y), y) for x, y in right] + [(s.side_at(hem_y, inflate) + flare, hem_y)]
    hem = [(0, hem_y - 3)]
    left = [(-x, y) for x, y in reversed(right)]
    smooth(ctx, [(MID + x, y) for x, y in right + hem + left + line[::-1]])



def sleeves(ctx, kind, colour):
    spans = {"short": (36, 0.0, 0.32), "puff": (46, 0.0, 0.2), "long": (32, 0.0, 0.93), "none": None}
    span = spans[kind]
    if span:
        for arm in (s.LEFT_ARM, s.RIGHT_ARM):
            s.limb(ctx, arm, span[0], colour, span[1], span[2])


def collar(ctx, colour):
    for side in (-1, 1):
        canvas.polygon(ctx, [(MID + side * 2, 625), (MID + side * 30, 648), (MID + side * 33, 617)])
        fill_outlined(ctx, colour, 3)


def ruffle(ctx, y, half_width, colour, size=9):
    n = int(2 * half_width / (size * 1.6)) + 1
    for i in range(n + 1):
        x = MID - half_width + i * 2 * half_width / n
        with canvas.Frame(x, y).on(ctx):
            circle(ctx, 0, 0, size)
            fill_outlined(ctx, colour, 3)


# ---- tops ---------------------------------------------------------------------------------------

@dataclass(frozen=True)
class Top:
    colour: tuple
    accent: tuple
    sleeve: str = "short"      # none, short, puff, long
    neck: str = "round"        # round, v, square, collar, off
    hem: str = "straight"      # straight, ruffle, peplum, crop
    motif: str = ""


def paint_top(ctx, top):
    hem_y = {"straight": 458, "ruffle": 470, "peplum": 452, "crop": 530}[top.hem]
    flare = 20 if top.hem == "peplum" else 0
    sleeves(ctx, top.sleeve, top.colour)
    patterned(ctx, lambda c: bodice_path(c, top.neck, hem_y, 4, flare), top.colour, top.motif, top.accent,
              (MID - 100, hem_y - 10, MID + 100, 650))
    if top.hem == "ruffle":
        ruffle(ctx, hem_y - 2, s.side_at(hem_y, 4), top.accent)
    if top.neck == "collar":
        collar(ctx, WHITE)
    if top.neck == "off":
        ruffle(ctx, 597, 66, top.accent, 7)


# ---- skirts and trousers ------------------------------------------------------------------------

@dataclass(frozen=True)
class Bottom:
    kind: str                  # skirt, pleated, tutu, shorts, pants, capri, bubble, tiered
    colour: tuple
    accent: tuple
    detail: str = ""           # hem, dots, stripes, hearts, stars, flowers


SKIRTS = {  # kind → (waist y, hem y, hem half-width)
    "skirt": (508, 338, 90), "pleated": (508, 344, 94), "tutu": (508, 372, 112), "bubble": (508, 358, 72),
    "tiered": (508, 326, 100), "aline": (508, 320, 104), "long": (508, 140, 126),
}


def skirt_path(ctx, kind):
    waist, hem, half = SKIRTS[kind]
    w = s.side_at(waist, 5)
    if kind == "bubble":
        pts = [(w, waist), (half + 18, 412), (half, hem), (0, hem - 4)]
    else:
        pts = [(w, waist), ((w + half) / 2 + 6, (waist + hem) / 2), (half, hem), (0, hem - 8)]
    right = pts
    left = [(-x, y) for x, y in reversed(pts[:-1])]
    smooth(ctx, [(MID + x, y) for x, y in right + left] + [(MID, waist + 2)])


def paint_skirt(ctx, kind, colour, accent, detail):
    waist, hem, half = SKIRTS[kind]
    box = (MID - half - 20, hem - 10, MID + half + 20, waist + 10)
    if kind == "tutu":
        for k, alpha in ((1.0, 0.55), (0.8, 0.8)):
            with canvas.Frame(MID, (waist + hem) / 2 + 8).on(ctx):
                ellipse(ctx, 0, -12 * (1 - k), half * k, (waist - hem) * 0.55 * k)
            fill_outlined(ctx, colour, 3, alpha)
        ruffle(ctx, (waist + hem) / 2 - 6, half * 0.86, canvas.shade(colour, -0.3), 8)
    elif kind == "tiered":
        for i, (top, bottom, half_i) in enumerate(((waist, 456, 74), (464, 394, 88), (402, hem, half))):
            ctx.move_to(MID - s.side_at(top, 5) - i * 8, top)
            ctx.line_to(MID + s.side_at(top, 5) + i * 8, top)
            ctx.line_to(MID + half_i, bottom)
            ctx.curve_to(MID + half_i * 0.5, bottom - 6, MID - half_i * 0.5, bottom - 6, MID - half_i, bottom)
            ctx.close_path()
            fill_outlined(ctx, colour if i % 2 == 0 else accent)
    else:
        patterned(ctx, lambda c: skirt_path(c, kind), colour, detail if detail != "hem" else "", accent, box)
    if kind == "pleated":
        for dx in (-50, -25, 0, 25, 50):
            ctx.move_to(MID + dx * 0.55, waist - 12)
            ctx.line_to(MID + dx * 1.1, hem + 4)
        canvas.stroke_px(ctx, 2.5, canvas.shade(colour, 0.35))
    if detail == "hem":
        ctx.save()
        skirt_path(ctx, kind)
        ctx.clip()
        ctx.rectangle(MID - half - 20, hem - 10, 2 * half + 40, 26)
        set_colour(ctx, accent)
        ctx.fill()
        ctx.restore()
        skirt_path(ctx, kind)
        canvas.stroke_px(ctx, canvas.palette.OUTLINE_WIDTH)
    waistband(ctx, waist, accent)


def waistband(ctx, y, colour):
    w = s.side_at(y, 6)
    canvas.rounded_rect(ctx, MID - w, y - 8, 2 * w, 16, 7)
    fill_outlined(ctx, colour, 3)


def union_outlined(ctx, shapes, colour, motif="", accent=None, box=None):
    """Overlapping pieces filled as one garment with a single outline around the whole."""
    ctx.push_group()
    for shape in shapes:
        shape(ctx)
        canvas.stroke_px(ctx, 2 * canvas.palette.OUTLINE_WIDTH)
    for shape in shapes:
        shape(ctx)
        set_colour(ctx, colour)
        ctx.fill()
        if motif:
            ctx.save()
            shape(ctx)
            ctx.clip()
            pattern(ctx, motif, accent, box)
            ctx.restore()
    ctx.pop_group_to_source()
    ctx.paint()


def hip_piece(top_y, inflate):
    def shape(c):
        c.move_to(MID - s.side_at(top_y, inflate), top_y)
        c.line_to(MID + s.side_at(top_y, inflate), top_y)
        c.line_to(MID + s.side_at(425, inflate + 2), 418)
        c.line_to(MID + 6, 385)
        c.line_to(MID - 6, 385)
        c.line_to(MID - s.side_at(425, inflate + 2), 418)
        c.close_path()
    return shape


def leg_piece(side, inflate, top, bottom):
    return lambda c: s.leg_path(c, side, inflate=inflate, top=top, bottom=bottom)


def paint_trousers(ctx, kind, colour, accent, detail):
    bottom = {"shorts": 360, "capri": 225, "pants": s.ANKLE_Y + 6}[kind]
    shapes = [leg_piece(-1, 6, s.HIP_Y + 4, bottom), leg_piece(1, 6, s.HIP_Y + 4, bottom), hip_piece(WAIST, 5)]
    union_outlined(ctx, shapes, colour, detail, accent, (MID - 100, bottom - 10, MID + 100, WAIST + 10))
    ctx.move_to(MID, WAIST - 4)
    ctx.line_to(MID, 390)
    canvas.stroke_px(ctx, 2.5)
    if kind != "shorts":
        for side in (-1, 1):
            s.leg_path(ctx, side, inflate=6.5, top=bottom + 12, bottom=bottom)
            fill_outlined(ctx, accent, 3)
    waistband(ctx, WAIST, accent)


def paint_bottom(ctx, bottom):
    if bottom.kind in ("shorts", "pants", "capri"):
        paint_trousers(ctx, bottom.kind, bottom.colour, bottom.accent, bottom.detail)
    else:
        paint_skirt(ctx, bottom.kind, bottom.colour, bottom.accent, bottom.detail)


# ---- dresses ------------------------------------------------------------------------------------

@dataclass(frozen=True)
class Dress:
    colour: tuple
    accent: tuple
    sleeve: str
    neck: str
    skirt: str                 # aline, tutu, long, tiered, bubble, pleated
    motif: str = ""
    sash: tuple = None


def paint_dress(ctx, dress):
    sleeves(ctx, dress.sleeve, dress.colour)
    paint_skirt(ctx, dress.skirt, dress.colour, dress.accent, dress.motif)
    patterned(ctx, lambda c: bodice_path(c, dress.neck, WAIST - 6, 4), dress.colour,
              dress.motif if dress.motif != "hem" else "", dress.accent, (MID - 100, WAIST - 20, MID + 100, 650))
    if dress.neck == "collar":
        collar(ctx, WHITE)
    if dress.neck == "off":
        ruffle(ctx, 597, 66, dress.accent, 7)
    if dress.sash:
        waistband(ctx, WAIST, dress.sash)
        for side in (-1, 1):
            canvas.polygon(ctx, [(MID + 30, WAIST), (MID + 30 + side * 22, WAIST + 14), (MID + 30 + side * 22, WAIST - 16)])
            fill_outlined(ctx, dress.sash, 3)
        circle(ctx, MID + 30, WAIST, 7)
        fill_outlined(ctx, dress.sash, 3)


# ---- leggings -----------------------------------------------------------------------------------

@dataclass(frozen=True)
class Legwear:
    colour: tuple
    accent: tuple
    motif: str = ""
    top: float = s.HIP_Y + 8   # knee socks start lower
    cuff: tuple = None


def paint_legwear(ctx, wear):
    bottom = s.ANKLE_Y - 8
    shapes = [leg_piece(-1, 2.5, wear.top, bottom), leg_piece(1, 2.5, wear.top, bottom)]
    if wear.top > 400:
        shapes.append(hip_piece(430, 3))
    union_outlined(ctx, shapes, wear.colour, wear.motif, wear.accent, (MID - 80, bottom - 4, MID + 80, wear.top + 20))
    if wear.cuff:
        for side in (-1, 1):
            s.leg_path(ctx, side, inflate=4, top=wear.top, bottom=wear.top - 16)
            fill_outlined(ctx, wear.cuff, 3)


# ---- shoes --------------------------------------------------------------------------------------

@dataclass(frozen=True)
class Shoe:
    kind: str                  # sneaker, flat, boot, sandal, maryjane, rainboot, heel, slipper
    colour: tuple
    accent: tuple


def paint_shoe(ctx, shoe):
    for x, y in s.FEET:
        side = -1 if x < MID else 1
        with canvas.Frame(x, y).on(ctx):
            toe = side * 6
            if shoe.kind in ("boot", "rainboot"):
                top = 110 if shoe.kind == "boot" else 140
                canvas.rounded_rect(ctx, -17, 0, 34, top, 8)
                fill_outlined(ctx, shoe.colour)
                if shoe.kind == "rainboot":
                    ctx.rectangle(-17, top - 18, 34, 14)
                    fill_outlined(ctx, shoe.accent, 3)
                else:
                    for k in range(3):
                        circle(ctx, side * 10, 30 + 24 * k, 3)
                        set_colour(ctx, shoe.accent)
                        ctx.fill()
            if shoe.kind == "sandal":
                canvas.rounded_rect(ctx, toe - 26, -14, 52, 10, 5)
                fill_outlined(ctx, shoe.colour, 3)
                for dy in (0, 12):
                    ctx.move_to(toe - 18, -6 + dy)
                    ctx.line_to(toe + 18, -2 + dy)
                canvas.stroke_px(ctx, 6, OUTLINE)
                for dy in (0, 12):
                    ctx.move_to(toe - 18, -6 + dy)
                    ctx.line_to(toe + 18, -2 + dy)
                canvas.stroke_px(ctx, 3.5, shoe.accent)
                canvas.flower(ctx, toe + side * 10, 4, 10, shoe.accent, GOLD, 5, 1.5)
                continue
            height = {"slipper": 20, "sneaker": 18, "flat": 13, "maryjane": 15, "heel": 15}.get(shoe.kind, 16)
            ellipse(ctx, toe, 0, 26, height)
            fill_outlined(ctx, shoe.colour)
            if shoe.kind == "sneaker":
                ctx.rectangle(toe - 27, -height, 54, 8)
                fill_outlined(ctx, WHITE, 3)
                for k in (-6, 2, 10):
                    ctx.move_to(toe - 8 + k, 8)
                    ctx.line_to(toe + k, 14)
                canvas.stroke_px(ctx, 2.5, shoe.accent)
            elif shoe.kind == "flat":
                for d in (-1, 1):
                    canvas.polygon(ctx, [(toe + side * 10, 6), (toe + side * 10 + d * 9, 12), (toe + side * 10 + d * 9, 0)])
                    fill_outlined(ctx, shoe.accent, 2)
            elif shoe.kind == "maryjane":
                ctx.rectangle(toe - 22, 6, 44, 6)
                fill_outlined(ctx, shoe.accent, 2.5)
                circle(ctx, toe + side * 14, 9, 4)
                fill_outlined(ctx, GOLD, 2)
            elif shoe.kind == "heel":
                canvas.polygon(ctx, [(toe - side * 22, -8), (toe - side * 16, -30), (toe - side * 8, -30), (toe - side * 10, -8)])
                fill_outlined(ctx, shoe.accent, 3)
                heart(ctx, toe + side * 8, 4, 12)
                fill_outlined(ctx, shoe.accent, 2)
            elif shoe.kind == "slipper":
                circle(ctx, toe + side * 10, 12, 12)
                fill_outlined(ctx, shoe.accent, 3)


# ---- gloves and bracelets -----------------------------------------------------------------------

@dataclass(frozen=True)
class Glove:
    kind: str                  # short, long, mitten, lace, dots, bow, fur, fingerless
    colour: tuple
    accent: tuple


def paint_glove(ctx, glove):
    for index, arm in enumerate((s.LEFT_ARM, s.RIGHT_ARM)):
        start = {"long": 0.45, "dots": 0.45, "lace": 0.55, "fur": 0.62}.get(glove.kind, 0.82)
        s.limb(ctx, arm, s.ARM_WIDTH + 6, glove.colour, start, 1.0)
        if glove.kind == "mitten":
            x, y = s.HANDS[index]
            with canvas.Frame(x, y).on(ctx):
                circle(ctx, 0, 2, s.HAND_R + 5)
                fill_outlined(ctx, glove.colour)
                ellipse(ctx, (-1 if index == 0 else 1) * -16, 6, 7, 10)
                fill_outlined(ctx, glove.colour, 3)
        elif glove.kind == "fingerless":
            x, y = s.HANDS[index]
            with canvas.Frame(x, y).on(ctx):
                ctx.save()
                circle(ctx, 0, 0, s.HAND_R + 1)
                ctx.clip()
                ctx.rectangle(-30, -30, 60, 34)
                fill_outlined(ctx, glove.colour, 3)
                ctx.restore()
        else:
            s.hand(ctx, index, glove.colour)
        cuff = partial_point(arm, start)
        if glove.kind in ("mitten", "fur"):
            with canvas.Frame(*cuff).on(ctx):
                for dx in (-12, -4, 4, 12):
                    circle(ctx, dx, 0, 8)
                    fill_outlined(ctx, WHITE, 2.5)
        if glove.kind in ("lace", "dots"):
            ctx.save()
            s.limb(ctx, arm, 0, glove.colour, start, 1.0)
            pts = s.partial_polyline(arm, start, 0.98)
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                for k in range(4):
                    t = (k + 0.5) / 4
                    with canvas.Frame(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t).on(ctx):
                        circle(ctx, 0, 0, 3.6 if glove.kind == "dots" else 2.6)
                        set_colour(ctx, glove.accent)
                        ctx.fill()
            ctx.restore()
        if glove.kind == "bow":
            with canvas.Frame(*cuff).on(ctx):
                for d in (-1, 1):
                    canvas.polygon(ctx, [(0, 0), (d * 14, 8), (d * 14, -8)])
                    fill_outlined(ctx, glove.accent, 2.5)
                circle(ctx, 0, 0, 4)
                fill_outlined(ctx, glove.accent, 2)


def partial_point(points, f):
    return s.partial_polyline(points, f, f)[0]


@dataclass(frozen=True)
class Bracelet:
    kind: str                  # bangle, beads, charms, pearls, watch, flower, cuff, braid
    colour: tuple
    accent: tuple


def paint_bracelet(ctx, bracelet):
    (ex, ey), (wx, wy) = s.RIGHT_ARM[-2], s.RIGHT_ARM[-1]
    x, y = partial_point(s.RIGHT_ARM, 0.9)
    angle = math.atan2(wy - ey, wx - ex)
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle - math.pi / 2)
    half = s.ARM_WIDTH / 2 + 5
    kind = bracelet.kind
    if kind in ("bangle", "cuff", "braid", "watch", "flower", "charms"):
        band = {"cuff": 9, "braid": 5, "watch": 4, "bangle": 3.5}.get(kind, 3.5)
        canvas.rounded_rect(ctx, -half, -band, 2 * half, 2 * band, min(band, 4))
        fill_outlined(ctx, bracelet.colour, 3)
    if kind == "braid":
        for i in range(6):
            ctx.rectangle(-half + i * 2 * half / 6, -5, 2 * half / 6, 10)
            set_colour(ctx, RAINBOW[i % 5])
            ctx.fill()
        canvas.rounded_rect(ctx, -half, -5, 2 * half, 10, 4)
        canvas.stroke_px(ctx, 3)
    elif kind in ("beads", "pearls"):
        for i in range(5):
            circle(ctx, -half + 2 + i * (2 * half - 4) / 4, 0, 5.5)
            fill_outlined(ctx, bracelet.colour if kind == "pearls" else RAINBOW[i], 2.5)
    elif kind == "cuff":
        for dx in (-8, 8):
            canvas.polygon(ctx, [(dx, 6), (dx + 5, 0), (dx, -6), (dx - 5, 0)])
            fill_outlined(ctx, bracelet.accent, 2)
    elif kind == "watch":
        circle(ctx, 0, 0, 10)
        fill_outlined(ctx, bracelet.accent, 3)
        ctx.move_to(0, 0)
        ctx.line_to(0, 6)
        ctx.move_to(0, 0)
        ctx.line_to(4, 0)
        canvas.stroke_px(ctx, 2)
    elif kind == "flower":
        canvas.flower(ctx, 0, 0, 16, bracelet.accent, GOLD, 5, 2.5)
    elif kind == "charms":
        for dx in (-9, 1, 11):
            heart(ctx, dx, -12, 10)
            fill_outlined(ctx, bracelet.accent, 2)
    ctx.restore()


# ---- head pieces --------------------------------------------------------------------------------

@dataclass(frozen=True)
class HeadPiece:
    kind: str                  # tiara, flowers, bow, sunhat, beret, catears, party, bunny
    colour: tuple
    accent: tuple


def crown_point(angle_deg, grow=4):
    a = math.radians(angle_deg)
    return (122 + grow) * math.cos(a), 18 + (128 + grow) * math.sin(a)


def headband(ctx, colour, width=12):
    for w, c in ((width + 6, OUTLINE), (width, colour)):
        ctx.arc(0, 18, 126, math.radians(25), math.radians(155))
        set_colour(ctx, c)
        ctx.set_line_width(w)
        ctx.stroke()


def paint_headpiece(ctx, piece):
    with s.HEAD.frame.on(ctx):
        kind, colour, accent = piece.kind, piece.colour, piece.accent
        if kind == "tiara":
            pts = [crown_point(a, 2) for a in range(40, 141, 10)]
            peaks = []
            for i, (x, y) in enumerate(pts):
                peaks.append((x, y + (34 if i == 5 else 18 if i % 2 == 0 else 4)))
            canvas.polygon(ctx, pts + peaks[::-1])
            fill_outlined(ctx, colour)
            for i in (1, 5, 9):
                x, y = peaks[i]
                circle(ctx, x, y - 6 if i == 5 else y, 7)
                fill_outlined(ctx, accent, 3)
        elif kind == "flowers":
            headband(ctx, rgb("#7cc47a"), 8)
            for i, a in enumerate(range(30, 151, 20)):
                x, y = crown_point(a, 6)
                canvas.flower(ctx, x, y, 24, (colour, accent, LEMON)[i % 3], GOLD)
        elif kind == "bow":
            headband(ctx, colour)
            bx, by = crown_point(65, 14)
            for d in (-1, 1):
                canvas.polygon(ctx, [(bx, by), (bx + d * 46, by + 30), (bx + d * 42, by - 26)])
                fill_outlined(ctx, colour)
            circle(ctx, bx, by, 13)
            fill_outlined(ctx, accent)
        elif kind == "sunhat":
            ellipse(ctx, 0, 124, 104, 72)
            fill_outlined(ctx, colour)
            ellipse(ctx, 0, 112, 190, 34)
            fill_outlined(ctx, colour)
            ctx.save()
            ellipse(ctx, 0, 124, 104, 72)
            ctx.clip()
            ctx.rectangle(-110, 110, 220, 20)
            set_colour(ctx, accent)
            ctx.fill()
            ctx.restore()
            ellipse(ctx, 0, 124, 104, 72)
            canvas.stroke_px(ctx, 3)
            canvas.flower(ctx, 74, 126, 26, ROSE, GOLD)
        elif kind == "beret":
            ellipse(ctx, 16, 138, 130, 44)
            fill_outlined(ctx, colour)
            circle(ctx, 26, 186, 10)
            fill_outlined(ctx, accent)
            ctx.move_to(-104, 118)
            ctx.curve_to(-40, 102, 60, 102, 136, 122)
            canvas.stroke_px(ctx, 3)
        elif kind in ("catears", "bunny"):
            headband(ctx, colour)
            for d in (-1, 1):
                x, y = crown_point(90 - d * 38, 2)
                if kind == "catears":
                    outer = [(x - d * 30, y - 6), (x + d * 22, y + 6), (x - d * 10, y + 62)]
                    inner = [(x - d * 18, y + 4), (x + d * 10, y + 10), (x - d * 8, y + 44)]
                    canvas.polygon(ctx, outer)
                    fill_outlined(ctx, colour)
                    canvas.polygon(ctx, inner)
                    set_colour(ctx, accent)
                    ctx.fill()
                else:
                    ellipse(ctx, x - d * 4, y + 76, 20, 72)
                    fill_outlined(ctx, colour)
                    ellipse(ctx, x - d * 4, y + 76, 9, 52)
                    set_colour(ctx, accent)
                    ctx.fill()
        elif kind == "party":
            base = [crown_point(a, 0) for a in (58, 100)]
            tip = (40, 270)
            canvas.polygon(ctx, [base[0], tip, base[1]])
            fill_outlined(ctx, colour)
            ctx.save()
            canvas.polygon(ctx, [base[0], tip, base[1]])
            ctx.clip()
            for k in range(4):
                ctx.move_to(-80, 150 + k * 30)
                ctx.line_to(140, 120 + k * 30)
            canvas.stroke_px(ctx, 7, accent)
            ctx.restore()
            canvas.polygon(ctx, [base[0], tip, base[1]])
            canvas.stroke_px(ctx, canvas.palette.OUTLINE_WIDTH)
            circle(ctx, *tip, 15)
            fill_outlined(ctx, accent)


# ---- masks --------------------------------------------------------------------------------------

@dataclass(frozen=True)
class Mask:
    kind: str                  # classic, cat, butterfly, star, hearts, feather, sunglasses, glitter
    colour: tuple
    accent: tuple


MASK_OUTLINE = [(0, 28), (44, 52), (88, 44), (108, 14), (96, -26), (56, -44), (20, -30), (0, -20),
                (-20, -30), (-56, -44), (-96, -26), (-108, 14), (-88, 44), (-44, 52)]


def paint_mask(ctx, mask):
    with s.HEAD.frame.on(ctx):
        kind = mask.kind
        if kind in ("hearts", "sunglasses"):
            for side in (-1, 1):
                cx = side * h.EYE_X
                if kind == "hearts":
                    heart(ctx, cx, 2, 90)
                else:
                    circle(ctx, cx, 0, 42)
                fill_outlined(ctx, mask.accent, alpha=0.55 if kind == "hearts" else 0.85)
                (heart(ctx, cx, 2, 90) if kind == "hearts" else circle(ctx, cx, 0, 42))
                set_colour(ctx, mask.colour)
                ctx.set_line_width(9)
                ctx.stroke()
            ctx.move_to(-12, 10)
            ctx.curve_to(-4, 18, 4, 18, 12, 10)
            set_colour(ctx, mask.colour)
            ctx.set_line_width(7)
            ctx.stroke()
            for side in (-1, 1):
                ctx.move_to(side * 84, 14)
                ctx.line_to(side * 108, 20)
            set_colour(ctx, mask.colour)
            ctx.set_line_width(7)
            ctx.stroke()
            return
        outline = list(MASK_OUTLINE)
        if kind == "cat":
            outline[2:3] = [(70, 56), (96, 88), (104, 30)]
            outline[-2:-1] = [(-104, 30), (-96, 88), (-70, 56)]
        if kind == "butterfly":
            outline = [(0, 24), (40, 66), (110, 80), (128, 20), (100, -40), (50, -50), (0, -18),
                       (-50, -50), (-100, -40), (-128, 20), (-110, 80), (-40, 66)]
        if kind == "star":
            outline[3:4] = [(122, 34), (106, 8), (124, -16)]
            outline[-4:-3] = [(-124, -16), (-106, 8), (-122, 34)]
        ctx.push_group()
        smooth(ctx, outline)
        fill_outlined(ctx, mask.colour)
        if kind == "butterfly":
            for side in (-1, 1):
                circle(ctx, side * 96, 46, 12)
                circle(ctx, side * 92, -22, 9)
            set_colour(ctx, mask.accent)
            ctx.fill()
        if kind in ("classic", "feather", "glitter", "cat"):
            for i in range(0, len(outline), 2):
                x, y = outline[i]
                circle(ctx, x * 0.88, y * 0.86, 3.2)
            set_colour(ctx, mask.accent)
            ctx.fill()
        if kind == "glitter":
            for x, y in ((-80, 30), (70, 34), (-30, 40), (92, -6), (-94, -8), (30, -32)):
                star(ctx, x, y, 8, 3, 4)
            set_colour(ctx, WHITE)
            ctx.fill()
        with erasing(ctx):
            h.openings_path(ctx, 6)
            ctx.fill()
        h.openings_path(ctx, 6)
        canvas.stroke_px(ctx, 3)
        ctx.pop_group_to_source()
        ctx.paint()
        if kind == "feather":
            for k, c in enumerate((mask.accent, TEAL, mask.accent)):
                ellipse(ctx, 112 + k * 10, 70 + k * 22, 12, 44)
                fill_outlined(ctx, c, 3)
            circle(ctx, 104, 40, 10)
            fill_outlined(ctx, GOLD, 3)


# ---- the wardrobe -------------------------------------------------------------------------------

CATEGORIES = {
    "Top": [
        Top(ROSE, WHITE, "puff", "round", "ruffle"),
        Top(MINT, TEAL, "short", "v", "straight", "stripes"),
        Top(LEMON, ROSE, "none", "square", "crop", "heart"),
        Top(SKY, WHITE, "long", "collar", "straight", "dots"),
        Top(LAVENDER, VIOLET, "short", "off", "peplum"),
        Top(CORAL, GOLD, "puff", "v", "straight", "star"),
        Top(WHITE, ROSE, "long", "round", "straight", "hearts"),
        Top(VIOLET, LAVENDER, "none", "round", "ruffle", "flowers"),
    ],
    "Bottom": [
        Bottom("skirt", ROSE, WHITE, "dots"),
        Bottom("pants", DENIM, SKY),
        Bottom("tutu", LAVENDER, VIOLET),
        Bottom("shorts", MINT, TEAL, "stripes"),
        Bottom("pleated", rgb("#e86f8a"), CREAM),
        Bottom("capri", GOLD, CORAL, "flowers"),
        Bottom("bubble", SKY, WHITE, "stars"),
        Bottom("tiered", PEACH, CORAL),
    ],
    "Dress": [
        Dress(ROSE, WHITE, "puff", "round", "aline", "dots", MAGENTA),
        Dress(SKY, WHITE, "short", "collar", "pleated", "", BLUE),
        Dress(LAVENDER, VIOLET, "none", "off", "tutu", "stars"),
        Dress(GOLD, CORAL, "none", "square", "long", "", CORAL),
        Dress(MINT, ROSE, "short", "v", "tiered"),
        Dress(CORAL, LEMON, "puff", "round", "bubble", "hearts", LEMON),
        Dress(WHITE, ROSE, "long", "square", "long", "flowers", ROSE),
        Dress(VIOLET, GOLD, "short", "round", "aline", "hem", GOLD),
    ],
    "Bracelet": [
        Bracelet("bangle", GOLD, GOLD),
        Bracelet("beads", ROSE, ROSE),
        Bracelet("charms", SILVER, ROSE),
        Bracelet("pearls", PEARL, PEARL),
        Bracelet("watch", MINT, WHITE),
        Bracelet("flower", rgb("#7cc47a"), LAVENDER),
        Bracelet("cuff", VIOLET, SKY),
        Bracelet("braid", ROSE, ROSE),
    ],
    "Gloves": [
        Glove("short", WHITE, ROSE),
        Glove("long", VIOLET, GOLD),
        Glove("mitten", rgb("#e8344e"), WHITE),
        Glove("lace", CREAM, ROSE),
        Glove("dots", ROSE, WHITE),
        Glove("bow", SKY, MAGENTA),
        Glove("fur", PEACH, WHITE),
        Glove("fingerless", GOLD, CORAL),
    ],
    "Lengis": [
        Legwear(ROSE, WHITE),
        Legwear(WHITE, VIOLET, "stripes"),
        Legwear(SKY, WHITE, "dots"),
        Legwear(LAVENDER, ROSE, "hearts"),
        Legwear(WHITE, ROSE, "stripes", s.KNEE_Y - 10, ROSE),
        Legwear(MINT, GOLD, "stars"),
        Legwear(WHITE, WHITE, "rainbow"),
        Legwear(VIOLET, LAVENDER, "", s.KNEE_Y, WHITE),
    ],
    "Shoes": [
        Shoe("sneaker", ROSE, WHITE),
        Shoe("flat", LAVENDER, VIOLET),
        Shoe("boot", rgb("#b0704a"), GOLD),
        Shoe("sandal", GOLD, ROSE),
        Shoe("maryjane", rgb("#e8344e"), rgb("#b8243e")),
        Shoe("rainboot", LEMON, SKY),
        Shoe("heel", MAGENTA, PINK),
        Shoe("slipper", MINT, WHITE),
    ],
    "HeadWear": [
        HeadPiece("tiara", GOLD, ROSE),
        HeadPiece("flowers", ROSE, LAVENDER),
        HeadPiece("bow", MAGENTA, ROSE),
        HeadPiece("sunhat", PEACH, SKY),
        HeadPiece("beret", rgb("#e8344e"), rgb("#b8243e")),
        HeadPiece("catears", LAVENDER, PINK),
        HeadPiece("party", TEAL, GOLD),
        HeadPiece("bunny", WHITE, PINK),
    ],
    "Mask": [
        Mask("classic", VIOLET, GOLD),
        Mask("cat", rgb("#4a3a5a"), ROSE),
        Mask("butterfly", SKY, WHITE),
        Mask("star", GOLD, WHITE),
        Mask("hearts", MAGENTA, ROSE),
        Mask("feather", TEAL, ROSE),
        Mask("sunglasses", rgb("#5a3442"), rgb("#3a2a40")),
        Mask("glitter", ROSE, WHITE),
    ],
}

PAINTERS = {"Top": paint_top, "Bottom": paint_bottom, "Dress": paint_dress, "Bracelet": paint_bracelet,
            "Gloves": paint_glove, "Lengis": paint_legwear, "Shoes": paint_shoe, "HeadWear": paint_headpiece,
            "Mask": paint_mask}

# Where the game puts a worn item of each category (the first bottom sits a little apart).
WORN = {"Top": (323, 571), "Bottom": (333, 388), "Dress": (310, 499), "Bracelet": (574, 634),
        "Gloves": (412, 766), "Lengis": (358, 282), "Shoes": (372, 144), "HeadWear": (311, 828),
        "Mask": (321, 823)}


def anchor(category, k):
    return (329, 386) if (category, k) == ("Bottom", 1) else WORN[category]


def paint(category, item, ctx):
    PAINTERS[category](ctx, item)


DEFAULT_TOP = Top(PINK, ROSE, "short", "round", "straight", "heart")
DEFAULT_BOTTOM = Bottom("skirt", SKY, BLUE, "hem")


def default_top(ctx):
    paint_top(ctx, DEFAULT_TOP)


def default_bottom(ctx):
    paint_bottom(ctx, DEFAULT_BOTTOM)
