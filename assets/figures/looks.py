# SPDX-License-Identifier: GPL-3.0-or-later
"""The seven items of every makeup category, and the girl's own plain look.

Each category maps to a painter `paint(head, ctx, item)`; items differ in colour and in shape.
"""

import hair
import head as h
from palette import (BLUE, GOLD, IRIS, LAVENDER, MAGENTA, MINT, ROSE, SKY, TEAL, VIOLET, WHITE, rgb)

PEARL = rgb("#fbf3ea")
SILVER = rgb("#dfe3ee")
CORAL = rgb("#ff7f6e")
BERRY = rgb("#a8284f")

DEFAULT_IRIS = h.Iris(IRIS, rgb("#b07a48"))
DEFAULT_LASHES = h.Lashes()
DEFAULT_LIPS = h.Lips(rgb("#f58ea0"), "default", 38)

IRISES = [
    h.Iris(BLUE, SKY),
    h.Iris(rgb("#2f8a4e"), rgb("#a4e3a0"), "round", "star"),
    h.Iris(VIOLET, rgb("#e0ccff"), "heart"),
    h.Iris(rgb("#b87812"), GOLD, "star"),
    h.Iris(MAGENTA, ROSE, "round", "hearts"),
    h.Iris(TEAL, MINT, "flower"),
    h.Iris(rgb("#5d6f9e"), rgb("#c9d4f2"), "ring"),
]

LASHES = [
    h.Lashes(5, 17, (10, 70)),
    h.Lashes(4, 13, (10, 60), VIOLET),
    h.Lashes(3, 16, (8, 45), wing=True),
    h.Lashes(3, 11, (12, 55), lower=3),
    h.Lashes(4, 13, (10, 60), tips="dots", tip_colour=GOLD),
    h.Lashes(8, 12, (6, 150)),
    h.Lashes(3, 14, (10, 50), BLUE, tips="hearts", tip_colour=ROSE),
]

SHADOWS = [
    h.Shadow(ROSE),
    h.Shadow(VIOLET, wing=True),
    h.Shadow(TEAL, glitter=WHITE),
    h.Shadow(GOLD, height=36, glitter=rgb("#fff2b0")),
    h.Shadow(SKY, second=BLUE),
    h.Shadow(rgb("#ffa36b"), height=22),
    h.Shadow(ROSE, rainbow=(ROSE, GOLD, MINT, SKY, VIOLET)),
]

BLUSHES = [
    h.Blush(ROSE, "round"),
    h.Blush(rgb("#ffab8a"), "oval"),
    h.Blush(ROSE, "hearts", 0.8),
    h.Blush(MAGENTA, "stripes"),
    h.Blush(rgb("#ff9bc4"), "stars", 0.8),
    h.Blush(CORAL, "big", 0.6),
    h.Blush(VIOLET, "sparkles", 0.6),
]

LIPSTICKS = [
    h.Lips(rgb("#e0304a"), "full", 46),
    h.Lips(ROSE, "full", 42),
    h.Lips(rgb("#9b4fd0"), "pout", 34),
    h.Lips(CORAL, "heart", 40, gloss=False),
    h.Lips(rgb("#f4a07a"), "smile", 50),
    h.Lips(MAGENTA, "full", 44, gloss=False, glitter=GOLD),
    h.Lips(BERRY, "pout", 40, inner=rgb("#ff8fb0")),
]

# (design, main colour, accent colour)
NECKLACES = [
    ("pearls", PEARL, PEARL),
    ("heart", ROSE, GOLD),
    ("star", GOLD, SILVER),
    ("flowers", LAVENDER, GOLD),
    ("choker", VIOLET, MINT),
    ("beads", ROSE, ROSE),
    ("bow", rgb("#ff6fa5"), GOLD),
]

EARRINGS = [
    ("studs", ROSE, GOLD),
    ("hoops", GOLD, GOLD),
    ("star", GOLD, GOLD),
    ("pearl", PEARL, SILVER),
    ("flower", LAVENDER, GOLD),
    ("cherry", rgb("#e8344e"), GOLD),
    ("crystal", SKY, SILVER),
]


def paint_necklace(head, ctx, item):
    h.necklace(head, ctx, *item)


def paint_earrings(head, ctx, item):
    h.earrings(head, ctx, *item)


# category → (items, painter). Hair needs the figure's body to hide behind, so it is bound per figure.
CATEGORIES = {
    "Eyeball": (IRISES, h.eyeballs),
    "EyeLash": (LASHES, h.lashes),
    "EyeShadow": (SHADOWS, h.eye_shadow),
    "Blush": (BLUSHES, h.blush),
    "Lips": (LIPSTICKS, h.lips),
    "Necklace": (NECKLACES, paint_necklace),
    "EarRing": (EARRINGS, paint_earrings),
}


def categories(body_cover):
    """All eight categories for a figure whose body (painted by `body_cover`) hides the back hair."""
    table = dict(CATEGORIES)
    table["Hair"] = (hair.ITEMS, lambda head, ctx, style: hair.hair(head, ctx, style, body_cover))
    return table
