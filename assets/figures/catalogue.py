# SPDX-License-Identifier: GPL-3.0-or-later
"""Every picture this generator makes: file name → (painter, kind, anchor).

A "layer" painter paints in layer space and is cut around the anchor where the game places it;
a "picture" painter returns a finished cairo surface (thumbnails, buttons, rooms).
"""

from functools import partial

import bust
import hair
import head as h
import looks
import panels
import rooms
import standing
import garments

def fixed_args(paint, head, item):
    return lambda ctx: paint(head, ctx, item)


MAKEUP_CATEGORIES = ("Hair", "Eyeball", "EyeLash", "EyeShadow", "Blush", "Lips", "Necklace", "EarRing")


def figure_layers(prefix, names, head, anchors, body_cover):
    """The face layers of one figure: the plain look under `names`, every makeup item as prefix_Use_*."""
    plain = {
        "whites": lambda ctx: h.eye_whites(head, ctx),
        "Eyeball": lambda ctx: h.eyeballs(head, ctx, looks.DEFAULT_IRIS),
        "eyeline": lambda ctx: h.eye_line(head, ctx),
        "EyeLash": lambda ctx: h.lashes(head, ctx, looks.DEFAULT_LASHES),
        "closed": lambda ctx: h.closed_lids(head, ctx, [looks.DEFAULT_LASHES] + looks.LASHES),
        "brows": lambda ctx: h.brows(head, ctx),
        "Lips": lambda ctx: h.lips(head, ctx, looks.DEFAULT_LIPS),
        "Hair": lambda ctx: hair.hair(head, ctx, hair.DEFAULT, body_cover),
    }
    table = {name: ("layer", plain[role], anchors[role]) for role, name in names.items()}
    for category, (items, paint) in looks.categories(body_cover).items():
        for k, item in enumerate(items, 1):
            table[f"{prefix}_Use_{category}_{k}.png"] = ("layer", fixed_args(paint, head, item), anchors[category])
    return table


def makeup_scene():
    names = {"whites": "MV_Girl_eyewhitepart.png", "Eyeball": "MV_EyeBall_default.png",
             "eyeline": "MV_Eyeline_default.png", "EyeLash": "MV_Eyelash_default.png",
             "closed": "MV_Girl_EyeClose.png", "brows": "MV_Eye_Brow_Default.png",
             "Lips": "MV_Lips_Default.png", "Hair": "MV_Hair_Default.png"}
    table = figure_layers("MV", names, bust.HEAD, bust.ANCHORS, bust.body_cover)
    table["MV_Girl_Body.png"] = ("layer", bust.body, bust.ANCHORS["body"])
    table["Makeup_BG_iPad.png"] = ("picture", rooms.makeup_room, None)
    table.update(panels.makeup_panel(bust.HEAD, table))
    return table


def dressup_scene():
    names = {"whites": "DV_Girl_eyewhitepart.png", "Eyeball": "DV_Girl_EyeBall_default.png",
             "eyeline": "DV_Eyeline_default.png", "EyeLash": "DV_Eyelash_default.png",
             "closed": "DV_Girl_EyeClose.png", "brows": "DV_Eye_Brow_Default.png",
             "Lips": "DV_Lips_Default.png", "Hair": "DV_Hair_Default.png"}
    anchors = {role: standing.FACE_ANCHOR for role in list(names) + list(MAKEUP_CATEGORIES)}
    table = figure_layers("DV", names, standing.HEAD, anchors, standing.body_cover)
    table["DV_Character_Face.png"] = ("layer", standing.face, standing.FACE_ANCHOR)
    table["DV_Character_Body.png"] = ("layer", standing.body, standing.ANCHORS["body"])
    table["DV_Character_Default_Top.png"] = ("layer", garments.default_top, standing.ANCHORS["top"])
    table["DV_Character_Default_Bottom.png"] = ("layer", garments.default_bottom, standing.ANCHORS["bottom"])
    for category, items in garments.CATEGORIES.items():
        for k, item in enumerate(items, 1):
            table[f"DV_Use_{category}_{k}.png"] = ("layer", partial(garments.paint, category, item),
                                                    garments.anchor(category, k))
    table["Dressup_BG_iPad.png"] = ("picture", rooms.dressup_room, None)
    table.update(panels.wardrobe_panel(table))
    return table


def everything():
    table = makeup_scene()
    table.update(dressup_scene())
    return table
