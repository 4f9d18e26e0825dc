# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns float sample arrays into the game's MP3 files with lame."""

import subprocess
import tempfile
from pathlib import Path

import numpy as np

from synth import RATE

SPEECH_KBPS = 64
EFFECT_KBPS = 64
MUSIC_KBPS = 96

# A loop is encoded with this much of its own other end on each side, so the encoder sees the
# sound running on through the loop point instead of starting from and stopping into silence
# (which leaves a burst of high-frequency noise at both ends that every turn of the loop repeats).
LOOP_LEAD = 2304
LOOP_TAIL = 1152
# The delay and the padding share three bytes of lame's info tag, twelve bits each.
TAG_FIELD_MAX = 0xFFF


def to_pcm16(signal):
    clipped = np.clip(signal, -1.0, 1.0)
    return (np.round(clipped * 32767)).astype("<i2").tobytes()


def _crc16(data):
    """The CRC-16 (polynomial 0x8005, reflected) that guards lame's info tag."""
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def _lame_tag_offset(mp3):
    """Byte offset of lame's extension inside the first (info) frame."""
    xing = next((at for at in (mp3.find(b"Info", 0, 64), mp3.find(b"Xing", 0, 64)) if at >= 0), -1)
    if xing < 0:
        raise RuntimeError("lame wrote no info frame")
    flags = int.from_bytes(mp3[xing + 4:xing + 8], "big")
    offset = xing + 8 + sum(size for bit, size in ((1, 4), (2, 4), (4, 100), (8, 4)) if flags & bit)
    if mp3[offset:offset + 4] != b"LAME":
        raise RuntimeError("the info frame has no lame extension")
    return offset


def gapless_fields(mp3):
    """(encoder delay, padding) in samples, as decoders read them from the info tag."""
    offset = _lame_tag_offset(mp3)
    packed = int.from_bytes(mp3[offset + 21:offset + 24], "big")
    return packed >> 12, packed & TAG_FIELD_MAX


def mark_extra_padding(mp3, lead, tail):
    """Declares `lead` more samples of encoder delay and `tail` more of padding, so decoders drop
    the added loop ends again, and re-seals the tag's checksum."""
    offset = _lame_tag_offset(mp3)
    delay, padding = gapless_fields(mp3)
    delay, padding = delay + lead, padding + tail
    if max(delay, padding) > TAG_FIELD_MAX:
        raise RuntimeError(f"delay {delay} or padding {padding} does not fit the info tag")
    out = bytearray(mp3)
    out[offset + 21:offset + 24] = ((delay << 12) | padding).to_bytes(3, "big")
    out[offset + 34:offset + 36] = _crc16(out[:offset + 34]).to_bytes(2, "big")
    return bytes(out)


def encode(signal, kbps, looped=False):
    """Mono constant-bit-rate MP3 as bytes. lame writes no ID3 tag unless asked, and its info
    frame holds only the encoder delay and padding (no dates), which the game's MP3 decoder uses
    to trim the frame padding, so a file decodes to exactly its samples and a loop comes back to
    its first sample."""
    pcm = np.concatenate([signal[-LOOP_LEAD:], signal, signal[:LOOP_TAIL]]) if looped else signal
    with tempfile.TemporaryDirectory() as work:
        target = Path(work) / "out.mp3"  # lame writes the info frame last, so it needs a file
        command = ["lame", "--quiet", "-r", "-s", str(RATE / 1000), "--bitwidth", "16",
                   "--signed", "--little-endian", "-m", "m", "-b", str(kbps), "-q", "2",
                   "--noreplaygain", "-", str(target)]
        result = subprocess.run(command, input=to_pcm16(pcm), capture_output=True)
        if result.returncode != 0:
            raise RuntimeError(f"lame failed: {result.stderr.decode(errors='replace').strip()}")
        mp3 = target.read_bytes()
    return mark_extra_padding(mp3, LOOP_LEAD, LOOP_TAIL) if looped else mp3
