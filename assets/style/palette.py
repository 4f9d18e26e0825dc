# SPDX-License-Identifier: GPL-3.0-or-later
"""The one palette and line style every generated picture shares, so the game reads as one piece."""

# Colours as (r, g, b) in 0..1.
def rgb(hex_code):
    hex_code = hex_code.lstrip("#")
    return tuple(int(hex_code[i:i + 2], 16) / 255 for i in (0, 2, 4))

OUTLINE = rgb("#6b3a4a")        # soft plum-brown outline, never pure black
OUTLINE_WIDTH = 4.0             # points, for figures and large props
OUTLINE_WIDTH_SMALL = 2.5       # thumbnails, small tools, particles

SKIN = rgb("#ffdcc8")
SKIN_SHADE = rgb("#f2bfa5")
CHEEK = rgb("#ff9fb0")
HAIR = rgb("#8a4b2e")           # the girl's own chestnut hair
HAIR_LIGHT = rgb("#b06a43")
IRIS = rgb("#6b4226")
EYE_WHITE = rgb("#fffdfb")
LIPS = rgb("#e85a7a")

PINK = rgb("#ffd1e0")
ROSE = rgb("#ff8fb8")
MAGENTA = rgb("#d82075")        # the title's accent
LAVENDER = rgb("#e8d4ff")
VIOLET = rgb("#a77be0")
MINT = rgb("#c9f2e3")
TEAL = rgb("#3fb8a6")
PEACH = rgb("#ffe6b8")
GOLD = rgb("#ffc94d")
SKY = rgb("#bfe6ff")
BLUE = rgb("#4a8fe0")
CREAM = rgb("#fff8ee")
WHITE = rgb("#ffffff")

# How the game stretches pictures in the default 9:16 portrait window. Pictures are drawn
# pre-compressed vertically by these factors so circles still look round on screen.
LAYER_VIEW_STRETCH = 1.067      # figures, props, buttons (layer squashed 0.8, window fit 1.333)
BACKGROUND_VIEW_STRETCH = 1.333 # backgrounds (stretched 1.25 then squashed 0.8, window fit 1.333)

# The light falls from the upper left: every material has a highlight and a shade tone of its own.
SKIN_LIGHT = rgb("#fff1e6")
HAIR_SHADE = rgb("#5e3020")
SHADOW = rgb("#4a2a3a")         # contact shadows under feet, tools and globes
RIM = rgb("#fffaf2")            # the thin back light along a prop's far edge
MATERIAL_TONES = {SKIN: (SKIN_LIGHT, SKIN_SHADE), HAIR: (HAIR_LIGHT, HAIR_SHADE)}


def tones(colour):
    """(highlight, shade) of a material: its own pair, or one mixed towards white and the outline."""
    if colour in MATERIAL_TONES:
        return MATERIAL_TONES[colour]
    light = tuple(c + (1 - c) * 0.5 for c in colour)
    shade = tuple(c + (o - c) * 0.32 for c, o in zip(colour, OUTLINE))
    return light, shade
