"""The trains of Davorov Evuzadove for one week, as the station's timetable book lists them.

Each call is one train with its times AT THE STATION ("HH:MM"); the generator works out the rest.
Numbers: odd towards Wilamowice and VEZUZU (eastwards) and on the branch from the station towards
Testowo Wschodnie, even the other way. Station tracks: 1a eastbound and 2a westbound passenger
trains (platforms 1 and 2), 3 trains from Testowo Zachodnie that turn here (platform 1), 4 the
branch shuttles (platform 2, straight from and to line A) and the VEZUZU trips, 6 eastbound and
8 westbound freight.

The minutes in the hour are a fixed pattern, so the lines never hold two trains at once:
  regional  TZ->Wi  :20/:21 (1a)      Wi->TZ  :38/:39 (2a)
  fast      TZ->Wi  :57/:58 (1a)      Wi->TZ  :03/:04 (2a)
  freight   TZ->Wi  :08/:10 (6)       Wi->TZ  :48/:50 (8)
  branch    TW->TF  :06 (4)           TF->TW  :50 (4)
  through   TW->Wi  :30/:31 (1a)      Wi->TW  :12/:13 (2a)   renumbered here
  freight   TW->Wi  :39/:44 (6)       Wi->TW  :23/:40 (6)    renumbered here
  TZ turns  TZ->TF  :50 (3)           TF->TZ  :25 next hour (3)
"""
from generuj import pociag

DNI_ROBOCZE = "1-5"
WEEKEND = "6,7"


def h(godz, minuta):
    return "%02d:%02d" % (godz % 24, minuta)


# ---- consists --------------------------------------------------------------------------------
def en57(n, podwojny=False):
    s = "EN57-%d" % n
    jeden = "%sra[1k],4,2,%ss,4,0,%srb[-1k],4,2" % (s, s, s)
    if not podwojny:
        return jeden
    s2 = "EN57-%d" % (n + 1)
    return jeden + ",%sra[1k],4,2,%ss,4,0,%srb[-1k],4,2" % (s2, s2, s2)


def pospieszny(lok, wagony=("A9mnouz", "B11mnouz", "B11mnouz", "WRmnouz", "B11mnouz", "B10bmnouz")):
    return lok + ",4,1," + ",".join("%s-%d,4,0" % (w, i + 1) for i, w in enumerate(wagony))


def towarowy(lok, osie, wagon, ile):
    return "%s,%d,1," % (lok, osie) + ",".join(["%s,4,0" % wagon] * ile)


NOCNY = pospieszny("EP07-1013", ("WLABmnouz", "WLABmnouz", "Bcmnouz", "Bcmnouz", "A9mnouz",
                                 "B11mnouz", "B11mnouz"))
EIC = pospieszny("EP09-038", ("A9mnouz", "A9mnouz", "WRmnouz", "B11mnouz", "B11mnouz", "B11mnouz",
                              "B11mnouz"))
MP = pospieszny("EU07-1069")

# ---- regional trains Testowo Zachodnie - Wilamowice, stopping here ---------------------------
ROBOCZE_REG = [5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21]
SZCZYT = {6, 7, 15, 16, 17}
for i, g in enumerate(ROBOCZE_REG):
    pociag(23101 + 2 * i, "ROPJ", "r", "R", DNI_ROBOCZE, en57(1400 + i, g in SZCZYT), z="tz", do="wi",
           przyjazd=h(g, 20), odjazd=h(g, 21), tor="1a", uwagi="{Przewóz rowerów}")
    pociag(23102 + 2 * i, "ROPJ", "r", "R", DNI_ROBOCZE, en57(1450 + i, g in SZCZYT), z="wi", do="tz",
           przyjazd=h(g, 38), odjazd=h(g, 39), tor="2a", uwagi="{Przewóz rowerów}")
for i, g in enumerate([7, 9, 11, 13, 15, 17, 19]):
    pociag(23201 + 2 * i, "ROPJ", "r", "R", WEEKEND, en57(1500 + i), z="tz", do="wi",
           przyjazd=h(g, 20), odjazd=h(g, 21), tor="1a", uwagi="{Przewóz rowerów}")
    pociag(23202 + 2 * i, "ROPJ", "r", "R", WEEKEND, en57(1520 + i), z="wi", do="tz",
           przyjazd=h(g, 38), odjazd=h(g, 39), tor="2a", uwagi="{Przewóz rowerów}")
pociag(23301, "ROPJ", "r", "R", "7", en57(1540), z="tz", do="wi", przyjazd="21:20", odjazd="21:21",
       tor="1a", uwagi="Kursuje w niedziele")
pociag(23302, "ROPJ", "r", "R", "7", en57(1541), z="wi", do="tz", przyjazd="21:38", odjazd="21:39",
       tor="2a", uwagi="Kursuje w niedziele")
pociag(23391, "ROPJ", "r", "R", "5", en57(1542, True), z="tz", do="wi", przyjazd="22:20",
       odjazd="22:21", tor="1a", typ="Pociąg dodatkowy", rj="Dodatkowy",
       uwagi="Pociąg dodatkowy w piątki")
pociag(23392, "ROPJ", "r", "R", "5", en57(1544, True), z="wi", do="tz", przyjazd="22:38",
       odjazd="22:39", tor="2a", typ="Pociąg dodatkowy", rj="Dodatkowy",
       uwagi="Pociąg dodatkowy w piątki")

# ---- Testowo Zachodnie - Davorov Evuzadove, turning on track 3 --------------------------------
# A consist that came back to Testowo Zachodnie at :30 runs again at :45 of the same hour.
def zawracajace(pierwszy_nr, dni, godziny, sklad):
    nr = pierwszy_nr
    poprzedni = None
    for g in godziny:
        tam, z_powrotem = nr, nr + 1
        ciagly = poprzedni is not None and poprzedni[1] == g
        pociag(tam, "ROPJ", "km", "R", dni, sklad, z="tz", przyjazd=h(g, 50), tor="3",
               nastepny=z_powrotem, z_skladu=poprzedni[0] if ciagly else None, obrot=10 if ciagly else 0,
               od_stacji="Warszawa Zachodnia", uwagi="{Pociąg skomunikowany z pociągami do Wilamowic}")
        pociag(z_powrotem, "ROPJ", "km", "R", dni, sklad, do="tz", odjazd=h(g + 1, 25), tor="3",
               poprzedni=str(tam), do_stacji="Warszawa Zachodnia")
        poprzedni = (z_powrotem, g + 1)
        nr += 2


zawracajace(23501, DNI_ROBOCZE, [6, 7], en57(1600))
zawracajace(23511, DNI_ROBOCZE, [15, 16, 17], en57(1602))
zawracajace(23521, "6", [8, 9], en57(1604))
zawracajace(23531, "6", [14], en57(1604))

# ---- the branch to Testowo Wschodnie: shuttles turning on track 4 ------------------------------
def wahadlo(pierwszy_nr, dni, godziny, sklad):
    nr = pierwszy_nr
    poprzedni = None
    for g in godziny:
        tu, tam = nr, nr - 1  # even towards the station, odd back to Testowo Wschodnie
        pociag(tu, "ROPJ", "r", "R", dni, sklad, z="tw", przyjazd=h(g, 6), tor="4", nastepny=tam,
               z_skladu=poprzedni, obrot=3 if poprzedni else 0)
        pociag(tam, "ROPJ", "r", "R", dni, sklad, do="tw", odjazd=h(g, 50), tor="4", poprzedni=str(tu))
        poprzedni = tam
        nr += 2


wahadlo(24102, DNI_ROBOCZE, [5, 6, 7, 8, 10, 12, 14, 15, 16, 18], en57(1700))
wahadlo(24202, "6", [6, 8, 12, 16], en57(1702))
wahadlo(24302, "7", [8, 12, 16, 19], en57(1702))

# ---- through trains Testowo Wschodnie - Wilamowice, renumbered here ---------------------------
for i, g in enumerate([7, 11, 15, 19]):
    pociag(24502 + 2 * i, "ROPJ", "r", "R", "1-7", en57(1720 + i), z="tw", do="wi",
           przyjazd=h(g, 30), odjazd=h(g, 31), tor="1a", zmiana=24503 + 2 * i,
           uwagi="Zmiana numeru w Davorov Evuzadove")
for i, g in enumerate([9, 13, 17, 21]):
    pociag(24602 + 2 * i, "ROPJ", "r", "R", "1-7", en57(1730 + i), z="wi", do="tw",
           przyjazd=h(g, 12), odjazd=h(g, 13), tor="2a", zmiana=24603 + 2 * i,
           uwagi="Zmiana numeru w Davorov Evuzadove")

# ---- fast and express trains Testowo Zachodnie - Wilamowice ------------------------------------
NAZWY = ["Dawor", "Ewuzad", "Testowianka", "Wilamowiczanin", "Zachodni", "Rozdroże", "Skarpa",
         "Kormoran"]
for i, g in enumerate([6, 8, 10, 12, 14, 16, 18, 20]):
    ekspres = g in (8, 16)
    stoi = not ekspres
    pociag(18101 + 2 * i if not ekspres else 5301 + 2 * i, "EIE" if ekspres else "MPE", "i",
           "E" if ekspres else "P", "1-7", EIC if ekspres else MP, z="tz", do="wi",
           przyjazd=h(g, 57), odjazd=h(g, 58 if stoi else 57), tor="1a", postoj=stoi, nazwa=NAZWY[i],
           od_stacji="Szczecin Główny", do_stacji="Kraków Płaszów",
           uwagi="Wagony 1. i 2. klasy{, wagon restauracyjny}")
for i, g in enumerate([7, 9, 11, 13, 15, 17, 19, 21]):
    ekspres = g in (9, 17)
    stoi = not ekspres
    pociag(18102 + 2 * i if not ekspres else 5302 + 2 * i, "EIE" if ekspres else "MPE", "i",
           "E" if ekspres else "P", "1-7", EIC if ekspres else MP, z="wi", do="tz",
           przyjazd=h(g, 3), odjazd=h(g, 4 if stoi else 3), tor="2a", postoj=stoi,
           nazwa=NAZWY[-1 - i], od_stacji="Kraków Płaszów", do_stacji="Szczecin Główny",
           uwagi="Wagony 1. i 2. klasy{, wagon restauracyjny}")
# The night train from Wilamowice leaves there before midnight and calls here after it.
pociag(38170, "MPE", "i", "P", "1-7", NOCNY, z="wi", do="tz", przyjazd="00:04", odjazd="00:05",
       tor="2a", nazwa="Nocny Dawor", od_stacji="Przemyśl Główny", do_stacji="Świnoujście",
       uwagi="Wagony z miejscami do leżenia i sypialne")
pociag(38171, "MPE", "i", "P", "1-7", NOCNY, z="tz", do="wi", przyjazd="02:57", odjazd="02:58",
       tor="1a", nazwa="Nocny Dawor", od_stacji="Świnoujście", do_stacji="Przemyśl Główny",
       uwagi="Wagony z miejscami do leżenia i sypialne")
pociag(18191, "MPE", "i", "P", "5,7", MP, z="tz", do="wi", przyjazd="21:57", odjazd="21:58",
       tor="1a", nazwa="Weekendowy", od_stacji="Szczecin Główny", do_stacji="Kraków Płaszów",
       uwagi="Kursuje w piątki i niedziele")
pociag(18190, "MPE", "i", "P", "5,7", MP, z="wi", do="tz", przyjazd="23:03", odjazd="23:04",
       tor="2a", nazwa="Weekendowy", od_stacji="Kraków Płaszów", do_stacji="Szczecin Główny",
       uwagi="Kursuje w piątki i niedziele")

# ---- freight Testowo Zachodnie - Wilamowice ----------------------------------------------------
LADUNKI = [
    ("c", "Eaos", "węgiel kamienny", 0, 0),
    ("a", "Sgs", "kontenery", 10, 0),
    ("kt", "Zaes", "olej napędowy", 0, 30),
    ("fr", "Sgs", "kontenery", 0, 0),
    ("c", "Falns", "kruszywo", 0, 0),
    ("pp", "Eaos", "koncentrat miedzi", 0, 0),
    ("el", "Zaes", "gaz płynny", 0, 40),
    ("c", "Tadds", "zboże", 0, 0),
]


def towarowe(pierwszy_nr, dni, godziny, wschod, szansa=80):
    for i, g in enumerate(godziny):
        przew, wagon, ladunek, skrajnia, twr = LADUNKI[(pierwszy_nr // 2 + i) % len(LADUNKI)]
        uwagi2 = []
        if skrajnia:
            uwagi2.append("Przesyłka z przekroczoną skrajnią")
        if twr:
            uwagi2.append("Towary niebezpieczne RID")
        wspolne = dict(szansa=szansa, ladunek=ladunek, skrajnia=skrajnia, twr=twr,
                       uwagi2="; ".join(uwagi2) or None, postoj=False)
        sklad = towarowy("ET22-%d[vm=70]" % (1100 + i), 6, wagon, 22 + i % 4)
        if wschod:
            pociag(pierwszy_nr + 2 * i, "TMZE", przew, "T", dni, sklad, z="tz", do="wi",
                   przyjazd=h(g, 8), odjazd=h(g, 10), tor="6", **wspolne)
        else:
            pociag(pierwszy_nr + 2 * i, "TMZE", przew, "T", dni, sklad, z="wi", do="tz",
                   przyjazd=h(g, 48), odjazd=h(g, 50), tor="8", **wspolne)


towarowe(441001, DNI_ROBOCZE, [0, 1, 2, 3, 4, 10, 12, 14, 16, 19, 20, 22, 23], True)
towarowe(441002, DNI_ROBOCZE, [0, 1, 2, 3, 9, 11, 13, 15, 18, 21, 22, 23], False)
towarowe(442001, "6", [1, 3, 5, 9, 13, 18], True)
towarowe(442002, "6", [2, 4, 10, 14, 19], False)
towarowe(443001, "7", [2, 20, 22], True)
towarowe(443002, "7", [3, 21, 23], False)
towarowe(444001, "1", [5], True, szansa=100)
towarowe(444002, "1", [4], False, szansa=100)

# ---- freight Testowo Wschodnie - Wilamowice over track 6, renumbered here ----------------------
def towarowe_odgalezienia(nr, dni, godz_z_tw, godz_do_tw):
    for g in godz_z_tw:
        pociag(nr, "TMZE", "c", "T", dni, towarowy("ET22-%d[vm=70]" % (1200 + nr % 50), 6, "Eaos", 20),
               z="tw", do="wi", przyjazd=h(g, 39), odjazd=h(g, 44), tor="6", postoj=False,
               zmiana=nr + 1, szansa=70, ladunek="węgiel kamienny",
               uwagi="Zmiana numeru w Davorov Evuzadove")
        nr += 2
    for g in godz_do_tw:
        pociag(nr, "TMZE", "c", "T", dni, towarowy("ET22-%d[vm=70]" % (1200 + nr % 50), 6, "Eaos", 20),
               z="wi", do="tw", przyjazd=h(g, 23), odjazd=h(g, 40), tor="6", postoj=False,
               zmiana=nr + 1, szansa=70, uwagi="Zmiana numeru w Davorov Evuzadove",
               ladunek="próżne wagony")
        nr += 2


towarowe_odgalezienia(446002, DNI_ROBOCZE, [9, 13], [11, 20])
towarowe_odgalezienia(446102, "6", [11], [15])
towarowe_odgalezienia(446202, "7", [10], [14])

# ---- trips to the siding VEZUZU --------------------------------------------------------------
ZDAWCZY = towarowy("SM42-1025[vm=40]", 4, "Tadds", 6)
for nr, dni, tam, z_powrotem in [(761001, DNI_ROBOCZE, 9, 11), (761011, DNI_ROBOCZE, 13, 17),
                                 (761021, "6", 9, 11)]:
    pociag(nr, "TKS", "c", "K", dni, ZDAWCZY, z="tz", do="tm", przyjazd=h(tam, 35),
           odjazd=h(tam, 45), tor="4", postoj=False, ladunek="zboże",
           uwagi="Obsługa bocznicy VEZUZU")
    pociag(nr + 1, "TKS", "c", "K", dni, ZDAWCZY, z="tm", do="tz", przyjazd=h(z_powrotem, 12),
           odjazd=h(z_powrotem, 12), tor="4", postoj=False, z_skladu=nr, obrot=60,
           ladunek="próżne wagony", uwagi="Obsługa bocznicy VEZUZU")
# A coal train from Wilamowice ends here; its wagons go to VEZUZU behind a diesel (the siding has
# no catenary) and come back in the afternoon to leave for Wilamowice again.
WEGLARKI = towarowy("ET22-1150[vm=70]", 6, "Eaos", 20)
WEGLARKI_ZDAWCZY = towarowy("SM42-1031[vm=40]", 4, "Eaos", 20)
pociag(448002, "TMZE", "c", "T", DNI_ROBOCZE, WEGLARKI, z="wi", przyjazd="04:30", tor="4",
       nastepny=762001, ladunek="węgiel kamienny", postoj=False,
       uwagi="Wagony przechodzą na pociąg zdawczy do VEZUZU")
pociag(762001, "TKS", "c", "K", DNI_ROBOCZE, WEGLARKI_ZDAWCZY, do="tm", odjazd="04:45", tor="4",
       poprzedni="448002", ladunek="węgiel kamienny", postoj=False, uwagi="Obsługa bocznicy VEZUZU")
pociag(762002, "TKS", "c", "K", DNI_ROBOCZE, WEGLARKI_ZDAWCZY, z="tm", przyjazd="16:55", tor="4",
       nastepny=448001, z_skladu=762001, obrot=60, ladunek="próżne wagony", postoj=False,
       uwagi="Obsługa bocznicy VEZUZU")
pociag(448001, "TMZE", "c", "T", DNI_ROBOCZE, WEGLARKI, do="wi", odjazd="17:05", tor="4",
       poprzedni="762002", ladunek="próżne wagony", postoj=False)

# ---- light engines ---------------------------------------------------------------------------
pociag(991001, "LPE", "c", "L", DNI_ROBOCZE, "EU07-1102[vm=80],4,1", z="tz", do="wi", przyjazd="11:08",
       odjazd="11:08", tor="6", postoj=False)
pociag(991002, "LPE", "c", "L", DNI_ROBOCZE, "EU07-1102[vm=80],4,1", z="wi", do="tz", przyjazd="14:48",
       odjazd="14:48", tor="8", postoj=False)
pociag(991011, "LPE", "c", "L", "6", "EU07-1102[vm=80],4,1", z="tz", do="wi", przyjazd="11:08",
       odjazd="11:08", tor="6", postoj=False)
pociag(991012, "LPE", "c", "L", "6", "EU07-1102[vm=80],4,1", z="wi", do="tz", przyjazd="15:48",
       odjazd="15:48", tor="8", postoj=False)
pociag(991021, "LPE", "c", "L", "7", "EU07-1102[vm=80],4,1", z="tz", do="wi", przyjazd="12:08",
       odjazd="12:08", tor="6", postoj=False)
pociag(991022, "LPE", "c", "L", "7", "EU07-1102[vm=80],4,1", z="wi", do="tz", przyjazd="12:48",
       odjazd="12:48", tor="8", postoj=False)
pociag(992001, "LTS", "c", "L", "1-6", "ST44-1207[vm=60],6,1", z="tz", do="tm", przyjazd="03:30",
       odjazd="03:30", tor="4", postoj=False, predkosc=60, uwagi="Lokomotywa do pracy manewrowej na bocznicy")
pociag(992002, "LTS", "c", "L", "1-6", "ST44-1207[vm=60],6,1", z="tm", do="tz", przyjazd="11:27",
       odjazd="11:27", tor="4", postoj=False, z_skladu=992001, obrot=30, predkosc=60)

# ---- service trains --------------------------------------------------------------------------
pociag(602402, "ZXS", "z", "S", "3", "WM15-021[vm=60],2,1", z="tw", przyjazd="11:20", tor="3",
       nastepny=602401, postoj=False, uwagi="Objazd linii przez drezynę")
pociag(602401, "ZXS", "z", "S", "3", "WM15-021[vm=60],2,1", do="tw", odjazd="13:42", tor="3",
       poprzedni="602402", postoj=False, uwagi="Objazd linii przez drezynę")
pociag(602501, "ZXS", "ze", "S", "2", "WM10-017[vm=60],2,1", z="tz", do="wi", przyjazd="01:40",
       odjazd="01:40", tor="1a", postoj=False, uwagi="Przegląd sieci trakcyjnej")
pociag(602502, "ZXS", "ze", "S", "2", "WM10-017[vm=60],2,1", z="wi", do="tz", przyjazd="02:20",
       odjazd="02:20", tor="2a", postoj=False, z_skladu=602501, obrot=10,
       uwagi="Przegląd sieci trakcyjnej")

# ---- summer trains, not running in this week -------------------------------------------------
for i, (g, wschod) in enumerate([(9, True), (10, False), (13, True), (14, False), (17, True),
                                 (18, False)]):
    pociag(18901 + i, "MPE", "i", "P", "1-7", MP, z="tz" if wschod else "wi", do="wi" if wschod else "tz",
           przyjazd=h(g, 57 if wschod else 3), odjazd=h(g, 58 if wschod else 4),
           tor="1a" if wschod else "2a", szansa=0, arkusz=False, lista=False, rj="Dodatkowy",
           nazwa="Wakacyjny", uwagi="Kursuje od 28 VI do 31 VIII", typ="Pociąg dodatkowy")
