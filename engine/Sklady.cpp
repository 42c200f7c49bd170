// Trains: the consist text, creation on a track and at an entry point, removal, re-railing,
// finding by name and the small accessors.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

// Builds trains from a consist text, places their axles on a track, re-rails and removes them, and
// answers questions about them by number or name. Trains live in FSklady and are known by their
// index, which a removal can hand to another train. Axles and circuits must agree: each path that
// puts down or takes away an axle also changes the count in FIzolacje, and OdswiezIzolacje follows
// once the counts are settled. Axles pass through PrzesunOs as copies and are written back only
// after the index has been checked again, because event handlers may alter the table.
constexpr int DlugoscNazwySkladu = 64;
// Re-railing looks for the nearest point a metre at a time, but at no more points than this on
// one track, so a very long track costs no more than a 10 km one.
constexpr int64_t MaxProbekToru = 10000;

// One vehicle of a consist text.
struct TPojazd {
  std::string Nazwa;
  uint8_t Osie = 2;
  // 0 is a wagon. Any other value gets a driver in DodajSklad, and 1 and 2 also decide the train's
  // Stan.
  uint8_t Rodzaj = 0;
};

// Empty pieces are kept: "a,,b" gives three items and an empty text gives one empty item, so the
// result always has at least one element.
std::vector<std::string> PodzielPrzecinki(const std::string& s, char znak) {
  std::vector<std::string> w;
  size_t i = 0;
  while (true) {
    const size_t j = s.find(znak, i);
    w.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return w;
}

// On failure wynik keeps its old value, so the caller's default stands.
bool CzytajCalkowita(const std::string& s, int32_t& wynik) {
  const std::string t = ObetnijBiale(s);
  if (!TekstJestCalkowita(t)) return false;
  wynik = TekstNaCalkowitaDef(t, 0);
  return true;
}

// Reads a consist text: three items per vehicle (name, axle count, kind), (items + 1) div 3
// vehicles, so a missing last kind reads as a wagon and items beyond a multiple of three are
// ignored. False when an axle count or kind is not an integer, or when there is no vehicle at all.
bool CzytajSklad(const std::string& sklad, std::vector<TPojazd>& pojazdy, std::string& blad) {
  const std::vector<std::string> el = PodzielPrzecinki(sklad, ',');
  // "A,4,1,B,2" has 5 items, (5 + 1) / 3 = 2 vehicles, the second without its kind. A lone name
  // gives (1 + 1) / 3 = 0 and is refused, as is an empty text.
  const size_t ile = (el.size() + 1) / 3;
  if (ile == 0) {
    blad = "brak pojazdów";
    return false;
  }
  pojazdy.assign(ile, {});
  for (size_t k = 0; k < ile; ++k) {
    pojazdy[k].Nazwa = ObetnijZnaki(el[3 * k], DlugoscNazwySkladu);
    int32_t osie = 0, rodzaj = 0;
    if (!CzytajCalkowita(el[3 * k + 1], osie)) {
      blad = "liczba osi \"" + el[3 * k + 1] + "\" nie jest liczbą całkowitą";
      return false;
    }
    // The count of vehicles guarantees that the name and axle items exist for every k; only the
    // kind of the last vehicle can lie past the end, and then rodzaj stays 0.
    if (3 * k + 2 < el.size() && !CzytajCalkowita(el[3 * k + 2], rodzaj)) {
      blad = "rodzaj pojazdu \"" + el[3 * k + 2] + "\" nie jest liczbą całkowitą";
      return false;
    }
    // At least two axles; the count is a byte, so a larger one is held at its largest value.
    pojazdy[k].Osie = static_cast<uint8_t>(std::clamp(osie, 2, 255));
    pojazdy[k].Rodzaj = static_cast<uint8_t>(rodzaj);
  }
  return true;
}

bool ZawieraBezWielkosci(const std::string& tekst, const std::string& szukany) {
  return PozycjaZnakow(NaWielkie(szukany), NaWielkie(tekst)) > 0;
}

// Radius of the ellipse around an axle (2.5 m along its heading, 1.5 m across) towards kat.
float PromienElipsy(float katOsi, float kat) {
  const double a = 2.5, b = 1.5;
  // The angle is measured from the axle's heading: at 0 the result is 2.5 m, at a quarter turn 1.5
  // m, at 45 degrees about 1.82 m.
  const double f = static_cast<double>(kat) - katOsi;
  return static_cast<float>(a * b / std::hypot(b * std::cos(f), a * std::sin(f)));
}

}  // namespace

// Builds the whole train aside, counts its axles into the start track's circuit, appends it and
// then lets PrzesunOs settle each axle. Returns the new index, or -1 with nothing added when the
// track or the consist is refused. Handlers run before the return, so a caller must check the
// index against the table again.
int32_t TSRK::DodajSklad(const std::string& nazwa, const std::string& sklad,
                         const std::string& postoje, const std::string& oczekiwanie, int32_t tor,
                         float pozycja, bool odwrotnie, bool hamowany, bool manewr, float v,
                         float vZadana, float czasOdjazdu) {
  if (tor < 0 || tor >= static_cast<int32_t>(FTory.size())) return -1;
  const float dl = FTory[tor].Dlugosc;
  // Written as a negation so that a NaN length is refused too; the axle places are divided by this
  // length further down.
  if (!(dl > 0.0f)) {
    Loguj("Nie można postawić składu " + nazwa + " na torze " + std::to_string(tor) +
          " o zerowej długości");
    return -1;
  }
  // The consist is read before anything is added: a train without axles must never exist.
  std::vector<TPojazd> pojazdy;
  std::string blad;
  if (!CzytajSklad(sklad, pojazdy, blad)) {
    Loguj("Nieprawidłowy skład pociągu " + nazwa + ": " + blad);
    return -1;
  }

  // Remembers which circuits were empty before the train came, so that only the newly occupied
  // ones are refreshed at the end.
  std::vector<bool> wolne(FIzolacje.size());
  for (size_t i = 0; i < FIzolacje.size(); ++i) wolne[i] = FIzolacje[i].Osie == 0;

  TTrain s;
  s.Nazwa = ObetnijZnaki(nazwa, DlugoscNazwySkladu);
  s.Postoje = ObetnijZnaki(postoje, DlugoscNazwySkladu);
  s.Oczekiwanie = oczekiwanie.empty() ? "none" : ObetnijZnaki(oczekiwanie, DlugoscNazwySkladu);
  s.Predkosc = v;
  s.PredkoscZadana = vZadana;
  s.CzasOdjazdu = czasOdjazdu;
  s.Manewr = manewr;
  // The start values lie beyond the thresholds of 1000 and -1000 that TestSkladuB and
  // SygnalKoncaPociagu compare with, so the readiness state holds from the first moment.
  s.RampaGotowosci = manewr ? 3000 : -3000;
  s.CzasAktywnosci = v != 0.0f ? 1815000 : 0;
  // One entry for each gap between vehicles. The subtraction can't wrap, since CzytajSklad refuses
  // a consist without vehicles.
  s.CzasyOdprzegu.assign(pojazdy.size() - 1, 0);
  int32_t osie = 0;
  bool rodzaj1 = false, rodzaj2 = false;
  for (const TPojazd& p : pojazdy) {
    std::string nazwaPojazdu = p.Nazwa;
    if (p.Rodzaj != 0) {
      // A driving vehicle gets its driver; no order is numbered here.
      std::string nazwisko, odpowiedz;
      int32_t numer;
      MaszynistaRozkaz(p.Nazwa, 3, nazwaPojazdu, nazwisko, numer, odpowiedz);
      nazwaPojazdu = ObetnijZnaki(nazwaPojazdu, DlugoscNazwySkladu);
    }
    s.Pojazdy.push_back(nazwaPojazdu);
    s.OsiePojazdow.push_back(p.Osie);
    s.RodzajePojazdow.push_back(p.Rodzaj);
    osie += p.Osie;
    rodzaj1 = rodzaj1 || p.Rodzaj == 1;
    rodzaj2 = rodzaj2 || p.Rodzaj == 2;
  }
  // Later lines override earlier ones: without a vehicle of kind 1 or 2 the brake flag gives 1 or
  // 0, kind 2 gives 3, and kind 1 wins over both. A consist holding kinds 1 and 2 ends at 2.
  // Values from 2 up count as having a driver elsewhere here.
  s.Stan = hamowany ? 1 : 0;
  if (rodzaj2) s.Stan = 3;
  if (rodzaj1) s.Stan = 2;

  const int32_t izToru = IzolacjaOsi(TOs{static_cast<uint16_t>(tor), 0, false, 1});
  s.Osie.resize(osie);
  for (int32_t k = 0; k < osie; ++k) {
    TOs& os = s.Osie[k];
    os.Element = static_cast<uint16_t>(tor);
    os.Rodzaj = 1;
    os.Odwrotnie = odwrotnie;
    // T is a fraction of the track length. With a 100 m track, place 30 and 5 m spacing, axle 1
    // gets 0.25, or 0.35 when reversed. Axle 7 of a train that is not reversed gets -0.05, before
    // the track's start, and is left for PrzesunOs to resolve.
    os.T = (odwrotnie ? pozycja + RozstawOsi * k : pozycja - RozstawOsi * k) / dl;
    if (izToru >= 0 && FIzolacje[izToru].Osie < 65535) ++FIzolacje[izToru].Osie;
  }
  FSklady.push_back(std::move(s));
  const int32_t n = static_cast<int32_t>(FSklady.size()) - 1;

  // The move distance is 0: the call serves to settle the axle's place, not to drive it. All axles
  // are already in the table by then.
  for (int raz = 0; raz < 2; ++raz)
    for (int32_t k = 0; k < osie; ++k) {
      // A handler of the passage events may change the train table; work on a copy.
      if (n >= static_cast<int32_t>(FSklady.size()) ||
          k >= static_cast<int32_t>(FSklady[n].Osie.size()))
        break;
      TOs os = FSklady[n].Osie[k];
      PrzesunOs(os, n, k, 0, 0.0f, false);
      if (n < static_cast<int32_t>(FSklady.size()) &&
          k < static_cast<int32_t>(FSklady[n].Osie.size()))
        FSklady[n].Osie[k] = os;
    }

  // Runs after all axles have settled, so a circuit is refreshed once for the train and not once
  // per axle.
  for (size_t i = 0; i < wolne.size() && i < FIzolacje.size(); ++i)
    if (wolne[i] && FIzolacje[i].Osie != 0) OdswiezIzolacje(static_cast<int32_t>(i));

  if (n < static_cast<int32_t>(FSklady.size())) {
    const size_t ile = FSklady[n].Osie.size();
    for (size_t k = 0; k < ile && n < static_cast<int32_t>(FSklady.size()); ++k) {
      // Rodzaj 0 marks an axle that ended on no element. The event is raised for each such axle,
      // and the index is tested on every pass because the handler may remove the train.
      if (k >= FSklady[n].Osie.size() || FSklady[n].Osie[k].Rodzaj != 0) continue;
      FSklady[n].Wykolejony = true;
      if (OnWykolejenie) OnWykolejenie(this, n);
    }
  }
  ObliczVmax(n);
  return n;
}

// Puts a train in at a boundary: reversed, with axle 0 at 30 m and the others farther along the
// track. The speed limit and the order come after DodajSklad, since they need the finished train
// and its Vmax.
int32_t TSRK::WprowadzSklad(const std::string& numer, const std::string& sklad,
                            const std::string& postoje, const std::string& oczekiwanie,
                            const std::string& rozkaz, bool wymusRozkaz, bool flagaRozkazu,
                            bool pc2, bool manewr, int32_t nt, float v, float vZadana,
                            float czasOdjazdu) {
  if (nt < 0 || nt >= static_cast<int32_t>(FGranice.size())) return -1;
  const int32_t tor = FGranice[nt].Tor;
  // A negative track number is not caught here but by DodajSklad, which also answers -1.
  if (tor >= static_cast<int32_t>(FTory.size())) return -1;
  const int32_t n = DodajSklad(numer, sklad, postoje, oczekiwanie, tor, 30.0f, true, false, manewr,
                               v, vZadana, czasOdjazdu);
  if (n < 0 || n >= static_cast<int32_t>(FSklady.size())) return -1;
  TTrain& s = FSklady[n];
  // Only the size is cut and the direction stays: -140 with a Vmax of 120 becomes -120.
  if (std::fabs(s.Predkosc) > s.Vmax) s.Predkosc = (s.Predkosc > 0 ? 1.0f : -1.0f) * s.Vmax;
  if (pc2) s.BezUwagiW5 = 1;
  // A forced order with an empty text still passes a list holding one empty item.
  if (!rozkaz.empty() || wymusRozkaz) {
    std::string nazwisko;
    int32_t nr = -1;
    RozkazS(n, "", nazwisko, nr, false, "", PodzielPrzecinki(rozkaz, ';'), flagaRozkazu, false,
            false, wymusRozkaz);
  }
  return n;
}

// Fills the gap with the last train, so at most one other train changes its number. With 5 trains,
// removing 1 reports (1, -1) and then (4, 1), both while the table is still unchanged. Whoever
// keeps train numbers must follow these events.
void TSRK::UsunSklad(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(FSklady.size())) return;
  for (const TOs& os : FSklady[n].Osie) {
    const int32_t iz = IzolacjaOsi(os);
    // A count already at 0 is left alone, as the unsigned value would wrap round to its maximum.
    if (iz < 0 || FIzolacje[iz].Osie == 0) continue;
    --FIzolacje[iz].Osie;
    if (FIzolacje[iz].Osie == 0) OdswiezIzolacje(iz);
  }
  const int32_t ostatni = static_cast<int32_t>(FSklady.size()) - 1;
  if (OnZmianaNrSk) OnZmianaNrSk(this, n, -1);
  if (n != ostatni && OnZmianaNrSk) OnZmianaNrSk(this, ostatni, n);
  // A handler may not change the table under the removal; if it did, the slot is found again.
  if (n >= static_cast<int32_t>(FSklady.size())) return;
  // Skipped for the last train, which would otherwise be moved onto itself.
  if (n != static_cast<int32_t>(FSklady.size()) - 1) FSklady[n] = std::move(FSklady.back());
  FSklady.pop_back();
}

// Changes the counts only. The caller must refresh the circuits afterwards, as WkolejSklad does at
// its end.
void TSRK::ZdejmijOsie(const TTrain& s) {
  for (const TOs& os : s.Osie) {
    const int32_t iz = IzolacjaOsi(os);
    if (iz >= 0 && FIzolacje[iz].Osie > 0) --FIzolacje[iz].Osie;
  }
}

// Rebuilds the train around one anchor axle: the first still standing on an element or, failing
// that, the middle one set on the nearest track point. The others are lined up from it at the
// normal spacing, and then the train is shifted clear of its neighbours.
void TSRK::WkolejSklad(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(FSklady.size())) return;
  if (FSklady[n].Osie.empty()) return;
  const int32_t ile = static_cast<int32_t>(FSklady[n].Osie.size());

  int32_t kotwica = -1;
  for (int32_t k = 0; k < ile && kotwica < 0; ++k)
    if (FSklady[n].Osie[k].Rodzaj >= 1 && FSklady[n].Osie[k].Rodzaj <= 3) kotwica = k;
  // Must come before the axles leave their circuits, or the counts would be lost with nowhere to
  // put the train.
  if (kotwica < 0 && FTory.empty()) return;

  // The axles are taken out of their circuits and counted again where they land, so that the
  // circuits keep their true counts.
  ZdejmijOsie(FSklady[n]);

  // Counts the axle where it is put before PrzesunOs moves it on, the same order as in DodajSklad.
  auto ustaw = [this, n](int32_t k, TOs os) {
    const int32_t iz = IzolacjaOsi(os);
    if (iz >= 0 && FIzolacje[iz].Osie < 65535) ++FIzolacje[iz].Osie;
    PrzesunOs(os, n, k, 0, 0.0f, false);
    if (n < static_cast<int32_t>(FSklady.size()) &&
        k < static_cast<int32_t>(FSklady[n].Osie.size()))
      FSklady[n].Osie[k] = os;
  };

  if (kotwica < 0) {
    kotwica = (ile - 1) / 2;
    TOs os = FSklady[n].Osie[kotwica];
    // Kept now, because settling the axle on its new track gives it a new heading.
    const float katStary = os.Kat;
    // Negative means no point found yet. Squared distances are enough for comparing, and on a tie
    // the earlier point stays.
    double najlepsza = -1.0;
    int32_t torNaj = 0;
    float tNaj = 0.0f;
    for (size_t i = 0; i < FTory.size(); ++i) {
      const TOdcinek& o = FTory[i];
      // A 250.4 m track is tried at 251 points a metre apart, a 25 km one at 10001 points 2.5 m
      // apart. A track of no length gives the single point t = 0 without a division.
      const int64_t metry = o.Dlugosc > 0.0f ? Round(o.Dlugosc) : 0;
      const int64_t probki = std::min(metry, MaxProbekToru);
      const float krok = metry > MaxProbekToru ? o.Dlugosc / static_cast<float>(MaxProbekToru) : 1.0f;
      for (int64_t j = 0; j <= probki; ++j) {
        const float t = probki > 0 ? static_cast<float>(j) * krok / o.Dlugosc : 0.0f;
        const double dx = Bezier(o.X0, o.X1, o.X2, o.X3, t) - os.X;
        const double dy = Bezier(o.Y0, o.Y1, o.Y2, o.Y3, t) - os.Y;
        const double odl = dx * dx + dy * dy;
        if (najlepsza < 0 || odl < najlepsza) {
          najlepsza = odl;
          torNaj = static_cast<int32_t>(i);
          tNaj = t;
        }
      }
    }
    os.Element = static_cast<uint16_t>(torNaj);
    os.T = tNaj;
    os.Rodzaj = 1;
    os.Odwrotnie = false;
    ustaw(kotwica, os);
    if (n >= static_cast<int32_t>(FSklady.size())) return;
    os = FSklady[n].Osie[kotwica];
    // Headings wrap, so the plain difference can mislead: from 3.0 to -3.0 is -6.0, which the
    // loops turn into about 0.28, nearly the same direction.
    float roznica = os.Kat - katStary;
    constexpr float pi = std::numbers::pi_v<float>;
    while (roznica > pi) roznica -= 2 * pi;
    while (roznica < -pi) roznica += 2 * pi;
    // More than a quarter turn from the old heading means the axle now faces backwards. It is
    // reversed and settled again, so the train keeps its former orientation.
    if (std::fabs(roznica) > pi / 2) {
      os.Odwrotnie = true;
      PrzesunOs(os, n, kotwica, 0, 0.0f, false);
      if (n < static_cast<int32_t>(FSklady.size())) FSklady[n].Osie[kotwica] = os;
    }
  } else {
    // The anchor doesn't move, but ZdejmijOsie took it out of its circuit along with the rest.
    const int32_t iz = IzolacjaOsi(FSklady[n].Osie[kotwica]);
    if (iz >= 0 && FIzolacje[iz].Osie < 65535) ++FIzolacje[iz].Osie;
  }
  if (n >= static_cast<int32_t>(FSklady.size())) return;

  // A copy, as the handlers reached through ustaw may move the table in memory.
  const TOs wzor = FSklady[n].Osie[kotwica];
  float dl = 0.0f;
  if (wzor.Rodzaj == 1 && wzor.Element < FTory.size()) dl = FTory[wzor.Element].Dlugosc;
  else if (wzor.Element < FZwrotnice.size()) dl = FZwrotnice[wzor.Element].Dlugosc;
  for (int32_t k = 0; k < ile; ++k) {
    if (k == kotwica) continue;
    TOs os = wzor;
    // Same direction rule as in DodajSklad. With the anchor at 3, axle 5 on a 50 m element lies 2
    // * 5 / 50 = 0.2 before it, or after it when reversed. With no length the axles all start from
    // the anchor's place.
    if (dl > 0.0f)
      os.T += (wzor.Odwrotnie ? 1.0f : -1.0f) * RozstawOsi * static_cast<float>(k - kotwica) / dl;
    ustaw(k, os);
    if (n >= static_cast<int32_t>(FSklady.size())) return;
  }

  // Clearance from the other trains: the train steps 5 m at a time away from the one its end
  // touches, and one step more once clear.
  auto zaBlisko = [this, n](const TOs& a) {
    for (size_t m = 0; m < FSklady.size(); ++m) {
      if (static_cast<int32_t>(m) == n) continue;
      for (const TOs& b : FSklady[m].Osie) {
        const float kat = std::atan2(b.Y - a.Y, b.X - a.X);
        const float odl = std::hypot(b.X - a.X, b.Y - a.Y);
        // Two axles in line touch below 4.99 m, side by side below 2.99 m. One angle serves both,
        // since an ellipse has the same radius in opposite directions.
        if (odl < PromienElipsy(a.Kat, kat) + PromienElipsy(b.Kat, kat) - 0.01f) return true;
      }
    }
    return false;
  };
  auto odsun = [this, n](float d) {
    for (size_t k = 0; n < static_cast<int32_t>(FSklady.size()) && k < FSklady[n].Osie.size(); ++k) {
      TOs os = FSklady[n].Osie[k];
      PrzesunOs(os, n, static_cast<int32_t>(k), 0, d, false);
      if (n < static_cast<int32_t>(FSklady.size()) && k < FSklady[n].Osie.size())
        FSklady[n].Osie[k] = os;
    }
  };
  // The test comes before the step, so a front end that touches twice is moved three times, 15 m.
  // At most 11 steps are made, which ends the loop even when no free place is found.
  for (int runda = 0; runda < 11 && n < static_cast<int32_t>(FSklady.size()); ++runda) {
    const bool blisko = zaBlisko(FSklady[n].Osie.front());
    odsun(-RozstawOsi);
    if (!blisko) break;
  }
  // The same for the rear end, the other way. A train clear at both ends makes one step in each
  // loop, and the two cancel out.
  for (int runda = 0; runda < 11 && n < static_cast<int32_t>(FSklady.size()); ++runda) {
    const bool blisko = zaBlisko(FSklady[n].Osie.back());
    odsun(RozstawOsi);
    if (!blisko) break;
  }
  // All circuits are refreshed, because the counts were changed above without it, both where the
  // train left and where it landed.
  for (int32_t i = 0; i < static_cast<int32_t>(FIzolacje.size()); ++i) OdswiezIzolacje(i);
  if (n >= static_cast<int32_t>(FSklady.size())) return;
  FSklady[n].Czuwanie = 20;
  FSklady[n].Wykolejony = false;
}

bool TSRK::SkladZMaszynista(int32_t n) const {
  if (n < 0 || n >= LiczbaSkladow()) return false;
  return FSklady[n].Stan >= 2;
}

bool TSRK::SkladMaWagony(int32_t n) const {
  if (n < 0 || n >= LiczbaSkladow()) return false;
  const auto& r = FSklady[n].RodzajePojazdow;
  return std::find(r.begin(), r.end(), 0) != r.end();
}

bool TSRK::SygnalKoncaPociagu(int32_t n) const {
  if (n < 0 || n >= LiczbaSkladow()) return false;
  const TTrain& s = FSklady[n];
  // The direction may have either sign but must be well established. The readiness test excludes
  // the one in TestSkladuB, and between -1000 and 1000 neither holds.
  return s.Stan >= 2 && s.CzasAktywnosci > 9000 && s.RampaGotowosci < -1000 &&
         std::abs(s.RampaKierunku) > 1000;
}

bool TSRK::TestSkladuB(int32_t n) const {
  if (n < 0 || n >= LiczbaSkladow()) return false;
  return FSklady[n].Stan >= 2 && FSklady[n].RampaGotowosci > 1000;
}

std::string TSRK::NazwaSkladu(int32_t n) const {
  if (n < 0 || n >= LiczbaSkladow()) return {};
  return FSklady[n].Nazwa;
}

namespace {
// Finding a train by name in four stages, the last match in index order winning in each.
template <typename Sklad, typename Pojazd>
int32_t SzukajSkladu(const std::vector<TTrain>& sklady, const std::string& nazwa, Sklad brany,
                     Pojazd pojazdBrany) {
  // Runs through all trains without stopping early, which is what makes the last match win.
  auto etap = [&](auto pasuje) {
    int32_t wynik = -1;
    for (size_t i = 0; i < sklady.size(); ++i)
      if (brany(sklady[i]) && pasuje(sklady[i])) wynik = static_cast<int32_t>(i);
    return wynik;
  };
  auto pojazdem = [&](const TTrain& s, auto test) {
    for (size_t k = 0; k < s.Pojazdy.size(); ++k)
      if (pojazdBrany(s, k) && test(TSRK::NazwaPojazdu(s.Pojazdy[k]))) return true;
    return false;
  };
  // Exact matches go before partial ones: for "12", a train with a vehicle named "12" is chosen
  // over a train named "123".
  int32_t n = etap([&](const TTrain& s) { return RowneBezWielkosci(s.Nazwa, nazwa); });
  if (n < 0)
    n = etap([&](const TTrain& s) {
      return pojazdem(s, [&](const std::string& p) { return RowneBezWielkosci(p, nazwa); });
    });
  if (n < 0) n = etap([&](const TTrain& s) { return ZawieraBezWielkosci(s.Nazwa, nazwa); });
  if (n < 0)
    n = etap([&](const TTrain& s) {
      return pojazdem(s, [&](const std::string& p) { return ZawieraBezWielkosci(p, nazwa); });
    });
  return n;
}
}  // namespace

int32_t TSRK::ZnajdzSklad(const std::string& nazwa) const {
  return SzukajSkladu(
      FSklady, nazwa, [](const TTrain&) { return true; },
      [](const TTrain&, size_t) { return true; });
}

// Skips trains without a driver, and among the vehicles it skips wagons, so a wagon's name never
// leads to a train here.
int32_t TSRK::ZnajdzSkladRadio(const std::string& nazwa) const {
  return SzukajSkladu(
      FSklady, nazwa, [](const TTrain& s) { return s.Stan >= 2; },
      [](const TTrain& s, size_t k) {
        return k < s.RodzajePojazdow.size() && s.RodzajePojazdow[k] != 0;
      });
}

bool TSRK::IstniejeSklad(const std::string& nazwa) const {
  for (const TTrain& s : FSklady)
    if (RowneBezWielkosci(s.Nazwa, nazwa)) return true;
  return false;
}

// x and y keep their values when the number is out of range, the train has no axles or tryb is
// unknown.
void TSRK::PozycjaSkladu(float& x, float& y, int32_t n, int32_t tryb) const {
  if (n < 0 || n >= LiczbaSkladow()) return;
  const TTrain& s = FSklady[n];
  if (s.Osie.empty()) return;
  const size_t ost = s.Osie.size() - 1;
  switch (tryb) {
    case 0: x = s.Osie.front().X; y = s.Osie.front().Y; break;
    case 1: x = s.Osie.back().X; y = s.Osie.back().Y; break;
    case 2: {
      // The end that leads in the current direction; a ramp of exactly 0 counts as forward. Mode 3
      // takes the opposite end.
      const TOs& o = s.RampaKierunku >= 0 ? s.Osie.front() : s.Osie.back();
      x = o.X;
      y = o.Y;
      break;
    }
    case 3: {
      const TOs& o = s.RampaKierunku >= 0 ? s.Osie.back() : s.Osie.front();
      x = o.X;
      y = o.Y;
      break;
    }
    case 4: {
      // With 8 axles this averages axles 3 and 4; with 5 axles both indices are 2.
      const TOs& a = s.Osie[ost / 2];
      const TOs& b = s.Osie[(ost + 1) / 2];
      x = (a.X + b.X) / 2.0f;
      y = (a.Y + b.Y) / 2.0f;
      break;
    }
    default: break;
  }
}

// One axle on a layer of 0 or above makes the train visible. A number out of range counts as
// hidden.
bool TSRK::SkladUkryty(int32_t n) const {
  if (n < 0 || n >= LiczbaSkladow()) return true;
  for (const TOs& os : FSklady[n].Osie)
    if (os.Warstwa >= 0) return false;
  return true;
}

bool TSRK::TorUkryty(int32_t n) const {
  if (n < 0 || n >= static_cast<int32_t>(FTory.size())) return true;
  return FTory[n].Warstwa < 0;
}

float TSRK::DlugoscToru(int32_t n) const {
  if (n < 0 || n >= static_cast<int32_t>(FTory.size())) return 0.0f;
  return FTory[n].Dlugosc;
}

float TSRK::PredkoscSkladu(int32_t n) const {
  if (n < 0 || n >= LiczbaSkladow()) return 0.0f;
  return std::fabs(FSklady[n].Predkosc);
}

void TSRK::ZmienNazweSkladu(int32_t n, const std::string& nazwa) {
  if (n < 0 || n >= LiczbaSkladow()) return;
  TTrain& s = FSklady[n];
  s.Nazwa = ObetnijZnaki(nazwa, DlugoscNazwySkladu);
  if (!s.Manewr) s.OdlPoOdprzegu = static_cast<uint16_t>(8000 + Random(7000));
}

void TSRK::UstawOpisSkladu(int32_t n, const std::string& postoje, float czasOdjazdu,
                           const std::string& oczekiwanie) {
  if (n < 0 || n >= LiczbaSkladow()) return;
  TTrain& s = FSklady[n];
  s.Postoje = ObetnijZnaki(postoje, DlugoscNazwySkladu);
  s.CzasOdjazdu = czasOdjazdu;
  s.Oczekiwanie = ObetnijZnaki(oczekiwanie, DlugoscNazwySkladu);
  s.GotowDoOdjazdu = 0;
}

bool TSRK::SkladLuzny(int32_t n) const {
  if (n < 0 || n >= LiczbaSkladow()) return false;
  return FSklady[n].Stan == 0;
}

void TSRK::ZahamujOdprzeg(int32_t n) {
  if (n < 0 || n >= LiczbaSkladow()) return;
  // A train with a driver keeps its Stan; only a loose one becomes braked.
  if (FSklady[n].Stan == 0) FSklady[n].Stan = 1;
}

void TSRK::ObliczVmax(int32_t n) {
  if (n < 0 || n >= LiczbaSkladow()) return;
  // Classes of vehicles and the highest speed of each (rows above the start value of 120 km/h
  // could never lower it and are left out).
  static const std::pair<float, std::vector<std::string>> Klasy[] = {
      {30, {"SM04"}},
      {45, {"SM03", "409Da", "Ty1"}},
      {60, {"SM30", "SP30", "401Da", "TKi3"}},
      {70, {"T448p", "Tr5"}},
      {80, {"SM31", "SM40", "SM41", "EM10", "EN94", "Ty2", "Ty42", "Ty3", "Ty43", "Ty5", "Ty45",
            "Ty52", "TKt48", "WM-15", "WM15"}},
      {90, {"SM42", "Ls800", "Ls1000", "SP42", "SU42", "SN81", "SA101", "SA102", "SA104", "EN95",
            "S200"}},
      {100, {"SP32", "ST43", "060Da", "ST44", "ST40s", "311D", "M62", "SM48", "TEM2", "SA105",
             "SA107", "SA109", "ET21", "3E/1", "ET40", "ET42", "EW55", "EW60", "Ok1", "Ok22",
             "Ol49", "WM-10", "WM10"}},
      {110, {"SN61", "SA108", "EN57", "14WE", "EN61", "EN71", "ED72", "Pt47"}},
      {120, {"SP45", "SU45", "ST45", "SU46", "SA106", "SA110", "SA131", "SA132", "SA133", "EW58",
             "ED73", "EN81", "ET13"}},
  };
  // The start value is also the ceiling: each later step takes a minimum, so neither the order of
  // vehicles nor that of the rows matters.
  float v = 120.0f;
  for (const std::string& nazwa : FSklady[n].Pojazdy) {
    for (const auto& [predkosc, klasy] : Klasy)
      for (const std::string& k : klasy)
        if (nazwa.find(k) != std::string::npos) {
          v = std::min(v, predkosc);
          // Leaves only the current row; slower rows are still tried for the same vehicle. The
          // match is case-sensitive and may lie anywhere in the name.
          break;
        }
    const size_t p = nazwa.find("[vm=");
    if (p != std::string::npos) {
      // Skips the four characters of the mark, so "[vm=60]" reads as 60. Without a closing bracket
      // the rest of the name is read. A value of 0 or less sets no limit, and "[vm=160]" can't
      // raise the 120.
      const size_t od = p + 4;
      const size_t ko = nazwa.find(']', od);
      const int32_t vm = TekstNaCalkowitaDef(nazwa.substr(od, ko == std::string::npos ? std::string::npos : ko - od), 0);
      if (vm > 0) v = std::min(v, static_cast<float>(vm));
    }
  }
  FSklady[n].Vmax = v;
}

}  // namespace lumo
