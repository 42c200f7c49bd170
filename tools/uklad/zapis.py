"""Writing the layout text and checking it before it is saved."""
import math
from collections import Counter, defaultdict

# Keyword counts the built-in text must have, and nothing else.
LICZBY = {"track": 271, "switch": 49, "derailer": 5, "sign": 15, "signall": 65, "signalm": 3,
          "sensor": 17, "boundary": 6, "eon": 9, "barrier": 6, "signalr": 10, "bezier": 18,
          "polygon": 67, "polyline": 8}


def n(v):
    """A number as the text holds it: at most three decimals, no trailing zeros."""
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


def t6(v):
    """A position along a track: six decimals, so that a signal keeps its place to the
    centimetre on the longest track."""
    s = "%.6f" % v
    return s.rstrip("0").rstrip(".")


def p(pt):
    return n(pt[0]) + " " + n(pt[1])


def ciagla(slownik, nazwa):
    klucze = sorted(slownik)
    assert klucze == list(range(len(klucze))), "%s: indeksy %s" % (nazwa, klucze)
    return [slownik[k] for k in klucze]


def tekst(u):
    w = []
    for t in u.tory:
        w.append("track %s %s %s %s %d -1 %d %d" % (p(t["p0"]), p(t["c1"]), p(t["c2"]), p(t["p3"]),
                                                     t["iz"], t["war"], t["czarny"]))
    for z in ciagla(u.zwrotnice, "zwrotnice"):
        w.append("switch %s %s %s %s %s %s %s %d %d %d %d %d %d" % (
            z["nazwa"], p(z["p0"]), p(z["c1"]), p(z["a2"]), p(z["a3"]), p(z["b2"]), p(z["b3"]),
            z["iz"], z["para"], z["czas"], z["naped"], z["war"], z["czarny"]))
    for d in ciagla(u.wykolejnice, "wykolejnice"):
        w.append("derailer %s %d %s %d %d %d %d %d %d" % (
            d["nazwa"], d["tor"], t6(d["t"]), d["odwr"], d["typ"], d["zamienione"], d["para"],
            d["czas"], d["naped"]))
    for s in u.wskazniki:
        w.append("sign %d %s %d %s %d %s %s" % (s["tor"], t6(s["t"]), s["odwr"], n(s["przes"]),
                                                s["rodzaj"], n(s["wartosc"]), n(s["wartosc2"])))
    for s in ciagla(u.sygnaly, "sygnały świetlne"):
        w.append("signall %s %d %s %d %s 0 %d %s %s" % (
            s["nazwa"], s["tor"], t6(s["t"]), s["odwr"], n(s["przes"]), s["typ"], s["lampy"],
            n(s["predkosc"])))
    for s in ciagla(u.ksztaltowe, "sygnały kształtowe"):
        w.append("signalm %s %d %s %d %s 0 %d %s %s" % (
            s["nazwa"], s["tor"], t6(s["t"]), s["odwr"], n(s["przes"]), s["typ"], n(s["p1"]),
            n(s["p2"])))
    for c in ciagla(u.czujniki, "czujniki"):
        w.append("sensor %d %s %d %d" % (c["tor"], t6(c["t"]), c["odwr"], c["widoczny"]))
    for g in ciagla(u.granice, "granice"):
        w.append("boundary %d -1 0" % g["tor"])
    for e in ciagla(u.eony, "eony"):
        w.append("eon %d" % e["tor"])
    for r in ciagla(u.rogatki, "rogatki"):
        w.append("barrier %s %s %s %s %d %d" % (r["nazwa"], p(r["p"]), n(r["kat"]), n(r["dl"]),
                                                r["czas"], r["war"]))
    for s in ciagla(u.drogowe, "sygnalizatory drogowe"):
        w.append("signalr %s %s %s %d %d %d" % (s["nazwa"], p(s["p"]), n(s["kat"]), s["typ"],
                                                s["war"], s["czest"]))
    for b in u.beziery:
        w.append("bezier %s %s %s %s %d %s %s %s %d" % (
            p(b["p0"]), p(b["c1"]), p(b["c2"]), p(b["p3"]), b["kolor"], n(b["szer"]),
            n(b["kreska"]), n(b["faza"]), b["war"]))
    for g in u.wielokaty:
        w.append("polygon %d %s %d %d %s %d" % (len(g["pkt"]), " ".join(p(q) for q in g["pkt"]),
                                               g["pioro"], g["pedzel"], n(g["szer"]), g["war"]))
    for g in u.lamane:
        w.append("polyline %d %s %d %s %s %s %d" % (
            len(g["pkt"]), " ".join(p(q) for q in g["pkt"]), g["kolor"], n(g["szer"]),
            n(g["kreska"]), n(g["faza"]), g["war"]))
    return "\n".join(w) + "\n"


def konce(u):
    """Every element end: (text of the point, description)."""
    k = []
    for i, t in enumerate(u.tory):
        k.append((p(t["p0"]), ("tor", i, 0)))
        k.append((p(t["p3"]), ("tor", i, 1)))
    for i, z in u.zwrotnice.items():
        k.append((p(z["p0"]), ("zw", i, "w")))
        k.append((p(z["a3"]), ("zw", i, "A")))
        k.append((p(z["b3"]), ("zw", i, "B")))
    return k


def sprawdz(u, tekst_ukladu, gadatliwie=False):
    licz = Counter(line.split()[0] for line in tekst_ukladu.splitlines() if line.strip())
    bledy = []
    for kl, ile in LICZBY.items():
        if licz.get(kl, 0) != ile:
            bledy.append("%s: %d zamiast %d" % (kl, licz.get(kl, 0), ile))
    for kl in licz:
        if kl not in LICZBY:
            bledy.append("nieznane słowo %s" % kl)
    grupy = defaultdict(list)
    for tekst_p, opis in konce(u):
        grupy[tekst_p].append(opis)
    for tp, el in grupy.items():
        if len(el) > 2:
            bledy.append("w punkcie %s spotyka się %d końców: %s" % (tp, len(el), el))
    # no two different points may lie within the welding distance of each other
    punkty = [tuple(map(float, tp.split())) for tp in grupy]
    siatka = defaultdict(list)
    for q in punkty:
        siatka[(int(math.floor(q[0])), int(math.floor(q[1])))].append(q)
    for q in punkty:
        kx, ky = int(math.floor(q[0])), int(math.floor(q[1]))
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for r in siatka.get((kx + dx, ky + dy), []):
                    if r != q and math.hypot(r[0] - q[0], r[1] - q[1]) < 0.2:
                        bledy.append("punkty %s i %s za blisko" % (q, r))
    for i, t in enumerate(u.tory):
        if math.hypot(t["p3"][0] - t["p0"][0], t["p3"][1] - t["p0"][1]) < 1.0:
            bledy.append("tor %d krótszy niż metr" % i)
    if gadatliwie:
        for tp, el in sorted(grupy.items()):
            if len(el) == 1:
                print("wolny koniec", tp, el)
    if bledy:
        raise SystemExit("Układ niespójny:\n  " + "\n  ".join(bledy))
