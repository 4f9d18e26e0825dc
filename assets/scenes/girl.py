# SPDX-License-Identifier: GPL-3.0-or-later
"""The girl as the title screen shows her: the dress-up girl herself, standing and waving, drawn
from her own figure layers at the title's scale, so the title, dress-up and photo shoot show one
girl of one build. Coordinates are the girl picture's own layer points (origin bottom-left): her
eye line is at EYES_AT, where the game lays the closed-eye picture on her."""

import os
import sys

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "figures"))  # after our own modules
import head as figure_head  # noqa: E402
import looks  # noqa: E402
import standing  # noqa: E402
import whole  # noqa: E402

import drawing as D  # noqa: E402
import shading  # noqa: E402

EYES_AT = (132, 721)              # where the game lays the closed-eye picture on her
SCALE = 0.96                      # her size here against the dress-up scene's
LOOK = {"Dress": 1, "Shoes": 1}   # the rose party dress and rose sneakers


def figure_points(ctx):
    """Turn the picture's view space into the dress-up layer's points, scaled about her eye line."""
    ctx.translate(0, D.view_y(0))
    ctx.scale(1, -D.LAYER)           # now the title layer's own points, y up
    ctx.translate(*EYES_AT)
    ctx.scale(SCALE, SCALE)
    ctx.translate(-standing.MID, -standing.HEAD.frame.y)


def sole_y():
    """The title layer y of the dress-up girl's soles."""
    return EYES_AT[1] + (standing.SOLE_Y - standing.HEAD.frame.y) * SCALE


def draw_girl(ctx, w, h):
    with D.saved(ctx):
        figure_points(ctx)
        for x, _ in standing.FEET:
            shading.contact_shadow(ctx, x, standing.SOLE_Y, 46, 12)
        whole.painter(LOOK)(ctx)


def draw_closed_eyes(ctx, w, h):
    with D.saved(ctx):
        figure_points(ctx)
        figure_head.closed_lids(standing.HEAD, ctx, [looks.DEFAULT_LASHES])
