# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the rendered sounds the way the game will hear them: decoded by libmpg123.
Run: /usr/bin/python3 -m unittest discover -s assets/audio"""

import contextlib
import ctypes
import io
import os
import re
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from unittest import mock

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import effects  # noqa: E402
import generate  # noqa: E402
import languages  # noqa: E402
import loudness  # noqa: E402
import mastering  # noqa: E402
import music  # noqa: E402
import speech  # noqa: E402
from mp3_decode import decode  # noqa: E402
from synth import RATE, band, samples, spectral_filter  # noqa: E402

ONE_SHOTS = [name for name, (_, looped) in effects.EFFECTS.items() if not looped]
LOOPS = [name for name, (_, looped) in effects.EFFECTS.items() if looped]
# Every language's lines: English at the asset folder's root, the others under locale/<code>/.
SPOKEN = [name for name in speech.LINES] + [f"locale/{code}/{name}" for code in languages.table()
                                              if code != "en" for name in speech.LINES]
GROUP_MEMBERS = {"speech": SPOKEN, "one-shot": ONE_SHOTS, "music": list(generate.MUSIC),
                 "loop": LOOPS}
CHIMES = ("Makeup_Particle.mp3", "Particle_Sound.mp3")
SPEECH_MODEL = Path("/usr/share/pocketsphinx/model/en-us")
ROOM_NOISE = -70.0


def rms(signal):
    return float(np.sqrt(np.mean(signal ** 2)))


def high_band_peak(loop, at, half=samples(0.01), context=4096):
    """Peak level (dBFS) above 8 kHz within 10 ms of sample `at` of a loop played round."""
    stretch = np.take(loop, np.arange(at - context, at + context), mode="wrap")
    high = spectral_filter(stretch, band(8000, None, slope=8))[context - half:context + half]
    return loudness.sample_peak(high)


def trailing_silence(pcm, floor_db=mastering.TAIL_FLOOR):
    """Seconds at the end below the floor."""
    audible = np.nonzero(np.abs(pcm) >= mastering.db_to_gain(floor_db))[0]
    return (len(pcm) - 1 - audible[-1]) / RATE


def mixer_samples(path):
    """The samples SDL_mixer hands the game's channels for a file (mono 16-bit at RATE)."""
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    sdl, mixer = ctypes.CDLL("libSDL2-2.0.so.0"), ctypes.CDLL("libSDL2_mixer-2.0.so.0")

    class Chunk(ctypes.Structure):
        _fields_ = [("allocated", ctypes.c_int), ("abuf", ctypes.POINTER(ctypes.c_int16)),
                    ("alen", ctypes.c_uint32), ("volume", ctypes.c_uint8)]

    sdl.SDL_RWFromFile.restype = ctypes.c_void_p
    sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    mixer.Mix_LoadWAV_RW.restype = ctypes.POINTER(Chunk)
    mixer.Mix_LoadWAV_RW.argtypes = [ctypes.c_void_p, ctypes.c_int]
    mixer.Mix_FreeChunk.argtypes = [ctypes.POINTER(Chunk)]
    audio_s16_little_endian = 0x8010
    if sdl.SDL_Init(0x10) != 0 or mixer.Mix_OpenAudio(RATE, audio_s16_little_endian, 1, 1024) != 0:
        raise RuntimeError("no audio device, not even the dummy one")
    try:
        chunk = mixer.Mix_LoadWAV_RW(sdl.SDL_RWFromFile(str(path).encode(), b"rb"), 1)
        if not chunk:
            raise RuntimeError(f"SDL_mixer cannot load {path}")
        pcm = np.ctypeslib.as_array(chunk.contents.abuf, (chunk.contents.alen // 2,)) / 32768
        mixer.Mix_FreeChunk(chunk)
        return pcm
    finally:
        mixer.Mix_CloseAudio()


def spoken_words(text):
    return " ".join(re.sub(r"[^a-z' ]", " ", text.lower().replace("-", " ")).split())


def word_errors(said, heard):
    """Words substituted, dropped or added between what was said and what was heard."""
    said, heard = said.split(), heard.split()
    row = list(range(len(heard) + 1))
    for i, word in enumerate(said, 1):
        previous, row[0] = row[:], i
        for j, other in enumerate(heard, 1):
            row[j] = min(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (word != other))
    return row[-1]


def recognise(name, pcm, grammar, work):
    """What pocketsphinx hears in a decoded line: with a grammar, one of its sentences; without,
    any words of its full English language model. The line is heard as in a quiet room: half a
    second before and after, over a faint noise floor (the recogniser's noise tracking misreads
    digital silence)."""
    lead = np.zeros(RATE // 2)
    padded = np.concatenate([lead, pcm, lead])
    room = np.random.default_rng(1).standard_normal(len(padded))
    padded += mastering.db_to_gain(ROOM_NOISE) * room
    raw = np.round(np.clip(padded, -1, 1) * 32767).astype("<i2").tobytes()
    wav = Path(work) / f"{name}.wav"
    subprocess.run(["sox", "-R", "-D", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16",
                    "-c", "1", "-", "-r", "16000", str(wav)],
                   input=raw, check=True, capture_output=True)
    language = ["-jsgf", str(grammar)] if grammar else ["-lm", str(SPEECH_MODEL / "en-us.lm.bin")]
    heard = subprocess.run(["pocketsphinx_continuous", "-infile", str(wav),
                            "-hmm", str(SPEECH_MODEL / "en-us"),
                            "-dict", str(SPEECH_MODEL / "cmudict-en-us.dict"),
                            *language, "-logfn", os.devnull],
                           check=True, capture_output=True, text=True)
    return " ".join(heard.stdout.split())


MOST_WORD_ERRORS = 0.30


def hear_lines(decoded):
    """What pocketsphinx hears in each decoded English line (samples at RATE by name): each among
    all the lines' sentences, by name; the share of words misheard open-ended; and how the
    misheard lines were heard."""
    if not SPEECH_MODEL.is_dir():
        raise RuntimeError("the pocketsphinx English model is not installed")
    with tempfile.TemporaryDirectory() as work:
        grammar = Path(work) / "lines.gram"
        choices = " | ".join(f"( {spoken_words(text)} )" for text in speech.LINES.values())
        grammar.write_text(f"#JSGF V1.0;\ngrammar lines;\npublic <line> = {choices};\n")
        with ThreadPoolExecutor(max_workers=6) as pool:
            among_lines = dict(zip(decoded, pool.map(lambda n: recognise(n, decoded[n], grammar, work), decoded)))
            open_ended = dict(zip(decoded, pool.map(lambda n: recognise(n, decoded[n], None, work), decoded)))
    said = {name: spoken_words(speech.LINES[name]) for name in decoded}
    errors = sum(word_errors(said[name], open_ended[name]) for name in said)
    heard = "; ".join(f"{said[name]!r} as {open_ended[name]!r}" for name in said if said[name] != open_ended[name])
    return among_lines, errors / sum(len(text.split()) for text in said.values()), heard


class RenderedSounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.first = Path(cls.work.name) / "first"
        cls.second = Path(cls.work.name) / "second"
        for out in (cls.first, cls.second):
            assert generate.main(["--out", str(out)]) == 0
        cls.files = {path.relative_to(cls.first).as_posix(): path for path in cls.first.rglob("*")
                     if path.is_file()}
        cls.decoded = {name: decode(path) for name, path in cls.files.items()}

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_every_listed_sound_and_every_language_is_written_and_rebuilt_byte_identical(self):
        self.assertEqual(set(self.decoded), generate.listed_sounds() | set(SPOKEN))
        for name, path in self.files.items():
            self.assertEqual(path.read_bytes(), (self.second / name).read_bytes(), name)

    def test_lengths_fit_their_use(self):
        limits = [(SPOKEN, 0.5, 3.0), (generate.MUSIC, 30.0, 60.0), (ONE_SHOTS, 0.1, 2.0)]
        for names, shortest, longest in limits:
            for name in names:
                pcm, rate, channels = self.decoded[name]
                self.assertEqual((rate, channels), (RATE, 1), name)
                seconds = len(pcm) / rate
                self.assertTrue(shortest <= seconds <= longest, f"{name}: {seconds}")

    def test_each_group_plays_at_its_loudness_speech_on_top_and_loops_under_it(self):
        medians = {}
        for group, names in GROUP_MEMBERS.items():
            target = mastering.GROUPS[group][0]
            levels = {name: loudness.integrated(self.decoded[name][0], RATE) for name in names}
            for name, level in levels.items():
                self.assertLessEqual(abs(level - target), 3.0, f"{name}: {level:.1f} LUFS")
            medians[group] = np.median(list(levels.values()))
        self.assertGreater(medians["speech"], medians["one-shot"])
        self.assertGreater(medians["one-shot"], medians["loop"])
        self.assertGreater(medians["music"], medians["loop"])

    def test_nothing_passes_the_true_peak_ceiling_alone_or_with_the_chime_under_praise(self):
        for name, (pcm, _, _) in self.decoded.items():
            peak = loudness.true_peak(pcm, circular=name in LOOPS or name in generate.MUSIC)
            self.assertLessEqual(peak, -1.0, f"{name}: {peak:.2f} dBTP")
        # A praise voice follows the sparkle chime by half a second.
        offset = samples(0.5)
        for chime in CHIMES:
            for line in SPOKEN:
                sparkle, voice = self.decoded[chime][0], self.decoded[line][0]
                mix = np.zeros(max(len(sparkle), offset + len(voice)))
                mix[:len(sparkle)] += sparkle
                mix[offset:offset + len(voice)] += voice
                self.assertLessEqual(loudness.sample_peak(mix), -1.0, f"{chime} + {line}")

    def test_loops_come_round_without_gap_dip_jump_or_encoding_noise(self):
        loops = {name: len(effects.EFFECTS[name][0]()) for name in LOOPS}
        loops.update({name: samples(music.LOOP_SECONDS) for name in generate.MUSIC})
        window = samples(0.01)
        for name, length in loops.items():
            pcm = self.decoded[name][0]
            self.assertEqual(len(pcm), length, f"{name}: encoder padding is not trimmed")
            # The mixer decodes the very same samples, so it loops sample-exact too.
            np.testing.assert_allclose(mixer_samples(self.first / name), pcm, atol=2 / 32768,
                                       err_msg=name)
            # Each end must be as loud as the stretch just inside it: no fade at the loop point.
            for edge, inside in ((pcm[:window], pcm[window:2 * window]),
                                 (pcm[-window:], pcm[-2 * window:-window])):
                self.assertGreater(rms(edge), 0.5 * rms(inside), f"{name} fades at the loop point")
            seam = abs(pcm[0] - pcm[-1])
            self.assertLessEqual(seam, np.max(np.abs(np.diff(pcm))), f"{name} clicks at the seam")
            # Encoding noise at the ends would tick at every turn: the seam must be no brighter
            # than the loop usually is.
            usual = np.median([high_band_peak(pcm, length * k // 16) for k in range(1, 16)])
            self.assertLessEqual(high_band_peak(pcm, 0), usual + 6.0, f"{name} ticks at the seam")

    def test_one_shots_die_away_soon_after_their_last_sound(self):
        for name in ONE_SHOTS + SPOKEN:
            pcm = self.decoded[name][0]
            self.assertLess(abs(pcm[-1]), 0.02, f"{name} is cut off")
            self.assertLessEqual(trailing_silence(pcm), 0.1, f"{name} ends in silence")

    def test_english_lines_are_understood_on_their_own_and_each_among_all_the_lines(self):
        among_lines, errors, heard = hear_lines({name: self.decoded[name][0] for name in speech.LINES})
        for name, text in speech.LINES.items():
            self.assertEqual(among_lines[name], spoken_words(text), name)
        self.assertLessEqual(errors, MOST_WORD_ERRORS, "heard: " + heard)


class SpokenText(unittest.TestCase):
    def test_the_reading_check_catches_other_languages_spelling_and_numbers(self):
        cases = [("de+f3", "Das ist cool!", "switches language (en"),  # English word in German
                 ("ja+f3", "かわいい漢字", "switches language (en"),  # kanji read as "Chinese letter"
                 ("cmn+f3", "hen3 hao3", "switches language (en"),  # pinyin to the Chinese voice
                 ("it+f3", "Andiamo alla spa!", "spells 's p a'"),  # an abbreviation by its letters
                 ("de+f3", "xkcd", "spells 'x'"),
                 ("de+f3", "Super ABC!", "spells 'ABC'"),
                 ("fr+f3", "Bravo 3 fois !", "spells '3'"),
                 ("pl+f3", "Idziemy w spa z nami i", None),  # one-letter words are words
                 ("tr+f3", "Çok iyi!", None),
                 ("es+f3", "¡Vamos a la playa y ya!", None),
                 ("cmn-latn-pinyin+f3", "tai4 bang4 le5!", None)]
        for voice, text, problem in cases:
            found = languages.misreadings(voice, text)
            if problem is None:
                self.assertEqual(found, [], text)
            else:
                self.assertTrue(any(problem in line for line in found), f"{text}: {found}")

    def test_a_line_misread_or_too_long_stops_its_render_naming_it_and_leaves_no_file(self):
        long_line = "Das ist ein sehr langer Satz, den kein Kind bis zu seinem Ende hören mag!"
        cases = [("Das ist cool!", r"^de: Cool\.mp3 'Das ist cool!' switches language \(en"),
                 (long_line, r"^locale/de/Cool\.mp3 lasts \d+\.\d+ s, not 0\.5-3\.0 s")]
        for text, message in cases:
            with tempfile.TemporaryDirectory() as out, \
                    mock.patch.object(languages, "catalogue", lambda code: {"So cool!": text}):
                with self.assertRaisesRegex(ValueError, message):
                    speech.render("Cool.mp3", Path(out), code="de")
                self.assertEqual(list(Path(out).rglob("*.mp3")), [], text)

    def test_a_catalogue_missing_a_line_or_unreadable_is_reported(self):
        header = 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\n'
        catalogues = {"xx": header + 'msgid "Wow!"\nmsgstr "Ui!"\n\n#, fuzzy\nmsgid "Nice!"\nmsgstr "Fein!"\n',
                      "yy": header + 'msgid "Wow!"\nmsgstr "Ui!\n'}
        with tempfile.TemporaryDirectory() as folder:
            for code, text in catalogues.items():
                (Path(folder) / f"{code}.po").write_text(text)
            problems = languages.missing_lines({"Wow.mp3": "Wow!", "Nice.mp3": "Nice!"},
                                               ["xx", "yy", "zz"], Path(folder))
        self.assertEqual(problems[0], "xx.po has no spoken text for 'Nice!' (Nice.mp3)")
        self.assertTrue(problems[1].startswith("yy.po: "), problems[1])
        self.assertIn("zz.po", problems[2])
        self.assertEqual(len(problems), 3)


class Measures(unittest.TestCase):
    def test_loudness_and_true_peak_of_reference_tones(self):
        t = np.arange(RATE * 2) / RATE
        tone = np.sin(2 * np.pi * 997 * t)
        quarter_rate = np.sin(2 * np.pi * RATE / 4 * t + np.pi / 4)  # samples miss the crests
        gated = np.concatenate([0.1 * tone, np.zeros(RATE * 4)])
        # The gate drops the silence (which would take 4.8 LU off) but keeps the blocks that
        # straddle the tone's end.
        cases = [("full-scale tone", tone, -3.01, 0.05, 0.0),
                 ("short tone", tone[:RATE // 10], -3.01, 0.05, 0.0),
                 ("tone then silence", gated, -23.3, 0.1, -20.0),
                 ("peaks between samples", quarter_rate, None, None, 0.0)]
        for label, signal, lufs, tolerance, peak in cases:
            if lufs is not None:
                self.assertAlmostEqual(loudness.integrated(signal, RATE), lufs, delta=tolerance,
                                       msg=label)
            self.assertAlmostEqual(loudness.true_peak(signal), peak, delta=0.1, msg=label)
        self.assertAlmostEqual(loudness.sample_peak(quarter_rate), -3.01, delta=0.05)

    def test_the_limiter_holds_a_spike_and_leaves_the_rest(self):
        t = np.arange(RATE) / RATE
        signal = 0.3 * np.sin(2 * np.pi * 440 * t)
        signal[RATE // 2:RATE // 2 + 40] += 1.5 * np.hanning(40)
        limited = mastering.limit(signal, -2.0)
        self.assertLessEqual(loudness.true_peak(limited), -1.95)
        away = np.r_[0:RATE // 2 - samples(0.01), RATE // 2 + samples(0.01):RATE]
        np.testing.assert_allclose(limited[away], signal[away], rtol=1e-9)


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
