"""Plane geometry and the element container of the layout generator.

Every point that two elements share is rounded once, when it is made, and then handed on as the
same tuple, so that the written text holds the same characters at both ends of a joint (the
engine finds joints by exact equality).
"""
import math

ALFA9 = math.atan(1.0 / 9.0)  # crossing angle of the 1:9 turnouts of the running lines
ALFA6 = math.atan(1.0 / 6.0)  # the 1:6 turnouts of the yards


def pkt(x, y):
    return (round(x, 3) + 0.0, round(y, 3) + 0.0)


def kier(h):
    return (math.cos(h), math.sin(h))


def dodaj(p, v, s=1.0):
    return (p[0] + v[0] * s, p[1] + v[1] * s)


def odl(p, q):
    return math.hypot(q[0] - p[0], q[1] - p[1])


def luk(p, h, dl, k):
    """End point and heading of a circular arc of length dl and curvature k (left positive)."""
    if abs(k) < 1e-12:
        return dodaj(p, kier(h), dl), h
    h2 = h + k * dl
    return (p[0] + (math.sin(h2) - math.sin(h)) / k, p[1] + (math.cos(h) - math.cos(h2)) / k), h2


def bezier(p0, c1, c2, p3, t):
    u = 1.0 - t
    return (u * u * u * p0[0] + 3 * t * u * u * c1[0] + 3 * t * t * u * c2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * t * u * u * c1[1] + 3 * t * t * u * c2[1] + t * t * t * p3[1])


def dlugosc(p0, c1, c2, p3):
    """Length as the engine measures it: the sum of 100 chords."""
    s = 0.0
    a = p0
    for k in range(1, 101):
        b = bezier(p0, c1, c2, p3, k / 100.0)
        s += odl(a, b)
        a = b
    return s


def ramiona(p0, h0, p3, h3):
    """Control points of a curve leaving p0 along h0 and arriving at p3 along h3, with both arms
    a third of the curve's length (so the reader's arm normalisation leaves them alone)."""
    a = odl(p0, p3) / 3.0
    for _ in range(30):
        c1 = dodaj(p0, kier(h0), a)
        c2 = dodaj(p3, kier(h3), -a)
        a2 = dlugosc(p0, c1, c2, p3) / 3.0
        if abs(a2 - a) < 1e-7:
            break
        a = a2
    c1 = dodaj(p0, kier(h0), a)
    c2 = dodaj(p3, kier(h3), -a)
    return pkt(*c1), pkt(*c2)


def kat(p, q):
    return math.atan2(q[1] - p[1], q[0] - p[0])


class Uklad:
    """The layout's elements in the order of their engine tables."""

    def __init__(self):
        self.tory = []          # dicts: p0 c1 c2 p3 iz war czarny opis
        self.zwrotnice = {}     # engine index -> dict
        self.wykolejnice = {}   # engine index -> dict
        self.wskazniki = []
        self.sygnaly = {}       # light signals by engine index
        self.ksztaltowe = {}    # arm and disc signals by engine index
        self.czujniki = {}
        self.granice = {}
        self.eony = {}
        self.rogatki = {}
        self.drogowe = {}
        self.beziery = []
        self.wielokaty = []
        self.lamane = []

    # ---- tracks ----
    def tor(self, p0, p3, h0=None, h3=None, iz=-1, war=0, czarny=1, opis=""):
        """A track from p0 to p3; straight when no headings are given, else a curve leaving p0
        along h0 and arriving at p3 along h3."""
        p0 = pkt(*p0)
        p3 = pkt(*p3)
        if h0 is None:
            c1 = pkt(p0[0] + (p3[0] - p0[0]) / 3, p0[1] + (p3[1] - p0[1]) / 3)
            c2 = pkt(p0[0] + 2 * (p3[0] - p0[0]) / 3, p0[1] + 2 * (p3[1] - p0[1]) / 3)
        else:
            c1, c2 = ramiona(p0, h0, p3, h3)
        self.tory.append(dict(p0=p0, c1=c1, c2=c2, p3=p3, iz=iz, war=war, czarny=czarny,
                              opis=opis))
        return len(self.tory) - 1

    # ---- switches ----
    def zwrotnica(self, idx, nazwa, p0, h0, pa, ha, pb, hb, iz=-1, para=-1, czas=2000, naped=-2,
                  war=0, czarny=1):
        """A switch: common point p0 with the shared tangent h0; branch A ends at pa arriving
        along ha, branch B at pb along hb. All three arms are a third of branch A's length."""
        assert idx not in self.zwrotnice, idx
        p0 = pkt(*p0)
        pa = pkt(*pa)
        pb = pkt(*pb)
        a = odl(p0, pa) / 3.0
        for _ in range(30):
            c1 = dodaj(p0, kier(h0), a)
            a2c = dodaj(pa, kier(ha), -a)
            a2 = dlugosc(p0, c1, a2c, pa) / 3.0
            if abs(a2 - a) < 1e-7:
                break
            a = a2
        self.zwrotnice[idx] = dict(nazwa=nazwa, p0=p0, c1=pkt(*dodaj(p0, kier(h0), a)),
                                   a2=pkt(*dodaj(pa, kier(ha), -a)), a3=pa,
                                   b2=pkt(*dodaj(pb, kier(hb), -a)), b3=pb,
                                   iz=iz, para=para, czas=czas, naped=naped, war=war,
                                   czarny=czarny)
        return self.zwrotnice[idx]

    def rozjazd(self, idx, nazwa, p0, h, bok, dl=30.0, alfa=ALFA9, **kw):
        """An ordinary turnout: branch A straight along h, branch B turning by alfa to the left
        (bok = +1) or to the right (bok = -1). Returns ((pa, ha), (pb, hb)) with the rounded
        ends and their outward headings."""
        p0 = pkt(*p0)
        pa = pkt(*dodaj(p0, kier(h), dl))
        pb, hb = luk(p0, h, dl, bok * alfa / dl)
        pb = pkt(*pb)
        self.zwrotnica(idx, nazwa, p0, h, pa, h, pb, hb, **kw)
        return (pa, h), (pb, hb)

    def rozjazd_luk(self, idx, nazwa, p0, h, bok, dl=30.0, alfa=ALFA9, **kw):
        """A turnout whose branch A is the curved one (turning by alfa to side bok) and branch B
        goes on straight."""
        p0 = pkt(*p0)
        pa, ha = luk(p0, h, dl, bok * alfa / dl)
        pa = pkt(*pa)
        pb = pkt(*dodaj(p0, kier(h), dl))
        self.zwrotnica(idx, nazwa, p0, h, pa, ha, pb, h, **kw)
        return (pa, ha), (pb, h)

    # ---- positions on tracks ----
    def pozycja(self, x, y):
        """The track and curve parameter nearest to the point (x, y)."""
        best = None
        for i, t in enumerate(self.tory):
            if t["war"] < -5:
                continue
            lo_x = min(t["p0"][0], t["p3"][0], t["c1"][0], t["c2"][0]) - 3
            hi_x = max(t["p0"][0], t["p3"][0], t["c1"][0], t["c2"][0]) + 3
            lo_y = min(t["p0"][1], t["p3"][1], t["c1"][1], t["c2"][1]) - 3
            hi_y = max(t["p0"][1], t["p3"][1], t["c1"][1], t["c2"][1]) + 3
            if not (lo_x <= x <= hi_x and lo_y <= y <= hi_y):
                continue
            n = 200
            for k in range(n + 1):
                tt = k / n
                q = bezier(t["p0"], t["c1"], t["c2"], t["p3"], tt)
                d = math.hypot(q[0] - x, q[1] - y)
                if best is None or d < best[0]:
                    best = (d, i, tt)
        assert best is not None and best[0] < 1.0, (x, y, best)
        d, i, tt = best
        t = self.tory[i]
        lo, hi = max(0.0, tt - 1.0 / 200), min(1.0, tt + 1.0 / 200)
        for _ in range(40):
            m1 = lo + (hi - lo) / 3
            m2 = hi - (hi - lo) / 3
            q1 = bezier(t["p0"], t["c1"], t["c2"], t["p3"], m1)
            q2 = bezier(t["p0"], t["c1"], t["c2"], t["p3"], m2)
            if math.hypot(q1[0] - x, q1[1] - y) < math.hypot(q2[0] - x, q2[1] - y):
                hi = m2
            else:
                lo = m1
        tt = (lo + hi) / 2
        return i, min(max(tt, 0.000001), 0.999999)

    def kierunek_toru(self, i, t):
        tr = self.tory[i]
        a = bezier(tr["p0"], tr["c1"], tr["c2"], tr["p3"], t)
        b = bezier(tr["p0"], tr["c1"], tr["c2"], tr["p3"], min(t + 0.001, 1.0))
        if t > 0.998:
            b = a
            a = bezier(tr["p0"], tr["c1"], tr["c2"], tr["p3"], t - 0.001)
        return kat(a, b)

    def odwrotnie(self, i, t, h):
        """1 when a train travelling along heading h runs against the track's direction."""
        d = self.kierunek_toru(i, t)
        return 1 if math.cos(d - h) < 0 else 0


class Kursor:
    """Lays a line out of pieces, each a straight or a circular arc, one track per piece."""

    def __init__(self, uklad, p, h, czarny=1, war=0):
        self.u = uklad
        self.p = pkt(*p)
        self.h = h
        self.d = 0.0
        self.czarny = czarny
        self.war = war
        self.ostatni = None
        self.kawalki = []  # (distance at the start, point, heading, length, curvature)

    def idz(self, dl, k=0.0, iz=-1, n=1, wstecz=False, war=None, czarny=None, opis=""):
        """dl metres with curvature k, as n tracks; wstecz lays the tracks end to start."""
        for _ in range(n):
            self.kawalki.append((self.d, self.p, self.h, dl / n, k))
            p2, h2 = luk(self.p, self.h, dl / n, k)
            p2 = pkt(*p2)
            kw = dict(iz=iz, war=self.war if war is None else war,
                      czarny=self.czarny if czarny is None else czarny, opis=opis)
            if wstecz:
                if abs(k) < 1e-12:
                    self.ostatni = self.u.tor(p2, self.p, **kw)
                else:
                    self.ostatni = self.u.tor(p2, self.p, h2 + math.pi, self.h + math.pi, **kw)
            else:
                if abs(k) < 1e-12:
                    self.ostatni = self.u.tor(self.p, p2, **kw)
                else:
                    self.ostatni = self.u.tor(self.p, p2, self.h, h2, **kw)
            self.p, self.h = p2, h2
            self.d += dl / n
        return self.ostatni

    def na_odleglosci(self, d):
        """The point and heading at distance d from the cursor's start."""
        for d0, p, h, dl, k in self.kawalki:
            if d0 <= d <= d0 + dl + 1e-9:
                return luk(p, h, d - d0, k)
        raise ValueError("odległość %s poza linią" % d)

    def punkt(self, cofnij=0.0):
        """The cursor's point, moved back along its heading."""
        return dodaj(self.p, kier(self.h), -cofnij)
