// The station's edges: boundary detectors, crossing sensors and road-signal lamps.
#include "interlocking/Krawedzie.h"

#include "engine/TSRK.h"
#include "interlocking/StanUZK.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostR.h"
#include "posts/TSSP.h"

namespace lumo {

namespace {

enum class TSasiad : uint8_t { TestowoW, TestowoZ, Wilamowice, VEZUZU };
enum class TBlokKrawedzi : uint8_t { BLC1W, BLC1Z, BLC2Z, BLC1L, EAP2L, Brak };

// A boundary detector at the end of a line: the neighbouring station and its slot told of it,
// the line block whose end 2 it feeds, and the log lines of an occupied and a cleared detector.
struct TDetektorLinii {
  int32_t N;
  TSasiad Posterunek;
  int32_t Slot;
  TBlokKrawedzi Blok;
  const char* Kategoria;
  const char* Zajety;
  const char* Zwolniony;
};

constexpr TDetektorLinii DetektoryLinii[] = {
    {0, TSasiad::TestowoW, 0, TBlokKrawedzi::BLC1W, "TW", "Eon1-ZIt2", "Eon1-Stw2"},
    {7, TSasiad::Wilamowice, 3, TBlokKrawedzi::BLC1L, "Wi", "Eon1-ZIt2", "Eon1-Stw2"},
    {8, TSasiad::Wilamowice, 4, TBlokKrawedzi::EAP2L, "Wi", "Eon2-ZIt2", "Eon2-Stw2"},
    {4, TSasiad::TestowoZ, 2, TBlokKrawedzi::BLC1Z, "TZ", "Eon1-ZIt2", "Eon1-Stw2"},
    {3, TSasiad::TestowoZ, 1, TBlokKrawedzi::BLC2Z, "TZ", "Eon2-ZIt2", "Eon2-Stw2"},
    // The siding's zone: VEZUZU learns that the train it sent has cleared its end, without
    // which it would never send another; the siding has no block.
    {5, TSasiad::VEZUZU, 5, TBlokKrawedzi::Brak, "TM", "Eon1-ZIt2", "Eon1-Stw2"},
};

}  // namespace

TKrawedzieStacji::TKrawedzieStacji(TSRK& srk, const TUrzadzeniaKrawedzi& u) : SRK1(srk), U(u) {}

void TKrawedzieStacji::Loguj(const char* kategoria, const char* tekst) {
  if (OnLog) OnLog(kategoria, tekst);
}

void TKrawedzieStacji::SRK1ZmianaEON(TSRK*, int32_t n, bool pw1, bool pw2, bool w1, bool w2) {
  // Occupied: the first half has just been entered; cleared: the first half has just been left
  // while the second is still occupied.
  const bool zajety = pw1 && !w1;
  const bool zwolniony = w1 && !pw1 && !w2;
  for (const TDetektorLinii& d : DetektoryLinii) {
    if (d.N != n) continue;
    TPostR* post = d.Posterunek == TSasiad::TestowoW   ? U.TestowoW
                   : d.Posterunek == TSasiad::TestowoZ ? U.TestowoZ
                   : d.Posterunek == TSasiad::VEZUZU   ? U.VEZUZU
                                                        : U.Wilamowice;
    if (post) post->ZmianaEON(d.Slot, w1 && w2);
    TBLC* blc = d.Blok == TBlokKrawedzi::BLC1W   ? U.BLC1W
                : d.Blok == TBlokKrawedzi::BLC1Z ? U.BLC1Z
                : d.Blok == TBlokKrawedzi::BLC2Z ? U.BLC2Z
                : d.Blok == TBlokKrawedzi::BLC1L ? U.BLC1L
                                                 : nullptr;
    TEap* eap = d.Blok == TBlokKrawedzi::EAP2L ? U.EAP2L : nullptr;
    if (zajety) {
      if (blc) blc->ZmObw2();
      if (eap) eap->ZmObw2();
      Loguj(d.Kategoria, d.Zajety);
    } else if (zwolniony) {
      if (blc) blc->UstawZ2();
      if (eap) eap->UstawZ2();
      Loguj(d.Kategoria, d.Zwolniony);
    }
    return;
  }
  for (const TDetektorSKP& d : DetektorySKP) {
    if (d.N != n) continue;
    if (OnZmianaEONSKP) OnZmianaEONSKP(d.Tor, pw1, pw2, w1, w2, SRK1.NazwaEon(n));
    Loguj("SKPTW", d.Tekst);
    return;
  }
}

void TKrawedzieStacji::SRK1Czujnik(TSRK*, int32_t n, float v) {
  if (U.KM_69_708) U.KM_69_708->CzujnikZadzialal(n, v);
}

void TKrawedzieStacji::SRK1KnSygnDrogK1(TSRK*, int32_t n, bool k) {
  if (!U.StanUZK) return;
  for (int32_t slot = 1; slot <= TStanUZK::LiczbaSlotow; ++slot) U.StanUZK->ZapamietajSygnDrogK1(slot, k, n);
}

void TKrawedzieStacji::SRK1KnSygnDrogK2(TSRK*, int32_t n, bool k) {
  if (!U.StanUZK) return;
  for (int32_t slot = 1; slot <= TStanUZK::LiczbaSlotow; ++slot) U.StanUZK->ZapamietajSygnDrogK2(slot, k, n);
}

void TKrawedzieStacji::PoWczytaniuStanu() {
  if (!U.StanUZK) return;
  U.StanUZK->UzgodnijSygnDrog([this](int32_t n, bool& k1, bool& k2) { SRK1.StanSygnDrog(n, k1, k2); });
}

}  // namespace lumo
