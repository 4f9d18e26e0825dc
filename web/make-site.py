"""Lays out the page's folder: the asset packages (the title screen's files first, the rest in a
second package), the page, its icons, and a service worker that knows every file by version."""
import argparse
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

parser = argparse.ArgumentParser()
parser.add_argument("--assets", type=pathlib.Path, required=True)
parser.add_argument("--site", type=pathlib.Path, required=True)
parser.add_argument("--page", type=pathlib.Path, nargs="+", required=True)
parser.add_argument("--font", action="append", default=[], help="FILE=NAME: a font the page carries")
parser.add_argument("--packager", required=True)
parser.add_argument("--title", nargs="+", required=True, help="patterns of the title screen's file names")
args = parser.parse_args()

site = args.site
title = [re.compile(p) for p in args.title]
with tempfile.TemporaryDirectory() as staging:
    folders = {name: pathlib.Path(staging, name) for name in ("title", "rest")}
    for folder in folders.values():
        folder.mkdir()
    for file in sorted(args.assets.iterdir()):
        if file.is_file():
            first = any(p.search(file.name) for p in title)
            shutil.copy2(file, folders["title" if first else "rest"] / file.name)
    # Marks the second package as unpacked, for the page to see.
    (folders["rest"] / ".rest").write_text("")
    for font in args.font:
        source, name = font.split("=", 1)
        shutil.copy2(source, folders["title"] / name)
    for name, folder in folders.items():
        subprocess.run([sys.executable, args.packager, f"{name}.data", "--preload", f"{folder}@/assets",
                        f"--js-output={name}.js"], cwd=site, check=True, stdout=subprocess.DEVNULL)

shutil.copy2(args.assets / "icons" / "hicolor" / "512x512" / "apps" / "org.moonpetal.glowparlour.png",
             site / "icon-512.png")

worker = None
for page in args.page:
    if page.name == "service-worker.js":
        worker = page.read_text()
    else:
        shutil.copy2(page, site / page.name)

# The worker caches exactly this build's files; a new build is a new cache.
files = sorted(p.name for p in site.iterdir() if p.is_file() and p.name not in ("service-worker.js", "site.stamp"))
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode())
    digest.update((site / name).read_bytes())
worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
(site / "service-worker.js").write_text(worker)
