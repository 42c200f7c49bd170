/*
 * Builds a complete station over a temporary folder and works its desk through simulated mouse
 * events. Time moves only in Tik, which advances the clock, steps the station and then the
 * monitor; the timed presses and the point throwing reach it through Czekaj. A bare press or
 * release passes no time, so ticks must follow it before the station steps again.
 */
#include "NastawniaProby.h"

#include <unistd.h>

#include <sstream>
#include <utility>
#include <vector>

#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TabliceZwrotnic.h"
#include "platform/Losowanie.h"

namespace lumo {

// The folder name joins process id and seed, so two live objects with the same seed in one process
// would wipe each other's folder.
TNastawniaProby::TNastawniaProby(const std::string& dane, uint32_t ziarno)
    : katalog_(std::filesystem::temp_directory_path() /
               ("lumo_proby_" + std::to_string(::getpid()) + "_" + std::to_string(ziarno))),
      zasoby_(dane) {
  UstalLosowanie(ziarno);
  std::filesystem::remove_all(katalog_);
  std::filesystem::create_directories(katalog_);
  TKonfiguracjaStacji k;
  k.Zasoby = &zasoby_;
  // No settings file stands there: the program's own settings.
  k.PlikUstawien = (katalog_ / "lumo.ini").string();
  k.FolderZapisow = katalog_.string();
  // The station reads time through this object's address, so the object must stay where it was
  // built.
  k.Zegar = [this] { return teraz_; };
  stacja_ = std::make_unique<TStacja>(std::move(k));
  stacja_->FormCreate();
  stacja_->Pulpit->UstawKlawisze(&klawisze_);
  monitor_ = std::make_unique<TMonitorZaleznosci>(*stacja_);
  Tik();  // the desk's first tick
}

TNastawniaProby::~TNastawniaProby() {
  // The monitor was built on the station, so it goes first.
  monitor_.reset();
  stacja_.reset();
  std::error_code e;
  std::filesystem::remove_all(katalog_, e);
  ZwolnijLosowanie();
}

void TNastawniaProby::Tik() {
  teraz_ += 10;
  stacja_->Krok();
  monitor_->Krok();
}

void TNastawniaProby::Czekaj(int ms) {
  // Rounds up to whole ticks: 25 ms runs three, zero or less none.
  for (int t = 0; t < ms; t += 10) Tik();
}

namespace {

TPunktPulpitu Srodek(const TPulpit& p, int n) {
  const TPrzycisk& b = p.Przyciski().at(n);
  return TPulpit::PozycjaSiatki(b.x, b.y);
}

}  // namespace

void TNastawniaProby::Wcisnij(int n) {
  const auto c = Srodek(*stacja_->Pulpit, n);
  stacja_->Pulpit->MouseDown(TPrzyciskMyszy::Lewy, c.x, c.y);
}
void TNastawniaProby::Wyciagnij(int n) {
  const auto c = Srodek(*stacja_->Pulpit, n);
  stacja_->Pulpit->MouseDown(TPrzyciskMyszy::Prawy, c.x, c.y);
}
void TNastawniaProby::PuscLewy(int n) {
  const auto c = Srodek(*stacja_->Pulpit, n);
  stacja_->Pulpit->MouseUp(TPrzyciskMyszy::Lewy, c.x, c.y);
}
void TNastawniaProby::PuscPrawy(int n) {
  const auto c = Srodek(*stacja_->Pulpit, n);
  stacja_->Pulpit->MouseUp(TPrzyciskMyszy::Prawy, c.x, c.y);
}
void TNastawniaProby::Nacisnij(int n, int ms) {
  Wcisnij(n);
  Czekaj(ms);
  PuscLewy(n);
}
void TNastawniaProby::Pociagnij(int n, int ms) {
  Wyciagnij(n);
  Czekaj(ms);
  PuscPrawy(n);
}

void TNastawniaProby::Przestaw(const std::string& polozenia) {
  // Each desk button once, in the order the list first names its elements.
  std::vector<std::pair<int, bool>> przyciski;
  std::istringstream we(polozenia);
  for (std::string p; we >> p;) {
    // The last character is the sign: "wk1+" gives "wk1" and plus. Any other ending counts as
    // minus, and a name absent from the table is skipped.
    const std::string nazwa = p.substr(0, p.size() - 1);
    for (const tablice::TPrzyciskZwrotnicy& z : tablice::PrzyciskiZwrotnic) {
      if (z.A != nazwa && z.B != nazwa) continue;
      const std::pair<int, bool> b{z.Przycisk, p.back() == '+'};
      bool jest = false;
      for (const auto& q : przyciski) jest = jest || q.first == b.first;
      // For elements sharing a button the first sign wins: "1- 2+" would pull it once.
      if (!jest) przyciski.push_back(b);
    }
  }
  for (const auto& [n, plus] : przyciski) plus ? Nacisnij(n, 1000) : Pociagnij(n, 1000);
  Czekaj(5000);
}

void TNastawniaProby::OtworzLinie() {
  Z().OnSprMO1 = [](TUrzadzenieBlokowe) { return true; };
  Z().OnSprMP1 = [](TUrzadzenieBlokowe) { return true; };
  for (int r = 2; r <= 5; ++r) E().SterujRgWl(r);
}

}  // namespace lumo
