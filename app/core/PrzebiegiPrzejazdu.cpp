#include "app/core/PrzebiegiPrzejazdu.h"

#include <algorithm>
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

bool TPrzebiegiPrzejazdu::TrzymajRogatki(const TSRK& srk, const TZaleznosci& z) const {
  for (const TTrasa& t : trasy_) {
    const auto& f = z.FlagiPrzebiegow[t.Numer];
    if (f[TZaleznosci::Ustawiony]) return true;
    if (!f[TZaleznosci::Zamkniety] && !f[TZaleznosci::Wjechal]) continue;
    for (int32_t o : t.Obwody)
      if (!srk.ItWolna(o)) return true;
  }
  return false;
}

}  // namespace lumo
