"""Stack finished pictures at the places the game puts them, to see a figure the way a player does."""

import cairo

import canvas


def assemble(pictures, placements, size=(768, 1280), bottom=-128):
    """`placements`: (picture name, (x, y)) from back to front; returns the stack as seen on screen."""
    width, height = size
    seen = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, round(height * canvas.STRETCH))
    ctx = cairo.Context(seen)
    ctx.set_source_rgb(0.93, 0.93, 0.93)
    ctx.paint()
    ctx.scale(1, canvas.STRETCH)
    top = bottom + height
    for name, (x, y) in placements:
        picture = pictures[name]
        w, h = picture.get_width(), picture.get_height()
        ctx.set_source_surface(picture, x - w / 2, top - (y + h / 2))
        ctx.paint()
    seen.flush()
    return seen
