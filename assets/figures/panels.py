# SPDX-License-Identifier: GPL-3.0-or-later
"""Thumbnails, category tools, page arrows and the thumbnail column of the makeup and dress-up scenes.

A thumbnail shows its item on the girl (makeup: the part of her face it changes) or alone
(garments), fitted into a card; the last thumbnail of a category is the plain choice, a faint
picture of the plain look with a crossed circle over it. Cards are sized to the spacing of the
column they sit in, so neighbours never overlap.
"""

import cairo

import canvas
import garments
import head as h
from canvas import fill_outlined, set_colour
from palette import CREAM, MAGENTA, OUTLINE, OUTLINE_WIDTH_SMALL, PINK, ROSE, WHITE

MAKEUP_CATEGORIES = ("Hair", "EyeBall", "EyeLash", "EyeShadow", "Blush", "Lips", "Necklace", "EarRing")
# the item layers' names spell two categories differently from their thumbnails
LAYER_NAME = {"EyeBall": "Eyeball"}

# The makeup figure's layers from back to front: (category the layer belongs to, plain picture).
MAKEUP_STACK = [("whites", "MV_Girl_eyewhitepart.png"), ("EyeBall", "MV_EyeBall_default.png"),
                ("body", "MV_Girl_Body.png"), ("Blush", None), ("EyeShadow", None),
                ("eyeline", "MV_Eyeline_default.png"), ("EyeLash", "MV_Eyelash_default.png"),
                ("brows", "MV_Eye_Brow_Default.png"), ("Lips", "MV_Lips_Default.png"),
                ("Hair", "MV_Hair_Default.png"), ("EarRing", None), ("Necklace", None)]

MAKEUP_CARD = {"Hair": (110, 100)}
MAKEUP_CARD_DEFAULT = (110, 106)
# The scene places the hair thumbnails at uneven points; each card is drawn off its picture's centre
# so that the cards show in the column of the other categories (x 56), evenly spaced on each page.
HAIR_POINTS = [(51, 850), (62, 717), (63, 620), (61, 490), (59, 360), (59, 877), (61, 747), (64, 613)]
COLUMN_X = 56


def even_column(points):
    top, bottom = points[0][1], points[-1][1]
    return [(COLUMN_X, top + (bottom - top) * i / (len(points) - 1)) for i in range(len(points))]


HAIR_SHOWN = even_column(HAIR_POINTS[:5]) + even_column(HAIR_POINTS[5:])
# dress-up thumbnail heights follow the tightest spacing of each category's column
WARDROBE_CARD = {"Top": 110, "Bottom": 90, "Dress": 96, "Bracelet": 96, "Gloves": 104, "Lengis": 120,
                 "Shoes": 96, "HeadWear": 96, "Mask": 80}
WARDROBE_CARD_WIDTH = 104
WARDROBE_TOOLS = ("Top", "Bottom", "Dress", "Bracelet", "Gloves", "Lengis", "Shoes", "HeadWear", "Mask")


def makeup_views(head):
    """The part of the face each makeup category's thumbnail shows, in layer points."""
    def box(u0, v0, u1, v1):
        x0, y0 = head.frame.point(u0, v0)
        x1, y1 = head.frame.point(u1, v1)
        return (x0, y0, x1, y1)
    eye = box(h.EYE_X - 46, -48, h.EYE_X + 54, 78)
    return {"Hair": box(-200, -175, 200, 240), "EyeBall": eye, "EyeLash": eye, "EyeShadow": eye,
            "Blush": box(-105, -135, 105, -25), "Lips": box(-48, h.MOUTH_Y - 28, 48, h.MOUTH_Y + 26),
            "EarRing": box(h.EAR_X - 34, h.LOBE_Y - 80, h.EAR_X + 44, h.EAR_Y + 32),
            "Necklace": box(-100, head.neck_base - head.necklace_drop - 52, 100, head.neck_base + 34)}


def portrait(table, category=None, k=None):
    """The makeup figure with item k of `category` worn (plain look when k is None)."""
    painters = []
    for role, plain in MAKEUP_STACK:
        if role == category and k is not None:
            painters.append(table[f"MV_Use_{LAYER_NAME.get(role, role)}_{k}.png"][1])
        elif plain:
            painters.append(table[plain][1])
    return stacked(painters)


def stacked(painters):
    """Layer painters drawn back to front into one picture."""
    def draw(ctx):
        for paint in painters:
            # each layer on its own, as in the game: a layer's erasing only clears its own picture
            ctx.push_group()
            paint(ctx)
            ctx.pop_group_to_source()
            ctx.paint()
    return draw


# ---- cards --------------------------------------------------------------------------------------

def new_picture(width, height):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    return surface, canvas.picture_context(surface)


def card_back(ctx, width, height, top=CREAM, bottom=PINK, radius=18):
    canvas.rounded_rect(ctx, 3, 3, width - 6, height - 6, radius)
    fill_outlined(ctx, canvas.vertical_gradient(0, height, top, bottom), OUTLINE_WIDTH_SMALL)
    canvas.rounded_rect(ctx, 8, 8, width - 16, height - 16, radius - 5)
    canvas.stroke_px(ctx, 1.5, ROSE, 0.8)


def no_item_sign(ctx, width, height):
    r = min(width, height * canvas.STRETCH) * 0.3
    with canvas.Frame(width / 2, height / 2).on(ctx):
        canvas.circle(ctx, 0, 0, r)
        ctx.move_to(-r * 0.7, r * 0.7)
        ctx.line_to(r * 0.7, -r * 0.7)
    path = ctx.copy_path()
    canvas.stroke_px(ctx, 10, OUTLINE)
    ctx.append_path(path)
    canvas.stroke_px(ctx, 6, MAGENTA)


def faint(ctx, draw, alpha):
    ctx.push_group()
    draw(ctx)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)


def silhouette(ctx, draw):
    """`draw` as one flat, faint shape."""
    ctx.push_group()
    draw(ctx)
    shape = ctx.pop_group()
    set_colour(ctx, OUTLINE, 0.22)
    ctx.mask(shape)


def thumbnail(size, subject, clip=None, plain=False, flat=False, shift=(0, 0)):
    """A card of `size`; `shift` (layer points, y up) moves the card off the picture's centre."""
    width, height = size
    dx, dy = shift
    surface, ctx = new_picture(width + 2 * abs(round(dx)), height + 2 * abs(round(dy)))
    ctx.translate(abs(round(dx)) + round(dx), abs(round(dy)) - round(dy))
    card_back(ctx, width, height)
    inner = (10, 10, width - 20, height - 20)
    canvas.rounded_rect(ctx, *inner, 10)
    ctx.clip()
    if plain:
        show = (lambda c: silhouette(c, lambda d: canvas.fit(d, subject, inner, 2, clip))) if flat else \
            (lambda c: faint(c, lambda d: canvas.fit(d, subject, inner, 2, clip), 0.35))
        show(ctx)
        no_item_sign(ctx, width, height)
    else:
        canvas.fit(ctx, subject, inner, 2, clip)
    return surface


def tool_button(size, subject, clip=None):
    """A category button: a round pink badge with the category's first item in a cream window."""
    width, height = size
    surface, ctx = new_picture(width, height)
    canvas.rounded_rect(ctx, 3, 3, width - 6, height - 6, min(width, height) * 0.3)
    fill_outlined(ctx, canvas.vertical_gradient(0, height, PINK, ROSE), canvas.palette.OUTLINE_WIDTH)
    with canvas.Frame(width / 2, height / 2).on(ctx):
        canvas.ellipse(ctx, 0, 0, width * 0.39, height * 0.4 * canvas.STRETCH)
    fill_outlined(ctx, CREAM, OUTLINE_WIDTH_SMALL)
    ctx.move_to(width * 0.2, 12)
    ctx.curve_to(width * 0.4, 8, width * 0.6, 8, width * 0.8, 12)
    canvas.stroke_px(ctx, 4, WHITE, 0.7)
    side = 0.66 * min(width, height)
    canvas.fit(ctx, subject, ((width - side * 1.1) / 2, (height - side) / 2, side * 1.1, side), 0, clip)
    return surface


def arrow_button(pointing_up):
    width, height = 104, 84
    surface, ctx = new_picture(width, height)
    canvas.rounded_rect(ctx, 3, 3, width - 6, height - 6, 26)
    fill_outlined(ctx, canvas.vertical_gradient(0, height, ROSE, MAGENTA), canvas.palette.OUTLINE_WIDTH)
    canvas.rounded_rect(ctx, 14, 8, width - 28, 14, 7)
    set_colour(ctx, WHITE, 0.35)
    ctx.fill()
    tip, base = (18, 62) if pointing_up else (66, 22)
    canvas.polygon(ctx, [(width / 2, tip), (width / 2 + 26, base), (width / 2 - 26, base)])
    fill_outlined(ctx, WHITE, canvas.palette.OUTLINE_WIDTH)
    return surface


def sub_panel():
    width, height = 124, 800
    surface, ctx = new_picture(width, height)
    canvas.rounded_rect(ctx, 3, 3, width - 6, height - 6, 44)
    fill_outlined(ctx, canvas.vertical_gradient(0, height, CREAM, PINK), canvas.palette.OUTLINE_WIDTH)
    canvas.rounded_rect(ctx, 12, 12, width - 24, height - 24, 36)
    ctx.set_dash([8, 7])
    canvas.stroke_px(ctx, 2.5, ROSE)
    ctx.set_dash([])
    for i in range(11):
        y = 60 + i * 68
        with canvas.Frame(width / 2 + (14 if i % 2 else -14), y).on(ctx):
            canvas.star(ctx, 0, 0, 6, 2.6, 4)
        set_colour(ctx, WHITE, 0.9)
        ctx.fill()
    return surface


def picture(painter):
    return ("picture", painter, None)


def makeup_panel(head, table):
    views = makeup_views(head)
    out = {"MV_Thumb_Sub_Panel.png": picture(sub_panel),
           "MV_Arrow_Up.png": picture(lambda: arrow_button(True)),
           "MV_Arrow_Down.png": picture(lambda: arrow_button(False))}
    for tool, category in enumerate(MAKEUP_CATEGORIES, 1):
        size = MAKEUP_CARD.get(category, MAKEUP_CARD_DEFAULT)
        clip = views[category]
        shifts = [(sx - px, sy - py) for (px, py), (sx, sy) in zip(HAIR_POINTS, HAIR_SHOWN)] \
            if category == "Hair" else [(0, 0)] * 8
        for k in range(1, 8):
            out[f"MV_Thumb_{category}_{k}.png"] = picture(
                lambda c=category, k=k, s=size, v=clip, d=shifts[k - 1]: thumbnail(s, portrait(table, c, k), v, shift=d))
        out[f"MV_Thumb_{category}_8.png"] = picture(
            lambda s=size, v=clip, d=shifts[7]: thumbnail(s, portrait(table), v, plain=True, shift=d))
        out[f"MV_Panel_Tool_{tool}.png"] = picture(
            lambda c=category, v=clip: tool_button((150, 124), portrait(table, c, 1), v))
    return out


# gloves and bracelets are shown on the raised hand
HAND_VIEW = (garments.MID + 96, 560, garments.MID + 206, 720)


def on_the_arm(table, paint):
    return stacked([table["DV_Character_Body.png"][1], paint])


def wardrobe_panel(table):
    out = {}
    for tool, category in enumerate(WARDROBE_TOOLS, 1):
        size = (WARDROBE_CARD_WIDTH, WARDROBE_CARD[category])
        clip = HAND_VIEW if category in ("Gloves", "Bracelet") else None
        items = [table[f"DV_Use_{category}_{k}.png"][1] for k in range(1, 9)]
        if category == "Bracelet":
            items = [on_the_arm(table, paint) for paint in items]
        for k, paint in enumerate(items, 1):
            out[f"DV_Thumb_{category}_{k}.png"] = picture(lambda p=paint, s=size, v=clip: thumbnail(s, p, v))
        out[f"DV_Thumb_{category}_9.png"] = picture(
            lambda p=items[0], s=size, v=clip: thumbnail(s, p, v, plain=True, flat=True))
        out[f"DV_Panel_Tool_{tool}.png"] = picture(lambda p=items[0], v=clip: tool_button((104, 92), p, v))
    return out

