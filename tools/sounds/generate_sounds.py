#!/usr/bin/env python3
"""Synthesises the game's sounds into resources/sounds/ (22050 Hz, mono, 16-bit WAV).

Every sound is made here from oscillators and seeded noise, so the output is the same on every run.
Loops end where they begin: their last part is cross-faded into their start.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(dst, src, at=0, gain=1.0):
    for i, v in enumerate(src):
        j = at + i
        if 0 <= j < len(dst):
            dst[j] += v * gain
    return dst


def envelope(sound, attack, release, hold_curve=None):
    n = len(sound)
    a, r = samples(attack), samples(release)
    for i in range(n):
        g = 1.0
        if a and i < a:
            g = i / a
        if r and i >= n - r:
            g = min(g, (n - i) / r)
        if hold_curve:
            g *= hold_curve(i / n)
        sound[i] *= g
    return sound


def lowpass(sound, cutoff):
    k = 1 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = []
    for v in sound:
        y += k * (v - y)
        out.append(y)
    return out


def highpass(sound, cutoff):
    low = lowpass(sound, cutoff)
    return [v - l for v, l in zip(sound, low)]


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(samples(seconds))]


def tone(freq_at, seconds, harmonics=((1, 1.0),), phase=0.0):
    """A tone whose frequency may change: freq_at(t) in Hz; harmonics as (multiple, amplitude)."""
    out = []
    p = phase
    for i in range(samples(seconds)):
        t = i / RATE
        out.append(sum(a * math.sin(p * m) for m, a in harmonics))
        p += TAU * freq_at(t) / RATE
    return out


def normalise(sound, peak=0.8):
    top = max((abs(v) for v in sound), default=0.0) or 1.0
    return [v * peak / top for v in sound]


def make_loop(sound, fade_seconds):
    """Cross-fades the tail into the head so the sound repeats without a seam."""
    f = samples(fade_seconds)
    body = sound[: len(sound) - f]
    tail = sound[len(sound) - f :]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + tail[i] * (1 - w)
    return body


def engine(seconds, rpm_hz, cylinders, rumble_cutoff, rng, rough=0.15, fade=0.25):
    """A combustion engine: firing pulses at rpm_hz * cylinders / 2, body resonance and noise."""
    fire = rpm_hz * cylinders / 2
    n = samples(seconds + fade)
    out = [0.0] * n
    p = 0.0
    for i in range(n):
        jitter = 1 + rough * 0.05 * math.sin(TAU * 0.7 * i / RATE)
        p += TAU * fire * jitter / RATE
        pulse = max(0.0, math.sin(p)) ** 6
        out[i] = pulse + 0.35 * math.sin(p * 0.5) + 0.2 * math.sin(p * 2)
    hiss = lowpass(noise(seconds + fade, rng), rumble_cutoff * 2)
    out = [v + rough * h * 3 for v, h in zip(out, hiss)]
    out = lowpass(out, rumble_cutoff)
    return normalise(make_loop(out, fade), 0.7)


def horn(rng):
    del rng
    s = [a + b for a, b in zip(tone(lambda t: 349, 1.1, ((1, 1), (2, 0.5), (3, 0.35), (4, 0.2))),
                               tone(lambda t: 440, 1.1, ((1, 1), (2, 0.5), (3, 0.3), (5, 0.15))))]
    s = [math.tanh(1.8 * v) for v in s]
    return normalise(envelope(lowpass(s, 2500), 0.03, 0.12), 0.75)


def engine_start(rng):
    crank = tone(lambda t: 9 + 6 * t, 0.9, ((1, 1), (2, 0.6), (7, 0.15)))
    crank = [max(0.0, v) ** 2 for v in crank]
    crank = mix_into(crank, lowpass(noise(0.9, rng), 900), gain=0.3)
    crank = envelope(crank, 0.05, 0.05)
    catch = engine(1.2, 14, 6, 500, rng, fade=0.05)
    catch = envelope(catch, 0.08, 0.35, lambda x: 1.2 - 0.4 * x)
    out = silence(2.0)
    mix_into(out, crank, 0, 0.6)
    mix_into(out, catch, samples(0.75), 1.0)
    return normalise(lowpass(out, 1400), 0.75)


def engine_stop(rng):
    def rpm(t):
        return 14 * max(0.25, 1 - t / 1.1)

    s = tone(lambda t: rpm(t) * 3, 1.3, ((1, 1), (0.5, 0.5), (2, 0.3)))
    s = [max(0.0, v) ** 3 for v in s]
    s = mix_into(s, lowpass(noise(1.3, rng), 400), gain=0.15)
    s = envelope(s, 0.01, 0.5, lambda x: 1 - 0.7 * x)
    return normalise(lowpass(s, 700), 0.7)


def click(seconds, freq, rng, brightness=4000):
    body = tone(lambda t: freq, seconds, ((1, 1), (2.7, 0.4)))
    snap = highpass(noise(seconds, rng), brightness * 0.5)
    s = [b * math.exp(-i / (RATE * seconds * 0.2)) + 0.6 * n * math.exp(-i / (RATE * 0.004))
         for i, (b, n) in enumerate(zip(body, snap))]
    return normalise(envelope(s, 0.0005, 0.01), 0.7)


def indicator_tick(rng):
    s = silence(0.12)
    mix_into(s, click(0.05, 1800, rng), 0)
    mix_into(s, click(0.04, 1300, rng), samples(0.06), 0.6)
    return normalise(s, 0.6)


def button_click(rng):
    return click(0.07, 2400, rng, 6000)


def air_hiss(seconds, rng, cutoff_lo, cutoff_hi):
    n = noise(seconds, rng)
    return [a - b for a, b in zip(lowpass(n, cutoff_hi), lowpass(n, cutoff_lo))]


def suspension(rng):
    hiss = air_hiss(1.75, rng, 500, 5000)
    pump = tone(lambda t: 95, 1.75, ((1, 1), (2, 0.4), (3, 0.2)))
    s = [0.6 * h + 0.25 * p for h, p in zip(hiss, pump)]
    return normalise(make_loop(s, 0.25), 0.55)


def suspension_stop(rng):
    hiss = air_hiss(0.6, rng, 800, 7000)
    hiss = envelope(hiss, 0.005, 0.4, lambda x: math.exp(-4 * x))
    thump = tone(lambda t: 70 - 30 * t, 0.25, ((1, 1), (2, 0.3)))
    thump = envelope(thump, 0.002, 0.15)
    s = silence(0.7)
    mix_into(s, hiss, 0, 0.8)
    mix_into(s, thump, 0, 0.9)
    return normalise(s, 0.65)


def metal_hit(seconds, partials, rng, decay):
    s = [0.0] * samples(seconds)
    for freq, amp in partials:
        ph = rng.uniform(0, TAU)
        for i in range(len(s)):
            s[i] += amp * math.sin(ph + TAU * freq * i / RATE) * math.exp(-i / (RATE * decay))
    return s


def door_clunk(rng):
    thud = tone(lambda t: 85 - 40 * t, 0.35, ((1, 1), (2, 0.4)))
    thud = envelope(thud, 0.002, 0.2, lambda x: math.exp(-6 * x))
    latch = metal_hit(0.2, ((1150, 0.5), (1730, 0.3), (2610, 0.2)), rng, 0.03)
    s = silence(0.45)
    mix_into(s, thud, 0, 1.0)
    mix_into(s, latch, samples(0.015), 0.5)
    mix_into(s, lowpass(noise(0.05, rng), 2000), 0, 0.3)
    return normalise(s, 0.75)


def coupling_clunk(rng):
    clank = metal_hit(0.6, ((310, 0.8), (523, 0.5), (797, 0.4), (1241, 0.25), (1866, 0.15)), rng, 0.12)
    thud = envelope(tone(lambda t: 60, 0.3, ((1, 1), (2, 0.5))), 0.002, 0.25, lambda x: math.exp(-5 * x))
    s = silence(0.65)
    mix_into(s, clank, 0, 0.7)
    mix_into(s, thud, 0, 1.0)
    mix_into(s, click(0.03, 3000, rng), 0, 0.4)
    return normalise(s, 0.8)


def lift_hum(rng):
    hum = tone(lambda t: 100, 2.25, ((1, 1), (2, 0.5), (3, 0.35), (4, 0.15), (6, 0.08)))
    whirr = lowpass(noise(2.25, rng), 1200)
    s = [h * (1 + 0.1 * math.sin(TAU * 4 * i / RATE)) + 0.15 * w for i, (h, w) in enumerate(zip(hum, whirr))]
    return normalise(make_loop(s, 0.25), 0.55)


def hydraulic_whine(rng):
    whine = tone(lambda t: 720 + 12 * math.sin(TAU * 0.8 * t), 2.25, ((1, 1), (2, 0.3), (3, 0.12)))
    ripple = tone(lambda t: 45, 2.25)
    flow = air_hiss(2.25, rng, 300, 3000)
    s = [w * (0.7 + 0.3 * r) * 0.5 + 0.4 * f for w, r, f in zip(whine, ripple, flow)]
    return normalise(make_loop(s, 0.25), 0.5)


def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def music(rng):
    """A calm 24 s loop at 80 beats a minute: soft pad chords, a bass and a slow arpeggio."""
    del rng
    beat = 60 / 80
    length = samples(32 * beat)
    tail = samples(1.5)
    out = [0.0] * (length + tail)
    chords = [(48, (60, 64, 67, 72)), (45, (57, 60, 64, 69)), (41, (57, 60, 65, 69)), (43, (55, 59, 62, 67))]
    bar = 4 * beat
    for c, (bass, notes) in enumerate(chords):
        start = c * 2 * bar
        for m in notes:
            pad = tone(lambda t, f=note_hz(m): f * (1 + 0.002 * math.sin(TAU * 0.3 * t)),
                       2 * bar, ((1, 1), (2, 0.25), (3, 0.08)))
            mix_into(out, envelope(pad, 0.8, 1.2), samples(start), 0.09)
        for b in range(2):
            low = tone(lambda t, f=note_hz(bass - 12): f, bar, ((1, 1), (2, 0.3)))
            mix_into(out, envelope(low, 0.05, 0.9, lambda x: math.exp(-1.5 * x)), samples(start + b * bar), 0.22)
        for k in range(16):
            m = notes[[0, 1, 2, 3, 2, 1, 3, 2][k % 8]] + 12
            pluck = tone(lambda t, f=note_hz(m): f, beat * 1.5, ((1, 1), (2, 0.2), (4, 0.05)))
            pluck = envelope(pluck, 0.005, 0.3, lambda x: math.exp(-4 * x))
            mix_into(out, pluck, samples(start + k * beat / 2), 0.07)
    # The last notes ring past the loop's end: fold them into its start.
    for i in range(tail):
        out[i] += out[length + i]
    return normalise(lowpass(out[:length], 3500), 0.6)


SOUNDS = {
    "engine_truck": lambda rng: engine(2.0, 13, 6, 420, rng),
    "engine_crane": lambda rng: engine(2.0, 11, 8, 360, rng, rough=0.2),
    "engine_loader": lambda rng: engine(2.0, 16, 4, 520, rng, rough=0.25),
    "horn": horn,
    "engine_start": engine_start,
    "engine_stop": engine_stop,
    "indicator_tick": indicator_tick,
    "suspension": suspension,
    "suspension_stop": suspension_stop,
    "door_clunk": door_clunk,
    "lift_hum": lift_hum,
    "hydraulic_whine": hydraulic_whine,
    "button_click": button_click,
    "coupling_clunk": coupling_clunk,
    "music_calm": music,
}


def write_wav(path, sound):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in sound)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for i, (name, make) in enumerate(sorted(SOUNDS.items())):
        write_wav(os.path.join(out_dir, name + ".wav"), make(random.Random(1000 + i)))
        print(name)


if __name__ == "__main__":
    main()
