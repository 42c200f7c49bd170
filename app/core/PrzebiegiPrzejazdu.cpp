#include "app/core/PrzebiegiPrzejazdu.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/TSRK.h"
#include "interlocking/Krawedzie.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"

namespace lumo {

namespace {

bool Zawiera(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

TPrzebiegiPrzejazdu::TPrzebiegiPrzejazdu(const TSRK& srk) {
  for (const TDetektorSKP& d : DetektorySKP) {
    if (d.N < 0 || static_cast<size_t>(d.N) >= srk.FEony.size()) continue;
    const size_t tor = srk.FEony[d.N].Tor;
    if (tor >= srk.FTory.size()) continue;
    const int32_t obwod = srk.FTory[tor].Izolacja;
    if (obwod >= 0 && !Zawiera(obwody_, obwod)) obwody_.push_back(obwod);
  }
  for (const tablice::TWariant& w : tablice::Warianty) {
    const int numer = tablice::Trasa(w.Trasa);
    std::istringstream we{std::string(w.Obwody)};
    for (std::string nazwa; we >> nazwa;) {
      const int32_t obwod = IndeksElementu(ElObwod, nazwa);
      if (!Zawiera(obwody_, obwod)) continue;
      auto t = std::find_if(trasy_.begin(), trasy_.end(), [&](const TTrasa& x) { return x.Numer == numer; });
      if (t == trasy_.end()) t = trasy_.insert(trasy_.end(), TTrasa{numer, {}});
      if (!Zawiera(t->Obwody, obwod)) t->Obwody.push_back(obwod);
    }
  }
}

bool TPrzebiegiPrzejazdu::TrzymajRogatki(const TSRK& srk, const TZaleznosci& z) {
  wyprawione_.resize(trasy_.size(), false);
  bool trzyma = false;
  for (size_t i = 0; i < trasy_.size(); ++i) {
    const TTrasa& t = trasy_[i];
    const auto& f = z.FlagiPrzebiegow[t.Numer];
    const int sygnal = tablice::Trasy[t.Numer].Sygnal;
    if (f[TZaleznosci::Ustawiony]) {
      if (srk.SygnalKpz(sygnal)) wyprawione_[i] = true;
      trzyma = true;
      continue;
    }
    const bool zablokowany = f[TZaleznosci::Zamkniety] || f[TZaleznosci::Wjechal];
    // A route neither locked nor taken back after it cleared holds nothing: its circuits are not
    // looked at, as most steps have no route over the crossing at all.
    if (!zablokowany && !wyprawione_[i]) continue;
    bool zajety = false;
    for (int32_t o : t.Obwody) zajety = zajety || !srk.ItWolna(o);
    if (zajety && zablokowany) trzyma = true;
    if (!wyprawione_[i]) continue;
    if (zajety || Nadjezdza(srk, sygnal)) trzyma = true;
    else wyprawione_[i] = false;
  }
  return trzyma;
}

void TPrzebiegiPrzejazdu::PoWczytaniu() { wyprawione_.assign(trasy_.size(), true); }

bool TPrzebiegiPrzejazdu::Nadjezdza(const TSRK& srk, int sygnal) {
  const std::string& nazwa = srk.FSygnalySw[sygnal].Nazwa;
  TSRK::TSigRec r;
  for (const TTrain& s : srk.FSklady) {
    if (s.Predkosc == 0.0f || s.Osie.empty()) continue;
    // Looked for from the train's rear end forwards, the way it runs: ahead of it by its length
    // and its braking distance, with a margin for the driver's reaction.
    const bool doPrzodu = s.Predkosc > 0.0f;
    const TOs& tyl = doPrzodu ? s.Osie.back() : s.Osie.front();
    const TOs& czolo = doPrzodu ? s.Osie.front() : s.Osie.back();
    if (tyl.Rodzaj == 0) continue;  // off the rails: it runs towards nothing
    const float dlugosc = std::hypot(czolo.X - tyl.X, czolo.Y - tyl.Y);
    const float zasieg = TSRK::DrogaHamowania(s.Predkosc, 0.0f) + dlugosc + 20.0f;
    r.Wyczysc();
    srk.SkanujDroge(r, tyl.Rodzaj, 0, zasieg, tyl.T, tyl.Element, doPrzodu ? tyl.Odwrotnie : !tyl.Odwrotnie, false,
                    false, false);
    if (std::find(r.Nazwy.begin(), r.Nazwy.end(), nazwa) != r.Nazwy.end()) return true;
  }
  return false;
}

}  // namespace lumo
