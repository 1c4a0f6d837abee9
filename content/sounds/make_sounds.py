#!/usr/bin/env python3
"""Makes the game's small sound-effect clips (mono, 16-bit, 22050 Hz).

Run from anywhere: python3 content/sounds/make_sounds.py
The output is deterministic, so the committed files only change when this does.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def envelope(i, n, attack=0.005, release=0.5):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    return a * math.exp(-t / (release * n / RATE + 1e-9) * 3)


def button_click():
    n = int(RATE * 0.05)
    return [0.6 * envelope(i, n, 0.001, 0.3) * math.sin(2 * math.pi * 1800 * i / RATE) for i in range(n)]


def player_eat():
    rng = random.Random(7)
    out = []
    for bite in range(3):  # three crunches
        n = int(RATE * 0.08)
        out += [0.5 * envelope(i, n, 0.002, 0.4) * (rng.uniform(-1, 1) * 0.7 + 0.3 * math.sin(2 * math.pi * 220 * i / RATE))
                for i in range(n)]
        out += [0.0] * int(RATE * 0.04)
    return out


def reward_chime():
    out = []
    for freq in (784.0, 988.0, 1319.0):  # G5, B5, E6
        n = int(RATE * 0.12)
        out += [0.45 * envelope(i, n, 0.003, 0.8) * math.sin(2 * math.pi * freq * i / RATE) for i in range(n)]
    return out


if __name__ == "__main__":
    write("button_click", button_click())
    write("player_eat", player_eat())
    write("reward_chime", reward_chime())
