"""The terrain around the railway: fields, woods, water, roads, platforms, buildings, fences.

Decorations lie in layer 0 with the tracks, which the plan view draws over them. Polygons are
drawn in the order they are made, so the large ground areas come first.
"""
import math

from geometria import bezier, dodaj, kier, pkt

PI = math.pi


def rgb(r, g, b):
    """A colour as the layout holds it: $00BBGGRR."""
    return r | (g << 8) | (b << 16)


POLE = rgb(214, 232, 178)
LAKA = rgb(190, 222, 160)
LAS = rgb(120, 170, 110)
DRZEWO = rgb(70, 135, 70)
WODA = rgb(150, 190, 235)
DROGA = rgb(165, 165, 165)
ASFALT = rgb(140, 140, 145)
PERON = rgb(200, 195, 185)
BUDYNEK = rgb(190, 110, 90)
DACH = rgb(150, 80, 70)
SZARY = rgb(120, 120, 120)
CZARNY = rgb(0, 0, 0)
PLOT = rgb(90, 90, 90)
DOM = rgb(215, 170, 120)
ZAKLAD = rgb(170, 170, 190)
MOST = rgb(130, 120, 110)


def prostokat(srodek, kat, dl, szer):
    """The four corners of a rectangle dl long along kat and szer wide."""
    u = kier(kat)
    v = kier(kat + PI / 2)
    c = srodek
    return [pkt(c[0] + u[0] * sx * dl / 2 + v[0] * sy * szer / 2,
                c[1] + u[1] * sx * dl / 2 + v[1] * sy * szer / 2)
            for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))]


def osmiokat(srodek, r, obrot=0.0):
    return [pkt(srodek[0] + r * math.cos(obrot + k * PI / 4), srodek[1] + r * math.sin(obrot + k * PI / 4))
            for k in range(8)]


def rysuj(st):
    u = st.u
    m = st.m

    def wielokat(punkty, pedzel, pioro=CZARNY, szer=-1.0):
        u.wielokaty.append(dict(pkt=[pkt(*q) for q in punkty], pioro=pioro, pedzel=pedzel,
                                szer=szer, war=0))

    def lamana(punkty, kolor, szer=0.0, kreska=0.0, faza=0.0):
        u.lamane.append(dict(pkt=[pkt(*q) for q in punkty], kolor=kolor, szer=szer, kreska=kreska,
                             faza=faza, war=0))

    def luk(p0, h0, p3, h3, kolor, szer, kreska=0.0):
        """A Bezier line from p0 leaving along h0 to p3 arriving along h3."""
        a = math.hypot(p3[0] - p0[0], p3[1] - p0[1]) / 3
        u.beziery.append(dict(p0=pkt(*p0), c1=pkt(*dodaj(p0, kier(h0), a)),
                              c2=pkt(*dodaj(p3, kier(h3), -a)), p3=pkt(*p3), kolor=kolor,
                              szer=szer, kreska=kreska, faza=0.0, war=0))

    # ---- ground: fields and meadows (first, under everything) ----
    wielokat([(-1500, -60), (-300, -60), (-300, -700), (-1500, -700)], POLE)
    wielokat([(800, -60), (2600, -60), (2600, -600), (800, -600)], POLE)
    wielokat([(-1200, 60), (-700, 40), (-900, 500), (-1300, 420)], LAKA)
    wielokat([(1000, 60), (1500, 60), (1400, 400), (1100, 380)], LAKA)
    wielokat([(2200, 40), (3200, 40), (3300, 300), (2300, 420)], POLE)
    # water: a pond south of the goods yard
    wielokat(osmiokat((700, -150), 45, 0.3), WODA, WODA, 0)
    # woods along the lines
    wielokat([(-3400, 120), (-2700, -30), (-2500, -250), (-3300, -300)], LAS)
    wielokat([(-2200, 700), (-1900, 520), (-2000, 900), (-2400, 1000)], LAS)
    wielokat([(3600, 200), (4400, 280), (4300, 650), (3700, 560)], LAS)
    wielokat([(5200, -80), (6000, 100), (6100, -250), (5300, -350)], LAS)

    # ---- roads (as strips; curves as Bezier lines further down) ----
    xs = m["przejazd_ssp"][0][0]
    wielokat([(xs - 3.5, -300), (xs + 3.5, -300), (xs + 3.5, 12), (xs - 3.5, 12)], DROGA)
    wielokat([(1846.5, -400), (1853.5, -400), (1853.5, 300), (1846.5, 300)], DROGA)
    p, h = m["przejazd_km1044"]
    wielokat(prostokat(p, h + PI / 2, 120, 6), DROGA)
    p, h = m["przejazd_vz"]
    wielokat(prostokat(p, h + PI / 2, 90, 6), DROGA)
    # station approach road from the town, and the forecourt with its car park
    wielokat([(404, -60), (416, -60), (416, -150), (404, -150)], ASFALT)
    wielokat([(350, -60), (470, -60), (470, -36), (350, -36)], ASFALT)
    wielokat([(480, -60), (540, -60), (540, -36), (480, -36)], SZARY)

    # ---- the station: platforms with canopies, the walkway, the building, the signal box ----
    wielokat([(240, -8.3), (560, -8.3), (560, -1.7), (240, -1.7)], PERON, SZARY, 0)
    wielokat([(240, 6.7), (560, 6.7), (560, 13.3), (240, 13.3)], PERON, SZARY, 0)
    wielokat([(380, -7.3), (440, -7.3), (440, -2.7), (380, -2.7)], DACH)
    wielokat([(380, 7.7), (440, 7.7), (440, 12.3), (380, 12.3)], DACH)
    # the level walkway from the building across track 3 to the platforms
    wielokat([(447, -22), (453, -22), (453, 7.0), (447, 7.0)], ASFALT)
    wielokat([(380, -32), (445, -32), (445, -17), (380, -17)], BUDYNEK, CZARNY, 0)
    wielokat([(395, -29), (430, -29), (430, -20), (395, -20)], DACH)
    # the dispatcher's signal box at the west throat
    wielokat([(-56, -31), (-38, -31), (-38, -20), (-56, -20)], BUDYNEK, CZARNY, 0)
    wielokat([(-52, -28), (-42, -28), (-42, -23), (-52, -23)], DACH)
    # the crossing keeper's hut and the cabinet of the automatic crossing
    wielokat([(1858, 12), (1864, 12), (1864, 18), (1858, 18)], BUDYNEK, CZARNY, 0)
    wielokat([(xs + 8, -9), (xs + 11, -9), (xs + 11, -7), (xs + 8, -7)], SZARY, CZARNY, 0)
    # goods yard: warehouse and ramps; engine shed and water tower
    wielokat([(60, -42), (160, -42), (160, -50), (60, -50)], BUDYNEK, CZARNY, 0)
    wielokat([(1100, -24), (1290, -24), (1290, -21.7), (1100, -21.7)], PERON, SZARY, 0)
    wielokat([(120, -17.7), (200, -17.7), (200, -15.0), (120, -15.0)], PERON, SZARY, 0)
    wielokat([(185, 32.5), (245, 32.5), (245, 45), (185, 45)], DACH, CZARNY, 0)
    wielokat(osmiokat((280, 44), 3.5), SZARY, CZARNY, 0)
    wielokat([(300, 39), (345, 39), (345, 46), (300, 46)], rgb(60, 60, 60))  # coal stage
    # the works of VEZUZU at the end of its siding
    k = st.linie["vz"]
    q, hq = k.na_odleglosci(k.d - 650)
    wielokat(prostokat(dodaj(q, kier(hq + PI / 2), 45), hq, 160, 50), ZAKLAD, CZARNY, 0)
    wielokat(prostokat(dodaj(q, kier(hq + PI / 2), -40), hq, 90, 30), ZAKLAD, CZARNY, 0)

    # ---- bridges where the river crosses the lines ----
    rzeka = [(-3000.0, 1400.0), (-2700.0, 800.0), (-2450.0, 250.0), (-2250.0, -150.0), (-2050.0, -700.0)]
    mosty = _przeciecia(u, rzeka)
    for q, h in mosty[:2]:
        wielokat(prostokat(q, h, 30, 12), MOST, CZARNY, 0)

    # ---- houses of the town south of the station and of the village in the wedge ----
    domy = [((250, -95), 0.0), ((300, -100), 0.1), ((520, -95), 0.0), ((580, -110), -0.1),
            ((340, -170), 0.05), ((480, -175), 0.0), ((560, -190), 0.2), ((270, -185), -0.1),
            ((-1100, 125), 0.3), ((-1170, 150), 0.2)]
    for c, kat in domy:
        wielokat(prostokat(c, kat, 16, 11), DOM, CZARNY, 0)

    # ---- trees ----
    drzewa = [(-20, -45), (-5, -52), (15, -47), (175, -70), (205, -62), (620, -40), (650, -50),
              (700, -70), (760, -95), (650, -105), (980, -50), (1010, -70), (1880, 30),
              (1900, -25), (-920, -25), (-940, 35), (-860, 30), (-1060, 80), (-1230, 120)]
    for i, c in enumerate(drzewa):
        wielokat(osmiokat(c, 4.0 + (i % 3), 0.2 * i), DRZEWO, DRZEWO, 0)

    # ---- fences, paths, ditches ----
    lamana([(0, -38), (260, -38), (300, -58), (340, -58)], PLOT)
    lamana([(160, 50), (300, 50), (300, 47), (440, 47)], PLOT)
    c = dodaj(q, kier(hq + PI / 2), 45)
    lamana(prostokat(c, hq, 180, 70) + [prostokat(c, hq, 180, 70)[0]], PLOT)
    lamana([(410, -150), (380, -230), (330, -280)], SZARY, 0.0, 1.0)
    lamana([(-1500, -60), (-300, -60)], PLOT, -1.0, 2.0)
    lamana([(-1300, -12), (-700, -12)], WODA)
    lamana([(1000, -12), (2600, -12)], WODA)
    lamana([(1840, 8), (1840, 25), (1870, 25), (1870, 8)], PLOT)

    # ---- roads and the river as Bezier lines ----
    # the road of the automatic crossing turns west into the village between the lines
    luk((xs, 12), PI / 2, (xs - 120, 40), PI, DROGA, 7)
    luk((xs - 120, 40), PI, (xs - 320, 110), PI - 0.3, DROGA, 7)
    luk((xs, -300), -PI / 2, (xs + 300, -500), -0.2, DROGA, 7)
    luk((xs + 300, -500), -0.2, (420, -320), 0.4, DROGA, 7)
    # the town's street to the station
    luk((420, -320), 0.4, (410, -150), PI / 2, ASFALT, 8)
    luk((410, -150), -0.2, (900, -240), -0.2, ASFALT, 7)
    # the keeper's road
    luk((1850, 300), PI / 2, (1700, 600), PI * 0.75, DROGA, 7)
    luk((1850, -400), -PI / 2, (2100, -700), -0.3, DROGA, 7)
    # the road over the crossing km 1.044
    p, h = m["przejazd_km1044"]
    a = dodaj(p, kier(h + PI / 2), 60)
    b = dodaj(p, kier(h - PI / 2), 60)
    luk(a, h + PI / 2, dodaj(a, kier(h + PI / 2 + 0.3), 300), h + PI / 2 + 0.6, DROGA, 6)
    luk(b, h - PI / 2, dodaj(b, kier(h - PI / 2 - 0.2), 350), h - PI / 2 - 0.5, DROGA, 6)
    # the works' road over the siding
    p, h = m["przejazd_vz"]
    a = dodaj(p, kier(h + PI / 2), 45)
    b = dodaj(p, kier(h - PI / 2), 45)
    luk(a, h + PI / 2, dodaj(a, kier(h + PI / 2 - 0.3), 250), h + PI / 2 - 0.6, DROGA, 6)
    luk(b, h - PI / 2, (1846.5, 240.0), 0.0, DROGA, 6)
    # a brook out of the pond, and the yard road east of the forecourt
    luk((700, -195), -PI / 2, (820, -420), -0.9, WODA, 3)
    luk((540, -48), 0.0, (780, -30), 0.1, DROGA, 5)
    # the river
    for i in range(len(rzeka) - 1):
        h0 = math.atan2(rzeka[i + 1][1] - rzeka[i][1], rzeka[i + 1][0] - rzeka[i][0])
        luk(rzeka[i], h0 + (0.25 if i % 2 else -0.25), rzeka[i + 1], h0 + (-0.25 if i % 2 else 0.25), WODA, 12)


def _przeciecia(u, rzeka):
    """Where the river's polyline crosses the visible tracks: (point, track heading)."""
    wynik = []

    def przec(a, b, c, d):
        r = (b[0] - a[0], b[1] - a[1])
        s = (d[0] - c[0], d[1] - c[1])
        den = r[0] * s[1] - r[1] * s[0]
        if abs(den) < 1e-12:
            return None
        t = ((c[0] - a[0]) * s[1] - (c[1] - a[1]) * s[0]) / den
        v = ((c[0] - a[0]) * r[1] - (c[1] - a[1]) * r[0]) / den
        if 0 <= t <= 1 and 0 <= v <= 1:
            return (a[0] + t * r[0], a[1] + t * r[1])
        return None

    for tr in u.tory:
        if tr["war"] < 0:
            continue
        pts = [bezier(tr["p0"], tr["c1"], tr["c2"], tr["p3"], k / 20) for k in range(21)]
        for i in range(20):
            for j in range(len(rzeka) - 1):
                q = przec(pts[i], pts[i + 1], rzeka[j], rzeka[j + 1])
                if q:
                    h = math.atan2(pts[i + 1][1] - pts[i][1], pts[i + 1][0] - pts[i][0])
                    if all(math.hypot(q[0] - w[0][0], q[1] - w[0][1]) > 20 for w in wynik):
                        wynik.append((q, h))
    return wynik
