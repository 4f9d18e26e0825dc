# SPDX-License-Identifier: GPL-3.0-or-later
"""The spoken greetings and praise, in every language of the game: each language's engine says
the line (festival's natural female voice for English, espeak-ng for the others), sox cuts the
boom under the voice and lifts its clarity, numpy trims and fades it. No room is added: reverb
costs most of the clarity a child needs to make out the words."""

import subprocess
import tempfile
from functools import partial
from pathlib import Path
from xml.sax.saxutils import escape

import numpy as np

import languages
import loudness
import mastering
from mp3_decode import decode
from synth import RATE, fade_edges, samples

LINES = {
    "Adorable.mp3": "Adorable!",
    "Awesome.mp3": "Awesome!",
    "Beautiful.mp3": "Beautiful!",
    "Cool.mp3": "So cool!",
    "It'sDressupTime.mp3": "It's dress-up time!",
    "Let'sdoaphotosession.mp3": "Let's do a photo session!",
    "Let'sGo.mp3": "Let's go!",
    "LetsDotheSpa.mp3": "Let's do the spa!",
    "Nice.mp3": "Very nice!",  # a bare "Nice!" is over before a child hears it
    "Perfect.mp3": "Perfect!",
    "SomeMakeupTime.mp3": "Some makeup time!",
    "Suitsperfect.mp3": "Suits you perfectly!",
    "That'sAwesome.mp3": "That's awesome!",
    "That'sGreat.mp3": "That's great!",
    "That'sPretty.mp3": "That's pretty!",
    "Wow.mp3": "Oh, wow!",
    "Youlookamazing.mp3": "You look amazing!",
}

# espeak-ng: a raised pitch, an unhurried pace and a little gap between words; the text is marked
# up so the voice swings its pitch widely, which sounds more cheerful than flat speech.
ESPEAK = ["-m", "-p", "72", "-s", "150", "-a", "160", "-g", "2"]
MARKUP = "<speak><prosody range='x-high'>{}</prosody></speak>"
# Cut the boom below the voice and lift its clarity.
SHAPING = ["highpass", "140", "equalizer", "3000", "1.2q", "+3", "treble", "+2", "6000"]
SILENCE_FLOOR = 0.01
# Every line, in every language, is a short call: long enough to be made out, and never dragging.
SECONDS = (0.5, 3.0)
LOUDNESS_TOLERANCE = 1.0


def _festival(voice, text, wav):
    source = wav.with_suffix(".txt")
    source.write_text(text, encoding="utf-8")
    result = subprocess.run(["text2wave", "-eval", f"(voice_{voice})", str(source), "-o", str(wav)],
                            check=True, capture_output=True, text=True)
    if not wav.is_file():  # festival exits with 0 when it has no such voice
        raise RuntimeError(f"festival wrote no sound: {(result.stdout + result.stderr).strip()}")


def _espeak(voice, text, wav):
    subprocess.run(["espeak-ng", *ESPEAK, "-v", voice, "-w", str(wav), MARKUP.format(escape(text))],
                   check=True, capture_output=True)


ENGINES = {"festival": _festival, "espeak-ng": _espeak}


def speak(language, text):
    """Raw voice as floats at RATE, before trimming."""
    with tempfile.TemporaryDirectory() as work:
        wav = Path(work) / "line.wav"
        if language.engine not in ENGINES:
            raise ValueError(f"{language.code}: no voice engine {language.engine!r}, only "
                             + ", ".join(ENGINES))
        ENGINES[language.engine](language.voice, text, wav)
        shaped = subprocess.run(["sox", "-R", "-D", str(wav), "-t", "raw", "-r", str(RATE),
                                 "-e", "floating-point", "-b", "32", "-c", "1", "-", *SHAPING],
                                check=True, capture_output=True).stdout
    return np.frombuffer(shaped, dtype="<f4").astype(np.float64)


def trim(voice):
    """Drop the leading and trailing near-silence but keep a breath of the voice's decay."""
    loud = np.nonzero(np.abs(voice) > SILENCE_FLOOR * np.max(np.abs(voice)))[0]
    start = max(0, loud[0] - samples(0.01))
    end = min(len(voice), loud[-1] + samples(0.06))
    return voice[start:end]


def spoken_text(language, name):
    english = LINES[name]
    return english if language.code == languages.ENGLISH else languages.catalogue(language.code)[english]


def check_reading(language, name, text):
    """Fails naming the line when espeak-ng would not read it as words of its language."""
    if language.engine != "espeak-ng":
        return  # the English voice is checked by the recogniser
    problems = languages.misreadings(language.voice, text)
    if problems:
        raise ValueError(f"{language.code}: {name} {text!r} " + "; ".join(problems))


def check_rendered(path, label):
    """Fails when a written line is too short or long, or off its group's loudness."""
    pcm = decode(path)[0]
    length, level = len(pcm) / RATE, loudness.integrated(pcm, RATE)
    target = mastering.GROUPS["speech"][0]
    if not SECONDS[0] <= length <= SECONDS[1]:
        raise ValueError(f"{label} lasts {length:.2f} s, not {SECONDS[0]}-{SECONDS[1]} s")
    if abs(level - target) > LOUDNESS_TOLERANCE:
        raise ValueError(f"{label} plays at {level:.1f} LUFS, not {target} LUFS")


def render(name, out_dir, code=languages.ENGLISH):
    language = languages.table()[code]
    text = spoken_text(language, name)
    check_reading(language, name, text)
    voice = trim(speak(language, text))
    label = (language.folder / name).as_posix()
    path = out_dir / label
    path.parent.mkdir(parents=True, exist_ok=True)
    mastering.write(fade_edges(voice, 0.005, 0.12), path, "speech")
    try:
        check_rendered(path, label)
    except ValueError:
        path.unlink()  # a line that fails its check is not left for the game to play
        raise


def recipes():
    """Path under the asset folder → its render function (given the asset folder), for every
    line in every language."""
    return {(language.folder / name).as_posix(): partial(render, name, code=code)
            for code, language in languages.table().items() for name in LINES}
