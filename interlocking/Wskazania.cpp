// Signal aspects: every station signal's commanded aspect from the route flags and the points,
// and the desk's repeater lamps when the engine shows a new aspect.
#include <algorithm>
#include <array>

#include "engine/TSRK.h"
#include "interlocking/Tabele.h"
#include "interlocking/TabliceSemaforow.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

namespace lumo {

// Gives the class numbers that a fixed "stale" entry also uses. Stop is tested first and wins; an
// aspect that matches none of the tests counts as stop too, and 0 sets none of n1, n100 and n46.
int32_t TZaleznosci::WskazanieNastepnego(int s) const {
  if (SRK1.SygnalKc(s)) return 0;
  if (SRK1.SygnalKzWyj(s)) return 46;
  if (SRK1.SygnalKz1(s)) return 10;
  if (SRK1.SygnalKz2(s)) return -1;
  return 0;
}

void TZaleznosci::UstawSemafor(int s, bool v1, bool v100, bool v60, bool v40, bool n1, bool n100,
                               bool n46, bool man, bool w, int32_t opoznienie) {
  SRK1.UstawParametrySw(s, true, v1, v100, v60, v40, n1, n100, n46, man, w, opoznienie, 65535);
}

// Commands each signal by the first case that fits: repeater, train route, shunting route,
// otherwise stop. A route must be both set and locked; with only one of the two flags the signal
// stays at stop.
void TZaleznosci::WskazaniaSemaforow() {
  for (const TTabele::TSemafor& s : T->Semafory) {
    if (s.Glowny >= 0) {
      // A repeater gets v1 throughout and differs only in the announcement. With its main signal
      // at stop, all three n flags are false.
      UstawSemafor(s.Sygnal, true, false, false, false, SRK1.SygnalKz2(s.Glowny),
                   SRK1.SygnalKz1(s.Glowny), SRK1.SygnalKzWyj(s.Glowny), false, false,
                   s.Opoznienie);
      continue;
    }
    if (s.Trasa >= 0 && FlagiPrzebiegow[s.Trasa][Ustawiony] && FlagiPrzebiegow[s.Trasa][Zamkniety]) {
      // Falls back to the lowest class, 40, when no rule matches.
      int klasa = 4;
      for (const TTabele::TKlasa& k : s.Predkosc)
        if (Spelnione(k.Polozenia)) {
          klasa = k.Klasa;
          break;
        }
      int nastepny = 0;
      if (s.Staly) {
        nastepny = s.StalaKlasa;
      } else {
        for (const TTabele::TNastepny& n : s.Nastepne)
          if (Spelnione(n.Polozenia)) {
            // A precedes K in the order, so it reads K before this pass commands K; a later pass,
            // started by K's change of aspect, brings A up to date.
            nastepny = WskazanieNastepnego(n.Sygnal);
            break;
          }
      }
      // MaW is needed because an empty list of positions counts as fulfilled, which would light
      // the lamp where "" means off.
      const bool w = s.MaW && Spelnione(s.W);
      UstawSemafor(s.Sygnal, klasa == -1, klasa == 10, klasa == 6, klasa == 4, nastepny == -1,
                   nastepny == 10, nastepny == 46, false, w, OpoznienieWyprawienia);
    } else if (s.Manewrowy >= 0 && FlagiManewrowe[s.Manewrowy][0] && FlagiManewrowe[s.Manewrowy][1]) {
      UstawSemafor(s.Sygnal, false, false, false, false, false, false, false, true, false, OpoznienieManewru);
    } else {
      UstawSemafor(s.Sygnal, false, false, false, false, false, false, false, false, false, OpoznienieStoj);
    }
  }
}

int32_t TZaleznosci::NajdluzszeOpoznienie() const {
  int32_t n = std::max({OpoznienieWyprawienia, OpoznienieManewru, OpoznienieStoj});
  // Only repeaters use their own delay; other signals take one of the three shared ones.
  for (const TTabele::TSemafor& s : T->Semafory)
    if (s.Glowny >= 0) n = std::max(n, static_cast<int32_t>(s.Opoznienie));
  return n;
}

// Ignores numbers outside the table and signals without desk lamps (negative Rodzaj).
void TZaleznosci::PowtarzaczSemafora(int32_t n, bool kcn, bool ko, bool kpz, bool kb, bool ksz) {
  if (n >= 0 && n < static_cast<int>(T->Lampy.size()) && T->Lampy[n].Rodzaj >= 0) {
    const TTabele::TLampy& l = T->Lampy[n];
    switch (static_cast<tablice::TRodzajLamp>(l.Rodzaj)) {
      case tablice::TRodzajLamp::Wjazdowy:
        // The white lamp gets no kb here, only the substitute signal ksz.
        Pulpit.UstawSygnal(l.S1, l.S2, l.S3, -1, kcn, kpz, false, ksz);
        break;
      case tablice::TRodzajLamp::Stacyjny:
        Pulpit.UstawSygnal(l.S1, l.S2, l.S3, -1, kcn, kpz, kb, ksz);
        break;
      case tablice::TRodzajLamp::Powtarzacz:
        // The first lamp follows ko, not kcn.
        Pulpit.UstawSygnal(l.S1, l.S2, -1, -1, ko, kpz, false, false);
        break;
      case tablice::TRodzajLamp::Manewrowy:
        Pulpit.UstawSygnal(l.S1, -1, l.S3, -1, kcn, false, kb, false);
        break;
    }
  }
}

void TZaleznosci::PowtarzaczeSemaforow() {
  for (int32_t n = 0; n < static_cast<int32_t>(T->Lampy.size()); ++n) {
    if (T->Lampy[n].Rodzaj < 0) continue;
    std::array<uint8_t, 9> kody;
    TSRK::TKontroleSw k;
    SRK1.LampySygnaluSw(n, kody, k);
    PowtarzaczSemafora(n, k.kcn, k.ko, k.kpz, k.kb, k.ksz);
  }
}

void TZaleznosci::SRK1KnSygnSw(TSRK*, int32_t n, bool kcn, bool ko, bool kpz, bool, bool, bool kb,
                               bool ksz, bool, bool, bool, bool, bool, bool) {
  // The whole pass follows because other signals may announce or repeat this one.
  PowtarzaczSemafora(n, kcn, ko, kpz, kb, ksz);
  WskazaniaSemaforow();
  // A signal's bulb may burn as its lamps change; not while the desk tries no bulb (the pass after
  // a load, which shows again what the loaded state gives and draws nothing for it).
  if (Pulpit.ProbyZarowek && JestElement(ElSygnal, n) && Losuj(0.000125f)) {
    SRK1.PrzepalZarowke(n, -1);
    OdswiezUsterki();
  }
}

}  // namespace lumo
