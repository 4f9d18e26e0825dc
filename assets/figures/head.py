# SPDX-License-Identifier: GPL-3.0-or-later
"""The girl's head, drawn in its own units so the makeup bust and the dressed figure share one face.

Head units: origin at the middle of the eye line, x to the right, y up; the face is 208 units wide.
Each figure places the head with a Frame (its unit size decides how big the head is) and says
where its neck meets the chest, so necklaces and the hair that falls behind the shoulders fit.
"""

import math
from dataclasses import dataclass

import canvas
from canvas import (circle, ellipse, erasing, fill_outlined, heart, set_colour, smooth, stroke_px)
from palette import CHEEK, EYE_WHITE, HAIR, OUTLINE, SKIN, SKIN_SHADE, WHITE

EYE_X = 45            # the eyes' centres are at (±EYE_X, 0)
EYE_RX, EYE_RY = 30, 35
IRIS_R = 23
BROW_Y = 58
BROW_LOW = BROW_Y - 6   # the brows' lowest reach (stroke ends and their caps)
SHADOW_TOP = BROW_LOW - 3   # lid makeup stays on the lid, clear of the brows
CHEEK_X, CHEEK_Y = 62, -67
MOUTH_Y = -107
EAR_X, EAR_Y = 103, -18
LOBE_Y = -40
# The girl's build, shared by every figure of her: the neck's half width and where it meets the chest.
NECK_HALF, NECK_BASE = 30, -178

FACE_POINTS = [(0, 104), (62, 94), (96, 55), (104, 0), (100, -45), (84, -95), (50, -132), (0, -144),
               (-50, -132), (-84, -95), (-100, -45), (-104, 0), (-96, 55), (-62, 94)]


@dataclass(frozen=True)
class Head:
    frame: canvas.Frame
    neck_half: float      # half the neck's width, head units
    neck_base: float      # where the neck meets the chest, head units
    necklace_drop: float  # how far a necklace hangs below the neck base

    def line(self, ctx, width):
        """Stroke in head units scaled to this head (outlines stay readable on the small head)."""
        stroke_px(ctx, max(1.5, width * self.frame.unit))


def face_path(ctx):
    smooth(ctx, FACE_POINTS)


def ears_path(ctx):
    for side in (-1, 1):
        ellipse(ctx, side * EAR_X, EAR_Y, 15, 24)


def openings_path(ctx, grow=0.0):
    for side in (-1, 1):
        ellipse(ctx, side * EYE_X, 0, EYE_RX + grow, EYE_RY + grow)


def exclude_openings(ctx):
    """Clip to everything but the eye openings, so lid makeup never covers the pupils."""
    ctx.rectangle(-400, -600, 800, 1200)
    openings_path(ctx)
    ctx.set_fill_rule(1)  # even-odd
    ctx.clip()
    ctx.set_fill_rule(0)


def eye_points(side, t_from, t_to, grow=0.0, steps=16):
    """Points of the opening's edge; t = 0 is the outer corner, t = π the inner one, going over the top."""
    pts = []
    for i in range(steps + 1):
        t = t_from + (t_to - t_from) * i / steps
        pts.append((side * (EYE_X + (EYE_RX + grow) * math.cos(t)), (EYE_RY + grow) * math.sin(t)))
    return pts


# ---- skin ---------------------------------------------------------------------------------------

def face_skin(head, ctx):
    """Face and ears in skin, with the eye openings left clear for the eyes behind."""
    with head.frame.on(ctx):
        ears_path(ctx)
        fill_outlined(ctx, SKIN)
        for side in (-1, 1):
            smooth(ctx, [(side * (EAR_X + 5), EAR_Y + 11), (side * (EAR_X - 3), EAR_Y + 2),
                         (side * (EAR_X + 3), EAR_Y - 11)], closed=False)
            head.line(ctx, 2.0)
        face_path(ctx)
        fill_outlined(ctx, SKIN)
        ctx.move_to(-4, -58)
        ctx.curve_to(0, -64, 4, -64, 6, -58)
        set_colour(ctx, SKIN_SHADE)
        ctx.set_line_width(3.5)
        ctx.stroke()
        with erasing(ctx):
            openings_path(ctx)
            ctx.fill()


def eye_whites(head, ctx):
    with head.frame.on(ctx):
        for side in (-1, 1):
            ellipse(ctx, side * EYE_X, 0, EYE_RX + 5, EYE_RY + 5)
            set_colour(ctx, EYE_WHITE)
            ctx.fill()
            ellipse(ctx, side * EYE_X, EYE_RY * 0.75, EYE_RX + 5, EYE_RY * 0.45)
            set_colour(ctx, (0.9, 0.88, 0.96), 0.7)
            ctx.fill()


def eye_line(head, ctx):
    with head.frame.on(ctx):
        for side in (-1, 1):
            ellipse(ctx, side * EYE_X, 0, EYE_RX, EYE_RY)
            head.line(ctx, 2.2)
            smooth(ctx, eye_points(side, math.radians(-8), math.radians(172), 0.5), closed=False)
            set_colour(ctx, OUTLINE)
            ctx.set_line_width(5.0)
            ctx.stroke()


def closed_lids(head, ctx, lash_styles=()):
    """The shut eyes: lids over the openings, and skin over where any of `lash_styles` shows when open."""
    with head.frame.on(ctx):
        cover_lashes(ctx, lash_styles)
        for side in (-1, 1):
            ellipse(ctx, side * EYE_X, 0, EYE_RX + 4, EYE_RY + 4)
            ctx.set_source(canvas.vertical_gradient(EYE_RY, -EYE_RY, SKIN_SHADE, SKIN))
            ctx.fill()
            cx = side * EYE_X
            ctx.move_to(cx - EYE_RX, -6)
            ctx.curve_to(cx - EYE_RX * 0.5, -20, cx + EYE_RX * 0.5, -20, cx + EYE_RX, -6)
            set_colour(ctx, OUTLINE)
            ctx.set_line_width(5.0)
            ctx.stroke()
            for k in (0.55, 0.85):
                x = cx + side * EYE_RX * k
                ctx.move_to(x, -14 + 8 * k)
                ctx.line_to(x + side * 7, -24 + 6 * k)
                ctx.set_line_width(3.0)
                ctx.stroke()


def brows(head, ctx):
    with head.frame.on(ctx):
        for side in (-1, 1):
            ctx.move_to(side * (EYE_X - 22), BROW_Y - 2)
            ctx.curve_to(side * (EYE_X - 8), BROW_Y + 8, side * (EYE_X + 10), BROW_Y + 8, side * (EYE_X + 24), BROW_Y - 1)
            set_colour(ctx, canvas.shade(HAIR, 0.25))
            ctx.set_line_width(6.5)
            ctx.stroke()


# ---- eyes ---------------------------------------------------------------------------------------

@dataclass(frozen=True)
class Iris:
    dark: tuple
    light: tuple
    pupil: str = "round"     # round, heart, star, flower, ring, slit
    sparkle: str = "dots"    # dots, star, hearts


def eyeballs(head, ctx, iris):
    with head.frame.on(ctx):
        for side in (-1, 1):
            cx, cy = side * EYE_X, -3
            circle(ctx, cx, cy, IRIS_R)
            ctx.set_source(canvas.vertical_gradient(cy + IRIS_R, cy - IRIS_R, iris.dark, iris.light))
            ctx.fill_preserve()
            head.line(ctx, 2.0)
            pupil_colour = canvas.shade(iris.dark, 0.55)
            if iris.pupil == "ring":
                circle(ctx, cx, cy, IRIS_R * 0.68)
                set_colour(ctx, iris.light)
                ctx.set_line_width(3.0)
                ctx.stroke()
            shape = {"round": lambda: circle(ctx, cx, cy, 10), "ring": lambda: circle(ctx, cx, cy, 8),
                     "heart": lambda: heart(ctx, cx, cy - 1, 20),
                     "star": lambda: canvas.star(ctx, cx, cy, 12, 5.5),
                     "slit": lambda: ellipse(ctx, cx, cy, 4.5, 13)}
            if iris.pupil == "flower":
                for i in range(5):
                    a = 2 * math.pi * i / 5 + math.pi / 2
                    circle(ctx, cx + 5.5 * math.cos(a), cy + 5.5 * math.sin(a), 5)
            else:
                shape[iris.pupil]()
            set_colour(ctx, pupil_colour)
            ctx.fill()
            sparkle_shapes = {"dots": lambda: (circle(ctx, cx + 7, cy + 8, 6), circle(ctx, cx - 7, cy - 8, 3)),
                              "star": lambda: (canvas.star(ctx, cx + 7, cy + 8, 8, 3.5, 4), circle(ctx, cx - 7, cy - 8, 3)),
                              "hearts": lambda: (heart(ctx, cx + 7, cy + 8, 12), heart(ctx, cx - 7, cy - 8, 7))}
            sparkle_shapes[iris.sparkle]()
            set_colour(ctx, WHITE, 0.95)
            ctx.fill()


# ---- lashes -------------------------------------------------------------------------------------

@dataclass(frozen=True)
class Lashes:
    count: int = 3
    length: float = 10
    spread: tuple = (12, 55)   # degrees along the upper lid, from the outer corner
    colour: tuple = OUTLINE
    lower: int = 0             # lashes under the eye
    wing: bool = False         # a liner flick at the outer corner
    tips: str = ""             # "", "dots", "hearts"
    tip_colour: tuple = WHITE
    width: float = 3.4


def wing_path(ctx, side):
    ctx.move_to(side * (EYE_X + EYE_RX - 4), 6)
    ctx.curve_to(side * (EYE_X + EYE_RX + 6), 12, side * (EYE_X + EYE_RX + 12), 16, side * (EYE_X + EYE_RX + 20), 24)
    ctx.curve_to(side * (EYE_X + EYE_RX + 8), 20, side * (EYE_X + EYE_RX), 18, side * (EYE_X + EYE_RX - 8), 18)
    ctx.close_path()


def lash_curves(style, side):
    """Each lash as (root, first control, second control, tip), upper row then lower."""
    rows = [(style.count, style.spread, 1, style.length)]
    if style.lower:
        rows.append((style.lower, (-15, -45), -1, style.length * 0.6))
    curves = []
    for count, (a0, a1), up, length in rows:
        for i in range(count):
            t = math.radians(a0 + (a1 - a0) * (i / max(1, count - 1)))
            ex, ey = side * (EYE_X + (EYE_RX + 1) * math.cos(t)), (EYE_RY + 1) * math.sin(t)
            nx, ny = side * math.cos(t), math.sin(t)
            tip = (ex + nx * length + side * length * 0.35, ey + ny * length + up * length * 0.25)
            curves.append(((ex, ey), (ex + nx * length * 0.6, ey + ny * length * 0.6),
                           (tip[0] - side * 2, tip[1] - up * 2), tip))
    return curves


def lashes(head, ctx, style):
    with head.frame.on(ctx):
        for side in (-1, 1):
            if style.wing:
                wing_path(ctx, side)
                set_colour(ctx, style.colour)
                ctx.fill()
            for root, c1, c2, tip in lash_curves(style, side):
                ctx.move_to(*root)
                ctx.curve_to(*c1, *c2, *tip)
                set_colour(ctx, style.colour)
                ctx.set_line_width(style.width)
                ctx.stroke()
                if style.tips == "dots":
                    circle(ctx, *tip, 3.2)
                    fill_outlined(ctx, style.tip_colour, max(1.0, 1.2 * head.frame.unit))
                elif style.tips == "hearts":
                    heart(ctx, tip[0], tip[1] + 2, 9)
                    fill_outlined(ctx, style.tip_colour, max(1.0, 1.2 * head.frame.unit))


def convex_hull(points):
    """The convex hull of `points`, counter-clockwise (Andrew's monotone chain)."""
    pts = sorted(set(points))

    def half(seq):
        out = []
        for p in seq:
            while len(out) >= 2 and ((out[-1][0] - out[-2][0]) * (p[1] - out[-2][1])
                                     - (out[-1][1] - out[-2][1]) * (p[0] - out[-2][0])) <= 0:
                out.pop()
            out.append(p)
        return out[:-1]
    return half(pts) + half(list(reversed(pts)))


def bezier_points(p0, p1, p2, p3, steps=8):
    for i in range(steps + 1):
        t = i / steps
        a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
        yield (a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1])


def lash_reach(styles, side):
    """The smallest convex shape around one eye's opening and every lash of `styles` (head units)."""
    pts = eye_points(side, 0, 2 * math.pi, 1, 32)
    for style in styles:
        for curve in lash_curves(style, side):
            pts += bezier_points(*curve)
            if style.tips:
                tip = curve[3]
                pts += [(tip[0] + dx, tip[1] + dy) for dx in (-6, 6) for dy in (-5, 7)]
        if style.wing:
            x = side * (EYE_X + EYE_RX)
            pts += [(x - side * 8, 18), (x + side * 20, 24), (x - side * 4, 6)]
    return convex_hull(pts)


def cover_lashes(ctx, styles):
    """Skin over the face wherever the open-eye lashes of `styles` reach, keeping the face's outline."""
    for side in (-1, 1):
        cx = side * EYE_X
        hull = []
        for x, y in lash_reach(styles, side):
            d = math.hypot(x - cx, y)
            hull.append((cx + (x - cx) * (1 + 4 / d), y * (1 + 4 / d)))   # room for the lashes' width
        ctx.save()
        face_path(ctx)
        ctx.clip()
        canvas.polygon(ctx, hull)
        set_colour(ctx, SKIN)
        ctx.fill()
        ctx.restore()
        ctx.save()
        canvas.polygon(ctx, hull)
        ctx.clip()
        face_path(ctx)
        stroke_px(ctx, canvas.palette.OUTLINE_WIDTH)
        ctx.restore()


# ---- lid and cheek makeup -----------------------------------------------------------------------

@dataclass(frozen=True)
class Shadow:
    colour: tuple
    second: tuple = None      # outer half in a second colour
    height: float = 30
    wing: bool = False
    glitter: tuple = None
    rainbow: tuple = ()


def eye_shadow(head, ctx, style):
    """Colour on the lids, from the lash line up to just under the brows; `height` (36 at most)
    says how much of that room it takes."""
    rise = (SHADOW_TOP - EYE_RY - 3) * min(1.0, style.height / 36)
    with head.frame.on(ctx):
        exclude_openings(ctx)
        for side in (-1, 1):
            outer = eye_points(side, math.radians(-10), math.radians(190), 0, 24)
            top = [(x, y + 3 + rise * max(0.0, y / EYE_RY)) for x, y in outer]
            top = [(x + side * 6 * (1 - abs(x - side * EYE_X) / EYE_RX), y) for x, y in top]
            if style.wing:
                top[0] = (side * (EYE_X + EYE_RX + 22), 22)
            smooth(ctx, top + eye_points(side, math.radians(190), math.radians(-10), -1, 24), closed=True)
            path = ctx.copy_path()
            ctx.save()
            ctx.append_path(path)
            ctx.clip()
            bands = style.rainbow or ((style.colour, style.second) if style.second else (style.colour,))
            for i, colour in enumerate(bands):
                w = 2 * (EYE_RX + 22) / len(bands)
                x0 = side * EYE_X - side * (EYE_RX + 14) + side * i * w
                ctx.rectangle(min(x0, x0 + side * w), -10, w, 80)
                ctx.set_source(canvas.vertical_gradient(SHADOW_TOP, EYE_RY * 0.3, colour, colour, 0.7, 1.0))
                ctx.fill()
            if style.glitter:
                for gx, gy in ((-12, 40), (2, 45), (14, 41), (-2, 37), (22, 30), (-20, 33), (8, 46)):
                    canvas.star(ctx, side * (EYE_X + gx), gy, 3.6, 1.4, 4)
                    set_colour(ctx, style.glitter)
                    ctx.fill()
            ctx.restore()
            ctx.new_path()


@dataclass(frozen=True)
class Blush:
    colour: tuple
    shape: str = "round"      # round, oval, hearts, stripes, stars, sparkles, big
    alpha: float = 0.75


def blush(head, ctx, style):
    with head.frame.on(ctx):
        for side in (-1, 1):
            cx, cy = side * CHEEK_X, CHEEK_Y
            if style.shape in ("round", "oval", "big", "sparkles"):
                rx, ry = {"round": (20, 14), "oval": (26, 11), "big": (30, 20), "sparkles": (22, 14)}[style.shape]
                ctx.save()
                ctx.translate(cx, cy)
                ctx.scale(rx, ry)
                circle(ctx, 0, 0, 1)
                ctx.set_source(canvas.radial(0, 0, 1, style.colour, style.alpha, 0.0))
                ctx.fill()
                ctx.restore()
            if style.shape == "hearts":
                heart(ctx, cx, cy, 26)
                set_colour(ctx, style.colour, style.alpha)
                ctx.fill()
            elif style.shape == "stripes":
                for dx in (-10, 0, 10):
                    ctx.move_to(cx + dx - 3, cy - 7)
                    ctx.line_to(cx + dx + 3, cy + 7)
                set_colour(ctx, style.colour, 0.9)
                ctx.set_line_width(3.5)
                ctx.stroke()
                ellipse(ctx, cx, cy, 20, 12)
                set_colour(ctx, style.colour, 0.3)
                ctx.fill()
            elif style.shape == "stars":
                canvas.star(ctx, cx, cy, 14, 6)
                set_colour(ctx, style.colour, style.alpha)
                ctx.fill()
            elif style.shape == "sparkles":
                for sx, sy, r in ((-8, 8, 6), (9, -3, 4.5), (2, -10, 3)):
                    canvas.star(ctx, cx + side * sx, cy + sy, r, r * 0.35, 4)
                    set_colour(ctx, WHITE, 0.95)
                    ctx.fill()


def natural_cheeks(head, ctx):
    """The faint rosy cheeks every version of the girl has."""
    blush(head, ctx, Blush(CHEEK, "round", 0.45))


# ---- mouth --------------------------------------------------------------------------------------

@dataclass(frozen=True)
class Lips:
    colour: tuple
    shape: str = "full"       # full, pout, heart, smile, default
    width: float = 44
    gloss: bool = True
    glitter: tuple = None
    inner: tuple = None       # lighter middle (ombre)


def lips(head, ctx, style):
    with head.frame.on(ctx):
        y, w = MOUTH_Y, style.width / 2
        if style.shape == "default":
            ctx.move_to(-w * 0.7, y + 4)
            ctx.curve_to(-w * 0.3, y - 6, w * 0.3, y - 6, w * 0.7, y + 4)
            ctx.curve_to(w * 0.3, y - 12, -w * 0.3, y - 12, -w * 0.7, y + 4)
            ctx.close_path()
            fill_outlined(ctx, style.colour, max(1.5, 3.0 * head.frame.unit / 1.75))
            return
        if style.shape == "heart":
            heart(ctx, 0, y - 2, style.width)
            ctx.save()
        else:
            lift = {"full": 0, "pout": -2, "smile": 7}[style.shape]
            h = {"full": 11, "pout": 13, "smile": 10}[style.shape]
            ctx.move_to(-w, y + lift)
            ctx.curve_to(-w * 0.6, y + h, -w * 0.25, y + h + 2, 0, y + h * 0.55)
            ctx.curve_to(w * 0.25, y + h + 2, w * 0.6, y + h, w, y + lift)
            ctx.curve_to(w * 0.6, y - h * 1.3, -w * 0.6, y - h * 1.3, -w, y + lift)
            ctx.close_path()
            ctx.save()
        path = ctx.copy_path()
        fill_outlined(ctx, style.colour, max(1.5, 3.0 * head.frame.unit / 1.75))
        ctx.append_path(path)
        ctx.clip()
        if style.inner:
            ellipse(ctx, 0, y, w * 0.55, 7)
            ctx.set_source(canvas.radial(0, y, w * 0.6, style.inner, 1.0, 0.0))
            ctx.fill()
        ctx.move_to(-w * 0.85, y + 1)
        ctx.curve_to(-w * 0.3, y - 3, w * 0.3, y - 3, w * 0.85, y + 1)
        set_colour(ctx, canvas.shade(style.colour, 0.45))
        ctx.set_line_width(2.2)
        ctx.stroke()
        if style.gloss:
            ellipse(ctx, w * 0.3, y - 6, w * 0.22, 2.6)
            set_colour(ctx, WHITE, 0.8)
            ctx.fill()
        if style.glitter:
            for gx, gy in ((-0.6, 3), (-0.2, -6), (0.15, 5), (0.55, -4), (0.7, 2), (-0.45, -4)):
                canvas.star(ctx, w * gx, y + gy, 3, 1.2, 4)
                set_colour(ctx, style.glitter)
                ctx.fill()
        ctx.restore()


# ---- jewellery ----------------------------------------------------------------------------------

def lobes(head):
    return [(side * (EAR_X - 2), LOBE_Y) for side in (-1, 1)]


def earrings(head, ctx, kind, colour, accent):
    """Both earrings, hanging from the ear lobes; `kind` picks the design."""
    lw = max(1.2, 2.5 * head.frame.unit / 1.75)
    with head.frame.on(ctx):
        for x, y in lobes(head):
            if kind == "studs":
                heart(ctx, x, y - 2, 16)
                fill_outlined(ctx, colour, lw)
            elif kind == "hoops":
                circle(ctx, x, y - 14, 14)
                set_colour(ctx, OUTLINE)
                ctx.set_line_width(7.5)
                ctx.stroke_preserve()
                set_colour(ctx, colour)
                ctx.set_line_width(4.5)
                ctx.stroke()
            elif kind in ("star", "pearl", "cherry", "crystal"):
                drop = {"star": 22, "pearl": 16, "cherry": 20, "crystal": 40}[kind]
                ctx.move_to(x, y + 2)
                ctx.line_to(x, y - drop)
                set_colour(ctx, accent)
                ctx.set_line_width(2.5)
                ctx.stroke()
                circle(ctx, x, y + 1, 4)
                fill_outlined(ctx, accent, lw)
                if kind == "star":
                    canvas.star(ctx, x, y - drop - 8, 13, 6)
                    fill_outlined(ctx, colour, lw)
                elif kind == "pearl":
                    circle(ctx, x, y - drop - 8, 9)
                    fill_outlined(ctx, colour, lw)
                    circle(ctx, x - 3, y - drop - 5, 3)
                    set_colour(ctx, WHITE)
                    ctx.fill()
                elif kind == "cherry":
                    for dx in (-7, 7):
                        ctx.move_to(x, y - 6)
                        ctx.line_to(x + dx, y - drop)
                        set_colour(ctx, (0.35, 0.6, 0.3))
                        ctx.set_line_width(2.5)
                        ctx.stroke()
                        circle(ctx, x + dx, y - drop - 6, 7.5)
                        fill_outlined(ctx, colour, lw)
                else:
                    for k, r in ((0.35, 5), (0.7, 6), (1.0, 9)):
                        cy = y - drop * k - r
                        canvas.polygon(ctx, [(x, cy + r * 1.3), (x + r, cy), (x, cy - r * 1.5), (x - r, cy)])
                        fill_outlined(ctx, colour, lw)
            elif kind == "flower":
                canvas.flower(ctx, x, y - 2, 15, colour, accent, 5, lw)


def necklace_curve(head, lift=0.0, steps=24):
    """Points of a chain hanging around the neck from one side to the other.

    Its ends lie on the neck's edges, where the chain goes round behind the neck.
    """
    top = head.neck_base + 10 + lift
    rx, ry = head.neck_half, head.necklace_drop + 10 - lift * 0.6
    return [(rx * math.cos(math.pi + math.pi * i / steps), top + ry * math.sin(math.pi + math.pi * i / steps))
            for i in range(steps + 1)]


def necklace(head, ctx, kind, colour, accent):
    lw = max(1.2, 2.5 * head.frame.unit / 1.75)
    with head.frame.on(ctx):
        if kind == "choker":
            pts = necklace_curve(head, lift=22)
            pts = [(x, y) for x, y in pts]
            smooth(ctx, pts, closed=False)
            set_colour(ctx, OUTLINE)
            ctx.set_line_width(11)
            ctx.stroke()
            smooth(ctx, pts, closed=False)
            set_colour(ctx, colour)
            ctx.set_line_width(7)
            ctx.stroke()
            bx, by = pts[len(pts) // 2]
            canvas.polygon(ctx, [(bx, by + 2), (bx + 9, by - 8), (bx, by - 20), (bx - 9, by - 8)])
            fill_outlined(ctx, accent, lw)
            return
        pts = necklace_curve(head)
        bottom = pts[len(pts) // 2]
        if kind in ("pearls", "beads"):
            rainbow = [canvas.palette.ROSE, canvas.palette.GOLD, canvas.palette.MINT, canvas.palette.SKY,
                       canvas.palette.VIOLET]
            for i, (x, y) in enumerate(pts[1:-1]):
                circle(ctx, x, y, 5.2)
                fill_outlined(ctx, colour if kind == "pearls" else rainbow[i % 5], lw)
            if kind == "pearls":
                circle(ctx, bottom[0], bottom[1] - 10, 9)
                fill_outlined(ctx, colour, lw)
            return
        for width, chain in ((6, OUTLINE), (3.5, accent)):   # outlined, so it reads on skin and fabric
            smooth(ctx, pts, closed=False)
            set_colour(ctx, chain)
            ctx.set_line_width(width)
            ctx.stroke()
        x, y = bottom
        if kind == "heart":
            heart(ctx, x, y - 14, 28)
            fill_outlined(ctx, colour, lw)
        elif kind == "star":
            canvas.star(ctx, x, y - 13, 17, 7.5)
            fill_outlined(ctx, colour, lw)
        elif kind == "flowers":
            for px, py in pts[3:-3:4]:
                canvas.flower(ctx, px, py, 10, colour, accent, 5, lw)
        elif kind == "bow":
            for s in (-1, 1):
                canvas.polygon(ctx, [(x, y - 4), (x + s * 18, y + 6), (x + s * 18, y - 16)])
                fill_outlined(ctx, colour, lw)
            circle(ctx, x, y - 5, 5)
            fill_outlined(ctx, colour, lw)
            canvas.polygon(ctx, [(x, y - 12), (x + 8, y - 22), (x, y - 34), (x - 8, y - 22)])
            fill_outlined(ctx, canvas.palette.TEAL, lw)
