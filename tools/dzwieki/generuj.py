#!/usr/bin/env python3
"""Synthesises the station's fifteen sound clips into data/ (16-bit PCM mono WAV files).

    python3 tools/dzwieki/generuj.py [katalog]

Run by hand whenever a clip's sound changes; the files are kept in the repository and embedded
into the program. Every clip has the name, length and sample rate the wave list expects of it
(sound/ListaFal.h). A looped clip is rendered on a ring: whatever rings on past its end is added
back at its beginning, so the loop joins without a click. The noise comes from a fixed seed, so
the files come out the same on every run.
"""
import math
import os
import random
import struct
import sys

CZESTOTLIWOSC = 44100
SZCZYT = 0.5  # loudest sample of a clip, as a fraction of full scale: leaves room for mixing
PI2 = 2.0 * math.pi


class Klip:
    """Samples of one clip as floats in [-1, 1]; `petla` wraps what sounds past the end."""

    def __init__(self, sekundy, petla, czestotliwosc=CZESTOTLIWOSC):
        self.fs = czestotliwosc
        self.n = int(round(sekundy * czestotliwosc))
        self.petla = petla
        self.p = [0.0] * self.n

    def dodaj(self, start, probki):
        """Adds samples from second `start` on; past the end they wrap (loop) or are dropped."""
        i0 = int(round(start * self.fs))
        for k, v in enumerate(probki):
            i = i0 + k
            if i >= self.n:
                if not self.petla:
                    break
                i %= self.n
            self.p[i] += v

    def normuj(self, szczyt=SZCZYT):
        m = max(abs(v) for v in self.p) or 1.0
        self.p = [v * szczyt / m for v in self.p]

    def zapisz(self, sciezka):
        dane = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in self.p)
        fmt = struct.pack("<HHIIHH", 1, 1, self.fs, self.fs * 2, 2, 16)
        riff = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(dane)) + dane
        with open(sciezka, "wb") as f:
            f.write(b"RIFF" + struct.pack("<I", len(riff)) + riff)


# ---- building blocks ------------------------------------------------------------------------

def ton(fs, sekundy, hz, narost=0.004, zanik=0.004):
    """A sine tone with short linear ramps at both ends (no click where it starts and stops)."""
    n = int(round(sekundy * fs))
    a, b = max(1, int(narost * fs)), max(1, int(zanik * fs))
    return [math.sin(PI2 * hz * i / fs) * min(1.0, i / a, (n - i) / b) for i in range(n)]


def uderzenie(fs, czesci, los, szum=0.0):
    """One hammer blow on a gong: decaying inharmonic partials (hz, loudness, decay time) and a
    short burst of noise for the hammer's contact. It rings for seven of its longest decay times
    and fades out over the last of them, so it never stops with a click."""
    dlugi = max(tau for _, _, tau in czesci)
    n = int(round(7 * dlugi * fs))
    wygaszanie = dlugi * fs
    wynik = []
    for i in range(n):
        t = i / fs
        v = sum(g * math.exp(-t / tau) * math.sin(PI2 * hz * t) for hz, g, tau in czesci)
        if szum and t < 0.003:
            v += szum * (los.random() * 2 - 1) * (1 - t / 0.003)
        wynik.append(v * min(1.0, (n - i) / wygaszanie))
    return wynik


def trzask_szumu(fs, sekundy, los, tau, filtr=0.0):
    """A burst of noise dying away (a click or crackle); `filtr` smooths it (0: raw, near 1: dull)."""
    n = int(round(sekundy * fs))
    wynik, poprz = [], 0.0
    for i in range(n):
        s = los.random() * 2 - 1
        poprz = filtr * poprz + (1 - filtr) * s
        wynik.append(poprz * math.exp(-i / fs / tau))
    return wynik


# Partials of the gongs, as ratios to the fundamental with their loudness and decay: a thick
# steel gong (the line block's bell), a small bright bell (the crossing's) and the telephone's
# pair of bells.
GONG_BLOKADY = [(1.0, 1.0, 0.45), (2.32, 0.55, 0.30), (4.25, 0.35, 0.18), (6.63, 0.18, 0.10)]
DZWONEK_PRZEJAZDU = [(1.0, 1.0, 0.25), (2.76, 0.45, 0.12), (5.40, 0.25, 0.06)]
DZWONEK_TELEFONU = [(1.0, 1.0, 0.30), (2.41, 0.40, 0.15), (3.98, 0.20, 0.08)]


def czesci(wzor, podstawowa):
    return [(r * podstawowa, g, tau) for r, g, tau in wzor]


def dzwonek_elektryczny(klip, od, do, uderzen_na_s, gongi, los, szum=0.3):
    """An electric bell's trembler striking its gong(s) from `od` to `do` seconds; with two gongs
    the hammer strikes them in turn. Strikes vary a little in strength, as a real hammer does."""
    okres = 1.0 / uderzen_na_s
    k = 0
    t = od
    while t < do - 1e-9:
        gong = gongi[k % len(gongi)]
        sila = 0.85 + 0.15 * los.random()
        cios = uderzenie(klip.fs, gong, los, szum)
        klip.dodaj(t, [v * sila for v in cios])
        k += 1
        t = od + k * okres


# ---- the clips ------------------------------------------------------------------------------

def zew(hz_a, hz_b):
    """A radio call tone, 0.5 s looped: one tone, or two tones in turn each a quarter second.
    Each tone holds whole periods so the loop and the change of tone fall on a zero crossing."""
    k = Klip(0.500, True)
    if hz_b is None:
        k.dodaj(0, [math.sin(PI2 * hz_a * i / k.fs) for i in range(k.n)])
    else:
        pol = k.n // 2
        k.dodaj(0, [math.sin(PI2 * hz_a * i / k.fs) for i in range(pol)])
        k.dodaj(pol / k.fs, [math.sin(PI2 * hz_b * i / k.fs) for i in range(k.n - pol)])
    k.normuj(0.35)
    return k


def alarm():
    """The radio ALARM: a two-tone warble, 0.8 s looped, 0.1 s per tone."""
    k = Klip(0.800, True)
    krok = k.n // 8
    for j in range(8):
        hz = 1600 if j % 2 == 0 else 1000
        n = krok if j < 7 else k.n - 7 * krok
        k.dodaj(j * krok / k.fs, [math.sin(PI2 * hz * i / k.fs) for i in range(n)])
    k.normuj(0.4)
    return k


def trzask(los):
    """The click and rush as a driver lets go of the transmit key: a sharp tick, then the
    squelch's short burst of noise."""
    k = Klip(0.099, False)
    k.dodaj(0.0, trzask_szumu(k.fs, 0.004, los, 0.001))
    szum = trzask_szumu(k.fs, 0.090, los, 0.03, filtr=0.35)
    n = len(szum)
    k.dodaj(0.006, [v * min(1.0, i / 200) * min(1.0, (n - i) / 300) for i, v in enumerate(szum)])
    k.normuj(0.45)
    return k


def kte1(los):
    """The telephone set's bell calling: a pair of bells rung at 25 strikes a second for 1.2 s,
    then quiet until the loop rings again."""
    k = Klip(2.850, True)
    gongi = [czesci(DZWONEK_TELEFONU, 1760), czesci(DZWONEK_TELEFONU, 2090)]
    dzwonek_elektryczny(k, 0.0, 1.2, 25, gongi, los, szum=0.4)
    k.normuj()
    return k


def kte2():
    """Two or more lines switched in: a low beep twice a second."""
    k = Klip(0.500, True)
    k.dodaj(0.0, ton(k.fs, 0.120, 440, 0.006, 0.010))
    k.normuj(0.3)
    return k


def przerywacz(los):
    """The ringing generator heard in the handset while a ringing key is held: a rasping 50 Hz
    buzz broken by the interrupter's contact, on for half of each 0.204 s."""
    k = Klip(0.204, True)
    pol = k.n // 2
    probki = []
    for i in range(pol):
        t = i / k.fs
        faza = (t * 50.0) % 1.0
        v = 0.6 * (2 * faza - 1) + 0.25 * math.sin(PI2 * 150 * t) + 0.03 * (los.random() * 2 - 1)
        probki.append(v * min(1.0, i / 60, (pol - i) / 60))
    k.dodaj(0.0, probki)
    k.normuj(0.35)
    return k


def dzw(los):
    """The line block's trailing bell: a steel gong struck by an electric bell's trembler,
    ringing on without a pause (29 strikes in a loop of 1.545 s)."""
    k = Klip(1.545, True)
    dzwonek_elektryczny(k, 0.0, 1.545, 29 / 1.545, [czesci(GONG_BLOKADY, 870)], los)
    k.normuj()
    return k


def erp(los, hz, dlugosc, zanik):
    """A relay of the crossing panel's flasher falling over: a contact click and the short ring
    of the relay's frame."""
    k = Klip(dlugosc, False)
    k.dodaj(0.0, trzask_szumu(k.fs, 0.003, los, 0.0008))
    n = k.n - int(0.001 * k.fs)
    k.dodaj(0.001, [0.5 * math.exp(-i / k.fs / zanik) * math.sin(PI2 * hz * i / k.fs) * min(1.0, (n - i) / 100)
                    for i in range(n)])
    k.normuj(0.4)
    return k


def erpdzw(los):
    """The crossing panel's bell: a small bright bell rung quickly, 37 strikes in 1.486 s."""
    k = Klip(1.486, True)
    dzwonek_elektryczny(k, 0.0, 1.486, 37 / 1.486, [czesci(DZWONEK_PRZEJAZDU, 1520)], los, szum=0.2)
    k.normuj()
    return k


def rasp(dlugosc, bipy, hz):
    """The crossing monitor's warning: short beeps at the start of each loop."""
    k = Klip(dlugosc, True)
    for j in range(bipy):
        k.dodaj(j * 0.25, ton(k.fs, 0.15, hz, 0.005, 0.01))
    k.normuj(0.3)
    return k


def rasp3():
    """The crossing monitor's key tick: a 31 ms blip at 22050 Hz."""
    k = Klip(0.031, False, 22050)
    k.dodaj(0.0, ton(k.fs, 0.031, 2000, 0.002, 0.012))
    k.normuj(0.3)
    return k


def klipy():
    los = random.Random(29)
    # The wave list's order; each generator takes the shared noise source in this order, so a
    # change to one clip leaves the others as they were only up to its place.
    return [
        ("zew1", zew(1160, None)),
        ("zew2", zew(1400, None)),
        ("zew3", zew(1800, 1400)),
        ("alarm", alarm()),
        ("trzask", trzask(los)),
        ("kte1", kte1(los)),
        ("kte2", kte2()),
        ("dzw", dzw(los)),
        ("przerywacz", przerywacz(los)),
        ("erp1", erp(los, 1900, 0.141, 0.012)),
        ("erp2", erp(los, 1300, 0.153, 0.015)),
        ("erpdzw", erpdzw(los)),
        ("rasp1", rasp(1.000, 1, 2400)),
        ("rasp2", rasp(2.000, 2, 2400)),
        ("rasp3", rasp3()),
    ]


def main():
    katalog = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    for nazwa, k in klipy():
        k.zapisz(os.path.join(katalog, nazwa + ".wav"))
        print(f"{nazwa}.wav: {k.n} probek, {k.fs} Hz, {'petla' if k.petla else 'raz'}")


if __name__ == "__main__":
    main()
