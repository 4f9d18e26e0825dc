"""Checks that the figure layers stack the way the game shows them."""

import sys
import unittest
from pathlib import Path

import numpy

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import canvas  # noqa: E402
import generate  # noqa: E402
import panels  # noqa: E402
import preview  # noqa: E402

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
