# SPDX-License-Identifier: GPL-3.0-or-later
"""The makeup scene's girl: a big head and shoulders, her eyes on the line y = 618 of the layer."""

import canvas
import head as h
from canvas import fill_outlined, set_colour, smooth
from palette import CREAM, LAVENDER, ROSE, SKIN, SKIN_SHADE, VIOLET, WHITE

HEAD = h.Head(canvas.Frame(410, 618, 1.75), neck_half=h.NECK_HALF, neck_base=h.NECK_BASE, necklace_drop=40)  # pendants hang clear of the tool panel

SILHOUETTE = [(-h.NECK_HALF, -120), (-h.NECK_HALF - 2, h.NECK_BASE), (-90, -206), (-150, -232), (-180, -290), (-192, -380), (-196, -470),
              (196, -470), (192, -380), (180, -290), (150, -232), (90, -206), (h.NECK_HALF + 2, h.NECK_BASE), (h.NECK_HALF, -120)]
NECKLINE = [(118, -226), (84, -266), (44, -292), (0, -300), (-44, -292), (-84, -266), (-118, -226)]


def silhouette_path(ctx):
    smooth(ctx, SILHOUETTE)


def top_path(ctx):
    """The lavender top: everything of the silhouette below the wide neckline."""
    smooth(ctx, [(-150, -232), (-180, -290), (-192, -380), (-196, -470), (196, -470), (192, -380), (180, -290),
                 (150, -232)] + NECKLINE, closed=True)


def body(ctx):
    with HEAD.frame.on(ctx):
        silhouette_path(ctx)
        fill_outlined(ctx, SKIN)
        canvas.ellipse(ctx, 0, -150, 30, 14)
        set_colour(ctx, SKIN_SHADE, 0.8)
        ctx.fill()
        top_path(ctx)
        fill_outlined(ctx, canvas.vertical_gradient(-230, -470, LAVENDER, canvas.shade(VIOLET, -0.4)))
        # a ribbon trim along the neckline and a little bow
        for width, colour in ((18, canvas.palette.OUTLINE), (12, CREAM)):
            smooth(ctx, NECKLINE, closed=False)
            set_colour(ctx, colour)
            ctx.set_line_width(width)
            ctx.stroke()
        for s in (-1, 1):
            canvas.polygon(ctx, [(0, -306), (s * 26, -292), (s * 24, -326)])
            fill_outlined(ctx, ROSE, 3)
        canvas.circle(ctx, 0, -308, 8)
        fill_outlined(ctx, ROSE, 3)
        for x, y in ((-120, -380), (-60, -420), (70, -370), (130, -430), (10, -450)):
            canvas.star(ctx, x, y, 9, 4)
            set_colour(ctx, WHITE, 0.7)
            ctx.fill()
    h.face_skin(HEAD, ctx)
    h.natural_cheeks(HEAD, ctx)


def body_cover(ctx):
    """The neck and shoulders, which hide the hair that falls behind them."""
    with HEAD.frame.on(ctx):
        silhouette_path(ctx)
        ctx.fill()


# Where the game places each layer of this figure.
ANCHORS = {
    "whites": (411, 618), "Eyeball": (411, 616), "body": (384, 492), "Blush": (409, 508),
    "EyeShadow": (416, 621), "eyeline": (410, 618), "EyeLash": (408, 627), "closed": (412, 627),
    "brows": (413, 689), "Lips": (411, 443), "Hair": (404, 635), "EarRing": (409, 455), "Necklace": (404, 169),
}
