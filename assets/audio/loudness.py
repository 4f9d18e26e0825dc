# SPDX-License-Identifier: GPL-3.0-or-later
"""Loudness and true peak as EBU R128 measures them (ITU-R BS.1770: K-weighting, 400 ms blocks
gated at -70 LUFS and 10 LU under the ungated level), in numpy, for mono signals at any rate."""

from functools import lru_cache

import numpy as np

BLOCK_SECONDS = 0.4
BLOCK_STEP = 0.1
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0
OVERSAMPLING = 4


def _k_weighting(rate):
    """The two biquads of the K-weighting (a high shelf, then a high pass), designed for `rate`
    from the analogue prototype so they match the 48 kHz reference coefficients there."""
    shelf_f, shelf_gain, shelf_q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * shelf_f / rate)
    vh = 10 ** (shelf_gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / shelf_q + k * k
    shelf = ([(vh + vb * k / shelf_q + k * k) / a0, 2 * (k * k - vh) / a0,
              (vh - vb * k / shelf_q + k * k) / a0],
             [1.0, 2 * (k * k - 1) / a0, (1 - k / shelf_q + k * k) / a0])
    pass_f, pass_q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * pass_f / rate)
    a0 = 1 + k / pass_q + k * k
    high_pass = ([1.0, -2.0, 1.0], [1.0, 2 * (k * k - 1) / a0, (1 - k / pass_q + k * k) / a0])
    return shelf, high_pass


def _response(coefficients, size):
    """Complex frequency response of a biquad on the bins of an rfft of `size`."""
    b, a = coefficients
    z = np.exp(-1j * np.pi * np.arange(size // 2 + 1) / (size // 2))
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


@lru_cache(maxsize=4)
def _k_response(rate, size):
    shelf, high_pass = _k_weighting(rate)
    return _response(shelf, size) * _response(high_pass, size)


def k_weighted(signal, rate):
    """The signal through the K-weighting filter. Filtering the zero-padded spectrum equals the
    recursive filter to within its (fast-dying) tail, at FFT speed."""
    n = len(signal)
    size = 1 << int(np.ceil(np.log2(n + rate // 4)))
    return np.fft.irfft(np.fft.rfft(signal, size) * _k_response(rate, size), size)[:n]


def _lufs(mean_square):
    return -0.691 + 10 * np.log10(np.maximum(mean_square, 1e-20))


def integrated(signal, rate):
    """Integrated loudness in LUFS. A clip shorter than one block is measured over its whole
    length without the gate, as a short sound is heard as one event."""
    weighted = k_weighted(np.asarray(signal, dtype=np.float64), rate) ** 2
    block, step = int(round(BLOCK_SECONDS * rate)), int(round(BLOCK_STEP * rate))
    if len(weighted) < block:
        return float(_lufs(np.mean(weighted)))
    sums = np.concatenate([[0.0], np.cumsum(weighted)])
    starts = np.arange(0, len(weighted) - block + 1, step)
    blocks = (sums[starts + block] - sums[starts]) / block
    audible = blocks[_lufs(blocks) > ABSOLUTE_GATE]
    if not len(audible):
        return float(ABSOLUTE_GATE)
    threshold = _lufs(np.mean(audible)) + RELATIVE_GATE
    return float(_lufs(np.mean(audible[_lufs(audible) > threshold])))


def oversampled(signal, circular=False):
    """The signal at OVERSAMPLING times its rate, band-limited, so the peaks between samples
    show. circular=True treats it as one turn of a loop, so its end joins its start."""
    signal = np.asarray(signal, dtype=np.float64)
    size = len(signal) if circular else len(signal) + 64
    upsampled = np.fft.irfft(np.fft.rfft(signal, size), size * OVERSAMPLING) * OVERSAMPLING
    return upsampled[:len(signal) * OVERSAMPLING]


def true_peak(signal, circular=False):
    """Highest level in dBTP, between the samples too."""
    return sample_peak(oversampled(signal, circular))


def sample_peak(signal):
    return float(20 * np.log10(max(np.max(np.abs(signal)), 1e-12)))
