# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the particle definitions and their textures.
Run: /usr/bin/python3 -m unittest discover -s assets/particles"""

import contextlib
import io
import plistlib
import sys
import tempfile
import unittest
import unittest.mock
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import cairo  # noqa: E402
import numpy  # noqa: E402

import generate  # noqa: E402
import systems  # noqa: E402
import textures  # noqa: E402
from textures import palette  # noqa: E402

ASSET_LIST = Path(__file__).resolve().parent.parent / "assets.tsv"


def listed(kind=None):
    rows = [line.split("\t") for line in ASSET_LIST.read_text(encoding="utf-8").splitlines()
            if line and not line.startswith("#")]
    return {row[0] for row in rows if kind is None or row[1] == kind}


def longest_life(definition):
    return definition["lifespan"] + definition.get("lifespanVariance", 0)


class WrittenFiles(unittest.TestCase):
    def test_definitions_match_the_asset_list_rebuild_identically_and_read_back_clean(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            self.assertEqual(generate.main(["--out", first]), 0)
            self.assertEqual(generate.main(["--out", second]), 0)
            written = {path.name for path in Path(first).iterdir()}
            self.assertEqual({n for n in written if n.endswith(".plist")},
                             listed("particle definition"))
            for name in written:
                self.assertEqual((Path(first) / name).read_bytes(),
                                 (Path(second) / name).read_bytes(), name)
            with open(Path(first) / "Z_doorGlow.plist", "rb") as source:
                glow = plistlib.load(source)
            self.assertIsInstance(glow["gravityX"], float)  # written as <real>, not <integer>

    def test_textures_do_not_take_names_of_listed_assets(self):
        self.assertFalse(set(textures.TEXTURES) & listed())
        self.assertTrue(all(name.startswith("particle_") for name in textures.TEXTURES))


class ReadBackCheck(unittest.TestCase):
    def check(self, definition, with_texture=True):
        with tempfile.TemporaryDirectory() as out:
            if with_texture:
                (Path(out) / "particle_star.png").write_bytes(b"")
            path = Path(out) / "broken.plist"
            path.write_bytes(plistlib.dumps(definition, fmt=plistlib.FMT_XML))
            return generate.problems_in(path)

    def test_finds_misspelled_keys_wrong_kinds_and_missing_textures(self):
        good = {"texture": "particle_star.png", "duration": 0.5, "startColour": [1.0, 1.0, 1.0, 1.0]}
        cases = [
            (good, True, []),
            (dict(good, lifeSpan=1.0), True, ["unknown key 'lifeSpan'"]),
            (dict(good, duration=1), True, ["'duration' is not a real"]),
            (dict(good, startColour=[1.0, 0.5, 0.5]), True, ["'startColour' is not a colour"]),
            (good, False, ["texture particle_star.png is missing"]),
            ({"duration": 0.5}, True, ["no texture"]),
        ]
        for definition, with_texture, expected in cases:
            with self.subTest(definition=definition, with_texture=with_texture):
                self.assertEqual(self.check(definition, with_texture), expected)

    def test_a_bad_definition_stops_the_build_naming_it(self):
        broken = dict(systems.SYSTEMS)
        broken["New_pimple.plist"] = dict(broken["New_pimple.plist"], emisionRate=10.0)
        errors = io.StringIO()
        with tempfile.TemporaryDirectory() as out, contextlib.redirect_stderr(errors), \
                unittest.mock.patch.object(systems, "SYSTEMS", broken):
            self.assertEqual(generate.main(["--out", out]), 1)
        self.assertIn("New_pimple.plist", errors.getvalue())


class Behaviour(unittest.TestCase):
    def test_bursts_end_by_themselves_in_time(self):
        for name, limit in (("eventPartical1.plist", 1.5), ("New_pimple.plist", 0.6)):
            definition = systems.SYSTEMS[name]
            self.assertGreater(definition["duration"], 0, name)
            self.assertLessEqual(definition["duration"] + longest_life(definition), limit, name)

    def test_continuous_systems_never_run_out_of_particles(self):
        for name, definition in systems.SYSTEMS.items():
            if definition["duration"] == systems.CONTINUOUS:
                alive = definition["emissionRate"] * longest_life(definition)
                self.assertGreaterEqual(definition["maxParticles"], alive, name)

    def test_young_steam_shows_over_the_girls_skin(self):
        definition = systems.SYSTEMS["steamParticle.plist"]
        with tempfile.TemporaryDirectory() as out:
            path = Path(out) / definition["texture"]
            textures.render(definition["texture"], path)
            surface = cairo.ImageSurface.create_from_png(str(path))
        h, w = surface.get_height(), surface.get_width()
        bgra = numpy.frombuffer(surface.get_data(), numpy.uint8).reshape(h, surface.get_stride())[:, :4 * w]
        bgra = bgra.reshape(h, w, 4).astype(float) / 255           # premultiplied
        tint = numpy.array(definition["startColour"][2::-1])      # BGR
        alpha = bgra[..., 3:] * definition["startColour"][3]
        skin = numpy.array(palette.SKIN[::-1])
        seen = bgra[..., :3] * tint * definition["startColour"][3] + skin * (1 - alpha)
        footprint = bgra[..., 3] > 0.05
        self.assertGreater(numpy.abs(seen - skin).sum(axis=2)[footprint].mean(), 0.12)


if __name__ == "__main__":
    unittest.main()
