# SPDX-License-Identifier: GPL-3.0-or-later
"""The small hand that points down at what comes first when a tool is not ready yet."""

import math

import drawing as D
from catalog import picture
from drawing import P


@picture("Pointing_Hand.png", 90, 120)
def pointing_hand_down(ctx, w, h):
    """A soft glove, its finger's tip at the middle of the bottom edge."""
    with D.saved(ctx):
        ctx.translate(w * 0.5, h * 0.5)
        ctx.rotate(math.pi)
        D.rounded_rect(ctx, -11, -58, 22, 56, 11)  # the finger
        D.paint(ctx, P.WHITE, shade=0.1)
        D.rounded_rect(ctx, -28, -10, 56, 50, 20)  # the fist
        D.paint(ctx, P.WHITE, shade=0.1)
        for k in range(3):
            ctx.move_to(-11 + k * 11, -8)
            ctx.line_to(-11 + k * 11, 6)
            D.stroke(ctx, P.OUTLINE, 2.5)
        D.rounded_rect(ctx, -24, 34, 48, 14, 6)  # the cuff
        D.paint(ctx, P.LAVENDER, width=P.OUTLINE_WIDTH_SMALL)
