#!/usr/bin/env python3
"""Synthesise the kana chart trainer's sound clips with Open JTalk and sox.

Every clip is one line of clips.tsv (beside this script).  For each line the
Japanese text is spoken by Open JTalk, the phonemes that Open JTalk reports
are compared with the reading that the clip name spells, the speech is cut
out of the surrounding silence, and sox turns it into a small WAV file:
mono, 22050 Hz, 8-bit unsigned PCM, peak 6 dB below full scale, with a
little true silence on both sides.

Usage:
  make_clips.py [--voice FILE] [--out DIR] [--only NAME,...]   build, then check
  make_clips.py --check [--out DIR]                            check only
  make_clips.py --selftest                 test the romaji rules and the check

Only the Python standard library is used; the commands open_jtalk and sox
must be on PATH (Debian: open-jtalk, open-jtalk-mecab-naist-jdic, sox).
"""

import argparse
import array
import cmath
import math
import operator
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLE = os.path.join(HERE, "clips.tsv")
READINGS = os.path.join(HERE, "readings.txt")
DEFAULT_VOICE = os.path.normpath(
    os.path.join(REPO, "..", "shared", "data", "voice", "tohoku-f01",
                 "tohoku-f01-neutral.htsvoice"))
DEFAULT_DICT = "/var/lib/mecab/dic/open-jtalk/naist-jdic"
DEFAULT_OUT = os.path.join(REPO, "kana", "clips", "sounds")
SIGNAL_DIR = os.path.join(REPO, "kana", "clips", "signals")

# Output format and limits.
RATE = 22050
SYNTH_GAIN = -12        # Open JTalk volume (dB), to keep its output unclipped
PEAK_DB = -6.0          # normalise the peak to this level (dBFS)
PAD = 0.03              # true silence before and after the speech (s)
EDGE_MARGIN = (0.02, 0.03)   # kept around the speech found by the labels (s)
FADE = 0.004            # fade at the cut edges, against clicks (s)
GAP = 0.12              # default silence between the pieces of a long clip (s)
MIN_SPEECH = 0.2        # shorter speech in a one-piece clip is slowed down ...
MAX_STRETCH = 0.7       # ... by a sox tempo factor of no less than this
CLIP_COUNT = 159
MIN_LEN, MAX_LEN = 0.18, 8.0
MAX_SHORT = 1.3         # clips of one piece stay under this (s)
MIN_LONG = 1.0          # clips of several pieces last at least this (s)
MAX_PEAK_DB, MIN_PEAK_DB = -5.0, -8.0
MAX_TOTAL_BYTES = 2 * 1024 * 1024
MAX_SYLLABLE_RATIO = 1.3  # a one-syllable clip lasts at most this times their median
MIN_APART_DB = 2.4        # clips of different readings differ at least this much somewhere

# ---------------------------------------------------------------------------
# Romaji (as typed with a Japanese input method) -> Open JTalk phonemes.

_VOWELS = "AIUEO"
_ROWS = {  # consonant letter -> phoneme before A, I, U, E, O
    "K": ("k", "k", "k", "k", "k"),
    "S": ("s", "sh", "s", "s", "s"),
    "T": ("t", "ch", "ts", "t", "t"),
    "N": ("n", "n", "n", "n", "n"),
    "H": ("h", "h", "f", "h", "h"),
    "M": ("m", "m", "m", "m", "m"),
    "Y": ("y", None, "y", None, "y"),
    "R": ("r", "r", "r", "r", "r"),
    "W": ("w", None, None, None, ""),    # WO is said "o"
    "G": ("g", "g", "g", "g", "g"),
    "Z": ("z", "j", "z", "z", "z"),
    "D": ("d", "j", "z", "d", "d"),      # ぢ, づ are said as じ, ず
    "B": ("b", "b", "b", "b", "b"),
    "P": ("p", "p", "p", "p", "p"),
}
_YOON = {  # consonant letters before Y -> phoneme of the contracted syllable
    "K": "ky", "S": "sh", "T": "ch", "N": "ny", "H": "hy", "M": "my",
    "R": "ry", "G": "gy", "J": "j", "D": "j", "B": "by", "P": "py",
}


def _syllables():
    table = {"XTU": ["cl"], "NN": ["N"]}
    for v in _VOWELS:
        table[v] = [v.lower()]
    for c, row in _ROWS.items():
        for v, p in zip(_VOWELS, row):
            if p is not None:
                table[c + v] = ([p] if p else []) + [v.lower()]
    for c, p in _YOON.items():
        for v in "AUO":
            table[c + "Y" + v] = [p, v.lower()]
    return table


SYLLABLES = _syllables()


def romaji_to_phonemes(romaji):
    """Phonemes for a reading spelt like the clip names (spaces ignored).

    "XTU" is the small tsu (cl); "X" + vowel is a small vowel kana, which
    replaces the vowel of the syllable before it (フィ = f i, ウェ = w e).
    """
    s = romaji.replace(" ", "").upper()
    out = []
    i = 0
    while i < len(s):
        if s[i] == "X" and i + 1 < len(s) and s[i + 1] in _VOWELS:
            if not out or out[-1] not in ("a", "i", "u", "e", "o"):
                raise ValueError("small vowel after no syllable in %r" % romaji)
            out.pop()
            if not out or out[-1] in ("a", "i", "u", "e", "o", "N", "cl"):
                out.append("w")          # ウィ, ウェ, ウォ
            out.append(s[i + 1].lower())
            i += 2
            continue
        for n in (3, 2, 1):
            piece = s[i:i + n]
            if len(piece) == n and piece in SYLLABLES:
                out.extend(SYLLABLES[piece])
                i += n
                break
        else:
            raise ValueError("cannot read %r at %r" % (romaji, s[i:]))
    return out


def comparable(phonemes):
    """Phonemes as compared: without pauses, devoicing ignored, and the
    spelt long vowels おう and えい taken as the said oo and ee."""
    p = [x.lower() if x in ("A", "I", "U", "E", "O") else x
         for x in phonemes if x not in ("sil", "pau")]
    for a, b in (("o", "u"), ("e", "i")):
        for k in range(1, len(p)):
            if p[k - 1] == a and p[k] == b:
                p[k] = a
    return " ".join(p)

# ---------------------------------------------------------------------------
# The table.


class Clip:
    def __init__(self, name, text, settings, expect, line):
        self.name = name
        self.pieces = [x.strip() for x in text.split("|")]
        self.settings = settings
        self.expect = expect or name
        self.line = line

    def setting(self, key, default=None):
        return float(self.settings[key]) if key in self.settings else default

    @property
    def long(self):
        return len(self.pieces) > 1


def read_table(path=TABLE):
    clips = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 2 or len(fields) > 4:
                sys.exit("%s:%d: expected 2 to 4 TAB-separated fields" % (path, n))
            name, text = fields[0].strip(), fields[1].strip()
            if not re.fullmatch(r"[A-Z]+", name):
                sys.exit("%s:%d: bad clip name %r" % (path, n, name))
            settings = {}
            for item in (fields[2].split() if len(fields) > 2 else []):
                key, _, value = item.partition("=")
                if key not in ("tempo", "rate", "gap", "min"):
                    sys.exit("%s:%d: unknown setting %r" % (path, n, key))
                float(value)
                settings[key] = value
            expect = fields[3].strip() if len(fields) > 3 else ""
            clips.append(Clip(name, text, settings, expect, n))
    names = [c.name for c in clips]
    dups = sorted({x for x in names if names.count(x) > 1})
    if dups:
        sys.exit("%s: clip names listed twice: %s" % (path, ", ".join(dups)))
    return clips

# ---------------------------------------------------------------------------
# Synthesis.


def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        sys.exit("command failed: %s\n%s" % (" ".join(cmd), r.stderr.decode(errors="replace")))
    return r.stdout.decode(errors="replace")


def parse_trace(path):
    """(phonemes with start and end in seconds, words with their readings)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    labels = []
    words = []
    section = None
    for line in text.splitlines():
        if line.startswith("["):
            section = line
            continue
        if section == "[Output label]":
            m = re.match(r"(\d+) (\d+) [^^]*\^[^-]*-([^+]*)\+", line)
            if m:
                labels.append((m.group(3), int(m.group(1)) / 1e7, int(m.group(2)) / 1e7))
        elif section == "[Text analysis result]" and line.strip():
            f = line.split(",")
            if len(f) > 10:
                words.append("%s=%s:%s" % (f[0], f[9], f[10]))
    return labels, words


def raw_peak(path):
    """Peak of a 16-bit mono WAV file, 1.0 being full scale."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit("%s: expected 16-bit samples from Open JTalk" % path)
        a = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        a.byteswap()
    return max((abs(x) for x in a), default=0) / 32768


def synth_piece(text, clip, voice, dic, work, idx):
    """Speak one piece; return (wav cut to the speech, phonemes, words)."""
    base = os.path.join(work, "%s_%d" % (clip.name, idx))
    with open(base + ".txt", "w", encoding="utf-8") as f:
        f.write(text + "\n")
    cmd = ["open_jtalk", "-x", dic, "-m", voice, "-ow", base + "_raw.wav",
           "-ot", base + "_trace.txt"]
    rate = clip.setting("rate")
    if rate:
        cmd += ["-r", str(rate)]
    # The voice easily reaches full scale (a lone ン does at 0 dB and at
    # -6 dB), which clips inside Open JTalk; speak softer until it does not.
    gain = SYNTH_GAIN
    while True:
        run(cmd + ["-g", str(gain), base + ".txt"])
        if raw_peak(base + "_raw.wav") < 0.95:
            break
        gain -= 6
        if gain < SYNTH_GAIN - 24:
            sys.exit("%s: Open JTalk output clips even at %d dB" % (clip.name, gain + 6))
    labels, words = parse_trace(base + "_trace.txt")
    speech = [x for x in labels if x[0] != "sil"]
    if not speech:
        sys.exit("%s: Open JTalk produced no speech for %r" % (clip.name, text))
    start = max(0.0, speech[0][1] - EDGE_MARGIN[0])
    end = speech[-1][2] + EDGE_MARGIN[1]
    effects = ["trim", "%.4f" % start, "=%.4f" % end]
    tempo = clip.setting("tempo")
    if tempo:
        effects += ["tempo", "-s", str(tempo)]
    run(["sox", "-R", base + "_raw.wav", "-b", "16", base + "_cut.wav"] + effects)
    return base + "_cut.wav", [x[0] for x in labels], words


def build_clip(clip, voice, dic, work, out_dir):
    parts = []
    phonemes = []
    words = []
    gap = clip.setting("gap", GAP)
    prev_text = False
    rate_in = None
    for idx, piece in enumerate(clip.pieces):
        if piece.startswith("~"):
            parts.append(("silence", float(piece[1:])))
            prev_text = False
            continue
        if prev_text:
            parts.append(("silence", gap))
        wav, ph, w = synth_piece(piece, clip, voice, dic, work, idx)
        parts.append(("wav", wav))
        phonemes += ph
        words += w
        prev_text = True
        if rate_in is None:
            rate_in = int(run(["soxi", "-r", wav]).strip())

    got = comparable(phonemes)
    want = comparable(romaji_to_phonemes(clip.expect))
    if got != want:
        sys.exit("%s: Open JTalk read %r as [%s], expected [%s] (%s)"
                 % (clip.name, "|".join(clip.pieces), got, want, " ".join(words)))

    files = []
    for k, (kind, value) in enumerate(parts):
        if kind == "wav":
            files.append(value)
        else:
            sil = os.path.join(work, "%s_sil%d.wav" % (clip.name, k))
            run(["sox", "-R", "-n", "-r", str(rate_in), "-c", "1", "-b", "16", sil,
                 "trim", "0", "%.3f" % value])
            files.append(sil)
    joined = os.path.join(work, clip.name + "_joined.wav")
    if len(files) == 1:
        shutil.copyfile(files[0], joined)
    else:
        run(["sox", "-R"] + files + [joined])

    trimmed = os.path.join(work, clip.name + "_trimmed.wav")
    run(["sox", "-R", joined, "-b", "16", trimmed,
         "highpass", "60",
         "rate", "-v", str(RATE),
         "gain", "-n", "-1",
         "silence", "1", "0.002", "-50d", "reverse",
         "silence", "1", "0.002", "-50d", "reverse"])
    # A syllable that the voice says very briefly is slowed down a little
    # (it would otherwise be over before the learner notices it), and a clip
    # with a "min" setting as far as it takes to last that long.
    stretch = []
    if not clip.long:
        speech = float(run(["soxi", "-D", trimmed]).strip())
        target, floor = MIN_SPEECH, MAX_STRETCH
        if clip.setting("min"):
            target = max(target, clip.setting("min") - 2 * PAD + 0.02)
            floor = 0.3
        if speech < target:
            stretch = ["tempo", "-s", "%.3f" % max(floor, speech / target)]
    out = os.path.join(out_dir, clip.name + ".wav")
    run(["sox", "-R", trimmed,
         "-r", str(RATE), "-c", "1", "-b", "8", "-e", "unsigned-integer", out]
        + stretch + [
         "fade", "h", str(FADE), "-0", str(FADE),
         "gain", "-n", str(PEAK_DB),
         "dither", "-a",
         "pad", str(PAD), str(PAD)])
    said = " ".join(x for x in phonemes if x not in ("sil", "pau"))
    return said, words

# ---------------------------------------------------------------------------
# The sound of a wrong drill answer: three short soft tones, not speech, kept
# apart from the clips (kana/clips/signals/WRONG.wav).

WRONG = "WRONG"
TONES, TONE_LEN, TONE_GAP, TONE_HZ = 3, 0.11, 0.04, 600
TONE_RISE, TONE_FALL = 0.008, 0.04
SIGNAL_LEN = (0.35, 0.5)
SIGNAL_LEVEL_DB = 4.0   # its loudness within this of a spoken syllable's


def level_db(samples):
    """RMS of the sounding samples of an 8-bit unsigned clip, in dBFS."""
    sound = [b - 128 for b in samples if b != 128]
    if not sound:
        return -999.0
    return 20 * math.log10(math.sqrt(sum(v * v for v in sound) / len(sound)) / 128)


def make_wrong_signal(path, level=-16.5):
    """Writes the tones, at the given loudness (dBFS RMS while they sound)."""
    rng = random.Random(11)
    tone = []
    n = int(TONE_LEN * RATE)
    for k in range(n):
        t = k / RATE
        envelope = min(1.0, t / TONE_RISE, (TONE_LEN - t) / TONE_FALL)
        # A sine and a little of its octave: clear, but not the buzz of a square wave.
        tone.append(envelope * (math.sin(2 * math.pi * TONE_HZ * t)
                                + 0.25 * math.sin(4 * math.pi * TONE_HZ * t)))
    rms = math.sqrt(sum(v * v for v in tone) / len(tone))
    scale = 128 * 10 ** (level / 20) / rms
    gap = [0.0] * int(TONE_GAP * RATE)
    pad = [0.0] * int(PAD * RATE)
    body = tone + (gap + tone) * (TONES - 1)
    samples = bytearray()
    for v in pad + body + pad:
        if v:
            v = v * scale + rng.random() - rng.random()   # dither against 8-bit distortion
        samples.append(max(1, min(254, 128 + round(v))))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(samples))


def write_signal(clips):
    """Writes the tones at the median loudness of the one-syllable clips."""
    levels = sorted(level_db(read_wav(os.path.join(DEFAULT_OUT, c.name + ".wav"))[4])
                    for c in clips if c.name in SYLLABLES)
    make_wrong_signal(os.path.join(SIGNAL_DIR, WRONG + ".wav"), levels[len(levels) // 2])


def check_signal(path, speech_db):
    """Problems with the wrong-answer signal, whose loudness should be near speech_db."""
    try:
        tag, channels, rate, bits, samples = read_wav(path)
    except (OSError, ValueError, struct.error) as e:
        return ["unreadable: %s" % e]
    if (tag, channels, rate, bits) != (1, 1, RATE, 8):
        return ["not PCM mono %d Hz 8-bit" % RATE]
    problems = []
    dur = len(samples) / RATE
    if not SIGNAL_LEN[0] <= dur <= SIGNAL_LEN[1]:
        problems.append("lasts %.3f s, want %.2f to %.2f s" % ((dur,) + SIGNAL_LEN))
    if 0 in samples or 255 in samples:
        problems.append("clipped (samples at full scale)")
    edge = int(0.02 * rate)
    if any(b != 128 for b in samples[:edge]) or any(b != 128 for b in samples[-edge:]):
        problems.append("does not begin and end with true silence")
    level = level_db(samples)
    if abs(level - speech_db) > SIGNAL_LEVEL_DB:
        problems.append("level %.1f dBFS, want within %.0f dB of the syllables' %.1f"
                        % (level, SIGNAL_LEVEL_DB, speech_db))
    return problems


# ---------------------------------------------------------------------------
# How different two clips sound.
#
# A clip becomes a sequence of short-time spectra: the energy in 20 bands spaced
# evenly on the mel scale from 100 Hz to 10 kHz, in frames of 256 samples
# (11.6 ms) every 128, in dB below the clip's loudest band and frame, floored
# 50 dB down.  Two clips are aligned by dynamic time warping, and their
# distance is the mean band difference of the three most different moments
# along the alignment.  Two syllables that share their vowel still differ
# strongly in the consonant or the glide; two clips of the same audio differ
# nowhere, and a voice that says ミャ as マ gives them a distance near 0.

FRAME, HOP, BANDS, FLOOR_DB = 256, 128, 20, 50.0


def _fft(values):
    """In-place iterative radix-2 FFT of a list of complex numbers."""
    n = len(values)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            values[i], values[j] = values[j], values[i]
    size = 2
    while size <= n:
        half = size // 2
        twiddles = [cmath.exp(-2j * math.pi * k / size) for k in range(half)]
        for start in range(0, n, size):
            for k in range(half):
                u = values[start + k]
                v = values[start + k + half] * twiddles[k]
                values[start + k] = u + v
                values[start + k + half] = u - v
        size *= 2
    return values


def _band_of_bins():
    def mel(f):
        return 2595 * math.log10(1 + f / 700)
    lo, hi = mel(100), mel(10000)
    edges = [700 * (10 ** ((lo + (hi - lo) * k / BANDS) / 2595) - 1) for k in range(BANDS + 1)]
    bands = []
    for b in range(FRAME // 2):
        f = b * RATE / FRAME
        bands.append(next((k for k in range(BANDS) if edges[k] <= f < edges[k + 1]), None))
    return bands


def spectra(samples):
    """Short-time band spectra (dB, see above) of 8-bit unsigned samples."""
    x = [b - 128 for b in samples]
    sound = [k for k, v in enumerate(x) if v]
    x = (x[sound[0]:sound[-1] + 1] if sound else []) + [0] * FRAME
    window = [0.5 - 0.5 * math.cos(2 * math.pi * k / FRAME) for k in range(FRAME)]
    bands = _band_of_bins()
    frames = []
    for start in range(0, len(x) - FRAME + 1, HOP):
        spectrum = _fft([complex(v * w) for v, w in zip(x[start:start + FRAME], window)])
        energy = [1e-9] * BANDS
        for b, band in enumerate(bands):
            if band is not None:
                energy[band] += abs(spectrum[b]) ** 2
        frames.append([10 * math.log10(e) for e in energy])
    top = max(max(f) for f in frames)
    return [[max(v - top, -FLOOR_DB) for v in f] for f in frames]


def spectral_distance(a, b):
    """Distance in dB between two clips' spectra (see above)."""
    d = [[sum(map(abs, map(operator.sub, fa, fb))) / BANDS for fb in b] for fa in a]
    n, m = len(a), len(b)
    inf = float("inf")
    cost = [[inf] * (m + 1) for _ in range(n + 1)]
    cost[0][0] = 0.0
    for i in range(1, n + 1):
        row, above, di = cost[i], cost[i - 1], d[i - 1]
        for j in range(1, m + 1):
            row[j] = di[j - 1] + min(above[j - 1], above[j], row[j - 1])
    steps = []
    i, j = n, m
    while i and j:
        steps.append(d[i - 1][j - 1])
        i, j = min(((i - 1, j - 1), (i - 1, j), (i, j - 1)), key=lambda p: cost[p[0]][p[1]])
    steps.sort(reverse=True)
    top = steps[:3]
    return sum(top) / len(top)


def too_alike(clips, out_dir):
    """Pairs of one-syllable clips of different readings whose audio is nearly the same, as
    (distance, name, name); also the smallest distance between different readings."""
    single = [c for c in clips if c.name in SYLLABLES]
    found = {}
    for c in single:
        path = os.path.join(out_dir, c.name + ".wav")
        try:
            found[c.name] = spectra(read_wav(path)[4])
        except (OSError, ValueError, struct.error):
            pass
    alike, nearest = [], None
    for k, a in enumerate(single):
        for b in single[k + 1:]:
            if a.name not in found or b.name not in found:
                continue
            # Clips of one reading may share their audio (ぢ and じ, づ and ず, ...).
            if romaji_to_phonemes(a.name) == romaji_to_phonemes(b.name):
                continue
            d = spectral_distance(found[a.name], found[b.name])
            if nearest is None or d < nearest[0]:
                nearest = (d, a.name, b.name)
            if d < MIN_APART_DB:
                alike.append((d, a.name, b.name))
    return sorted(alike), nearest

# ---------------------------------------------------------------------------
# Verification of the finished files.


def read_wav(path):
    """(format tag, channels, rate, bits, samples) of a RIFF WAVE file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a RIFF WAVE file")
    if struct.unpack("<I", data[4:8])[0] != len(data) - 8:
        raise ValueError("RIFF size does not match the file size")
    pos = 12
    fmt = None
    samples = None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif cid == b"data":
            if len(body) != size:
                raise ValueError("data chunk runs past the end of the file")
            samples = body
        pos += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise ValueError("fmt or data chunk missing")
    tag, channels, rate, byte_rate, align, bits = fmt
    if byte_rate != rate * align or align != channels * bits // 8:
        raise ValueError("inconsistent byte rate or block align")
    return tag, channels, rate, bits, samples


def check_clip(path, clip):
    """List of problems with one finished clip (empty when it is right)."""
    problems = []
    try:
        tag, channels, rate, bits, samples = read_wav(path)
    except (OSError, ValueError, struct.error) as e:
        return ["unreadable: %s" % e]
    if (tag, channels, rate, bits) != (1, 1, RATE, 8):
        problems.append("format tag %d, %d channel(s), %d Hz, %d bits; want PCM mono %d Hz 8-bit"
                        % (tag, channels, rate, bits, RATE))
        return problems
    n = len(samples)
    dur = n / rate
    lo, hi = MIN_LEN, MAX_LEN
    if clip.long:
        lo = max(lo, MIN_LONG)
    else:
        hi = min(hi, MAX_SHORT)
    lo = max(lo, clip.setting("min", 0.0))
    if not lo <= dur <= hi:
        problems.append("lasts %.3f s, want %.2f to %.2f s" % (dur, lo, hi))
    if n == 0:
        return problems + ["no samples"]
    peak = max(abs(b - 128) for b in samples)
    peak_db = 20 * math.log10(peak / 128) if peak else -999.0
    if not MIN_PEAK_DB <= peak_db <= MAX_PEAK_DB:
        problems.append("peak %.1f dBFS, want %.0f to %.0f" % (peak_db, MIN_PEAK_DB, MAX_PEAK_DB))
    if 0 in samples or 255 in samples:
        problems.append("clipped (samples at full scale)")
    edge = int(0.02 * rate)
    if any(b != 128 for b in samples[:edge]) or any(b != 128 for b in samples[-edge:]):
        problems.append("does not begin and end with true silence")
    sound = [k for k, b in enumerate(samples) if abs(b - 128) > 2]
    if sound:
        lead, trail = sound[0] / rate, (n - 1 - sound[-1]) / rate
        if lead > 0.12 or trail > 0.12:
            problems.append("silence not trimmed (%.3f s before, %.3f s after)" % (lead, trail))
    return problems


def check(out_dir, clips):
    """Verify every finished clip; print a summary; return True when all pass."""
    ok = True
    if len(clips) != CLIP_COUNT:
        print("table lists %d clips, want %d" % (len(clips), CLIP_COUNT))
        ok = False
    want = {c.name + ".wav" for c in clips}
    have = {f for f in os.listdir(out_dir)} if os.path.isdir(out_dir) else set()
    for f in sorted(want - have):
        print("missing: %s" % f)
        ok = False
    for f in sorted(have - want):
        print("not in the table: %s" % f)
        ok = False
    total = 0
    durs = []
    for c in clips:
        path = os.path.join(out_dir, c.name + ".wav")
        if not os.path.exists(path):
            continue
        total += os.path.getsize(path)
        for p in check_clip(path, c):
            print("%s: %s" % (c.name, p))
            ok = False
        try:
            durs.append((len(read_wav(path)[4]) / RATE, c.name))
        except (OSError, ValueError, struct.error):
            pass
    if total > MAX_TOTAL_BYTES:
        print("clips take %d bytes together, want at most %d" % (total, MAX_TOTAL_BYTES))
        ok = False
    if durs:
        durs.sort()
        print("%d clips, %d bytes, %.3f s (%s) to %.3f s (%s)"
              % (len(durs), total, durs[0][0], durs[0][1], durs[-1][0], durs[-1][1]))
    # One syllable is one short sound: a clip much longer than the others says a long vowel.
    syllables = sorted(x for x in durs if x[1] in SYLLABLES)
    if syllables:
        median = syllables[len(syllables) // 2][0]
        for dur, name in syllables:
            if dur > MAX_SYLLABLE_RATIO * median:
                print("%s: lasts %.3f s, more than %.1f times the %.3f s of a syllable "
                      "(a long vowel?)" % (name, dur, MAX_SYLLABLE_RATIO, median))
                ok = False
        print("one-syllable clips: %.3f s (%s) to %.3f s (%s), median %.3f s"
              % (syllables[0] + syllables[-1] + (median,)))
    levels = sorted(level_db(read_wav(os.path.join(out_dir, n + ".wav"))[4])
                    for _, n in syllables)
    if levels and os.path.abspath(out_dir) == DEFAULT_OUT:
        signal = os.path.join(SIGNAL_DIR, WRONG + ".wav")
        problems = check_signal(signal, levels[len(levels) // 2])
        for p in problems:
            print("%s: %s" % (os.path.relpath(signal, REPO), p))
            ok = False
    alike, nearest = too_alike(clips, out_dir)
    for d, a, b in alike:
        print("%s and %s: nearly the same audio (%.2f dB apart, want at least %.1f)"
              % (a, b, d, MIN_APART_DB))
        ok = False
    if nearest:
        print("different syllables: at least %.2f dB apart (%s, %s)" % nearest)
    print("check: %s" % ("ok" if ok else "FAILED"))
    return ok

# ---------------------------------------------------------------------------


def _write_test_wav(path, lead=PAD, speech=0.3, trail=PAD, peak=64,
                    rate=RATE, channels=1, width=1):
    """A stand-in clip: true silence, a tone with the given peak, silence."""
    silent = b"\x80" if width == 1 else b"\x00\x00"
    tone = bytearray()
    for k in range(int(speech * rate)):
        v = round(peak * math.sin(2 * math.pi * 440 * k / rate))
        tone += bytes([128 + v]) if width == 1 else struct.pack("<h", v * 256)
    body = silent * int(lead * rate) + bytes(tone) + silent * int(trail * rate)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(b"".join(body[i:i + width] * channels
                               for i in range(0, len(body), width)))


def selftest_check():
    """The clip check must pass a good clip and catch each kind of fault."""
    short = Clip("KA", "カ", {}, "", 0)
    slow = Clip("NN", "ン", {"min": "0.35"}, "", 0)
    long_ = Clip("BBAPA", "パ|バ", {}, "", 0)
    cases = [  # clip, how the stand-in is made, whether it must pass
        (short, {}, True),
        (long_, {"speech": 3.0}, True),
        (short, {"channels": 2}, False),
        (short, {"width": 2}, False),
        (short, {"rate": 44100}, False),
        (short, {"rate": 8000}, False),
        (short, {"peak": 127}, False),       # reaches 255: clipped, too loud
        (short, {"peak": 90}, False),        # -3 dBFS: too loud
        (short, {"peak": 30}, False),        # -12.6 dBFS: not normalised
        (short, {"lead": 0}, False),         # no true silence before
        (short, {"trail": 0.005}, False),    # too little true silence after
        (short, {"lead": 0.3}, False),       # silence not trimmed
        (short, {"speech": 0.08}, False),    # under 0.18 s in all
        (short, {"speech": 1.5}, False),     # a one-piece clip over 1.3 s
        (slow, {"speech": 0.2}, False),      # shorter than its min
        (slow, {"speech": 0.3}, True),
        (long_, {"speech": 0.6}, False),     # a long clip under 1 s
        (long_, {"speech": 8.5}, False),     # over 8 s
    ]
    bad = 0
    with tempfile.TemporaryDirectory(prefix="clipcheck.") as tmp:
        path = os.path.join(tmp, "t.wav")
        for clip, how, good in cases:
            _write_test_wav(path, **how)
            problems = check_clip(path, clip)
            if (not problems) != good:
                print("check_clip(%s, %s): %s" % (clip.name, how, problems or "passed"))
                bad += 1
        with open(path, "r+b") as f:     # a truncated data chunk
            f.truncate(os.path.getsize(path) - 10)
        if not check_clip(path, short):
            print("check_clip passed a truncated file")
            bad += 1
    return bad


def selftest_distance():
    """The distance must call a clip and a softer copy of it alike, and tell apart two
    sounds that share their end but begin differently (a consonant before a vowel)."""
    def clip(onset, level=1.0):
        rng = random.Random(5)
        samples = bytearray()
        for k in range(int(0.25 * RATE)):
            t = k / RATE
            if t < 0.05:
                v = 60 * (rng.random() - 0.5) if onset == "noise" else 60 * math.sin(2 * math.pi * 2500 * t)
            else:
                v = 80 * math.sin(2 * math.pi * 300 * t) + 30 * math.sin(2 * math.pi * 900 * t)
            samples.append(128 + round(v * level))
        return spectra(bytes(samples))

    bad = 0
    noise = clip("noise")
    if spectral_distance(noise, noise) != 0:
        print("spectral_distance: a clip is not 0 dB from itself")
        bad += 1
    cases = [(clip("noise", 0.8), True), (clip("tone"), False)]
    for other, alike in cases:
        d = spectral_distance(noise, other)
        if (d < MIN_APART_DB) != alike:
            print("spectral_distance: %.2f dB for a %s" % (d, "softer copy" if alike else "different onset"))
            bad += 1
    return bad


def selftest():
    cases = [  # reading, phonemes
        ("KA", "k a"), ("SI", "sh i"), ("TI", "ch i"), ("TU", "ts u"), ("HU", "f u"),
        ("ZI", "j i"), ("DI", "j i"), ("DU", "z u"), ("WO", "o"), ("NN", "N"),
        ("SYA", "sh a"), ("TYO", "ch o"), ("JYU", "j u"), ("DYA", "j a"), ("RYU", "ry u"),
        ("NIXTUPONN", "n i cl p o N"), ("HUXIIRUDO", "f i i r u d o"),
        ("UXEDEXINNGU", "w e d i N g u"), ("UXIZAADO", "w i z a a d o"),
        ("KOODEXINNGU", "k o o d i N g u"), ("INNTAHUXEESU", "i N t a f e e s u"),
        ("SENNSEI", "s e N s e i"), ("MAIKONNPYUUTA", "m a i k o N py u u t a"),
        ("SINNJYUKU", "sh i N j u k u"), ("NNA", "N a"),
    ]
    bad = 0
    for romaji, want in cases:
        got = " ".join(romaji_to_phonemes(romaji))
        if got != want:
            print("%s: got [%s], want [%s]" % (romaji, got, want))
            bad += 1
    same = [  # pairs that must compare equal, and pairs that must not
        ("t o u ky o u", "t o o ky o o", True), ("s e N s e i", "s e N s e e", True),
        ("k I k o e m a s U", "k i k o e m a s u", True), ("sil k a pau sil", "k a", True),
        ("k e e k i", "k e k i", False), ("h i cl sh i", "h i sh i", False),
        ("u e", "u u", False),
    ]
    for a, b, eq in same:
        if (comparable(a.split()) == comparable(b.split())) != eq:
            print("comparable(%s) %s comparable(%s)?" % (a, "==" if eq else "!=", b))
            bad += 1
    for romaji in ("XA", "KQ", "NNX"):
        try:
            romaji_to_phonemes(romaji)
            print("%s: accepted, want an error" % romaji)
            bad += 1
        except ValueError:
            pass
    bad += selftest_check()
    bad += selftest_distance()
    print("selftest: %s" % ("ok" if not bad else "%d FAILED" % bad))
    return bad == 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--voice", default=DEFAULT_VOICE, help="HTS voice file (default: %(default)s)")
    ap.add_argument("--dict", default=DEFAULT_DICT, help="Open JTalk dictionary folder")
    ap.add_argument("--out", default=DEFAULT_OUT, help="output folder (default: %(default)s)")
    ap.add_argument("--only", help="comma-separated clip names to rebuild")
    ap.add_argument("--readings", help="where to record what the voice said (default: "
                    "readings.txt beside this script when voice and output folder "
                    "are the defaults, else nowhere)")
    ap.add_argument("--check", action="store_true", help="only verify the finished clips")
    ap.add_argument("--signal", action="store_true",
                    help="only make the wrong-answer tones (kana/clips/signals), then check")
    ap.add_argument("--selftest", action="store_true", help="test the romaji rules and the clip check, and exit")
    ap.add_argument("voice_pos", nargs="?", metavar="VOICE", help="same as --voice")
    args = ap.parse_args()

    if args.selftest:
        return 0 if selftest() else 1
    clips = read_table()
    if args.check:
        return 0 if check(args.out, clips) else 1
    if args.signal:
        write_signal(clips)
        return 0 if check(DEFAULT_OUT, clips) else 1

    voice = args.voice_pos or args.voice
    for tool in ("open_jtalk", "sox", "soxi"):
        if not shutil.which(tool):
            sys.exit("%s not found (Debian: apt-get install open-jtalk open-jtalk-mecab-naist-jdic sox)" % tool)
    if not os.path.isfile(voice):
        sys.exit("voice file not found: %s" % voice)
    if not os.path.isdir(args.dict):
        sys.exit("Open JTalk dictionary not found: %s" % args.dict)
    for c in clips:  # fail early on a reading that cannot be spelt
        try:
            romaji_to_phonemes(c.expect)
        except ValueError as e:
            sys.exit("%s (line %d): %s" % (c.name, c.line, e))

    todo = clips
    if args.only:
        names = set(args.only.upper().split(","))
        unknown = names - {c.name for c in clips}
        if unknown:
            sys.exit("not in the table: %s" % ", ".join(sorted(unknown)))
        todo = [c for c in clips if c.name in names]
    os.makedirs(args.out, exist_ok=True)
    readings = args.readings
    if readings is None and os.path.abspath(args.out) == DEFAULT_OUT \
            and os.path.abspath(voice) == DEFAULT_VOICE:
        readings = READINGS
    old = {}
    if readings and os.path.exists(readings):
        with open(readings, encoding="utf-8") as f:
            for line in f:
                if not line.startswith("#") and "\t" in line:
                    old[line.split("\t", 1)[0]] = line
    with tempfile.TemporaryDirectory(prefix="clips.") as work:
        for c in todo:
            got, words = build_clip(c, voice, args.dict, work, args.out)
            old[c.name] = "%s\t%s\t%s\t%s\n" % (c.name, "|".join(c.pieces), got, " ".join(words))
            print("%-18s %s" % (c.name, got))
    if os.path.abspath(args.out) == DEFAULT_OUT:
        write_signal(clips)
    if not readings:
        return 0 if check(args.out, clips) else 1
    with open(readings, "w", encoding="utf-8") as f:
        f.write("# What Open JTalk said for each clip (written by make_clips.py):\n"
                "# name, text fed, phonemes (pauses dropped; capital I, U are\n"
                "# devoiced), and each word as word=reading:accent/morae\n")
        for c in clips:
            if c.name in old:
                f.write(old[c.name])
    return 0 if check(args.out, clips) else 1


if __name__ == "__main__":
    sys.exit(main())
