# SPDX-License-Identifier: GPL-3.0-or-later
"""Small numpy building blocks for the game's synthesized sounds: tones, glides, shaped noise,
envelopes and filters. Everything works on float arrays at RATE samples per second."""

import numpy as np

RATE = 44100


def seconds(n_samples):
    return np.arange(n_samples) / RATE


def samples(duration):
    return int(round(duration * RATE))


def rng(seed):
    """Seeded generator, so every render is byte-identical."""
    return np.random.default_rng(seed)


def glide_phase(f_start, f_end, n, curve=1.0):
    """Phase (radians) of a tone gliding from f_start to f_end over n samples.
    curve > 1 lingers near f_start, < 1 moves away from it quickly."""
    shape = np.linspace(0.0, 1.0, n) ** curve
    freq = f_start + (f_end - f_start) * shape
    return 2 * np.pi * np.cumsum(freq) / RATE


def decay(n, time_constant):
    return np.exp(-seconds(n) / time_constant)


def attack_decay(n, attack, time_constant):
    """Fast linear rise then exponential fall, the shape of a struck or plucked sound."""
    env = decay(n, time_constant)
    rise = min(n, max(1, samples(attack)))
    env[:rise] *= np.linspace(0.0, 1.0, rise)
    return env


def hump(n, peak=0.3, sharpness=2.0):
    """Smooth 0 → 1 → 0 envelope with its top at the fraction `peak` of the length."""
    x = np.linspace(0.0, 1.0, n)
    rise = np.clip(x / peak, 0, 1)
    fall = np.clip((1 - x) / (1 - peak), 0, 1)
    return (np.sin(np.pi / 2 * np.minimum(rise, fall))) ** sharpness


def bell(freq, duration, partials=((1, 1.0, 1.0), (2.76, 0.35, 0.4), (5.4, 0.15, 0.2)),
         attack=0.002):
    """Additive struck tone; partials are (ratio, gain, decay factor). The default reads as a
    music box; ratios near integers give a marimba or a pluck."""
    n = samples(duration)
    t = seconds(n)
    out = np.zeros(n)
    for ratio, gain, decay_factor in partials:
        if freq * ratio >= RATE / 2:
            continue
        out += gain * np.sin(2 * np.pi * freq * ratio * t) * decay(n, duration * 0.3 * decay_factor)
    rise = max(1, samples(attack))
    out[:rise] *= np.linspace(0.0, 1.0, rise)
    return fade_edges(out, 0, min(0.02, duration / 4))  # the cut-off tail must not click


MARIMBA = ((1, 1.0, 1.0), (4.0, 0.25, 0.25), (10.0, 0.05, 0.1))
MUSIC_BOX = ((1, 1.0, 1.0), (2.0, 0.3, 0.5), (3.0, 0.12, 0.3), (5.04, 0.05, 0.15))


def spectral_filter(signal, gain_of_freq, circular=False):
    """Filter by shaping the spectrum. circular=True keeps a loop seamless (the result wraps);
    otherwise the signal is zero-padded so nothing wraps round."""
    n = len(signal)
    size = n if circular else 1 << int(np.ceil(np.log2(2 * n)))
    spectrum = np.fft.rfft(signal, size)
    freqs = np.fft.rfftfreq(size, 1 / RATE)
    return np.fft.irfft(spectrum * gain_of_freq(freqs), size)[:n]


def band(low, high, slope=2.0):
    """Smooth band-pass gain curve for spectral_filter (low=0 or high=None leave an edge open)."""
    def gain(f):
        g = np.ones_like(f)
        if low:
            g *= 1 / (1 + (low / np.maximum(f, 1e-3)) ** (2 * slope))
        if high:
            g *= 1 / (1 + (f / high) ** (2 * slope))
        return g
    return gain


def resonance(centre, width):
    """Narrow bell-shaped peak, for the ring of a click or a hollow body."""
    return lambda f: np.exp(-0.5 * ((f - centre) / width) ** 2)


def noise(n, seed, low=0, high=None, circular=False):
    """White noise from a fixed seed, optionally band-limited."""
    white = rng(seed).standard_normal(n)
    if not low and not high:
        return white
    shaped = spectral_filter(white, band(low, high), circular)
    return shaped / (np.max(np.abs(shaped)) + 1e-12)


def periodic_lfo(n, cycles, phase=0.0):
    """0..1 cosine wobble with a whole number of cycles over n samples, so loops stay seamless."""
    return 0.5 - 0.5 * np.cos(2 * np.pi * cycles * np.arange(n) / n + phase)


def place(canvas, sound, start, wrap=False):
    """Mix `sound` into `canvas` at sample `start`; with wrap the overflow continues at the
    beginning (used for loops), otherwise it is cut."""
    n = len(canvas)
    if wrap:
        start %= n
    elif start >= n:
        return canvas
    head = min(len(sound), n - start)
    canvas[start:start + head] += sound[:head]
    rest = sound[head:]
    while wrap and len(rest):
        take = min(len(rest), n)
        canvas[:take] += rest[:take]
        rest = rest[take:]
    return canvas


def fade_edges(signal, fade_in=0.003, fade_out=0.02):
    """Short raised-cosine fades so a one-shot starts and stops without a click."""
    out = signal.copy()
    rise, fall = samples(fade_in), samples(fade_out)
    if rise:
        out[:rise] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, rise))
    if fall:
        out[-fall:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, fall))
    return out

