# SPDX-License-Identifier: GPL-3.0-or-later
"""Decodes an MP3 with libmpg123, the decoder the game's mixer uses, for the checks."""

import ctypes
import ctypes.util

import numpy as np

MPG123_OK = 0
MPG123_DONE = -12
MPG123_NEW_FORMAT = -11


def _library():
    path = ctypes.util.find_library("mpg123") or "libmpg123.so.0"
    lib = ctypes.CDLL(path)
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long),
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                ctypes.POINTER(ctypes.c_size_t)]
    lib.mpg123_close.argtypes = [ctypes.c_void_p]
    lib.mpg123_delete.argtypes = [ctypes.c_void_p]
    if hasattr(lib, "mpg123_init"):
        lib.mpg123_init()
    return lib


def decode(path):
    """(samples as floats in -1..1 of the first channel, sample rate, channels)."""
    lib = _library()
    error = ctypes.c_int()
    handle = lib.mpg123_new(None, ctypes.byref(error))
    if not handle:
        raise RuntimeError("mpg123_new failed")
    try:
        if lib.mpg123_open(handle, str(path).encode()) != MPG123_OK:
            raise RuntimeError(f"cannot open {path}")
        rate, channels, encoding = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
        lib.mpg123_getformat(handle, ctypes.byref(rate), ctypes.byref(channels),
                             ctypes.byref(encoding))
        chunks, buffer, done = [], ctypes.create_string_buffer(65536), ctypes.c_size_t()
        while True:
            status = lib.mpg123_read(handle, buffer, len(buffer), ctypes.byref(done))
            chunks.append(buffer.raw[:done.value])
            if status == MPG123_DONE:
                break
            if status not in (MPG123_OK, MPG123_NEW_FORMAT):
                raise RuntimeError(f"decoding {path} failed ({status})")
        lib.mpg123_close(handle)
    finally:
        lib.mpg123_delete(handle)
    pcm = np.frombuffer(b"".join(chunks), dtype="<i2").astype(np.float64) / 32768
    return pcm[::channels.value], rate.value, channels.value
