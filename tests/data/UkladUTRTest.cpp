// The built-in track layout "UTR": read by the engine's reader, it must be the station that the
// interlocking, the neighbouring posts and the line devices address by index, and every train
// route must run over exactly the track circuits of its variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TablicePrzebiegow.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

std::string TekstUkladu() {
  TZasobyKatalogu zasoby(LUMO_DATA_DIR);
  const auto tekst = zasoby.CzytajTekst("UTR");
  return tekst ? *tekst : std::string();
}

std::vector<std::string> Slowa(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// ---- the station's element register: name -> engine index ----
// Read from the interlocking's own register rather than copied: the layout is held to the indexes
// the program addresses its elements by.
std::map<std::string, int> Rejestr(TRodzajElementu rodzaj) {
  std::map<std::string, int> m;
  for (const TOpisElementu& e : ElementyStacji)
    if (e.Rodzaj == rodzaj) m.emplace(std::string(e.Nazwa), e.Indeks);
  return m;
}
const std::map<std::string, int> Zwrotnice = Rejestr(ElZwrotnica);
const std::map<std::string, int> Wykolejnice = Rejestr(ElWykolejnica);
const std::map<std::string, int> Sygnaly = Rejestr(ElSygnal);
// The two circuits of the line to Testowo Wschodnie have no name of their own: the route table
// names them by their engine index.
const std::map<std::string, int> Obwody = [] {
  std::map<std::string, int> m = Rejestr(ElObwod);
  m.emplace("22", 22);
  m.emplace("23", 23);
  return m;
}();
// Coupled switches, each pair from both of its ends.
const std::vector<std::pair<int, int>> Pary = [] {
  std::vector<std::pair<int, int>> p;
  for (const TOpisElementu& e : ElementyStacji)
    if (e.Rodzaj == ElZwrotnica && e.Partner >= 0 && !e.PartnerWk) p.emplace_back(e.Indeks, e.Partner);
  return p;
}();
// A switch worked together with a derailer: the interlocking moves them as one, the engine
// couples neither (a switch's partner field names a switch, a derailer's a derailer).
const std::map<std::string, std::string> ZwrotnicaZWykolejnica = [] {
  std::map<std::string, std::string> m;
  for (const TOpisElementu& e : ElementyStacji)
    if (e.Rodzaj == ElZwrotnica && e.PartnerWk)
      for (const TOpisElementu& w : ElementyStacji)
        if (w.Rodzaj == ElWykolejnica && w.Indeks == e.Partner) m.emplace(std::string(e.Nazwa), std::string(w.Nazwa));
  return m;
}();
// Route rows (the route's number is its position here) and their start signals.
const std::vector<std::string> Trasy = {"A", "B",  "C",  "D3", "E", "F", "G",
                                        "H6", "H8", "J8", "J6", "K", "L", "M",
                                        "N3", "O",  "P",  "R",  "S", "T", "W"};

bool Zachodnia(const std::string& nazwa) {
  static const std::set<std::string> z = {"1", "2", "3", "4", "5", "6", "7", "51", "8", "9cd",
                                          "9ab", "10", "11", "wk1", "wk2"};
  return z.count(nazwa) > 0;
}

class UkladUTR : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tekst_ = new std::string(TekstUkladu());
    srk_ = new TSRK();
    srk_->OnLog = [](TSRK*, const std::string& m) { log_->push_back(m); };
    log_ = new std::vector<std::string>();
    srk_->WczytajUklad(PodzielNaLinie(*tekst_));
  }
  static void TearDownTestSuite() {
    delete srk_;
    delete tekst_;
    delete log_;
    srk_ = nullptr;
  }
  TSRK& S() { return *srk_; }

  static std::string* tekst_;
  static TSRK* srk_;
  static std::vector<std::string>* log_;
};
std::string* UkladUTR::tekst_ = nullptr;
TSRK* UkladUTR::srk_ = nullptr;
std::vector<std::string>* UkladUTR::log_ = nullptr;

TEST_F(UkladUTR, SlowaKluczoweWLiczbachWbudowanegoUkladu) {
  ASSERT_FALSE(tekst_->empty()) << "brak data/UTR.txt";
  std::map<std::string, int> licz;
  for (const std::string& w : PodzielNaLinie(*tekst_)) {
    const auto s = Slowa(w);
    ASSERT_FALSE(s.empty()) << "pusty wiersz w układzie";
    ++licz[s[0]];
  }
  const std::map<std::string, int> oczekiwane = {
      {"track", 271},  {"switch", 49},  {"derailer", 5}, {"sign", 15},     {"signall", 65},
      {"signalm", 3},  {"sensor", 17},  {"boundary", 6}, {"eon", 9},       {"barrier", 6},
      {"signalr", 10}, {"bezier", 18},  {"polygon", 67}, {"polyline", 8}};
  EXPECT_EQ(licz, oczekiwane);
  EXPECT_TRUE(log_->empty()) << "czytnik pominął wiersz: " << log_->front();
  // every line reached its table
  EXPECT_EQ(S().FTory.size(), 271u);
  EXPECT_EQ(S().FZwrotnice.size(), 49u);
  EXPECT_EQ(S().FWykolejnice.size(), 5u);
  EXPECT_EQ(S().FWskazniki.size(), 15u);
  EXPECT_EQ(S().FSygnalySw.size(), 65u);
  EXPECT_EQ(S().FSygnalyKs.size(), 3u);
  EXPECT_EQ(S().FCzujniki.size(), 17u);
  EXPECT_EQ(S().FGranice.size(), 6u);
  EXPECT_EQ(S().FEony.size(), 9u);
  EXPECT_EQ(S().FRogatki.size(), 6u);
  EXPECT_EQ(S().FSygnalizacjeDrogowe.size(), 10u);
  EXPECT_EQ(S().FBeziery.size(), 18u);
  EXPECT_EQ(S().FWielokaty.size(), 67u);
  EXPECT_EQ(S().FLamane.size(), 8u);
}

TEST_F(UkladUTR, ZwrotniceRejestruPodSwoimiIndeksami) {
  for (const auto& [nazwa, i] : Zwrotnice) {
    const TZwrotnica& z = S().FZwrotnice.at(i);
    EXPECT_EQ(z.Nazwa, nazwa);
    EXPECT_EQ(z.CzasPrzestawienia, 2000) << nazwa;
    EXPECT_FALSE(z.CzasUjemny) << nazwa;
    EXPECT_EQ(z.Naped, Zachodnia(nazwa) ? 1 : 2) << nazwa << ": grupa napędów";
    EXPECT_GE(z.Izolacja, 0) << nazwa;
  }
  std::set<int> wPary;
  for (const auto& [a, b] : Pary) {
    EXPECT_EQ(S().FZwrotnice[a].Para, b) << S().FZwrotnice[a].Nazwa;
    EXPECT_EQ(S().FZwrotnice[b].Para, a) << S().FZwrotnice[b].Nazwa;
    wPary.insert(a);
    wPary.insert(b);
  }
  for (size_t i = 0; i < S().FZwrotnice.size(); ++i) {
    const TZwrotnica& z = S().FZwrotnice[i];
    if (!wPary.count(static_cast<int>(i))) {
      EXPECT_EQ(z.Para, -1) << z.Nazwa;
    }
    EXPECT_EQ(z.CzasPrzestawienia, 2000) << z.Nazwa;
    const bool rejestr = std::any_of(Zwrotnice.begin(), Zwrotnice.end(),
                                     [&](const auto& p) { return p.second == static_cast<int>(i); });
    if (!rejestr) {
      EXPECT_EQ(z.Naped, -2) << "zwrotnica ręczna " << z.Nazwa;
    }
  }
  for (const auto& [nazwa, i] : Wykolejnice) {
    const TWykolejnica& w = S().FWykolejnice.at(i);
    EXPECT_EQ(w.Nazwa, nazwa);
    EXPECT_EQ(w.Para, -1) << nazwa;
    EXPECT_EQ(w.CzasPrzestawienia, 2000) << nazwa;
    EXPECT_EQ(w.Naped, Zachodnia(nazwa) ? 1 : 2) << nazwa;
    EXPECT_EQ(w.Polozenie, 0.0f) << nazwa << " zaczyna na szynie";
  }
  // a switch and its derailer: the derailer lies on the switch's side track, in its circuit
  for (const auto& [zw, wk] : ZwrotnicaZWykolejnica) {
    const TZwrotnica& z = S().FZwrotnice[Zwrotnice.at(zw)];
    const TWykolejnica& w = S().FWykolejnice[Wykolejnice.at(wk)];
    const TOdcinek& t = S().FTory.at(w.Tor);
    EXPECT_EQ(t.Izolacja, z.Izolacja) << wk;
    EXPECT_TRUE((t.X0 == z.XB3 && t.Y0 == z.YB3) || (t.X3 == z.XB3 && t.Y3 == z.YB3))
        << wk << " nie leży na torze odgałęźnym zwrotnicy " << zw;
  }
  EXPECT_EQ(S().FTory.at(S().FWykolejnice[4].Tor).Izolacja, Obwody.at("Iz28")) << "wk13";
  EXPECT_EQ(S().FNapedy.size(), 3u);
}

TEST_F(UkladUTR, SygnalyRejestruITypyDlaLogikiWskazan) {
  for (const auto& [nazwa, i] : Sygnaly) EXPECT_EQ(S().FSygnalySw.at(i).Nazwa, nazwa);
  // Every main signal of a route can show red and the substitute signal; exit signals towards
  // Testowo Zachodnie carry the W24 indicator; speed stripes for 60 and 100 where a route asks.
  auto lampy = [&](const std::string& n) { return S().FSygnalySw[Sygnaly.at(n)].Lampy; };
  for (const std::string& n : Trasy) {
    const TSygnalSw& s = S().FSygnalySw[Sygnaly.at(n)];
    EXPECT_LT(s.Typ, 10) << n << ": sygnał główny";
    EXPECT_NE(s.Lampy.find('c'), std::string::npos) << n;
    EXPECT_NE(s.Lampy.find('b'), std::string::npos) << n;
    EXPECT_NE(s.Lampy.find('z'), std::string::npos) << n;
    const std::string glowne = s.Lampy.substr(0, s.Lampy.find('-'));
    EXPECT_EQ(std::count(glowne.begin(), glowne.end(), 'p'), 2)
        << n << ": dwie lampy pomarańczowe (40 km/h)";
  }
  for (const std::string n : {"D3", "E", "F", "G", "H6", "H8"}) {
    const std::string l = lampy(n);
    ASSERT_NE(l.find('-'), std::string::npos) << n;
    EXPECT_NE(l.substr(l.find('-')).find('w'), std::string::npos) << n << ": wskaźnik W24";
  }
  for (const std::string n : {"A", "B", "E", "F"}) EXPECT_NE(lampy(n).find("-p"), std::string::npos) << n << ": pas pomarańczowy (60)";
  for (const std::string n : {"L", "M", "P", "T", "W"}) EXPECT_NE(lampy(n).find("-z"), std::string::npos) << n << ": pas zielony (100)";
  for (const std::string n : {"ToA", "ToB", "ToC", "ToT", "ToW", "ISpA", "ISpB", "ISpC", "IISpB", "IISpC", "IIISpC"}) {
    const TSygnalSw& s = S().FSygnalySw[Sygnaly.at(n)];
    EXPECT_TRUE(s.Typ >= 30 && s.Typ < 50) << n << ": tarcza lub powtarzacz";
    EXPECT_EQ(s.Lampy.find('c'), std::string::npos) << n;
    EXPECT_NE(s.Lampy.find('p'), std::string::npos) << n;
  }
  for (const auto& [n, i] : Sygnaly)
    if (n.rfind("Tm", 0) == 0 || n == "Zm") {
      EXPECT_TRUE(S().FSygnalySw[i].Typ >= 50 && S().FSygnalySw[i].Typ < 60) << n;
      EXPECT_NE(S().FSygnalySw[i].Lampy.find('b'), std::string::npos) << n;
    }
  // no automatic block signals (types 10..17), which nothing in the station would drive
  for (const TSygnalSw& s : S().FSygnalySw) EXPECT_FALSE(s.Typ >= 10 && s.Typ <= 17) << s.Nazwa;
  // the neighbours' signals that their handlers set: entry signals with two stripes, their
  // repeaters orange and green, the siding's signal with a white lamp, TZ's light signal with
  // the substitute signal, the semaphore and its disc of Testowo Zachodnie
  for (int i : {1, 60, 61}) EXPECT_NE(S().FSygnalySw[i].Lampy.find("-zp"), std::string::npos) << i;
  for (int i : {10, 21, 62, 63}) EXPECT_NE(S().FSygnalySw[i].Lampy.find("zp"), std::string::npos) << i;
  EXPECT_NE(S().FSygnalySw[64].Lampy.find('b'), std::string::npos);
  EXPECT_NE(S().FSygnalySw[31].Lampy.find('b'), std::string::npos);
  EXPECT_EQ(S().FSygnalyKs[1].Nazwa, "A");
  EXPECT_EQ(S().FSygnalyKs[1].Typ, 3);
  EXPECT_EQ(S().FSygnalyKs[0].Nazwa, "ToA");
  EXPECT_EQ(S().FSygnalyKs[0].Typ, 7);
  EXPECT_EQ(S().FSygnalyKs[2].Nazwa, "ToK");
  EXPECT_EQ(S().FSygnalyKs[2].Typ, 6);
}

TEST_F(UkladUTR, ObwodyTorowe) {
  ASSERT_EQ(S().FIzolacje.size(), 45u);
  std::map<int, int> uzycie;
  for (const TOdcinek& t : S().FTory)
    if (t.Izolacja >= 0) ++uzycie[t.Izolacja];
  for (const TZwrotnica& z : S().FZwrotnice)
    if (z.Izolacja >= 0) ++uzycie[z.Izolacja];
  for (int i = 0; i < 45; ++i) EXPECT_GT(uzycie[i], 0) << "obwód " << i << " bez toru";
  // each switch of the register lies in the circuit of its switch button
  const std::map<std::string, std::string> obwodZwrotnicy = {
      {"1", "Iz1"},   {"2", "Iz2"},   {"3", "Iz3"},   {"4", "Iz4"},   {"5", "Iz5"},
      {"6", "Iz6"},   {"7", "Iz7"},   {"51", "Iz51"}, {"8", "Iz8"},   {"9cd", "Iz9"},
      {"9ab", "Iz9"}, {"10", "Iz10"}, {"11", "Iz11"}, {"21", "Iz21"}, {"22ab", "Iz22"},
      {"22cd", "Iz22"}, {"23ab", "Iz23"}, {"23cd", "Iz23"}, {"24", "Iz24"}, {"25", "Iz25"},
      {"26ab", "Iz26"}, {"26cd", "Iz26"}, {"27ab", "Iz27"}, {"27cd", "Iz27"},
      {"28ab", "Iz28"}, {"28cd", "Iz28"}, {"29ab", "Iz29"}, {"29cd", "Iz29"}, {"30", "Iz30"}};
  for (const auto& [zw, ob] : obwodZwrotnicy)
    EXPECT_EQ(S().FZwrotnice[Zwrotnice.at(zw)].Izolacja, Obwody.at(ob)) << zw;
}

// Every element end meets at most one other end, and no two ends lie within the welding
// distance without meeting exactly.
TEST_F(UkladUTR, StykiTorow) {
  struct Koniec {
    float x, y;
    std::string opis;
  };
  std::vector<Koniec> k;
  for (size_t i = 0; i < S().FTory.size(); ++i) {
    const TOdcinek& t = S().FTory[i];
    k.push_back({t.X0, t.Y0, "tor " + std::to_string(i) + " początek"});
    k.push_back({t.X3, t.Y3, "tor " + std::to_string(i) + " koniec"});
    EXPECT_GT(t.Dlugosc, 1.0f) << i;
  }
  for (size_t i = 0; i < S().FZwrotnice.size(); ++i) {
    const TZwrotnica& z = S().FZwrotnice[i];
    k.push_back({z.X0, z.Y0, z.Nazwa + " iglica"});
    k.push_back({z.XA3, z.YA3, z.Nazwa + " A"});
    k.push_back({z.XB3, z.YB3, z.Nazwa + " B"});
  }
  int wolne = 0;
  for (size_t i = 0; i < k.size(); ++i) {
    int rowne = 0;
    for (size_t j = 0; j < k.size(); ++j) {
      if (i == j) continue;
      const float d = std::hypot(k[i].x - k[j].x, k[i].y - k[j].y);
      if (k[i].x == k[j].x && k[i].y == k[j].y) ++rowne;
      else EXPECT_GT(d, 0.1f) << k[i].opis << " / " << k[j].opis;
    }
    EXPECT_LE(rowne, 1) << k[i].opis;
    if (rowne == 0) ++wolne;
  }
  // the 23 buffer stops of the sidings and the outer ends of the six boundary tracks
  EXPECT_EQ(wolne, 29);
}

TEST_F(UkladUTR, GraniceIStrefyEon) {
  for (size_t i = 0; i < S().FGranice.size(); ++i) {
    const TGranica& g = S().FGranice[i];
    EXPECT_EQ(g.Polaczenie, -1) << i;
    const TOdcinek& t = S().FTory.at(g.Tor);
    EXPECT_EQ(t.Dodatek, 1) << i;
    EXPECT_LT(t.Warstwa, 0) << i << ": tor graniczny ukryty";
    EXPECT_GE(t.Dlugosc, 600.0f) << i << ": cały pociąg mieści się na torze granicznym";
    EXPECT_EQ(t.Izolacja, -1) << i;
  }
  for (size_t i = 0; i < S().FEony.size(); ++i)
    EXPECT_EQ(S().FTory.at(S().FEony[i].Tor).Dodatek, 8) << i;
  // the crossing keeper's zones lie on tracks 1 and 2 between S/R and T/W and the line zones
  // before the boundaries, all with their first half towards the station: a train leaving for
  // Wilamowice passes the keeper from the first half onto the second
  EXPECT_EQ(S().FTory[S().FEony[1].Tor].Izolacja, Obwody.at("It1c"));
  EXPECT_EQ(S().FTory[S().FEony[2].Tor].Izolacja, Obwody.at("It2c"));
  EXPECT_LT(S().FTory[S().FEony[1].Tor].X0, S().FTory[S().FEony[1].Tor].X3);
  EXPECT_LT(S().FTory[S().FEony[2].Tor].X0, S().FTory[S().FEony[2].Tor].X3);
  const std::vector<std::pair<int, int>> linie = {{0, 0}, {3, 1}, {4, 2}, {7, 3}, {8, 4}, {5, 5}};
  for (const auto& [eon, gr] : linie) {
    const TOdcinek& e = S().FTory[S().FEony[eon].Tor];
    const TOdcinek& b = S().FTory[S().FGranice[gr].Tor];
    EXPECT_TRUE(e.X3 == b.X0 && e.Y3 == b.Y0) << "strefa " << eon << " przed granicą " << gr;
  }
}

TEST_F(UkladUTR, WidokPoczatkowyIStrefaPrzenumerowania) {
  // the initial view (-37.5, -24.8) at 5 px/m: a window of 800 x 600 px shows the west throat
  // with its switches (the double slip 9, switches 10 and 11) and the dispatcher's signal box
  int zwrotnice = 0;
  for (const TZwrotnica& z : S().FZwrotnice)
    if (std::fabs(z.X0 + 37.5f) < 80.0f && std::fabs(z.Y0 + 24.8f) < 60.0f) ++zwrotnice;
  EXPECT_GE(zwrotnice, 4);
  bool nastawnia = false;
  for (const TPolygon& w : S().FWielokaty)
    if (w.MinX < -37.5f && w.MaxX > -37.5f - 20 && w.MinY < -24.8f + 10 && w.MaxY > -24.8f - 10)
      nastawnia = true;
  EXPECT_TRUE(nastawnia);
  // every stopping point W4 lets a stopped train's middle lie in the renumbering zone
  // (distance from (350, -10) below 250): the train's rear stops 10 m inside the platform
  for (const TWskaznik& w : S().FWskazniki) {
    if (w.Nazwa != "wW4") continue;
    float x, y, kat;
    TOs os;
    os.Element = w.Tor;
    os.T = w.T;
    os.Odwrotnie = w.Odwrotnie;
    os.Rodzaj = 1;
    S().PolozenieOsi(os, x, y, kat);
    const float h = std::trunc(w.Wartosc / 100.0f);
    for (float dl : {50.0f, 150.0f, 300.0f}) {
      // middle of a train of length dl: (h - 10 - dl/2) m back from the sign
      const float wstecz = h - 10.0f - dl / 2.0f;
      const float sx = x - std::cos(kat) * wstecz, sy = y - std::sin(kat) * wstecz;
      EXPECT_LT(std::hypot(sx - 350.0f, sy + 10.0f), 250.0f) << "W4 na torze " << w.Tor << ", pociąg " << dl << " m";
    }
  }
}

// Sensors: the hand-over points face away from the station, the radio call points towards it,
// the automatic crossing's lists run in the direction of positive speed with the middle sensor
// at the crossing; barriers and road signals stand at their crossings.
TEST_F(UkladUTR, CzujnikiIPrzejazdy) {
  struct Miejsce {
    float x, y, kat;
    int obwod;
  };
  auto czujnik = [&](int i) {
    const TCzujnik& c = S().FCzujniki.at(i);
    TOs os;
    os.Element = c.Tor;
    os.T = c.T;
    os.Odwrotnie = c.Odwrotnie;
    os.Rodzaj = 1;
    Miejsce m{};
    S().PolozenieOsi(os, m.x, m.y, m.kat);
    m.obwod = S().FTory[c.Tor].Izolacja;
    return m;
  };
  // index, circuit, positive speed eastwards
  const std::vector<std::tuple<int, std::string, bool>> punkty = {
      {0, "23", false},  {1, "It2Z", false}, {2, "It1Z", false}, {3, "22", true},
      {4, "It2Z", true}, {5, "ItC", true},   {6, "ItW", false},  {7, "It2L", true},
      {8, "It1L", true}, {9, "It1c", true},  {10, "It2c", true}};
  for (const auto& [i, obwod, naWschod] : punkty) {
    const Miejsce m = czujnik(i);
    EXPECT_EQ(m.obwod, Obwody.at(obwod)) << "czujnik " << i;
    EXPECT_EQ(std::cos(m.kat) > 0, naWschod) << "czujnik " << i;
    EXPECT_TRUE(S().FCzujniki[i].Widoczny) << i;
  }
  for (const std::vector<int>& lista : {std::vector<int>{12, 14, 16}, std::vector<int>{15, 11, 13}}) {
    float x = -1e9f;
    for (int i : lista) {
      const Miejsce m = czujnik(i);
      EXPECT_GT(std::cos(m.kat), 0.9f) << "czujnik " << i;
      EXPECT_GT(m.x, x) << "czujnik " << i;
      x = m.x;
    }
  }
  const std::set<int> tor1 = {Obwody.at("ItC"), Obwody.at("It1Z")};
  const std::set<int> tor2 = {Obwody.at("ItB"), Obwody.at("It2Z")};
  for (int i : {12, 14, 16}) EXPECT_TRUE(tor1.count(czujnik(i).obwod)) << i;
  for (int i : {15, 11, 13}) EXPECT_TRUE(tor2.count(czujnik(i).obwod)) << i;
  auto blisko = [](float x1, float y1, float x2, float y2, float d) { return std::hypot(x1 - x2, y1 - y2) < d; };
  for (int s : {8, 9})
    for (int c : {14, 11})
      EXPECT_TRUE(blisko(S().FSygnalizacjeDrogowe[s].X, S().FSygnalizacjeDrogowe[s].Y, czujnik(c).x, czujnik(c).y, 20))
          << "sygnalizator " << s;
  // the crossing keeper's barriers and road signals at his zones on tracks 1 and 2
  const TOdcinek& e1 = S().FTory[S().FEony[1].Tor];
  const float kx = (e1.X0 + e1.X3) / 2, ky = (e1.Y0 + e1.Y3) / 2;
  for (int b = 2; b <= 5; ++b) EXPECT_TRUE(blisko(S().FRogatki[b].X, S().FRogatki[b].Y, kx, ky, 25)) << b;
  for (int s = 4; s <= 7; ++s)
    EXPECT_TRUE(blisko(S().FSygnalizacjeDrogowe[s].X, S().FSygnalizacjeDrogowe[s].Y, kx, ky, 25)) << s;
  EXPECT_TRUE(blisko(S().FRogatki[0].X, S().FRogatki[0].Y, S().FRogatki[1].X, S().FRogatki[1].Y, 30));
  for (const TRogatka& r : S().FRogatki) {
    EXPECT_GT(r.Czas, 0);
    EXPECT_LE(r.Czas, 8000) << r.Nazwa << ": opuszczona w czasie pracy grupy";
  }
  for (const TSygnalizacjaDrogowa& s : S().FSygnalizacjeDrogowe) EXPECT_EQ(s.Typ, 1) << s.Nazwa;
}

// Trains enter at every boundary whole and on the rails, and the running lines have no curve
// tighter than their turnouts.
TEST_F(UkladUTR, WjazdNaGraniceIPromienie) {
  std::string sklad = "SM42,4,1";
  for (int i = 0; i < 30; ++i) sklad += ",wagon,4,0";
  for (int nt = 0; nt < 6; ++nt) {
    const int32_t n = S().WprowadzSklad("P" + std::to_string(nt), sklad, "", "", "", false, false,
                                        false, false, nt, 0.0f, 0.0f, -1.0f);
    ASSERT_GE(n, 0) << nt;
    for (const TOs& os : S().FSklady[n].Osie) {
      EXPECT_EQ(os.Rodzaj, 1) << "granica " << nt;
      EXPECT_EQ(os.Element, S().FGranice[nt].Tor) << "granica " << nt;
    }
    S().UsunSklad(n);
  }
  for (size_t i = 0; i < S().FTory.size(); ++i) {
    const TOdcinek& t = S().FTory[i];
    if (t.Izolacja >= 0 && t.Promien > 0) {
      EXPECT_GE(t.Promien, 250.0f) << "tor " << i;
    }
  }
}

// ---- walking the routes ----
// The variants and release paths below are an independent oracle on purpose: they keep the
// station's route table as it was first given, with where the layout runs otherwise, so a walk
// over the layout checks the interlocking's own (mended) tables rather than repeating them.
enum class RodzajKonca { Swiatlo, Ksztaltowy, Obwod };
struct Koniec {
  RodzajKonca rodzaj;
  int indeks;
};

struct Wariant {
  const char* trasa;      // start signal
  const char* wykl;       // excluded by
  const char* pozycje;    // switches and derailers as the route table has them
  const char* obwody;     // circuits as the route table has them
  Koniec koniec;          // where the route ends in the layout
  const char* obwodyUkladu = nullptr;   // the circuits the layout gives, when they differ
  const char* pozycjeUkladu = nullptr;  // the positions the layout needs, when they differ
  int zakladka = 0;       // elements of the overlap beyond the end signal
};

constexpr Koniec Sw(int i) { return {RodzajKonca::Swiatlo, i}; }
constexpr Koniec Ks(int i) { return {RodzajKonca::Ksztaltowy, i}; }
constexpr Koniec Ob(int i) { return {RodzajKonca::Obwod, i}; }
// end signals: the exits at the far end of the station tracks, the neighbours' signals
constexpr Koniec N3 = Sw(37), M = Sw(36), L = Sw(35), K = Sw(34), J6 = Sw(33), J8 = Sw(32);
constexpr Koniec D3 = Sw(3), F = Sw(5), G = Sw(6), H6 = Sw(7), H8 = Sw(8);
constexpr Koniec DoTW = Sw(1), DoTZ2 = Ks(1), DoTZ1 = Sw(31), R = Sw(40), S = Sw(41);
constexpr Koniec O = Sw(38), P = Sw(39);

const Wariant Warianty[] = {
    {"A", "D3", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA It3", N3},
    {"A", "D3", "1- 2- 3- 4+ 5+ 6- 7- 51- 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA It3", N3},
    {"A", "E", "1- 2- 4+ 5+ 6- 7- 51+ 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA It1a", M},
    {"A", "E", "1- 2- 3- 4+ 5+ 6- 7- 51+ 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA It1a", M},
    {"A", "F", "1- 2- 4+ 5+ 6+ 7+ 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 ItA It2a", L},
    {"A", "F", "1- 2- 3- 4+ 5+ 6+ 7+ 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz8 ItA It2a", L},
    {"A", "G", "1+ 2+ 3+ 8+ 9cd+ 9ab+ 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 ItA It4a It4b", K},
    {"A", "G", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 ItA It4b", K},
    {"A", "H6", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10+ 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 Iz10 ItA It4a It6", J6},
    {"A", "H6", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItA It6", J6},
    {"A", "H8", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10- 11+ 21+ 25+ 28cd+ wk1+ wk2+ wk11+ wk12+", "Iz1 Iz3 Iz9 Iz10 Iz11 ItA It4a It8", J8},
    {"A", "H8", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ 21+ 25+ 28cd+ wk1+ wk2+ wk11+ wk12+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItA It6", J8,
     "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItA It8"},
    {"B", "D3", "1+ 2+ 4+ 5+ 6- 7- 51- 8+ 9cd+", "Iz2 Iz5 Iz6 Iz7 Iz51 ItB It3", N3},
    {"B", "E", "1+ 2+ 4+ 5+ 6- 7- 51+ 8+ 9cd+", "Iz2 Iz5 Iz6 Iz7 Iz51 ItB It1a", M},
    {"B", "F", "1+ 2+ 4+ 5+ 6+ 7+ 8+ 9cd+", "Iz2 Iz5 Iz6 Iz8 ItB It2a", L},
    {"B", "G", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 ItB It4a", K,
     "Iz2 Iz5 Iz6 Iz8 Iz9 ItB It4b"},
    {"B", "H6", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItB It6", J6},
    {"B", "H8", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ 21+ 25+ 28cd+ wk1+ wk2+ wk11+ wk12+", "Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItB It8", J8},
    {"C", "D3", "4+ 5+ 6+ 7+ 51-", "Iz4 Iz7 Iz51 It1a", N3, "Iz4 Iz7 Iz51 It3"},
    {"C", "E", "4+ 5+ 6+ 7+ 51+", "Iz4 Iz7 Iz51 It1a", M},
    {"C", "F", "1+ 2+ 4- 5- 6+ 7+ 8+ 9cd+", "Iz4 Iz5 Iz6 Iz8 It2a", L},
    {"C", "G", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 It4a", K,
     "Iz4 Iz5 Iz6 Iz8 Iz9 It4b"},
    {"C", "H6", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 Iz10 It6", J6},
    {"C", "H8", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10- 11+ 21+ 25+ 28cd+ wk1+ wk2+ wk11+ wk12+", "Iz4 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 It8", J8},
    {"D3", "A", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA 22 23", DoTW},
    {"D3", "A", "1- 2- 3- 4+ 5+ 6- 7- 51- 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA 22 23", DoTW},
    {"D3", "B", "1+ 2+ 4+ 5+ 6- 7- 51- 8+ 9cd+", "Iz2 Iz5 Iz6 Iz7 Iz51 ItB It2Z", DoTZ2},
    {"D3", "C", "4+ 5+ 6+ 7+ 51-", "Iz4 Iz7 Iz51 ItC It1Z", DoTZ1},
    {"E", "A", "1- 2- 4+ 5+ 6- 7- 51+ 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA 22 23", DoTW},
    {"E", "A", "1- 2- 3- 4+ 5+ 6- 7- 51+ 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA 22 23", DoTW},
    {"E", "B", "1+ 2+ 4+ 5+ 6- 7- 51+ 8+ 9cd+", "Iz2 Iz5 Iz6 Iz51 ItB It2Z", DoTZ2,
     "Iz2 Iz5 Iz6 Iz7 Iz51 ItB It2Z"},
    {"E", "C", "4+ 5+ 6+ 7+ 51+", "Iz4 Iz7 Iz51 ItC It1Z", DoTZ1},
    {"F", "A", "1- 2- 4+ 5+ 6+ 7+ 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 ItA 22 23", DoTW},
    {"F", "A", "1- 2- 3- 4+ 5+ 6+ 7+ 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz8 ItA 22 23", DoTW},
    {"F", "B", "1+ 2+ 4+ 5+ 6+ 7+ 51+", "Iz2 Iz5 Iz6 Iz8 ItB It2Z", DoTZ2, nullptr,
     "1+ 2+ 4+ 5+ 6+ 7+ 8+ 9cd+"},
    {"F", "C", "1+ 2+ 4- 5- 6+ 7+ 8+ 9cd+", "Iz4 Iz5 Iz6 Iz8 ItC It1Z", DoTZ1},
    {"G", "A", "1+ 2+ 3+ 8+ 9cd+ 9ab+ 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 ItA It4a 22 23", DoTW},
    {"G", "A", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 ItA 22 23", DoTW},
    {"G", "B", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 ItB It2Z", DoTZ2},
    {"G", "C", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 ItC It1Z", DoTZ1},
    {"H6", "A", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10+ 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 Iz10 ItA It4a 22 23", DoTW},
    {"H6", "A", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItA 22 23", DoTW},
    {"H6", "B", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItB It2Z", DoTZ2},
    {"H6", "C", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 Iz10 ItC It1Z", DoTZ1},
    {"H8", "A", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10- 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 Iz10 Iz11 ItA It4a 22 23", DoTW},
    {"H8", "A", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItA 22 23", DoTW,
     "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItA 22 23"},
    {"H8", "B", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItB It2Z", DoTZ2,
     "Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItB It2Z"},
    {"H8", "C", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItC It1Z", DoTZ1},
    {"J8", "P, W", "21+ 25+ 28ab- 28cd- 30- wk12+ wk13+", "Iz21 Iz25 Iz28 Iz30 It2b", R},
    {"J6", "O, T", "22ab- 22cd- 23ab+ 24+ 26ab- 26cd- 27ab+ 27cd- 29cd+ wk13+", "Iz22 Iz26 Iz27 It1b", S},
    {"J6", "P, W", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "Iz22 Iz26 Iz30 It2b", R},
    {"J6", "O, T", "22ab- 22cd- 23ab+ 24+ 26ab- 26cd- 27ab+ 27cd- 28cd- 29cd+", "Iz22 Iz26 Iz27 It1b", S},
    {"J6", "P, W", "21+ 22ab+ 22cd- 26cd+ 28ab- 28cd+ 30- wk11+ wk13+", "Iz22 Iz28 Iz30 It2b", R},
    {"J6", "P, W", "22ab+ 22cd- 25- 26cd+ 28ab- 28cd+ 30- wk12- wk13+", "Iz22 Iz28 Iz30 It2b", R},
    {"J6", "P, W", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 28cd- 30+", "Iz22 Iz26 Iz30 It2b", R},
    {"K", "O, T", "22ab- 22cd+ 23ab+ 24+ 26ab- 26cd- 27ab+ 27cd- 29cd+ wk13+", "Iz22 Iz26 Iz27 It1b", S},
    {"K", "P, W", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "Iz22 Iz26 Iz30 It2b", R},
    {"K", "O, T", "22ab- 22cd+ 23ab+ 24+ 26ab- 26cd- 27ab+ 27cd- 28cd- 29cd+", "Iz22 Iz26 Iz27 It1b", S},
    {"K", "P, W", "21+ 22ab+ 22cd+ 26cd+ 28ab- 28cd+ 30- wk11+ wk13+", "Iz22 Iz28 Iz30 It2b", R},
    {"K", "P, W", "22ab+ 22cd+ 25- 26cd+ 28ab- 28cd+ 30- wk12- wk13+", "Iz22 Iz28 Iz30 It2b", R},
    {"K", "P, W", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 28cd- 30+", "Iz22 Iz26 Iz30 It2b", R},
    {"L", "O, T", "22ab+ 23ab+ 24+ 26ab- 26cd+ 27ab+ 27cd- 29cd+", "Iz24 Iz26 Iz27 It1b", S},
    {"L", "P, W", "22ab+ 23ab+ 24+ 26ab+ 26cd+ 27cd+ 28ab+ 30+", "Iz24 Iz26 Iz28 Iz30 It2b", R,
     "Iz24 Iz26 Iz30 It2b"},
    {"M", "O, T", "23ab+ 23cd+ 24+ 26ab+ 27ab+ 27cd+ 29cd+", "Iz23 Iz27 It1b", S},
    {"M", "P, W", "22ab+ 23ab- 23cd+ 24- 26ab+ 26cd+ 27ab+ 27cd+ 28ab+ 29cd+ 30+", "Iz23 Iz24 Iz26 Iz28 Iz30 It2b", R,
     "Iz23 Iz24 Iz26 Iz30 It2b"},
    {"N3", "O, T", "23ab+ 23cd- 24+ 26ab+ 27ab+ 27cd+ 29cd+", "Iz23 Iz27 It1b", S},
    {"N3", "P, W", "22ab+ 23ab- 23cd- 24- 26ab+ 26cd+ 27ab+ 27cd+ 28ab+ 29cd+ 30+", "Iz23 Iz24 Iz26 Iz28 Iz30 It2b", R,
     "Iz23 Iz24 Iz26 Iz30 It2b"},
    {"P", "J6", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "Iz22 Iz26 Iz30 It2b", G,
     "Iz22 Iz26 Iz30 It4b"},
    {"P", "J6", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "Iz22 Iz26 Iz30 It2b", H6,
     "Iz22 Iz26 Iz30 It6"},
    {"P", "J6", "21+ 22ab+ 22cd+ 26cd+ 28ab- 28cd+ 30- wk11+ wk13+", "Iz22 Iz28 Iz30 It6", G,
     "Iz22 Iz28 Iz30 It4b"},
    {"P", "J6", "21+ 22ab+ 22cd- 26cd+ 28ab- 28cd+ 30- wk11+ wk13+", "Iz22 Iz28 Iz30 It6", H6},
    {"P", "J6", "22ab+ 22cd+ 25- 26cd+ 28ab- 28cd+ 30- wk12- wk13+", "Iz22 Iz28 Iz30 It6", G,
     "Iz22 Iz28 Iz30 It4b"},
    {"P", "J6", "22ab+ 22cd- 25- 26cd+ 28ab- 28cd+ 30- wk12- wk13+", "Iz22 Iz28 Iz30 It6", H6},
    {"P", "J6", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 28cd- 30+", "Iz22 Iz26 Iz30 It2b", G,
     "Iz22 Iz26 Iz30 It4b"},
    {"P", "J6", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 28cd- 30+", "Iz22 Iz26 Iz30 It2b", H6,
     "Iz22 Iz26 Iz30 It6"},
    {"P", "J8", "21+ 25+ 28ab- 28cd- 30- wk12+ wk13+", "Iz21 Iz25 Iz28 Iz30 It8", H8},
    {"P", "L", "22ab+ 23ab+ 24+ 26ab+ 26cd+ 27cd+ 28ab+ 30+", "Iz24 Iz26 Iz28 Iz30 It2a", F,
     "Iz24 Iz26 Iz30 It2a"},
    {"R", "W", "", "ItW It2c", Ob(44)},
    {"S", "-", "", "ItT It1c", Ob(43)},
    {"T", "S", "", "It1b It1c", O},
    // the route of W ends at P; its Iz30 is the overlap beyond P, over switch 30 whichever way
    {"W", "R", "", "Iz30 It2b It2c", P, nullptr, "30+", 1},
};

class TrasyUTR : public UkladUTR, public ::testing::WithParamInterface<size_t> {
 protected:
  // the probe train lives in the suite's engine
  static void TearDownTestSuite() {
    pociag_ = -1;
    UkladUTR::TearDownTestSuite();
  }

  // Blade positions of a variant: the listed ones; every other switch of the register stands
  // between its ends, so a path that needs an unlisted switch leaves the network.
  void UstawPozycje(const std::string& pozycje) {
    for (const auto& [n, i] : Zwrotnice) S().FZwrotnice[i].Polozenie = 0.5f;
    for (TZwrotnica& z : S().FZwrotnice) z.Kierunek = 255;
    for (const std::string& w : Slowa(pozycje)) {
      const std::string nazwa = w.substr(0, w.size() - 1);
      const float p = w.back() == '+' ? 0.0f : 1.0f;
      if (Zwrotnice.count(nazwa)) {
        const int i = Zwrotnice.at(nazwa);
        S().FZwrotnice[i].Polozenie = p;
        if (S().FZwrotnice[i].Para >= 0) S().FZwrotnice[S().FZwrotnice[i].Para].Polozenie = p;
      } else {
        ASSERT_TRUE(Wykolejnice.count(nazwa)) << w;
        S().FWykolejnice[Wykolejnice.at(nazwa)].Polozenie = p;
      }
    }
  }

  struct Przejazd {
    std::set<int> obwody;
    std::vector<int> kolejnosc;
    Koniec koniec{RodzajKonca::Obwod, -1};
    std::string blad;
  };

  // Runs an axle from the start signal in its direction with the engine's own mover until it
  // passes the next main signal facing it (or enters the stop circuit), collecting the circuits
  // of the elements it enters after leaving the start track.
  Przejazd Jedz(int sygnal, int obwodStop, int zakladka) {
    Przejazd wynik;
    if (pociag_ < 0) {
      pociag_ = S().DodajSklad("PROBA", "wagon,2,0", "", "", S().FWykolejnice[0].Tor, 0.5f,
                               false, false, false, 0.0f, 0.0f, -1.0f);
    }
    const TSygnalSw& start = S().FSygnalySw[sygnal];
    TOs os;
    os.Element = start.Tor;
    os.T = start.T;
    os.Odwrotnie = start.Odwrotnie;
    os.Rodzaj = 1;
    std::vector<float> blady;
    for (const TZwrotnica& z : S().FZwrotnice) blady.push_back(z.Polozenie);
    int poKoncu = -1;
    for (int krok = 0; krok < 20000; ++krok) {
      const TOs przed = os;
      S().PrzesunOs(os, pociag_, 0, 10, 1.0f, true);
      if (os.Rodzaj == 0) {
        wynik.blad = "oś zeszła z sieci w (" + std::to_string(os.X) + ", " + std::to_string(os.Y) + ")";
        return wynik;
      }
      const bool nowy = os.Rodzaj != przed.Rodzaj || os.Element != przed.Element;
      if (nowy) {
        const int iz = os.Rodzaj == 1 ? S().FTory[os.Element].Izolacja
                                      : S().FZwrotnice[os.Element].Izolacja;
        if (poKoncu >= 0) {
          if (iz >= 0) wynik.obwody.insert(iz);
          if (++poKoncu >= zakladka) break;
          continue;
        }
        if (obwodStop >= 0 && iz == obwodStop) {
          wynik.koniec = Ob(iz);
          break;
        }
        if (iz >= 0 && (wynik.kolejnosc.empty() || wynik.kolejnosc.back() != iz)) {
          wynik.kolejnosc.push_back(iz);
          wynik.obwody.insert(iz);
        }
      }
      if (poKoncu >= 0) continue;
      // a main signal facing the run, passed in this step: on the element left and on the one
      // entered
      auto sprawdz = [&](const TOs& e, float ta, float tb) {
        if (e.Rodzaj != 1) return;
        auto minal = [&](float t) { return e.Odwrotnie ? (t <= ta && t > tb) : (t >= ta && t < tb); };
        for (size_t i = 0; i < S().FSygnalySw.size(); ++i) {
          const TSygnalSw& s = S().FSygnalySw[i];
          if (static_cast<int>(i) == sygnal || s.Tor != e.Element || s.Odwrotnie != e.Odwrotnie) continue;
          if (s.Typ < 10 && minal(s.T)) wynik.koniec = Sw(static_cast<int>(i));
        }
        for (size_t i = 0; i < S().FSygnalyKs.size(); ++i) {
          const TSygnalKs& s = S().FSygnalyKs[i];
          if (s.Tor != e.Element || s.Odwrotnie != e.Odwrotnie) continue;
          if (s.Typ <= 5 && minal(s.T)) wynik.koniec = Ks(static_cast<int>(i));
        }
      };
      if (nowy) {
        sprawdz(przed, przed.T, przed.Odwrotnie ? -1.0f : 2.0f);
        sprawdz(os, os.Odwrotnie ? 2.0f : -1.0f, os.T);
      } else {
        sprawdz(os, przed.T, os.T);
      }
      if (wynik.koniec.indeks >= 0) {
        if (zakladka == 0) break;
        poKoncu = 0;
      }
    }
    for (size_t i = 0; i < S().FZwrotnice.size(); ++i)
      if (S().FZwrotnice[i].Polozenie != blady[i])
        wynik.blad += " rozpruta zwrotnica " + S().FZwrotnice[i].Nazwa;
    return wynik;
  }

  static int pociag_;
};
int TrasyUTR::pociag_ = -1;

std::set<int> Zbior(const char* obwody) {
  std::set<int> z;
  for (const std::string& n : Slowa(obwody)) {
    EXPECT_TRUE(Obwody.count(n)) << n;
    if (Obwody.count(n)) z.insert(Obwody.at(n));
  }
  return z;
}

std::string Nazwy(const std::set<int>& z) {
  std::string s;
  for (int i : z)
    for (const auto& [n, j] : Obwody)
      if (j == i) s += n + " ";
  return s;
}

TEST_P(TrasyUTR, WariantPrzebieguPrzechodziSwojeObwody) {
  const Wariant& w = Warianty[GetParam()];
  SCOPED_TRACE(std::string(w.trasa) + " (" + w.wykl + "): " + w.pozycje);
  const int nrTrasy = static_cast<int>(std::find(Trasy.begin(), Trasy.end(), w.trasa) - Trasy.begin());
  ASSERT_LT(nrTrasy, 21);
  UstawPozycje(w.pozycjeUkladu ? w.pozycjeUkladu : w.pozycje);
  const int stop = w.koniec.rodzaj == RodzajKonca::Obwod ? w.koniec.indeks : -1;
  const Przejazd p = Jedz(Sygnaly.at(w.trasa), stop, w.zakladka);
  ASSERT_EQ(p.blad, "");
  EXPECT_EQ(p.koniec.rodzaj, w.koniec.rodzaj);
  EXPECT_EQ(p.koniec.indeks, w.koniec.indeks);
  const std::set<int> oczekiwane = Zbior(w.obwodyUkladu ? w.obwodyUkladu : w.obwody);
  EXPECT_EQ(p.obwody, oczekiwane) << "przejechane: " << Nazwy(p.obwody)
                                  << "\noczekiwane: " << Nazwy(oczekiwane);
  // where the layout departs from the table, the two differ in a stated way only
  if (w.obwodyUkladu) {
    EXPECT_NE(Zbior(w.obwody), oczekiwane);
  }
}

INSTANTIATE_TEST_SUITE_P(Warianty, TrasyUTR,
                         ::testing::Range<size_t>(0, sizeof(Warianty) / sizeof(Warianty[0])));

// Release of a locked route by the passing train: a path of its route (switch positions, first
// section -> next section) whose positions hold and whose first section the train leaves straight
// into the next one. Every path must be run that way by some variant of its route, and every
// variant must be releasable by some path; routes O, T and W have no path.
struct SciezkaZwolnienia {
  const char* trasa;
  const char* pozycje;  // as in the variants
  const char* pierwszy;
  const char* nastepny;
  const char* nastepnyUkladu = nullptr;  // the section the layout gives, when it differs
};

const SciezkaZwolnienia Sciezki[] = {
    {"A", "1- 2- 6- 7- 51+", "Iz51", "It1a"},
    {"A", "1- 2- 6+ 7+ 8+ 9cd+", "Iz8", "It2a"},
    {"A", "1- 2- 6- 7- 51-", "Iz51", "It3"},
    {"A", "1+ 2+ 8+ 9cd+ 9ab+", "Iz9", "It4b"},
    {"A", "1- 2- 6+ 7+ 8- 9cd- 9ab+", "Iz9", "It4b"},
    {"A", "1+ 2+ 8+ 9cd+ 9ab- 10+", "Iz10", "It6"},
    {"A", "1- 2- 6+ 7+ 8- 9cd- 9ab- 10+", "Iz10", "It6"},
    {"A", "1+ 2+ 9ab- 10-", "Iz11", "It8"},
    {"A", "1- 2- 6+ 7+ 8- 9cd- 9ab- 10-", "Iz11", "It8"},
    {"B", "6- 7- 51+", "Iz51", "It1a"},
    {"B", "6+ 7+ 8+ 9cd+", "Iz8", "It2a"},
    {"B", "6- 7- 51-", "Iz51", "It3"},
    {"B", "6+ 7+ 8- 9cd- 9ab+", "Iz9", "It4a", "It4b"},
    {"B", "6+ 7+ 8- 9cd- 9ab- 10+", "Iz10", "It6"},
    {"B", "6+ 7+ 8- 9cd- 9ab- 10-", "Iz11", "It8"},
    {"C", "4+ 5+ 51+", "Iz51", "It1a"},
    {"C", "4- 5- 6+ 7+ 8+ 9cd+", "Iz8", "It2a"},
    {"C", "4+ 5+ 51-", "Iz51", "It3"},
    {"C", "4- 5- 6+ 7+ 8- 9cd- 9ab+", "Iz9", "It4a", "It4b"},
    {"C", "4- 5- 6+ 7+ 8- 9cd- 9ab- 10+", "Iz10", "It6"},
    {"C", "4- 5- 6+ 7+ 8- 9cd- 9ab- 10-", "Iz11", "It8"},
    {"D3", "6+ 7+", "Iz4", "ItC"},
    {"D3", "6- 7- 1+ 2+", "Iz2", "ItB"},
    {"D3", "1- 2- 6- 7-", "Iz1", "ItA"},
    {"E", "6+ 7+", "Iz4", "ItC"},
    {"E", "6- 7- 1+ 2+", "Iz2", "ItB"},
    {"E", "1- 2- 6- 7-", "Iz1", "ItA"},
    {"F", "4- 5-", "Iz4", "ItC"},
    {"F", "1+ 2+ 4+ 5+", "Iz2", "ItB"},
    {"F", "1- 2- 4+ 5+", "Iz1", "ItA"},
    {"G", "4- 5- 6+ 7+ 8- 9cd- 9ab+", "Iz4", "ItC"},
    {"G", "8- 9cd- 4+ 5+ 1+ 2+", "Iz2", "ItB"},
    {"G", "8+ 9cd+", "Iz1", "ItA"},
    {"G", "1- 2- 8- 9cd-", "Iz1", "ItA"},
    {"H6", "4- 5- 6+ 7+ 8- 9cd- 9ab- 10+", "Iz4", "ItC"},
    {"H6", "9ab- 10+ 8- 9cd- 4+ 5+ 1+ 2+", "Iz2", "ItB"},
    {"H6", "1+ 2+ 8+ 9cd+ 9ab- 10+", "Iz1", "ItA"},
    {"H6", "1- 2- 8- 9cd-", "Iz1", "ItA"},
    {"H8", "4- 5- 6+ 7+ 8- 9cd- 9ab- 10-", "Iz4", "ItC"},
    {"H8", "9ab- 10- 8- 9cd- 4+ 5+ 1+ 2+", "Iz2", "ItB"},
    {"H8", "1+ 2+ 8+ 9cd+ 9ab- 10-", "Iz1", "ItA"},
    {"H8", "1- 2- 6+ 7+ 8- 9cd- 9ab- 10-", "Iz1", "ItA"},
    {"J8", "", "Iz30", "It2b"},
    {"J6", "22ab- 26cd- 26ab+ 27cd+", "Iz30", "It2b"},
    {"J6", "22ab+ 26cd+", "Iz30", "It2b"},
    {"J6", "26ab- 27cd- 22ab- 26cd-", "Iz27", "It1b"},
    {"K", "26ab+ 27cd+", "Iz30", "It2b"},
    {"K", "22ab+ 26cd+", "Iz30", "It2b"},
    {"K", "26ab- 27cd-", "Iz27", "It1b"},
    {"L", "26ab+ 27cd+", "Iz30", "It2b"},
    {"L", "26ab- 27cd-", "Iz27", "It1b"},
    {"M", "23ab- 24-", "Iz30", "It2b"},
    {"M", "23ab+ 24+", "Iz27", "It1b"},
    {"N3", "23ab- 24-", "Iz30", "It2b"},
    {"P", "26ab+ 27cd+", "Iz24", "It2a"},
    {"P", "28ab- 30- 28cd+ 22cd+", "Iz22", "It4b"},
    {"P", "22ab- 26cd- 28ab+ 30+ 22cd+", "Iz22", "It4b"},
    {"P", "28ab- 30- 28cd+ 22cd-", "Iz22", "It6"},
    {"P", "22ab- 26cd- 28ab+ 30+ 22cd-", "Iz22", "It6"},
    {"P", "28ab- 30- 28cd-", "Iz21", "It8"},
    {"R", "", "It2c", "ItW"},
    {"S", "", "It1c", "ItT"},
};

class PrzejazdyUTR : public TrasyUTR {
 protected:
  // The blade positions a variant sets, partners included.
  std::set<std::string> Polozenia(const Wariant& w) {
    std::set<std::string> p;
    for (const std::string& s : Slowa(w.pozycjeUkladu ? w.pozycjeUkladu : w.pozycje)) {
      p.insert(s);
      const std::string n = s.substr(0, s.size() - 1);
      if (Zwrotnice.count(n) && S().FZwrotnice[Zwrotnice.at(n)].Para >= 0)
        p.insert(S().FZwrotnice[S().FZwrotnice[Zwrotnice.at(n)].Para].Nazwa + s.back());
    }
    return p;
  }
  static bool Pasuje(const std::set<std::string>& p, const SciezkaZwolnienia& z) {
    for (const std::string& s : Slowa(z.pozycje))
      if (!p.count(s)) return false;
    return true;
  }
  static bool Kolejno(const std::vector<int>& k, int a, int b) {
    for (size_t i = 0; i + 1 < k.size(); ++i)
      if (k[i] == a && k[i + 1] == b) return true;
    return false;
  }
};

TEST_F(PrzejazdyUTR, PociagZwalniaKazdyWariantPrzebiegu) {
  std::vector<std::vector<int>> kolejnosc;
  for (const Wariant& w : Warianty) {
    UstawPozycje(w.pozycjeUkladu ? w.pozycjeUkladu : w.pozycje);
    const int stop = w.koniec.rodzaj == RodzajKonca::Obwod ? w.koniec.indeks : -1;
    kolejnosc.push_back(Jedz(Sygnaly.at(w.trasa), stop, 0).kolejnosc);
  }
  auto nastepny = [](const SciezkaZwolnienia& z) { return z.nastepnyUkladu ? z.nastepnyUkladu : z.nastepny; };
  for (const SciezkaZwolnienia& z : Sciezki) {
    bool jest = false;
    for (size_t i = 0; i < std::size(Warianty); ++i)
      if (std::string(Warianty[i].trasa) == z.trasa && Pasuje(Polozenia(Warianty[i]), z) &&
          Kolejno(kolejnosc[i], Obwody.at(z.pierwszy), Obwody.at(nastepny(z))))
        jest = true;
    EXPECT_TRUE(jest) << z.trasa << " " << z.pozycje << ": " << z.pierwszy << " -> " << nastepny(z);
  }
  for (size_t i = 0; i < std::size(Warianty); ++i) {
    const Wariant& w = Warianty[i];
    const std::string t = w.trasa;
    if (t == "O" || t == "T" || t == "W") continue;
    bool zgodnieZTabela = false, wUkladzie = false;
    for (const SciezkaZwolnienia& z : Sciezki)
      if (t == z.trasa && Pasuje(Polozenia(w), z)) {
        if (Kolejno(kolejnosc[i], Obwody.at(z.pierwszy), Obwody.at(z.nastepny))) zgodnieZTabela = true;
        if (Kolejno(kolejnosc[i], Obwody.at(z.pierwszy), Obwody.at(nastepny(z)))) wUkladzie = true;
      }
    // The routes into track 4 from B and C name It4a after the slip, where the train enters
    // It4b; N3 towards track 1b has no path at all (M's path over 23ab+ 24+ would fit it).
    const bool doToru4 = (t == "B" || t == "C") && std::string(w.wykl) == "G";
    const bool bezSciezki = t == "N3" && std::string(w.wykl) == "O, T";
    EXPECT_EQ(wUkladzie, !bezSciezki) << t << ": " << w.pozycje;
    EXPECT_EQ(zgodnieZTabela, !doToru4 && !bezSciezki) << t << ": " << w.pozycje;
  }
}

// A distant signal or repeater copies the main signal it stands before: a train passing it meets
// that signal next (the neighbours' distant signals and repeaters likewise).
TEST_F(PrzejazdyUTR, PowtarzaczeStojaPrzedSwoimiSygnalami) {
  const std::vector<std::pair<std::string, std::string>> pary = {
      {"ToA", "A"},  {"ISpA", "A"},  {"ToB", "B"}, {"ISpB", "B"}, {"IISpB", "B"}, {"ToC", "C"},
      {"ISpC", "C"}, {"IISpC", "C"}, {"IIISpC", "C"}, {"ToT", "T"}, {"ToW", "W"}};
  for (const auto& [powt, glowny] : pary) {
    UstawPozycje("");
    const Przejazd p = Jedz(Sygnaly.at(powt), -1, 0);
    EXPECT_EQ(p.blad, "") << powt;
    EXPECT_EQ(p.koniec.rodzaj, RodzajKonca::Swiatlo) << powt;
    EXPECT_EQ(p.koniec.indeks, Sygnaly.at(glowny)) << powt;
  }
  // Testowo Wschodnie's entry 1 with 21 and 10, Wilamowice's entries 61 with 62 and 60 with 63
  for (const auto& [powt, glowny] : std::vector<std::pair<int, int>>{{21, 1}, {10, 1}, {62, 61}, {63, 60}}) {
    UstawPozycje("");
    const Przejazd p = Jedz(powt, -1, 0);
    EXPECT_EQ(p.koniec.indeks, glowny) << powt;
  }
}

// The neighbours' signals that their handlers set stand on the lines those handlers serve: each
// entry signal in the EON zone of its line, facing away from the station, the siding's signal in
// the siding's zone.
TEST_F(UkladUTR, SygnalySasiadowNaSwoichLiniach) {
  const std::vector<std::pair<int, int>> sw = {{1, 0}, {31, 4}, {61, 7}, {60, 8}, {64, 5}};
  for (const auto& [s, eon] : sw) EXPECT_EQ(S().FSygnalySw.at(s).Tor, S().FEony.at(eon).Tor) << s;
  // the semaphore (arm 1) and its disc (arm 0) on the line of Testowo Zachodnie's track 2
  EXPECT_EQ(S().FSygnalyKs.at(1).Tor, S().FEony.at(3).Tor);
  for (int s : {1, 31, 61, 60}) EXPECT_FALSE(S().FSygnalySw[s].Odwrotnie) << s;
  EXPECT_FALSE(S().FSygnalyKs[1].Odwrotnie);
}

// every route of the table, O excepted (it is never set), has at least one variant here
TEST_F(UkladUTR, KazdaTrasaMaWarianty) {
  std::set<std::string> trasy;
  for (const Wariant& w : Warianty) trasy.insert(w.trasa);
  for (const std::string& t : Trasy)
    if (t != "O") {
      EXPECT_TRUE(trasy.count(t)) << t;
    }
  EXPECT_EQ(sizeof(Warianty) / sizeof(Warianty[0]), 81u);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

std::set<std::string> ZbiorSlow(std::string_view s) {
  const auto w = Slowa(std::string(s));
  return {w.begin(), w.end()};
}

// The interlocking's own route tables against the walked layout: every variant throws the
// switches of a path the layout has and checks every circuit of that path (an added check, as
// Iz28 beside slip 28, may stay), and every release path is run by a variant of its route, so
// that every route but O, T and W is released by its passing train.
TEST_F(PrzejazdyUTR, TabliceZaleznosciZgodneZUkladem) {
  std::vector<std::vector<int>> kolejnosc;
  for (const Wariant& w : Warianty) {
    UstawPozycje(w.pozycjeUkladu ? w.pozycjeUkladu : w.pozycje);
    const int stop = w.koniec.rodzaj == RodzajKonca::Obwod ? w.koniec.indeks : -1;
    kolejnosc.push_back(Jedz(Sygnaly.at(w.trasa), stop, 0).kolejnosc);
  }
  ASSERT_EQ(std::size(tablice::Warianty), std::size(Warianty));
  std::vector<int> wariantUkladu;
  for (const tablice::TWariant& t : tablice::Warianty) {
    SCOPED_TRACE(std::string(t.Trasa) + ": " + std::string(t.Polozenia));
    int znaleziony = -1;
    for (size_t i = 0; i < std::size(Warianty); ++i) {
      const Wariant& w = Warianty[i];
      // the layout's positions, or the table's where the layout only adds the overlap (W)
      if (t.Trasa == w.trasa && (ZbiorSlow(t.Polozenia) == ZbiorSlow(w.pozycje) ||
                                 (w.pozycjeUkladu && ZbiorSlow(t.Polozenia) == ZbiorSlow(w.pozycjeUkladu))))
        znaleziony = static_cast<int>(i);
    }
    ASSERT_GE(znaleziony, 0) << "brak takiej drogi w układzie";
    wariantUkladu.push_back(znaleziony);
    const Wariant& w = Warianty[znaleziony];
    const std::set<int> uklad = Zbior(w.obwodyUkladu ? w.obwodyUkladu : w.obwody);
    std::set<int> dozwolone = Zbior(w.obwody);
    dozwolone.insert(uklad.begin(), uklad.end());
    const std::set<int> moje = Zbior(std::string(t.Obwody).c_str());
    for (int o : uklad) EXPECT_TRUE(moje.count(o)) << "nie sprawdza " << Nazwy({o});
    for (int o : moje) EXPECT_TRUE(dozwolone.count(o)) << "sprawdza obcy " << Nazwy({o});
  }
  for (const tablice::TSciezka& z : tablice::Sciezki) {
    SCOPED_TRACE(std::string(z.Trasa) + " " + std::string(z.Polozenia));
    bool jest = false;
    for (size_t i = 0; i < std::size(Warianty); ++i) {
      bool pasuje = z.Trasa == Warianty[i].trasa;
      const auto p = Polozenia(Warianty[i]);
      for (const std::string& s : Slowa(std::string(z.Polozenia))) pasuje = pasuje && p.count(s);
      if (pasuje && Kolejno(kolejnosc[i], Obwody.at(std::string(z.Pierwszy)),
                            Obwody.at(std::string(z.Nastepny))))
        jest = true;
    }
    EXPECT_TRUE(jest) << z.Pierwszy << " -> " << z.Nastepny;
  }
  for (size_t i = 0; i < std::size(Warianty); ++i) {
    const std::string t = Warianty[i].trasa;
    if (t == "O" || t == "T" || t == "W") continue;
    bool zwalnia = false;
    for (const tablice::TSciezka& z : tablice::Sciezki) {
      bool pasuje = z.Trasa == t;
      const auto p = Polozenia(Warianty[i]);
      for (const std::string& s : Slowa(std::string(z.Polozenia))) pasuje = pasuje && p.count(s);
      if (pasuje && Kolejno(kolejnosc[i], Obwody.at(std::string(z.Pierwszy)),
                            Obwody.at(std::string(z.Nastepny))))
        zwalnia = true;
    }
    EXPECT_TRUE(zwalnia) << t << ": " << Warianty[i].pozycje;
  }
}

// A train standing at a station track's exit signal fouls no other track: where its leading
// axle stands keeps more than two axles' half-widths (1.5 m each) and a margin from every track
// of another circuit, so a train running over the switches beyond passes it.
TEST_F(UkladUTR, PociagPrzySemaforzeWyjazdowymNieWchodziWSkrajnie) {
  constexpr float Odstep = 3.5f;
  auto punkt = [](const TOdcinek& t, float u) {
    const float v = 1 - u;
    return std::pair<float, float>{
        v * v * v * t.X0 + 3 * v * v * u * t.X1 + 3 * v * u * u * t.X2 + u * u * u * t.X3,
        v * v * v * t.Y0 + 3 * v * v * u * t.Y1 + 3 * v * u * u * t.Y2 + u * u * u * t.Y3};
  };
  for (const char* nazwa : {"D3", "E", "F", "G", "H6", "H8", "J8", "J6", "K", "L", "M", "N3"}) {
    const TSygnalSw& g = S().FSygnalySw.at(Sygnaly.at(nazwa));
    const TOdcinek& tor = S().FTory.at(g.Tor);
    const auto [sx, sy] = punkt(tor, g.T);
    const float dl = std::hypot(tor.X3 - tor.X0, tor.Y3 - tor.Y0);
    const float kx = (tor.X3 - tor.X0) / dl, ky = (tor.Y3 - tor.Y0) / dl;
    // The driver brings the leading axle to a stand some 9 m before the signal: 8 m in from it,
    // towards the middle of the station, is where it stands at the nearest.
    const float wstecz = sx < 300.0f ? 8.0f : -8.0f;
    const float x = sx + wstecz * kx, y = sy + wstecz * ky;
    for (const TOdcinek& inny : S().FTory) {
      if (inny.Izolacja == tor.Izolacja || inny.Izolacja < 0 || inny.Warstwa < 0) continue;
      // Only what passes beside the spot counts, not the track running on in line beyond the
      // signal.
      float najblizej = 1e9f;
      for (int j = 0; j <= 400; ++j) {
        const auto [bx, by] = punkt(inny, j / 400.0f);
        const float wzdluz = (bx - x) * kx + (by - y) * ky, wbok = std::abs((bx - x) * ky - (by - y) * kx);
        if (std::abs(wzdluz) < 2.5f && wbok > 0.5f) najblizej = std::min(najblizej, wbok);
      }
      EXPECT_GT(najblizej, Odstep) << nazwa << " " << najblizej << " at (" << x << ", " << y << ") beside circuit " << inny.Izolacja
                                   << " at (" << inny.X0 << ", " << inny.Y0 << ")";
    }
  }
}

}  // namespace
}  // namespace lumo
