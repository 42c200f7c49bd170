#!/usr/bin/env python3
"""Generates the built-in track layout "UTR" of the station Davorov Evuzadove (data/UTR.txt).

    python3 tools/uklad/generuj.py [--png plik.png]

The station's plan in words is data/UTR-plan.md. Coordinates are metres, x east, y north; the
station's main tracks run along the x axis. Every element that other parts of the program reach
by its index (switches, derailers, signals, sensors, boundaries, EON zones, barriers, road
signals) is created at that index explicitly; tracks and decorations are numbered in the order
they are made.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from geometria import ALFA6, ALFA9, Kursor, Uklad, dodaj, kier, luk, pkt  # noqa: E402
import dekoracje  # noqa: E402
import urzadzenia  # noqa: E402

PI = math.pi
A = ALFA9
# How far into a station track from the end of its west switch the switch's circuit reaches: at
# 1:9 the other branch lies 1.7 m more off the track there, and a train standing at the exit
# signal beyond keeps clear of it.
SKRAJNIA = 18.5

# ---- track-circuit numbers (engine indices) ----
IZ = dict(Iz1=0, Iz2=1, Iz3=2, Iz11=3, Iz4=4, Iz5=5, Iz6=6, Iz7=7, Iz8=8, Iz9=9, It8=10, Iz51=11,
          It1a=12, It3=13, It2a=14, Iz10=15, It6=16, It4a=17, It4b=18, ItC=19, ItB=20, ItA=21,
          It1WA=22, It1WB=23, It1Z=24, It2Z=25, Iz22=26, It1b=27, Iz29=28, Iz27=29, Iz21=30,
          Iz26=31, Iz24=32, Iz25=33, Iz23=34, It22=35, Iz30=36, Iz28=37, It2b=38, It2c=39,
          It1c=40, ItT=41, ItW=42, It1L=43, It2L=44)

GRUPA_ZACHOD = 1  # drive group of the west throat
GRUPA_WSCHOD = 2  # drive group of the east throat
RECZNA = -2       # hand-worked switch: no electric drive


def na_prostej_y(p, h, y):
    """The point of the line through p along heading h at ordinate y."""
    s = (y - p[1]) / math.sin(h)
    return dodaj(p, kier(h), s)


def dy_luku(h0, dl, k):
    return luk((0.0, 0.0), h0, dl, k)[0][1]


class Stacja:
    def __init__(self):
        self.u = Uklad()
        self.m = {}  # named points and headings used by the devices and decorations
        self.linie = {}

    # ------------------------------------------------------------------ west throat
    def glowica_zachodnia(self):
        u = self.u
        iz = IZ
        g = dict(czas=2000, naped=GRUPA_ZACHOD)
        # switches 1 and 2: crossover between line A (y 15) and track 2 of the TZ line (y 5)
        (a1, _), (b1, _) = u.rozjazd(0, "1", (-400, 15), 0.0, -1, iz=iz["Iz1"], para=1, **g)
        (a2, _), (b2, _) = u.rozjazd(1, "2", (-280, 5), PI, -1, iz=iz["Iz2"], para=0, **g)
        # switches 4 and 5: crossover from track 1 (y 0) up to track 2
        (a4, _), (b4, _) = u.rozjazd(4, "4", (-315, 0), 0.0, 1, iz=iz["Iz4"], para=3, **g)
        (a5, _), (b5, _) = u.rozjazd(3, "5", (-240, 5), PI, 1, iz=iz["Iz5"], para=4, **g)
        # switches 6 and 7: crossover from track 2 down to track 1
        (a6, _), (b6, _) = u.rozjazd(6, "6", (-225, 5), 0.0, -1, iz=iz["Iz6"], para=5, **g)
        (a7, _), (b7, _) = u.rozjazd(5, "7", (-150, 0), PI, -1, iz=iz["Iz7"], para=6, **g)
        # switch 51: tracks 1a (straight) and 3 (south)
        (a51, _), (b51, hb51) = u.rozjazd(12, "51", (-140, 0), 0.0, -1, iz=iz["Iz51"], **g)
        # switch 8: track 2a (straight) or the diagonal up to the slip 9
        (a8, _), (b8, _) = u.rozjazd(7, "8", (-185, 5), 0.0, 1, iz=iz["Iz8"], para=9, **g)
        # switch 3 on line A: a stub siding north-west, with derailer wk1
        (a3, _), (b3, hb3) = u.rozjazd(2, "3", (-300, 15), PI, -1, iz=iz["Iz3"], **g)
        # double slip 9 on track 4: halves cd (west ends) and ab (east ends)
        x9 = (-80.0, 15.0)
        dl = 16.5
        c9 = (x9[0] - dl, 15.0)
        d9 = dodaj(x9, kier(PI + A), dl)
        a9 = (x9[0] + dl, 15.0)
        b9 = dodaj(x9, kier(A), dl)
        u.zwrotnica(9, "9cd", x9, PI + A / 2, c9, PI, d9, PI + A, iz=iz["Iz9"], para=7, **g)
        u.zwrotnica(8, "9ab", x9, A / 2, a9, 0.0, b9, A, iz=iz["Iz9"], **g)
        z9 = u.zwrotnice[8]
        b9 = z9["b3"]
        d9 = u.zwrotnice[9]["b3"]
        c9 = u.zwrotnice[9]["a3"]
        a9 = z9["a3"]
        # switch 10 on the diagonal: its curved branch A reaches track 6 (y 20)
        y10 = 20.0 - dy_luku(A, 30.0, -A / 30.0)
        p10 = na_prostej_y(b9, A, y10)
        (a10, _), (b10, _) = u.rozjazd_luk(13, "10", p10, A, -1, iz=iz["Iz10"], **g)
        y11 = 25.0 - dy_luku(A, 30.0, -A / 30.0)
        p11 = na_prostej_y(b10, A, y11)
        (a11, _), (b11, _) = u.rozjazd_luk(14, "11", p11, A, -1, iz=iz["Iz11"], **g)

        T = u.tor
        T(a1, a3, iz=iz["Iz1"], opis="1-3")
        T(b1, b2, iz=iz["Iz1"], opis="1-2")
        T(u.zwrotnice[1]["p0"], a5, iz=iz["Iz2"], opis="2-5")
        T(b4, b5, iz=iz["Iz4"], opis="4-5")
        T(a4, a7, iz=iz["Iz4"], opis="4-7")
        T(u.zwrotnice[3]["p0"], u.zwrotnice[6]["p0"], iz=iz["Iz5"], opis="5-6")
        T(b6, b7, iz=iz["Iz6"], opis="6-7")
        T(a6, u.zwrotnice[7]["p0"], iz=iz["Iz6"], opis="6-8")
        T(u.zwrotnice[5]["p0"], u.zwrotnice[12]["p0"], iz=iz["Iz7"], opis="7-51")
        T(b8, d9, iz=iz["Iz8"], opis="8-9")
        T(u.zwrotnice[2]["p0"], c9, iz=iz["It4a"], opis="tor 4a")
        T(b9, u.zwrotnice[13]["p0"], iz=iz["Iz9"], opis="9-10")
        T(b10, u.zwrotnice[14]["p0"], iz=iz["Iz11"], opis="10-11")
        # switch 51's branch B down to track 3 (y -10)
        y = -10.0 - dy_luku(-A, 30.0, A / 30.0)
        q = pkt(*na_prostej_y(b51, -A, y))
        T(b51, q, iz=iz["Iz51"], opis="51-3")
        q2, _ = luk(q, -A, 30.0, A / 30.0)
        q2 = pkt(q2[0], -10.0)
        T(q, q2, -A, 0.0, iz=iz["Iz51"], opis="51-3 łuk")
        self.m.update(a1=a1, p1=u.zwrotnice[0]["p0"], a2=a2, p4=u.zwrotnice[4]["p0"],
                      a51=a51, a8=a8, a9=a9, a10=a10, a11=a11, b11=b11, b3=b3, hb3=hb3,
                      pocz3=q2, p12=None)
        for g, a in (("g1", a51), ("g2", a8), ("g4", a9), ("g6", a10), ("g8", a11)):
            self.m[g] = (a[0] + SKRAJNIA, a[1])

    # ------------------------------------------------------------------ east throat
    def glowica_wschodnia(self):
        u = self.u
        iz = IZ
        g = dict(czas=2000, naped=GRUPA_WSCHOD)
        dl = 16.5

        def slip(i_w, n_w, i_e, n_e, x, y, kat_d, iz_, para_w, para_e):
            """A double slip at (x, y) on a track along the x axis crossed by a diagonal of
            heading kat_d (pointing east): the west half has ends c (track) and d (diagonal),
            the east half ends a (track) and b (diagonal)."""
            c = (x - dl, y)
            d = dodaj((x, y), kier(kat_d + PI), dl)
            a = (x + dl, y)
            b = dodaj((x, y), kier(kat_d), dl)
            u.zwrotnica(i_w, n_w, (x, y), PI + kat_d / 2, c, PI, d, PI + kat_d, iz=iz_,
                        para=para_w, **g)
            u.zwrotnica(i_e, n_e, (x, y), kat_d / 2, a, 0.0, b, kat_d, iz=iz_, para=para_e, **g)
            zw, ze = u.zwrotnice[i_w], u.zwrotnice[i_e]
            return zw["a3"], zw["b3"], ze["a3"], ze["b3"]

        c22, d22, a22, b22 = slip(21, "22cd", 20, "22ab", 700.0, 15.0, -A, iz["Iz22"], -1, 25)
        c26, d26, a26, b26 = slip(25, "26cd", 24, "26ab", 790.0, 5.0, -A, iz["Iz26"], 20, 34)
        c27, d27, a27, b27 = slip(34, "27cd", 33, "27ab", 835.0, 0.0, -A, iz["Iz27"], 24, 45)
        c29, d29, a29, b29 = slip(45, "29cd", 44, "29ab", 970.0, -15.0, -A, iz["Iz29"], 33, -1)
        c23, d23, a23, b23 = slip(30, "23cd", 29, "23ab", 700.0, 0.0, A, iz["Iz23"], -1, 28)
        c28, d28, a28, b28 = slip(39, "28cd", 38, "28ab", 780.0, 15.0, -A, iz["Iz28"], -1, 37)
        (a24, _), (b24, _) = u.rozjazd(28, "24", (760, 5), PI, 1, iz=iz["Iz24"], para=29, **g)
        (a21, _), (b21, hb21) = u.rozjazd(43, "21", (640, 25), 0.0, 1, iz=iz["Iz21"], **g)
        (a25, ha25), (b25, _) = u.rozjazd_luk(42, "25", (675, 25), 0.0, -1, iz=iz["Iz25"], **g)
        (a30, _), (b30, _) = u.rozjazd(37, "30", (885, 5), PI, -1, iz=iz["Iz30"], para=38, **g)

        T = u.tor
        # track 6 down the diagonal into the slip 22
        q, _ = luk((640.0, 20.0), 0.0, 30.0, -A / 30.0)
        q = pkt(*q)
        T((640.0, 20.0), q, 0.0, -A, iz=iz["Iz22"], opis="6-22 łuk")
        T(q, d22, iz=iz["Iz22"], opis="6-22")
        T((660.0, 15.0), c22, iz=iz["Iz22"], opis="4-22")
        T(a22, c28, iz=iz["Iz22"], opis="22-28")
        T(b22, d26, iz=iz["Iz26"], opis="22-26")
        T((700.0, 5.0), a24, iz=iz["Iz24"], opis="2a-24")
        T(u.zwrotnice[28]["p0"], c26, iz=iz["Iz24"], opis="24-26")
        T(b23, b24, iz=iz["Iz24"], opis="23-24")
        T((670.0, 0.0), c23, iz=iz["Iz23"], opis="1a-23")
        T(a23, c27, iz=iz["Iz23"], opis="23-27")
        # track 3 up the diagonal into the slip 23
        q, _ = luk((595.0, -10.0), 0.0, 30.0, A / 30.0)
        q = pkt(*q)
        T((595.0, -10.0), q, 0.0, A, iz=iz["Iz23"], opis="3-23 łuk")
        T(q, d23, iz=iz["Iz23"], opis="3-23")
        T(a26, a30, iz=iz["Iz30"], opis="26-30")
        T(b26, d27, iz=iz["Iz27"], opis="26-27")
        T(b27, d29, iz=iz["Iz29"], opis="27-29")
        T(a21, u.zwrotnice[42]["p0"], iz=iz["Iz25"], opis="21-25")
        T(a25, d28, iz=iz["Iz28"], opis="25-28")
        T(b28, b30, iz=iz["Iz30"], opis="28-30")
        self.m.update(a27=a27, p30=u.zwrotnice[37]["p0"], b21=b21, hb21=hb21, b25=b25, a28=a28,
                      c29=c29, a29=a29, b29=b29, x22=700.0)

    # ------------------------------------------------------------------ station tracks
    def tory_stacyjne(self):
        u = self.u
        iz = IZ
        m = self.m

        def dlugi(p, q, iz_, opis, podzial):
            """A straight station track from p to q, in pieces cut at the given abscissae."""
            p, q = pkt(*p), pkt(*q)
            xs = [x for x in podzial if min(p[0], q[0]) < x < max(p[0], q[0])]
            if q[0] < p[0]:
                xs.reverse()
            last = p
            for x in xs:
                f = (x - p[0]) / (q[0] - p[0])
                nxt = pkt(x, p[1] + f * (q[1] - p[1]))
                u.tor(last, nxt, iz=iz_, opis=opis)
                last = nxt
            u.tor(last, q, iz=iz_, opis=opis)

        # hand switch 12 on track 3: the goods yard south of the station
        (a12, _), (b12, hb12) = u.rozjazd(10, "12", (300, -10), PI, 1, iz=IZ["It3"], naped=RECZNA)
        m.update(b12=b12, hb12=hb12)
        # A station track leaves its switch at the west end beside the switch's other branch: its
        # first metres lie within reach of a train on that branch. They belong to the switch's
        # circuit, and the exit signal stands beyond them (`m["g…"]`), so a train standing at the
        # signal fouls no route over the switch. (Each piece takes the place of the track's
        # first cut: the layout keeps its count of tracks.)
        def poczatek(a, g, iz_, opis):
            u.tor(a, g, iz=iz_, opis=opis)
            return g

        dlugi(m["pocz3"], a12, iz["It3"], "tor 3", [100.0])
        dlugi(u.zwrotnice[10]["p0"], (595.0, -10.0), iz["It3"], "tor 3", [450.0])
        dlugi(poczatek(m["a51"], m["g1"], iz["Iz51"], "51-tor 1a"), (670.0, 0.0), iz["It1a"], "tor 1a",
              [240.0, 400.0, 560.0])
        dlugi(poczatek(m["a8"], m["g2"], iz["Iz8"], "8-tor 2a"), (700.0, 5.0), iz["It2a"], "tor 2a",
              [240.0, 400.0, 560.0])
        dlugi(poczatek(m["a9"], m["g4"], iz["Iz9"], "9-tor 4"), (660.0, 15.0), iz["It4b"], "tor 4",
              [240.0, 400.0, 560.0])
        dlugi(poczatek(m["a10"], m["g6"], iz["Iz10"], "10-tor 6"), (640.0, 20.0), iz["It6"], "tor 6",
              [420.0])
        dlugi(poczatek(m["a11"], m["g8"], iz["Iz11"], "11-tor 8"), (640.0, 25.0), iz["It8"], "tor 8",
              [420.0])

    # ------------------------------------------------------------------ the lines
    def linia_tw(self):
        """The single-track line to Testowo Wschodnie, from switch 1 westwards."""
        u = self.u
        k = Kursor(u, self.m["p1"], PI)
        ks = []
        # ItA: switch 1 to the entry signal A (250 m)
        k.idz(70, 0.0, IZ["ItA"], opis="linia TW")
        r = 1200.0
        k.idz(180, -1.0 / r, IZ["ItA"], opis="linia TW")
        self.m["A"] = k.punkt(1.0), k.h
        k.idz(240, -1.0 / r, IZ["It1WA"], n=2, opis="linia TW")
        k.idz(800, 0.0, IZ["It1WA"], n=5, opis="linia TW")
        self.m["km1044"] = None
        k.idz(310, 1.0 / 1500, IZ["It1WA"], n=2, opis="linia TW")
        k.idz(300, 0.0, IZ["It1WA"], n=1, opis="linia TW")
        # d = 1900: the second block section
        k.idz(700, 0.0, IZ["It1WB"], n=5, opis="linia TW")
        k.idz(500, -1.0 / 2500, IZ["It1WB"], n=2, opis="linia TW")
        k.idz(400, 0.0, IZ["It1WB"], n=1, opis="strefa EON 0")
        self.m["eon0"] = k.ostatni
        self.m["Y"] = k.punkt(1.0), k.h
        k.idz(1000, 0.0, -1, war=-1, opis="granica 0")
        self.m["gr0"] = k.ostatni
        self.linie["tw"] = k

    def linia_tz(self):
        """The double-track line to Testowo Zachodnie: track 2 (north, B) and track 1 (C)."""
        u = self.u
        kb = Kursor(u, self.m["a2"], PI)
        kc = Kursor(u, self.m["p4"], PI)
        kb.idz(35, 0.0, IZ["ItB"], opis="linia TZ tor 2")
        kc.idz(30, 0.0, IZ["Iz4"], opis="linia TZ tor 1")
        self.m["C"] = kc.p, kc.h
        # from here both run side by side; kc is the reference, kb lies 5 m to its right
        o = -5.0

        def oba(dl, k, izb, izc, n=1, opis=""):
            kb.idz(dl * (1 - o * k), k / (1 - o * k), izb, n=n, opis="linia TZ tor 2 " + opis)
            kc.idz(dl, k, izc, n=n, opis="linia TZ tor 1 " + opis)

        oba(405, 0.0, IZ["ItB"], IZ["ItC"], n=2)           # d 405: entry signal B
        self.m["B"] = kb.punkt(1.0), kb.h
        oba(795, 0.0, IZ["It2Z"], IZ["ItC"], n=3)           # d 1200: end of ItC
        oba(100, 0.0, IZ["It2Z"], IZ["It1Z"])
        r = 2000.0
        oba(400, 1.0 / r, IZ["It2Z"], IZ["It1Z"], n=2)
        oba(1500, 0.0, IZ["It2Z"], IZ["It1Z"], n=8)
        oba(400, -1.0 / r, IZ["It2Z"], IZ["It1Z"], n=2)
        oba(400, 0.0, IZ["It2Z"], IZ["It1Z"], n=1, opis="strefy EON 3, 4")
        self.m["eon3"], self.m["eon4"] = kb.ostatni, kc.ostatni
        self.m["TZA"] = kb.punkt(1.0), kb.h
        self.m["TZK"] = kc.punkt(1.0), kc.h
        kb.idz(1000, 0.0, -1, war=-1, opis="granica 1")
        self.m["gr1"] = kb.ostatni
        kc.idz(1000, 0.0, -1, war=-1, opis="granica 2")
        self.m["gr2"] = kc.ostatni
        self.linie["tzb"] = kb
        self.linie["tzc"] = kc

    def tory_wschodnie(self):
        """Tracks 1b and 2b east of the east throat, then the line to Wilamowice."""
        u = self.u
        m = self.m
        k1 = Kursor(u, m["a27"], 0.0)
        k2 = Kursor(u, m["p30"], 0.0)
        k1.idz(1550 - k1.p[0], 0.0, IZ["It1b"], n=3, opis="tor 1b")
        k2.idz(1550 - k2.p[0], 0.0, IZ["It2b"], n=3, opis="tor 2b")
        m["S"] = k1.punkt(1.0), k1.h
        m["R"] = k2.punkt(1.0), k2.h
        o = 5.0  # track 2 lies to the left (north) of track 1

        def oba(dl, k, iz1, iz2, n=1, opis="", wstecz=False, war=None, czarny=None):
            k1.idz(dl, k, iz1, n=n, opis="linia Wi tor 1 " + opis, wstecz=wstecz, war=war,
                   czarny=czarny)
            k2.idz(dl * (1 - o * k), k / (1 - o * k), iz2, n=n, opis="linia Wi tor 2 " + opis,
                   wstecz=wstecz, war=war, czarny=czarny)

        oba(200, 0.0, IZ["It1c"], IZ["It2c"])
        oba(200, 0.0, IZ["It1c"], IZ["It2c"], opis="strefy EON 1, 2")
        m["eon1"], m["eon2"] = k1.ostatni, k2.ostatni
        oba(150, 0.0, IZ["It1c"], IZ["It2c"])
        m["T"] = k1.p, k1.h
        m["W"] = k2.p, k2.h
        oba(750, 0.0, IZ["ItT"], IZ["ItW"], n=2)
        r = 2500.0
        oba(450, 1.0 / r, IZ["ItT"], IZ["ItW"], n=2)
        oba(300, 1.0 / r, IZ["It1L"], IZ["It2L"], n=1)
        oba(1400, 0.0, IZ["It1L"], IZ["It2L"], n=8)
        oba(450, -1.0 / r, IZ["It1L"], IZ["It2L"], n=2)
        oba(1000, 0.0, IZ["It1L"], IZ["It2L"], n=6)
        oba(400, 0.0, IZ["It1L"], IZ["It2L"], opis="strefy EON 7, 8")
        m["eon7"], m["eon8"] = k1.ostatni, k2.ostatni
        m["U"] = k1.punkt(1.0), k1.h
        m["V"] = k2.punkt(1.0), k2.h
        k1.idz(1000, 0.0, -1, war=-1, opis="granica 3")
        m["gr3"] = k1.ostatni
        k2.idz(1000, 0.0, -1, war=-1, opis="granica 4")
        m["gr4"] = k2.ostatni
        self.linie["wi1"] = k1
        self.linie["wi2"] = k2

    # ------------------------------------------------------------------ sidings and yards
    def bocznice(self):
        u = self.u
        m = self.m
        T = u.tor
        A6 = ALFA6
        h = dict(naped=RECZNA, czas=2000)

        def wzdluz(p, hd, x_kon, **kw):
            """Straight along heading hd (0 or pi) to the abscissa x_kon."""
            q = pkt(x_kon, p[1])
            return T(p, q, **kw), q

        def w_poziom(p, hd, y_cel, skret, dl_luku=30.0, alfa=A, **kw):
            """From p along the diagonal hd, then an arc back to horizontal at y_cel; returns
            the end point and its heading."""
            k = skret * alfa / dl_luku
            dy = dy_luku(hd, dl_luku, k)
            q = pkt(*na_prostej_y(p, hd, y_cel - dy))
            if abs(q[0] - p[0]) > 0.01:
                T(p, q, **kw)
            q2, h2 = luk(q, hd, dl_luku, k)
            q2 = pkt(q2[0], y_cel)
            T(q, q2, hd, h2, **kw)
            return q2, h2

        # -- north-west: the stub at switch 3 (tracks 12 and 14), derailer wk1
        p = m["b3"]
        q = pkt(*na_prostej_y(p, m["hb3"], 20.0 - dy_luku(PI - A, 30.0, A / 30.0)))
        m["tor_wk1"] = T(p, q, iz=IZ["Iz3"], czarny=0, opis="odgałęzienie 3 (wk1)")
        q2, _ = luk(q, PI - A, 30.0, A / 30.0)
        q2 = pkt(q2[0], 20.0)
        T(q, q2, PI - A, PI, czarny=0, opis="odgałęzienie 3")
        t12 = pkt(q2[0] - 3.0, 20.0)
        T(q2, t12, czarny=0, opis="tor 12")
        (a16, _), (b16, hb16) = u.rozjazd(11, "16", t12, PI, -1, dl=20.0, alfa=A6, **h)
        T(a16, pkt(-450.0, 20.0), czarny=0, opis="tor 12")
        e, _ = w_poziom(b16, hb16, 25.0, 1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor 14")
        T(e, pkt(-445.0, 25.0), czarny=0, opis="tor 14")
        m["tor12"] = (a16[0] - 6.0, 20.0)
        m["tor14"] = (e[0] - 6.0, 25.0)

        # -- south: goods yard at switch 12 (tracks 5, 7, 9, 11)
        p, hd = m["b12"], m["hb12"]
        idx = [15, 16, 17]
        nazwy = ["13", "14", "15"]
        tory = [("tor 5", -20.0, 0.0), ("tor 7", -25.0, -5.0), ("tor 9", -30.0, -10.0)]
        for i, (nazwa_t, y_t, x_kon) in zip(range(3), tory):
            y0 = y_t - dy_luku(hd, 30.0, -A / 30.0)
            pz = pkt(*na_prostej_y(p, hd, y0))
            T(p, pz, czarny=0, opis="tor wyciągowy")
            (az, _), (bz, _) = u.rozjazd(idx[i], nazwy[i], pz, hd, -1, **h)
            T(bz, pkt(x_kon, y_t), czarny=0, opis=nazwa_t)
            m[nazwa_t] = (bz[0] - 6.0, y_t)
            p = az
        e, _ = w_poziom(p, hd, -35.0, -1, czarny=0, opis="tor 11")
        T(e, pkt(-15.0, -35.0), czarny=0, opis="tor 11")
        m["tor 11"] = (e[0] - 6.0, -35.0)

        # -- north: track 10 at switch 11 (derailer wk2), the engine shed and track 10a
        p = m["b11"]
        q = pkt(*na_prostej_y(p, A, 30.0 - dy_luku(A, 30.0, -A / 30.0)))
        m["tor_wk2"] = T(p, q, iz=IZ["Iz11"], czarny=0, opis="tor 10 (wk2)")
        q2, _ = luk(q, A, 30.0, -A / 30.0)
        q2 = pkt(q2[0], 30.0)
        T(q, q2, A, 0.0, czarny=0, opis="tor 10")
        m["tor10"] = (q2[0] + 6.0, 30.0)
        s17 = pkt(120.0, 30.0)
        T(q2, s17, czarny=0, opis="tor 10")
        (a17, _), (b17, hb17) = u.rozjazd(18, "17", s17, 0.0, 1, dl=20.0, alfa=A6, **h)
        s19 = pkt(260.0, 30.0)
        T(a17, s19, czarny=0, opis="tor 10")
        (a19, _), (b19, hb19) = u.rozjazd(22, "19", s19, 0.0, 1, dl=20.0, alfa=A6, **h)
        T(a19, pkt(360.0, 30.0), czarny=0, opis="tor 10")
        e, _ = w_poziom(b19, hb19, 35.0, -1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor 10a")
        T(e, pkt(430.0, 35.0), czarny=0, opis="tor 10a")
        m["tor10a"] = (e[0] + 6.0, 35.0)
        # the shed lead: switch 18 splits it into shed tracks I (y 37.5) and II (y 42.5)
        e, he = w_poziom(b17, hb17, 35.0, -1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor do lokomotywowni")
        s18 = pkt(175.0, 35.0)
        T(e, s18, czarny=0, opis="tor do lokomotywowni")
        m["lok"] = (e[0] + 3.0, 35.0)
        (a18, _), (b18, hb18) = u.rozjazd(19, "18", s18, 0.0, 1, dl=20.0, alfa=A6, **h)
        T(a18, pkt(250.0, 35.0), czarny=0, opis="lokomotywownia tor I")
        e, _ = w_poziom(b18, hb18, 40.0, -1, dl_luku=20.0, alfa=A6, czarny=0, opis="lokomotywownia tor II")
        T(e, pkt(250.0, 40.0), czarny=0, opis="lokomotywownia tor II")

        # -- north-east: track 21 at switch 21 (derailer wk11), track 21a
        p = m["b21"]
        q = pkt(*na_prostej_y(p, A, 30.0 - dy_luku(A, 30.0, -A / 30.0)))
        m["tor_wk11"] = T(p, q, iz=IZ["Iz21"], czarny=0, opis="tor 21 (wk11)")
        q2, _ = luk(q, A, 30.0, -A / 30.0)
        q2 = pkt(q2[0], 30.0)
        T(q, q2, A, 0.0, czarny=0, opis="tor 21")
        m["tor21"] = (q2[0] + 6.0, 30.0)
        s31 = pkt(735.0, 30.0)
        T(q2, s31, czarny=0, opis="tor 21")
        (a31, _), (b31, hb31) = u.rozjazd(23, "31", s31, 0.0, 1, dl=20.0, alfa=A6, **h)
        T(a31, pkt(900.0, 30.0), czarny=0, opis="tor 21")
        e, _ = w_poziom(b31, hb31, 35.0, -1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor 21a")
        s41 = pkt(790.0, 35.0)
        T(e, s41, czarny=0, opis="tor 21a")
        (a41, _), (b41, hb41) = u.rozjazd(41, "41", s41, 0.0, 1, dl=20.0, alfa=A6, **h)
        T(a41, pkt(900.0, 35.0), czarny=0, opis="tor 21a")
        e, _ = w_poziom(b41, hb41, 40.0, -1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor 21b")
        T(e, pkt(890.0, 40.0), czarny=0, opis="tor 21b")

        # -- track 25: the headshunt at switch 25 (derailer wk12)
        p = m["b25"]
        q = pkt(730.0, 25.0)
        m["tor_wk12"] = T(p, q, iz=IZ["Iz25"], czarny=0, opis="tor 25 (wk12)")
        T(q, pkt(850.0, 25.0), czarny=0, opis="tor 25")
        m["tor25"] = (736.0, 25.0)

        # -- the siding track 22 towards VEZUZU, derailer wk13, the exchange sidings
        p = m["a28"]
        q = pkt(830.0, 15.0)
        m["tor_wk13"] = T(p, q, iz=IZ["Iz28"], czarny=0, opis="tor 22 (wk13)")
        s33 = pkt(900.0, 15.0)
        T(q, s33, iz=IZ["It22"], czarny=0, opis="tor 22")
        m["tor22"] = (836.0, 15.0)
        # two parallel exchange sidings 22a (y 20) and 22b (y 25) between x 900 and 1190
        (a33, _), (b33, hb33) = u.rozjazd(26, "33", s33, 0.0, 1, dl=20.0, alfa=A6, **h)
        y0 = 20.0 - dy_luku(hb33, 20.0, -A6 / 20.0)
        s34 = pkt(*na_prostej_y(b33, hb33, y0))
        T(b33, s34, czarny=0, opis="tory wymiany")
        (a34, _), (b34, hb34) = u.rozjazd_luk(27, "34", s34, hb33, -1, dl=20.0, alfa=A6, **h)
        e, _ = w_poziom(b34, hb34, 25.0, -1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor 22b")
        # east end: the mirror image
        s35 = pkt(1190.0, 15.0)
        T(a33, pkt(1050.0, 15.0), iz=IZ["It22"], czarny=0, opis="tor 22")
        (a35, _), (b35, hb35) = u.rozjazd(31, "35", s35, PI, -1, dl=20.0, alfa=A6, **h)
        y0 = 20.0 - dy_luku(hb35, 20.0, A6 / 20.0)
        s36 = pkt(*na_prostej_y(b35, hb35, y0))
        T(b35, s36, czarny=0, opis="tory wymiany")
        (a36, _), (b36, hb36) = u.rozjazd_luk(32, "36", s36, hb35, 1, dl=20.0, alfa=A6, **h)
        e2, _ = w_poziom(b36, hb36, 25.0, 1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor 22b")
        T(e, e2, czarny=0, opis="tor 22b")
        T(pkt(1050.0, 15.0), a35, iz=IZ["It22"], czarny=0, opis="tor 22")
        T(a34, a36, czarny=0, opis="tor 22a")
        m["tor22a"] = (a34[0] + 6.0, 20.0)
        m["tor22b"] = (e[0] + 6.0, 25.0)
        # the siding line: north-east to VEZUZU, switch 32 to a loading track on the way
        k = Kursor(u, s35, 0.0, czarny=0)
        k.idz(60, 0.0, IZ["It22"], opis="tor 22")
        k.idz(250, 1.0 / 400, -1, n=2, opis="bocznica VEZUZU")
        p32 = k.p
        h32 = k.h
        (a32, ha32), (b32, hb32) = u.rozjazd(35, "32", p32, h32, -1, dl=20.0, alfa=A6, **h)
        T(b32, pkt(*dodaj(b32, kier(hb32), 160.0)), czarny=0, opis="tor ładunkowy 22c")
        m["tor22c"] = dodaj(b32, kier(hb32), 8.0)
        m["tor22c_h"] = hb32
        k = Kursor(u, a32, ha32, czarny=0)
        k.idz(300, 0.0, -1, n=2, opis="bocznica VEZUZU")
        m["przejazd_vz"] = k.punkt(150.0), k.h
        k.idz(300, -1.0 / 800, -1, n=2, opis="bocznica VEZUZU")
        k.idz(400, 0.0, -1, n=5, opis="bocznica VEZUZU")
        k.idz(250, 0.0, -1, opis="strefa EON 5")
        m["eon5"] = k.ostatni
        m["Tm1"] = k.punkt(1.0), k.h
        k.idz(700, 0.0, -1, war=-1, czarny=0, opis="granica 5")
        m["gr5"] = k.ostatni
        self.linie["vz"] = k

        # -- south-east: the goods yard at the slip 29 (tracks 23, 23a, 24, 24a, 26, 27, 28)
        p = m["c29"]
        s37 = pkt(880.0, -15.0)
        T(p, s37, czarny=0, opis="tor 23")
        m["tor23"] = (p[0] - 6.0, -15.0)
        (a37, _), (b37, hb37) = u.rozjazd(36, "37", s37, PI, 1, dl=20.0, alfa=A6, **h)
        T(a37, pkt(780.0, -15.0), czarny=0, opis="tor 23")
        e, _ = w_poziom(b37, hb37, -20.0, -1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor 23a")
        T(e, pkt(790.0, -20.0), czarny=0, opis="tor 23a")
        m["tor23a"] = (e[0] - 6.0, -20.0)
        p = m["a29"]
        s38 = pkt(1050.0, -15.0)
        T(p, s38, czarny=0, opis="tor 24")
        m["tor24"] = (p[0] + 6.0, -15.0)
        (a38, _), (b38, hb38) = u.rozjazd(40, "38", s38, 0.0, -1, dl=20.0, alfa=A6, **h)
        T(a38, pkt(1350.0, -15.0), czarny=0, opis="tor 24")
        e, _ = w_poziom(b38, hb38, -20.0, 1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor 24a")
        T(e, pkt(1300.0, -20.0), czarny=0, opis="tor 24a (rampa)")
        # the yard lead down the diagonal from 29ab: switches 39, 40, then 42 on track 28
        p, hd = m["b29"], -A
        for i, (iz_, nz, nazwa_t, y_t, x_kon) in enumerate(
                [(46, "39", "tor 26", -25.0, 1330.0), (47, "40", "tor 27", -30.0, 1320.0)]):
            y0 = y_t - dy_luku(hd, 30.0, A / 30.0)
            pz = pkt(*na_prostej_y(p, hd, y0))
            T(p, pz, czarny=0, opis="tor wyciągowy")
            (az, _), (bz, _) = u.rozjazd(iz_, nz, pz, hd, 1, **h)
            T(bz, pkt(x_kon, y_t), czarny=0, opis=nazwa_t)
            m[nazwa_t] = (bz[0] + 6.0, y_t)
            p = az
        e, _ = w_poziom(p, hd, -35.0, 1, czarny=0, opis="tor 28")
        s42 = pkt(e[0] + 40.0, -35.0)
        T(e, s42, czarny=0, opis="tor 28")
        m["tor 28"] = (e[0] + 6.0, -35.0)
        (a42, _), (b42, hb42) = u.rozjazd(48, "42", s42, 0.0, -1, dl=20.0, alfa=A6, **h)
        T(a42, pkt(1310.0, -35.0), czarny=0, opis="tor 28")
        e, _ = w_poziom(b42, hb42, -40.0, 1, dl_luku=20.0, alfa=A6, czarny=0, opis="tor 28a")
        T(e, pkt(1280.0, -40.0), czarny=0, opis="tor 28a")
        m["tor28a"] = (e[0] + 6.0, -40.0)

    def buduj(self):
        self.glowica_zachodnia()
        self.glowica_wschodnia()
        self.tory_stacyjne()
        self.linia_tw()
        self.linia_tz()
        self.tory_wschodnie()
        self.bocznice()
        urzadzenia.rozmiesc(self)
        dekoracje.rysuj(self)
        return self.u


def main():
    st = Stacja()
    u = st.buduj()
    import zapis
    tekst = zapis.tekst(u)
    zapis.sprawdz(u, tekst)
    cel = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "UTR.txt")
    args = sys.argv[1:]
    if "--wyjscie" in args:
        cel = args[args.index("--wyjscie") + 1]
    with open(cel, "w", encoding="utf-8", newline="\n") as f:
        f.write(tekst)
    if "--png" in args:
        import rysunek
        rysunek.rysuj(u, args[args.index("--png") + 1], st.m)
    print("zapisano", os.path.normpath(cel))


if __name__ == "__main__":
    main()
