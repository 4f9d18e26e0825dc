#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the title, chooser, loading, spa, hospital and photo-set pictures into the asset folder.

    generate.py --out DIR [--only NAME ...] [--jobs N]

Every picture is drawn with cairo from code; the same sources always give byte-identical files.
A picture that fails to draw stops the run with its name and a non-zero exit."""

import argparse
import io
import multiprocessing
import os
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalog  # noqa: E402
import drawing  # noqa: E402
import backdrops, chooser, dialogs, hospital, photo, pointing_hand, spa_face, spa_tools, title, xray  # noqa: E402,F401

_pictures = catalog.PICTURES


def render(name, entry):
    """The finished PNG bytes of one picture."""
    surface, ctx = drawing.canvas(entry.width, entry.height, entry.frame)
    if entry.opaque:
        with drawing.saved(ctx):
            ctx.identity_matrix()
            ctx.set_source_rgb(*drawing.P.CREAM)
            ctx.paint()
    entry.draw(ctx, *entry.units())
    surface.flush()  # pycairo raises on any drawing error
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def _render_one(job):
    name, out_dir = job
    try:
        data = render(name, _pictures[name])
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
        return name, None
    except Exception:  # reported by name in the parent; the build stops there
        return name, traceback.format_exc(limit=4)


def main(argv=None, pictures=None):
    global _pictures
    if pictures is not None:
        _pictures = pictures
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="asset folder to write into")
    parser.add_argument("--only", nargs="+", metavar="NAME", help="draw just these pictures")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args(argv)

    names = sorted(_pictures)
    if args.only:
        unknown = sorted(set(args.only) - set(_pictures))
        if unknown:
            parser.error("no such picture: " + ", ".join(unknown))
        names = sorted(set(args.only))
    os.makedirs(args.out, exist_ok=True)

    jobs = [(name, args.out) for name in names]
    if args.jobs > 1 and len(jobs) > 1:
        with multiprocessing.get_context("fork").Pool(args.jobs) as pool:
            results = pool.map(_render_one, jobs, chunksize=1)
    else:
        results = [_render_one(job) for job in jobs]

    failed = [(name, err) for name, err in results if err]
    for name, err in failed:
        print(f"scenes: cannot draw '{name}':\n{err}", file=sys.stderr)
    if failed:
        sys.exit(f"scenes: {len(failed)} picture(s) failed: " + ", ".join(n for n, _ in failed))
    return names


if __name__ == "__main__":
    main()
