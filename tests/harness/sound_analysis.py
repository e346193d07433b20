"""What a recording of the sink holds: bursts of sound and how they compare with the clips.

A recording is mono 16-bit PCM at RATE. A sample is sound where the signal's RMS over the
WINDOW around it is over LEVEL (-42 dBFS, one step of an 8-bit clip): a level, not single
samples, since a resampling server (PipeWire runs at 48 kHz) lifts the odd sample of a clip's
faint tail over any fixed line by a varying amount, depending on where the play fell in its
cycle. A burst is a stretch from a sounding sample to a sounding sample with no silence in it
as long as the gap it is split at; its length runs from its first to its last sounding
sample. A clip's own sounding length is measured the same way on its WAV file, so a burst that
played the clip whole has the clip's length to within a few samples, whatever the server
resampled.

Only the standard library: the tests run on a bare Python.
"""

import array
import itertools
import math
import sys
import wave

RATE = 22050
LEVEL = 256
WINDOW = 0.002


def to_samples(data):
    """Signed 16-bit little-endian bytes as an array of ints."""
    samples = array.array("h", data[:len(data) - len(data) % 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


class Clip:
    """A WAV file (8-bit unsigned or 16-bit signed, mono) as the recording would hold it."""

    def __init__(self, path):
        self.path = path
        with wave.open(path, "rb") as w:
            if w.getnchannels() != 1 or w.getsampwidth() not in (1, 2):
                raise ValueError(f"{path}: not a mono 8- or 16-bit WAV file")
            self.rate = w.getframerate()
            data = w.readframes(w.getnframes())
            width = w.getsampwidth()
        if width == 1:
            self.samples = array.array("h", ((b - 128) << 8 for b in data))
        else:
            self.samples = to_samples(data)
        runs = sounding_runs(self.samples, 1, self.rate)
        if not runs:
            raise ValueError(f"{path}: no sound in it")
        self.first, self.last = runs[0][0], runs[-1][1]
        # The longest silence inside the clip: a burst of it is split only at longer gaps.
        self.longest_gap = max((b[0] - a[1] for a, b in zip(runs, runs[1:])), default=0) / self.rate

    @property
    def length(self):
        """Seconds from the first to the last sounding sample."""
        return (self.last - self.first) / self.rate

    def at_rate(self, rate):
        """The sounding part resampled to rate (linear interpolation; enough to compare
        shapes, not to listen to)."""
        part = self.samples[self.first:self.last + 1]
        if rate == self.rate:
            return array.array("h", part)
        step = self.rate / rate
        out = array.array("h")
        for k in range(int((len(part) - 1) / step) + 1):
            pos = k * step
            i = int(pos)
            frac = pos - i
            nxt = part[i + 1] if i + 1 < len(part) else part[i]
            out.append(int(part[i] * (1 - frac) + nxt * frac))
        return out


def envelope(samples, rate=RATE):
    """The RMS over WINDOW centred on each sample."""
    half = max(1, int(WINDOW * rate / 2))
    n = len(samples)
    sums = [0]
    sums.extend(itertools.accumulate(v * v for v in samples))
    return [math.sqrt((sums[min(n, k + half + 1)] - sums[max(0, k - half)]) / (2 * half + 1))
            for k in range(n)]


def sounding_runs(samples, min_gap, rate=RATE, level=LEVEL):
    """(first, last) sample index of each run of sound, runs closer than min_gap samples
    joined."""
    runs = []
    start = last = None
    for k, v in enumerate(envelope(samples, rate)):
        if v > level:
            if start is None:
                start = k
            elif k - last > min_gap:
                runs.append((start, last))
                start = k
            last = k
    if start is not None:
        runs.append((start, last))
    return runs


class Burst:
    def __init__(self, first, last, samples, lead):
        self.first, self.last = first, last  # indices of its sounding ends in the recording
        # The burst's samples with what the recording held just around it; its first
        # sounding sample at index lead.
        self.samples, self.lead = samples, lead

    @property
    def length(self):
        return (self.last - self.first) / RATE

    def __repr__(self):
        return f"<burst {self.first / RATE:.3f}-{self.last / RATE:.3f} s, {self.length:.3f} s>"


def bursts(samples, offset, gap, margin=0.02):
    """The bursts in samples (which start at recording index offset), split at silences of
    at least gap seconds."""
    pad = int(margin * RATE)
    found = []
    for a, b in sounding_runs(samples, int(gap * RATE)):
        begin = max(0, a - pad)
        found.append(Burst(offset + a, offset + b, samples[begin:b + pad + 1], a - begin))
    return found


def split_gap(clip):
    """The silence that ends a burst of clip: longer than any silence inside it."""
    return max(0.03, clip.longest_gap + 0.02)


def correlation(samples, at, reference):
    """The normalised correlation of reference with samples from index at on (what lies
    outside samples counts as silence): 1 for the same shape at any level."""
    part = samples[max(0, at):max(0, at + len(reference))]
    ref = reference[max(0, -at):max(0, -at) + len(part)]
    ref_energy = math.sqrt(sum(v * v for v in reference)) or 1.0
    energy = math.sqrt(sum(v * v for v in part)) or 1.0
    return sum(map(int.__mul__, part, ref)) / (energy * ref_energy)


def likeness(burst, reference, search=0.003):
    """How much of the shape of reference (a clip's sounding part at RATE) the burst has, its
    start placed at the burst's first sounding sample give or take search seconds: the best
    normalised correlation. A garbled, clipped or stuck play comes out far below 0.9."""
    span = int(search * RATE)
    return max(correlation(burst.samples, burst.lead + lag, reference)
               for lag in range(-span, span + 1))


def find_onset(burst_samples, reference, begin, end, head=0.03):
    """Where between indices begin and end of the burst the reference starts, by the best
    match of its first head seconds: (index, likeness)."""
    template = reference[:int(head * RATE)]
    ref_energy = math.sqrt(sum(v * v for v in template)) or 1.0
    n = len(template)
    found, best = None, 0.0
    for lag in range(max(0, begin), min(end, len(burst_samples) - n) + 1):
        part = burst_samples[lag:lag + n]
        energy = math.sqrt(sum(v * v for v in part)) or 1.0
        score = sum(map(int.__mul__, part, template)) / (energy * ref_energy)
        if score > best:
            found, best = lag, score
    return found, best


# A play is whole when its burst lasts this much of the clip, and of the clip's shape when
# its normalised correlation with it is at least LIKE.
WHOLE = 0.95
LIKE = 0.9


# A faint tail's level comes out of a resampling server a fraction of a decibel lower or higher
# than the file's, which moves where it crosses LEVEL by several milliseconds; whether a play
# reached its clip's end is judged at this much lower a level, whether it ran on past it at LEVEL.
TAIL_TOLERANCE_DB = 1.5


def heard_length(burst):
    """The burst's sounding length measured TAIL_TOLERANCE_DB below LEVEL."""
    level = LEVEL * 10 ** (-TAIL_TOLERANCE_DB / 20)
    runs = sounding_runs(burst.samples, len(burst.samples), level=level)
    return (runs[-1][1] - runs[0][0]) / RATE if runs else 0.0


def judge_plays(found, clip, count):
    """What is wrong with the bursts found for count plays of clip: a list of faults, empty
    when each play came out whole and in shape; and each burst's likeness to the clip."""
    faults, shapes = [], []
    if len(found) != count:
        faults.append(f"{len(found)} bursts of sound for {count} plays")
    reference = clip.at_rate(RATE)
    for k, burst in enumerate(found):
        ratio = burst.length / clip.length
        shape = likeness(burst, reference)
        shapes.append(shape)
        heard = f"burst {k + 1}: {burst.length:.3f} s of the clip's {clip.length:.3f} s ({ratio:.0%})"
        if max(ratio, heard_length(burst) / clip.length) < WHOLE or ratio > 1 / WHOLE:
            faults.append(f"{heard}, likeness {shape:.2f}")
        elif shape < LIKE:
            faults.append(f"{heard} but not of its shape (likeness {shape:.2f})")
    return faults, shapes


def judge_cut(samples, first, second, delay):
    """What is wrong with a play of clip second started delay seconds after clip first, in
    samples (the recording from the first sound on to a little past the last): second must be heard from
    about then on, whole and alone. Returns the faults and what was heard."""
    reference = second.at_rate(RATE)
    # The second play starts about delay after the first; the two plays' latencies may
    # differ by a little.
    onset, score = find_onset(samples, reference, int((delay - 0.06) * RATE),
                              int((delay + 0.15) * RATE))
    if onset is None or score < LIKE:
        return [f"the second clip is not heard after its start (best match {score:.2f})"], ""
    # samples may run on a little past the last sounding sample: the end is found here, at
    # LEVEL for running on, TAIL_TOLERANCE_DB lower for reaching the clip's end.
    end = max((b for _, b in sounding_runs(samples, len(samples))), default=len(samples) - 1)
    low = LEVEL * 10 ** (-TAIL_TOLERANCE_DB / 20)
    end_low = max((b for _, b in sounding_runs(samples, len(samples), level=low)), default=end)
    heard = (end - onset) / RATE
    summary = (f"{onset / RATE:.3f} s of the first clip ({first.length:.3f} s), then "
               f"{heard:.3f} s of the second ({second.length:.3f} s)")
    faults = []
    if max(heard, (end_low - onset) / RATE) < WHOLE * second.length:
        faults.append(f"the second clip sounded {heard:.3f} s of its {second.length:.3f} s")
    elif heard > second.length / WHOLE:
        faults.append(f"{heard:.3f} s of sound after the second clip began: the first went "
                      "on under it")
    shape = max(correlation(samples, onset + lag, reference) for lag in range(-20, 21))
    if shape < LIKE:
        faults.append(f"the sound after the second clip began is not that clip alone "
                      f"(likeness {shape:.2f})")
    return faults, summary
