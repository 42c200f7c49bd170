// Each of the four neighbouring posts over a Monday of the built-in timetable, with the station's
// side played by the double: the post's own trains, and the trains the timetable sends from the
// station to the post (among them those whose consist a train of the post takes over).
#include "posts/RozkladWbudowany.h"

namespace lumo {
namespace {

using namespace testy;

// From Sunday noon, so that every Monday train is taken up in the run, to Tuesday 03:00, so that
// the late freight of Monday evening has left.
constexpr double Od = -0.5;
constexpr double Koniec = 1.125;
// What the post needs after the way clears: quiet periods, the departure dialogue, a permission
// by telephone and the exit signal standing 40 to 60 s.
constexpr double Reakcja = 3 * Minuta;

double CzasTygodnia(double t) { return TStronaStacji::CzasTygodnia(t); }

struct TPociagPosterunku {
  int32_t Godz;           // minute of the day it is due at the post
  int32_t Kategoria;
  int32_t Tor;            // the slot it leaves on
  std::string ZSkladu;    // the station's train whose consist it takes over, "0" none
  int32_t Pole13;         // the least minutes from that train's arrival to its departure
  bool wPoniedzialek;
};

// One run of a post's train as the post reported it, and where it was offered.
struct TBieg {
  std::string Numer;
  double Termin;          // due: its time with its drawn delay
  double Rozklad;         // its time in the timetable
  bool Jedzie;
  const TWyjazdTestowy* Wyjazd = nullptr;
};

class PostRDobaRozkladu : public PostRTest, public ::testing::WithParamInterface<TDzien> {
 protected:
  // The post's lines read, the station's trains towards it planned, and the run from Sunday noon
  // to Tuesday 03:00.
  void Przejedz(TStronaStacji& s, const TOpisPosterunku& opis) {
    TPostR& post = s.t_.Post;
    std::vector<std::string> linie;
    for (const TPola& p : PociagiPosterunku(opis)) {
      linie.push_back(Linia(p));
      // Over the line to the station: from its time at the post to its arrival here.
      if (Minuty(p[31]) >= 0) s.CzasJazdy[p[10]] = Roznica(Minuty(p[3]), Minuty(p[31]));
      pociagi_[p[10]] = {Minuty(p[3]), std::stoi(p[11]), -1, p[12] == "none" ? "0" : p[12],
                         std::stoi(p[13]), Dni(p[2]).count(1) > 0};
    }
    PlanujPrzekazane(s, opis, Od, Koniec - Reakcja);
    ASSERT_FALSE(linie.empty());
    post.WczytajRozklad(linie, "");
    ASSERT_EQ(post.FPociagi.size(), linie.size());
    for (const TPoc& p : post.FPociagi) pociagi_[p.Numer].Tor = p.ListaTorow.at(0);
    s.Przebieg(Od, Koniec);
  }

  // Each reported run with its offer; an offer belongs to the run of its number due nearest to it.
  std::vector<TBieg> Biegi(const TStronaStacji& s) {
    std::vector<TBieg> b;
    for (const TKursTestowy& k : s.Kursy) {
      const auto o = s.OpoznieniaKursow.find({k.Numer, k.Dzien});
      const int32_t opoznienie = o == s.OpoznieniaKursow.end() ? 0 : o->second;
      const double rozklad = DzienBiegu(k.Dzien) + pociagi_.at(k.Numer).Godz / 1440.0;
      b.push_back({k.Numer, rozklad + opoznienie * Minuta, rozklad, k.Jedzie});
    }
    for (const TWyjazdTestowy& w : s.Wyjazdy) {
      TBieg* najblizszy = nullptr;
      for (TBieg& r : b)
        if (r.Numer == w.Numer && (!najblizszy || std::abs(r.Termin - w.Czas) < std::abs(najblizszy->Termin - w.Czas)))
          najblizszy = &r;
      EXPECT_NE(najblizszy, nullptr) << w.Numer << " offered, never reported running";
      if (!najblizszy) continue;
      EXPECT_EQ(najblizszy->Wyjazd, nullptr) << w.Numer << " offered twice";
      najblizszy->Wyjazd = &w;
    }
    return b;
  }

  std::map<std::string, TPociagPosterunku> pociagi_;
};

// Where a train could not leave at its time, what held it as the post works: the section
// occupied by another train (the post's own towards the station until it arrived there, or the
// station's towards the post until the post took it in), or a train of a higher category of the
// post on the same track due within CzasPrzej + 1 minutes (let ahead until it has gone). A
// train must leave within Reakcja of its time or of the end of what held it; no gap longer than
// that may open between its time and its departure.
bool WstrzymanyZPowodu(const TBieg& b, const std::vector<TBieg>& biegi, const TStronaStacji& s,
                       const std::map<std::string, TPociagPosterunku>& pociagi, const TOpisPosterunku& opis,
                       std::string& opisPrzerw) {
  const TPociagPosterunku& ja = pociagi.at(b.Numer);
  std::vector<std::pair<double, double>> powody;
  if (const auto z = s.Zajecia.find(b.Wyjazd->Slot); z != s.Zajecia.end())
    for (const TZajecie& zaj : z->second)
      if (zaj.Numer != b.Numer) powody.emplace_back(zaj.Od, zaj.Do);
  if (ja.Kategoria < 4)
    for (const TBieg& w : biegi) {
      const TPociagPosterunku& p = pociagi.at(w.Numer);
      if (!w.Jedzie || p.Kategoria <= ja.Kategoria || p.Kategoria <= 2 || p.Tor != ja.Tor) continue;
      // A train still waiting for its consist counts as due at its time in the timetable.
      const double termin = p.ZSkladu == "0" ? w.Termin : std::min(w.Termin, w.Rozklad);
      powody.emplace_back(termin - (opis.CzasPrzej + 1) * Minuta, w.Wyjazd ? w.Wyjazd->Czas : Koniec);
    }
  double doKiedy = b.Termin;
  while (b.Wyjazd->Czas > doKiedy + Reakcja) {
    double dalej = doKiedy;
    for (const auto& [a, z] : powody)
      if (a <= doKiedy + Reakcja && z > dalej) dalej = z;
    if (dalej == doKiedy) {
      opisPrzerw = "free from " + CzasDlugi(CzasTygodnia(doKiedy));
      return false;
    }
    doKiedy = dalej;
  }
  return true;
}

TEST_P(PostRDobaRozkladu, EveryTrainOfMondayOfferedOnceAtItsTimeOrAsSoonAsTheWayIsClear) {
  const TDzien& dz = GetParam();
  const TOpisPosterunku& opis = Opis(dz.Post);
  TStronaStacji s(opis, dz.Bloki);
  Przejedz(s, opis);
  const std::vector<TBieg> biegi = Biegi(s);

  // Every Monday run is reported once, running or not (a train taking over a consist only once
  // that consist has come from the station).
  size_t poniedzialek = 0;
  for (const auto& [numer, p] : pociagi_) {
    if (!p.wPoniedzialek) continue;
    ++poniedzialek;
    // A name of its own for the lambda: a structured binding is not captured before C++20's
    // later compilers (clang 14 refuses it).
    const std::string& n = numer;
    EXPECT_EQ(std::count_if(s.Kursy.begin(), s.Kursy.end(),
                            [&](const TKursTestowy& k) { return k.Numer == n && k.Dzien == 0; }),
              1)
        << numer;
  }
  EXPECT_GT(poniedzialek, 0u);

  size_t odjechalo = 0;
  for (const TBieg& b : biegi) {
    const std::string kto = b.Numer + " due " + CzasDlugi(CzasTygodnia(b.Termin));
    if (!b.Jedzie) {
      EXPECT_EQ(b.Wyjazd, nullptr) << kto << ": cancelled, offered";
      continue;
    }
    // Every run due before Tuesday left; a run of Tuesday may still wait at the end.
    if (b.Termin < 1.0) {
      EXPECT_NE(b.Wyjazd, nullptr) << kto << ": never offered";
    }
    if (!b.Wyjazd) continue;
    ++odjechalo;
    const std::string kiedy = kto + ", offered " + CzasDlugi(CzasTygodnia(b.Wyjazd->Czas));
    EXPECT_GE(b.Wyjazd->Czas, b.Termin - Minuta) << kiedy;
    std::string przerwa;
    EXPECT_TRUE(WstrzymanyZPowodu(b, biegi, s, pociagi_, opis, przerwa)) << kiedy << ": nothing held it " << przerwa;
  }
  EXPECT_GT(odjechalo, 0u);
}

TEST_P(PostRDobaRozkladu, EveryTrainOfTheStationTakenOnceAndItsConsistPassedOn) {
  const TDzien& dz = GetParam();
  const TOpisPosterunku& opis = Opis(dz.Post);
  TStronaStacji s(opis, dz.Bloki);
  Przejedz(s, opis);
  ASSERT_FALSE(s.Przekazane.empty());

  std::map<std::string, int> wyslane;
  for (const TPrzekazany& p : s.Przekazane) {
    EXPECT_TRUE(p.Wyslano) << p.Numer << " never sent";
    // A train waits at the station only while the post's own traffic holds the line.
    EXPECT_LT(p.Wyslany, p.Czas + 30 * Minuta) << p.Numer;
    wyslane[p.Numer] += p.Wyslano;
  }
  for (const auto& [numer, ile] : wyslane) EXPECT_EQ(s.t_.Ile("Przyjęto " + numer), ile) << numer;

  // Every train taking over a consist got it, once a run, from its train of the station (every
  // Monday one did), and left no sooner than its turnaround after that train reached the post.
  for (const auto& [numer, p] : pociagi_) {
    if (p.ZSkladu == "0") continue;
    const std::string& n = numer;  // captured by name, as above
    const auto biegi = std::count_if(s.Kursy.begin(), s.Kursy.end(), [&](const TKursTestowy& k) { return k.Numer == n; });
    EXPECT_EQ(s.t_.Ile("Przejście składu " + p.ZSkladu + " na " + numer), biegi) << numer;
    if (p.wPoniedzialek) {
      EXPECT_GE(biegi, 1) << numer;
    }
  }
  for (const TWyjazdTestowy& w : s.Wyjazdy) {
    const TPociagPosterunku& p = pociagi_.at(w.Numer);
    if (p.ZSkladu == "0") continue;
    // Its consist: the latest of that number the station sent before.
    const TPrzekazany* sklad = nullptr;
    for (const TPrzekazany& h : s.Przekazane)
      if (h.Numer == p.ZSkladu && h.Wyslano && h.Wyslany < w.Czas && (!sklad || h.Wyslany > sklad->Wyslany)) sklad = &h;
    ASSERT_NE(sklad, nullptr) << w.Numer;
    // (The post counts the turnaround in whole minutes.)
    EXPECT_GE(w.Czas, sklad->Wyslany + (sklad->Jazda + p.Pole13 - 1) * Minuta) << w.Numer;
  }
  // Nothing of the station's traffic is left at the post.
  for (const TTor& t : s.t_.Post.FTorySzlaku) {
    EXPECT_TRUE(t.Zgloszone.empty());
    EXPECT_TRUE(t.NrAI.empty());
    EXPECT_TRUE(t.NrNaSzlaku.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Posterunki, PostRDobaRozkladu,
    ::testing::ValuesIn(DniPosterunkow()),
    [](const auto& info) { return std::string(info.param.Post); });

}  // namespace
}  // namespace lumo
