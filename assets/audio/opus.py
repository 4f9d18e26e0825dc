# SPDX-License-Identifier: GPL-3.0-or-later
"""Ogg Opus for the page: encoded with opus-tools' opusenc, decoded with libopusfile (the decoder
the page's mixer uses). Opus always plays at 48 kHz, so a sound is brought there here (and back
to the asset rate after decoding, for the checks), a loop as one turn of itself so that it stays
a loop: its length at 48 kHz is its length at the asset rate in 48 kHz samples, rounded."""

import ctypes
import ctypes.util
import subprocess

import numpy as np

from encode import to_pcm16
from synth import RATE

OPUS_RATE = 48000
# A loop is encoded with this much of its own end before its start, and the decoder told to drop
# it (the header's pre-skip), so the encoder comes into the loop point already running instead of
# starting cold there, which would leave a burst of noise that every turn repeats.
LOOP_LEAD = 3840
PRE_SKIP_MAX = 0xFFFF
OPUS_HEAD = b"OpusHead"


def length_at(length, from_rate, to_rate):
    return int(round(length * to_rate / from_rate))


def resampled(signal, from_rate, to_rate, circular=False):
    """The signal at another rate, band-limited through its spectrum. A loop is taken as one turn
    (its end runs into its start); anything else is padded with silence, so its ends stay apart."""
    signal = np.asarray(signal, dtype=np.float64)
    size = length_at(len(signal), from_rate, to_rate)
    if from_rate == to_rate:
        return signal.copy()
    pad = 0 if circular else max(from_rate, to_rate) // 50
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


def _ogg_crc(data):
    """Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, starting at zero."""
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
    return crc


def _with_pre_skip(ogg, extra):
    """The stream with `extra` more samples of pre-skip in its header (the first page), that
    page's checksum made again. Every granule position stays: the decoded length shrinks by it."""
    if ogg[:4] != b"OggS" or OPUS_HEAD not in ogg[:64]:
        raise RuntimeError("opusenc wrote no Opus header page")
    segments = ogg[26]
    page_end = 27 + segments + sum(ogg[27:27 + segments])
    page = bytearray(ogg[:page_end])
    head = page.index(OPUS_HEAD)
    skip = int.from_bytes(page[head + 10:head + 12], "little") + extra
    if skip > PRE_SKIP_MAX:
        raise ValueError(f"a pre-skip of {skip} samples does not fit the header")
    page[head + 10:head + 12] = skip.to_bytes(2, "little")
    page[22:26] = bytes(4)
    page[22:26] = _ogg_crc(bytes(page)).to_bytes(4, "little")
    return bytes(page) + ogg[page_end:]


def encode(signal, kbps, looped=False, speech=False, rate=RATE):
    """Ogg Opus bytes of a mono signal (floats at `rate`), decoding to exactly its length at 48 kHz."""
    at_48k = resampled(signal, rate, OPUS_RATE, circular=looped)
    if looped:
        at_48k = np.concatenate([np.take(at_48k, np.arange(-LOOP_LEAD, 0), mode="wrap"), at_48k])
    made = subprocess.run(["opusenc", "--quiet", "--raw", "--raw-bits", "16", f"--raw-rate={OPUS_RATE}",
                           "--raw-chan", "1", "--bitrate", str(kbps), "--speech" if speech else "--music",
                           "--padding", "0", "--serial", "1", "-", "-"],
                          input=to_pcm16(at_48k), check=True, capture_output=True).stdout
    return _with_pre_skip(made, LOOP_LEAD) if looped else made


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


def decode(path, looped=False):
    """(samples at the asset rate as floats of the first channel, the asset rate, channels), as
    mp3_decode.decode gives them, for the same checks."""
    pcm, channels = decode_48k(path)
    return resampled(pcm, OPUS_RATE, RATE, circular=looped), RATE, channels
