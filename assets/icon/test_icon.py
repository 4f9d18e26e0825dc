# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the game's icon files.
Run: /usr/bin/python3 -m unittest discover -s assets/icon"""

import struct
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import generate  # noqa: E402


def png_size_and_pixels(data):
    import cairo
    import io
    surface = cairo.ImageSurface.create_from_png(io.BytesIO(data))
    return surface.get_width(), surface.get_height(), surface


def alpha(surface, x, y):
    offset = y * surface.get_stride() + x * 4
    (pixel,) = struct.unpack_from("=I", surface.get_data(), offset)
    return pixel >> 24


class IconTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folders = []
        for _ in range(2):
            folder = tempfile.TemporaryDirectory()
            generate.main(["--out", folder.name])
            cls.folders.append(folder)
        cls.out = Path(cls.folders[0].name)

    @classmethod
    def tearDownClass(cls):
        for folder in cls.folders:
            folder.cleanup()

    def test_every_file_is_written_the_same_each_time(self):
        for relative in generate.outputs():
            first = (self.out / relative).read_bytes()
            self.assertEqual(first, (Path(self.folders[1].name) / relative).read_bytes(), relative)

    def test_each_png_has_its_size_a_clear_outside_and_a_solid_middle(self):
        for size in generate.SIZES:
            data = (self.out / f"icons/hicolor/{size}x{size}/apps/{generate.APP_ID}.png").read_bytes()
            w, h, surface = png_size_and_pixels(data)
            self.assertEqual((w, h), (size, size))
            self.assertEqual(alpha(surface, 0, 0), 0, size)
            self.assertEqual(alpha(surface, size // 2, size // 2), 255, size)
        w, h, _ = png_size_and_pixels((self.out / generate.WINDOW_ICON).read_bytes())
        self.assertEqual((w, h), (generate.WINDOW_ICON_SIZE,) * 2)

    def test_the_scalable_icon_is_a_square_svg(self):
        root = ET.parse(self.out / f"icons/hicolor/scalable/apps/{generate.APP_ID}.svg").getroot()
        self.assertTrue(root.tag.endswith("svg"))
        self.assertEqual(root.get("viewBox"), "0 0 512 512")
        self.assertEqual(root.find("{http://www.w3.org/2000/svg}image"), None, "drawn as vectors, not a picture")


if __name__ == "__main__":
    unittest.main()
