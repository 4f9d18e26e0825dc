# SPDX-License-Identifier: GPL-3.0-or-later
"""The scene pictures by file name: each entry knows its pixel size, the frame it is drawn in
(see drawing.canvas) and the routine that draws it."""

from dataclasses import dataclass, replace
from typing import Callable

import drawing as D
from drawing import BACKDROP, LAYER


@dataclass(frozen=True)
class Picture:
    width: int
    height: int
    frame: object
    draw: Callable

    @property
    def opaque(self):
        return self.frame == "backdrop"

    def units(self):
        """The size of the picture in its frame's drawing units."""
        if self.frame == "view":
            return self.width, self.height * LAYER
        if self.frame == "backdrop":
            return 768, 1024 * BACKDROP
        return self.width, self.height


PICTURES = {}


def add(name, width, height, draw, frame="view"):
    if name in PICTURES:
        raise ValueError(f"{name} is drawn twice")
    PICTURES[name] = Picture(width, height, frame, draw)


def picture(name, width, height, frame="view"):
    """Decorator form of add()."""
    def register(draw):
        add(name, width, height, draw, frame)
        return draw
    return register


SHELF_ROOM = 0.9     # a tool standing on a shelf keeps the top 90 % of its picture ...


def stand_on_shelf(names, shadow=True):
    """Tools standing on a shelf: each is drawn a little smaller about its top middle (so the top
    the strip's band relies on stays put), with a soft contact shadow in the room freed below.
    The layers of one tool (a jar's back, contents and front) are given together; the shadow goes
    on the first only, the back-most."""
    for k, name in enumerate(names):
        entry = PICTURES[name]

        def draw(ctx, w, h, inner=entry.draw, shadow=shadow and k == 0):
            if shadow:
                D.contact_shadow(ctx, w / 2, h * 0.91, w * 0.36, h * 0.05)
            with D.saved(ctx):
                ctx.translate(w / 2, 0)
                ctx.scale(SHELF_ROOM, SHELF_ROOM)
                ctx.translate(-w / 2, 0)
                inner(ctx, w, h)
        PICTURES[name] = replace(entry, draw=draw)


def backdrop(name):
    return picture(name, 768, 1024, "backdrop")


@picture("CloseNormal.png", 40, 40, "pixels")
def hit_target(ctx, w, h):
    """The game's invisible hit area: only its 40 x 40 size matters, so it is a plain opaque
    square, loud enough to notice should it ever be drawn."""
    ctx.set_source_rgb(1.0, 0.55, 0.75)
    ctx.paint()
    ctx.set_source_rgb(0.42, 0.23, 0.29)
    ctx.set_line_width(3)
    ctx.move_to(4, 4)
    ctx.line_to(36, 36)
    ctx.move_to(36, 4)
    ctx.line_to(4, 36)
    ctx.stroke()
