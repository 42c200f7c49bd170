/*
 * Draws desk actions from one seeded generator and plays them on a station watched by the monitor,
 * until the asked number has been logged. PulpitLosowy runs the loop. TLosowanie performs a single
 * action per call and writes its counts and log lines straight into the loop's result. After each
 * action the loop looks for routes that have become set and copies new findings into the log, so
 * they stand behind the action they followed. Choices and waiting times share the generator, so
 * one draw added or removed changes everything after it for the same seed.
 */
#include "PulpitLosowy.h"

#include <fmt/format.h>

#include <random>

#include "NastawniaProby.h"
#include "Trasy.h"
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TabliceZwrotnic.h"
#include "posts/TPostD.h"

namespace lumo {

namespace {

constexpr std::array<int, 4> PrzyciskiBlokad = {pulpit::Przycisk("BLC1Z_no"), pulpit::Przycisk("BLC2Z_np"),
                                                pulpit::Przycisk("BLCO1L_np"), pulpit::Przycisk("EAPO2L_no")};

class TLosowanie {
 public:
  TLosowanie(TNastawniaProby& n, uint32_t ziarno, TWynikPulpituLosowego& w, TOtoczenie otoczenie)
      : n_(n), los_(ziarno), w_(w), otoczenie_(otoczenie) {}

  // Uniform from 0 to n - 1. n must be at least 1, since the distribution needs its lower bound
  // not above its upper one.
  int Z(int n) { return std::uniform_int_distribution<int>(0, n - 1)(los_); }

  void Akcja() {
    // The limits below are cumulative, so a branch's share is its limit less the one before. A
    // draw of 47 fails < 18 and < 45 and lands in < 50, a branch with 50 - 45 = 5% of the draws.
    const int rodzaj = Z(100);
    const auto& zwr = tablice::PrzyciskiZwrotnic;
    if (rodzaj < 18) {
      const int v = Z(static_cast<int>(std::size(tablice::Warianty)));
      Zapisz(fmt::format("przestaw jak {} ({})", tablice::Warianty[v].Trasa, tablice::Warianty[v].Polozenia));
      n_.Przestaw(std::string(tablice::Warianty[v].Polozenia));
    } else if (rodzaj < 45) {
      const auto& t = Trasa();
      Zapisz(fmt::format("wciśnij {}", t.Nazwa));
      n_.Nacisnij(t.Start, 400);
    } else if (rodzaj < 50) {
      const auto& t = Trasa();
      Zapisz(fmt::format("wyciągnij {}", t.Nazwa));
      n_.Pociagnij(t.Start, 300);
    } else if (rodzaj < 54) {
      const auto& t = Trasa();
      // Leaves before anything is logged, so the draw does not count as an action and the caller's
      // loop draws again.
      if (t.Zwolnienie < 0) return;
      Zapisz(fmt::format("zwolnienie sztuczne {}", t.Nazwa));
      n_.Pociagnij(t.Zwolnienie, 1500);
    } else if (rodzaj < 62) {
      const auto& z = zwr[Z(static_cast<int>(std::size(zwr)))];
      const bool plus = Z(2);
      Zapisz(fmt::format("zwrotnica {} {}", z.A, plus ? "+" : "-"));
      plus ? n_.Nacisnij(z.Przycisk, 1000) : n_.Pociagnij(z.Przycisk, 1000);
    } else if (rodzaj < 68) {
      const auto& z = zwr[Z(static_cast<int>(std::size(zwr)))];
      const bool plus = Z(2);
      Zapisz(fmt::format("pomocniczy i zwrotnica {} {}", z.A, plus ? "+" : "-"));
      // The auxiliary button stays pulled while the point's own button is worked, and is let go
      // only afterwards. The wait between the two is 100 to 1500 ms.
      n_.Wyciagnij(z.Pomocniczy);
      n_.Czekaj(100 * (1 + Z(15)));
      plus ? n_.Nacisnij(z.Przycisk, 1000) : n_.Pociagnij(z.Przycisk, 1000);
      n_.PuscPrawy(z.Pomocniczy);
    } else if (rodzaj < 71) {
      const auto& t = Trasa();
      const bool daj = Z(2);
      Zapisz(fmt::format("sygnał zastępczy {} {}", t.Nazwa, daj ? "podaj" : "skasuj"));
      daj ? n_.Pociagnij(t.PrzyciskSz, 400) : n_.Nacisnij(t.PrzyciskSz, 400);
    } else if (rodzaj < 77) {
      const std::vector<TWariantTrasy>& w = WariantyTrasy();
      const TWariantTrasy& v = w[Z(static_cast<int>(w.size()))];
      // The same index picks the circuit and its name, so both lists of a variant must run in
      // step, and the circuit list must not be empty.
      const size_t k = Z(static_cast<int>(v.Obwody.size()));
      const bool zajmij = Z(3) != 0;
      Zapisz(fmt::format("obwód {} {}", v.NazwyObwodow[k], zajmij ? "zajęty" : "wolny"));
      n_.E().ItZajetoscFalszywa(v.Obwody[k], zajmij);
      n_.Czekaj(20);
    } else if (rodzaj < 79) {
      // Every falsely occupied circuit freed again.
      Zapisz("obwody zwolnione");
      for (const TWariantTrasy& v : WariantyTrasy())
        for (int o : v.Obwody) n_.E().ItZajetoscFalszywa(o, false);
      n_.Czekaj(20);
    } else if (rodzaj < 87) {
      Lokomotywa(Trasa().Sygnal);
    } else if (rodzaj < 90) {
      const int b = PrzyciskiBlokad[Z(4)];
      const bool wcisnij = Z(2);
      Zapisz(fmt::format("przycisk blokady {} {}", b, wcisnij ? "wciśnięty" : "wyciągnięty"));
      wcisnij ? n_.Nacisnij(b, 400) : n_.Pociagnij(b, 400);
    } else if (rodzaj < 92) {
      if (otoczenie_ == TOtoczenie::Otwarte) {
        // The keeper lowers his barriers as asked; he raises them on his own.
        Zapisz("rogatki opuszczone");
        for (int r = 2; r <= 5; ++r) n_.E().SterujRgWl(r);
      } else if (Z(3) != 0) {
        Zapisz("dróżnik: zamknij przejazd");
        n_.S().PostSKPTW->ZamknijPrzejazd();
      } else {
        Zapisz("dróżnik: otwórz przejazd");
        n_.S().PostSKPTW->OtworzPrzejazd();
      }
    } else {
      const int ms = 1000 * (1 + Z(10));
      Zapisz(fmt::format("czekaj {} ms", ms));
      n_.Czekaj(ms);
    }
    // The next action 0 to 800 ms later: a second route often follows the first within the
    // locking's pick-up.
    n_.Czekaj(100 * Z(9));
  }

  // A route row; with the keeper at work, one over his crossing every other time.
  const tablice::TTrasa& Trasa() {
    const auto& trasy = tablice::Trasy;
    // Takes the row of "R" or one of the three after it, so these four must stay adjacent in the
    // table.
    if (otoczenie_ == TOtoczenie::JakWProgramie && Z(2) == 0) return trasy[tablice::Trasa("R") + Z(4)];
    return trasy[Z(static_cast<int>(trasy.size()))];
  }

  void Zapisz(const std::string& akcja) {
    // The count grows only here, and the caller's loop ends by it: an action that skips this call
    // is not counted. The stamp takes 100 ticks to the second, so 1230 ticks print as 12.3 s, the
    // time before the action is carried out.
    ++w_.Akcje;
    w_.Dziennik.push_back(fmt::format("{:.1f} s: {}", static_cast<double>(n_.Monitor().Tiki) / 100.0, akcja));
  }

 private:
  // A light engine 60 to 200 m in front of the signal, heading for it at 40 km/h (with the keeper
  // at work, 40 to 90 km/h: some cannot stop short of a signal put back to stop); at most three on
  // the layout, the oldest taken off.
  void Lokomotywa(int sygnal) {
    TSRK& e = n_.E();
    const TSygnalSw& g = e.FSygnalySw[sygnal];
    const float dl = e.FTory[g.Tor].Dlugosc;
    const float odl = 60.0f + 10.0f * Z(15);
    // g.T is the signal's place as a fraction of its track's length. With T = 0.5 on 400 m and a
    // distance of 100 m, the engine stands at 100 m, or at 300 m for a reversed signal.
    const float poz = g.Odwrotnie ? g.T * dl + odl : g.T * dl - odl;
    // A place off the signal's track, or within 5 m of its ends, gives no engine and no log line.
    if (poz < 5.0f || poz > dl - 5.0f) return;
    if (lokomotywy_.size() >= 3) {
      const int32_t n = e.ZnajdzSklad(lokomotywy_.front());
      // The index is looked up by name at the time of removal; an engine no longer found is just
      // dropped from the list.
      if (n >= 0) e.UsunSklad(n);
      lokomotywy_.erase(lokomotywy_.begin());
    }
    const std::string nazwa = fmt::format("L{}", ++w_.Pociagi);
    Zapisz(fmt::format("lokomotywa {} przed {}", nazwa, e.FSygnalySw[sygnal].Nazwa));
    const float v = otoczenie_ == TOtoczenie::JakWProgramie ? 40.0f + 10.0f * Z(6) : 40.0f;
    // Only an engine that was accepted enters the list, which keeps them in order of age for the
    // removal above.
    if (e.DodajSklad(nazwa, "SM42-111,4,1", "", "", g.Tor, poz, g.Odwrotnie, false, false, v, v, -1) >= 0)
      lokomotywy_.push_back(nazwa);
  }

  TNastawniaProby& n_;
  std::mt19937 los_;
  TWynikPulpituLosowego& w_;
  TOtoczenie otoczenie_;
  std::vector<std::string> lokomotywy_;
};

}  // namespace

TWynikPulpituLosowego PulpitLosowy(const std::string& dane, uint32_t ziarno, int akcje, TOtoczenie otoczenie) {
  TWynikPulpituLosowego w;
  TNastawniaProby n(dane, ziarno);
  if (otoczenie == TOtoczenie::Otwarte) n.OtworzLinie();
  TLosowanie los(n, ziarno, w, otoczenie);
  std::array<uint8_t, TZaleznosci::LiczbaPrzebiegow> ustawione{};
  size_t zgloszone = 0;
  // One call logs at most one action, so the loop stops at exactly `akcje`; zero or less runs
  // none.
  while (w.Akcje < akcje) {
    los.Akcja();
    for (int r = 0; r < TZaleznosci::LiczbaPrzebiegow; ++r) {
      const uint8_t u = n.Z().FlagiPrzebiegow[r][TZaleznosci::Ustawiony];
      // Adds one only when the flag goes from clear to set: a route that stays set over several
      // actions counts once. The flags are read between actions, so a route set and released
      // within one is not seen.
      w.UstawionePrzebiegi += u && !ustawione[r];
      ustawione[r] = u;
    }
    const auto& u = n.Monitor().Ustalenia();
    // `zgloszone` lives across the passes, so each finding is copied into the log once.
    for (; zgloszone < u.size(); ++zgloszone) w.Dziennik.push_back("! " + u[zgloszone]);
  }
  w.Tiki = n.Monitor().Tiki;
  w.Ustalenia = n.Monitor().Ustalenia();
  for (int k = 0; k < LiczbaRodzajowUstalen; ++k) w.Liczby[k] = n.Monitor().Liczba(static_cast<TUstalenieZaleznosci>(k));
  return w;
}

}  // namespace lumo
