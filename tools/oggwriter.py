"""Writes mono 16-bit samples as an Ogg Vorbis file through libsndfile, for the
asset generators beside this file."""

import ctypes
import ctypes.util
import sys


class SfInfo(ctypes.Structure):
    _fields_ = [
        ("frames", ctypes.c_int64),
        ("samplerate", ctypes.c_int),
        ("channels", ctypes.c_int),
        ("format", ctypes.c_int),
        ("sections", ctypes.c_int),
        ("seekable", ctypes.c_int),
    ]


SFM_WRITE = 0x20
SF_FORMAT_OGG = 0x200000
SF_FORMAT_VORBIS = 0x0060
SFC_SET_VBR_ENCODING_QUALITY = 0x1300


def write_ogg(path, samples, rate, quality):
    """samples: a sequence of ints in the 16-bit range; quality: 0 to 1."""
    sndfile = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
    sndfile.sf_open.restype = ctypes.c_void_p
    sndfile.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    sndfile.sf_write_short.restype = ctypes.c_int64
    sndfile.sf_write_short.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_short), ctypes.c_int64]
    sndfile.sf_command.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    sndfile.sf_close.argtypes = [ctypes.c_void_p]
    sndfile.sf_strerror.restype = ctypes.c_char_p
    sndfile.sf_strerror.argtypes = [ctypes.c_void_p]

    frames = len(samples)
    values = (ctypes.c_short * frames)(*samples)
    info = SfInfo(samplerate=rate, channels=1, format=SF_FORMAT_OGG | SF_FORMAT_VORBIS)
    handle = sndfile.sf_open(path.encode(), SFM_WRITE, ctypes.byref(info))
    if not handle:
        sys.exit("libsndfile: " + sndfile.sf_strerror(None).decode())
    level = ctypes.c_double(quality)
    sndfile.sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, ctypes.byref(level), ctypes.sizeof(level))
    written = sndfile.sf_write_short(handle, values, frames)
    sndfile.sf_close(handle)
    if written != frames:
        sys.exit("libsndfile wrote %d of %d frames" % (written, frames))
