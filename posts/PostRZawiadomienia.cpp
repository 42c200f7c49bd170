// What the post learns from the station besides the telephone: trains approaching and reaching
// it, the boundary detectors, the station's line block put on and taken off, and the announcement
// through which the post prepares to take a train.
#include <algorithm>
#include <string>

#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostR.h"

namespace lumo {

bool TPostR::StanSemWj(int32_t n) const { return TorUzyty(n) ? FTorySzlaku[n].SemWj : true; }

void TPostR::BlokadaWbl(int32_t n) {
  if (!TorUzyty(n)) return;
  TTor& t = FTorySzlaku[n];
  if (t.TrybPoz != 1) {
    t.TrybPoz = 2;
    t.CzasPoz = (std::max(9, std::abs(t.Lods) + 2) + Random(3)) * 1000;
  } else {
    t.Wbl = true;
  }
  // Nobody said which train is coming: the post will ask if nobody tells it in time.
  if (t.NrNaSzlaku.empty() && t.Zgloszone.empty() && !t.Kn)
    DodajZdarzenie(4, (Random(30) + 60) * 1000, t.Nazwa);
}

void TPostR::BlokadaOWbl(int32_t n) {
  if (!TorUzyty(n)) return;
  if (!SprMW(n) && !SprMO(n)) DodajZdarzenie(9, (Random(3) + 9) * 1000, std::to_string(n));
  const std::string& nazwa = FTorySzlaku[n].Nazwa;
  for (size_t i = FZdarzenia.size(); i-- > 0;)
    if (FZdarzenia[i].Rodzaj == 4 && FZdarzenia[i].S1 == nazwa) {
      FZdarzenia[i] = FZdarzenia.back();
      FZdarzenia.pop_back();
    }
}

void TPostR::ZmianaEON(int32_t n, bool wolny) {
  if (!TorUzyty(n)) return;
  TTor& t = FTorySzlaku[n];
  // The train sent towards the station has cleared the post's end of the section.
  if (t.Tryb == 4 && t.EON && wolny) {
    t.Tryb = 0;
    t.CzasTrybu = 10000;
    t.Szl = false;
  }
  t.EON = !wolny;
}

void TPostR::PrzyjazdPociagu(const std::string& numer, int32_t n) {
  const std::string nr = NormalizujTekst(numer);
  const bool przejmowany = std::any_of(FPociagi.begin(), FPociagi.end(),
                                       [&](const TPoc& p) { return RowneBezWielkosci(p.ZSkladu, nr); });
  if (przejmowany) {
    TPoc h;
    h.Numer = ObetnijZnaki(nr, 64);
    h.Licznik = 0;
    h.VWyj = 0;
    FPrzyjete.push_back(std::move(h));
  }
  if (TorUzyty(n) && (FTorySzlaku[n].Tryb == 9 || FTorySzlaku[n].Tryb == 10)) {
    FTorySzlaku[n].Tryb = 11;
    FTorySzlaku[n].CzasTrybu = (Random(6) + 5) * 1000;
  }
}

void TPostR::ZblizaniePociagu(const std::string& numer, int32_t n) {
  Loguj("Zbliżanie się pociągu " + numer + " " + std::to_string(n));
  ZapowiedzPociagu(numer, n, true);
}

void TPostR::ZapowiedzPociagu(const std::string& numer, int32_t n, bool zblizanie) {
  const std::string nr = NormalizujTekst(numer);
  if (!TorUzyty(n)) return;
  TTor& t = FTorySzlaku[n];
  // An empty number names no train, so it never matches an empty field.
  if (!t.NrNaSzlaku.empty() && RowneBezWielkosci(nr, t.NrNaSzlaku)) return;
  if (!t.NrNaSzlaku.empty() && t.Zgloszone.empty() && t.NrAI.empty()) return;
  if (t.NrAI.empty() && t.Zgloszone.empty()) DodajZdarzenie(10, (Random(3) + 2) * 1000, std::to_string(n));
  const std::string pierwszy = t.Zgloszone.empty() ? std::string() : t.Zgloszone.front();
  const bool podejmij = (t.Tryb >= 1 && t.Tryb <= 3) ||
                        (t.Tryb >= 7 && (t.Lods < 0 || t.Zgloszone.size() >= 2) && nr != pierwszy);
  if (podejmij) {
    ZapowiedzNaTorze(n, nr, zblizanie);
    return;
  }
  if (t.Tryb != 0 && t.Tryb != 7) return;
  if (t.Rodzaj14 && t.NrAI.empty() && t.Bl && !t.MK && !t.TZP && !t.ZMK && !R2K456(t)) {
    // The post announces the train to the station itself and waits for the line to be given.
    if (zblizanie) DodajZdarzenie(12, (Random(6) + 10) * 1000, t.Nazwa);
    t.Tryb = 7;
    t.CzasTrybu = (Random(11) + 10) * 1000;
  } else {
    t.Tryb = 8;
    t.CzasTrybu = (Random(6) + 5) * 1000;
  }
}

// The announcement is taken up again later; pending ones follow one another.
void TPostR::ZapowiedzNaTorze(int32_t n, const std::string& numer, bool zblizanie) {
  int32_t k = 0;
  bool zerowa = false;
  for (const TZdarzenie& z : FZdarzenia)
    if (z.Rodzaj == 11) {
      if (z.Opoznienie > 0) ++k;
      if (z.Opoznienie == 0) zerowa = true;
    }
  if (zerowa) k = 0;
  const int32_t znak = k > 0 ? 1 : 0;
  const int32_t losowa = Random(11) + 10;
  DodajZdarzenie(11, ((1 - znak) * losowa + znak * 20 + k * 5) * 1000,
                 (zblizanie ? "s" : "n") + std::to_string(n), numer);
  TTor& t = FTorySzlaku[n];
  if (t.Tryb == 1) {
    t.Tryb = 2;
    t.CzasTrybu = (Random(6) + 5) * 1000;
  }
}

}  // namespace lumo
