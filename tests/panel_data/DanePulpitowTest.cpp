// The four built-in panels: their layout texts hold the counts, names, orders and types the host
// relies on, load into the panel component with their pictures, and leave every button room on
// its background.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>
#include <set>

#include "NazwyElementow.h"
#include "PanelePulpitu.h"

namespace lumo::test {
namespace {

// The panel's own cutting of a line: at spaces, quotes protecting spaces.
std::vector<std::string> Tokeny(const std::string& linia) {
  // A token is pushed only when a space or the end of the line closes a non-empty buffer, so runs
  // of spaces give no empty tokens and a blank line gives an empty vector. Quotes stay in the
  // token: slight 1 'x y' gives slight, 1 and 'x y'.
  std::vector<std::string> t;
  std::string b;
  // Holds the character that opened the current quoted stretch, 0 outside one. Only the same
  // character closes it, so the apostrophe in "it's" is plain text.
  char cudzyslow = 0;
  for (char z : linia) {
    if (cudzyslow) {
      b += z;
      if (z == cudzyslow) cudzyslow = 0;
    } else if (z == ' ') {
      if (!b.empty()) t.push_back(b);
      b.clear();
    } else {
      // A quote may open in the middle of a token and does not start a new one: x'y z'w stays
      // whole.
      if (z == '\'' || z == '"') cudzyslow = z;
      b += z;
    }
  }
  // No space need follow the last token, so it is pushed here; a quote left open also ends here,
  // with its trailing spaces kept.
  if (!b.empty()) t.push_back(b);
  return t;
}

// The quoted names of the text per keyword, in line order.
std::map<std::string, std::vector<std::string>> NazwyZTekstu(const std::string& tekst) {
  // Keyed by the first token of each line, so comment lines land here too, under their own first
  // word. The tests look up element keywords only.
  std::map<std::string, std::vector<std::string>> w;
  for (const std::string& linia : LinieTekstu(tekst)) {
    const auto t = Tokeny(linia);
    if (t.empty()) continue;
    const std::string& n = t.back();
    // The size test keeps a lone quote from passing as both the opening and the closing one. 'Tm3'
    // has 5 characters and gives the 3 in the middle; anything not in single quotes gives a marker
    // that shows up in the comparison with the expected names.
    const bool cytat = n.size() >= 2 && n.front() == '\'' && n.back() == '\'';
    w[t[0]].push_back(cytat ? n.substr(1, n.size() - 2) : "<bez nazwy w cudzysłowie>");
  }
  return w;
}

// Tells element lines, which must end with a name, from comment lines, which need none.
const std::set<std::string> SlowaKluczowe = {"label",  "button", "slight",    "counter",
                                             "dlight", "dlightgroup", "gauge", "animation",
                                             "lever"};

TEST(TekstyPaneli, LiniePoprawneINiePuste) {
  for (const TOpisPanelu& opis : OpisyPaneli()) {
    SCOPED_TRACE(opis.tekst);
    const auto linie = LinieTekstu(opis.tekst);
    ASSERT_FALSE(linie.empty());
    for (size_t i = 0; i < linie.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_FALSE(linie[i].empty()) << "an empty line stops a load";
      EXPECT_EQ(linie[i].find('\r'), std::string::npos);
      EXPECT_EQ(linie[i].find('\t'), std::string::npos);
      // The assertion that follows guards t[0] and t.back(), which need at least one token; a line
      // of blanks has none.
      const auto t = Tokeny(linie[i]);
      ASSERT_FALSE(t.empty());
      // no "label" lines (they would start sections), element lines end with a quoted name
      EXPECT_NE(t[0], "label");
      if (SlowaKluczowe.count(t[0])) {
        EXPECT_EQ(t.back().front(), '\'');
        EXPECT_EQ(t.back().back(), '\'');
      }
    }
  }
}

TEST(TekstyPaneli, NazwyStojaNaSwoichIndeksach) {
  for (const auto& [tekst, oczekiwane] : NazwyPaneli()) {
    SCOPED_TRACE(tekst);
    // Not const, because operator[] adds an empty list for a keyword the text lacks. A panel
    // without counters thus compares equal to an empty expected list.
    auto w = NazwyZTekstu(tekst);
    // Comparing whole vectors checks count, spelling and order together, so a swapped pair of
    // lines fails even though both names are present.
    EXPECT_EQ(w["button"], oczekiwane.button);
    EXPECT_EQ(w["slight"], oczekiwane.slight);
    EXPECT_EQ(w["counter"], oczekiwane.counter);
    EXPECT_EQ(w["dlight"], oczekiwane.dlight);
    EXPECT_EQ(w["dlightgroup"], oczekiwane.dlightgroup);
    EXPECT_EQ(w["gauge"], oczekiwane.gauge);
    EXPECT_EQ(w["animation"], oczekiwane.animation);
    EXPECT_TRUE(w["lever"].empty());
  }
}

TEST(TekstyPaneli, WczytujaSieZDokladnymiLiczbami) {
  struct TLiczby {
    size_t przyciski, lampki, liczniki, lampyD, grupy, elementyGrup, mierniki, animacje;
  };
  // The values follow the field order of TLiczby; the sixth is the sum of lamps over all groups,
  // not a count of lines.
  const std::map<std::string, TLiczby> liczby = {
      {"PULPIT", {178, 163, 34, 74, 56, 101, 2, 0}},
      {"KTE", {15, 0, 0, 0, 0, 0, 0, 10}},
      {"RADIO", {3, 0, 0, 0, 0, 0, 0, 4}},
      {"ERP5", {4, 3, 2, 0, 0, 0, 0, 3}},
  };
  for (const TOpisPanelu& opis : OpisyPaneli()) {
    SCOPED_TRACE(opis.tekst);
    // Declared outside the macro, which runs its statement in a block of its own, so that the
    // panel lives on for the checks below.
    std::unique_ptr<TPulpit> p;
    ASSERT_NO_THROW(p = ZbudujPanel(opis));
    EXPECT_EQ(p->Szerokosc(), opis.szerokosc);
    EXPECT_EQ(p->Wysokosc(), opis.wysokosc);
    // at() throws for a text without a row in the table, so a panel added to OpisyPaneli() needs
    // its counts here as well.
    const TLiczby& l = liczby.at(opis.tekst);
    EXPECT_EQ(p->Przyciski().size(), l.przyciski);
    EXPECT_EQ(p->LampyS().size(), l.lampki);
    EXPECT_EQ(p->Liczniki().size(), l.liczniki);
    EXPECT_EQ(p->LampyD().size(), l.lampyD);
    EXPECT_EQ(p->GrupyLamp().size(), l.grupy);
    size_t elementy = 0;
    // An empty group would leave the sum unchanged, hence the separate check on each group.
    for (const TGrupaLamp& g : p->GrupyLamp()) {
      EXPECT_FALSE(g.elementy.empty());
      elementy += g.elementy.size();
    }
    EXPECT_EQ(elementy, l.elementyGrup);
    EXPECT_EQ(p->Mierniki().size(), l.mierniki);
    EXPECT_EQ(p->Animacje().size(), l.animacje);
    EXPECT_TRUE(p->Dzwignie().empty());
  }
}

TEST(TekstyPaneli, PulpitMaTypyIKsztaltyElementow) {
  const auto p = ZbudujPanel(OpisyPaneli()[0]);
  // Names are matched to buttons by index, so this list must be at least as long as the panel's
  // button table.
  const auto& nazwy = NazwyPaneli().at("PULPIT").button;
  std::map<int, int> ileTypow;
  for (size_t i = 0; i < p->Przyciski().size(); ++i) {
    const TPrzycisk& b = p->Przyciski()[i];
    SCOPED_TRACE(nazwy[i]);
    const auto t = TypyPrzyciskowPulpitu().find(nazwy[i]);
    // Only buttons of another type need an entry in the type table: a name not found there is
    // expected to be type 0.
    EXPECT_EQ(b.typ, t == TypyPrzyciskowPulpitu().end() ? 0 : t->second);
    EXPECT_EQ(b.rozmiar, 5);
    EXPECT_EQ(b.wysokosc, 0);
    EXPECT_FALSE(b.wcisniety);
    ++ileTypow[b.typ];
  }
  // The counts add up to the panel's 178 buttons. Comparing the whole map also fails on a type
  // that is not listed.
  EXPECT_EQ(ileTypow, (std::map<int, int>{{0, 97}, {1, 9}, {2, 9}, {5, 63}}));
  for (const TLampaS& l : p->LampyS()) {
    EXPECT_TRUE(l.wiersz == 0 || l.wiersz == 3 || l.wiersz == 7) << l.wiersz;
    EXPECT_FALSE(l.specjalna);
  }
  for (const TLicznik& l : p->Liczniki()) {
    EXPECT_EQ(l.typ, 0);
    EXPECT_EQ(l.wartosc, 0);
  }
  const std::set<int> rodzaje = {0, 1, 5, 6};
  for (const TLampaD& l : p->LampyD()) EXPECT_TRUE(rodzaje.count(l.rodzaj)) << l.rodzaj;
  for (const TGrupaLamp& g : p->GrupyLamp())
    for (const TLampaD& l : g.elementy) EXPECT_TRUE(rodzaje.count(l.rodzaj)) << l.rodzaj;
  // the text's columns: read back from the lines, since the panel keeps only the state
  for (const std::string& linia : LinieTekstu("PULPIT")) {
    // The fields after the keyword are x, y, row, column and state, so t[4] is the column. Each
    // column takes two cells of the sheet, dark and lit; column 4 means cells 8 and 9.
    const auto t = Tokeny(linia);
    if (t[0] == "slight") {
      EXPECT_LE(std::stoi(t[4]), 4) << linia;
    }
  }
  ASSERT_EQ(p->Mierniki().size(), 2u);
  const struct {
    int x, y;
  } pudelka[] = {{764, 60}, {670, 59}};
  for (int i = 0; i < 2; ++i) {
    const TMiernik& m = p->Mierniki()[i];
    EXPECT_EQ(m.x, pudelka[i].x);
    EXPECT_EQ(m.y, pudelka[i].y);
    EXPECT_EQ(m.szerokosc, 67);
    EXPECT_EQ(m.wysokosc, 67);
    EXPECT_EQ(m.osX, 51);
    EXPECT_EQ(m.osY, 51);
    EXPECT_EQ(m.dlugosc, 35);
    EXPECT_FLOAT_EQ(m.szerokoscWskazowki, 2.0f);
    EXPECT_EQ(m.kolor, 0);
    // The text gives degrees and the panel keeps radians as floats: 180 becomes pi and 90 becomes
    // pi / 2, compared with a tolerance for the lost digits.
    EXPECT_NEAR(m.katPoczatkowy, std::numbers::pi, 1e-5);
    EXPECT_NEAR(m.katKoncowy, std::numbers::pi / 2, 1e-5);
    EXPECT_FLOAT_EQ(m.szybkosc, 1.0f);
    EXPECT_EQ(m.nakladkaX, -1);
    EXPECT_EQ(m.nakladkaY, -1);
  }
}

TEST(TekstyPaneli, TelefonRadioIPrzejazdMajaSwojeElementy) {
  // The panels are taken by their position in OpisyPaneli(), so a change of order there must be
  // followed here.
  const auto kte = ZbudujPanel(OpisyPaneli()[1]);
  for (const TPrzycisk& b : kte->Przyciski()) {
    EXPECT_EQ(b.typ, 1);  // press only
    EXPECT_EQ(b.rozmiar, 14);
    EXPECT_EQ(b.wysokosc, 0);
  }
  for (const TAnimacja& a : kte->Animacje()) {
    EXPECT_EQ(a.szerokosc, 20);
    EXPECT_EQ(a.wysokosc, 20);
    EXPECT_EQ(a.klatek, 2);
    EXPECT_EQ(a.klatka, 0);
  }

  const auto radio = ZbudujPanel(OpisyPaneli()[2]);
  const struct {
    int w, h;
  } klawisze[] = {{11, 15}, {9, 8}, {9, 8}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(radio->Przyciski()[i].typ, 1);
    EXPECT_EQ(radio->Przyciski()[i].rozmiar, klawisze[i].w);
    EXPECT_EQ(radio->Przyciski()[i].wysokosc, klawisze[i].h);
  }
  // One entry per animation, in line order. The third starts at frame 2, the last of its three,
  // since frames count from 0.
  const int klatki[] = {3, 3, 3, 4}, startowe[] = {0, 0, 2, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(radio->Animacje()[i].klatek, klatki[i]);
    EXPECT_EQ(radio->Animacje()[i].klatka, startowe[i]);
  }

  const auto erp = ZbudujPanel(OpisyPaneli()[3]);
  for (const TPrzycisk& b : erp->Przyciski()) EXPECT_EQ(b.typ, 8);
  // Has room for exactly the three slights that the table of counts above expects for this panel.
  int kolumny[3] = {};
  int i = 0;
  for (const std::string& linia : LinieTekstu("ERP5")) {
    const auto t = Tokeny(linia);
    if (t[0] != "slight") continue;
    EXPECT_EQ(t[3], "7");
    kolumny[i++] = std::stoi(t[4]);
  }
  EXPECT_EQ(kolumny[0], 3);  // 'K'
  EXPECT_EQ(kolumny[1], 2);  // 'U'
  EXPECT_EQ(kolumny[2], 1);  // 'S'
  EXPECT_EQ(erp->Liczniki()[0].wartosc, 873);
  EXPECT_EQ(erp->Liczniki()[1].wartosc, 1956);
  for (const TAnimacja& a : erp->Animacje()) EXPECT_GE(a.klatek, 2);
}

// Every button needs its clean 25 x 31 px cell on the background (13 px left of its centre, 7 px
// above it) for its seal and the hand picture; the cell must lie wholly inside the background.
TEST(TekstyPaneli, PrzyciskiMajaMiejsceNaTle) {
  for (const TOpisPanelu& opis : OpisyPaneli()) {
    SCOPED_TRACE(opis.tekst);
    const auto p = ZbudujPanel(opis);
    for (size_t i = 0; i < p->Przyciski().size(); ++i) {
      SCOPED_TRACE(i);
      const TPrzycisk& b = p->Przyciski()[i];
      // The cell is half open: it runs from s.x - 13 up to, but not including, s.x + 12. On a
      // background 123 wide the centre may lie from 13 to 111, as 111 - 13 + 25 = 123.
      const auto s = TPulpit::PozycjaSiatki(b.x, b.y);
      EXPECT_GE(s.x, 13);
      EXPECT_GE(s.y, 7);
      EXPECT_LE(s.x - 13 + 25, opis.szerokosc);
      EXPECT_LE(s.y - 7 + 31, opis.wysokosc);
    }
  }
}

TEST(ObrazkiPaneli, MajaRozmiaryIPrzezroczystosci) {
  const struct {
    const char* nazwa;
    int w, h;
  } rozmiary[] = {{"SZD", 185, 555},      {"PLOMBY", 250, 31},      {"BHANDPUSH", 17, 23},
                  {"BHANDPULL", 17, 23},  {"PULPIT_TLO", 1559, 571}, {"KTE_TLO", 250, 344},
                  {"RADIO_TLO", 229, 73}, {"ERP5_TLO", 123, 232}};
  for (const auto& r : rozmiary) {
    SCOPED_TRACE(r.nazwa);
    const Bitmap24 b = Obrazek(r.nazwa);
    EXPECT_EQ(b.Szerokosc(), r.w);
    EXPECT_EQ(b.Wysokosc(), r.h);
  }
  // the slight sheet carries the counter digits, normal and half turned
  const Bitmap24 kn = Obrazek("PODSWKN");
  // The tenth digit starts at 144 + 4 * 9 = 180 and is 5 wide, so the sheet must reach 185.
  EXPECT_GE(kn.Szerokosc(), 144 + 4 * 9 + 5);
  EXPECT_GE(kn.Wysokosc(), 117);
  // the plates 95 x 52 at (95k, 0) and the caps 11 x 11 at (855, 11r), blue around them
  const Bitmap24 d = Obrazek("PULPIT_DODATKI");
  // Nine plates of 95 end at 855, where the caps begin; 11 more make 866.
  EXPECT_GE(d.Szerokosc(), 866);
  EXPECT_GE(d.Wysokosc(), 52);
  const TKolor niebieski = KolorRGB(0, 0, 255);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(d.Piksel(95 * k, 0), niebieski);
    // The corner must be the surrounding blue and the middle must not, which catches a plate that
    // is missing or shifted.
    EXPECT_NE(d.Piksel(95 * k + 47, 26), niebieski);
  }
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(d.Piksel(855, 11 * r), niebieski);
    EXPECT_NE(d.Piksel(855 + 5, 11 * r + 5), niebieski);
  }
  // the hands' surround is pure red
  for (const char* reka : {"BHANDPUSH", "BHANDPULL"})
    EXPECT_EQ(Obrazek(reka).Piksel(0, 22), KolorRGB(255, 0, 0)) << reka;
  // the cursors keep their hot spot with the picture
  for (const char* kursor : {"CHANDPUSH", "CHANDPULL"}) {
    // Read with QImage directly, since the hot spot is kept in the picture's text entries and not
    // in its pixels.
    QImage img(QString::fromStdString(std::string(LUMO_DATA_DIR) + "/" + kursor + ".png"));
    ASSERT_FALSE(img.isNull()) << kursor;
    EXPECT_EQ(img.size(), QSize(32, 32));
    EXPECT_FALSE(img.text("HotSpotX").isEmpty());
    EXPECT_FALSE(img.text("HotSpotY").isEmpty());
  }
  // the corners the host floods with the window's colour
  const Bitmap24 erp = Obrazek("ERP5_TLO");
  // One pixel in from each corner of the 123 x 232 picture: 121 = 123 - 2 and 230 = 232 - 2.
  for (auto [x, y] : {std::pair{1, 1}, {121, 1}, {1, 230}, {121, 230}})
    EXPECT_EQ(erp.Piksel(x, y), KolorRGB(0, 255, 128));
  EXPECT_EQ(Obrazek("RADIO_TLO").Piksel(0, 0), KolorRGB(0, 255, 128));
}

// True as soon as one pixel is not white. Pixels outside the bitmap are skipped, so a rectangle
// partly off the sheet can still pass; whether it fits has to be checked separately.
bool MaRysunek(const Bitmap24& b, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (b.Wewnatrz(i, j) && b.Piksel(i, j) != 0xFFFFFF) return true;
  return false;
}

// Every lamp cell, digit and animation frame a panel will copy lies inside its sheet and has
// something drawn in it, dark and lit alike.
TEST(ObrazkiPaneli, KomorkiIKlatkiSaWArkuszach) {
  for (const TOpisPanelu& opis : OpisyPaneli()) {
    SCOPED_TRACE(opis.tekst);
    const auto p = ZbudujPanel(opis);
    for (const TLampaS& l : p->LampyS()) {
      // The state is also the cell's number in its row, even for dark and odd for lit. State 2
      // gives column 1, and so cells 2 and 3.
      const int kol = l.stan / 2;
      for (int k : {2 * kol, 2 * kol + 1}) {
        ASSERT_LE(13 * k + 13, p->PodswKn().Szerokosc());
        EXPECT_TRUE(MaRysunek(p->PodswKn(), 13 * k, 13 * l.wiersz, 13, 13))
            << "row " << l.wiersz << " cell " << k;
      }
    }
    // A copy, so that the lamps of the groups can be added and both sorts go through one loop.
    std::vector<TLampaD> lampy = p->LampyD();
    for (const TGrupaLamp& g : p->GrupyLamp())
      lampy.insert(lampy.end(), g.elementy.begin(), g.elementy.end());
    for (const TLampaD& l : lampy)
      for (int c = 0; c <= 4; ++c)
        EXPECT_TRUE(MaRysunek(p->PodswSz(), 37 * c, 37 * l.rodzaj, 37, 37))
            << "kind " << l.rodzaj << " colour " << c;
    for (const TAnimacja& a : p->Animacje()) {
      // The arithmetic below holds only for this arrangement, with the frames side by side: frame
      // k starts k widths to the right of the source, in the same row.
      ASSERT_EQ(a.uklad, 0);
      for (int k = 0; k < a.klatek; ++k) {
        EXPECT_LE(a.zrodloX + (k + 1) * a.szerokosc, p->Dodatki().Szerokosc());
        EXPECT_LE(a.zrodloY + a.wysokosc, p->Dodatki().Wysokosc());
        EXPECT_TRUE(MaRysunek(p->Dodatki(), a.zrodloX + k * a.szerokosc, a.zrodloY, a.szerokosc,
                              a.wysokosc));
      }
    }
  }
}

// Layout mistakes a look would catch: buttons overlapping, a counter under a button's clean cell
// (putting the cell back would leave a stale count), a lamp on a button, two module lamps in one
// place.
TEST(TekstyPaneli, ElementyNieNachodzaNaSiebie) {
  for (const TOpisPanelu& opis : OpisyPaneli()) {
    SCOPED_TRACE(opis.tekst);
    const auto p = ZbudujPanel(opis);
    const auto& b = p->Przyciski();
    auto srodek = [&](size_t i) { return TPulpit::PozycjaSiatki(b[i].x, b[i].y); };
    // With no height the size is already the radius. Otherwise the button is a rectangle, replaced
    // by a circle of half its longer side plus 1: 11 x 15 gives 15 / 2 + 1 = 8.
    auto promien = [&](size_t i) {
      return b[i].wysokosc == 0 ? b[i].rozmiar : std::max(b[i].rozmiar, b[i].wysokosc) / 2 + 1;
    };
    for (size_t i = 0; i < b.size(); ++i) {
      const auto si = srodek(i);
      // Starting at i + 1 takes each pair once and never sets a button against itself.
      for (size_t j = i + 1; j < b.size(); ++j) {
        const auto sj = srodek(j);
        EXPECT_GE(std::hypot(si.x - sj.x, si.y - sj.y), promien(i) + promien(j))
            << "buttons " << i << " and " << j;
      }
      for (const TLicznik& l : p->Liczniki()) {
        const auto m = TPulpit::PozycjaModulu(l.x, l.y);
        // The count is a 21 x 7 box at (8, 13) in its module, tested against the button's 25 x 31
        // cell. The comparisons are strict, so boxes that merely share an edge do not overlap:
        // with si.x = 100 the cell ends at 112, and a count starting at 112 is clear of it.
        const bool nachodzi = m.x + 8 < si.x + 12 && m.x + 8 + 21 > si.x - 13 &&
                              m.y + 13 < si.y + 24 && m.y + 13 + 7 > si.y - 7;
        EXPECT_FALSE(nachodzi) << "a counter under button " << i;
      }
      for (const TLampaS& l : p->LampyS()) {
        const auto s = TPulpit::PozycjaSiatki(l.x, l.y);
        // Measured between centres, with 5 px allowed for the lamp: a button of radius 5 needs a
        // lamp at least 10 px away.
        EXPECT_GE(std::hypot(si.x - s.x, si.y - s.y), promien(i) + 5) << "a lamp on button " << i;
      }
    }
    // Kind and orientation belong to the key, so one module may hold several lamps that differ in
    // either; insert() reports false only when all four values repeat.
    std::set<std::tuple<int, int, int, int>> miejsca;
    std::vector<TLampaD> lampy = p->LampyD();
    for (const TGrupaLamp& g : p->GrupyLamp())
      lampy.insert(lampy.end(), g.elementy.begin(), g.elementy.end());
    for (const TLampaD& l : lampy)
      EXPECT_TRUE(miejsca.insert({l.x, l.y, l.rodzaj, l.orientacja}).second)
          << "two lamps at module " << l.x << "," << l.y;
    // Slights are keyed by place alone, so two in one grid position fail even when their pictures
    // differ.
    std::set<std::pair<int, int>> lampki;
    for (const TLampaS& l : p->LampyS())
      EXPECT_TRUE(lampki.insert({l.x, l.y}).second) << "two slights at " << l.x << "," << l.y;
  }
}

}  // namespace
}  // namespace lumo::test
