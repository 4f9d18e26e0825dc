# SPDX-License-Identifier: GPL-3.0-or-later
"""Lays out the page's folder: the asset packages (the title screen's files first, the rest in a
second package, and each language of locale/CODE/ in a package of its own), the page, its
icons, and a service worker that knows every file by version.

Pictures are recompressed losslessly on the way (zopflipng), each checked to give exactly the
same pixels as before and kept as it was otherwise; the looped tunes are encoded again at the
rate a page's line affords (--music), and the other sounds but loops are carried as Opus
(--opus); all are kept by content in a cache folder, so a build compresses only what changed.
Every file of the page has its Brotli form beside it (FILE.br), for servers to send browsers
that take Brotli. A file the title's or the rest's package would carry under several names is
carried once: the package's list .same-NAME names each other name's first ("OTHER<tab>FIRST" a
line), and the game links them when the package is in."""
import argparse
import collections
import gettext
import concurrent.futures
import functools
import hashlib
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

import brotli
from fontTools import subset
from fontTools.ttLib import TTFont
from PIL import Image

parser = argparse.ArgumentParser()
parser.add_argument("--assets", type=pathlib.Path, required=True)
parser.add_argument("--site", type=pathlib.Path, required=True)
parser.add_argument("--page", type=pathlib.Path, nargs="+", required=True)
parser.add_argument("--font", action="append", default=[], help="FILE=NAME: a font the page carries, cut to the characters the game draws")
parser.add_argument("--fallback-font", action="append", default=[],
                    help="[CODE,...:]FILE[#INDEX]=NAME: a font for the characters the carried font lacks, cut to the "
                         "characters of each language's words (of the given languages only) and carried in its package")
parser.add_argument("--title-characters", default="",
                    help="characters the English words need beyond the carried font, for the title's package")
parser.add_argument("--packager", required=True)
parser.add_argument("--title", nargs="+", required=True, help="patterns of the title screen's file names")
parser.add_argument("--zopflipng", help="recompress the pictures with this program")
parser.add_argument("--picture-cache", type=pathlib.Path, help="where recompressed pictures and tunes are kept")
parser.add_argument("--music", nargs="*", default=[], help="file names of looped tunes to encode again for the page")
parser.add_argument("--music-kbps", type=int, default=64, help="the page's rate for them (MP3, mono)")
parser.add_argument("--opus", action="store_true",
                    help="carry the other sounds as Opus (NAME.opus for NAME.mp3), at a rate by kind")
parser.add_argument("--speech-kbps", type=int, default=32, help="the Opus rate of spoken lines (mono)")
parser.add_argument("--effect-kbps", type=int, default=32, help="the Opus rate of one-shot effects (mono)")
parser.add_argument("--jobs", type=int, default=int(os.environ.get("MOONPETAL_JOBS", "6")))
args = parser.parse_args()


def same_pixels(a, b):
    with Image.open(a) as first, Image.open(b) as second:
        return first.size == second.size and first.convert("RGBA").tobytes() == second.convert("RGBA").tobytes()


def smaller_picture(source):
    """The picture's smallest lossless form: from the cache, else made and checked."""
    data = source.read_bytes()
    kept = args.picture_cache / (hashlib.sha256(data).hexdigest() + ".png")
    if not kept.exists():
        # A folder of its own: two files of the same content may be made at once.
        with tempfile.TemporaryDirectory(dir=args.picture_cache) as work:
            made = pathlib.Path(work, "made.png")
            subprocess.run([args.zopflipng, "-y", "--iterations=1", str(source), str(made)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if made.stat().st_size >= len(data) or not same_pixels(source, made):
                shutil.copyfile(source, made)
            made.replace(kept)
    return kept


def smaller_tune(source):
    """A looped tune at the page's rate, through the asset generator's own MP3 decoder and encoder
    (which keeps a loop sample-exact): from the cache, else made; the file as it was where that is
    no smaller."""
    data = source.read_bytes()
    kept = args.picture_cache / f"{hashlib.sha256(data).hexdigest()}-{args.music_kbps}.mp3"
    if not kept.exists():
        sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "assets" / "audio"))
        from encode import encode
        from mp3_decode import decode
        with tempfile.TemporaryDirectory(dir=args.picture_cache) as work:
            made = pathlib.Path(work, "made.mp3")
            # Encoded again as it decodes: the second encoding takes under half a LU off the loudness.
            made.write_bytes(encode(decode(source)[0], args.music_kbps, looped=True))
            if made.stat().st_size >= len(data):
                made.write_bytes(data)
            made.replace(kept)
    return kept


@functools.lru_cache(maxsize=1)
def generator_tables():
    """The asset generator's own lists: the spoken lines' names and the looped effects'."""
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "assets" / "audio"))
    import effects
    import speech
    return set(speech.LINES), {name for name, (_, looped) in effects.EFFECTS.items() if looped}


def opus_kind(source):
    """"speech" or "effect" for a sound carried as Opus, None for one kept as MP3: a loop, whose
    seam an Opus encoding leaves a tick at (the coding error differs at its two ends)."""
    spoken, looped = generator_tables()
    if source.suffix != ".mp3" or source.name in args.music or source.name in looped:
        return None
    return "speech" if source.name in spoken or source.parent.parent.name == "locale" else "effect"


def opus_form(source):
    """The sound as Ogg Opus at the rate of its kind, through the asset generator's MP3 decoder:
    from the cache, else made. It decodes to the source's length (at 48 kHz)."""
    data = source.read_bytes()
    kind = opus_kind(source)
    kbps = args.speech_kbps if kind == "speech" else args.effect_kbps
    kept = args.picture_cache / f"{hashlib.sha256(data).hexdigest()}-{kind}-{kbps}.opus"
    if not kept.exists():
        sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "assets" / "audio"))
        import opus
        from mp3_decode import decode
        with tempfile.TemporaryDirectory(dir=args.picture_cache) as work:
            made = pathlib.Path(work, "made.opus")
            made.write_bytes(opus.encode(decode(source)[0], kbps, speech=kind == "speech"))
            made.replace(kept)
    return kept


def stage_files(files, folder):
    """Copies the files into the folder, pictures in their smallest form, tunes at the page's rate,
    the other sounds as Opus with --opus."""
    pictures = [f for f in files if f.suffix == ".png"] if args.zopflipng else []
    tunes = [f for f in files if f.name in args.music]
    sounds = [f for f in files if opus_kind(f)] if args.opus else []
    smaller, names = {}, {}
    if pictures or tunes or sounds:
        args.picture_cache.mkdir(parents=True, exist_ok=True)
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            smaller.update(zip(pictures, pool.map(smaller_picture, pictures)))
            smaller.update(zip(tunes, pool.map(smaller_tune, tunes)))
            smaller.update(zip(sounds, pool.map(opus_form, sounds)))
    # A sound so short that Ogg's headers outweigh what Opus saves stays as it was.
    for sound in sounds:
        if smaller[sound].stat().st_size < sound.stat().st_size:
            names[sound] = sound.with_suffix(".opus").name
        else:
            del smaller[sound]
    for file in files:
        shutil.copyfile(smaller.get(file, file), folder / names.get(file, file.name))


def list_effects(files, folder, name):
    """Lists the package's sound effects and spoken lines, by the names the game plays them by, in
    its .effects-NAME: the page decodes them ahead. The music streams, and is left out."""
    effects = [f.name for f in files if f.suffix == ".mp3" and f.name not in args.music]
    if effects:
        (folder / f".effects-{name}").write_text("".join(e + "\n" for e in effects))


def carry_once(folder, name):
    """Leaves one file of each content in the folder, and lists the others' names with the first's."""
    names = collections.defaultdict(list)
    for file in sorted(folder.iterdir()):
        names[hashlib.sha256(file.read_bytes()).digest()].append(file.name)
    lines = []
    for first, *others in names.values():
        for other in others:
            (folder / other).unlink()
            lines.append(f"{other}\t{first}\n")
    if lines:
        (folder / f".same-{name}").write_text("".join(lines))


def catalogue_characters(mo, with_english=False):
    """Every character of a compiled catalogue's translations, and of its English texts when asked
    (none of one that does not read: the game then keeps to English, which the carried fonts draw)."""
    try:
        with open(mo, "rb") as f:
            catalogue = gettext.GNUTranslations(f)._catalog
    except OSError:
        return set()
    texts = list(catalogue.values())
    if with_english:
        texts += [key if isinstance(key, str) else key[0] for key in catalogue]
    return {c for text in texts for c in text}


# What the carried font keeps whatever the catalogues say: the characters of texts outside them
# (numbers, names, the English the game is written in).
ALWAYS_DRAWN = [range(0x20, 0x7F), range(0xA0, 0x180), range(0x2000, 0x2070), range(0x20A0, 0x20C0)]


def carry_cut(source, characters, to):
    """Writes the font cut to the characters it has of those given and the ones it always keeps,
    its hinting and kerning kept, so every kept letter is drawn as from the whole font."""
    font = TTFont(source)
    wanted = {ord(c) for c in characters} | {c for r in ALWAYS_DRAWN for c in r}
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.legacy_kern = True  # the page draws without a shaper, kerning from this table
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(wanted & set(font.getBestCmap())))
    cutter.subset(font)
    font.save(to)


def fallback_fonts():
    """(languages or None, file, index, name) for each --fallback-font."""
    for given in args.fallback_font:
        codes, _, rest = given.rpartition(":") if ":" in given.split("=", 1)[0] else ("", "", given)
        source, name = rest.split("=", 1)
        file, _, index = source.partition("#")
        yield (set(codes.split(",")) if codes else None), file, int(index or 0), name


def carry_fallbacks(characters, code, folder):
    """Writes each fallback font cut to the characters the carried fonts lack, where it has any."""
    carried = set()
    for font in args.font:
        carried |= set(TTFont(font.split("=", 1)[0]).getBestCmap())
    wanted = {ord(c) for c in characters if not c.isspace()} - carried
    if any(0x0621 <= c <= 0x064A for c in wanted):
        wanted |= set(range(0xFE70, 0xFEFD))  # the joined forms a page without a shaper draws
    for codes, file, index, name in fallback_fonts():
        if codes is not None and code not in codes:
            continue
        font = TTFont(file, fontNumber=index)
        found = wanted & set(font.getBestCmap())
        if not found:
            continue
        options = subset.Options()
        options.layout_features = ["*"]
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=sorted(found))
        cutter.subset(font)
        font.save(folder / name)
        wanted -= found


def pack(name, folder, mount):
    subprocess.run([sys.executable, args.packager, f"{name}.data", "--preload", f"{folder}@{mount}",
                    f"--js-output={name}.js"], cwd=site, check=True, stdout=subprocess.DEVNULL)


site = args.site
title = [re.compile(p) for p in args.title]
top = sorted(f for f in args.assets.iterdir() if f.is_file())
locales = args.assets / "locale"
languages = sorted(d.name for d in locales.iterdir() if d.is_dir()) if locales.is_dir() else []
for stale in site.glob("locale-*"):
    stale.unlink()
with tempfile.TemporaryDirectory() as staging:
    folders = {name: pathlib.Path(staging, name) for name in ["title", "rest"] + [f"locale-{c}" for c in languages]}
    for folder in folders.values():
        folder.mkdir()
    firsts = [f for f in top if any(p.search(f.name) for p in title)]
    stage_files(firsts, folders["title"])
    stage_files([f for f in top if f not in firsts], folders["rest"])
    for name in ("title", "rest"):
        carry_once(folders[name], name)
    list_effects(firsts, folders["title"], "title")
    list_effects([f for f in top if f not in firsts], folders["rest"], "rest")
    for code in languages:
        spoken = sorted(f for f in (locales / code).iterdir() if f.is_file())
        stage_files(spoken, folders[f"locale-{code}"])
        list_effects(spoken, folders[f"locale-{code}"], f"locale-{code}")
    # Marks the second package and each language's as unpacked, for the page to see.
    (folders["rest"] / ".rest").write_text("")
    for code in languages:
        (folders[f"locale-{code}"] / ".language").write_text("")
    drawn = set(args.title_characters)
    for code in languages:
        drawn |= catalogue_characters(locales / code / "moonpetal.mo", with_english=True)
    for font in args.font:
        source, name = font.split("=", 1)
        carry_cut(source, drawn, folders["title"] / name)
    carry_fallbacks(args.title_characters, "en", folders["title"])
    for code in languages:
        catalogue = locales / code / "moonpetal.mo"
        if catalogue.is_file():
            carry_fallbacks(catalogue_characters(catalogue), code, folders[f"locale-{code}"])
    for name, folder in folders.items():
        pack(name, folder, "/assets/locale/" + name[len("locale-"):] if name.startswith("locale-") else "/assets")

shutil.copy2(args.assets / "icons" / "hicolor" / "512x512" / "apps" / "org.moonpetal.glowparlour.png",
             site / "icon-512.png")

worker = None
for page in args.page:
    if page.name == "service-worker.js":
        worker = page.read_text()
    elif page.name == "index.html":
        (site / page.name).write_text(page.read_text().replace("@LANGUAGES@", json.dumps(languages)))
    else:
        shutil.copy2(page, site / page.name)

# The worker caches exactly this build's files; a new build is a new cache. The languages are
# kept as they are played, not all at once.
files = sorted(p.name for p in site.iterdir() if p.is_file() and p.suffix != ".br"
               and p.name not in ("service-worker.js", "site.stamp"))
language_files = [name for name in files if name.startswith("locale-")]
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode())
    digest.update((site / name).read_bytes())
kept = ["./"] + [name for name in files if name not in language_files]
worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(kept))
(site / "service-worker.js").write_text(worker)


def brotli_beside(file):
    """Writes FILE.br, the file compressed as much as Brotli can (once, at the build)."""
    file.with_name(file.name + ".br").write_bytes(brotli.compress(file.read_bytes(), quality=11, lgwin=24))


for stale in site.glob("*.br"):
    if not stale.with_suffix("").is_file():
        stale.unlink()
with concurrent.futures.ProcessPoolExecutor(max(1, args.jobs)) as pool:
    list(pool.map(brotli_beside, sorted(p for p in site.iterdir() if p.is_file() and p.suffix != ".br"
                                        and p.name != "site.stamp")))
