# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of the scene pictures: the generator writes exactly its share of the asset list, the
frames and sizes the game relies on, layers that line up where the game lays them, stable
output, and a clear stop when a picture fails.

    /usr/bin/python3 -m unittest test_scenes      (from this folder)"""

import contextlib
import io
import os
import sys
import tempfile
import unittest

import cairo
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backdrops  # noqa: E402
import chooser  # noqa: E402
import drawing as D  # noqa: E402
import generate  # noqa: E402
import hospital  # noqa: E402
import spa_tools  # noqa: E402
from catalog import PICTURES, Picture  # noqa: E402
from drawing import P  # noqa: E402

ASSET_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets.tsv")
OTHER_DEVELOPERS = ("MV_", "DV_")
OUR_PLACES = {"title screen", "title screen (parental guide popup)",
              "title screen popup, photo shoot", "parent gate and dialogs", "activity chooser", "loading screens", "spa",
              "hospital", "photo shoot", "every activity", "invisible hit targets (spa, hospital)", ""}
LAYER_W, LAYER_H, LAYER_BOTTOM = 768, 1280, -128


def our_share_of_the_list():
    names = set()
    with open(ASSET_LIST, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t") + ["", ""]
            if cols[1] == "picture" and cols[2] in OUR_PLACES and not cols[0].startswith(OTHER_DEVELOPERS):
                names.add(cols[0])
    return names


def luminance(colour):
    """Relative luminance of straight sRGB colours (..., 3), as contrast ratios are reckoned."""
    c = np.asarray(colour, float)
    c = np.where(c <= 0.03928, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return c[..., 0] * 0.2126 + c[..., 1] * 0.7152 + c[..., 2] * 0.0722


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (np.maximum(la, lb) + 0.05) / (np.minimum(la, lb) + 0.05)


def saturation(pixels):
    """Mean HSV saturation of the solid pixels of straight RGBA floats."""
    solid = pixels[pixels[..., 3] > 0.95][:, :3]
    top = solid.max(axis=1)
    return float(np.mean((top - solid.min(axis=1)) / np.maximum(top, 1e-6)))


def rgba(surface):
    """Straight (not premultiplied) RGBA floats of a cairo image surface, rows top-down."""
    h, w, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    raw = np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride)[:, :w * 4].reshape(h, w, 4)
    b, g, r, a = (raw[..., i].astype(float) / 255 for i in range(4))
    safe = np.where(a > 0, a, 1)
    return np.dstack([r / safe, g / safe, b / safe, a])


class ScenePictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = cls.tmp.name
        generate.main(["--out", cls.out])

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def load(self, name):
        return cairo.ImageSurface.create_from_png(os.path.join(self.out, name))

    def compose(self, items):
        """Sprites laid on the screen layer as the game lays them: (name, x, y[, scale, anchor])."""
        canvas = cairo.ImageSurface(cairo.FORMAT_ARGB32, LAYER_W, LAYER_H)
        ctx = cairo.Context(canvas)
        for name, x, y, *rest in items:
            scale = rest[0] if rest else 1.0
            ax, ay = rest[1] if len(rest) > 1 else (0.5, 0.5)
            picture = self.load(name)
            w, h = picture.get_width(), picture.get_height()
            ctx.save()
            ctx.translate(x, LAYER_H + LAYER_BOTTOM - y)
            ctx.scale(scale, scale)
            ctx.translate(-ax * w, -(1 - ay) * h)
            ctx.set_source_surface(picture, 0, 0)
            ctx.paint()
            ctx.restore()
        return rgba(canvas)

    @staticmethod
    def at(pixels, x, y):
        return pixels[LAYER_H + LAYER_BOTTOM - y, x]

    def test_writes_exactly_its_share_of_the_asset_list(self):
        self.assertEqual(set(os.listdir(self.out)), our_share_of_the_list())

    def test_sizes_and_transparency_follow_each_pictures_role(self):
        for name, entry in PICTURES.items():
            with self.subTest(name=name):
                alpha = rgba(self.load(name))[..., 3]
                self.assertEqual(alpha.shape, (entry.height, entry.width))
                if entry.opaque:
                    self.assertEqual((entry.width, entry.height), (768, 1024))
                if entry.opaque or name == "CloseNormal.png":
                    self.assertTrue((alpha == 1).all(), "must be fully opaque")
                else:
                    self.assertTrue((alpha < 1).any(), "a sprite needs a transparent background")
        self.assertEqual((PICTURES["CloseNormal.png"].width, PICTURES["CloseNormal.png"].height), (40, 40))

    def test_title_closed_eyes_cover_the_open_eyes(self):
        girl = rgba(self.load("MS_Girl_Eye_Open.png"))
        blink = rgba(self.load("MS_Girl_Eye_Blink.png"))
        bh, bw = blink.shape[:2]
        top = girl.shape[0] - 721 - bh // 2          # the blink picture sits at (132, 721)
        left = 132 - bw // 2
        region = girl[top:top + bh, left:left + bw]
        eye_white = (np.abs(region[..., :3] - [1.0, 0.99, 0.98]).sum(axis=2) < 0.03) & (region[..., 3] > 0.99)
        self.assertGreater(eye_white.sum(), 200, "the open eyes should show inside the blink area")
        self.assertTrue((blink[..., 3][eye_white] > 0.99).all(), "some of the open eye shows through")

    def test_spa_eyes_show_through_the_body_and_the_lids_cover_them(self):
        face = self.compose([("SV_Girl_eyewhitepart.png", 385, 643), ("SV_Girl_EyeBall.png", 386, 648),
                             ("SV_Girl_Body.png", 359, 518)])
        lids = self.compose([("SV_Girl_EyeClose.png", 383, 645)])
        iris = np.array([0x6b, 0x42, 0x26]) / 255
        for x, y in ((293, 645), (532, 645)):        # in each iris, beside the pupil
            with self.subTest(eye=(x, y)):
                self.assertLess(np.abs(self.at(face, x, y)[:3] - iris).max(), 0.25)
        body = self.compose([("SV_Girl_Body.png", 359, 518)])
        for x, y in ((266, 650), (505, 650)):
            with self.subTest(eye=(x, y)):
                row = LAYER_H + LAYER_BOTTOM - y
                window = np.s_[row - 55:row + 55, x - 75:x + 75]
                opening = body[window][..., 3] < 0.5
                self.assertGreater(opening.sum(), 5000, "the body should have an eye opening here")
                self.assertTrue((lids[window][..., 3][opening] > 0.99).all(), "the closed lid leaves a gap")

    def test_xray_pieces_fill_their_gaps_at_the_games_scale(self):
        places = [(153, 749), (253, 823), (266, 716), (284, 643)]
        empty = self.compose([("HV_X_Ray_Leg.png", 264, 628)])
        pieces = self.compose([(f"HV_X_Ray_Pieces_0{k}.png", x, y, 1.3) for k, (x, y) in enumerate(places, 1)])
        gap = (np.abs(empty[..., :3] - [0.08, 0.1, 0.2]).sum(axis=2) < 0.05) & (empty[..., 3] > 0.99)
        uncovered = gap & (pieces[..., 3] < 0.99)
        for x, y in places:
            with self.subTest(place=(x, y)):
                row = LAYER_H + LAYER_BOTTOM - y
                window = np.s_[row - 45:row + 45, x - 55:x + 55]
                self.assertGreater(gap[window].sum(), 2000, "the X-ray should show a gap here")
                self.assertLess(uncovered[window].sum(), 0.02 * gap[window].sum(), "the piece misses its gap")

    def test_the_nose_strip_covers_every_blackhead(self):
        dirt = self.compose([("SV_Nose_Durt.png", 384, 560)])[..., 3] > 0
        strip = self.compose([("SV_Use_Nose.png", 386, 547)])[..., 3]
        self.assertGreater(dirt.sum(), 100)
        self.assertTrue((strip[dirt] > 0.99).all(), "a blackhead shows beside the strip")

    def test_the_finished_xray_is_one_whole_picture_in_the_middle_of_the_viewer(self):
        places = [(153, 749), (253, 823), (266, 716), (284, 643)]
        pieces = [(f"HV_X_Ray_Pieces_0{k}.png", x, y, 1.3) for k, (x, y) in enumerate(places, 1)]
        finished = self.compose([("HV_Black_Big.png", 378, 550), ("HV_X_Ray_Leg.png", 264, 628)] + pieces)
        gold = np.abs(finished[..., :3] - np.array(P.GOLD)).sum(axis=2) < 0.25
        self.assertEqual(int(gold.sum()), 0, "a gap's outline shows around a placed piece")
        leg = self.compose([("HV_X_Ray_Leg.png", 264, 628)])[..., 3]
        columns = np.nonzero(leg.sum(axis=0) > 0)[0]
        self.assertAlmostEqual((columns[0] + columns[-1] + 1) / 2, 378, delta=4)
        covers = [self.compose([piece])[..., 3] > 0.5 for piece in pieces]
        for i in range(4):
            for j in range(i + 1, 4):
                with self.subTest(pieces=(i + 1, j + 1)):
                    self.assertEqual(int((covers[i] & covers[j]).sum()), 0, "placed pieces overlap")

    def test_each_chooser_picture_stands_on_its_own_pedestal(self):
        backdrop = rgba(self.load("Level_BG.png"))     # 1:1 with the screen, y down
        colour = np.abs(backdrop[..., :3] - np.array(chooser.PEDESTAL)).sum(axis=2) < 0.01
        top = colour.copy()   # inside a patch of the colour, not a stray edge pixel of some petal
        for dy, dx in ((-2, 0), (2, 0), (0, -2), (0, 2)):
            top &= np.roll(colour, (dy, dx), axis=(0, 1))
        claimed = np.zeros_like(top)
        for x, y in chooser.CHOICES:
            screen_foot = 512 + (y - chooser.TILE_HEIGHT / 2 - 512) * 0.8
            row = round(1024 - screen_foot)
            window = np.s_[row - 30:row + 30, x - 130:x + 130]
            claimed[window] = True
            with self.subTest(choice=(x, y)):
                cols = np.nonzero(top[window])[1]
                self.assertGreater(cols.size, 500, "no pedestal under the picture")
                self.assertAlmostEqual(cols.mean() + x - 130, x, delta=3)
        self.assertEqual(int((top & ~claimed).sum()), 0, "a pedestal stands under no picture")

    def test_the_late_hospital_tools_stand_under_the_strips_top_band(self):
        band = self.compose([("HV_Main_Panel.png", 385, -49)])
        teal = np.abs(band[..., :3] - np.array(D.mix(P.TEAL, P.MINT, 0.4))).sum(axis=2) < 0.2
        band_bottom = LAYER_H + LAYER_BOTTOM - np.nonzero(teal[:, 385])[0].max()
        for name, x, y in (("HV_X_Ray_Panel.png", 257, 135), ("HV_Plaster_Bandage.png", 572, 127),
                           ("HV_Bandage_Panel.png", 675, 82)):
            with self.subTest(tool=name):
                rows = np.nonzero(self.compose([(name, x, y)])[..., 3].max(axis=1) > 0)[0]
                self.assertLess(LAYER_H + LAYER_BOTTOM - rows.min(), band_bottom)

    def test_the_photo_backdrops_are_laid_out_around_where_the_girl_stands(self):
        for name in ("PS_BG_iPad.png", "PS_BG_01.png", "PS_BG_04.png", "PS_BG_05.png", "PS_BG_06.png",
                     "PS_BG_07.png"):
            picture = rgba(self.load(name))[..., :3]

            def mirror_error(axis):
                half = min(axis, 768 - axis)
                left = picture[:, axis - half:axis]
                right = picture[:, axis:axis + half][:, ::-1]
                return np.abs(left - right).mean()
            with self.subTest(backdrop=name):
                self.assertLess(mirror_error(backdrops.GIRL_X), 0.5 * mirror_error(384))

    def test_a_dimmed_shower_looks_clearly_fainter_than_a_usable_one(self):
        def on_shelf(opacity):
            shelf = self.compose([("SV_Main_Panel.png", 384, 74)])
            shower = self.compose([("SV_Shower_Panel.png", 503, 70)])
            a = shower[..., 3:] * opacity
            return shelf[..., :3] * (1 - a) + shower[..., :3] * a, shower[..., 3] > 0.99
        usable, solid = on_shelf(1.0)
        dimmed, _ = on_shelf(150 / 255)
        self.assertGreater(np.abs(usable - dimmed)[solid].mean(), 0.12)

    def test_every_tool_on_a_shelf_is_outlined_clearly_against_it(self):
        """The outer edge of each tool stands at least 3:1 from both ends of its shelf's colour."""
        shelves = [(hospital.STRIP_TOOLS, (P.WHITE, P.SKY)),
                   (spa_tools.SHELF_TOOLS, (D.mix(P.PEACH, P.ROSE, 0.25), P.PEACH))]
        for tools, colours in shelves:
            for layers in tools:
                pixels = rgba(self.load(layers[-1]))      # the front layer holds the outline seen
                solid, clear = pixels[..., 3] > 0.95, pixels[..., 3] < 0.05
                near_clear = np.zeros_like(clear)
                for dy in range(-2, 3):
                    for dx in range(-2, 3):
                        near_clear |= np.roll(clear, (dy, dx), axis=(0, 1))
                edge = pixels[solid & near_clear][:, :3]
                for shelf in colours:
                    with self.subTest(tool=layers[-1], shelf=shelf):
                        self.assertGreater(len(edge), 50)
                        self.assertGreaterEqual(np.percentile(contrast(edge, shelf), 25), 3.0)

    def test_the_second_hospital_tools_are_as_colourful_as_the_first(self):
        first = np.mean([saturation(rgba(self.load(name))) for name in hospital.FIRST_SET])
        for name in hospital.SECOND_SET:
            with self.subTest(tool=name):
                self.assertGreaterEqual(saturation(rgba(self.load(name))), 0.75 * first)

    def test_same_sources_give_identical_files(self):
        for name in ("SV_Girl_Body.png", "Main_BG_iPad.png", "MS_Main_Title.png", "PS_BG_07.png"):
            with self.subTest(name=name):
                with open(os.path.join(self.out, name), "rb") as f:
                    self.assertEqual(generate.render(name, PICTURES[name]), f.read())


class FailingPicture(unittest.TestCase):
    def test_a_picture_that_fails_stops_the_run_and_is_named(self):
        def broken(ctx, w, h):
            raise ValueError("no such brush")

        pictures = {"Fine.png": Picture(10, 10, "view", lambda c, w, h: None),
                    "Broken.png": Picture(10, 10, "view", broken)}
        self.addCleanup(setattr, generate, "_pictures", PICTURES)
        err = io.StringIO()
        with tempfile.TemporaryDirectory() as out, contextlib.redirect_stderr(err):
            with self.assertRaises(SystemExit) as stop:
                generate.main(["--out", out, "--jobs", "1"], pictures=pictures)
        self.assertNotIn(stop.exception.code, (0, None))
        self.assertIn("Broken.png", str(stop.exception.code))
        self.assertIn("no such brush", err.getvalue())


if __name__ == "__main__":
    unittest.main()
