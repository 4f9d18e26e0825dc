# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes every sound of the game (spoken lines in every language, effects, the title music) as
MP3 into --out: English and the sounds at its root, the other languages' lines under
locale/<code>/ with the same file names.

Each file is rendered in its own worker process; a file that fails stops the build with its name.
"""

import argparse
import multiprocessing
import sys
from functools import partial
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, str(Path(__file__).resolve().parent))

import effects  # noqa: E402
import languages  # noqa: E402
import music  # noqa: E402
import speech  # noqa: E402

ASSET_LIST = Path(__file__).resolve().parent.parent / "assets.tsv"
AUDIO_KINDS = ("speech", "sound effect", "music")
MUSIC = {"Background_Moonpetal.mp3": music.render}


def recipes():
    """Path under the asset folder → render function (given that folder) for every sound this
    generator knows."""
    table = speech.recipes()
    table.update({name: partial(effects.render, name) for name in effects.EFFECTS})
    table.update({name: partial(render, name) for name, render in MUSIC.items()})
    return table


def listed_sounds():
    names = set()
    for line in ASSET_LIST.read_text(encoding="utf-8").splitlines():
        fields = line.split("\t")
        if len(fields) >= 2 and not line.startswith("#") and fields[1] in AUDIO_KINDS:
            names.add(fields[0])
    return names


def check_coverage(table):
    """The asset list and the recipes must name the same sounds, and every language must speak
    every line, or the game would miss one."""
    at_root = {name for name in table if "/" not in name}
    missing = sorted(listed_sounds() - at_root)
    unlisted = sorted(at_root - listed_sounds())
    problems = [f"no recipe for {name}" for name in missing]
    problems += [f"{name} is not in {ASSET_LIST.name}" for name in unlisted]
    translated = [code for code in languages.table() if code != languages.ENGLISH]
    return problems + languages.missing_lines(speech.LINES, translated)


def render_one(job):
    name, out_dir = job
    try:
        recipes()[name](Path(out_dir))
        return name, None
    except Exception as error:  # any failure is reported with the asset's name
        return name, f"{type(error).__name__}: {error}"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, type=Path, help="folder to write the MP3 files into")
    parser.add_argument("--jobs", type=int, default=multiprocessing.cpu_count())
    args = parser.parse_args(argv)
    table = recipes()
    problems = check_coverage(table)
    if problems:
        for problem in problems:
            print(f"audio: {problem}", file=sys.stderr)
        return 1
    args.out.mkdir(parents=True, exist_ok=True)
    # The longest renders go first so the workers finish together.
    order = sorted(table, key=lambda name: (name not in MUSIC, name not in effects.EFFECTS, name))
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        results = pool.map(render_one, [(name, str(args.out)) for name in order], chunksize=1)
    failures = [(name, error) for name, error in results if error]
    for name, error in failures:
        print(f"audio: cannot make {name}: {error}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
