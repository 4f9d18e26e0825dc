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

DESIGN_W, DESIGN_H = 768, 1024
WINDOW_W, WINDOW_H = 540, 960
LAYER_SQUASH = 0.8

# The makeup figure adds its closed lids right after the eyelashes.
MAKEUP_STACK = list(panels.MAKEUP_STACK)
MAKEUP_STACK.insert([role for role, _ in MAKEUP_STACK].index("EyeLash") + 1, ("closed", "MV_Girl_EyeClose.png"))

# The dress-up figure's layers in the order the scene adds them: (role, plain picture, z-order of the
# role's items). Plain pictures have z-order 0; within one z-order, later layers draw over earlier.
DRESSUP_STACK = [
    ("body", "DV_Character_Body.png", 0), ("Dress", None, 2), ("Lengis", None, 0),
    ("Bottom", "DV_Character_Default_Bottom.png", 0), ("Top", "DV_Character_Default_Top.png", 2),
    ("whites", "DV_Girl_eyewhitepart.png", 0), ("Eyeball", "DV_Girl_EyeBall_default.png", 0),
    ("face", "DV_Character_Face.png", 0), ("Blush", None, 0), ("EyeShadow", None, 0),
    ("eyeline", "DV_Eyeline_default.png", 0), ("EyeLash", "DV_Eyelash_default.png", 0),
    ("closed", "DV_Girl_EyeClose.png", 0), ("brows", "DV_Eye_Brow_Default.png", 0),
    ("Lips", "DV_Lips_Default.png", 0), ("Hair", "DV_Hair_Default.png", 0), ("EarRing", None, 0),
    ("Necklace", None, 0), ("Gloves", None, 3), ("Bracelet", None, 5), ("Shoes", None, 5),
    ("HeadWear", None, 3), ("Mask", None, 5),
]
DRESS_REPLACES = ("Top", "Bottom")  # a dress hides the tops and bottoms, plain or not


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


def dressup_layers(look, closed=False):
    """Picture names of the dress-up girl, back to front, makeup and garments alike from `look`."""
    drawn = []
    for order, (role, plain, item_z) in enumerate(DRESSUP_STACK):
        if "Dress" in look and role in DRESS_REPLACES:
            continue
        if role in look:
            drawn.append((item_z, order, f"DV_Use_{role}_{look[role]}.png"))
        elif plain and (role != "closed" or closed):
            drawn.append((0, order, plain))
    return [name for _, _, name in sorted(drawn)]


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
