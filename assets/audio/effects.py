# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's sound effects, each synthesized from a fixed seed. Tool sounds that the game plays
looped are built periodic (circular filtering, whole-cycle wobbles, events wrapped round the end),
so the last sample flows into the first."""

import numpy as np

import mastering
from synth import (MARIMBA, MUSIC_BOX, RATE, attack_decay, band, bell, fade_edges,
                   glide_phase, hump, noise, periodic_lfo, place, resonance, rng,
                   samples, spectral_filter)


def silence(duration):
    return np.zeros(samples(duration))


def burst(duration, seed, low, high, time_constant, attack=0.0005):
    """A band of noise struck and dying away: clicks, taps, splashes."""
    n = samples(duration)
    return noise(n, seed, low, high) * attack_decay(n, attack, time_constant)


def ring(duration, seed, centre, width, time_constant):
    """A noise burst through a narrow resonance: the body of a hard knock."""
    n = samples(duration)
    struck = rng(seed).standard_normal(n) * attack_decay(n, 0.0005, time_constant)
    shaped = spectral_filter(struck, resonance(centre, width))
    return shaped / np.max(np.abs(shaped))


def chirp(f_start, f_end, duration, time_constant, curve=1.0, attack=0.002, overtone=0.0):
    """A gliding sine that dies away: bloops, pops, plops."""
    n = samples(duration)
    phase = glide_phase(f_start, f_end, n, curve)
    tone = np.sin(phase) + overtone * np.sin(2 * phase)
    return tone * attack_decay(n, attack, time_constant)


def sequence(total, *parts):
    """Mix (start seconds, gain, sound) parts into a one-shot of `total` seconds."""
    out = silence(total)
    for start, gain, sound in parts:
        place(out, gain * sound, samples(start))
    return out


def scattered(total, seed, count, make, spread=None, wrap=False, gain=1.0):
    """`count` small events at seeded times; make(index, generator) builds each one."""
    gen = rng(seed)
    out = silence(total)
    last = spread if spread is not None else total
    for index, start in enumerate(np.sort(gen.uniform(0, last, count))):
        place(out, gain * make(index, gen), samples(start), wrap)
    return out


# --- one-shots -------------------------------------------------------------------------------

def ui_button():
    return sequence(0.16, (0, 1.0, bell(1320, 0.16, MARIMBA)),
                    (0, 0.25, burst(0.01, 11, 3000, 9000, 0.002)))


def other_button():
    return sequence(0.28, (0, 0.8, bell(660, 0.2, MARIMBA)), (0.06, 1.0, bell(990, 0.22, MARIMBA)))


def pick_button():
    return sequence(0.2, (0, 1.0, chirp(480, 920, 0.2, 0.05, curve=0.6, overtone=0.2)))


def not_yet():
    """Two soft low notes falling: gentle, never a buzzer."""
    return sequence(0.42, (0, 0.55, bell(523, 0.2, MARIMBA)), (0.14, 0.5, bell(392, 0.28, MARIMBA)))


def popup_open():
    sweep = chirp(300, 1200, 0.3, 1.0, curve=0.7) * hump(samples(0.3), 0.6)
    return sequence(0.6, (0, 0.6, sweep), (0.2, 0.8, bell(1568, 0.4, MUSIC_BOX)),
                    (0.05, 0.2, burst(0.25, 12, 2000, 8000, 0.08, attack=0.15)))


def popup_close():
    sweep = chirp(1000, 300, 0.25, 1.0, curve=0.8) * hump(samples(0.25), 0.4)
    return sequence(0.5, (0, 0.6, sweep), (0.18, 0.8, bell(392, 0.3, MARIMBA)))


def pimple_remove():
    return sequence(0.16, (0, 1.0, chirp(1100, 250, 0.14, 0.025, curve=0.5, attack=0.001)),
                    (0, 0.5, burst(0.012, 13, 2000, 6000, 0.003)))


def cucumber_put():
    return sequence(0.28, (0, 1.0, chirp(380, 150, 0.26, 0.05, curve=0.6, overtone=0.15)),
                    (0, 0.3, burst(0.04, 14, 800, 3000, 0.01)))


def stone_put():
    return sequence(0.25, (0, 0.7, ring(0.25, 15, 900, 60, 0.03)),
                    (0, 0.35, ring(0.25, 16, 2300, 120, 0.015)),
                    (0, 0.6, chirp(180, 140, 0.2, 0.03)))


def tweezer():
    metal = ((1, 1.0, 1.0), (2.43, 0.5, 0.6), (4.1, 0.25, 0.4))
    return sequence(0.32, (0, 1.0, bell(3200, 0.25, metal)),
                    (0.06, 0.5, bell(3650, 0.22, metal)),
                    (0, 0.3, burst(0.008, 17, 4000, 12000, 0.002)))


def camera_shutter():
    whir = noise(samples(0.08), 18, 2000, 5000) * hump(samples(0.08), 0.5)
    return sequence(0.3, (0, 1.0, burst(0.05, 19, 1500, 9000, 0.006)),
                    (0, 0.5, ring(0.08, 20, 1800, 150, 0.02)),
                    (0.02, 0.15, whir),
                    (0.11, 0.8, burst(0.05, 21, 1200, 7000, 0.008)),
                    (0.11, 0.4, ring(0.1, 22, 1400, 120, 0.025)))


def bandage_apply():
    total = 0.5
    tearing = noise(samples(total), 23, 1000, 6000) * hump(samples(total), 0.3) * 0.25

    def crackle(index, gen):
        return burst(0.004, 100 + index, 2000, 8000, 0.0015) * gen.uniform(0.3, 1.0)

    crackles = scattered(total, 24, 90, crackle, spread=0.42)
    return tearing + crackles * np.concatenate([hump(samples(0.42), 0.3), silence(0.08)])


def cream_pour():
    total = 0.6

    def bubble(index, gen):
        low = gen.uniform(250, 450)
        return chirp(low, low * gen.uniform(1.6, 2.2), 0.05, 0.015, curve=0.5)

    squish = noise(samples(total), 25, 250, 1500) * hump(samples(total), 0.25) * 0.5
    return squish + scattered(total, 26, 14, bubble, spread=0.45, gain=0.5)


def injection_suck():
    total = 0.6
    n = samples(total)
    air = noise(n, 27, 1500, 5000) * hump(n, 0.7) * 0.5
    vibrato = 3.0 * np.sin(2 * np.pi * 9 * np.arange(n) / RATE)
    whistle = np.sin(glide_phase(600, 1400, n, 0.8) + vibrato) * hump(n, 0.75) * 0.35
    return air + whistle


def chime(notes, spacing, seed, total, tinkles):
    """Rising music-box notes over a few high twinkles: the sound of a sparkle burst."""
    parts = [(i * spacing, 0.7, bell(f, 0.7, MUSIC_BOX)) for i, f in enumerate(notes)]
    out = sequence(total, *parts)

    def twinkle(index, gen):
        return bell(gen.uniform(3000, 6000), 0.25, MUSIC_BOX)

    return out + scattered(total, seed, tinkles, twinkle, spread=total * 0.6, gain=0.15)


def makeup_particle():
    return chime((1047, 1319, 1568, 2093), 0.07, 28, 1.0, 6)


def particle_sound():
    return chime((1568, 1760, 2093, 2349, 2637, 3136), 0.045, 29, 1.2, 10)


# --- looped tool sounds ----------------------------------------------------------------------

def strokes(n, count, floor=0.15, sharpness=1.5):
    """Back-and-forth rubbing loudness: `count` strokes per loop, never quite silent."""
    return floor + (1 - floor) * periodic_lfo(n, count) ** sharpness


def shower_effect():
    total = 3.0
    n = samples(total)
    tilt = lambda f: band(700, 12000)(f) / np.sqrt(np.maximum(f, 700) / 700)
    hiss = spectral_filter(rng(30).standard_normal(n), tilt, circular=True)
    hiss *= 0.9 + 0.1 * periodic_lfo(n, 3)

    def splash(index, gen):
        return burst(0.01, 200 + index, 2000, 9000, 0.002) * gen.uniform(0.2, 1.0)

    splashes = scattered(total, 31, 120, splash, wrap=True)
    return hiss / np.max(np.abs(hiss)) + 0.25 * splashes


def steam_machine():
    total = 3.0
    n = samples(total)
    t = np.arange(n) / RATE
    hiss = noise(n, 32, 2000, 10000, circular=True) * (0.75 + 0.25 * periodic_lfo(n, 2))
    hum = 0.12 * np.sin(2 * np.pi * 100 * t) + 0.06 * np.sin(2 * np.pi * 200 * t)
    return hiss + hum


def powder_sound():
    total = 2.0
    n = samples(total)
    out = 0.08 * noise(n, 33, 3000, 9000, circular=True)
    for pat in range(4):
        puff = burst(0.3, 300 + pat, 200, 2500, 0.06, attack=0.01)
        place(out, 0.8 * puff, samples(pat * total / 4), wrap=True)
    return out


def soap_rub():
    total = 2.0
    n = samples(total)
    rub = noise(n, 34, 600, 4000, circular=True) * strokes(n, 4)

    def bubble(index, gen):
        low = gen.uniform(1500, 2500)
        return chirp(low, low * 1.5, 0.02, 0.006, curve=0.5)

    return rub + scattered(total, 35, 10, bubble, wrap=True, gain=0.3)


def mask_apply():
    total = 2.0
    n = samples(total)
    brush = noise(n, 36, 300, 2500, circular=True) * strokes(n, 2, floor=0.3, sharpness=1.0)
    squelch = noise(n, 37, 150, 600, circular=True) * periodic_lfo(n, 2, np.pi) * 0.4
    return brush + squelch


def towel_rub():
    total = 2.0
    n = samples(total)
    grain = 0.7 + 0.3 * noise(n, 38, 10, 40, circular=True)
    return noise(n, 39, 150, 1800, circular=True) * strokes(n, 4, floor=0.2) * grain


# name → (recipe, looped by the game)
EFFECTS = {
    "UI button.mp3": (ui_button, False),
    "Other button.mp3": (other_button, False),
    "Pick button.mp3": (pick_button, False),
    "Not Yet.mp3": (not_yet, False),
    "pop up Window open.mp3": (popup_open, False),
    "pop up Window close.mp3": (popup_close, False),
    "Pimple Remove.mp3": (pimple_remove, False),
    "Cucumber put.mp3": (cucumber_put, False),
    "stone put.mp3": (stone_put, False),
    "tweezer.mp3": (tweezer, False),
    "Camera_sound.mp3": (camera_shutter, False),
    "Bandage_apply.mp3": (bandage_apply, False),
    "Cream Pour.mp3": (cream_pour, False),
    "injection suck.mp3": (injection_suck, False),
    "Makeup_Particle.mp3": (makeup_particle, False),
    "Particle_Sound.mp3": (particle_sound, False),
    "Shower Effect.mp3": (shower_effect, True),
    "steam machine.mp3": (steam_machine, True),
    "Powder Sound.mp3": (powder_sound, True),
    "Soap Rub.mp3": (soap_rub, True),
    "Mask Apply.mp3": (mask_apply, True),
    "Towel Rub.mp3": (towel_rub, True),
}

def render(name, out_dir):
    recipe, looped = EFFECTS[name]
    sound = recipe()
    mastering.write(sound if looped else fade_edges(sound), out_dir / name,
                    "loop" if looped else "one-shot")
