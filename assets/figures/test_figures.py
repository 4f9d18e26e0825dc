# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the figure layers stack the way the game shows them."""

import sys
import unittest
from pathlib import Path

import numpy

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import canvas  # noqa: E402
import generate  # noqa: E402
import head  # noqa: E402
import panels  # noqa: E402
import preview  # noqa: E402
import standing  # noqa: E402

sys.path.append(str(Path(__file__).resolve().parent.parent / "scenes"))   # after ours: both have a generate
import drawing  # noqa: E402
import girl  # noqa: E402
import title  # noqa: E402,F401  (adds the title pictures)
from catalog import PICTURES as SCENE_PICTURES  # noqa: E402

# (body or face picture, whites, closed lids, eyeball pictures, eye centres in layer points, tracking reach)
FIGURES = [
    ("MV_Girl_Body.png", "MV_Girl_eyewhitepart.png", "MV_Girl_EyeClose.png", "MV_EyeBall_default.png",
     [(331.25, 618), (488.75, 618)], (8, 10)),
    ("DV_Character_Face.png", "DV_Girl_eyewhitepart.png", "DV_Girl_EyeClose.png", "DV_Girl_EyeBall_default.png",
     [(273, 815), (363, 815)], (3, 4)),
]


def alpha_at(name, point):
    """Opacity of picture `name` at layer point `point`, placed where the game places it."""
    surface = generate.render(name)
    kind, _, anchor = generate.TABLE[name]
    w, h = surface.get_width(), surface.get_height()
    px = int(point[0] - (anchor[0] - w / 2))
    py = int((anchor[1] + h / 2) - point[1])
    pixels = numpy.ndarray((h, surface.get_stride() // 4), numpy.uint32, surface.get_data())
    return int(pixels[py, px] >> 24)


class EyeStack(unittest.TestCase):
    def test_eyes_show_through_open_and_are_covered_when_closed(self):
        for skin, whites, closed, eyeball, centres, (dx, dy) in FIGURES:
            for cx, cy in centres:
                for point in ((cx, cy), (cx - dx, cy), (cx + dx, cy), (cx, cy + dy), (cx, cy - dy)):
                    with self.subTest(picture=skin, point=point):
                        self.assertEqual(alpha_at(skin, point), 0, "the eye opening must stay clear")
                        self.assertEqual(alpha_at(whites, point), 255, "the whites must fill the opening")
                        self.assertEqual(alpha_at(closed, point), 255, "closed lids must cover the eye")
                self.assertEqual(alpha_at(eyeball, (cx, cy - 3)), 255, "the pupil sits in the opening")


class ItemsDiffer(unittest.TestCase):
    def test_items_of_a_category_look_different(self):
        groups = {}
        for name in generate.TABLE:
            if "_Use_" in name:
                groups.setdefault(name.rsplit("_", 1)[0], []).append(name)
        for group, names in groups.items():
            looks = []
            for name in sorted(names):
                s = generate.render(name)
                a = numpy.ndarray((s.get_height(), s.get_stride()), numpy.uint8, s.get_data())
                looks.append((name, a[:, : s.get_width() * 4].astype(numpy.int16), s.get_width(), s.get_height()))
            for i, (n1, a1, w1, h1) in enumerate(looks):
                for n2, a2, w2, h2 in looks[i + 1:]:
                    if (w1, h1) != (w2, h2):
                        continue
                    changed = numpy.mean(numpy.abs(a1 - a2) > 40)
                    with self.subTest(first=n1, second=n2):
                        self.assertGreater(changed, 0.003)


def channels(surface):
    w, h = surface.get_width(), surface.get_height()
    pixels = numpy.ndarray((h, surface.get_stride()), numpy.uint8, surface.get_data())
    return pixels[:, : 4 * w].astype(numpy.int16)


class CutPicturesReassemble(unittest.TestCase):
    def test_pictures_placed_at_their_anchors_rebuild_the_painted_figure(self):
        for caption, _, names in preview.PANELS:
            with self.subTest(panel=caption):
                from_pictures = channels(preview.layer_picture(names, generate.render))
                painted = channels(canvas.paint_layer(panels.stacked([generate.TABLE[n][1] for n in names])))
                self.assertGreater(numpy.count_nonzero(painted[:, 3::4]), 100000)
                self.assertLessEqual(int(numpy.abs(from_pictures - painted).max()), 1)


def box_of(name):
    """(x0, y0, x1, y1), in layer points with y up, of what picture `name` shows where the game puts it."""
    kind, painter, anchor = generate.TABLE[name]
    if kind == "layer":
        return canvas.content_box(canvas.paint_layer(painter))
    return None


def placed_box(surface, point):
    """The alpha box of a finished picture placed with its centre at layer `point`."""
    w, h = surface.get_width(), surface.get_height()
    alpha = channels(surface)[:, 3::4] > 0
    rows, cols = numpy.nonzero(alpha.any(axis=1))[0], numpy.nonzero(alpha.any(axis=0))[0]
    left, top = point[0] - w / 2, point[1] + h / 2
    return (left + cols[0], top - rows[-1] - 1, left + cols[-1] + 1, top - rows[0])


class LayersSitRight(unittest.TestCase):
    def test_eye_shadow_stays_on_the_lids_below_the_brows(self):
        for prefix, brows in (("MV", "MV_Eye_Brow_Default.png"), ("DV", "DV_Eye_Brow_Default.png")):
            lowest_brow = box_of(brows)[1]
            for k in range(1, 8):
                with self.subTest(shadow=f"{prefix}_Use_EyeShadow_{k}.png"):
                    self.assertLess(box_of(f"{prefix}_Use_EyeShadow_{k}.png")[3], lowest_brow)

    def test_closed_lids_hide_every_open_eye_lash(self):
        layer_sets = [("makeup", preview.makeup_layers), ("dress-up", preview.dressup_layers)]
        for figure, layers in layer_sets:
            for k in [None] + list(range(1, 8)):
                names = layers({"EyeLash": k} if k else {}, closed=True)
                without = [n for n in names if "Eyelash" not in n and "EyeLash" not in n]
                self.assertLess(len(without), len(names))
                with self.subTest(figure=figure, lashes=k or "default"):
                    shown = channels(preview.layer_picture(names, generate.render))
                    bare = channels(preview.layer_picture(without, generate.render))
                    self.assertEqual(int(numpy.count_nonzero(numpy.abs(shown - bare) > 8)), 0)

    def test_necklaces_hang_clear_of_the_makeup_tool_panel(self):
        panel_top = 74 + 240 / 2    # "SV_Main_Panel.png", 240 points tall, placed at (384, 74)
        for k in range(1, 8):
            with self.subTest(necklace=k):
                self.assertGreater(box_of(f"MV_Use_Necklace_{k}.png")[1], panel_top)

    def test_hair_thumbnails_stand_evenly_in_the_sub_panel(self):
        panel = placed_box(generate.render("MV_Thumb_Sub_Panel.png"), (61, 627))
        cards = [placed_box(generate.render(f"MV_Thumb_Hair_{k}.png"), point)
                 for k, point in enumerate(panels.HAIR_POINTS, 1)]
        for page in (cards[:5], cards[5:]):
            gaps = [upper[1] - lower[3] for upper, lower in zip(page, page[1:])]
            self.assertLessEqual(max(gaps) - min(gaps), 1.5, gaps)
            for card in page:
                self.assertGreaterEqual(card[0], panel[0])
                self.assertLessEqual(card[2], panel[2])
                self.assertAlmostEqual((card[0] + card[2]) / 2, panels.COLUMN_X, delta=1)

    def test_the_standing_girl_is_dressed_under_every_garment(self):
        """Between her shoulders and her thighs she wears a coloured playsuit: neither skin nor a
        white or cream vest and shorts, which read as underwear."""
        pixels = channels(canvas.paint_layer(generate.TABLE["DV_Character_Body.png"][1]))
        bare = [numpy.array([round(c * 255) for c in reversed(colour)])  # cairo keeps BGRA
                for colour in (canvas.palette.SKIN, canvas.palette.CREAM, canvas.palette.WHITE)]
        for x, y in ((318, 580), (318, 480), (300, 400), (336, 400), (290, 380)):
            row, col = canvas.TOP - y, x - canvas.LEFT
            for colour in bare:
                with self.subTest(point=(x, y), colour=colour):
                    self.assertGreater(int(numpy.abs(pixels[row, 4 * col:4 * col + 3] - colour).max()), 30)


def standing_height(alpha):
    """Rows from the top of her hair to her soles: the opaque rows (a contact shadow is faint)."""
    rows = numpy.nonzero((alpha > 128).any(axis=1))[0]
    return rows[-1] + 1 - rows[0]


class OneGirl(unittest.TestCase):
    def test_her_head_is_the_same_share_of_her_height_wherever_she_stands_whole(self):
        """The title girl and the dress-up and photo-shoot girl (one set of pictures) are one build."""
        face = [y for _, y in head.FACE_POINTS]
        face_height = (max(face) - min(face)) * standing.HEAD.frame.unit / canvas.STRETCH   # layer points
        dressed = preview.layer_picture(preview.dressup_layers({}), generate.render)
        share = {"dress-up": face_height / standing_height(channels(dressed)[:, 3::4])}
        for look in ({"Dress": 1, "Shoes": 1}, {"Dress": 7, "Shoes": 3}):
            dressed = preview.layer_picture(preview.dressup_layers(look), generate.render)
            share[f"dress-up in {look}"] = face_height / standing_height(channels(dressed)[:, 3::4])
        entry = SCENE_PICTURES["MS_Girl_Eye_Open.png"]
        surface, ctx = drawing.canvas(entry.width, entry.height, entry.frame)
        entry.draw(ctx, *entry.units())
        surface.flush()
        share["title"] = face_height * girl.SCALE / standing_height(channels(surface)[:, 3::4])
        for where, value in share.items():
            with self.subTest(where=where):
                self.assertAlmostEqual(value / share["dress-up"], 1.0, delta=0.03, msg=share)


class Failures(unittest.TestCase):
    def test_a_picture_that_cannot_be_drawn_is_named(self):
        generate.TABLE["Broken.png"] = ("layer", lambda ctx: None, (0, 0))
        try:
            message = generate.write(("Broken.png", "/tmp"))
        finally:
            del generate.TABLE["Broken.png"]
        self.assertIn("Broken.png", message)
        self.assertIn("empty", message)


if __name__ == "__main__":
    unittest.main()
