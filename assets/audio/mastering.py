# SPDX-License-Identifier: GPL-3.0-or-later
"""Brings every sound to the loudness of its group and under the true-peak ceiling, and writes it.

Loudness is what the ear compares, so the groups are set by it rather than by peak: the spoken
lines on top, the taps and chimes under them, the music (played at half volume on the title
screen) and the looped tool sounds under the action."""

import numpy as np

import loudness
from encode import EFFECT_KBPS, MUSIC_KBPS, SPEECH_KBPS, encode
from mp3_decode import decode
from synth import RATE, fade_edges, samples

# group → (loudness target in LUFS, looped, bit rate, true-peak ceiling in dBTP). A spoken line
# keeps a dB more room: it starts while the tail of the sparkle chime before it still sounds, and
# the two together must stay under the common ceiling.
TRUE_PEAK_CEILING = -1.0
GROUPS = {
    "speech": (-16.0, False, SPEECH_KBPS, TRUE_PEAK_CEILING - 1.0),
    "one-shot": (-19.0, False, EFFECT_KBPS, TRUE_PEAK_CEILING),
    "music": (-20.0, True, MUSIC_KBPS, TRUE_PEAK_CEILING),
    "loop": (-23.0, True, EFFECT_KBPS, TRUE_PEAK_CEILING),
}
# The limiter aims lower: the encoding moves the peaks by a few tenths of a dB.
LIMITER_MARGIN = 1.0
LIMITER_HALF_WINDOW = 0.002
# A one-shot ends soon after its last audible sample.
TAIL_FLOOR = -50.0
TAIL_KEPT = 0.05
TAIL_FADE = 0.03
# Rounds of cutting, levelling and limiting before the encoding; encodings tried at the most.
ROUNDS = 3
ATTEMPTS = 4
# Encoding again is worth it only for a loudness error above this (dB), and a corrected peak
# aims this far under the ceiling.
LOUDNESS_STEP = 0.2
PEAK_MARGIN = 0.1


def db_to_gain(db):
    return 10 ** (db / 20)


def _extended(gain, half, circular):
    """A gain curve with `half` samples more on each side: a loop's own other end, else unity."""
    if circular:
        return np.concatenate([gain[-half:], gain, gain[:half]])
    return np.concatenate([np.ones(half), gain, np.ones(half)])


def _running_min(values, half, circular):
    """Minimum over a window of 2*half+1 samples around each sample, by doubling spans."""
    span, out = 1, _extended(values, half, circular)
    while span < 2 * half + 1:
        step = min(span, 2 * half + 1 - span)
        out = np.minimum(out[:-step], out[step:])
        span += step
    return out


def limit(signal, ceiling_db, circular=False):
    """Look-ahead peak limiter: a smooth gain that dips only around the samples (and the peaks
    between them) that would pass the ceiling. The smoothing window matches the minimum filter's,
    so the gain is never above what a peak needs."""
    ceiling = db_to_gain(ceiling_db)
    fine = np.abs(loudness.oversampled(signal, circular))
    peaks = fine.reshape(len(signal), loudness.OVERSAMPLING).max(axis=1)
    peaks = np.maximum(peaks, np.roll(peaks, 1))  # a peak just before a sample
    needed = np.minimum(1.0, ceiling / np.maximum(peaks, 1e-12))
    if needed.min() >= 1.0:
        return signal
    half = samples(LIMITER_HALF_WINDOW)
    floor = _running_min(needed, half, circular)
    kernel = np.ones(2 * half + 1) / (2 * half + 1)
    return signal * np.convolve(_extended(floor, half, circular), kernel, mode="valid")


def gain_to(signal, target):
    return signal * db_to_gain(target - loudness.integrated(signal, RATE))


def trim_tail(signal):
    """Cuts a one-shot TAIL_KEPT after its last sample above TAIL_FLOOR and fades it there."""
    audible = np.nonzero(np.abs(signal) >= db_to_gain(TAIL_FLOOR))[0]
    end = min(len(signal), audible[-1] + samples(TAIL_KEPT))
    return fade_edges(signal[:end], 0, TAIL_FADE) if end < len(signal) else signal


def shape(signal, group):
    """The signal at its group's loudness, limited, and for a one-shot with its silent end cut."""
    target, looped, _, ceiling = GROUPS[group]
    if not np.any(signal):
        raise ValueError("the sound is silent")
    level = gain_to(signal, target)
    for _ in range(ROUNDS):
        # Cutting silence raises the level of a short clip measured over its length, and
        # limiting a sharp attack lowers it; each new gain moves the cut and the limiting again.
        length = len(level)
        if not looped:
            level = gain_to(trim_tail(level), target)
        limited = limit(level, ceiling - LIMITER_MARGIN, circular=looped)
        if limited is level and len(level) == length:
            return level
        level = gain_to(limited, target)
    return limit(level, ceiling - LIMITER_MARGIN, circular=looped)


def write(signal, path, group):
    """Encodes the shaped sound and measures it decoded. The encoding takes a little off the
    loudness and moves the peaks, by amounts that change with the gain, so the gain is corrected
    by what was measured, within the true-peak ceiling, and the nearest encoding that holds the
    ceiling is kept."""
    target, looped, kbps, ceiling = GROUPS[group]
    level = shape(signal, group)
    kept = None
    for _ in range(ATTEMPTS):
        mp3 = encode(level, kbps, looped)
        path.write_bytes(mp3)
        decoded = decode(path)[0]
        peak = loudness.true_peak(decoded, circular=looped)
        error = target - loudness.integrated(decoded, RATE)
        if peak <= ceiling and (kept is None or abs(error) < abs(kept[0])):
            kept = (error, mp3)
        headroom = ceiling - PEAK_MARGIN - peak
        # Done when the kept encoding is on target, or when it is under it but going louder
        # would pass the ceiling.
        if kept and (abs(kept[0]) <= LOUDNESS_STEP or (kept[0] > 0 and headroom < LOUDNESS_STEP)):
            break
        level = level * db_to_gain(min(error, headroom))
    if kept is None:
        raise RuntimeError(f"true peak {peak:.2f} dBTP stays over {ceiling} dBTP")
    path.write_bytes(kept[1])
