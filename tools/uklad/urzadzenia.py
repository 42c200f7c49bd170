"""Line-side equipment: signals, signs, derailers, sensors, boundaries, EON zones, level
crossings. Every element is created at the engine index that the interlocking, the posts and
the line devices use.

Placement rule of the signals: a signal stands beside the track on which a train waits for it,
1 to 2 m before the joint where the section it protects begins, and it governs trains that run
along its heading (its reversed flag is set when that heading runs against the track's
direction). Side offset: 2.5 m to the right of the heading.
"""
import math

from geometria import dodaj, kier

PI = math.pi
WSCHOD = 0.0
ZACHOD = PI

# light signals: index -> name, type, lamp layout, own speed
# types: 2 main signal on a mast, lamps on a bracket; 32 distant signal (family 3, with the
# warning plate); 42 repeater (family 4); 57 dwarf shunting signal; 51 shunting signal on a mast
SWIATLA = {
    0: ("A", 2, "zpcpb-p", 100), 22: ("B", 2, "zpcpb-p", 120), 23: ("C", 2, "zpcpb", 120),
    2: ("ToA", 32, "zp", 0), 30: ("ToB", 32, "zp", 0), 25: ("ToC", 32, "zp", 0),
    9: ("ISpA", 42, "zpb", 0), 24: ("ISpB", 42, "zpb", 0), 27: ("ISpC", 42, "zpb", 0),
    26: ("IISpB", 42, "zpb", 0), 28: ("IISpC", 42, "zpb", 0), 29: ("IIISpC", 42, "zpb", 0),
    3: ("D3", 2, "zpcpb-w", 40), 4: ("E", 2, "zpcpb-pw", 120), 5: ("F", 2, "zpcpb-pw", 120),
    6: ("G", 2, "zpcpb-w", 100), 7: ("H6", 2, "zpcpb-w", 40), 8: ("H8", 2, "zpcpb-w", 40),
    32: ("J8", 2, "zpcpb", 100), 33: ("J6", 2, "zpcpb", 100), 34: ("K", 2, "zpcpb", 100),
    35: ("L", 2, "zpcpb-z", 100), 36: ("M", 2, "zpcpb-z", 100), 37: ("N3", 2, "zpcpb", 100),
    38: ("O", 2, "zpcpb", 100), 39: ("P", 2, "zpcpb-z", 100), 40: ("R", 2, "zpcpb", 120),
    41: ("S", 2, "zpcpb", 120), 42: ("T", 2, "zpcpb-z", 100), 43: ("W", 2, "zpcpb-z", 100),
    52: ("ToT", 32, "zp", 0), 53: ("ToW", 32, "zp", 0),
    11: ("Zm", 51, "nb", 0), 12: ("Tm2", 57, "nb", 0), 13: ("Tm3", 57, "nb", 0),
    20: ("Tm4", 57, "nb", 0), 15: ("Tm5", 57, "nb", 0), 16: ("Tm6", 57, "nb", 0),
    17: ("Tm7", 57, "nb", 0), 18: ("Tm8", 57, "nb", 0), 19: ("Tm9", 57, "nb", 0),
    14: ("Tm11", 57, "nb", 0), 44: ("Tm21", 57, "nb", 0), 49: ("Tm22", 57, "nb", 0),
    48: ("Tm23", 57, "nb", 0), 47: ("Tm24", 57, "nb", 0), 46: ("Tm25", 57, "nb", 0),
    45: ("Tm26", 57, "nb", 0),
    # the neighbours' signals on the lines and the siding's signal
    1: ("Y", 2, "zpcpb-zp", 100), 21: ("ToY", 32, "zp", 0), 10: ("SpY", 42, "zpb", 0),
    31: ("K", 2, "zpcpb", 120), 61: ("U", 2, "zpcpb-zp", 120), 62: ("ToU", 32, "zp", 0),
    60: ("V", 2, "zpcpb-zp", 120), 63: ("ToV", 32, "zp", 0), 64: ("Tm1", 57, "nb", 0),
    # further dwarf signals of the sidings, worked by no logic: they show blue
    50: ("Tm10", 57, "nb", 0), 51: ("Tm12", 57, "nb", 0), 54: ("Tm14", 57, "nb", 0),
    55: ("Tm10a", 57, "nb", 0), 56: ("Tm23a", 57, "nb", 0), 57: ("Tm27", 57, "nb", 0),
    58: ("Tm28", 57, "nb", 0), 59: ("Tm22a", 57, "nb", 0),
}


def rozmiesc(st):
    u = st.u
    m = st.m
    L = st.linie

    def swiatlo(idx, punkt, h, przes=2.5):
        nazwa, typ, lampy, v = SWIATLA[idx]
        i, t = u.pozycja(*punkt)
        assert idx not in u.sygnaly
        u.sygnaly[idx] = dict(nazwa=nazwa, tor=i, t=t, odwr=u.odwrotnie(i, t, h), przes=przes,
                              typ=typ, lampy=lampy, predkosc=v, h=h)

    def na_linii(linia, d, wstecz_od_konca=False):
        k = L[linia]
        if wstecz_od_konca:
            d = k.d - d
        p, h = k.na_odleglosci(d)
        return p, h

    def przed(punkt_h, odl_m, ku_stacji):
        """A point odl_m from a line's point, towards the station or away from it."""
        p, h = punkt_h
        return dodaj(p, kier(h), -odl_m if ku_stacji else odl_m)

    # ---- entry signals and their distant signals and repeaters (facing the station) ----
    # line A: the boundary ItA / block section 22 lies 250 m out of switch 1
    pa, ha = na_linii("tw", 250.0)
    swiatlo(0, dodaj(pa, kier(ha), 1.5), ha + PI)
    for idx, d in ((9, 650.0), (2, 1450.0)):
        p, h = na_linii("tw", d)
        swiatlo(idx, p, h + PI)
    # TZ track 2 (B): the cursor starts at switch 2, B stands 440 m out
    p, h = na_linii("tzb", 440.0)
    swiatlo(22, dodaj(p, kier(h), 1.5), h + PI)
    for idx, d in ((24, 840.0), (26, 1290.0), (30, 1740.0)):
        p, h = na_linii("tzb", d)
        swiatlo(idx, p, h + PI)
    # TZ track 1 (C): C stands at the joint 30 m out of switch 4; ItC lies before it
    p, h = na_linii("tzc", 30.0)
    swiatlo(23, dodaj(p, kier(h), 1.5), h + PI)
    for idx, d in ((27, 430.0), (28, 780.0), (29, 1130.0), (25, 1530.0)):
        p, h = na_linii("tzc", d)
        swiatlo(idx, p, h + PI)
    # Wilamowice tracks 1 (T) and 2 (W): the joint lies at x 2100
    swiatlo(42, (2101.5, 0.0), ZACHOD)
    swiatlo(43, (2101.5, 5.0), ZACHOD)
    d1 = 2100.0 - L["wi1"].kawalki[0][1][0]
    d2 = 2100.0 - L["wi2"].kawalki[0][1][0]
    p, h = na_linii("wi1", d1 + 1300.0)
    swiatlo(52, p, h + PI)
    p, h = na_linii("wi2", d2 + 1300.0)
    swiatlo(53, p, h + PI)

    # ---- exit signals ----
    swiatlo(3, (m["pocz3"][0] + 1.5, -10.0), ZACHOD)
    swiatlo(4, (m["g1"][0] + 1.5, 0.0), ZACHOD)
    swiatlo(5, (m["g2"][0] + 1.5, 5.0), ZACHOD)
    swiatlo(6, (m["g4"][0] + 1.5, 15.0), ZACHOD)
    swiatlo(7, (m["g6"][0] + 1.5, 20.0), ZACHOD)
    swiatlo(8, (m["g8"][0] + 1.5, 25.0), ZACHOD)
    swiatlo(32, (638.5, 25.0), WSCHOD)
    swiatlo(33, (638.5, 20.0), WSCHOD)
    swiatlo(34, (658.5, 15.0), WSCHOD)
    swiatlo(35, (698.5, 5.0), WSCHOD)
    swiatlo(36, (668.5, 0.0), WSCHOD)
    swiatlo(37, (593.5, -10.0), WSCHOD)
    swiatlo(38, (m["a27"][0] + 1.5, 0.0), ZACHOD)
    swiatlo(39, (m["p30"][0] + 1.5, 5.0), ZACHOD)
    swiatlo(40, (1548.5, 5.0), WSCHOD)
    swiatlo(41, (1548.5, 0.0), WSCHOD)

    # ---- shunting signals ----
    p, h = na_linii("tw", 2.0)
    swiatlo(11, p, h + PI)
    swiatlo(12, (m["g2"][0] + 4.0, 5.0), WSCHOD)
    swiatlo(13, (m["pocz3"][0] - 1.5, -10.0), WSCHOD)
    swiatlo(20, (m["g4"][0] + 4.0, 15.0), WSCHOD)
    swiatlo(16, (m["g6"][0] + 4.0, 20.0), WSCHOD)
    swiatlo(18, (m["g8"][0] + 4.0, 25.0), WSCHOD)
    swiatlo(15, m["tor 5"], WSCHOD)
    swiatlo(17, m["tor 7"], WSCHOD)
    swiatlo(19, m["tor 9"], WSCHOD)
    swiatlo(14, m["tor 11"], WSCHOD)
    swiatlo(44, m["tor21"], ZACHOD)
    swiatlo(49, m["tor22"], ZACHOD)
    swiatlo(48, m["tor23"], WSCHOD)
    swiatlo(47, m["tor24"], ZACHOD)
    swiatlo(46, m["tor25"], ZACHOD)
    swiatlo(45, m["tor 26"], ZACHOD)
    swiatlo(50, m["tor10"], ZACHOD)
    swiatlo(51, m["tor12"], WSCHOD)
    swiatlo(54, m["tor14"], WSCHOD)
    swiatlo(55, m["tor10a"], ZACHOD)
    swiatlo(56, m["tor23a"], WSCHOD)
    swiatlo(57, m["tor 27"], ZACHOD)
    swiatlo(58, m["tor 28"], ZACHOD)
    swiatlo(59, m["tor22a"], ZACHOD)

    # ---- the neighbours' signals (facing away from the station) ----
    p, h = m["Y"]
    swiatlo(1, p, h)
    for idx, d in ((21, 2300.0), (10, 3150.0)):
        p, h = na_linii("tw", d)
        swiatlo(idx, p, h)
    p, h = m["TZK"]
    swiatlo(31, p, h)
    p, h = m["U"]
    swiatlo(61, p, h)
    p, h = m["V"]
    swiatlo(60, p, h)
    p, h = na_linii("wi1", 1200.0, wstecz_od_konca=True)
    swiatlo(62, p, h)
    p, h = na_linii("wi2", 1200.0, wstecz_od_konca=True)
    swiatlo(63, p, h)
    p, h = na_linii("vz", 1.0, wstecz_od_konca=True)
    # the siding's signal stands on the zone track, 1.5 m inside the boundary track
    p, h = na_linii("vz", L["vz"].d - 700.0 - 1.5)
    swiatlo(64, p, h + PI)

    # ---- arm and disc signals of Testowo Zachodnie: semaphore A and its disc on track 2,
    # the disc of its light signal K on track 1 ----
    def ksztaltowy(idx, nazwa, typ, punkt, h, p2):
        i, t = u.pozycja(*punkt)
        u.ksztaltowe[idx] = dict(nazwa=nazwa, tor=i, t=t, odwr=u.odwrotnie(i, t, h), przes=2.5,
                                 typ=typ, p1=0, p2=p2, h=h)

    p, h = na_linii("tzb", L["tzb"].d - 1000.0 - 1000.0)
    ksztaltowy(0, "ToA", 7, p, h, 0)
    p, h = m["TZA"]
    ksztaltowy(1, "A", 3, p, h, 100)
    p, h = na_linii("tzc", L["tzc"].d - 1000.0 - 1000.0)
    ksztaltowy(2, "ToK", 6, p, h, 0)

    # ---- signs ----
    def znak(punkt, h, rodzaj, w1=0.0, w2=0.0, przes=2.5):
        i, t = u.pozycja(*punkt)
        u.wskazniki.append(dict(tor=i, t=t, odwr=u.odwrotnie(i, t, h), przes=przes,
                                rodzaj=rodzaj, wartosc=w1, wartosc2=w2, h=h))

    # W4 stopping points at the platforms (x 240..560): value = length * 100 + number 1
    for y in (-10.0, 0.0, 5.0, 15.0):
        znak((560.0, y), WSCHOD, 0, 32001, 40, przes=-2.0 if y in (5.0, 15.0) else 2.0)
        znak((240.0, y), ZACHOD, 0, 32001, 40, przes=-2.0 if y in (-10.0, 0.0) else 2.0)
    # W5: limit of shunting towards each line, facing outwards
    p, h = na_linii("tw", 200.0)
    znak(p, h, 1)
    p, h = na_linii("tzb", 410.0)
    znak(p, h, 1)
    p, h = na_linii("tzc", 15.0)
    znak(p, h, 1)
    znak((2080.0, 0.0), WSCHOD, 1)
    znak((2080.0, 5.0), WSCHOD, 1)
    # kilometre posts of the main line (the automatic crossing lies at km 69.708, x -900)
    p, h = na_linii("tzc", 1293.0)
    znak(p, h, 9, 69.0, 0.0, przes=-3.0)
    znak((392.0, 0.0), WSCHOD, 9, 71.0, 0.0, przes=2.0)

    # ---- derailers (first end position: on the rail) ----
    for idx, nazwa, tor, naped in ((0, "wk1", m["tor_wk1"], 1), (1, "wk2", m["tor_wk2"], 1),
                                   (2, "wk11", m["tor_wk11"], 2), (3, "wk12", m["tor_wk12"], 2),
                                   (4, "wk13", m["tor_wk13"], 2)):
        u.wykolejnice[idx] = dict(nazwa=nazwa, tor=tor, t=0.6, odwr=0, typ=0, zamienione=0,
                                  para=-1, czas=2000, naped=naped)

    # ---- sensors ----
    def czujnik(idx, punkt, h):
        i, t = u.pozycja(*punkt)
        u.czujniki[idx] = dict(tor=i, t=t, odwr=u.odwrotnie(i, t, h), widoczny=1, h=h)

    def na(linia, d, na_zewnatrz):
        p, h = na_linii(linia, d)
        return p, h if na_zewnatrz else h + PI

    czujnik(0, *na("tw", 2200.0, True))      # towards Testowo Wschodnie
    czujnik(1, *na("tzb", 2235.0, True))     # towards Testowo Zachodnie, track 2
    czujnik(2, *na("tzc", 2230.0, True))     # towards Testowo Zachodnie, track 1
    czujnik(3, *na("tw", 900.0, False))      # radio call point before A
    czujnik(4, *na("tzb", 1240.0, False))    # radio call point before B
    czujnik(5, *na("tzc", 930.0, False))     # radio call point before C
    czujnik(6, *na("wi2", d2 + 900.0, False))  # radio call point before W
    czujnik(7, *na("wi2", d2 + 1500.0, True))  # towards Wilamowice, track 2
    czujnik(8, *na("wi1", d1 + 1500.0, True))  # towards Wilamowice, track 1
    czujnik(9, (1600.0, 0.0), WSCHOD)        # exit towards the keeper's crossing, track 1
    czujnik(10, (1600.0, 5.0), WSCHOD)       # the same, track 2
    # the automatic crossing km 69.708 (x -900): lists "12,14,16" (track 1 = C line) and
    # "15,11,13" (track 2 = B line), each in the direction of positive speed (eastwards):
    # 800 m before the crossing, at it, and 500 m after it
    czujnik(12, na("tzc", 1385.0, False)[0], WSCHOD)
    czujnik(14, na("tzc", 585.0, False)[0], WSCHOD)
    czujnik(16, na("tzc", 85.0, False)[0], WSCHOD)
    czujnik(15, na("tzb", 1390.0, False)[0], WSCHOD)
    czujnik(11, na("tzb", 590.0, False)[0], WSCHOD)
    czujnik(13, na("tzb", 90.0, False)[0], WSCHOD)

    # ---- boundaries and EON zones ----
    for idx, k in enumerate(("gr0", "gr1", "gr2", "gr3", "gr4", "gr5")):
        u.granice[idx] = dict(tor=m[k])
    for idx, k in ((0, "eon0"), (1, "eon1"), (2, "eon2"), (3, "eon3"), (4, "eon4"), (5, "eon5"),
                   (7, "eon7"), (8, "eon8")):
        u.eony[idx] = dict(tor=m[k])
    u.eony[6] = dict(tor=u.pozycja(*m["tor24"])[0])

    # ---- level crossings ----
    def przejazd(srodek, h_toru, pol_szer, zapory, sygn, nazwa):
        """Barriers and road signals of a road crossing the tracks at right angles.
        pol_szer: half the width taken by the tracks along the road."""
        hd = h_toru + PI / 2  # the road's heading (one side of the tracks to the other)
        wynik = []
        for strona in (1, -1):
            os_ = kier(hd + (0 if strona == 1 else PI))
            w_bok = kier(hd + (0 if strona == 1 else PI) - PI / 2)  # right of the road side
            wynik.append((os_, w_bok))
        (o1, r1), (o2, r2) = wynik
        c = srodek
        d = pol_szer + 4.0
        if zapory:
            # first barriers: on the right side of each road approach
            b0, b1, b2, b3 = zapory
            u.rogatki[b0] = dict(nazwa="%s-1" % nazwa, p=dodaj(dodaj(c, o2, d), r2, -5.5),
                                 kat=math.atan2(o2[1], o2[0]), dl=5.0, czas=6000, war=0)
            u.rogatki[b1] = dict(nazwa="%s-2" % nazwa, p=dodaj(dodaj(c, o1, d), r1, -5.5),
                                 kat=math.atan2(o1[1], o1[0]), dl=5.0, czas=6000, war=0)
            if b2 is not None:
                u.rogatki[b2] = dict(nazwa="%s-3" % nazwa, p=dodaj(dodaj(c, o1, d), r1, 5.5),
                                     kat=math.atan2(o1[1], o1[0]), dl=-5.0, czas=6000, war=0)
                u.rogatki[b3] = dict(nazwa="%s-4" % nazwa, p=dodaj(dodaj(c, o2, d), r2, 5.5),
                                     kat=math.atan2(o2[1], o2[0]), dl=-5.0, czas=6000, war=0)
        for j, s in enumerate(sygn):
            o, r = (o2, r2) if j % 2 == 0 else (o1, r1)
            strona = 1 if j < 2 else -1
            u.drogowe[s] = dict(nazwa="%s-S%d" % (nazwa, j + 1),
                                p=dodaj(dodaj(c, o, d + 2.0), r, -7.0 * strona),
                                kat=math.atan2(o[1], o[0]), typ=1, war=0, czest=60)

    p, h = na_linii("tw", 1044.0)
    przejazd(p, h, 3.0, (0, 1, None, None), (0, 1), "km1044")
    m["przejazd_km1044"] = (p, h)
    przejazd((1850.0, 2.5), 0.0, 5.5, (2, 3, 4, 5), (4, 5, 6, 7), "SKP")
    p, h = m["przejazd_vz"]
    przejazd(p, h, 3.0, None, (2, 3), "VZ")
    p, h = na_linii("tzc", 585.0)
    przejazd((p[0], 2.5), PI, 5.5, None, (8, 9), "69.708")
    m["przejazd_ssp"] = ((p[0], 2.5), PI)
