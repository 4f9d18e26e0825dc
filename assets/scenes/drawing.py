# SPDX-License-Identifier: GPL-3.0-or-later
"""Drawing helpers shared by every scene picture: canvases in the game's frames, soft outlined
shapes, smooth closed curves and lettering, all in the shared palette and line style."""

import math
import os
import sys
from contextlib import contextmanager

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "style"))
import palette as P  # noqa: E402
import shading  # noqa: E402
from shapes import polygon, rounded_rect, smooth  # noqa: E402,F401

LAYER = P.LAYER_VIEW_STRETCH
BACKDROP = P.BACKGROUND_VIEW_STRETCH
SCREEN_W, SCREEN_H = 768, 1024
# The squashed screen layer shows layer y from -128 to 1152; view space puts y = 0 at its top.
LAYER_TOP = 1152


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a)."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(c, t=0.35):
    return mix(c, P.WHITE, t)


def darker(c, t=0.2):
    return mix(c, P.OUTLINE, t)


def view_y(layer_y):
    """Layer y (up) to view y (down, stretched the way the player sees it)."""
    return (LAYER_TOP - layer_y) * LAYER


def backdrop_y(layer_y):
    """Layer y to a backdrop's units (y down), where the screen layer's squash shows it."""
    return (SCREEN_H - (512 + (layer_y - 512) * 0.8)) * BACKDROP


def at(x, y):
    """A layer point in view space."""
    return x, view_y(y)


# --- canvases -----------------------------------------------------------------------------


def canvas(w, h, frame):
    """A transparent RGBA surface and a context whose units follow the frame:
    "pixels": plain pixels, y down;
    "view": the picture as the player sees it, w wide and h * LAYER tall, y down;
    "backdrop": a full-screen background, 768 wide and 1024 * BACKDROP tall;
    ("layer", cx, cy): a window of w x h pixels centred on the layer point (cx, cy), in the
    shared layer view space (x as in the layer, y from view_y), so that separately drawn
    pictures of one figure line up where the game places them."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if frame == "view":
        ctx.scale(1, 1 / LAYER)
    elif frame == "backdrop":
        ctx.scale(w / SCREEN_W, h / SCREEN_H / BACKDROP)
    elif isinstance(frame, tuple) and frame[0] == "layer":
        _, cx, cy = frame
        ctx.scale(1, 1 / LAYER)
        ctx.translate(w / 2 - cx, -view_y(cy + h / 2))
    elif frame != "pixels":
        raise ValueError(f"unknown frame {frame!r}")
    return surface, ctx


# --- paths --------------------------------------------------------------------------------


def ellipse(ctx, x, y, rx, ry=None, angle=0.0):
    ry = rx if ry is None else ry
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()








def star(ctx, x, y, r_out, r_in=None, points=5, angle=-math.pi / 2, round_tips=True):
    r_in = r_out * 0.5 if r_in is None else r_in
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = angle + i * math.pi / points
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    if round_tips:
        smooth(ctx, pts, tension=0.35)
    else:
        polygon(ctx, pts)


def heart(ctx, x, y, s):
    ctx.move_to(x, y + s * 0.9)
    ctx.curve_to(x - s * 1.3, y + s * 0.1, x - s * 0.8, y - s * 0.9, x, y - s * 0.35)
    ctx.curve_to(x + s * 0.8, y - s * 0.9, x + s * 1.3, y + s * 0.1, x, y + s * 0.9)
    ctx.close_path()


# --- painting -----------------------------------------------------------------------------


def paint(ctx, fill, outline=P.OUTLINE, width=P.OUTLINE_WIDTH, shade=0.0, alpha=1.0, rim=False):
    """Fill the current path (a colour, or a cairo pattern), then outline it; the path is consumed.
    With `shade` a colour is modelled as a rounded thing lit from the upper left (a prop, with
    `rim`, also gets a back light along its far edge)."""
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    elif shade:
        x0, y0, x1, y1 = ctx.fill_extents()
        grad = cairo.LinearGradient(0, y0, 0, y1)
        grad.add_color_stop_rgba(0, *lighter(fill, shade), alpha)
        grad.add_color_stop_rgba(1, *darker(fill, shade * 0.5), alpha)
        ctx.set_source(grad)
    elif fill is not None:
        ctx.set_source_rgba(*fill, alpha)
    if fill is not None:
        ctx.fill_preserve()
        if shade and not isinstance(fill, cairo.Pattern) and alpha > 0.5:
            shading.model(ctx, fill, rim=rim)
    if outline is not None and width:
        ctx.set_source_rgba(*outline, alpha)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()


def prop(ctx, fill, width=P.OUTLINE_WIDTH, shade=0.25):
    """A tool or other prop: shaded, with a rim light, in the full outline."""
    paint(ctx, fill, width=width, shade=shade, rim=True)


def contact_shadow(ctx, x, y, rx, ry, alpha=0.32):
    shading.contact_shadow(ctx, x, y, rx, ry, alpha)


def stroke(ctx, colour=P.OUTLINE, width=P.OUTLINE_WIDTH, alpha=1.0):
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def tube(ctx, make_path, colour, width, outline_width=P.OUTLINE_WIDTH):
    """A thick outlined line (hose, limb, ribbon) along the open path make_path(ctx) builds."""
    for c, w in ((P.OUTLINE, width + 2 * outline_width), (colour, width)):
        ctx.new_path()
        make_path(ctx)
        stroke(ctx, c, w)


def fill(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def radial(x, y, r, inner, outer, inner_alpha=1.0, outer_alpha=1.0):
    grad = cairo.RadialGradient(x, y, 0, x, y, r)
    grad.add_color_stop_rgba(0, *inner, inner_alpha)
    grad.add_color_stop_rgba(1, *outer, outer_alpha)
    return grad


def vertical(y0, y1, stops):
    """A vertical gradient through (offset, colour[, alpha]) stops."""
    grad = cairo.LinearGradient(0, y0, 0, y1)
    for stop in stops:
        grad.add_color_stop_rgba(stop[0], *stop[1], stop[2] if len(stop) > 2 else 1.0)
    return grad


def shine(ctx, x, y, rx, ry, alpha=0.55, angle=-0.5):
    """The soft white highlight that makes buttons and props look rounded."""
    ellipse(ctx, x, y, rx, ry, angle)
    fill(ctx, P.WHITE, alpha)


def sparkle(ctx, x, y, r, colour=P.WHITE, alpha=1.0):
    """A four-pointed twinkle."""
    ctx.move_to(x, y - r)
    for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1)):
        ctx.curve_to(x, y, x, y, x + dx * r, y + dy * r)
    ctx.close_path()
    fill(ctx, colour, alpha)


@contextmanager
def saved(ctx):
    ctx.save()
    try:
        yield ctx
    finally:
        ctx.restore()


@contextmanager
def clipped(ctx, make_path):
    """Draw inside the path that make_path(ctx) builds."""
    ctx.save()
    ctx.new_path()
    make_path(ctx)
    ctx.clip()
    try:
        yield ctx
    finally:
        ctx.restore()


def cut(ctx, make_path):
    """Erase everything inside the path to full transparency."""
    ctx.save()
    ctx.new_path()
    make_path(ctx)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.restore()


# --- lettering ----------------------------------------------------------------------------

FONT = "Liberation Sans"


def text_path(ctx, text, x, y, size, bold=True, align=0.5):
    """Path of a line of text whose baseline starts so that the text is aligned around x."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    ctx.move_to(x - ext.x_advance * align, y)
    ctx.text_path(text)
    return ext


def label(ctx, text, x, y, size, colour=P.WHITE, outline=P.OUTLINE, width=None, align=0.5):
    """Chunky, rounded lettering: a thick outline behind a clean fill."""
    width = size * 0.22 if width is None else width
    text_path(ctx, text, x, y, size, align=align)
    ctx.set_source_rgb(*outline)
    ctx.set_line_width(width)
    ctx.stroke()
    text_path(ctx, text, x, y, size, align=align)
    ctx.set_source_rgb(*colour)
    ctx.fill()
