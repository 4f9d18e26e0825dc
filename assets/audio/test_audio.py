"""Checks the rendered sounds the way the game will hear them: decoded by libmpg123.
Run: /usr/bin/python3 -m unittest discover -s assets/audio"""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import effects  # noqa: E402
import generate  # noqa: E402
import music  # noqa: E402
import speech  # noqa: E402
from mp3_decode import decode  # noqa: E402
from synth import RATE, samples  # noqa: E402


def rms(signal):
    return float(np.sqrt(np.mean(signal ** 2)))


class RenderedSounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.first = Path(cls.work.name) / "first"
        cls.second = Path(cls.work.name) / "second"
        for out in (cls.first, cls.second):
            assert generate.main(["--out", str(out)]) == 0
        cls.decoded = {path.name: decode(path) for path in cls.first.iterdir()}

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_every_listed_sound_is_written_and_rebuilt_byte_identical(self):
        self.assertEqual(set(self.decoded), generate.listed_sounds())
        for path in self.first.iterdir():
            self.assertEqual(path.read_bytes(), (self.second / path.name).read_bytes(), path.name)

    def test_lengths_fit_their_use(self):
        one_shots = [name for name, (_, looped) in effects.EFFECTS.items() if not looped]
        limits = [(speech.LINES, 0.4, 2.5), (generate.MUSIC, 30.0, 60.0), (one_shots, 0.1, 2.0)]
        for names, shortest, longest in limits:
            for name in names:
                pcm, rate, channels = self.decoded[name]
                self.assertEqual((rate, channels), (RATE, 1), name)
                self.assertTrue(shortest <= len(pcm) / rate <= longest, f"{name}: {len(pcm) / rate}")
                self.assertGreater(np.max(np.abs(pcm)), 0.5, f"{name} is too quiet")

    def test_loops_come_round_without_gap_dip_or_jump(self):
        loops = {name: len(recipe()) for name, (recipe, looped) in effects.EFFECTS.items() if looped}
        loops.update({name: samples(music.LOOP_SECONDS) for name in generate.MUSIC})
        window = samples(0.01)
        for name, length in loops.items():
            pcm = self.decoded[name][0]
            self.assertEqual(len(pcm), length, f"{name}: encoder padding is not trimmed")
            # Each end must be as loud as the stretch just inside it: no fade at the loop point.
            for edge, inside in ((pcm[:window], pcm[window:2 * window]),
                                 (pcm[-window:], pcm[-2 * window:-window])):
                self.assertGreater(rms(edge), 0.5 * rms(inside), f"{name} fades at the loop point")
            seam = abs(pcm[0] - pcm[-1])
            self.assertLessEqual(seam, np.max(np.abs(np.diff(pcm))), f"{name} clicks at the seam")

    def test_one_shots_die_away_instead_of_being_cut(self):
        for name, (_, looped) in effects.EFFECTS.items():
            if not looped:
                pcm = self.decoded[name][0]
                self.assertLess(abs(pcm[-1]), 0.02, f"{name} is cut off")


class BuildFailures(unittest.TestCase):
    def test_a_sound_that_fails_stops_the_build_naming_it(self):
        broken = dict(effects.EFFECTS, **{"tweezer.mp3": (lambda: np.zeros(100), False)})
        errors = io.StringIO()
        with tempfile.TemporaryDirectory() as out, mock.patch.object(effects, "EFFECTS", broken), \
                contextlib.redirect_stderr(errors):
            self.assertEqual(generate.main(["--out", out, "--jobs", "1"]), 1)
        self.assertIn("tweezer.mp3", errors.getvalue())

    def test_a_listed_sound_without_recipe_is_reported(self):
        table = generate.recipes()
        del table["Wow.mp3"]
        table["Extra.mp3"] = speech.render
        self.assertEqual(generate.check_coverage(table),
                         ["no recipe for Wow.mp3", "Extra.mp3 is not in assets.tsv"])


if __name__ == "__main__":
    unittest.main()
