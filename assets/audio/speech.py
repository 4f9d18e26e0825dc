"""The spoken greetings and praise: espeak-ng says each line in a bright young voice, sox gives
it warmth and a little room, numpy trims and fades it."""

import subprocess
import tempfile
from pathlib import Path
from xml.sax.saxutils import escape

import numpy as np

import mastering
from synth import RATE, fade_edges, samples

LINES = {
    "Adorable.mp3": "Adorable!",
    "Awesome.mp3": "Awesome!",
    "Beautiful.mp3": "Beautiful!",
    "Cool.mp3": "So cool!",  # a bare "Cool!" in this voice is not made out
    "It'sDressupTime.mp3": "It's dress-up time!",
    "Let'sdoaphotosession.mp3": "Let's do a photo session!",
    "Let'sGo.mp3": "Let's go!",
    "LetsDotheSpa.mp3": "Let's do the spa!",
    "Nice.mp3": "Nice!",
    "Perfect.mp3": "Perfect!",
    "SomeMakeupTime.mp3": "Some makeup time!",
    "Suitsperfect.mp3": "Suits you perfectly!",
    "That'sAwesome.mp3": "That's awesome!",
    "That'sGreat.mp3": "That's great!",
    "That'sPretty.mp3": "That's pretty!",
    "Wow.mp3": "Wow!",
    "Youlookamazing.mp3": "You look amazing!",
}

# A light female variant, raised pitch, unhurried pace, a little gap between words; the text is
# marked up so the voice swings its pitch widely, which sounds more cheerful than flat speech.
VOICE = ["-m", "-v", "en-us+f3", "-p", "72", "-s", "150", "-a", "160", "-g", "2"]
MARKUP = "<speak><prosody range='x-high'>{}</prosody></speak>"
# Cut the boom below the voice, lift its clarity, add a small bright room.
SHAPING = ["highpass", "140", "equalizer", "3000", "1.2q", "+3", "treble", "+2", "6000",
           "pad", "0", "0.35", "reverb", "18", "40", "35", "100", "0", "0"]
SILENCE_FLOOR = 0.01


def speak(text):
    """Raw voice as floats at RATE, before trimming."""
    with tempfile.TemporaryDirectory() as work:
        wav = Path(work) / "line.wav"
        subprocess.run(["espeak-ng", *VOICE, "-w", str(wav), MARKUP.format(escape(text))], check=True,
                       capture_output=True)
        shaped = subprocess.run(["sox", "-R", "-D", str(wav), "-t", "raw", "-r", str(RATE),
                                 "-e", "floating-point", "-b", "32", "-c", "1", "-", *SHAPING],
                                check=True, capture_output=True).stdout
    return np.frombuffer(shaped, dtype="<f4").astype(np.float64)


def trim(voice):
    """Drop the leading and trailing near-silence but keep a breath of the reverb tail."""
    loud = np.nonzero(np.abs(voice) > SILENCE_FLOOR * np.max(np.abs(voice)))[0]
    start = max(0, loud[0] - samples(0.01))
    end = min(len(voice), loud[-1] + samples(0.06))
    return voice[start:end]


def render(name, out_dir):
    voice = trim(speak(LINES[name]))
    mastering.write(fade_edges(voice, 0.005, 0.12), out_dir / name, "speech")
