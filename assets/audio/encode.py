"""Turns float sample arrays into the game's MP3 files with lame."""

import subprocess

import numpy as np

from synth import RATE

SPEECH_KBPS = 64
EFFECT_KBPS = 64
MUSIC_KBPS = 96


def to_pcm16(signal):
    clipped = np.clip(signal, -1.0, 1.0)
    return (np.round(clipped * 32767)).astype("<i2").tobytes()


def write_mp3(signal, path, kbps):
    """Mono constant-bit-rate MP3. lame writes no ID3 tag unless asked, and its info frame holds
    only the encoder delay and padding (no dates), which the game's MP3 decoder uses to trim the
    frame padding, so loops come back exactly to their first sample."""
    command = ["lame", "--quiet", "-r", "-s", str(RATE / 1000), "--bitwidth", "16",
               "--signed", "--little-endian", "-m", "m", "-b", str(kbps), "-q", "2",
               "--noreplaygain", "-", str(path)]
    result = subprocess.run(command, input=to_pcm16(signal), capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"lame failed: {result.stderr.decode(errors='replace').strip()}")
