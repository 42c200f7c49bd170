/*
 * Keeps a record for each timetable run within about half a day of the clock and matches reports
 * to these records. A report method only writes waiting values (the Potw and Czeka fields) and
 * starts a countdown; Krok runs the countdowns down and, at a full refresh, lets KrokZapisu apply
 * the values and drop old records before DodajNoweZapisy adds new ones. WypelnijListePociagow then
 * filters the records into Lista. Lista holds indices into Zapisy, so it must be filled again
 * whenever records are added or removed. Moments and delays are in days, countdowns in
 * milliseconds.
 */
#include "app/core/Ewidencja.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/core/Ustawienia.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "app/core/ArkuszRozkladu.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

constexpr double MinutaDnia = 1.0 / 1440.0;
constexpr double MsDnia = 1.0 / 86400000.0;
constexpr const char* DniListy[7] = {"PN", "WT", "ŚR", "CZ", "PT", "SO", "ND"};
constexpr std::array<const char*, 3> RodzajeRozkladu = {"Roczny", "Katalogowy", "Dodatkowy"};

// A time of the timetable in days; -1 when the text is not a time.
double Godz(const std::string& t) {
  // Callers test for a negative result, so -1 can't be confused with 00:00, which is 0.
  double d = -1;
  if (!CzytajGodzine(t, d)) return -1;
  return d;
}

// A run still waiting to be applied counts too, so a delay reported shortly after the running
// report already finds its record.
bool Kursujacy(const TZapisRuchu& z) { return z.Kursuje || z.CzekaKursuje; }

// Both arguments are in seconds and the result is in milliseconds.
int32_t LosujOdliczanie(int32_t rozrzut, int32_t podstawa) { return (Random(rozrzut) + podstawa) * 1000; }

std::string Tak(bool b) { return b ? "True" : "False"; }

}  // namespace

int32_t RoznicaMinut(double czas, double planowany) {
  // A week has 10080 minutes, and the result is the shorter way round it: Monday 00:00 against
  // Sunday 23:50 gives -10070, which becomes 10.
  int64_t m = Round((czas - planowany) * 1440.0);
  while (m > 5040) m -= 10080;
  while (m < -5040) m += 10080;
  return static_cast<int32_t>(m);
}

// ---- Reports ---------------------------------------------------------------------------------

void TEwidencja::UstawKursowanie(const std::string& numer, int32_t dzien, bool kursuje) {
  for (TZapisRuchu& z : Zapisy) {
    if (pociagi_[z.Pociag].Numer != numer || (dzien != -1 && z.Dzien != dzien)) continue;
    // Kursuje and NieKursuje stay as they are until KrokZapisu applies these two. The same
    // countdown also applies the waiting delays, which equal the applied ones when no delay report
    // is pending.
    z.CzekaKursuje = kursuje;
    z.CzekaNieKursuje = !kursuje;
    z.OdliczanieZastosowania = LosujOdliczanie(60, 30);
    z.Aktywny = 1;
    Log("Ustawianie kursowania " + numer + " k=" + Tak(kursuje));
  }
}

void TEwidencja::PotwierdzOpoznienie(const std::string& numer, int32_t dzien, int32_t minuty) {
  const int32_t c = LosujOdliczanie(120, 60);
  const double d = minuty * MinutaDnia;
  TZapisRuchu* pierwszy = nullptr;
  for (TZapisRuchu& z : Zapisy) {
    const TPociagRozkladu& p = pociagi_[z.Pociag];
    if (p.Numer != numer || z.Dzien != dzien || !Kursujacy(z) || p.Rozpoczyna) continue;
    // The minutes are added to what is already waiting, so reports of 5 and then 3 minutes make 8.
    // Only the first matching record takes them.
    z.PotwPrzyjazdu += d;
    z.PotwOdjazdu += d;
    z.OdliczanieZastosowania = c;
    z.Aktywny = 1;
    Log("Potwierdzanie OS " + numer + " d=" + std::to_string(dzien) + " op=" + std::to_string(minuty));
    pierwszy = &z;
    break;
  }
  // With no record for the reported train, the train that takes over its consist is left alone as
  // well.
  if (!pierwszy) return;
  const double odjS = Godz(pociagi_[pierwszy->Pociag].OdjazdS);
  // The train whose consist this one becomes takes the delay on when its turnaround is too short.
  for (const TIndeksRozkladu& ix : indeks_) {
    if (ix.Numer != numer || ix.NowyNumer.empty()) continue;
    for (size_t i = 0; i < Zapisy.size(); ++i) {
      TZapisRuchu& z = Zapisy[i];
      const TPociagRozkladu& p = pociagi_[z.Pociag];
      if (p.Numer != ix.NowyNumer || z.Dzien != dzien) continue;
      const double odj = Godz(p.Odjazd);
      double g = 0;
      if (odj >= 0 && odjS >= 0) {
        // The time from "odj.s." of the arriving train to the departure of the next one, carried
        // over midnight: 23:50 to 00:10 gives 20 minutes. When either time is missing it stays 0,
        // so a positive delay passes on.
        g = odj - odjS;
        if (g < 0) g += 1;
      }
      // This draws a countdown of its own, which is replaced below when the delay passes on. It
      // adds and removes no records, so the reference z stays valid.
      if (!Kursujacy(z)) UstawKursowanie(ix.NowyNumer, dzien, true);
      // Half of that time may absorb the delay: with 20 minutes, a delay of 5 is dropped, while
      // one of 15 passes on in full.
      if (g / 2 < d) {
        z.PotwOdjazdu += d;
        z.OdliczanieZastosowania = c;
      }
      z.Aktywny = 1;
      Log("Potwierdzanie OS " + ix.NowyNumer + " d=" + std::to_string(dzien) + " op" +
          std::to_string(minuty) + " (przejscie)");
      // Leaves only the loop over the records; further index entries of the same number are still
      // handled.
      break;
    }
  }
}

void TEwidencja::PotwierdzP(const std::string& numer) {
  const double czas = Czas();
  int32_t najlepszy = -1, najmniejsza = 0;
  for (size_t i = 0; i < Zapisy.size(); ++i) {
    const TZapisRuchu& z = Zapisy[i];
    const TPociagRozkladu& p = pociagi_[z.Pociag];
    if (p.Numer != numer || p.Rozpoczyna || !Kursujacy(z) || z.Potwierdzony || z.OdliczaniePotwierdzenia != 0)
      continue;
    // The delay already known moves the planned arrival (the delay is held in days).
    const int32_t m = std::abs(RoznicaMinut(czas, p.CzasOdniesienia + z.Dzien + z.OpoznieniePrzyjazdu));
    if (najlepszy < 0 || m < najmniejsza) {
      najlepszy = static_cast<int32_t>(i);
      najmniejsza = m;
    }
  }
  if (najlepszy < 0) return;
  TZapisRuchu& z = Zapisy[najlepszy];
  // Measured against the plan without the known delay, because the result becomes the whole new
  // delay. Planned 12:00, known delay 10, passing at 12:12: the distance for the choice above was
  // 2, the new delay is 12.
  const int32_t m = RoznicaMinut(czas, pociagi_[z.Pociag].CzasOdniesienia + z.Dzien);
  const int32_t c = LosujOdliczanie(120, 60);
  // A deviation under 2 minutes is ignored, unless a delay of more than a minute is on record and
  // has to be corrected.
  if (std::abs(m) >= 2 || std::abs(z.OpoznieniePrzyjazdu) > MinutaDnia) {
    z.PotwPrzyjazdu = m * MinutaDnia;
    // The departure takes over the arrival's delay until PotwierdzO measures its own.
    z.PotwOdjazdu = m * MinutaDnia;
    z.OdliczanieZastosowania = c;
  }
  z.Aktywny = 1;
  // The same countdown as for the delays, so the confirmation and the new delays show at the same
  // refresh.
  z.OdliczaniePotwierdzenia = c;
  Log("potwierdzanie P " + numer + " d=" + std::to_string(z.Dzien) + " op=" + std::to_string(m));
}

void TEwidencja::PotwierdzO(const std::string& numer, const std::string& kod) {
  const double czas = Czas();
  // A train may leave under its new number while its record still stands under the number it
  // arrived with, so both are searched.
  std::string wczesniejszy;
  for (const TIndeksRozkladu& ix : indeks_)
    if (ix.NowyNumer == numer) wczesniejszy = ix.Numer;
  // The planned moment at the next station: "prz.s." moved past midnight when the pass crosses it.
  auto planowany = [&](const TZapisRuchu& z, const TPociagRozkladu& p) {
    double t = Godz(p.PrzyjazdS);
    if (t < 0) t = 0;
    bool poPolnocy;
    if (!p.Rozpoczyna)
      poPolnocy = Godz(p.Przyjazd) > t || p.CzasOdniesienia >= 1.0;
    else
      poPolnocy = Godz(p.Odjazd) > t;
    // With an arrival at 23:50 and "prz.s." 00:05, the moment lies on the day after the record's
    // day, hence the added 1.
    return t + (poPolnocy ? 1 : 0) + z.Dzien;
  };
  int32_t wybrany = -1, wybranyPotw = -1, mWyb = 0, mPotw = 0;
  for (size_t i = 0; i < Zapisy.size(); ++i) {
    const TZapisRuchu& z = Zapisy[i];
    const TPociagRozkladu& p = pociagi_[z.Pociag];
    const bool tenNumer = p.Numer == numer || (!wczesniejszy.empty() && p.Numer == wczesniejszy && !p.Rozpoczyna);
    if (!tenNumer || p.KodDo != kod || !Kursujacy(z)) continue;
    const int32_t m = std::abs(RoznicaMinut(czas, planowany(z, p) + z.OpoznienieOdjazdu));
    if (z.Potwierdzony || z.OdliczaniePotwierdzenia > 0) {
      if (wybranyPotw < 0 || m < mPotw) wybranyPotw = static_cast<int32_t>(i), mPotw = m;
    } else if (wybrany < 0 || m < mWyb) {
      wybrany = static_cast<int32_t>(i), mWyb = m;
    }
  }
  // A record already confirmed, or about to be, wins over an unconfirmed one even if that is
  // closer in time, because a departing train has normally been seen at the station first.
  if (wybranyPotw >= 0) wybrany = wybranyPotw;
  if (wybrany < 0) return;
  TZapisRuchu& z = Zapisy[wybrany];
  const TPociagRozkladu& p = pociagi_[z.Pociag];
  int32_t m = RoznicaMinut(czas, planowany(z, p));
  const double prz = Godz(p.Przyjazd);
  if (prz >= 0) {
    const double odj = Godz(p.Odjazd);
    // The least delay the train can leave with: the arrival delay less the planned stop. Arrival
    // 12:00, departure 12:04 and 10 minutes late give -4 + 10 = 6, so a measured 3 is raised to 6.
    int64_t b = Round((prz - (odj >= 0 ? odj : prz)) * 1440.0);
    // A stop across midnight, 23:58 to 00:03, first gives 1435 and becomes -5.
    if (b > 720) b -= 1440;
    // While a countdown runs, the waiting arrival delay is the newer value; otherwise the applied
    // one holds.
    const double opoznienie = z.OdliczanieZastosowania < 1 ? z.OpoznieniePrzyjazdu : z.PotwPrzyjazdu;
    b += Round(opoznienie * 1440.0);
    if (m < b) {
      Log("Korekta op=" + std::to_string(m) + " mr=" + std::to_string(b));
      m = static_cast<int32_t>(b);
    }
  }
  // More than 14 hours early is taken as belonging to the day before: -1400 becomes 40.
  if (m < -840) m += 1440;
  const int32_t c = LosujOdliczanie(120, 60);
  if (std::abs(m) >= 2 || std::abs(z.OpoznienieOdjazdu) > MinutaDnia) {
    // Only the departure delay changes here; the arrival delay keeps what PotwierdzP or a post
    // gave it.
    z.PotwOdjazdu = m * MinutaDnia;
    z.OdliczanieZastosowania = c;
  }
  z.OdliczaniePotwierdzenia = c;
  z.Aktywny = 1;
  Log("Potwierdzanie O " + numer + " d=" + std::to_string(z.Dzien) + " op=" + std::to_string(m));
}

// ---- The section "SEPE" ----------------------------------------------------------------------

void TEwidencja::Krok(int32_t dt) {
  OdswiezSEPE = std::max(0, OdswiezSEPE - dt);
  const bool pelne = OdswiezSEPE == 0;
  const double d = dt * MsDnia;
  // Runs from the end because KrokZapisu removes a record by moving the last one into its place.
  // Going backwards, that moved record has already had its step, so none is skipped or aged twice.
  for (int32_t i = static_cast<int32_t>(Zapisy.size()) - 1; i >= 0; --i) {
    TZapisRuchu& z = Zapisy[i];
    z.Wiek += d;
    z.WiekOczekiwany += d;
    KrokZapisu(i, dt, pelne);
  }
  if (pelne) DodajNoweZapisy();
  if (ZmianaSEPE || pelne) {
    WypelnijListePociagow();
    ZmianaSEPE = false;
  }
  if (pelne) {
    if (SEPEZaraz) {
      // With SEPEZaraz set, a second full refresh follows on the next tick that has time in it;
      // otherwise the next comes after three simulated minutes.
      OdswiezSEPE = 1;
      SEPEZaraz = false;
    } else {
      OdswiezSEPE = 180000;
    }
  }
}

void TEwidencja::KrokZapisu(int32_t i, int32_t dt, bool pelne) {
  TZapisRuchu& z = Zapisy[i];
  // The countdowns wait at 1 for the next full refresh.
  if (z.OdliczanieZastosowania > 0) {
    z.OdliczanieZastosowania = std::max(1, z.OdliczanieZastosowania - dt);
    if (pelne && z.OdliczanieZastosowania == 1) {
      // Needs the old departure delay, so it must come before the assignments below. A delay
      // growing by 10 minutes makes the expected age 10 minutes less.
      z.WiekOczekiwany -= z.PotwOdjazdu - z.OpoznienieOdjazdu;
      z.OpoznieniePrzyjazdu = z.PotwPrzyjazdu;
      z.OpoznienieOdjazdu = z.PotwOdjazdu;
      z.Aktywny = 1;
      // A train that will not run carries no delay.
      if (!z.NieKursuje && z.CzekaNieKursuje && (z.OpoznieniePrzyjazdu != 0 || z.OpoznienieOdjazdu != 0)) {
        z.OpoznieniePrzyjazdu = z.OpoznienieOdjazdu = 0;
        z.OdliczaniePotwierdzenia = 0;
        z.PotwPrzyjazdu = z.PotwOdjazdu = 0;
        z.WiekOczekiwany = z.Wiek;
      }
      // Set only after the test above, which needs the old NieKursuje to tell that the train is
      // being cancelled at this very refresh.
      z.Kursuje = z.CzekaKursuje;
      z.NieKursuje = z.CzekaNieKursuje;
      z.OdliczanieZastosowania = 0;
    }
  }
  if (z.OdliczaniePotwierdzenia > 0) {
    z.OdliczaniePotwierdzenia = std::max(1, z.OdliczaniePotwierdzenia - dt);
    if (pelne && z.OdliczaniePotwierdzenia == 1) {
      z.Potwierdzony = 1;
      ZmianaSEPE = true;
      z.OdliczaniePotwierdzenia = 0;
    }
  }
  // The smaller age decides, so a late train stays until half a day after its expected departure.
  // With a 3-hour delay, an age of 0.6 gives 0.475 and the record is kept.
  if (pelne && std::min(z.Wiek, z.WiekOczekiwany) > 0.5) {
    // This breaks the order of the records and the indices in Lista, so ZmianaSEPE is set to have
    // the list filled again in the same tick. The reference z must not be used afterwards.
    Zapisy[i] = Zapisy.back();
    Zapisy.pop_back();
    ZmianaSEPE = true;
  }
}

void TEwidencja::DodajNoweZapisy() {
  const double czas = Czas();
  for (size_t n = 0; n < pociagi_.size(); ++n) {
    TPociagRozkladu& p = pociagi_[n];
    if (!p.Lista || (p.Zapis1 && p.Zapis2)) continue;
    for (uint8_t dzien : p.Dni) {
      // The planned moment within half a day of the clock, across the week's end too.
      const double planowany = dzien + p.CzasOdniesienia;
      double roznica = 0;
      bool jest = false;
      // On Monday at 01:00 a run planned for Sunday 23:00 fits only with +7 and comes out as 2
      // hours ago. The window is one day wide, so no more than one shift can fit.
      for (double przesuniecie : {0.0, -7.0, 7.0}) {
        const double r = czas + przesuniecie - planowany;
        if (r > -0.5 && r < 0.5) {
          roznica = r;
          jest = true;
          break;
        }
      }
      if (!jest) continue;
      const bool istnieje = std::any_of(Zapisy.begin(), Zapisy.end(), [&](const TZapisRuchu& z) {
        return z.Pociag == static_cast<int32_t>(n) && z.Dzien == dzien;
      });
      if (istnieje) continue;
      TZapisRuchu z;
      z.Pociag = static_cast<int32_t>(n);
      z.Dzien = dzien;
      // Negative while the planned moment is still ahead.
      z.Wiek = z.WiekOczekiwany = roznica;
      if (p.Zapis1) Log("Dodawanie do bazy " + p.Numer + " d=" + std::to_string(dzien));
      // Whether the train comes under a new number is looked up only for a train that may not run.
      const auto nowyNumer = [&] {
        return std::any_of(indeks_.begin(), indeks_.end(), [&](const TIndeksRozkladu& ix) {
          return RowneBezWielkosci(ix.NowyNumer, p.Numer);
        });
      };
      bool spozniony = false;
      if (p.Rozpoczyna && p.Procent < 100 && !nowyNumer()) {
        z.Kursuje = Random(101) < p.Procent;
        z.NieKursuje = !z.Kursuje;
      } else {
        // If this gives 0, both flags are 0: the run is neither confirmed as running nor cancelled
        // until a report decides it.
        z.Kursuje = p.Procent == 100 && p.Typ != "Pociąg dodatkowy";
        z.NieKursuje = 0;
        spozniony = p.Procent == 100 && !z.Kursuje;
      }
      z.Skrajnia = Random(100) < p.Skrajnia;
      z.TWR = Random(100) < p.TWR;
      z.Potwierdzony = 0;
      if (!p.Zapis1) {
        // A run whose moment has passed before the records knew of it is taken as done.
        if (roznica > 0 && (z.Kursuje || spozniony)) {
          if (p.Konczy) {
            z.Potwierdzony = 1;
          } else {
            const double przS = Godz(p.PrzyjazdS);
            if (przS >= 0) {
              // Only times of day are compared, so a value below -0.5 means the clock has gone
              // past midnight: "prz.s." 23:55 at 00:05 gives about -0.99 and counts as passed.
              const double r = (czas - std::floor(czas)) - przS;
              z.Potwierdzony = r < -0.5 || r > 0;
            }
          }
          if (z.Potwierdzony) z.Kursuje = 1;
        }
      } else {
        // With both flags set, later refreshes skip this train. Its record runs whatever the draw
        // above gave.
        p.Zapis2 = true;
        z.Kursuje = 1;
        z.NieKursuje = 0;
      }
      // The waiting flags must start equal to the applied ones, because applying a delay copies
      // them too and would otherwise stop the train.
      z.CzekaKursuje = z.Kursuje;
      z.CzekaNieKursuje = z.NieKursuje;
      Zapisy.push_back(z);
      ZmianaSEPE = true;
    }
  }
}

// ---- The train list --------------------------------------------------------------------------

void TEwidencja::WypelnijListePociagow() {
  Lista.clear();
  WybranyWiersz = -1;
  bool zmiana = false;
  for (size_t i = 0; i < Zapisy.size(); ++i) {
    TZapisRuchu& z = Zapisy[i];
    const TPociagRozkladu& p = pociagi_[z.Pociag];
    const bool znanyRodzaj =
        std::find(RodzajeRozkladu.begin(), RodzajeRozkladu.end(), p.RodzajRozkladu) != RodzajeRozkladu.end();
    // A train of an unknown timetable kind shows only once it runs. The filter values 1 and 6 have
    // no condition here and so hide nothing.
    bool ukryty = !p.Lista || (!znanyRodzaj && !z.Kursuje) ||
                  (Filtr.Potwierdzenie == 7 && !z.Potwierdzony) ||
                  (Filtr.Potwierdzenie == 8 && z.Potwierdzony) ||
                  (Filtr.Rodzaj == 2 && !p.Rozpoczyna && !p.Konczy) ||
                  (Filtr.Rodzaj == 3 && !p.Rozpoczyna) || (Filtr.Rodzaj == 4 && !p.Konczy) ||
                  (Filtr.Rodzaj == 5 && !z.Kursuje) || (!Filtr.Numer.empty() && Filtr.Numer != p.Numer);
    const uint8_t widoczny = ukryty ? 0 : 1;
    if (z.Widoczny != widoczny) zmiana = true;
    z.Widoczny = widoczny;
    if (ukryty) continue;
    if (z.Wybrany && WybranyWiersz < 0) WybranyWiersz = static_cast<int32_t>(Lista.size());
    Lista.push_back(static_cast<int32_t>(i));
  }
  const bool bezWyboru = WybranyWiersz < 0;
  if (bezWyboru) {
    // The selected record may only be hidden by a filter and still carry its mark, so all marks
    // are cleared before the first row takes over.
    for (TZapisRuchu& z : Zapisy) z.Wybrany = 0;
    if (!Lista.empty()) {
      WybranyWiersz = 0;
      Zapisy[Lista[0]].Wybrany = 1;
    }
  }
  // Earlier requests to redraw are kept, since this method may run several times before the grid
  // is drawn.
  ListaZmieniona = ListaZmieniona || zmiana || bezWyboru;
  if (OnLista) OnLista();
}

void TEwidencja::WybierzWiersz(int32_t wiersz) {
  // Rows count from 1 here, but from 0 in Lista and WybranyWiersz; a row outside the list is
  // ignored.
  if (wiersz < 1 || wiersz > static_cast<int32_t>(Lista.size())) return;
  for (TZapisRuchu& z : Zapisy) z.Wybrany = 0;
  Zapisy[Lista[wiersz - 1]].Wybrany = 1;
  WypelnijListePociagow();
}

void TEwidencja::PoWczytaniuStanuStartowego() {
  // The report methods set Aktywny, so these are the records no report has touched. The removal
  // shifts indices, and Lista is not filled again here.
  std::erase_if(Zapisy, [](const TZapisRuchu& z) { return !z.Aktywny; });
  for (TZapisRuchu& z : Zapisy) z.Wybrany = 0;
}

TKomorkaCzasu KomorkaCzasu(const TZapisRuchu& z, const TPociagRozkladu& p, bool odjazd, double opoznienie) {
  int64_t dzien = z.Dzien + 1;
  if (!p.Rozpoczyna) {
    if (p.CzasOdniesienia >= 1.0) ++dzien;
    if (odjazd && Godz(p.Odjazd) < Godz(p.Przyjazd)) ++dzien;
  }
  // A missing time counts as 00:00.
  double t = std::max(0.0, Godz(odjazd ? p.Odjazd : p.Przyjazd)) + opoznienie;
  // Rounding down carries early trains back as well: 00:05 with a delay of -10 minutes gives -1
  // whole day and 23:55.
  const double cale = std::floor(t);
  dzien += static_cast<int64_t>(cale);
  t -= cale;
  // Brings the day into 1..7 from either side: 0 becomes 7 (Sunday) and 8 becomes 1 (Monday).
  dzien = ((dzien - 1) % 7 + 7) % 7 + 1;
  return {DniListy[dzien - 1], CzasKrotki(t)};
}

TWierszListy WierszListy(const TZapisRuchu& z, const TPociagRozkladu& p) {
  TWierszListy w;
  auto& k = w.Komorki;
  w.Kursuje = z.Kursuje;
  w.NieKursuje = z.NieKursuje;
  auto czas = [&](int kol, bool odjazd, double opoznienie) {
    TKomorkaCzasu c = KomorkaCzasu(z, p, odjazd, opoznienie);
    // The weekday and the time share one cell, separated by a tab.
    k[kol] = c.Dzien + "\t" + c.Czas;
  };
  // A train that starts here leaves the arrival columns 3 to 5 empty, and one that ends here
  // leaves the departure columns 10 to 12 empty.
  if (!p.Rozpoczyna) {
    czas(3, false, 0);
    k[4] = std::to_string(Round(z.OpoznieniePrzyjazdu * 1440.0));
    czas(5, false, z.OpoznieniePrzyjazdu);
  }
  k[6] = p.KategoriaBezPrzewoznika;
  k[NumerNieparzysty(p.Numer) ? 7 : 8] = p.Numer;
  const bool czasy = Godz(p.Przyjazd) >= 0 && Godz(p.Odjazd) >= 0;
  k[9] = (p.PostojDwukropek.empty() || !czasy) ? "0:0" : p.PostojDwukropek;
  if (!p.Konczy) {
    czas(10, true, 0);
    k[11] = std::to_string(Round(z.OpoznienieOdjazdu * 1440.0));
    czas(12, true, z.OpoznienieOdjazdu);
  }
  k[13] = p.Od;
  k[14] = p.Do;
  k[15] = p.Przewoznik;
  w.MaUwagi = !p.Uwagi2.empty();
  w.Rozliczany = p.FlagaC;
  w.Potwierdzony = z.Potwierdzony;
  w.Nadzwyczajny = z.Skrajnia || z.TWR;
  w.MaPostoj = !p.PostojDwukropek.empty();
  w.Wybrany = z.Wybrany;
  return w;
}

}  // namespace lumo
