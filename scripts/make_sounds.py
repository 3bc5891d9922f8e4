#!/usr/bin/env python3
"""Synthesise the two short sound effects of the lesson.

Writes (PCM WAV, 16-bit, mono, 22050 Hz):
  resources/sounds/Bravo.wav   - bright rising chime (right answer), ~0.6 s
  resources/sounds/SonMCM.wav  - short low buzz (wrong answer), ~0.5 s

Pure standard library (wave, struct, math); the output is deterministic,
so running the script again produces byte-identical files.
"""

import math
import os
import struct
import wave

RATE = 22050
PEAK_DBFS = -3.0


def smoothstep(x):
    """0..1 -> 0..1, zero slope at both ends (click-free fades)."""
    x = min(max(x, 0.0), 1.0)
    return x * x * (3.0 - 2.0 * x)


def apply_fades(samples, fade_in, fade_out):
    n = len(samples)
    n_in = max(1, int(fade_in * RATE))
    n_out = max(1, int(fade_out * RATE))
    out = []
    for i, s in enumerate(samples):
        g = 1.0
        if i < n_in:
            g *= smoothstep(i / n_in)
        if i >= n - n_out:
            g *= smoothstep((n - 1 - i) / n_out)
        out.append(s * g)
    return out


def normalise(samples, peak_dbfs=PEAK_DBFS):
    peak = max(abs(s) for s in samples) or 1.0
    target = 10.0 ** (peak_dbfs / 20.0)
    k = target / peak
    return [s * k for s in samples]


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for s in samples:
        v = int(round(s * 32767.0))
        v = max(-32768, min(32767, v))
        frames += struct.pack('<h', v)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def bravo():
    """Three rising bell-like notes (C6, E6, G6) with harmonics and decay."""
    duration = 0.62
    n = int(duration * RATE)
    notes = [  # (start time s, frequency Hz, gain)
        (0.00, 1046.50, 0.80),
        (0.09, 1318.51, 0.85),
        (0.18, 1567.98, 1.00),
    ]
    partials = [(1.0, 1.0), (2.0, 0.35), (3.0, 0.12), (4.01, 0.05)]
    attack = 0.006
    tau = 0.16  # exponential decay time constant
    out = [0.0] * n
    for start, freq, gain in notes:
        i0 = int(start * RATE)
        for i in range(i0, n):
            t = (i - i0) / RATE
            env = smoothstep(t / attack) * math.exp(-t / tau)
            if env < 1e-5 and t > attack:
                break
            s = 0.0
            for mult, amp in partials:
                f = freq * mult
                if f >= RATE / 2:
                    continue
                # higher partials die away faster: brighter onset, mellow tail
                s += amp * math.exp(-t * (mult - 1.0) * 4.0) * math.sin(2.0 * math.pi * f * t)
            out[i] += gain * env * s
    out = apply_fades(out, 0.003, 0.06)
    return normalise(out)


def buzz():
    """Low, softened square-ish buzz around 130 Hz with a slight downward bend."""
    duration = 0.5
    n = int(duration * RATE)
    f0 = 130.0
    max_harm = 25  # band-limited: 25 * 130 Hz = 3.25 kHz
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (1.0 - 0.06 * t / duration)  # slight falling pitch
        phase += 2.0 * math.pi * f / RATE
        s = 0.0
        for k in range(1, max_harm + 1, 2):  # odd harmonics -> square
            sigma = math.cos(0.5 * math.pi * k / (max_harm + 1))  # soften the top
            s += sigma * math.sin(k * phase) / k
        # a little even content (sawtooth-ish colour)
        s += 0.25 * math.sin(2.0 * phase) / 2.0
        # gentle amplitude wobble gives a "bzzz" character
        s *= 0.85 + 0.15 * math.sin(2.0 * math.pi * 18.0 * t)
        out.append(s)
    out = apply_fades(out, 0.015, 0.08)
    return normalise(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sounds = os.path.join(root, 'resources', 'sounds')
    write_wav(os.path.join(sounds, 'Bravo.wav'), bravo())
    write_wav(os.path.join(sounds, 'SonMCM.wav'), buzz())
    print('wrote', os.path.join(sounds, 'Bravo.wav'))
    print('wrote', os.path.join(sounds, 'SonMCM.wav'))


if __name__ == '__main__':
    main()
