#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's folder as web/make-site.py lays it out, from a small asset folder: the title's
files in the title's package, the others in the rest, each language of locale/CODE/ in a package
of its own mounted where the game looks for it, the page told which languages there are, and
every picture recompressed to the same pixels, smaller, a file of several names carried once,
the looped tune encoded again smaller and still sample-exact, the other sounds but loops carried
as Opus of the source's length and loudness, every file's Brotli form beside it, and the carried
font cut to the characters the game draws, each drawn as before.

    site_test.py SOURCE-DIR
"""
import brotli
import io
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import struct
import unittest

from fontTools.ttLib import TTFont
from PIL import Image, ImageFont

SOURCE = pathlib.Path(sys.argv.pop(1)).resolve()
PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
sys.path.insert(0, str(SOURCE / "assets" / "audio"))
import numpy as np  # noqa: E402
from encode import encode  # noqa: E402
from loudness import integrated  # noqa: E402
from mp3_decode import decode  # noqa: E402
import opus  # noqa: E402
from synth import RATE  # noqa: E402

FONT = pathlib.Path("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")


def package(site, name):
    """Each file of a package by its path on the page, with its bytes."""
    text = (site / f"{name}.js").read_text()
    files = json.loads("[" + re.search(r'"files": \[(.*?)\]', text, re.S).group(1) + "]")
    data = (site / f"{name}.data").read_bytes()
    return {f["filename"]: data[f["start"]:f["end"]] for f in files}


def voice(seconds, pitch):
    """A voice-like sound: a buzz gliding in pitch under a swelling and fading vowel-like envelope."""
    time = np.arange(int(seconds * RATE)) / RATE
    glide = 2 * np.pi * np.cumsum(pitch * (1 + 0.2 * np.sin(2 * np.pi * time / seconds))) / RATE
    buzz = sum(np.sin(k * glide) / k for k in range(1, 12))
    return 0.2 * buzz * np.sin(np.pi * time / seconds) ** 2


def loose_picture(path, size=(64, 48)):
    """A picture stored without compression, with see-through parts, so that there is much to gain."""
    picture = Image.new("RGBA", size)
    for x in range(size[0]):
        for y in range(size[1]):
            picture.putpixel((x, y), ((x * 4) % 256, (y * 5) % 256, 128, 0 if x < 8 else 255 - y))
    picture.save(path, compress_level=0)


def catalogue(translations):
    """A compiled catalogue (.mo) of English texts and their translations, in UTF-8."""
    translations = {"": "Content-Type: text/plain; charset=UTF-8\n", **translations}
    keys = sorted(translations)
    ids = [k.encode() for k in keys]
    strs = [translations[k].encode() for k in keys]
    start = 7 * 4 + 16 * len(keys)
    table, blob = [], b""
    for text in ids + strs:
        table.append((len(text), start + len(blob)))
        blob += text + b"\0"
    header = struct.pack("<7I", 0x950412DE, 0, len(keys), 7 * 4, 7 * 4 + 8 * len(keys), 0, 0)
    return header + b"".join(struct.pack("<2I", *entry) for entry in table) + blob


def kerned_pairs(font, characters):
    """The kerning of each pair of the characters, by character, from the font's kerning table."""
    names = {c: n for c, n in font.getBestCmap().items() if c in characters}
    table = font["kern"].kernTables[0].kernTable if "kern" in font else {}
    return {(a, b): table[names[a], names[b]] for a in names for b in names if (names[a], names[b]) in table}


def drawn(font_file, text, size):
    """The letters as FreeType draws them through the font, kerning included."""
    font = ImageFont.truetype(io.BytesIO(font_file), size, layout_engine=ImageFont.Layout.BASIC)
    mask = font.getmask(text)
    return mask.size, bytes(mask)


class SiteLayout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="moonpetal-site-"))
        assets = cls.folder / "assets"
        (assets / "icons" / "hicolor" / "512x512" / "apps").mkdir(parents=True)
        loose_picture(assets / "icons" / "hicolor" / "512x512" / "apps" / "org.moonpetal.glowparlour.png")
        loose_picture(assets / "MS_Play.png")
        shutil.copyfile(assets / "MS_Play.png", assets / "MS_Play_Pressed.png")
        # Two seconds of a soft chord, looped, at the asset generator's rate for tunes.
        time = np.arange(2 * RATE) / RATE
        cls.tune = 0.1 * sum(np.sin(2 * np.pi * f * time) for f in (220, 275, 330)) * (1 + 0.5 * np.sin(np.pi * time))
        (assets / "Tune.mp3").write_bytes(encode(cls.tune, 96, looped=True))
        loose_picture(assets / "Spa_BG_iPad.png", (80, 120))
        # Spoken lines (at the top and in each language, each its own), a one-shot effect and a
        # looped one, as the generator writes them.
        (assets / "Let'sGo.mp3").write_bytes(encode(voice(0.9, 180), 64))
        (assets / "Adorable.mp3").write_bytes(encode(voice(1.2, 220), 64))
        (assets / "UI button.mp3").write_bytes(encode(voice(0.4, 900), 64))
        (assets / "Pick button.mp3").write_bytes(encode(voice(0.05, 1200), 16))  # Ogg's headers outweigh it
        (assets / "Soap Rub.mp3").write_bytes(encode(cls.tune[:RATE], 64, looped=True))
        cls.catalogues = {"en": b"catalogue hello", "fr": catalogue({"Play": "Жouer"})}
        for code, pitch in (("en", 200), ("fr", 260)):
            (assets / "locale" / code).mkdir(parents=True)
            (assets / "locale" / code / "moonpetal.mo").write_bytes(cls.catalogues[code])
            (assets / "locale" / code / "Adorable.mp3").write_bytes(encode(voice(1.0, pitch), 64))
        cls.site = cls.folder / "site"
        cls.site.mkdir()
        web = SOURCE / "web"
        subprocess.run([sys.executable, "-B", str(web / "make-site.py"), "--assets", str(assets), "--site", str(cls.site),
                        "--page", str(web / "index.html"), str(web / "manifest.webmanifest"),
                        str(web / "service-worker.js"), "--packager", PACKAGER, "--title", "^MS_", "^Let'sGo\\.mp3$",
                        "--zopflipng", shutil.which("zopflipng") or "zopflipng",
                        "--picture-cache", str(cls.folder / "cache"), "--music", "Tune.mp3", "--opus",
                        "--font", f"{FONT}=Arial.ttf"], check=True)
        cls.assets = assets

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_each_file_is_in_the_package_of_when_it_is_needed(self):
        title = package(self.site, "title")
        self.assertEqual(sorted(title), ["/assets/.effects-title", "/assets/.same-title", "/assets/Arial.ttf",
                                         "/assets/Let'sGo.opus", "/assets/MS_Play.png"])
        self.assertEqual(title["/assets/.same-title"], b"MS_Play_Pressed.png\tMS_Play.png\n")
        # The effects and lines the page decodes ahead, by the names the game plays them by:
        # loops and those kept as MP3 too, the music not.
        self.assertEqual(title["/assets/.effects-title"], b"Let'sGo.mp3\n")
        rest = package(self.site, "rest")
        self.assertEqual(sorted(rest), ["/assets/.effects-rest", "/assets/.rest", "/assets/Adorable.opus",
                                        "/assets/Pick button.mp3", "/assets/Soap Rub.mp3", "/assets/Spa_BG_iPad.png",
                                        "/assets/Tune.mp3", "/assets/UI button.opus"])
        self.assertEqual(rest["/assets/.effects-rest"], b"Adorable.mp3\nPick button.mp3\nSoap Rub.mp3\nUI button.mp3\n")
        lines = {}
        for code in ("en", "fr"):
            with self.subTest(language=code):
                files = package(self.site, f"locale-{code}")
                self.assertEqual(sorted(files), [f"/assets/locale/{code}/.effects-locale-{code}",
                                                 f"/assets/locale/{code}/.language", f"/assets/locale/{code}/Adorable.opus",
                                                 f"/assets/locale/{code}/moonpetal.mo"])
                self.assertEqual(files[f"/assets/locale/{code}/.effects-locale-{code}"], b"Adorable.mp3\n")
                self.assertEqual(files[f"/assets/locale/{code}/moonpetal.mo"], self.catalogues[code])
                lines[code] = files[f"/assets/locale/{code}/Adorable.opus"]
        self.assertNotEqual(lines["en"], lines["fr"], "each language carries its own line")

    def test_sounds_but_loops_are_opus_of_the_same_length_and_loudness_and_smaller(self):
        packed = {**package(self.site, "title"), **package(self.site, "rest")}
        for code in ("en", "fr"):
            packed.update(package(self.site, f"locale-{code}"))
        for source in ["Let'sGo.mp3", "Adorable.mp3", "UI button.mp3", "locale/en/Adorable.mp3", "locale/fr/Adorable.mp3"]:
            with self.subTest(sound=source):
                data = packed["/assets/" + source[:-len(".mp3")] + ".opus"]
                # Spoken lines take half the room; any sound is carried as Opus only where smaller.
                self.assertLess(len(data), (self.assets / source).stat().st_size * (1 if "button" in source else 0.75))
                page = self.folder / "page.opus"
                page.write_bytes(data)
                original = decode(self.assets / source)[0]
                self.assertEqual(len(opus.decode_48k(page)[0]), opus.length_at(len(original), RATE, opus.OPUS_RATE))
                pcm, rate, channels = opus.decode(page)
                self.assertEqual((len(pcm), rate, channels), (len(original), RATE, 1))
                self.assertAlmostEqual(integrated(pcm, RATE), integrated(original, RATE), delta=0.5)
        # A looped effect keeps the form that loops sample-exact, and one too short to gain stays too.
        for kept in ("Soap Rub.mp3", "Pick button.mp3"):
            self.assertEqual(packed["/assets/" + kept], (self.assets / kept).read_bytes(), kept)

    def test_the_page_knows_the_languages_and_the_worker_every_file_but_them(self):
        self.assertIn('window.moonpetalLanguages = ["en", "fr"];', (self.site / "index.html").read_text())
        worker = (self.site / "service-worker.js").read_text()
        for name in ("title.data", "rest.data", "index.html"):
            self.assertIn(f'"{name}"', worker)
        # Languages are kept as they are played, not fetched all at once on the first visit.
        self.assertNotIn("locale-", worker.split("const files = ")[1].split(";")[0])

    def test_the_carried_font_keeps_what_the_game_draws_drawn_as_by_the_whole_font(self):
        cut = package(self.site, "title")["/assets/Arial.ttf"]
        whole = FONT.read_bytes()
        self.assertLess(len(cut), len(whole) * 0.6)
        kept = set(TTFont(io.BytesIO(cut)).getBestCmap())
        self.assertTrue({ord(c) for c in "Ж€…éŒ"} <= kept, "a translation's or the always-kept letters are missing")
        self.assertNotIn(ord("Я"), kept)  # in the whole font, in no text
        self.assertEqual(kerned_pairs(TTFont(io.BytesIO(cut)), kept), kerned_pairs(TTFont(FONT), kept))
        # Hinting kept: each letter drawn as the whole font draws it.
        for text, size in (("AVATAR Today, Wave: 42 Жouer …", 13), ("Tu es Ýoyeuse, L'été", 31)):
            with self.subTest(text=text, size=size):
                self.assertEqual(drawn(cut, text, size), drawn(whole, text, size))

    def test_pictures_are_smaller_with_the_same_pixels(self):
        for name, packed in (("MS_Play.png", "title"), ("Spa_BG_iPad.png", "rest")):
            with self.subTest(picture=name):
                data = package(self.site, packed)[f"/assets/{name}"]
                original = self.assets / name
                self.assertLess(len(data), original.stat().st_size)
                smaller = self.folder / ("smaller-" + name)
                smaller.write_bytes(data)
                with Image.open(original) as a, Image.open(smaller) as b:
                    self.assertEqual(a.convert("RGBA").tobytes(), b.convert("RGBA").tobytes())

    def test_the_tune_is_smaller_and_loops_as_before(self):
        page = self.folder / "page-tune.mp3"
        page.write_bytes(package(self.site, "rest")["/assets/Tune.mp3"])
        self.assertLess(page.stat().st_size, (self.assets / "Tune.mp3").stat().st_size * 0.75)
        pcm, rate, channels = decode(page)
        self.assertEqual((len(pcm), rate, channels), (len(self.tune), RATE, 1), "encoder padding is not trimmed")
        self.assertAlmostEqual(integrated(pcm, RATE), integrated(decode(self.assets / "Tune.mp3")[0], RATE), delta=0.5)

    def test_each_file_has_its_brotli_form_beside_it(self):
        files = [f for f in self.site.iterdir() if f.suffix != ".br"]
        self.assertIn(self.site / "rest.data", files)
        for file in files:
            with self.subTest(file=file.name):
                self.assertEqual(brotli.decompress(file.with_name(file.name + ".br").read_bytes()), file.read_bytes())


if __name__ == "__main__":
    unittest.main(verbosity=2)
