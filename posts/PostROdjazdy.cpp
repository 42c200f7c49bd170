// Departures towards the station: whether a due train may leave without asking or must ask the
// dispatcher's permission, the exit route and signal, and the train leaving with its notices.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

bool Puste(const TTor& t) { return t.NrAI.empty() && t.NrNaSzlaku.empty() && t.Zgloszone.empty(); }

}  // namespace

// The departure dialogue of the track's trains that are due.
void TPostR::RozmowaOdjazdu(int32_t i, double now, bool& otwarte) {
  TTor& t = FTorySzlaku[i];
  const int32_t n = t.Lods;
  const std::string slot = std::to_string(i);
  for (TPoc& p : t.Pociagi) {
    if (!t.Txt[6].empty() || p.Licznik <= -WyprzZPoz * 60000 || p.Flagi[F1] || p.Flagi[F2] ||
        p.PoPolnocy || t.Tryb != 0 || t.TrybPoz != 0 || t.CzasTrybu != 0 || otwarte)
      continue;
    // The line behind the station's last train: free once the block shows it, when the section
    // is not worked by telephone.
    const bool liniaWolna = t.NrUser.empty() || (SprMO(i) && n < 0 && !t.TZP && !R2K456(t));
    if (!(t.ZMK || (MoznaPuscic(i, p.Kategoria, p.Licznik) && Puste(t) && liniaWolna))) continue;
    if (!(SprMW(i) || SprMO(i) || t.TZP || R2K456(t) || !t.Bl || t.ZMK)) continue;

    const bool innyKnOtwarty = std::any_of(FTorySzlaku.begin(), FTorySzlaku.end(),
                                           [](const TTor& k) { return k.Uzyty && k.Kn && !k.ZMK; });
    const bool bezPytania = t.Kw && !t.R2K && innyKnOtwarty && !p.Szl && t.Txt[0].empty() &&
                            t.Txt[1].empty() && SprOP(i) && !ZZPoz &&
                            (!ZZPozT || (p.Kategoria != 2 && p.Kategoria != 3)) && !t.ZMK;
    if (bezPytania) {
      p.Flagi[F1] = true;
      otwarte = true;
      if (t.LodsZero) {
        // No block sections to show it: the post phones its departure at once.
        const std::string g =
            CzasTekstu(now + (std::max(0, -p.Licznik) + 30000) / MsNaDobe);
        int32_t d = (Random(5) + 1) * 1000;
        DodajZdarzenie(27, d);
        d += Random(1000) + 8000;
        DodajZdarzenie(35, d);
        d += Random(1000) + 3000;
        DodajZdarzenie(25, d, p.Numer, t.Nazwa, g);
        d += Random(1000) + 8000;
        DodajZdarzenie(36, d);
        DodajZdarzenie(28, d + Random(1000) + 6000, p.Numer, t.Nazwa, g);
        p.Flagi[F3] = true;
      }
      if (t.Bl && !SprMO(i)) {
        if (n < 0) {
          DodajZdarzenie(8, (Random(2) + 2) * 1000, slot);
          if (!t.Rodzaj36) DodajZdarzenie(13, (Random(10) + 5 * std::abs(n) + 13) * 1000, slot);
        } else if (!t.Rodzaj36) {
          DodajZdarzenie(13, (Random(10) + 20) * 1000, slot);
        }
      }
    } else {
      if (OnTelZPoz) {
        if (!t.Txt[0].empty() || !t.Txt[1].empty()) {
          if (OnTelPrzyjazd) {
            ZajmijLinie(true);
            OnTelPrzyjazd(this, t.Txt[0], t.Txt[1], t.Nazwa);
            t.Txt[0].clear();
            t.Txt[1].clear();
          }
        } else if ((!t.Txt[2].empty() || !t.Txt[3].empty()) && n > 1 && OnTelPrzejazd) {
          ZajmijLinie(true);
          OnTelPrzejazd(this, t.Txt[2], t.Txt[3]);
          t.Txt[2].clear();
          t.Txt[3].clear();
        }
      }
      const bool innyTor = std::any_of(FTorySzlaku.begin(), FTorySzlaku.end(), [&](const TTor& k) {
        return k.Uzyty && &k != &t && (!k.Kn || k.R2K);
      });
      DodajZdarzenie(23, Random(2000) + 5000, p.Numer,
                     std::string(p.Szl && !t.ZMK ? "1" : "0") + (innyTor ? t.Nazwa : ""));
      p.Flagi[F2] = true;
    }
  }
}

// The exit set for the first train that asks for it, once the line is clear.
void TPostR::StartOdjazdu(int32_t i) {
  TTor& t = FTorySzlaku[i];
  const int32_t n = t.Lods;
  for (TPoc& p : t.Pociagi) {
    if (!p.Flagi[F1] || p.Licznik <= -30000 || p.PoPolnocy || t.Tryb != 0 || t.TrybPoz != 0 ||
        t.CzasTrybu != 0 || t.CzasMO != 0)
      continue;
    const bool liniaWolna =
        Puste(t) && (t.NrUser.empty() || (SprMO(i) && n < 0 && !t.TZP && !R2K456(t)));
    if (!liniaWolna && !t.ZMK) continue;
    if (!SprMO(i) && !t.TZP && !R2K456(t) && t.Bl && !t.ZMK) {
      // The block does not show the line free: ask for it, or say the exit cannot be given.
      if (SprMW(i) && t.Rodzaj36 && !p.Flagi[F4]) {
        DodajZdarzenie(13, 1, std::to_string(i));
        p.Flagi[F4] = true;
      } else if (t.Bl && (!t.Kn || !t.Rodzaj456) && !t.TZP && !R2K456(t) && !SprMO(i) &&
                 p.Licznik > 10000 && !p.Flagi[F5]) {
        DodajZdarzenie(16, (Random(11) + 50) * 1000, std::to_string(i), p.Numer);
        p.Flagi[F5] = true;
      }
      continue;
    }
    Loguj("Podano wyjazd dla " + p.Numer);
    const bool zad = !((!SprMO(i) && t.Bl) || t.EON || p.Szl);
    t.ZadSemWyj = zad;
    t.ZadUtwWyj = zad;
    t.Tryb = 1;
    t.CzasTrybu = (Random(21) + 40) * 1000;
    t.Wyp = p.Numer;
    t.Szl = p.Szl;
    const std::string slot = std::to_string(i);
    for (size_t j = FZdarzenia.size(); j-- > 0;)
      if (FZdarzenia[j].Rodzaj == 16 && FZdarzenia[j].S1 == slot) {
        FZdarzenia[j] = FZdarzenia.back();
        FZdarzenia.pop_back();
      }
  }
}

// The train leaves: the host creates it at the boundary, the post queues its notices.
void TPostR::Odjedz(int32_t i, TPoc& p, double now) {
  TTor& t = FTorySzlaku[i];
  const int32_t n = t.Lods;
  const std::string slot = std::to_string(i);
  if (OnWyjazd) {
    std::string ogr;
    for (const TOgrSSP& o : FOgrSSP) {
      const bool dotyczy = o.TorySSP.empty() || o.TorySSP == "," ||
                           ("," + o.TorySSP + ",").find("," + t.Nazwa + ",") != std::string::npos;
      if (!dotyczy) continue;
      if (!ogr.empty()) ogr += ";";
      ogr += o.Przejazd;
    }
    const float odj2 = TekstJestLiczba(p.Odj2) ? static_cast<float>(TekstNaLiczbe(p.Odj2)) : -1.0f;
    OnWyjazd(this, i, p.VWyj, p.Numer, p.Zestaw, p.Stops, p.Wait4, ogr, t.Bl && n < 0 && t.TZP,
             t.Kn && (t.Rodzaj456 || !t.Bl), odj2);
  }
  p.PoPolnocy = true;
  t.Tryb = 4;
  int32_t d = (Random(3) + 3) * 1000;
  if (!p.Flagi[F3]) {
    DodajZdarzenie(27, d);
    d += Random(1000) + 8000;
    DodajZdarzenie(35, d);
    d += Random(1000) + 3000;
    DodajZdarzenie(t.Szl ? 26 : 25, d, t.Wyp, t.Nazwa);
    d += Random(1000) + 8000;
    DodajZdarzenie(36, d);
    d += Random(1000) + 6000;
  } else {
    d += 5000;
  }
  if (OnBLPo && !t.Szl && t.Bl) DodajZdarzenie(3, d, slot);
  // The time the departure is given as: ten seconds ago.
  const std::string g = CzasTekstu(now - 10.0 / 86400.0);
  if (!p.Flagi[F3]) {
    d += (Random(6) + 10) * 1000;
    if (OnTelOdjazd) {
      if (!t.TZP && !t.Szl && t.Bl && !R2K456(t) && (t.Kw || !t.Rodzaj456) && !t.ZMK) {
        if (!p.Flagi[F2]) DodajZdarzenie(31, d, t.Wyp, t.Nazwa);
      } else {
        DodajZdarzenie(!t.Szl || t.ZMK ? 31 : 32, d, t.Wyp, t.Nazwa, g);
      }
    }
  }
  p.Flagi[F3] = true;
  t.Txt[4] = t.Wyp;
  t.Txt[5] = g;
  if (!t.Szl) {
    t.NrUser = t.Wyp;
    Loguj("Wypuszczono " + t.Wyp);
    if (!t.ZMK) t.CzasCoZ = Random(600) * 1000 + (2 * CzasPrzej + 5) * 60000;
  } else {
    Loguj("Wypuszczono " + t.Wyp + " do kilometra");
  }
  t.Wyp.clear();
}

}  // namespace lumo
