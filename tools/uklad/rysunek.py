"""A rough picture of the layout for the author's eyes (SVG turned into PNG by ImageMagick)."""
import math
import os
import subprocess
import tempfile

from geometria import bezier


def _kolor(c):
    return "#%02x%02x%02x" % (c & 255, (c >> 8) & 255, (c >> 16) & 255)


def rysuj(u, plik, m, okno=None, skala=None, podpisy=True):
    if okno is None:
        xs = [t["p0"][0] for t in u.tory] + [t["p3"][0] for t in u.tory]
        ys = [t["p0"][1] for t in u.tory] + [t["p3"][1] for t in u.tory]
        okno = (min(xs) - 20, min(ys) - 20, max(xs) + 20, max(ys) + 20)
    x0, y0, x1, y1 = okno
    if skala is None:
        skala = 2400.0 / (x1 - x0)
    W = int((x1 - x0) * skala)
    H = int((y1 - y0) * skala)

    def P(q):
        return "%.2f,%.2f" % ((q[0] - x0) * skala, (y1 - q[1]) * skala)

    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W, H),
         '<rect width="%d" height="%d" fill="white"/>' % (W, H)]
    for g in u.wielokaty:
        s.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
            " ".join(P(q) for q in g["pkt"]), _kolor(g["pedzel"]),
            "none" if g["szer"] < 0 else _kolor(g["pioro"]), max(g["szer"] * skala, 0.5)))
    for g in u.lamane:
        s.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s"%s/>' % (
            " ".join(P(q) for q in g["pkt"]), _kolor(g["kolor"]), max(abs(g["szer"]) * skala, 0.7),
            ' stroke-dasharray="4,3"' if g["kreska"] else ""))
    for b in u.beziery:
        pts = [bezier(b["p0"], b["c1"], b["c2"], b["p3"], k / 40) for k in range(41)]
        s.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
            " ".join(P(q) for q in pts), _kolor(b["kolor"]), max(abs(b["szer"]) * skala, 0.7)))
    for t in u.tory:
        pts = [bezier(t["p0"], t["c1"], t["c2"], t["p3"], k / 20) for k in range(21)]
        kol = "#999" if t["war"] < 0 else ("#000" if t["czarny"] else "#777")
        if t["iz"] >= 0 and t["war"] >= 0:
            kol = ["#c00", "#06c", "#080", "#a50", "#909", "#077"][t["iz"] % 6]
        s.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="1.4"/>' % (
            " ".join(P(q) for q in pts), kol))
    for i, z in u.zwrotnice.items():
        for e, c in (("a", "#000"), ("b", "#f0f")):
            pts = [bezier(z["p0"], z["c1"], z[e + "2"], z[e + "3"], k / 10) for k in range(11)]
            s.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>' % (
                " ".join(P(q) for q in pts), c))
        if podpisy:
            s.append('<text x="%s" y="%s" font-size="9" fill="blue">%s</text>' % (
                *P(z["p0"]).split(","), z["nazwa"]))

    def na_torze(tor, t):
        tr = u.tory[tor]
        return bezier(tr["p0"], tr["c1"], tr["c2"], tr["p3"], t)

    for grp, kol in ((u.sygnaly, "red"), (u.ksztaltowe, "orange")):
        for i, sg in grp.items():
            q = na_torze(sg["tor"], sg["t"])
            h = u.kierunek_toru(sg["tor"], sg["t"]) + (math.pi if sg["odwr"] else 0)
            q2 = (q[0] + math.cos(h) * 6, q[1] + math.sin(h) * 6)
            s.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2"/>' % (
                *P(q).split(","), *P(q2).split(","), kol))
            if podpisy:
                s.append('<text x="%s" y="%s" font-size="8" fill="%s">%s</text>' % (
                    *P(q).split(","), kol, sg["nazwa"]))
    for i, c in u.czujniki.items():
        q = na_torze(c["tor"], c["t"])
        s.append('<circle cx="%s" cy="%s" r="3" fill="green"/>' % tuple(P(q).split(",")))
    for c in u.wskazniki:
        q = na_torze(c["tor"], c["t"])
        s.append('<rect x="%s" y="%s" width="4" height="4" fill="purple"/>' % tuple(P(q).split(",")))
    s.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write("\n".join(s))
        nazwa = f.name
    subprocess.run(["convert", nazwa, plik], check=True)
    os.unlink(nazwa)
