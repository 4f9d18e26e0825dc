# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the pictures of the makeup, dress-up and photo-shoot figures, their panels and rooms into --out.

Pictures are drawn in worker processes; one that fails stops the build with its name.
"""

import argparse
import multiprocessing
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, str(Path(__file__).resolve().parent))

import canvas  # noqa: E402
import catalogue  # noqa: E402

ASSET_LIST = Path(__file__).resolve().parent.parent / "assets.tsv"
OUR_ROWS = ("makeup", "dress-up", "dress-up and photo shoot")

TABLE = catalogue.everything()


def listed_pictures():
    names = set()
    for line in ASSET_LIST.read_text(encoding="utf-8").splitlines():
        fields = line.split("\t")
        if not line.startswith("#") and len(fields) >= 3 and fields[1] == "picture" and fields[2] in OUR_ROWS:
            names.add(fields[0])
    return names


def render(name):
    kind, painter, anchor = TABLE[name]
    return canvas.cut(painter, anchor) if kind == "layer" else painter()


def write(job):
    name, out = job
    try:
        canvas.write_png(render(name), Path(out) / name)
    except Exception as error:  # any failure names its picture
        return f"{name}: {type(error).__name__}: {error}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, type=Path, help="asset folder to write into")
    parser.add_argument("--only", nargs="*", help="draw just these pictures")
    parser.add_argument("--jobs", type=int, default=multiprocessing.cpu_count())
    args = parser.parse_args()

    listed = listed_pictures()
    unknown, missing = set(TABLE) - listed, listed - set(TABLE)
    if unknown or missing:
        sys.exit(f"figures: pictures out of step with assets.tsv; not listed: {sorted(unknown)}, "
                 f"not drawn: {sorted(missing)}")
    names = sorted(args.only) if args.only else sorted(TABLE)
    strangers = [n for n in names if n not in TABLE]
    if strangers:
        sys.exit(f"figures: no such picture: {strangers}")
    args.out.mkdir(parents=True, exist_ok=True)
    jobs = [(name, str(args.out)) for name in names]
    with multiprocessing.get_context("fork").Pool(args.jobs) as pool:
        failures = [f for f in pool.imap_unordered(write, jobs, chunksize=4) if f]
    if failures:
        sys.exit("figures: could not draw\n  " + "\n  ".join(sorted(failures)))


if __name__ == "__main__":
    main()
