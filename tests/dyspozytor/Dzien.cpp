#include "Dzien.h"

#include <chrono>
#include <fstream>

#include "Dyspozytor.h"
#include "Obserwator.h"
#include "app/core/Autozapis.h"
#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "platform/Losowanie.h"

namespace lumo {

TDzien::TDzien(const std::string& dane, const std::filesystem::path& katalog, uint32_t ziarno,
               const std::string& start, const std::string& ustawienia, const TPoziomyDnia& poziomy)
    : TDzien(dane, katalog, ziarno, start, ustawienia, poziomy, true) {}

TDzien::TDzien(const std::string& dane, const std::filesystem::path& katalog, uint32_t ziarno,
               const std::string& start, const std::string& ustawienia, const TPoziomyDnia& poziomy,
               bool obserwuj)
    : katalog_(katalog), zasoby_(dane) {
  UstalLosowanie(ziarno);
  std::filesystem::create_directories(katalog_);
  // A run that cannot start leaves nothing behind: its folder is the destructor's to remove,
  // which never runs for it.
  try {
    Zacznij(start, ustawienia, poziomy, obserwuj);
  } catch (...) {
    Zwolnij();
    throw;
  }
}

void TDzien::Zacznij(const std::string& start, const std::string& ustawienia, const TPoziomyDnia& poziomy,
                     bool obserwuj) {
  const std::filesystem::path ini = katalog_ / "lumo.ini";
  {
    std::ofstream f(ini, std::ios::binary | std::ios::trunc);
    // The run's random faults are off (the settings dialog's level 0) unless asked for; every
    // other setting is the program's own.
    f << "[Ustawienia]\r\nUsterki=" << poziomy.Usterki << "\r\n";
    if (poziomy.RuchDod >= 0) f << "RuchDod=" << poziomy.RuchDod << "\r\n";
    f << "[Debugowanie]\r\nStart=" << start << "\r\n";
    if (!ustawienia.empty()) f << ustawienia << "\r\n";
  }
  TKonfiguracjaStacji k;
  k.Zasoby = &zasoby_;
  k.PlikUstawien = ini.string();
  // The autosaves and start files of the run go to its own folder.
  k.FolderZapisow = katalog_.string();
  k.Zegar = [this] { return teraz_; };
  stacja_ = std::make_unique<TStacja>(std::move(k));
  stacja_->FormCreate();
  if (obserwuj) Obserwuj();
}

void TDzien::Obserwuj() {
  poprzedni_ = stacja_->SRK1->Czas();
  obserwator_ = std::make_unique<TObserwator>(*stacja_);
  dyspozytor_ = std::make_unique<TDyspozytor>(*stacja_);
}

std::unique_ptr<TDzien> TDzien::ZeStanu(const std::string& dane, const std::filesystem::path& katalog,
                                        uint32_t ziarno, const std::string& stan, const TPoziomyDnia& poziomy) {
  std::unique_ptr<TDzien> d(new TDzien(dane, katalog, ziarno, "1 00:00", "", poziomy, false));
  if (!d->stacja_->WczytajStanSymulacji(stan, false)) throw std::runtime_error(d->stacja_->BladWczytania);
  d->stacja_->KolejkaKomunikatow.clear();
  d->Obserwuj();
  return d;
}

TDzien::~TDzien() { Zwolnij(); }

void TDzien::Zwolnij() {
  // The dispatcher and the observer hold on to the station, which writes into the folder.
  dyspozytor_.reset();
  obserwator_.reset();
  stacja_.reset();
  std::error_code e;
  std::filesystem::remove_all(katalog_, e);
}

void TDzien::Tik() {
  // The fake clock runs the ticks between two autosaves in milliseconds, where the program has
  // seconds of real time: the autosave before is given its time a simulated minute before the
  // next falls due (one still being written then would put the next off), so the files a run
  // writes never hang on the disk's speed.
  TStacja& s = *stacja_;
  if (s.ZapisWToku() &&
      AutozapisNalezny(s.Ustawienia.ZapisujCo, (MinutaTygodnia(s.SRK1->Czas()) + 1) % MinutTygodnia, s.MinutaAutozapisu))
    s.DokonczZapis();
  teraz_ += 10;
  const auto t0 = std::chrono::steady_clock::now();
  stacja_->Krok();
  nsKroku_ = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
  const double czas = stacja_->SRK1->Czas();
  double d = czas - poprzedni_;
  if (d < 0) d += 7;  // the week came round
  minuty_ += d * 1440.0;
  poprzedni_ = czas;
  obserwator_->Krok();
  if (dyspozytorCzynny_) dyspozytor_->Krok();
}

double TDzien::Minuty() const { return minuty_; }

void TDzien::Uruchom(double minut) {
  const double koniec = Minuty() + minut;
  while (Minuty() < koniec && !stacja_->SRK1->PetlaZablokowana()) Tik();
}

std::string TDzien::Raport() const { return obserwator_->Raport(); }

int32_t TDzien::CalyNaObwodzie(const std::string& numer, const char* obwod) {
  const TSRK& e = *stacja_->SRK1;
  const int32_t n = e.ZnajdzSklad(numer);
  if (n < 0) return -1;
  for (const TOs& o : e.FSklady[n].Osie)
    if (o.Rodzaj != 1 || e.FTory[o.Element].Izolacja != IndeksElementu(ElObwod, obwod)) return -1;
  return n;
}

int32_t TDzien::PostawNiesprawny(const std::string& numer, std::string_view obwod) {
  TSRK& e = *stacja_->SRK1;
  for (size_t i = 0; i < e.FTory.size(); ++i) {
    if (e.FTory[i].Izolacja != IndeksElementu(ElObwod, obwod)) continue;
    const auto tor = static_cast<int32_t>(i);
    const int32_t n = e.DodajSklad(numer, "SM42-119,4,1", "", "", tor, e.FTory[i].Dlugosc / 2, false, true, false, 0, 0, -1);
    if (n >= 0) e.FSklady[static_cast<size_t>(n)].Pojazdy[0] += " (zdefekt.)";
    return n;
  }
  return -1;
}

bool WezwijDodatkowy(TStacja& s, int n, const std::string& godzina) {
  const auto wpis = static_cast<TWpisDodatkowy>(n % 4);
  TDanePrzyjazdu d = s.PrzygotujPrzyjazd(wpis);
  d.Kierunek = n / 4 % static_cast<int>(KierunkiDodatkowe.size());
  d.Godzina = godzina;
  if (!s.SprawdzPrzyjazd(d).empty()) return false;
  s.DodajPrzyjazd(wpis, d);
  return true;
}

std::string WczytajWNowym(const std::string& dane, const std::filesystem::path& katalog, const std::string& plik) {
  const uint32_t ziarno = ZiarnoLosowania();
  std::filesystem::create_directories(katalog);
  TZasobyKatalogu zasoby(dane);
  TKonfiguracjaStacji k;
  k.Zasoby = &zasoby;
  k.PlikUstawien = (katalog / "lumo.ini").string();
  k.FolderZapisow = katalog.string();
  k.Zegar = [] { return int64_t{1000}; };
  std::string blad;
  {
    TStacja s(std::move(k));
    s.FormCreate();
    if (!s.WczytajStanSymulacji(plik, true)) blad = s.BladWczytania;
  }
  UstawZiarnoLosowania(ziarno);
  return blad;
}

}  // namespace lumo
