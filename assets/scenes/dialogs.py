# SPDX-License-Identifier: GPL-3.0-or-later
"""The cards the game lays its own questions on: the parent gate with its number pad, and
the quit question and the rate notice with their answer buttons. Drawn in plain pixels: the
game shows them at their own shape whatever the window."""

import buttons as B
import drawing as D
from catalog import picture
from drawing import P


def card(ctx, w, h, body, radius=40):
    """A soft card with a darker lip below and a dashed cream border, like the guide's card."""
    D.rounded_rect(ctx, 6, 12, w - 12, h - 18, radius)
    D.fill(ctx, D.darker(body, 0.4))
    D.rounded_rect(ctx, 6, 6, w - 12, h - 18, radius)
    D.paint(ctx, D.vertical(0, h, [(0, D.lighter(body, 0.2)), (1, body)]))
    D.rounded_rect(ctx, 26, 26, w - 52, h - 58, radius * 0.6)
    D.paint(ctx, P.CREAM, width=3)
    D.rounded_rect(ctx, 36, 36, w - 72, h - 78, radius * 0.5)
    ctx.set_dash([2, 12])
    D.stroke(ctx, body, 4)
    ctx.set_dash([])


@picture("Gate_Card.png", 620, 800, "pixels")
def gate_card(ctx, w, h):
    card(ctx, w, h, D.mix(P.VIOLET, P.LAVENDER, 0.3))
    D.sparkle(ctx, 70, 70, 12, P.GOLD)
    D.sparkle(ctx, w - 70, h - 90, 10, P.GOLD)


@picture("Dialog_Card.png", 580, 380, "pixels")
def dialog_card(ctx, w, h):
    card(ctx, w, h, P.ROSE)
    for x, y in ((34, 34), (w - 34, 34)):
        D.heart(ctx, x, y, 14)
        D.paint(ctx, P.PINK, width=2.5)


@picture("Gate_Number.png", 100, 100, "pixels")
def gate_number(ctx, w, h):
    """A plain round button; the game writes the number on it."""
    B.disc(ctx, w, h, P.TEAL)


@picture("Gate_Check.png", 100, 100, "pixels")
def gate_check(ctx, w, h):
    """The number pad's check mark, which gives the typed answer."""
    B.plain(B.check)(ctx, *B.disc(ctx, w, h, P.MAGENTA))


def pill(colour):
    def draw(ctx, w, h):
        D.rounded_rect(ctx, 4, 8, w - 8, h - 12, (h - 12) / 2)
        D.fill(ctx, D.darker(colour, 0.45))
        D.rounded_rect(ctx, 4, 4, w - 8, h - 12, (h - 12) / 2)
        D.paint(ctx, D.vertical(0, h, [(0, D.lighter(colour, 0.3)), (1, colour)]), outline=P.WHITE)
        D.shine(ctx, w * 0.3, h * 0.3, w * 0.18, h * 0.1, alpha=0.45)
    return draw


for _name, _colour in (("Dialog_Yes.png", P.TEAL), ("Dialog_No.png", P.MAGENTA)):
    picture(_name, 200, 90, "pixels")(pill(_colour))


@picture("Dialog_Shade.png", 8, 8, "pixels")
def shade(ctx, w, h):
    """Laid over the whole frame under a card, so the screen beneath reads as waiting."""
    ctx.set_source_rgba(0.16, 0.08, 0.2, 0.55)
    ctx.paint()


@picture("Gate_Close.png", 70, 70, "pixels")
def gate_close(ctx, w, h):
    B.plain(B.cross)(ctx, *B.disc(ctx, w, h, P.ROSE))
