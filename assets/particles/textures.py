# SPDX-License-Identifier: GPL-3.0-or-later
"""The small pictures the particle systems multiply with their colours. They are drawn white or
pale so a system's colour decides the tint, soft-edged so they blend when many overlap, and
squashed a little in height (except the drop, which the shower turns on its side) so round ones
look round in the game's stretched view."""

import math
import sys
from pathlib import Path

import cairo

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "style"))
import palette  # noqa: E402


def radial(x, y, radius, stops):
    """Radial gradient from (offset, (r, g, b), alpha) stops."""
    gradient = cairo.RadialGradient(x, y, 0, x, y, radius)
    for offset, colour, alpha in stops:
        gradient.add_color_stop_rgba(offset, *colour, alpha)
    return gradient


def star(ctx, size):
    """A four-pointed glint over a soft halo."""
    c = size / 2
    ctx.set_source(radial(c, c, c, [(0, palette.WHITE, 0.75), (0.3, palette.WHITE, 0.3),
                                    (1, palette.WHITE, 0)]))
    ctx.paint()
    for point in range(8):
        angle = math.radians(90 - 45 * point)
        reach = c * (0.96 if point % 2 == 0 else 0.17)
        ctx.line_to(c + reach * math.cos(angle), c - reach * math.sin(angle))
    ctx.close_path()
    ctx.set_source(radial(c, c, c, [(0, palette.WHITE, 1), (0.6, palette.WHITE, 1),
                                    (1, palette.WHITE, 0.6)]))
    ctx.fill()


def droplet(ctx, size):
    """A round bead with a highlight: the burst of a popped pimple."""
    c = size / 2
    ctx.arc(c, c, c * 0.8, 0, 2 * math.pi)
    ctx.set_source(radial(c * 0.8, c * 0.75, c * 0.9, [(0, palette.WHITE, 1), (0.7, palette.CREAM, 1),
                                                       (1, palette.PEACH, 0.9)]))
    ctx.fill_preserve()
    ctx.set_line_width(palette.OUTLINE_WIDTH_SMALL * 0.6)
    ctx.set_source_rgba(*palette.ROSE, 0.8)
    ctx.stroke()
    ctx.arc(c * 0.72, c * 0.68, c * 0.18, 0, 2 * math.pi)
    ctx.set_source_rgba(*palette.WHITE, 0.9)
    ctx.fill()


def bubble(ctx, size):
    """A clear soap bubble: faint body, pastel rim, a bright window highlight."""
    c = size / 2
    radius = c * 0.88
    ctx.arc(c, c, radius, 0, 2 * math.pi)
    ctx.set_source(radial(c, c, radius, [(0, palette.WHITE, 0.05), (0.75, palette.SKY, 0.2),
                                         (0.92, palette.LAVENDER, 0.75), (1, palette.PINK, 0.9)]))
    ctx.fill()
    ctx.arc(c, c, radius - 1.5, 0, 2 * math.pi)
    ctx.set_line_width(palette.OUTLINE_WIDTH_SMALL * 0.6)
    ctx.set_source_rgba(*palette.WHITE, 0.8)
    ctx.stroke()
    ctx.arc(c, c, radius * 0.68, math.radians(200), math.radians(250))
    ctx.set_line_width(size * 0.07)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(*palette.WHITE, 0.95)
    ctx.stroke()


def drop(ctx, size):
    """A water drop flying towards +x: round head on the right, tapering tail to the left."""
    c = size / 2
    head_x, head_r = size * 0.74, size * 0.15
    ctx.move_to(size * 0.08, c)
    ctx.curve_to(size * 0.4, c - head_r * 0.5, head_x - head_r, c - head_r, head_x, c - head_r)
    ctx.arc(head_x, c, head_r, -math.pi / 2, math.pi / 2)
    ctx.curve_to(head_x - head_r, c + head_r, size * 0.4, c + head_r * 0.5, size * 0.08, c)
    ctx.close_path()
    gradient = cairo.LinearGradient(size * 0.08, 0, head_x + head_r, 0)
    gradient.add_color_stop_rgba(0, *palette.WHITE, 0)
    gradient.add_color_stop_rgba(0.6, *palette.WHITE, 0.8)
    gradient.add_color_stop_rgba(1, *palette.WHITE, 1)
    ctx.set_source(gradient)
    ctx.fill()
    ctx.arc(head_x + head_r * 0.2, c - head_r * 0.35, head_r * 0.35, 0, 2 * math.pi)
    ctx.set_source_rgba(*palette.WHITE, 1)
    ctx.fill()


def puff(ctx, size):
    """A soft cloud of steam: a few overlapping blurred lobes, white with a cool blue-grey rim so
    the steam shows over pale skin."""
    c = size / 2
    rim = (0.72, 0.8, 0.9)
    for dx, dy, r, alpha in ((0, 0.05, 0.62, 0.95), (-0.28, 0.12, 0.4, 0.8), (0.28, 0.1, 0.42, 0.8),
                             (-0.1, -0.22, 0.42, 0.75), (0.16, -0.2, 0.38, 0.7)):
        x, y = c + dx * c, c + dy * c
        ctx.set_source(radial(x, y, r * c, [(0, palette.WHITE, alpha), (0.6, palette.WHITE, alpha * 0.8),
                                             (0.85, rim, alpha * 0.5), (1, rim, 0)]))
        ctx.paint()


def glow(ctx, size):
    """A round soft light that brightens what it covers when added."""
    c = size / 2
    ctx.set_source(radial(c, c, c, [(0, palette.WHITE, 1), (0.25, palette.CREAM, 0.7),
                                    (0.6, palette.PEACH, 0.25), (1, palette.PEACH, 0)]))
    ctx.paint()


# file name → (square size in pixels, drawing, squash vertically for the view)
TEXTURES = {
    "particle_star.png": (64, star, True),
    "particle_droplet.png": (32, droplet, True),
    "particle_bubble.png": (64, bubble, True),
    "particle_drop.png": (48, drop, False),
    "particle_puff.png": (64, puff, True),
    "particle_glow.png": (64, glow, True),
}


def render(name, path):
    size, draw, squash = TEXTURES[name]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    if squash:
        ctx.translate(0, size / 2)
        ctx.scale(1, 1 / palette.LAYER_VIEW_STRETCH)
        ctx.translate(0, -size / 2)
    draw(ctx, size)
    surface.write_to_png(str(path))
