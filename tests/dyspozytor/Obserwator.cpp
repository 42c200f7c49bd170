#include "Obserwator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "Trasy.h"
#include "app/core/Ewidencja.h"
#include "app/core/TStacja.h"
#include "app/core/Usterki.h"
#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"
#include "posts/TBLC.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// The station tracks by the circuit a train stands on.
constexpr std::array<std::pair<const char*, const char*>, 6> ToryStacji = {{
    {"It1a", "1a"}, {"It2a", "2a"}, {"It3", "3"}, {"It4b", "4"}, {"It6", "6"}, {"It8", "8"}}};

// Their circuits by engine index, looked up in the register once: every train is matched against
// them every tick.
constexpr std::array<int, ToryStacji.size()> ObwodyToryStacji = [] {
  std::array<int, ToryStacji.size()> o{};
  for (size_t i = 0; i < ToryStacji.size(); ++i) o[i] = IndeksElementu(ElObwod, ToryStacji[i].first);
  return o;
}();

// The single lines, by the post at their far end, with their circuits. Over a double line a
// train can be run round one that stands for good, on the other track; over a single line
// nothing passes it.
struct TSzlakJednotorowy {
  const char* Kod;
  std::array<int, 3> Obwody;
};
constexpr std::array<TSzlakJednotorowy, 1> SzlakiJednotorowe = {{
    {"tw", {IndeksElementu(ElObwod, "ItA"), IndeksElementu(ElObwod, "22"), IndeksElementu(ElObwod, "23")}},
}};

int IndeksKodu(const std::string& kod) {
  for (size_t i = 0; i < KodyPosterunkow.size(); ++i)
    if (kod == KodyPosterunkow[i]) return static_cast<int>(i);
  return -1;
}

// The train has driving vehicles and none of them sound: its driver stopped it and told the
// defect by radio, and it stays where it stands until a relief engine comes for it.
bool Niesprawny(const TTrain& t) {
  bool naped = false, sprawny = false;
  for (size_t k = 0; k < t.RodzajePojazdow.size() && k < t.Pojazdy.size(); ++k)
    if (t.RodzajePojazdow[k] != 0) {
      naped = true;
      sprawny = sprawny || t.Pojazdy[k].find("(zdefekt.)") == std::string::npos;
    }
  return naped && !sprawny;
}

}  // namespace

std::string MinutyTekst(double m) {
  if (m < 0) return "--:--";
  const int64_t c = static_cast<int64_t>(std::floor(m + 1e-6));
  return fmt::format("{}.{:02}:{:02}", (c / 1440) % 7 + 1, (c / 60) % 24, c % 60);
}

TObserwator::TObserwator(TStacja& s)
    : s_(s), pilnowane_(PrzejazdyPilnowane(*s.SRK1)), monitor_(s), ostatniCzas_(s.SRK1->Czas()) {
  const TSRK& e = *s_.SRK1;
  for (const tablice::TTrasa& r : tablice::Trasy) {
    const TSygnalSw& g = e.FSygnalySw[r.Sygnal];
    const TOdcinek& t = e.FTory[g.Tor];
    // Near a signal the track runs straight enough for its chord.
    const float dx = t.X3 - t.X0, dy = t.Y3 - t.Y0, d = std::hypot(dx, dy);
    if (d <= 0) continue;
    TSygnalStacji q;
    q.Sygnal = r.Sygnal;
    q.X = t.X0 + g.T * dx;
    q.Y = t.Y0 + g.T * dy;
    q.KX = (g.Odwrotnie ? -dx : dx) / d;
    q.KY = (g.Odwrotnie ? -dy : dy) / d;
    q.Stoj = e.SygnalKc(r.Sygnal) && !e.SygnalSz(r.Sygnal);
    sygnaly_.push_back(q);
  }
  zamkniete_.assign(tablice::Trasy.size(), 0);
  for (size_t r = 0; r < tablice::Trasy.size(); ++r) zamkniete_[r] = s_.Zaleznosci->FlagiPrzebiegow[r][TZaleznosci::Zamkniety];
  for (const TZwrotnica& z : e.FZwrotnice) zwrotnice_.push_back(z.Polozenie);
  logPrzejrzany_ = s_.LinieLogu.size();
  rozkladPrzejrzany_ = s_.PociagiRozkladu.size();
  Podlacz();
}

double TObserwator::Teraz() const { return (s_.SRK1->Czas() + 7.0 * tygodnie_) * 1440.0; }

void TObserwator::Narusz(TNaruszenie rodzaj, const std::string& tekst) {
  naruszenia_.push_back(MinutyTekst(Teraz()) + " " + tekst);
  rodzaje_.push_back(rodzaj);
}

std::vector<std::string> TObserwator::Naruszenia(TNaruszenie rodzaj) const {
  std::vector<std::string> w;
  for (size_t i = 0; i < naruszenia_.size(); ++i)
    if (rodzaje_[i] == rodzaj) w.push_back(naruszenia_[i]);
  return w;
}

TPrzejazdPociagu* TObserwator::Pociag(const std::string& numer) {
  auto it = wgNumeru_.find(numer);
  return it == wgNumeru_.end() ? nullptr : &przejazdy_[it->second];
}

TObserwator::~TObserwator() {
  // The engine outlives the observer in a test: its circuits report to the interlocking alone.
  s_.SRK1->OnZmianaIt = zmianaIt_;
}

void TObserwator::Podlacz() {
  TSRK& e = *s_.SRK1;
  zmianaIt_ = e.OnZmianaIt;
  e.OnZmianaIt = [this](TSRK* z, int32_t n, bool wolny) {
    if (!wolny && !PociagNaObwodzie(n)) falszywieZajete_[n] = Teraz();
    if (zmianaIt_) zmianaIt_(z, n, wolny);
  };
  auto wykol = e.OnWykolejenie;
  e.OnWykolejenie = [this, wykol](TSRK* z, int32_t n) {
    const std::string nazwa = s_.SRK1->NazwaSkladu(n);
    if (TPrzejazdPociagu* p = Pociag(nazwa); p && !p->Wykolejony) {
      p->Wykolejony = true;
      Narusz(TNaruszenie::Wykolejenie, "pociąg " + nazwa + " wykoleił się");
    }
    if (wykol) wykol(z, n);
  };
  auto zmiana = e.OnZmianaNrSk;
  e.OnZmianaNrSk = [this, zmiana](TSRK* z, int32_t stary, int32_t nowy) {
    if (stary >= 0 && stary < static_cast<int32_t>(nazwy_.size())) {
      if (nowy >= 0 && nowy < static_cast<int32_t>(nazwy_.size())) {
        nazwy_[nowy] = nazwy_[stary];
        naPrzejezdzie_[nowy] = naPrzejezdzie_[stary];
        konce_[nowy] = konce_[stary];
        kary_[nowy] = kary_[stary];
      }
      nazwy_[stary].clear();
      naPrzejezdzie_[stary] = {};
      konce_[stary] = {};
      kary_[stary] = 0;
    }
    if (zmiana) zmiana(z, stary, nowy);
  };
  auto przyjazd = e.OnPrzyjazd;
  e.OnPrzyjazd = [this, przyjazd](TSRK* z, int32_t n, const std::string& num, const std::string& sett) {
    static constexpr std::array<const char*, 6> KodGranicy = {"tw", "tz", "tz", "wi", "wi", "tm"};
    const std::string kod = n >= 0 && n < 6 ? KodGranicy[n] : "";
    if (TPrzejazdPociagu* p = Pociag(num)) {
      if (!p->Do.empty()) Narusz(TNaruszenie::Duplikat, "pociąg " + num + " oddany po raz drugi");
      p->Do = kod;
      p->Opuscil = Teraz();
    }
    if (const int k = IndeksKodu(kod); k >= 0) ++WyslaneDoPostu[k];
    if (!kod.empty()) oddaneDo_[kod] = Teraz();
    if (przyjazd) przyjazd(z, n, num, sett);
  };
  auto potwO = s_.PotwierdzO;
  s_.PotwierdzO = [this, potwO](const std::string& numer, const std::string& kod) {
    if (const int k = IndeksKodu(kod); k >= 0) ++PrzyjetePrzezPost[k];
    if (potwO) potwO(numer, kod);
  };
  const std::array<TPostR*, 4> posty = {s_.TestowoW.get(), s_.TestowoZ.get(), s_.Wilamowice.get(), s_.VEZUZU.get()};
  for (size_t k = 0; k < posty.size(); ++k) {
    auto wyj = posty[k]->OnWyjazd;
    posty[k]->OnWyjazd = [this, wyj, k](TPostR* p, int32_t nt, int32_t v, const std::string& numer,
                                        const std::string& zestaw, const std::string& stops,
                                        const std::string& wait4, const std::string& ogr, bool unsbl,
                                        bool pc2, float odj2) {
      ++WyslanePrzezPost[k];
      // A post sends a train of a number already seen when it held an earlier day's train of
      // that number for days behind its line and sends the day's own after it: a train of its
      // own, once the earlier one has left the layout or gone on under its new number. Only a
      // train of that name still in the layout makes the number stand for two trains at once.
      if (Pociag(numer)) {
        const TSRK& e = *s_.SRK1;
        bool jest = false;
        for (const TTrain& t : e.FSklady) jest = jest || (!t.Osie.empty() && t.Nazwa == numer);
        if (jest) Narusz(TNaruszenie::Duplikat, "pociąg " + numer + " wysłany po raz drugi");
        else wgNumeru_.erase(numer);
      }
      pochodzenie_[numer] = KodyPosterunkow[k];
      if (wyj) wyj(p, nt, v, numer, zestaw, stops, wait4, ogr, unsbl, pc2, odj2);
    };
  }
}

int TObserwator::Obwod(int32_t sklad, size_t os) const {
  const TSRK& e = *s_.SRK1;
  const TOs& o = e.FSklady[sklad].Osie[os];
  if (o.Rodzaj == 1 && o.Element < e.FTory.size()) return e.FTory[o.Element].Izolacja;
  if ((o.Rodzaj == 2 || o.Rodzaj == 3) && o.Element < e.FZwrotnice.size()) return e.FZwrotnice[o.Element].Izolacja;
  return -1;
}

bool TObserwator::PociagNaObwodzie(int obwod) const {
  const TSRK& e = *s_.SRK1;
  for (size_t i = 0; i < e.FSklady.size(); ++i)
    for (size_t k = 0; k < e.FSklady[i].Osie.size(); ++k)
      if (Obwod(static_cast<int32_t>(i), k) == obwod) return true;
  return false;
}

void TObserwator::Krok() {
  ++Tiki;
  // Past Sunday the week comes round: the run's times go on past it, so that Monday's train is
  // not taken for the one of the Monday before.
  const double czas = s_.SRK1->Czas();
  if (czas < ostatniCzas_ - 3.5) ++tygodnie_;
  ostatniCzas_ = czas;
  rozkladPrzejrzany_ = std::min(rozkladPrzejrzany_, s_.PociagiRozkladu.size());
  for (; rozkladPrzejrzany_ < s_.PociagiRozkladu.size(); ++rozkladPrzejrzany_)
    wezwane_.emplace(s_.PociagiRozkladu[rozkladPrzejrzany_].Numer, Teraz());
  SledzSklady();
  SprawdzSygnaly();
  SprawdzPrzebiegi();
  SprawdzZwrotnice();
  SprawdzPrzejazdy();
  SprawdzLog();
  monitor_.Krok();
  for (; monitorPrzejrzany_ < monitor_.Ustalenia().size(); ++monitorPrzejrzany_)
    Narusz(TNaruszenie::Zaleznosci, "zależności: " + monitor_.Ustalenia()[monitorPrzejrzany_]);
  // What takes minutes to show is looked at every simulated half minute.
  if (Teraz() >= nastepnyPrzeglad_) {
    nastepnyPrzeglad_ = Teraz() + 0.5;
    SledzUsterki();
    SledzSzlaki();
    SprawdzPosterunki();
    SprawdzBlokady();
    SprawdzPostojePrzySygnalach();
  }
}

void TObserwator::SledzSklady() {
  const TSRK& e = *s_.SRK1;
  const double teraz = Teraz();
  const size_t n = e.FSklady.size();
  nazwy_.resize(n);
  kary_.resize(n, 0);
  naPrzejezdzie_.resize(n);
  konce_.resize(n);
  std::vector<bool> widziany(przejazdy_.size(), false);
  for (size_t i = 0; i < n; ++i) {
    const TTrain& t = e.FSklady[i];
    if (t.Osie.empty()) continue;
    TPrzejazdPociagu* p = Pociag(t.Nazwa);
    // The same number a day later is the next day's train.
    if (p && !p->Aktywny && teraz - p->Pojawil > 720) p = nullptr;
    if (!p && !nazwy_[i].empty() && nazwy_[i] != t.Nazwa) {
      // The same train under a new name: the number it takes on here.
      if (TPrzejazdPociagu* stary = Pociag(nazwy_[i])) {
        stary->NowyNumer = t.Nazwa;
        wgNumeru_[t.Nazwa] = static_cast<size_t>(stary - przejazdy_.data());
        p = stary;
      }
    }
    if (!p) {
      TPrzejazdPociagu nowy;
      nowy.Numer = t.Nazwa;
      nowy.Pojawil = teraz;
      if (auto it = pochodzenie_.find(t.Nazwa); it != pochodzenie_.end()) {
        nowy.Od = it->second;
        if (const int k = IndeksKodu(nowy.Od); k >= 0) ++OdebraneOdPostu[k];
      }
      wgNumeru_[t.Nazwa] = przejazdy_.size();
      przejazdy_.push_back(nowy);
      widziany.push_back(false);
      p = &przejazdy_.back();
      konce_[i] = {};
    } else if (!p->Aktywny) {
      p->Aktywny = true;
      Narusz(TNaruszenie::Duplikat, "pociąg " + t.Nazwa + " pojawił się ponownie");
    }
    widziany[static_cast<size_t>(p - przejazdy_.data())] = true;
    nazwy_[i] = t.Nazwa;

    const int obwod = Obwod(static_cast<int32_t>(i), t.Osie.size() / 2);
    const char* tor = nullptr;
    for (size_t k = 0; k < ToryStacji.size(); ++k)
      if (obwod >= 0 && obwod == ObwodyToryStacji[k]) tor = ToryStacji[k].second;
    const bool stoi = t.Predkosc == 0.0f;
    if (tor) {
      if (p->Wjechal < 0) {
        p->Wjechal = teraz;
        p->Tor = tor;
      }
      if (stoi && p->Stanal < 0 && p->Odjechal < 0) p->Stanal = teraz;
    } else if (p->Wjechal >= 0 && p->Odjechal < 0) {
      p->Odjechal = teraz;
    }
    if (!stoi) {
      p->Bezruch = -1;
      p->CzekalNaNaprawe = false;
      p->ZaNiesprawnymO = -1;
    } else {
      if (p->Bezruch < 0) p->Bezruch = teraz;
      // The train it waits for may be put right, or leave, minutes before the hour is up, and
      // the line it held comes free only as its block is ended.
      if (const std::string za = ZaNiesprawnym(static_cast<int32_t>(i)); !za.empty()) {
        p->ZaNiesprawnym = za;
        p->ZaNiesprawnymO = teraz;
      }
      // Standing at its own track before its departure is the timetable's stop, not a stranding:
      // a train come early that stands on its departure is counted from that time.
      const TPociagRozkladu* r = Rozkladowy(p->Numer);
      const double odjazd = tor && r && !r->Konczy ? MinutyOdjazdu(*r, teraz) : -1;
      bool planowy = tor && r && (r->Konczy || teraz < odjazd);
      if (!planowy && !p->Utknal && teraz - std::max(p->Bezruch, odjazd) > 60) {
        // A fault there while it stood may hold it, or the trains before it, until the fitter
        // comes: it is told, and found only once it still stands an hour after the last fault.
        const std::string usterki = UsterkiOd(p->Bezruch);
        const std::string gdzie = tor ? std::string(" na torze ") + tor : "";
        if (Niesprawny(t)) {
          if (!p->CzekalNaNaprawe)
            oczekiwania_.push_back(MinutyTekst(teraz) + " pociąg " + t.Nazwa + " stoi ponad godzinę" + gdzie +
                                   ": jego pojazd trakcyjny jest niesprawny");
          p->CzekalNaNaprawe = true;
        } else if (p->ZaNiesprawnymO >= 0 && teraz - p->ZaNiesprawnymO <= 10) {
          if (!p->CzekalNaNaprawe)
            oczekiwania_.push_back(MinutyTekst(teraz) + " pociąg " + t.Nazwa + " stoi ponad godzinę" + gdzie +
                                   ", czekając za pociągiem " + p->ZaNiesprawnym +
                                   ", którego pojazd trakcyjny jest niesprawny");
          p->CzekalNaNaprawe = true;
        } else if (!usterki.empty() && teraz - ostatniaUsterka_ <= 60) {
          if (!p->CzekalNaNaprawe)
            oczekiwania_.push_back(MinutyTekst(teraz) + " pociąg " + t.Nazwa + " stoi ponad godzinę" + gdzie +
                                   ", czekając na usunięcie usterki: " + usterki);
          p->CzekalNaNaprawe = true;
        } else {
          p->Utknal = true;
          Narusz(TNaruszenie::Utkniecie, "pociąg " + t.Nazwa + " stoi ponad godzinę" + gdzie);
        }
      }
    }
    if (t.Wykolejony && !p->Wykolejony) {
      p->Wykolejony = true;
      Narusz(TNaruszenie::Wykolejenie, "pociąg " + t.Nazwa + " wykoleił się");
    }
  }
  for (size_t k = 0; k < przejazdy_.size(); ++k)
    if (!widziany[k]) przejazdy_[k].Aktywny = false;
}

void TObserwator::SprawdzSygnaly() {
  const TSRK& e = *s_.SRK1;
  // The signals gone to stop at this tick by themselves, a circuit of their route showing a
  // train that is not there.
  std::vector<bool> padly(sygnaly_.size(), false);
  for (size_t k = 0; k < sygnaly_.size(); ++k) {
    const TSygnalStacji& q = sygnaly_[k];
    padly[k] = !q.Stoj && e.SygnalKc(q.Sygnal) && !e.SygnalSz(q.Sygnal) && FalszywieZajetaTrasa(q.Sygnal);
  }
  // The leading axle that moved from before a signal showing stop to beyond it, along the
  // signal's heading and on its track (within a metre and a half of its line).
  for (size_t i = 0; i < e.FSklady.size() && i < konce_.size(); ++i) {
    const TTrain& t = e.FSklady[i];
    if (t.Osie.empty() || !konce_[i].Znane || t.Predkosc == 0.0f) continue;
    const bool przod = t.Predkosc > 0;
    const TOs& o = przod ? t.Osie.front() : t.Osie.back();
    const float px = przod ? konce_[i].AX : konce_[i].BX, py = przod ? konce_[i].AY : konce_[i].BY;
    for (size_t k = 0; k < sygnaly_.size(); ++k) {
      TSygnalStacji& q = sygnaly_[k];
      const float przed = (px - q.X) * q.KX + (py - q.Y) * q.KY;
      const float teraz = (o.X - q.X) * q.KX + (o.Y - q.Y) * q.KY;
      // Gone to stop with the train running up to it nearer than it could stop in: at half a
      // metre a second a second, the gentlest service braking of any train here, and five
      // metres for the driver to see it.
      const float v = std::fabs(t.Predkosc) / 3.6f;
      if (padly[k] && teraz < 0 && teraz > przed && -teraz < v * v / (2 * 0.5f) + 5 &&
          std::fabs((o.X - q.X) * q.KY - (o.Y - q.Y) * q.KX) < 1.5f)
        q.Zaskoczeni[t.Nazwa] = -teraz;
      if (!q.Stoj || !(przed < 0 && teraz >= 0)) continue;
      const float u = przed / (przed - teraz);
      const float x = px + u * (o.X - px), y = py + u * (o.Y - py);
      if (std::hypot(x - q.X, y - q.Y) >= 1.5f) continue;
      const std::string& nazwa = e.FSygnalySw[q.Sygnal].Nazwa;
      if (auto z = q.Zaskoczeni.find(t.Nazwa); z != q.Zaskoczeni.end())
        oczekiwania_.push_back(fmt::format("{} pociąg {} minął sygnał {}, który zmienił się na „stój” {:.0f} m przed "
                                           "nim, gdy obwód za sygnałem pokazał pociąg, którego tam nie było",
                                           MinutyTekst(Teraz()), t.Nazwa, nazwa, z->second));
      else
        Narusz(TNaruszenie::SygnalStoj, "pociąg " + t.Nazwa + " minął sygnał „stój” " + nazwa);
    }
  }
  for (TSygnalStacji& q : sygnaly_) {
    q.Stoj = e.SygnalKc(q.Sygnal) && !e.SygnalSz(q.Sygnal);
    if (!q.Stoj) q.Zaskoczeni.clear();
  }
  // A train that came to a stand could have stopped short of whatever signal it was near.
  for (size_t i = 0; i < e.FSklady.size(); ++i)
    if (e.FSklady[i].Predkosc == 0.0f)
      for (TSygnalStacji& q : sygnaly_) q.Zaskoczeni.erase(e.FSklady[i].Nazwa);
  for (size_t i = 0; i < e.FSklady.size(); ++i) {
    const int32_t h = e.FSklady[i].OdlHamowania;
    // The driver's emergency stop of 60 s: a signal at stop passed without permission, or a
    // speed limit passed far too fast.
    if (h > kary_[i] && h >= 59000)
      Narusz(TNaruszenie::NagleHamowanie, "pociąg " + e.FSklady[i].Nazwa + " hamuje nagle: minięty sygnał „stój” lub przekroczona prędkość");
    kary_[i] = h;
  }
}

// The signal's route is still locked, and a circuit of it laid shows a train that is not there:
// the signal went to stop as the interlocking took that for the train running in, not as anyone
// cancelled the route.
bool TObserwator::FalszywieZajetaTrasa(int32_t sygnal) const {
  const TSRK& e = *s_.SRK1;
  const TZaleznosci& z = *s_.Zaleznosci;
  for (size_t r = 0; r < tablice::Trasy.size(); ++r) {
    if (tablice::Trasy[r].Sygnal != sygnal || !z.FlagiPrzebiegow[r][TZaleznosci::Zamkniety]) continue;
    for (const TWariantTrasy& w : WariantyTrasy())
      if (w.Trasa == static_cast<int>(r) && w.Polozone(e))
        for (int o : w.Obwody) {
          if (!e.ItWolna(o) && !PociagNaObwodzie(o)) return true;
          // One that showed a false train a moment ago, and is free again, dropped it as well.
          const auto f = falszywieZajete_.find(o);
          if (f != falszywieZajete_.end() && Teraz() - f->second < 2.0 / 60) return true;
        }
  }
  return false;
}

void TObserwator::SprawdzPrzebiegi() {
  const TSRK& e = *s_.SRK1;
  const TZaleznosci& z = *s_.Zaleznosci;
  for (size_t r = 0; r < tablice::Trasy.size(); ++r) {
    const uint8_t teraz = z.FlagiPrzebiegow[r][TZaleznosci::Zamkniety];
    if (zamkniete_[r] && !teraz) {
      for (const TWariantTrasy& w : WariantyTrasy())
        if (w.Trasa == static_cast<int>(r) && w.Polozone(e))
          for (int o : w.Obwody)
            if (w.Zwrotnicowy(o) && PociagNaObwodzie(o))
              Narusz(TNaruszenie::PrzebiegPodPociagiem, fmt::format("przebieg {} zwolniony pod pociągiem (obwód {} zajęty)",
                                 tablice::Trasy[r].Nazwa, NazwaObwodu(o)));
    }
    zamkniete_[r] = teraz;
  }
}

void TObserwator::SprawdzZwrotnice() {
  const TSRK& e = *s_.SRK1;
  for (size_t j = 0; j < e.FZwrotnice.size() && j < zwrotnice_.size(); ++j) {
    const TZwrotnica& z = e.FZwrotnice[j];
    if (z.Polozenie != zwrotnice_[j] && z.Izolacja >= 0 && PociagNaObwodzie(z.Izolacja))
      Narusz(TNaruszenie::ZwrotnicaPodPociagiem, "zwrotnica " + z.Nazwa + " przestawiana pod pociągiem");
    zwrotnice_[j] = z.Polozenie;
  }
}

void TObserwator::SprawdzPrzejazdy() {
  const TSRK& e = *s_.SRK1;
  const std::array<bool, 2> otwarty = {PrzejazdOtwarty(e, 0), PrzejazdOtwarty(e, 1)};
  for (size_t i = 0; i < e.FSklady.size(); ++i) {
    const TTrain& t = e.FSklady[i];
    if (t.Osie.empty()) continue;
    const std::array<bool, 2> nowo = NowoNaPrzejazdach(pilnowane_, t, konce_[i], naPrzejezdzie_[i]);
    for (size_t c = 0; c < nowo.size(); ++c) {
      if (!nowo[c]) continue;
      ++PrzejazdyPrzezPrzejazd[c];
      if (otwarty[c]) {
        ++OtwartyPrzejazd[c];
        Narusz(TNaruszenie::OtwartyPrzejazd, TekstOtwartegoPrzejazdu(t.Nazwa, pilnowane_[c]));
      }
    }
  }
}

void TObserwator::SprawdzLog() {
  const std::vector<std::string>& log = s_.LinieLogu;
  for (; logPrzejrzany_ < log.size(); ++logPrzejrzany_)
    if (log[logPrzejrzany_].find("[ERR]") != std::string::npos) Narusz(TNaruszenie::BladWLogu, "log: " + log[logPrzejrzany_]);
  if (s_.SRK1->PetlaZablokowana() && !zablokowanaZgloszona_) {
    zablokowanaZgloszona_ = true;
    Narusz(TNaruszenie::PetlaZablokowana, "pętla silnika zablokowana");
  }
}

bool TObserwator::PociagNaSzlaku(const std::string& kod) const {
  if (auto it = oddaneDo_.find(kod); it != oddaneDo_.end() && Teraz() - it->second < 30) return true;
  for (const TPrzejazdPociagu& p : przejazdy_) {
    if (!p.Aktywny) continue;
    if (p.Od == kod && p.Wjechal < 0) return true;
    if (p.Wjechal >= 0 && p.Odjechal >= 0 && p.Do.empty()) {
      const TPociagRozkladu* r = Rozkladowy(p.NowyNumer.empty() ? p.Numer : p.NowyNumer);
      if (!r) r = Rozkladowy(p.Numer);
      if (r && r->KodDo == kod) return true;
    }
  }
  return false;
}

std::string TObserwator::ZaNiesprawnym(int32_t sklad) const {
  // No relief engine comes in the program: a train whose driving vehicles are all defective
  // stands where it stopped until told to go on, and then crawls on to where it leaves the
  // layout; the trains that need its track or its line wait for it, and the trains behind those.
  const TSRK& e = *s_.SRK1;
  if (std::none_of(e.FSklady.begin(), e.FSklady.end(), [](const TTrain& t) { return !t.Osie.empty() && Niesprawny(t); }))
    return "";
  struct TStan {
    const char* Tor = nullptr;  // the station track it stands on
    bool Stoi = false;
    const TPrzejazdPociagu* P = nullptr;
    const TPociagRozkladu* R = nullptr;
    std::string Przyczyna;  // the defective train it stands behind, or itself
  };
  std::vector<TStan> w(e.FSklady.size());
  bool jest = false;
  for (size_t i = 0; i < e.FSklady.size(); ++i) {
    const TTrain& t = e.FSklady[i];
    if (t.Osie.empty()) continue;
    TStan& x = w[i];
    const int obwod = Obwod(static_cast<int32_t>(i), t.Osie.size() / 2);
    for (size_t k = 0; k < ToryStacji.size(); ++k)
      if (obwod >= 0 && obwod == ObwodyToryStacji[k]) x.Tor = ToryStacji[k].second;
    x.Stoi = t.Predkosc == 0.0f;
    if (auto it = wgNumeru_.find(t.Nazwa); it != wgNumeru_.end()) x.P = &przejazdy_[it->second];
    x.R = Rozkladowy(t.Nazwa);
    if (!x.R && x.P) x.R = Rozkladowy(x.P->Numer);
    if (Niesprawny(t)) {
      x.Przyczyna = t.Nazwa;
      jest = true;
    }
  }
  if (!jest) return "";
  // The one before it on its way: on its track or ahead of it coming in, while it is still to come
  // in; ahead of it on the line it leaves by, once it has been in. A single line, towards Testowo
  // Wschodnie or into the siding, takes one train at a time either way: a train that has been in
  // and leaves by it waits, too, for the one coming in over it.
  const auto przed = [](const TStan& a, const TStan& b) {
    if (!a.P || !a.R || !b.P || !b.R) return false;
    const bool bNaSzlaku = b.P->Wjechal >= 0 && !b.Tor;
    if (a.P->Wjechal < 0)
      return (b.Tor && a.R->Tor == b.Tor) || (b.P->Wjechal < 0 && b.R->KodOd == a.R->KodOd) ||
             (bNaSzlaku && b.R->KodDo == a.R->KodOd);
    const bool jednotorowy = a.R->KodDo == "tw" || a.R->KodDo == "tm";
    const bool bNadchodzi = b.P->Wjechal < 0 && !b.Tor && b.R->KodOd == a.R->KodDo;
    return (bNaSzlaku && b.R->KodDo == a.R->KodDo) || (jednotorowy && bNadchodzi);
  };
  for (bool zmiana = true; zmiana;) {
    zmiana = false;
    for (TStan& a : w) {
      if (!a.Stoi || !a.Przyczyna.empty()) continue;
      for (const TStan& b : w)
        if (&a != &b && !b.Przyczyna.empty() && przed(a, b)) {
          a.Przyczyna = b.Przyczyna;
          zmiana = true;
          break;
        }
    }
  }
  return sklad >= 0 && static_cast<size_t>(sklad) < w.size() ? w[static_cast<size_t>(sklad)].Przyczyna : "";
}

void TObserwator::SledzSzlaki() {
  const TSRK& e = *s_.SRK1;
  for (const TSzlakJednotorowy& l : SzlakiJednotorowe) {
    std::string kto;
    for (size_t i = 0; i < e.FSklady.size() && kto.empty(); ++i) {
      const TTrain& t = e.FSklady[i];
      if (t.Osie.empty() || t.Predkosc != 0.0f || !Niesprawny(t)) continue;
      for (size_t k = 0; k < t.Osie.size() && kto.empty(); ++k)
        if (std::find(l.Obwody.begin(), l.Obwody.end(), Obwod(static_cast<int32_t>(i), k)) != l.Obwody.end())
          kto = t.Nazwa;
    }
    std::vector<TSzlakZajety>& z = szlakiZajete_[l.Kod];
    const bool trwa = !z.empty() && z.back().Do < 0;
    if (!kto.empty() && !trwa) {
      z.push_back({Teraz(), -1, kto});
      oczekiwania_.push_back(MinutyTekst(Teraz()) + " szlak do " + l.Kod + " zajmuje pociąg " + kto +
                             ", którego pojazd trakcyjny jest niesprawny: dopóki tam stoi, żaden pociąg po tym "
                             "szlaku nie przyjdzie ani nie odejdzie");
    } else if (kto.empty() && trwa) {
      z.back().Do = Teraz();
    }
  }
  // A post takes a train up onto its line tracks' lists only while they hold fewer than it
  // takes, and a train kept for such a line stays on them: with enough of them there it sends
  // nothing more.
  const std::array<TPostR*, 4> posty = {s_.TestowoW.get(), s_.TestowoZ.get(), s_.Wilamowice.get(), s_.VEZUZU.get()};
  for (size_t k = 0; k < posty.size(); ++k) {
    const TPostR& post = *posty[k];
    int lista = 0, wstrzymane = 0;
    std::string za;
    for (const TTor& t : post.FTorySzlaku) {
      if (!t.Uzyty) continue;
      for (const TPoc& c : t.Pociagi) {
        if (c.PoPolnocy) continue;
        ++lista;
        const TPociagRozkladu* r = Rozkladowy(c.Numer);
        for (const auto& [kod, z] : szlakiZajete_)
          if (r && (r->KodOd == kod || r->KodDo == kod) && !z.empty() && z.back().Do < 0) {
            ++wstrzymane;
            za = z.back().Pociag;
          }
      }
    }
    std::vector<TSzlakZajety>& p = pelnePosterunki_[KodyPosterunkow[k]];
    const bool trwa = !p.empty() && p.back().Do < 0;
    if (wstrzymane > 0 && wstrzymane == lista && lista >= std::max(1, post.Pojemnosc)) {
      if (trwa) continue;
      p.push_back({Teraz(), -1, za});
      oczekiwania_.push_back(fmt::format("{} posterunek {} ma na listach {} pociągów, tyle, ile przyjmuje, i każdy "
                                         "czeka na szlak zajęty przez pociąg {}: dopóki tak, nie weźmie następnego",
                                         MinutyTekst(Teraz()), KodyPosterunkow[k], lista, za));
    } else if (trwa) {
      p.back().Do = Teraz();
    }
  }
}

bool TObserwator::NieWyslanyZaNiesprawnym(const TPociagRozkladu& r, double przyjazd, int glebokosc) const {
  if (SzlakZajetyNiesprawnym(r, przyjazd) || PelnyPosterunek(r.KodOd, przyjazd)) return true;
  const int k = IndeksKodu(r.KodOd);
  if (k < 0 || glebokosc > 3) return false;
  const std::array<const TPostR*, 4> posty = {s_.TestowoW.get(), s_.TestowoZ.get(), s_.Wilamowice.get(),
                                              s_.VEZUZU.get()};
  for (const TPoc& c : posty[static_cast<size_t>(k)]->FPociagi) {
    if (c.Numer != r.Numer || c.ZSkladu.empty() || c.ZSkladu == "0") continue;
    // The consist's train may come here under another number and take that one on here.
    const TPociagRozkladu* q = Rozkladowy(c.ZSkladu);
    for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
      if ((!q || MinutyGodziny(q->Przyjazd) < 0) && w.NowyNumer == c.ZSkladu && w.Numer != c.ZSkladu)
        q = Rozkladowy(w.Numer);
    const double m = q ? MinutyGodziny(q->Przyjazd) : -1;
    if (m < 0) continue;
    // Its consist's train, due here within the day before.
    double wq = std::floor(przyjazd / 1440.0) * 1440.0 + m;
    if (wq > przyjazd) wq -= 1440;
    bool byl = false;
    for (const TPrzejazdPociagu& p : przejazdy_)
      byl = byl || (p.Numer == q->Numer && std::fabs(p.Pojawil - wq) <= 720);
    if (!byl && NieWyslanyZaNiesprawnym(*q, wq, glebokosc + 1)) return true;
  }
  return false;
}

bool TObserwator::PelnyPosterunek(const std::string& kod, double m) const {
  const auto z = pelnePosterunki_.find(kod);
  if (z == pelnePosterunki_.end()) return false;
  for (const TSzlakZajety& w : z->second)
    if (w.Od <= m && (w.Do < 0 || m <= w.Do)) return true;
  return false;
}

bool TObserwator::SzlakZajetyNiesprawnym(const TPociagRozkladu& r, double przyjazd) const {
  for (const auto& [kod, z] : szlakiZajete_) {
    if (r.KodOd != kod && r.KodDo != kod) continue;
    for (const TSzlakZajety& w : z)
      if (w.Od <= przyjazd && (w.Do < 0 || przyjazd <= w.Do)) return true;
  }
  return false;
}

bool TObserwator::CzekaNaPociagZeStacji(const std::vector<std::string>& zgloszone) const {
  if (zgloszone.empty()) return false;
  const std::string& numer = zgloszone.front();
  for (const TPrzejazdPociagu& p : przejazdy_) {
    if (!p.Aktywny || !p.Do.empty()) continue;
    if (p.Numer == numer || p.NowyNumer == numer) return true;
    // Announced under the number it takes on here, and still standing under its own.
    if (p.NowyNumer.empty())
      for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
        if (w.Numer == p.Numer && w.NowyNumer == numer) return true;
  }
  return false;
}

bool TObserwator::Usterka() const {
  for (const TListaUsterek& l : s_.Usterki->Listy)
    for (uint8_t u : l.Usterka)
      if (u) return true;
  return !s_.Usterki->ZgloszoneUsterki.empty();
}

void TObserwator::SledzUsterki() {
  const TUsterki& u = *s_.Usterki;
  const double teraz = Teraz();
  for (const TListaUsterek& l : u.Listy)
    for (size_t i = 0; i < l.Usterka.size() && i < l.Nazwy.size(); ++i)
      if (l.Usterka[i]) usterki_[l.Nazwy[i]] = teraz;
  for (const auto& [lista, linia] : u.ZgloszoneUsterki)
    if (TUsterki::PoprawnaLista(lista) && linia >= 0 && linia < static_cast<int32_t>(u.Lista(lista).Nazwy.size()))
      usterki_[u.Lista(lista).Nazwy[static_cast<size_t>(linia)]] = teraz;
  if (Usterka()) ostatniaUsterka_ = teraz;
}

std::string TObserwator::UsterkiOd(double od) const {
  std::string w;
  for (const auto& [nazwa, kiedy] : usterki_)
    if (kiedy >= od) w += (w.empty() ? "" : ", ") + nazwa;
  return w;
}

// A post's train due over half an hour (its drawn delay counted in), first of its line track's
// queue, while nothing the observer can name holds it: no train on its line, none of ours
// announced to it and not yet there, no train of a higher class due first, its line block free,
// no fault at the station waiting for the fitter. A question to the dispatcher is no cause: he
// answers every one within minutes.
void TObserwator::SprawdzPosterunki() {
  const std::array<TPostR*, 4> posty = {s_.TestowoW.get(), s_.TestowoZ.get(), s_.Wilamowice.get(), s_.VEZUZU.get()};
  for (size_t k = 0; k < posty.size(); ++k) {
    TPostR& post = *posty[k];
    const std::string kod = KodyPosterunkow[k];
    // When each train of the post is to leave it, its drawn delay counted in: the siding tells
    // nobody its delays, and a train it holds on its own list is not due here before then.
    const auto zapamietaj = [&](const TPoc& c) {
      if (!c.PoPolnocy && c.ZSkladu == "0") wyprawa_[c.Numer] = Teraz() - c.Licznik / 60000.0;
    };
    for (const TPoc& c : post.FOczekujace) zapamietaj(c);
    for (const TTor& t : post.FTorySzlaku)
      for (const TPoc& c : t.Pociagi) zapamietaj(c);
    for (size_t i = 0; i < post.FTorySzlaku.size(); ++i) {
      const TTor& t = post.FTorySzlaku[i];
      if (!t.Uzyty) continue;
      for (const TPoc& c : t.Pociagi) {
        if (c.PoPolnocy) continue;  // gone
        // Kept for a single line that a train standing for good holds: the post sends the
        // trains behind it meanwhile.
        if (const TPociagRozkladu* r = Rozkladowy(c.Numer); r && SzlakZajetyNiesprawnym(*r, Teraz())) continue;
        const std::string klucz = kod + " " + c.Numer;
        if (c.Licznik > 0 && !milczace_[klucz]) {
          const int32_t n = static_cast<int32_t>(i);
          const bool przyczyna = PociagNaSzlaku(kod) || CzekaNaPociagZeStacji(t.Zgloszone) ||
                                 !post.MoznaPuscic(n, c.Kategoria, c.Licznik) || t.ZMK || t.WWP ||
                                 (t.Bl && !post.SprMO(n) && !post.SprMW(n)) || Usterka();
          // A cause that has just gone (the train before only now in) leaves the post ten
          // minutes to send.
          double& ostatnia = przyczynaDo_.try_emplace(klucz, -1e9).first->second;
          if (przyczyna) ostatnia = Teraz();
          if (c.Licznik > 30 * 60000 && !przyczyna && Teraz() - ostatnia >= 10) {
            milczace_[klucz] = true;
            Narusz(TNaruszenie::MilczacyPosterunek,
                   fmt::format("posterunek {} nie wyprawia pociągu {}, należnego od {} min, bez widocznej przyczyny", kod,
                               c.Numer, c.Licznik / 60000));
          }
        }
        break;  // the trains behind wait for it
      }
    }
  }
}

// A line block that shows a train on the line (neither end may send) for 20 minutes while no
// train of that line is on it: the end block was not given after the train arrived. The relay
// block towards Wilamowice is not watched: a permission resting at Wilamowice's end reads there
// as a train on the line would.
void TObserwator::SprawdzBlokady() {
  struct TBlokada {
    const char* Nazwa;
    const char* Kod;
    bool Zajeta;
  };
  const std::array<TBlokada, 4> blokady = {{
      {"BLC1W", "tw", !s_.BLC1W->SprMO1() && !s_.BLC1W->SprMO2()},
      {"BLC1Z", "tz", !s_.BLC1Z->SprMO1() && !s_.BLC1Z->SprMO2()},
      {"BLC2Z", "tz", !s_.BLC2Z->SprMO1() && !s_.BLC2Z->SprMO2()},
      {"BLC1L", "wi", !s_.BLC1L->SprMO1() && !s_.BLC1L->SprMO2()},
  }};
  for (size_t k = 0; k < blokady.size(); ++k) {
    const TBlokada& b = blokady[k];
    double& od = blokadaZajetaOd_[k];
    if (!b.Zajeta) blokadaZgloszona_[k] = false;
    if (!b.Zajeta || PociagNaSzlaku(b.Kod) || Usterka()) {
      od = -1;
      continue;
    }
    if (od < 0) od = Teraz();
    if (Teraz() - od >= 20 && !blokadaZgloszona_[k]) {
      blokadaZgloszona_[k] = true;
      Narusz(TNaruszenie::ZajetaBlokada, fmt::format("blokada liniowa {} pokazuje pociąg na szlaku do {} od {}, a szlak jest pusty",
                                                     b.Nazwa, b.Kod, MinutyTekst(od)));
    }
  }
}

// A train standing with its end just before a station signal at stop, for over 20 minutes past
// its timetabled departure, while the route it needs from that signal could be set: its circuits
// free, none of them under another locked route, its line empty, no fault at the station.
void TObserwator::SprawdzPostojePrzySygnalach() {
  const TSRK& e = *s_.SRK1;
  const TZaleznosci& z = *s_.Zaleznosci;
  const double teraz = Teraz();
  std::set<std::string> stojace;
  for (size_t i = 0; i < e.FSklady.size(); ++i) {
    const TTrain& t = e.FSklady[i];
    if (t.Osie.empty() || t.Predkosc != 0.0f) continue;
    const TPrzejazdPociagu* p = nullptr;
    if (auto it = wgNumeru_.find(t.Nazwa); it != wgNumeru_.end()) p = &przejazdy_[it->second];
    if (!p || p->Bezruch < 0) continue;
    // The signal in front of one of its ends, within 150 m of it, on its track.
    int32_t sygnal = -1;
    for (const TSygnalStacji& q : sygnaly_) {
      if (!q.Stoj) continue;
      for (const TOs* o : {&t.Osie.front(), &t.Osie.back()}) {
        const float wzdluz = (o->X - q.X) * q.KX + (o->Y - q.Y) * q.KY;
        const float wpoprzek = std::fabs((o->X - q.X) * q.KY - (o->Y - q.Y) * q.KX);
        if (wzdluz < 0 && wzdluz > -150 && wpoprzek < 2) sygnal = q.Sygnal;
      }
    }
    if (sygnal < 0) continue;
    stojace.insert(t.Nazwa);
    auto& [przy, od] = przySygnale_[t.Nazwa];
    if (przy != sygnal) {
      przy = sygnal;
      od = std::max(p->Bezruch, teraz);
    }
    // Where it is bound: its station track, the way in from Wilamowice, the line it leaves by.
    const TPociagRozkladu* r = Rozkladowy(t.Nazwa);
    if (!r)
      for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
        if (w.Minus && w.NowyNumer == t.Nazwa) r = Rozkladowy(w.Numer);
    if (!r) continue;
    double czeka = od;
    if (p->Wjechal >= 0) {
      if (r->Konczy) continue;
      czeka = std::max(czeka, MinutyOdjazdu(*r, teraz));
    }
    if (przySygnaleZgloszone_[t.Nazwa]) continue;
    std::vector<std::string> cele;
    for (const auto& [o, nazwa] : ToryStacji)
      if (r->Tor == nazwa && p->Wjechal < 0) cele.push_back(o);
    if (r->KodOd == "wi" && p->Wjechal < 0) cele.push_back("It2b");
    if (p->Wjechal >= 0) {
      if (r->KodDo == "tz") cele.push_back("ItB");
      if (r->KodDo == "tw") cele.push_back("ItA");
      if (r->KodDo == "wi") cele.insert(cele.end(), {"ItT", "ItW"});
    }
    const TWariantTrasy* wolna = nullptr;
    for (const TWariantTrasy& w : WariantyTrasy()) {
      if (wolna || Usterka()) break;
      if (tablice::Trasy[static_cast<size_t>(w.Trasa)].Sygnal != sygnal) continue;
      bool potrzebny = false;
      for (const std::string& c : cele) potrzebny = potrzebny || w.Obejmuje(c);
      if (!potrzebny) continue;
      bool wolny = true;
      for (int o : w.Obwody) wolny = wolny && e.ItWolna(o);
      for (const TWariantTrasy& v : WariantyTrasy()) {
        if (!wolny) break;
        if (v.Trasa == w.Trasa || !z.FlagiPrzebiegow[static_cast<size_t>(v.Trasa)][TZaleznosci::Zamkniety] || !v.Polozone(e)) continue;
        for (int o : v.Obwody)
          if (std::find(w.Obwody.begin(), w.Obwody.end(), o) != w.Obwody.end()) wolny = false;
      }
      for (const auto& [obwod, kod] : {std::pair{"ItA", "tw"}, {"ItB", "tz"}, {"ItT", "wi"}, {"ItW", "wi"}})
        if (wolny && w.Obejmuje(obwod) && PociagNaSzlaku(kod)) wolny = false;
      if (wolny) wolna = &w;
    }
    // Twenty minutes past its time with the route free all along.
    double& wolnaOd = przySygnaleWolna_.try_emplace(t.Nazwa, -1.0).first->second;
    if (!wolna) {
      wolnaOd = -1;
      continue;
    }
    if (wolnaOd < 0) wolnaOd = teraz;
    if (teraz - std::max(czeka, wolnaOd) <= 20) continue;
    przySygnaleZgloszone_[t.Nazwa] = true;
    Narusz(TNaruszenie::StojePrzySygnale,
           fmt::format("pociąg {} stoi przed sygnałem „stój” {}, a przebieg {} jest wolny od {}", t.Nazwa,
                       e.FSygnalySw[sygnal].Nazwa, tablice::Trasy[static_cast<size_t>(wolna->Trasa)].Nazwa,
                       MinutyTekst(std::max(czeka, wolnaOd))));
  }
  for (auto it = przySygnale_.begin(); it != przySygnale_.end();) {
    if (stojace.count(it->first)) {
      ++it;
    } else {
      przySygnaleZgloszone_.erase(it->first);
      przySygnaleWolna_.erase(it->first);
      it = przySygnale_.erase(it);
    }
  }
}

const TPociagRozkladu* TObserwator::Rozkladowy(const std::string& numer) const {
  for (const TPociagRozkladu& p : s_.PociagiRozkladu)
    if (p.Numer == numer) return &p;
  return nullptr;
}

double TObserwator::MinutyOdjazdu(const TPociagRozkladu& r, double teraz) {
  const double m = MinutyGodziny(r.Odjazd);
  if (m < 0) return -1;
  // The day of the week nearest to now.
  const double dzien = std::floor(teraz / 1440.0) * 1440.0;
  double w = dzien + m;
  if (w - teraz > 720) w -= 1440;
  if (teraz - w > 720) w += 1440;
  return w;
}

std::string TObserwator::Raport() const {
  std::ostringstream o;
  o << fmt::format("{:<16} {:<3} {:<8} {:<8} {:<8} {:<8} {:>5} {:<3} {:<3}\n", "pociąg", "od", "prz.plan",
                   "prz.", "odj.plan", "odj.", "opóźn", "tor", "do");
  for (const TPrzejazdPociagu& p : przejazdy_) {
    const TPociagRozkladu* r = Rozkladowy(p.Numer);
    const TPociagRozkladu* rn = p.NowyNumer.empty() ? r : Rozkladowy(p.NowyNumer);
    const std::string przPlan = r && MinutyGodziny(r->Przyjazd) >= 0 ? r->Przyjazd : "-";
    const std::string odjPlan = rn && MinutyGodziny(rn->Odjazd) >= 0 ? rn->Odjazd : "-";
    std::string opoznienie = "-";
    const double odj = p.Odjechal >= 0 ? p.Odjechal : -1;
    if (rn && odj >= 0 && MinutyGodziny(rn->Odjazd) >= 0)
      opoznienie = fmt::format("{:+d}", static_cast<int>(std::lround(odj - MinutyOdjazdu(*rn, odj))));
    const std::string numer = p.NowyNumer.empty() ? p.Numer : p.Numer + "/" + p.NowyNumer;
    auto krotko = [](double m) { return m < 0 ? std::string("-") : MinutyTekst(m).substr(2); };
    o << fmt::format("{:<16} {:<3} {:<8} {:<8} {:<8} {:<8} {:>5} {:<3} {:<3}{}\n", numer,
                     p.Od.empty() ? "-" : p.Od, przPlan, krotko(p.Stanal >= 0 ? p.Stanal : p.Wjechal),
                     odjPlan, krotko(p.Odjechal), opoznienie, p.Tor.empty() ? "-" : p.Tor,
                     p.Do.empty() ? (p.Aktywny ? "..." : "-") : p.Do, p.Wykolejony ? " wykolejony" : "");
  }
  return o.str();
}

double TObserwator::OpoznienieZapowiedziane(const TPociagRozkladu& r, int dzien) const {
  const auto i = static_cast<int32_t>(&r - s_.PociagiRozkladu.data());
  for (const TZapisRuchu& z : s_.Ewidencja->Zapisy)
    if (z.Pociag == i && z.Dzien == dzien) return std::max(z.PotwPrzyjazdu, z.OpoznieniePrzyjazdu) * 1440.0;
  return 0;
}

std::vector<std::string> TObserwator::SprawdzRozklad(double od, double doMinuty, const std::string& kodOd,
                                                     bool przelotowe) const {
  std::vector<std::string> bledy;
  // No relief engine comes: a train whose driving vehicles are all defective stands where it
  // stopped, or crawls on when told to, and the trains behind it wait, each told as such; none of
  // them is late. Nor is a train the run leaves told as waiting for the fitter: it goes once he
  // has been.
  const auto unieruchomiony = [this](const TPrzejazdPociagu& p) {
    if (!p.Aktywny) return false;
    if (p.CzekalNaNaprawe) return true;
    const TSRK& e = *s_.SRK1;
    for (size_t i = 0; i < e.FSklady.size(); ++i)
      if (!e.FSklady[i].Osie.empty() &&
          (e.FSklady[i].Nazwa == p.Numer || (!p.NowyNumer.empty() && e.FSklady[i].Nazwa == p.NowyNumer)))
        return !ZaNiesprawnym(static_cast<int32_t>(i)).empty();
    return false;
  };
  for (const TPociagRozkladu& r : s_.PociagiRozkladu) {
    if (r.Procent < 100 || r.KodOd.empty()) continue;
    if ((!kodOd.empty() && r.KodOd != kodOd) || (przelotowe && r.Konczy)) continue;
    const double mPrz = MinutyGodziny(r.Przyjazd);
    if (mPrz < 0) continue;
    // A run that goes on past Sunday meets the week's trains again, a week later.
    for (int dzien = 0; dzien < 14; ++dzien) {
      if (std::find(r.Dni.begin(), r.Dni.end(), dzien % 7) == r.Dni.end()) continue;
      const double d = dzien;
      const double przyjazd = d * 1440.0 + mPrz;
      if (przyjazd < od || przyjazd >= doMinuty) continue;
      if (const auto it = wezwane_.find(r.Numer); it != wezwane_.end() && przyjazd < it->second) continue;
      // A delay its post has announced may take it past the window: it is not due in it.
      if (przyjazd + OpoznienieZapowiedziane(r, dzien % 7) >= doMinuty) continue;
      // So may the delay its post drew and kept to itself.
      if (const auto it = wyprawa_.find(r.Numer);
          it != wyprawa_.end() && std::fabs(it->second - przyjazd) <= 720 && it->second >= doMinuty)
        continue;
      const TPrzejazdPociagu* p = nullptr;
      for (const TPrzejazdPociagu& q : przejazdy_)
        if (q.Numer == r.Numer && q.Pojawil >= przyjazd - 720 && q.Pojawil <= przyjazd + 720) p = &q;
      const std::string kto = "pociąg " + r.Numer + " (" + r.Przyjazd + ")";
      if (!p) {
        // Its post keeps it while a train that stands for good holds the single line it runs
        // over, or while its lists are full with trains kept so, or it waits for a consist kept
        // so: told when found so.
        if (!NieWyslanyZaNiesprawnym(r, przyjazd)) bledy.push_back(kto + " nie został wyprawiony przez " + r.KodOd);
        continue;
      }
      if (p->Od != r.KodOd) bledy.push_back(kto + " nie przyszedł od " + r.KodOd);
      if (p->Wjechal < 0) {
        if (!unieruchomiony(*p)) bledy.push_back(kto + " nie wjechał na stację");
        continue;
      }
      bool postoj = false;
      for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
        if (w.Numer == r.Numer && w.Postoje.find('1') != std::string::npos) postoj = true;
      if (postoj && p->Stanal < 0) bledy.push_back(kto + " nie zatrzymał się przy peronie");
      if (r.Konczy) continue;
      const double mOdj = MinutyGodziny(r.Odjazd);
      if (mOdj < 0 || d * 1440.0 + mOdj >= doMinuty) continue;
      if (p->Odjechal < 0) {
        if (!unieruchomiony(*p)) bledy.push_back(kto + " nie odjechał");
      } else if (r.KodDo.empty() ? false : p->Do != r.KodDo) {
        const TPociagRozkladu* n = p->NowyNumer.empty() ? &r : Rozkladowy(p->NowyNumer);
        if ((!n || p->Do != n->KodDo) && !unieruchomiony(*p)) bledy.push_back(kto + " nie został oddany do " + r.KodDo);
      }
    }
  }
  return bledy;
}

}  // namespace lumo
