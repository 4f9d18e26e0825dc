# SPDX-License-Identifier: GPL-3.0-or-later
"""Soft shading every generated picture shares: one light from the upper left of the screen.

A filled shape gets a highlight tone along the edges that face the light and a shade tone along
the edges turned away, both soft and kept inside the shape; a prop also gets a thin rim light on
its far edge. The work is done in device space, so the light comes from the same side whatever
frame (y up or down, squashed or not) a picture is drawn in."""

import cairo

import palette

SMALLEST = 18          # shapes narrower than this (pixels) stay flat: shading would only muddy them


def _offset_strokes(ctx, path, dx, dy, colour, alpha, widths):
    ctx.save()
    ctx.translate(dx, dy)
    for width in widths:
        ctx.new_path()
        ctx.append_path(path)
        ctx.set_source_rgba(*colour, alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.restore()


def model(ctx, colour, rim=False, strength=1.0, running_off=False):
    """Shade the current path (which is kept) as a rounded thing of `colour` lit from the upper left.
    A shape running off the picture is left flat unless it is `running_off` on purpose (a leg, hair)."""
    ctx.save()
    ctx.identity_matrix()
    path = ctx.copy_path()
    x0, y0, x1, y1 = ctx.fill_extents()
    size = min(x1 - x0, y1 - y0)
    cx0, cy0, cx1, cy1 = ctx.clip_extents()
    # a ground, a wall or a curtain running off the picture (or out of its clip) is no rounded thing
    inside = x0 >= cx0 - 2 and y0 >= cy0 - 2 and x1 <= cx1 + 2 and y1 <= cy1 + 2
    if size >= SMALLEST and (inside or running_off):
        light, shade = palette.tones(colour)
        depth = min(22.0, max(3.0, size * 0.11))
        ctx.new_path()
        ctx.append_path(path)
        ctx.clip()
        # each band is three strokes of growing width, so it fades towards the middle
        soft = (2 * depth, 1.4 * depth, 0.8 * depth)
        _offset_strokes(ctx, path, -depth * 0.55, -depth * 0.55, shade, 0.42 * strength, soft)
        _offset_strokes(ctx, path, depth * 0.45, depth * 0.45, light, 0.42 * strength, soft)
        if rim:
            r = max(1.5, depth * 0.35)
            _offset_strokes(ctx, path, -r, -r, palette.RIM, 0.75, (r * 1.6,))
    ctx.new_path()
    ctx.restore()
    ctx.save()   # the path back as it was, in device space where it was copied
    ctx.identity_matrix()
    ctx.append_path(path)
    ctx.restore()


def contact_shadow(ctx, x, y, rx, ry, alpha=0.32):
    """A soft shadow on the floor under something standing at (x, y), in the current units."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(rx, ry)
    ctx.new_path()
    ctx.arc(0, 0, 1, 0, 6.283185307179586)
    grad = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    grad.add_color_stop_rgba(0, *palette.SHADOW, alpha)
    grad.add_color_stop_rgba(0.55, *palette.SHADOW, alpha * 0.6)
    grad.add_color_stop_rgba(1, *palette.SHADOW, 0)
    ctx.set_source(grad)
    ctx.fill()
    ctx.restore()
