# SPDX-License-Identifier: GPL-3.0-or-later
"""Layer-space drawing: every figure layer is painted once where the game shows it, then cut out.

The scene layer's coordinates run x 0..768, y up from the bottom, and reach below 0 and above 1024
because the layer is squashed to 0.8 on screen. A picture is cut as a canvas centred on the point
where the game places its sprite (anchor at the centre), so stacked layers line up by construction.
"""

import math
import sys
from contextlib import contextmanager
from pathlib import Path

import cairo
import numpy

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "style"))
import palette  # noqa: E402
import shading  # noqa: E402
from shapes import polygon, rounded_rect, smooth  # noqa: E402,F401

# The painted area of layer space: wide enough for anything a figure layer reaches.
LEFT, RIGHT, BOTTOM, TOP = -96, 864, -224, 1248
STRETCH = palette.LAYER_VIEW_STRETCH


class PictureError(Exception):
    """A picture that came out empty or ran off the painted area."""


class Frame:
    """A drawing's own units mapped into layer space, squashed so round things look round on screen.

    (u, v) in the frame is layer point (x + unit·u, y + unit·v / STRETCH); v points up.
    """

    def __init__(self, x, y, unit=1.0):
        self.x, self.y, self.unit = x, y, unit

    @contextmanager
    def on(self, ctx):
        ctx.save()
        ctx.translate(self.x, self.y)
        ctx.scale(self.unit, self.unit / STRETCH)
        try:
            yield ctx
        finally:
            ctx.restore()

    def point(self, u, v):
        return self.x + self.unit * u, self.y + self.unit * v / STRETCH

    def inner(self, u, v, scale=1.0):
        """A frame placed at (u, v) of this one, its unit `scale` times this frame's unit."""
        x, y = self.point(u, v)
        return Frame(x, y, self.unit * scale)


def layer_context(surface):
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.transform(cairo.Matrix(1, 0, 0, -1, -LEFT, TOP))
    return ctx


def paint_layer(draw):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, RIGHT - LEFT, TOP - BOTTOM)
    draw(layer_context(surface))
    surface.flush()
    return surface


def content_box(surface):
    """(x0, y0, x1, y1) in layer points of everything not fully transparent, or None."""
    height, stride = surface.get_height(), surface.get_stride()
    pixels = numpy.ndarray((height, stride // 4), numpy.uint32, surface.get_data())
    alpha = (pixels[:, :surface.get_width()] >> 24) > 0
    rows, cols = numpy.nonzero(alpha.any(axis=1))[0], numpy.nonzero(alpha.any(axis=0))[0]
    if rows.size == 0:
        return None
    edge = rows[0] == 0 or cols[0] == 0 or rows[-1] == height - 1 or cols[-1] == surface.get_width() - 1
    if edge:
        raise PictureError("the drawing runs off the painted area")
    return (LEFT + cols[0], TOP - rows[-1] - 1, LEFT + cols[-1] + 1, TOP - rows[0])


def cut(draw, anchor):
    """The layer `draw` paints, as a picture whose centre is layer point `anchor`."""
    surface = paint_layer(draw)
    box = content_box(surface)
    if box is None:
        raise PictureError("the drawing is empty")
    ax, ay = anchor
    half_w = math.ceil(max(ax - box[0], box[2] - ax)) + 1
    half_h = math.ceil(max(ay - box[1], box[3] - ay)) + 1
    picture = cairo.ImageSurface(cairo.FORMAT_ARGB32, 2 * half_w, 2 * half_h)
    ctx = cairo.Context(picture)
    ctx.set_source_surface(surface, LEFT - (ax - half_w), (ay + half_h) - TOP)
    ctx.paint()
    picture.flush()
    return picture


def picture_context(surface):
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return ctx


def fit(ctx, draw, box, margin=0.0, clip=None):
    """Paint `draw` (a layer drawing, y up) scaled uniformly into box = (x, y, w, h) of a y-down picture.

    `clip` = (x0, y0, x1, y1) in layer points limits the part of the drawing that is shown.
    """
    def clipped(c):
        if clip:
            c.rectangle(clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1])
            c.clip()
        draw(c)

    content = content_box(paint_layer(clipped))
    if content is None:
        raise PictureError("the drawing is empty")
    x0, y0, x1, y1 = content
    bx, by, bw, bh = box
    scale = min((bw - 2 * margin) / (x1 - x0), (bh - 2 * margin) / (y1 - y0))
    ctx.save()
    ctx.translate(bx + bw / 2, by + bh / 2)
    ctx.scale(scale, -scale)
    ctx.translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
    # outlines thin with the drawing, down to the small-picture width
    outer = _line_scale[0]
    _line_scale[0] = max(palette.OUTLINE_WIDTH_SMALL / palette.OUTLINE_WIDTH, min(1.0, scale))
    try:
        clipped(ctx)
    finally:
        _line_scale[0] = outer
        ctx.restore()


# ---- painting helpers -------------------------------------------------------------------------

def set_colour(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(*colour, alpha)


_line_scale = [1.0]  # set while a drawing is fitted small into a thumbnail


def stroke_px(ctx, width, colour=palette.OUTLINE, alpha=1.0, preserve=False):
    """Stroke the current path with a width in picture pixels, whatever the frame's scale."""
    ctx.save()
    ctx.identity_matrix()
    ctx.set_line_width(width * _line_scale[0])
    set_colour(ctx, colour, alpha)
    ctx.stroke_preserve()
    ctx.restore()
    if not preserve:
        ctx.new_path()


def fill_outlined(ctx, colour, width=palette.OUTLINE_WIDTH, alpha=1.0, flat=False):
    """Fill with a colour (shaded as lit from the upper left, unless `flat`) or a cairo pattern,
    then outline."""
    if isinstance(colour, cairo.Pattern):
        ctx.set_source(colour)
        ctx.fill_preserve()
    else:
        set_colour(ctx, colour, alpha)
        ctx.fill_preserve()
        if not flat and alpha > 0.5:
            shading.model(ctx, colour)
    stroke_px(ctx, width)


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def circle(ctx, cx, cy, r):
    ellipse(ctx, cx, cy, r, r)








def star(ctx, cx, cy, r_out, r_in, points=5, turn=90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def heart(ctx, cx, cy, size):
    """A heart pointing down, `size` wide, in a y-up space."""
    s = size / 2
    ctx.move_to(cx, cy - s)
    ctx.curve_to(cx - s * 0.2, cy - s * 0.6, cx - s * 1.1, cy - s * 0.2, cx - s * 0.95, cy + s * 0.35)
    ctx.curve_to(cx - s * 0.8, cy + s * 0.85, cx - s * 0.15, cy + s * 0.9, cx, cy + s * 0.45)
    ctx.curve_to(cx + s * 0.15, cy + s * 0.9, cx + s * 0.8, cy + s * 0.85, cx + s * 0.95, cy + s * 0.35)
    ctx.curve_to(cx + s * 1.1, cy - s * 0.2, cx + s * 0.2, cy - s * 0.6, cx, cy - s)
    ctx.close_path()


def flower(ctx, cx, cy, r, petal_colour, centre_colour, petals=5, width=2.5):
    for i in range(petals):
        a = 2 * math.pi * i / petals + math.pi / 2
        circle(ctx, cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.48)
        fill_outlined(ctx, petal_colour, width)
    circle(ctx, cx, cy, r * 0.32)
    fill_outlined(ctx, centre_colour, width)


def shade(colour, amount):
    """Mix towards the outline colour (amount > 0) or towards white (amount < 0)."""
    target = palette.OUTLINE if amount > 0 else palette.WHITE
    a = abs(amount)
    return tuple(c * (1 - a) + t * a for c, t in zip(colour, target))


def vertical_gradient(y_top, y_bottom, top, bottom, alpha_top=1.0, alpha_bottom=1.0):
    g = cairo.LinearGradient(0, y_top, 0, y_bottom)
    g.add_color_stop_rgba(0, *top, alpha_top)
    g.add_color_stop_rgba(1, *bottom, alpha_bottom)
    return g


def radial(cx, cy, r, colour, alpha_in=1.0, alpha_out=0.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *colour, alpha_in)
    g.add_color_stop_rgba(1, *colour, alpha_out)
    return g


@contextmanager
def erasing(ctx):
    """Shapes painted inside clear what is under them (holes, hair behind the neck)."""
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    try:
        yield ctx
    finally:
        ctx.restore()


def write_png(surface, path):
    surface.write_to_png(str(path))
