# SPDX-License-Identifier: GPL-3.0-or-later
"""The title music: a music-box tune over a marimba arpeggio, a soft bass and a pad, sixteen bars
that loop. Every note is mixed into one loop-long canvas and whatever rings past the end wraps
round onto the beginning, so the last bar flows into the first without a seam."""

import numpy as np

import mastering
from synth import MARIMBA, MUSIC_BOX, bell, periodic_lfo, place, samples, seconds

TEMPO = 112
BEAT = 60 / TEMPO
BEATS_PER_BAR = 4

# Triads as MIDI notes, voiced around middle C.
CHORDS = {"C": (60, 64, 67), "Am": (57, 60, 64), "F": (53, 57, 60), "G": (55, 59, 62),
          "Dm": (62, 65, 69), "Em": (52, 55, 59)}

PROGRESSION = ["C", "Am", "F", "G", "C", "Am", "Dm", "G",
               "F", "G", "Em", "Am", "Dm", "G", "C", "G"]

# One bar a line: (MIDI note, beats); None rests. The last bar leads back into the first.
MELODY = [
    [(76, 1), (79, 1), (84, 1), (79, 1)],
    [(81, 2), (79, 1), (76, 1)],
    [(77, 1), (81, 1), (84, 1), (81, 1)],
    [(83, 2), (81, 1), (79, 1)],
    [(79, 1), (76, 1), (79, 1), (84, 1)],
    [(88, 2), (86, 1), (84, 1)],
    [(86, 1), (84, 1), (81, 1), (77, 1)],
    [(79, 3), (None, 1)],
    [(81, 1), (84, 1), (89, 1), (84, 1)],
    [(86, 2), (83, 1), (79, 1)],
    [(79, 1), (83, 1), (88, 1), (83, 1)],
    [(84, 2), (81, 1), (76, 1)],
    [(77, 1), (81, 1), (86, 1), (84, 1)],
    [(83, 1), (86, 1), (83, 1), (79, 1)],
    [(84, 3), (79, 1)],
    [(79, 2), (77, 1), (74, 1)],
]

# Eighth-note arpeggio over each chord, as indexes into the triad (3 = root an octave up).
ARPEGGIO = [0, 2, 1, 2, 3, 2, 1, 2]

LOOP_SECONDS = len(PROGRESSION) * BEATS_PER_BAR * BEAT
# Mallets a touch softer than the effects, so the tune has no clicky edges.
SOFT_ATTACK = 0.006


def hertz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def pad_chord(triad, duration):
    """Soft sustained chord: slightly detuned sine pairs with a slow swell and release."""
    n = samples(duration + 0.8)
    t = seconds(n)
    tone = sum(np.sin(2 * np.pi * hertz(m) * t) + np.sin(2 * np.pi * hertz(m) * 1.003 * t)
               for m in triad)
    swell = np.minimum(1.0, t / 0.35) * np.clip((duration + 0.8 - t) / 0.8, 0, 1)
    return tone * swell / 6


def echo(signal, delay, feedback, taps=4):
    """Circular echo: the repeats of the last notes land on the first bars."""
    out = signal.copy()
    shift = samples(delay)
    for tap in range(1, taps + 1):
        out += feedback ** tap * np.roll(signal, tap * shift)
    return out


def compose():
    canvas = np.zeros(samples(LOOP_SECONDS))
    bar_seconds = BEATS_PER_BAR * BEAT
    for bar, (chord_name, notes) in enumerate(zip(PROGRESSION, MELODY)):
        bar_start = bar * bar_seconds
        triad = CHORDS[chord_name]
        place(canvas, 0.35 * pad_chord(triad, bar_seconds), samples(bar_start), wrap=True)
        for beat in (0, 2):
            bass = bell(hertz(triad[0] - 12), 1.2, MARIMBA, attack=SOFT_ATTACK)
            place(canvas, 0.5 * bass, samples(bar_start + beat * BEAT), wrap=True)
        for step, index in enumerate(ARPEGGIO):
            midi = triad[index] if index < 3 else triad[0] + 12
            note = bell(hertz(midi), 0.6, MARIMBA, attack=SOFT_ATTACK)
            place(canvas, 0.22 * note, samples(bar_start + step * BEAT / 2), wrap=True)
        beat = 0
        for midi, length in notes:
            if midi is not None:
                ring_time = max(1.2, length * BEAT * 1.5)
                note = bell(hertz(midi), ring_time, MUSIC_BOX, attack=SOFT_ATTACK)
                place(canvas, 0.6 * note, samples(bar_start + beat * BEAT), wrap=True)
            beat += length
    gentle_swing = 0.92 + 0.08 * periodic_lfo(len(canvas), len(PROGRESSION) // 2)
    return echo(canvas, BEAT * 0.75, 0.3) * gentle_swing


def render(name, out_dir):
    mastering.write(compose(), out_dir / name, "music")
