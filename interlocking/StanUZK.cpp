// The crossing monitoring panel: its preparation at start-up, its tick, and the record's inputs.
#include "interlocking/StanUZK.h"

#include <algorithm>
#include <limits>

#include "panel/Piksele.h"
#include "panel/Pulpit.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {

// The panel's elements.
constexpr int LampaK = 0, LampaU = 1, LampaS = 2;
constexpr int LicznikLW = 0, LicznikLU = 1;

// The steady lamp goes dark for the last 2 s of every 2 minutes.
constexpr int32_t CyklLampy = 120000, CiemnoOd = 118000;
// A fault lasting this long arms 'LU'; one lasting longer than the bell's time rings.
constexpr int32_t CzasUzbrojenia = 6000, CzasDzwonka = 120000;
// Fault time stops growing here, far beyond every threshold.
constexpr int32_t MaksCzasUsterki = std::numeric_limits<int32_t>::max() / 2;

// The keyed corners of the panel's picture.
constexpr TKolor KolorKlucza = KolorRGB(0, 255, 128);
constexpr int Narozniki[4][2] = {{1, 1}, {121, 1}, {1, 230}, {121, 230}};

}  // namespace

// ---- The record's inputs --------------------------------------------------------------------

namespace {

// The road signals of a slot's list, by their place in it: the list padded to four entries with
// -1, an entry that is not a number matching no signal.
template <class F>
void ZaSygnalami(const TStanUZK::TSlot& s, F f) {
  size_t p = 0;
  for (int i = 0; i < TStanUZK::SygnalowWSlocie && p <= s.Sygnaly.size(); ++i) {
    const size_t k = std::min(s.Sygnaly.find(',', p), s.Sygnaly.size());
    f(i, TekstNaCalkowitaDef(s.Sygnaly.substr(p, k - p), -1));
    p = k + 1;
  }
}

}  // namespace

void TStanUZK::Zapamietaj(int32_t slot, bool stan, int32_t sygnal, bool k1) {
  if (slot < 1 || slot > LiczbaSlotow || sygnal < 0) return;
  TSlot& s = Sloty[slot - 1];
  if (s.Sygnaly.empty()) return;
  ZaSygnalami(s, [&](int i, int32_t n) {
    if (n != sygnal) return;
    (k1 ? s.K1 : s.K2)[i] = stan;
    if (slot == AktualnySlot) Zmieniony = true;
  });
}

void TStanUZK::UzgodnijSygnDrog(const std::function<void(int32_t sygnal, bool& k1, bool& k2)>& swiatla) {
  for (int32_t slot = 1; slot <= LiczbaSlotow; ++slot) {
    const TSlot& s = Sloty[slot - 1];
    if (s.Sygnaly.empty()) continue;
    ZaSygnalami(s, [&](int i, int32_t n) {
      if (n < 0) return;
      bool k1 = false, k2 = false;
      swiatla(n, k1, k2);
      if (s.K1[i] != k1) Zapamietaj(slot, k1, n, true);
      if (s.K2[i] != k2) Zapamietaj(slot, k2, n, false);
    });
  }
}

void TStanUZK::ZapamietajSygnDrogK1(int32_t slot, bool stan, int32_t sygnal) { Zapamietaj(slot, stan, sygnal, true); }
void TStanUZK::ZapamietajSygnDrogK2(int32_t slot, bool stan, int32_t sygnal) { Zapamietaj(slot, stan, sygnal, false); }

void TStanUZK::UstawUZK(bool os, bool ust, double czas) {
  if (os != ostrzeganie) {
    ostrzeganie = os;
    if (os) faza = MsDoby(czas) % 1000 + 500;
  }
  usterka = ust;
}

// ---- The panel ------------------------------------------------------------------------------

void TloPulpitu(TStanUZK& rec, TPulpit& panel, const std::vector<std::string>& tekst, int32_t rate,
                TKolor kolorPowierzchni) {
  panel.WczytajUklad(tekst, "");
  Bitmap24& tlo = panel.Tlo();
  for (const auto& p : Narozniki) WypelnijPowierzchnie(tlo, p[0], p[1], KolorKlucza, kolorPowierzchni);
  panel.ZaznaczOdswiezenie();
  rec.ostrzeganie = rec.usterka = rec.dzwonek = rec.przelacznikDzwonka = rec.zliczenie = false;
  rec.lampa = true;
  rec.faza = 0;
  rec.migniecNaMinute = rate;
  rec.cykl = Random(CyklLampy);
  rec.czasUsterki = 0;
  rec.wariantUsterki = 0;
  for (int n : {LampaK, LampaU, LampaS}) panel.ZapalSLight(n);
}

void MigajLampki(TStanUZK& rec, TPulpit& panel, int32_t dt, double czas, float tempo,
                 const TFaleUZK& fale, const std::function<void(int)>& graj,
                 const std::function<void(int)>& zatrzymaj) {
  panel.Odswiez(dt, czas);
  rec.cykl += dt;
  if (rec.cykl > CyklLampy) rec.cykl -= CyklLampy;
  const int32_t ms = MsDoby(czas) % 60000;

  bool lampa;
  if (rec.ostrzeganie && !rec.usterka) {
    // A rate of zero or less has no period: the lamp then shines.
    const int32_t okres = rec.migniecNaMinute > 0 ? Round32(60000.0 / rec.migniecNaMinute) : 0;
    lampa = okres <= 1 || (rec.faza + ms) % okres < okres / 2;
  } else {
    lampa = !rec.usterka && rec.cykl < CiemnoOd;
  }
  if (lampa != rec.lampa) {
    rec.lampa = lampa;
    if (lampa)
      panel.ZapalSLight(LampaK);
    else
      panel.ZgasSLight(LampaK);
    if (tempo <= 1.0f && graj) graj(lampa ? fale.Zapal : fale.Zgas);
  }

  if (rec.usterka) {
    if (rec.czasUsterki < CzasUzbrojenia && rec.czasUsterki + dt >= CzasUzbrojenia) {
      panel.ZgasSLight(LampaU);
      panel.NapnijLicznik(LicznikLU);
      rec.wariantUsterki = Random(3);
    }
    rec.czasUsterki = std::min(rec.czasUsterki + std::max(dt, 0), MaksCzasUsterki);
  } else {
    if (rec.czasUsterki >= CzasUzbrojenia) panel.ZliczLicznik(LicznikLU);
    rec.czasUsterki = 0;
  }

  if (rec.zliczenie && !rec.ostrzeganie && !rec.usterka) {
    rec.zliczenie = false;
    panel.ZliczLicznik(LicznikLW);
  }

  const bool dzwonek = (rec.czasUsterki > CzasDzwonka) != rec.przelacznikDzwonka;
  if (rec.dzwonek && !dzwonek && zatrzymaj) zatrzymaj(fale.Dzwonek);
  if (!rec.dzwonek && dzwonek && graj) graj(fale.Dzwonek);
  rec.dzwonek = dzwonek;
}

}  // namespace lumo
