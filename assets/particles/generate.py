# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the particle definitions (XML property lists) and their textures into --out, then
reads every written definition back to make sure the engine will understand it."""

import argparse
import plistlib
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, str(Path(__file__).resolve().parent))

import systems  # noqa: E402
import textures  # noqa: E402

REAL, INTEGER, STRING, FLAG, COLOUR = "real", "integer", "string", "flag", "colour"

# Every key the engine reads, with the kind of value it expects.
KEYS = {
    "texture": STRING, "maxParticles": INTEGER, "duration": REAL, "emissionRate": REAL,
    "lifespan": REAL, "lifespanVariance": REAL, "angle": REAL, "angleVariance": REAL,
    "speed": REAL, "speedVariance": REAL, "gravityX": REAL, "gravityY": REAL,
    "sourceVarianceX": REAL, "sourceVarianceY": REAL,
    "startSize": REAL, "startSizeVariance": REAL, "endSize": REAL, "endSizeVariance": REAL,
    "startSpin": REAL, "startSpinVariance": REAL, "endSpin": REAL, "endSpinVariance": REAL,
    "startColour": COLOUR, "startColourVariance": COLOUR,
    "endColour": COLOUR, "endColourVariance": COLOUR, "additive": FLAG,
}

# How each kind is written, so 1 becomes <real>1.0</real> where a real is expected.
WRITE = {REAL: float, INTEGER: int, STRING: str, FLAG: bool,
         COLOUR: lambda colour: [float(part) for part in colour]}


def is_kind(value, kind):
    if kind == REAL:
        return isinstance(value, float)
    if kind == INTEGER:
        return isinstance(value, int) and not isinstance(value, bool)
    if kind == STRING:
        return isinstance(value, str) and value != ""
    if kind == FLAG:
        return isinstance(value, bool)
    return (isinstance(value, list) and len(value) == 4
            and all(isinstance(part, float) and 0.0 <= part <= 1.0 for part in value))


def encode(definition):
    unknown = sorted(set(definition) - set(KEYS))
    if unknown:
        raise ValueError(f"unknown keys {unknown}")
    return {key: WRITE[KEYS[key]](value) for key, value in definition.items()}


def problems_in(plist_path):
    """What is wrong with a written definition: misspelled keys, wrong value kinds, a missing
    texture. Read with plistlib alone, independent of the game's own loader."""
    with open(plist_path, "rb") as source:
        definition = plistlib.load(source)
    problems = [f"unknown key '{key}'" for key in definition if key not in KEYS]
    problems += [f"'{key}' is not a {KEYS[key]}" for key, value in definition.items()
                 if key in KEYS and not is_kind(value, KEYS[key])]
    texture = definition.get("texture")
    if texture is None:
        problems.append("no texture")
    elif not (plist_path.parent / str(texture)).is_file():
        problems.append(f"texture {texture} is missing")
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, type=Path, help="folder to write into")
    args = parser.parse_args(argv)
    args.out.mkdir(parents=True, exist_ok=True)
    failed = False
    for name in textures.TEXTURES:
        try:
            textures.render(name, args.out / name)
        except Exception as error:
            print(f"particles: cannot draw {name}: {error}", file=sys.stderr)
            failed = True
    for name, definition in systems.SYSTEMS.items():
        path = args.out / name
        try:
            path.write_bytes(plistlib.dumps(encode(definition), fmt=plistlib.FMT_XML))
            problems = problems_in(path)
        except Exception as error:
            problems = [str(error)]
        for problem in problems:
            print(f"particles: {name}: {problem}", file=sys.stderr)
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
