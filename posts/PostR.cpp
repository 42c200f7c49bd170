// The post itself: creation, the description of its tracks, the step driver over the clock, the
// queries it puts to the host and the precedence check of its departures.
#include <algorithm>
#include <cmath>

#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

constexpr double SekundaDoby = 1.0 / 86400.0;
// The most windows one stretch of the clock is cut into. The running program steps the post every
// tick, at most a few seconds apart, so an hour of one-second windows is far beyond any gap it
// makes; a longer one comes only from a post clock in a damaged or foreign state file, and is
// cut into this many longer windows, so the first step after such a load cannot replay a week
// second by second.
constexpr int64_t NajwiecejOkien = 3600;
// Slots are the numbers of the engine's line boundaries: a handful. A larger number is a mistake
// in the description, not a reason to build a table of millions of empty slots.
constexpr int32_t NajwiekszySlot = 255;

std::vector<std::string> Podziel(const std::string& s, char sep) {
  std::vector<std::string> wynik;
  size_t p = 0;
  while (true) {
    size_t q = s.find(sep, p);
    wynik.push_back(s.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  return wynik;
}

// One kind code of a track and the flags it gives.
struct TRodzajToru {
  const char* Kod;
  bool Bl, Rodzaj36, Rodzaj456, Rodzaj14;
};
constexpr TRodzajToru RodzajeTorow[] = {
    {"0", false, false, false, false}, {"1", true, false, false, true},
    {"2", true, false, false, false},  {"3", true, true, false, false},
    {"4", true, false, true, true},    {"5", true, false, true, false},
    {"6", true, true, true, false},
};

}  // namespace

TPostR::TPostR() {
  Randomize();
  FDyzurny = Random(LiczbaDyzurnych);
}

void TPostR::UstawTory(const std::string& tory) {
  FTorySzlaku.clear();
  tory_ = tory;
  if (tory.empty()) return;
  for (const std::string& wpis : Podziel(tory, ';')) {
    if (wpis.empty()) continue;
    const std::vector<std::string> pola = Podziel(wpis, ',');
    if (pola.size() < 5) throw TBladToru("Niepełny opis toru posterunku: „" + wpis + "”.");
    int32_t slot, lods;
    if (!TekstJestCalkowita(pola[1]) || !TekstJestCalkowita(pola[2]))
      throw TBladToru("Błędna liczba w opisie toru posterunku: „" + wpis + "”.");
    slot = TekstNaCalkowitaDef(pola[1], 0);
    lods = TekstNaCalkowitaDef(pola[2], 0);
    // A negative slot names no boundary; the entry is left out.
    if (slot < 0) continue;
    if (slot > NajwiekszySlot)
      throw TBladToru("Numer toru posterunku poza zakresem: „" + wpis + "”.");
    if (slot >= static_cast<int32_t>(FTorySzlaku.size())) FTorySzlaku.resize(slot + 1);
    TTor t;
    t.Uzyty = true;
    t.Nazwa = ObetnijZnaki(pola[0], 8);
    t.LodsZero = lods == 0 || lods == -1;
    t.Lods = lods == 0 ? 1 : lods;
    t.Kw = pola[3] == "1";
    t.Kn = pola[3] == "2";
    t.Bl = pola[4] != "0";
    for (const TRodzajToru& r : RodzajeTorow)
      if (pola[4] == r.Kod) {
        t.Rodzaj36 = r.Rodzaj36;
        t.Rodzaj456 = r.Rodzaj456;
        t.Rodzaj14 = r.Rodzaj14;
      }
    t.TZP = !t.Bl;
    FTorySzlaku[slot] = std::move(t);
  }
}

// ---- Step driver ------------------------------------------------------------------------------

void TPostR::Krok(double teraz) {
  if (!std::isfinite(teraz)) return;
  // The window from a to b, cut into equal pieces of at most a second.
  auto przejdz = [this](double a, double b) {
    const double przerwa = b - a;
    if (przerwa <= SekundaDoby) {
      KrokAutomatu(a, b);
      return;
    }
    const int64_t k = std::min(NajwiecejOkien, static_cast<int64_t>(std::ceil(przerwa * 86400.0)));
    double poprzedni = a;
    for (int64_t i = 1; i < k; ++i) {
      const double t = a + przerwa * static_cast<double>(i) / static_cast<double>(k);
      KrokAutomatu(poprzedni, t);
      poprzedni = t;
    }
    KrokAutomatu(poprzedni, b);
  };
  if (FOstatniCzas < teraz) {
    przejdz(FOstatniCzas, teraz);
    FOstatniCzas = teraz;
  } else if (FOstatniCzas > teraz && FOstatniCzas - teraz > 1.0) {
    // The week wrapped from 7.0 to 0.
    przejdz(FOstatniCzas, 7.0);
    przejdz(0.0, teraz);
    FOstatniCzas = teraz;
  }
  // A clock that went back by less than a day: the post waits until it passes its last time.
}

// ---- Queries ----------------------------------------------------------------------------------

std::string TPostR::NazwaToru(int32_t n) const { return TorUzyty(n) ? FTorySzlaku[n].Nazwa : ""; }

void TPostR::Loguj(const std::string& msg) {
  if (OnLog) OnLog(this, msg);
}

bool TPostR::SprMW(int32_t n) { return OnSprMW ? OnSprMW(this, n) : false; }
bool TPostR::SprMO(int32_t n) { return OnSprMO ? OnSprMO(this, n) : false; }
bool TPostR::SprOP(int32_t n) { return OnSprOP ? OnSprOP(this, n) : false; }
bool TPostR::SprMK(int32_t n) { return OnSprMK ? OnSprMK(this, n) : true; }

bool TPostR::SprSZ(int32_t n, int32_t dt) {
  if (!OnSprSZ) return false;
  const bool odp = OnSprSZ(this, n);
  if (n < 0 || n >= static_cast<int32_t>(FTorySzlaku.size())) return false;
  int32_t& licznik = FTorySzlaku[n].LicznikSZ;
  if (!odp) {
    licznik = 0;
    return false;
  }
  if (licznik < 10000) licznik = static_cast<int32_t>(std::min<int64_t>(10000, int64_t(licznik) + dt));
  return licznik == 10000;
}

std::string TPostR::NormalizujTekst(const std::string& s) {
  std::string w;
  w.reserve(s.size());
  for (char c : s)
    if (c != ' ' && c != '\t') w += c;
  return w;
}

int32_t TPostR::PociagiNaTorach() const {
  int32_t ile = 0;
  for (const TTor& t : FTorySzlaku)
    if (t.Uzyty) ile += static_cast<int32_t>(t.Pociagi.size());
  return ile;
}

bool TPostR::MoznaPuscic(int32_t t, int32_t kat, int32_t licznik) const {
  auto wczesniej = [](int32_t c) { return std::max(-c / 60000.0, 0.0); };
  bool ok = true;
  // A train of a higher category heading for the same track must be due far enough ahead.
  auto sprawdz = [&](const TPoc& w) {
    if (w.Kategoria <= kat || w.Kategoria <= 2 || w.PoPolnocy) return;
    int32_t s = -1;
    for (int32_t k : w.ListaTorow)
      if (TorUzyty(k) && !FTorySzlaku[k].ZMK && !FTorySzlaku[k].WWP) {
        s = k;
        break;
      }
    if (s == t) ok = ok && (wczesniej(w.Licznik) - wczesniej(licznik) > CzasPrzej + 1);
  };
  if (kat < 4) {
    for (const TPoc& w : FOczekujace) sprawdz(w);
    if (TorUzyty(t))
      for (const TPoc& p : FTorySzlaku[t].Pociagi) sprawdz(p);
  }
  // A full post lets any train go.
  if (PociagiNaTorach() >= std::max(1, Pojemnosc)) return true;
  return ok;
}

}  // namespace lumo
