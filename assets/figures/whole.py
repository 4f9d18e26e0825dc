# SPDX-License-Identifier: GPL-3.0-or-later
"""The standing girl whole, put together from her dress-up layers, for the pictures outside the
dress-up scene that show her (the title screen's girl): every picture shows the one girl, drawn
from the same parts, each at its own scale."""

import catalogue
import panels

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


def painter(look, closed=False):
    """A layer painter of the whole girl in `look`, in the dress-up layer's own points."""
    table = catalogue.dressup_scene()
    return panels.stacked([table[name][1] for name in dressup_layers(look, closed)])
