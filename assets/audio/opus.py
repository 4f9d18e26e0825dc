# SPDX-License-Identifier: GPL-3.0-or-later
"""Ogg Opus for the page: encoded with opus-tools' opusenc, decoded with libopusfile (the decoder
the page's mixer uses). Opus always plays at 48 kHz, so a sound is brought there here (and back
to the asset rate after decoding, for the checks): its length at 48 kHz is its length at the
asset rate in 48 kHz samples, rounded, and opusenc's header and last granule position make the
decoder drop the encoder's delay and padding, so it decodes to exactly that."""

import ctypes
import ctypes.util
import subprocess

import numpy as np

from encode import to_pcm16
from synth import RATE

OPUS_RATE = 48000


def length_at(length, from_rate, to_rate):
    """A sound's length in samples at another rate."""
    return int(round(length * to_rate / from_rate))


def resampled(signal, from_rate, to_rate):
    """The signal at another rate, band-limited through its spectrum, padded with silence so that
    its ends do not run into each other."""
    signal = np.asarray(signal, dtype=np.float64)
    size = length_at(len(signal), from_rate, to_rate)
    pad = max(from_rate, to_rate) // 50
    padded = np.concatenate([signal, np.zeros(pad)])
    out_size = length_at(len(padded), from_rate, to_rate)
    spectrum = np.fft.rfft(padded)
    bins = out_size // 2 + 1
    kept = np.zeros(bins, dtype=complex)
    n = min(bins, len(spectrum))
    kept[:n] = spectrum[:n]
    # The bin at half the rate of the shorter form holds both signs' halves: only one survives.
    if out_size < len(padded) and out_size % 2 == 0:
        kept[-1] = kept[-1].real
    return np.fft.irfft(kept, out_size)[:size] * (out_size / len(padded))


def encode(signal, kbps, speech=False, rate=RATE):
    """Ogg Opus bytes of a mono signal (floats at `rate`), tuned for speech or for other sounds."""
    return subprocess.run(["opusenc", "--quiet", "--raw", "--raw-bits", "16", f"--raw-rate={OPUS_RATE}",
                           "--raw-chan", "1", "--bitrate", str(kbps), "--speech" if speech else "--music",
                           "--padding", "0", "--serial", "1", "-", "-"],
                          input=to_pcm16(resampled(signal, rate, OPUS_RATE)), check=True, capture_output=True).stdout


def _library():
    lib = ctypes.CDLL(ctypes.util.find_library("opusfile") or "libopusfile.so.0")
    lib.op_open_file.restype = ctypes.c_void_p
    lib.op_open_file.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    lib.op_channel_count.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.op_read_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int,
                                  ctypes.POINTER(ctypes.c_int)]
    lib.op_free.argtypes = [ctypes.c_void_p]
    return lib


def decode_48k(path):
    """(samples at 48 kHz as floats of the first channel, channels), as opusfile hands them out:
    the pre-skip dropped and the end trimmed to the last granule position."""
    lib = _library()
    error = ctypes.c_int()
    handle = lib.op_open_file(str(path).encode(), ctypes.byref(error))
    if not handle:
        raise RuntimeError(f"cannot open {path} as Ogg Opus ({error.value})")
    try:
        channels = lib.op_channel_count(handle, -1)
        buffer = (ctypes.c_float * (5760 * channels))()
        chunks = []
        while (read := lib.op_read_float(handle, buffer, len(buffer), None)) != 0:
            if read < 0:
                raise RuntimeError(f"decoding {path} failed ({read})")
            chunks.append(np.ctypeslib.as_array(buffer)[:read * channels:channels].astype(np.float64))
    finally:
        lib.op_free(handle)
    return (np.concatenate(chunks) if chunks else np.zeros(0)), channels


def decode(path):
    """(samples at the asset rate as floats of the first channel, the asset rate, channels), as
    mp3_decode.decode gives them, for the same checks."""
    pcm, channels = decode_48k(path)
    return resampled(pcm, OPUS_RATE, RATE), RATE, channels
