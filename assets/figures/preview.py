# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the figures together from the written pictures, as the player will see them, on one sheet.

Each picture is read back from the asset folder and placed at the point where the game places its
sprite (the anchor the generator cuts it around), back to front in the order the scenes add their
layers, over the room. The figure layer is squashed to 0.8 of its height about y = 512, the room is
stretched 1.25 and squashed back, and the 768 x 1024 design frame is fitted exactly into the
540 x 960 window, so the panels show the figures at their on-screen proportions.
"""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, str(Path(__file__).resolve().parent))

import cairo  # noqa: E402

import canvas  # noqa: E402
import generate  # noqa: E402
import panels  # noqa: E402
from whole import dressup_layers  # noqa: E402,F401

DESIGN_W, DESIGN_H = 768, 1024
WINDOW_W, WINDOW_H = 540, 960
LAYER_SQUASH = 0.8

# The makeup figure adds its closed lids right after the eyelashes.
MAKEUP_STACK = list(panels.MAKEUP_STACK)
MAKEUP_STACK.insert([role for role, _ in MAKEUP_STACK].index("EyeLash") + 1, ("closed", "MV_Girl_EyeClose.png"))



def makeup_layers(look, closed=False):
    """Picture names of the makeup girl, back to front; `look` maps category → item number."""
    names = []
    for role, plain in MAKEUP_STACK:
        category = panels.LAYER_NAME.get(role, role)
        if category in look:
            names.append(f"MV_Use_{category}_{look[category]}.png")
        elif plain and (role != "closed" or closed):
            names.append(plain)
    return names


def layer_picture(names, load):
    """The pictures `names` (read by `load`) stacked at their anchors, as one layer-space surface."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, canvas.RIGHT - canvas.LEFT, canvas.TOP - canvas.BOTTOM)
    ctx = cairo.Context(surface)
    for name in names:
        kind, _, (ax, ay) = generate.TABLE[name]
        if kind != "layer":
            raise ValueError(f"{name} is not a figure layer")
        picture = load(name)
        w, h = picture.get_width(), picture.get_height()
        ctx.set_source_surface(picture, ax - w / 2 - canvas.LEFT, canvas.TOP - (ay + h / 2))
        ctx.paint()
    surface.flush()
    return surface


def on_screen(room, layer):
    """The room and the figure layer as the 540 x 960 window shows them."""
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, WINDOW_W, WINDOW_H)
    ctx = cairo.Context(surface)
    ctx.scale(WINDOW_W / DESIGN_W, WINDOW_H / DESIGN_H)
    # the room: stretched 1.25 about the middle, then squashed 0.8 with the layer, fills the frame
    ctx.save()
    ctx.scale(DESIGN_W / room.get_width(), DESIGN_H / room.get_height())
    ctx.set_source_surface(room, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()
    # layer point (x, y), y up, shows at design row 512 − 0.8 (y − 512)
    ctx.translate(canvas.LEFT, DESIGN_H / 2 - LAYER_SQUASH * (canvas.TOP - DESIGN_H / 2))
    ctx.scale(1, LAYER_SQUASH)
    ctx.set_source_surface(layer, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    surface.flush()
    return surface


MAKEUP_LOOK = {"Hair": 3, "Eyeball": 2, "EyeLash": 5, "EyeShadow": 2, "Blush": 3, "Lips": 1, "Necklace": 2,
               "EarRing": 4}
DRESSED_LOOK = dict(MAKEUP_LOOK, Top=2, Bottom=3, Lengis=4, Shoes=1, HeadWear=1, Bracelet=2, Gloves=1)

# (caption, room, layers)
PANELS = [
    ("1  makeup: plain look", "Makeup_BG_iPad.png", makeup_layers({})),
    ("2  makeup: one item of each kind", "Makeup_BG_iPad.png", makeup_layers(MAKEUP_LOOK)),
    ("3  dress-up: default clothes", "Dressup_BG_iPad.png", dressup_layers({})),
    ("4  dress-up: dressed, makeup of 2", "Dressup_BG_iPad.png", dressup_layers(DRESSED_LOOK)),
    ("5  makeup of 2, eyes closed", "Makeup_BG_iPad.png", makeup_layers(MAKEUP_LOOK, closed=True)),
]

GAP, CAPTION = 24, 44


def sheet(load):
    width = len(PANELS) * (WINDOW_W + GAP) + GAP
    height = GAP + CAPTION + WINDOW_H + GAP
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.2, 0.18, 0.24)
    ctx.paint()
    ctx.select_font_face("Liberation Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(24)
    for i, (caption, room, names) in enumerate(PANELS):
        x = GAP + i * (WINDOW_W + GAP)
        ctx.set_source_rgb(1, 1, 1)
        ctx.move_to(x + 4, GAP + CAPTION - 14)
        ctx.show_text(caption)
        ctx.set_source_surface(on_screen(load(room), layer_picture(names, load)), x, GAP + CAPTION)
        ctx.paint()
    surface.flush()
    return surface


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", required=True, type=Path, help="asset folder the figures were written into")
    parser.add_argument("--out", required=True, type=Path, help="PNG to write")
    args = parser.parse_args()

    def load(name):
        path = args.assets / name
        if not path.is_file():
            sys.exit(f"figure preview: {path} is missing; build the figures first")
        return cairo.ImageSurface.create_from_png(str(path))

    canvas.write_png(sheet(load), args.out)


if __name__ == "__main__":
    main()
