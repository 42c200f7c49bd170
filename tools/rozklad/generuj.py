#!/usr/bin/env python3
"""Generates the built-in timetable "ROZKLAD" of the station Davorov Evuzadove (data/ROZKLAD.txt).

    python3 tools/rozklad/generuj.py [--sprawdz]

The trains are described in opis.py, one call per train, with their times at the station; this
script works out the times at the neighbouring stations from the running times of the lines, the
departure signals from the station track, the texts of the timetable sheet, writes the 47 fields
of each line and checks the whole before it writes (with --sprawdz it only checks the file that is
there). How the timetable is built is told in data/ROZKLAD.md.
"""
import math
import os
import re
import sys

sys.dont_write_bytecode = True  # run from the build's tests too: leave the source tree clean

TU = os.path.dirname(os.path.abspath(__file__))
KORZEN = os.path.normpath(os.path.join(TU, "..", ".."))
sys.path.insert(0, TU)

import przewoznicy  # noqa: E402

TYDZIEN = 7 * 1440
LICZBA_LINII = 228
LICZBA_POL = 47

# ---- the lines to the neighbours -------------------------------------------------------------
# Code, name, the neighbour's track names towards the station (the post's `Tory`), the track a
# train from the neighbour uses and the track a train to it uses, and the length of the line in
# the layout (km, boundary track included) over which a train runs between the boundary, where the
# neighbour hands it over, and the station.
LINIE = {
    "tw": dict(nazwa="Testowo Wschodnie", tory={"1"}, z="1", do="1", km=4.5, jednotorowa=True,
               czas_przej=5),
    "tz": dict(nazwa="Testowo Zachodnie", tory={"1", "2"}, z="1", do="2", km=4.3, jednotorowa=False,
               czas_przej=5),
    "wi": dict(nazwa="Wilamowice", tory={"1", "2"}, z="2", do="1", km=6.5, jednotorowa=False,
               czas_przej=15),
    "tm": dict(nazwa="VEZUZU", tory={"1"}, z="1", do="1", km=1.95, jednotorowa=True,
               czas_przej=10),
}
ZACHOD = {"tz", "tw"}  # lines at the west end; "wi" and "tm" are at the east end

# Speeds over the lines (km/h) by kind of train (a train may name its own, as its consist's speed
# tag gives it), and the minutes a train needs besides the run itself (the neighbour's departure
# dialogue, starting and braking).
PREDKOSC = {"E": 120, "P": 100, "R": 90, "T": 70, "K": 40, "L": 80, "S": 60}
NARZUT = 2


def czas_jazdy(kod, v):
    if kod == "tw":
        v = min(v, 80)  # the branch
    return math.ceil(LINIE[kod]["km"] / v * 60 + NARZUT)


# ---- the station tracks ----------------------------------------------------------------------
# Exit signals of each station track towards the east and towards the west.
WYJAZD_WSCHOD = {"3": "N3", "1a": "M", "2a": "L", "4": "K", "6": "J6", "8": "J8"}
WYJAZD_ZACHOD = {"3": "D3", "1a": "E", "2a": "F", "4": "G", "6": "H6", "8": "H8"}
PERONY = {"3", "1a", "2a", "4"}
# Which station tracks the routes connect with each line, arriving and departing.
WJAZD = {"tz": {"3", "1a", "2a", "4", "6", "8"}, "tw": {"3", "1a", "2a", "4", "6", "8"},
         "wi": {"2a", "4", "6", "8"}, "tm": {"4"}}
WYJAZD = {"tz": {"3", "1a", "2a", "4", "6", "8"}, "tw": {"3", "1a", "2a", "4", "6", "8"},
          "wi": {"3", "1a", "2a", "4", "6"}, "tm": {"4"}}

# ---- kinds of trains -------------------------------------------------------------------------
# Priority for the neighbours (field 11), colour on the sheet (red in the low byte, then green,
# then blue), the chances of running early and late (%), the largest early and late deviation (min),
# the speed at which the neighbour sends it into the layout, the train type and the kind of
# timetable.
RODZAJE = {
    "E": dict(kat=4, kolor=0x0000C0, wcz=5, poz=25, odch=3, spozn=20, v=100, typ="Pociąg pasażerski",
              rj="Roczny", c=1),
    "P": dict(kat=4, kolor=0x0000FF, wcz=5, poz=30, odch=3, spozn=25, v=100, typ="Pociąg pasażerski",
              rj="Roczny", c=1),
    "R": dict(kat=3, kolor=0x000000, wcz=5, poz=30, odch=2, spozn=15, v=80, typ="Pociąg pasażerski",
              rj="Roczny", c=1),
    "T": dict(kat=2, kolor=0x800000, wcz=25, poz=40, odch=60, spozn=120, v=60, typ="Pociąg towarowy",
              rj="Katalogowy", c=0),
    "K": dict(kat=1, kolor=0x008000, wcz=20, poz=40, odch=30, spozn=90, v=20, typ="Pociąg zdawczy",
              rj="Roczny", c=0),
    "L": dict(kat=1, kolor=0x008080, wcz=20, poz=30, odch=20, spozn=60, v=60, typ="Lokomotywa luzem",
              rj="Katalogowy", c=0),
    "S": dict(kat=0, kolor=0x808080, wcz=10, poz=30, odch=10, spozn=30, v=40, typ="Pociąg służbowy",
              rj="Roczny", c=0),
}


class Pociag:
    """One line of the timetable."""

    def __init__(self, **k):
        self.__dict__.update(k)


POCIAGI = []


def _min(t):
    if t is None:
        return None
    h, m = t.split(":")
    return int(h) * 60 + int(m)


def _tekst(m):
    m %= 1440
    return "%02d:%02d" % (m // 60, m % 60)


def pociag(nr, kategoria, przewoznik, rodzaj, dni, sklad, *, z=None, do=None, przyjazd=None, odjazd=None,
           tor=None, postoj=True, nazwa=None, od_stacji=None, do_stacji=None, uwagi=None,
           ladunek=None, uwagi2=None, typ=None, rj=None, szansa=100, skrajnia=0, twr=0,
           nastepny=None, poprzedni=None, zmiana=None, z_skladu=None, obrot=0, arkusz=True,
           lista=True, sygnal=None, predkosc=None):
    """One train at the station. kategoria: the category's capitals, przewoznik: the carrier's code
    (checked against the program's table). z / do: the neighbour it comes from / goes to (None: it starts /
    ends here). przyjazd / odjazd: "HH:MM" at the station (a train passing without a stop has
    both the same). nastepny: the train its consist becomes here; zmiana: the number it takes on
    here (it renumbers on its way through); z_skladu, obrot: the train whose consist it takes over
    at the neighbour and the least minutes between them there."""
    p = Pociag(nr=str(nr), kategoria=kategoria + przewoznik, przewoznik=przewoznik, rodzaj=rodzaj,
               dni=dni, sklad=sklad, z=z, do=do,
               przyjazd=_min(przyjazd), odjazd=_min(odjazd), tor=tor, postoj=postoj, nazwa=nazwa,
               od_stacji=od_stacji, do_stacji=do_stacji, uwagi=uwagi, ladunek=ladunek,
               uwagi2=uwagi2, typ=typ, rj=rj, szansa=szansa, skrajnia=skrajnia, twr=twr,
               nastepny=None if nastepny is None else str(nastepny), poprzedni=poprzedni,
               zmiana=None if zmiana is None else str(zmiana),
               z_skladu=None if z_skladu is None else str(z_skladu), obrot=obrot, arkusz=arkusz,
               lista=lista, sygnal=sygnal,
               predkosc=predkosc or PREDKOSC[rodzaj])
    POCIAGI.append(p)
    return p


# ---- times -----------------------------------------------------------------------------------
def uzupelnij(p):
    """Times at the neighbours and the day offsets: every time is kept as minutes from the start
    of the train's first day, so a train that crosses midnight has times past 1440."""
    if p.przyjazd is not None and p.odjazd is not None and p.odjazd < p.przyjazd:
        p.odjazd += 1440
    p.jazda_z = czas_jazdy(p.z, p.predkosc) if p.z else None
    p.jazda_do = czas_jazdy(p.do, p.predkosc) if p.do else None
    if p.z:
        p.u_sasiada = p.przyjazd - p.jazda_z  # the neighbour hands the train over (field 3)
        if p.u_sasiada < 0:
            # The train leaves the neighbour the day before: its days are that day's.
            p.u_sasiada += 1440
            p.przyjazd += 1440
            if p.odjazd is not None:
                p.odjazd += 1440
    else:
        p.u_sasiada = None
    p.przyjazd_s = p.odjazd + p.jazda_do if p.do else None


def dni_lista(dni):
    s = "," + dni + ","
    for a in range(1, 8):
        for b in range(a + 1, 8):
            s = s.replace("%d-%d" % (a, b), ",".join(str(d) for d in range(a, b + 1)))
    out = []
    for c in s.replace(",", ""):
        if c not in "1234567":
            raise ValueError("dni " + dni)
        out.append(int(c) - 1)
    return out


def dni_tekst(dni):
    if dni == "1-7":
        return "codz."
    czesci = []
    for kawalek in dni.split(","):
        if "-" in kawalek:
            a, b = kawalek.split("-")
            czesci.append("(%s)-(%s)" % (a, b))
        else:
            czesci.append("(%s)" % kawalek)
    return ",".join(czesci)


# ---- fields ----------------------------------------------------------------------------------
def pole(tekst):
    """A text field: empty is "none", a blank is "_"."""
    if tekst is None or tekst == "":
        return "none"
    if "_" in tekst:
        raise ValueError("podkreślenie w tekście: " + tekst)
    return tekst.replace(" ", "_")


def sklad_pole(sklad):
    if " " in sklad or "_" in sklad:
        raise ValueError("skład z odstępem: " + sklad)
    return sklad


def linia(p):
    r = RODZAJE[p.rodzaj]
    f = ["none"] * LICZBA_POL
    if p.z:
        f[0] = LINIE[p.z]["z"]
    elif p.do:
        f[0] = LINIE[p.do]["do"]
    else:
        f[0] = "1"
    f[1] = "0"
    f[2] = p.dni
    # The time at the neighbour; for a train that starts here, its departure.
    f[3] = _tekst(p.u_sasiada if p.z else p.odjazd)
    f[4] = str(r["v"])
    f[5] = str(p.szansa)
    f[6] = str(r["wcz"])
    f[7] = str(r["poz"])
    f[8] = str(-r["odch"])
    f[9] = str(r["spozn"])
    f[10] = p.nr
    f[11] = str(r["kat"])
    f[12] = p.z_skladu or "0"
    f[13] = str(p.obrot)
    f[14] = "0"
    f[15] = sklad_pole(p.sklad)
    f[16] = "1" if (p.postoj and p.tor in PERONY and p.rodzaj in "EPR") else "none"
    if p.odjazd is not None:
        wschod = (p.do in ("wi", "tm")) if p.do else True
        f[17] = p.sygnal or (WYJAZD_WSCHOD if wschod else WYJAZD_ZACHOD)[p.tor]
        f[18] = _tekst(p.odjazd)
    f[23] = pole(p.nazwa)
    f[24] = p.z or "none"
    f[25] = p.do or "none"
    if p.zmiana:
        f[26] = "-" + p.zmiana
    elif p.nastepny:
        f[26] = p.nastepny
    f[27] = p.poprzedni or "none"
    f[28] = str(r["kolor"])
    f[29] = p.kategoria
    f[30] = _tekst(p.u_sasiada) if p.z else "none"
    f[31] = _tekst(p.przyjazd) if p.przyjazd is not None else "none"
    f[32] = pole(p.tor)
    f[33] = _tekst(p.przyjazd_s) if p.do else "none"
    od = p.od_stacji or (LINIE[p.z]["nazwa"] if p.z else "Davorov Evuzadove")
    do = p.do_stacji or (LINIE[p.do]["nazwa"] if p.do else "Davorov Evuzadove")
    f[34] = pole(od)
    f[35] = pole(do)
    f[36] = pole(dni_tekst(p.dni))
    f[37] = pole(p.uwagi)
    f[38] = "1" if p.arkusz else "0"
    f[39] = "1" if p.lista else "0"
    f[40] = pole(p.ladunek)
    f[41] = pole(p.uwagi2)
    f[42] = pole(p.typ or r["typ"])
    f[43] = pole(p.rj or r["rj"])
    f[44] = str(p.skrajnia)
    f[45] = str(p.twr)
    f[46] = str(r["c"])
    return f


def linia_nowego_numeru(p):
    """The index-only line of the number a train takes on here: the texts its driver is given."""
    f = linia(p)
    f[10] = p.zmiana
    f[5] = "0"  # no neighbour sends it: it arrives under its old number
    f[24] = "none"
    f[26] = "none"
    f[27] = p.nr
    f[30] = f[31] = "none"
    f[38] = f[39] = "0"
    return f


# ---- checks ----------------------------------------------------------------------------------
class Blad(Exception):
    pass


def sygnaly_ukladu():
    nazwy = set()
    w4 = set()
    with open(os.path.join(KORZEN, "data", "UTR.txt"), encoding="utf-8") as f:
        for l in f:
            p = l.split()
            if p and p[0] in ("signall", "signalm"):
                nazwy.add(p[1])
            if p and p[0] == "sign" and p[5] == "0":
                w = float(p[6])
                w4.add(str(int(round(w % 100)) if w > 100 else int(round(w))))
    return nazwy, w4


def przedzialy(p, od, do):
    """The intervals [a, b) in minutes of the week over the train's days."""
    out = []
    for d in dni_lista(p.dni):
        a = (d * 1440 + od) % TYDZIEN
        out.append((a, a + (do - od)))
    return out


def nachodza(x, y, zapas):
    """Two intervals of the week (each may run past its end) closer than `zapas` minutes."""
    for przes in (-TYDZIEN, 0, TYDZIEN):
        a1, b1 = x
        a2, b2 = y[0] + przes, y[1] + przes
        if a1 < b2 + zapas and a2 < b1 + zapas:
            return True
    return False


def sprawdz_zajetosc(zasoby, zapas, opis):
    bledy = []
    for nazwa, lista in zasoby.items():
        for i in range(len(lista)):
            for j in range(i + 1, len(lista)):
                (p1, x), (p2, y) = lista[i], lista[j]
                if p1 is p2:
                    continue
                if nachodza(x, y, zapas):
                    bledy.append("%s %s: %s i %s w tym samym czasie (%s, %s)" % (
                        opis, nazwa, p1.nr, p2.nr, _czas_tyg(x[0]), _czas_tyg(y[0])))
    return bledy


def _czas_tyg(m):
    m %= TYDZIEN
    return "%s %s" % ("Pn Wt Śr Cz Pt So Nd".split()[m // 1440], _tekst(m))


def sprawdz(pociagi, linie_tekstu):
    bledy = []
    if len(linie_tekstu) != LICZBA_LINII:
        bledy.append("%d linii zamiast %d" % (len(linie_tekstu), LICZBA_LINII))
    sygnaly, wartosci_w4 = sygnaly_ukladu()
    numery = {}
    for i, l in enumerate(linie_tekstu, 1):
        f = l.split(" ")
        if len(f) != LICZBA_POL or "" in f:
            bledy.append("linia %d: %d pól lub podwójny odstęp" % (i, len(f)))
            continue
        if "'" in l or '"' in l:
            bledy.append("linia %d: cudzysłów" % i)
        if f[14] != "0" or any(f[k] != "none" for k in range(19, 23)):
            bledy.append("linia %d: pola 14, 19-22" % i)
        for k in (24, 25):
            if f[k] not in ("tw", "tz", "wi", "tm", "none"):
                bledy.append("linia %d: kod %s" % (i, f[k]))
        if f[24] in LINIE and f[0] not in LINIE[f[24]]["tory"]:
            bledy.append("linia %d: tor %s u %s" % (i, f[0], f[24]))
        if f[17] != "none":
            for s in f[17].split(","):
                if s not in sygnaly:
                    bledy.append("linia %d: sygnał %s nie istnieje w układzie" % (i, s))
        if f[16] != "none":
            for s in f[16].split(","):
                if s not in wartosci_w4:
                    bledy.append("linia %d: postój %s bez wskaźnika W4" % (i, s))
        try:
            dni_lista(f[2])
        except ValueError:
            bledy.append("linia %d: dni %s" % (i, f[2]))
        for k in (3, 18, 30, 31, 33):
            if f[k] != "none" and not re.fullmatch(r"([01]\d|2[0-3]):[0-5]\d", f[k]):
                bledy.append("linia %d: czas w polu %d: %s" % (i, k, f[k]))
        for k in (4, 5, 6, 7, 8, 9, 11, 13, 28, 44, 45):
            if not re.fullmatch(r"-?\d+", f[k]):
                bledy.append("linia %d: pole %d nie jest liczbą" % (i, k))
        if len(f[16]) > 16 or len(f[17]) > 16 or len(f[18]) > 16:
            bledy.append("linia %d: pola 16-18 dłuższe niż 16 znaków" % i)
        if f[10] in numery:
            bledy.append("linia %d: numer %s powtórzony (linia %d)" % (i, f[10], numery[f[10]]))
        numery[f[10]] = i

    # The carrier the program finds in the category is the one meant.
    for p in pociagi:
        if przewoznicy.nazwa(p.kategoria) != przewoznicy.NAZWY[p.przewoznik]:
            bledy.append("%s: kategoria %s nie daje przewoźnika %s" % (p.nr, p.kategoria, p.przewoznik))

    # Routes: each train uses station tracks the routes connect with its lines.
    for p in pociagi:
        if p.z and p.tor not in WJAZD[p.z]:
            bledy.append("%s: z %s nie ma wjazdu na tor %s" % (p.nr, p.z, p.tor))
        if p.do and p.tor not in WYJAZD[p.do]:
            bledy.append("%s: z toru %s nie ma wyjazdu do %s" % (p.nr, p.tor, p.do))
        if p.z and p.do and (p.z in ZACHOD) == (p.do in ZACHOD):
            bledy.append("%s: wraca na tę samą stronę stacji" % p.nr)
        if p.postoj and p.rodzaj in "EPR" and p.tor not in PERONY:
            bledy.append("%s: postój handlowy przy torze %s bez peronu" % (p.nr, p.tor))

    # Lines: one block section per track, so one train at a time on each line track; on a single
    # line both directions share the track.
    kursujace = [p for p in pociagi if p.szansa]
    szlaki = {}
    for p in kursujace:
        if p.z:
            tor = "1" if LINIE[p.z]["jednotorowa"] else LINIE[p.z]["z"]
            for x in przedzialy(p, p.u_sasiada, p.przyjazd):
                szlaki.setdefault("%s tor %s" % (LINIE[p.z]["nazwa"], tor), []).append((p, x))
        if p.do:
            tor = "1" if LINIE[p.do]["jednotorowa"] else LINIE[p.do]["do"]
            for x in przedzialy(p, p.odjazd, p.przyjazd_s):
                szlaki.setdefault("%s tor %s" % (LINIE[p.do]["nazwa"], tor), []).append((p, x))
    bledy += sprawdz_zajetosc(szlaki, 1, "szlak")

    # Station tracks: a train holds its track from its arrival to its departure; a consist that
    # ends here holds it until the train it becomes leaves.
    po_numerze = {p.nr: p for p in pociagi}
    tory = {}
    for p in kursujace:
        if p.przyjazd is None:
            continue
        koniec = p.odjazd
        if koniec is None:
            nast = po_numerze.get(p.nastepny)
            if nast is None:
                bledy.append("%s: kończy bieg bez pociągu, którym odjedzie skład" % p.nr)
                continue
            koniec = nast.odjazd
            while koniec < p.przyjazd:
                koniec += 1440
            if nast.tor != p.tor:
                bledy.append("%s: skład odjeżdża jako %s z innego toru" % (p.nr, nast.nr))
        for x in przedzialy(p, p.przyjazd - 1, max(koniec, p.przyjazd) + 1):
            tory.setdefault("tor " + p.tor, []).append((p, x))
    bledy += sprawdz_zajetosc(tory, 0, "stacja")

    # Consist chains: a consist taken over at a neighbour, or here, has arrived there first, on
    # every day the train runs, in time and less than 12 hours before (the neighbours drop a
    # train that waits longer).
    def chwile(p, m):
        return [(d * 1440 + m) % TYDZIEN for d in dni_lista(p.dni)]

    def jest_wczesniej(t, przyjazdy, najmniej):
        return any(najmniej <= (t - a) % TYDZIEN <= 720 for a in przyjazdy)

    for p in pociagi:
        if p.z_skladu:
            h = po_numerze.get(p.z_skladu)
            if h is None or h.do != p.z:
                bledy.append("%s: skład %s nie dojeżdża do %s" % (p.nr, p.z_skladu, p.z))
                continue
            for t in chwile(p, p.u_sasiada):
                if not jest_wczesniej(t, chwile(h, h.przyjazd_s), p.obrot):
                    bledy.append("%s (%s): skład %s nie zdąży dojechać" % (p.nr, _czas_tyg(t), h.nr))
        if p.nastepny:
            n = po_numerze.get(p.nastepny)
            if n is None or n.przyjazd is not None or n.z:
                bledy.append("%s: następny pociąg %s nie rusza ze stacji" % (p.nr, p.nastepny))
                continue
            for t in chwile(n, n.odjazd):
                if not jest_wczesniej(t, chwile(p, p.przyjazd), 0):
                    bledy.append("%s (%s): skład %s nie przyjeżdża przed odjazdem" % (n.nr, _czas_tyg(t), p.nr))
    for n in pociagi:
        if n.przyjazd is None and n.szansa:
            if not any(p.nastepny == n.nr for p in pociagi):
                bledy.append("%s rusza ze stacji bez składu" % n.nr)
    return bledy


# ---- writing ---------------------------------------------------------------------------------
def zbuduj():
    # The description fills the list of the module it imports (not of this script's __main__).
    import opis  # noqa: F401
    import generuj
    linie_tekstu = []
    pociagi = list(generuj.POCIAGI)
    for p in pociagi:
        uzupelnij(p)
    for p in pociagi:
        linie_tekstu.append(" ".join(linia(p)))
        if p.zmiana:
            linie_tekstu.append(" ".join(linia_nowego_numeru(p)))
    return pociagi, linie_tekstu


def main():
    pociagi, linie_tekstu = zbuduj()
    sciezka = os.path.join(KORZEN, "data", "ROZKLAD.txt")
    if "--sprawdz" in sys.argv:
        with open(sciezka, encoding="utf-8") as f:
            istniejace = f.read().split("\n")
        if istniejace and istniejace[-1] == "":
            istniejace.pop()
        if istniejace != linie_tekstu:
            print("data/ROZKLAD.txt nie odpowiada opisowi: uruchom generator", file=sys.stderr)
            return 1
    bledy = sprawdz(pociagi, linie_tekstu)
    if bledy:
        for b in bledy:
            print(b, file=sys.stderr)
        print("%d błędów; nic nie zapisano" % len(bledy), file=sys.stderr)
        return 1
    if "--sprawdz" not in sys.argv:
        with open(sciezka, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(linie_tekstu) + "\n")
        print("zapisano %s: %d linii" % (os.path.relpath(sciezka, KORZEN), len(linie_tekstu)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
