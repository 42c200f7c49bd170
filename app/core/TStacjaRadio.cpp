// The host's train radio: the radio set over the engine, the radio panel and the rest of the
// station, its call points on the built-in layout, the radio entries of the train menu, and the
// section "AZN", which confirms timetable trains at the station and gives them their new numbers.
#include <array>
#include <cmath>
#include <functional>

#include "app/core/TStacja.h"
#include "comms/Radio.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "planview/StanWidoku.h"

namespace lumo {

namespace {

class TStacjaDlaRadia : public IStacjaRadia {
 public:
  explicit TStacjaDlaRadia(TStacja& s) : s_(s) {}
  std::string CzasTekst() override { return s_.CzasTekst(); }
  void ObnizTempoDoX1() override { s_.ObnizTempoDoX1(); }
  bool StronaLacznosciWidoczna() override { return Zapytaj(s_.OnSprStronaLacznosci); }
  void DodajKomunikat(const std::string& tytul, const std::string& tekst) override {
    s_.DodajKomunikat(tytul, tekst);
  }
  void GrajDzwiek(int n) override { s_.GrajDzwiek(n); }
  void ZatrzymajDzwiek(int n) override { s_.ZatrzymajDzwiek(n); }
  bool FokusNumeruRadia() override { return Zapytaj(s_.OnSprFokusNumeruRadia); }
  bool PytajONazweSygnalu(std::string& nazwa) override {
    nazwa.clear();
    return s_.PytajONazweSygnalu ? s_.PytajONazweSygnalu(nazwa) : false;
  }

 private:
  static bool Zapytaj(const std::function<bool()>& f) { return f ? f() : false; }
  TStacja& s_;
};

// The radio call points of the built-in layout: the reporting point a train passes towards the
// station, the entry signal it then stands at, and how its driver calls.
struct TOpisPunktu {
  int32_t Punkt;
  const char* Sygnal;
  bool PodwojnyZew;
};
constexpr std::array<TOpisPunktu, 4> PunktyStacji = {{
    {3, "A", false},  // from Testowo Wschodnie
    {4, "B", true},   // Testowo Zachodnie, track 2
    {5, "C", false},  // Testowo Zachodnie, track 1
    {6, "W", true},   // Wilamowice, track 2
}};

// The renumbering zone: around the platforms, in layout units.
constexpr float StrefaAznX = 350.0f, StrefaAznY = -10.0f, PromienAzn = 250.0f;
// A train that has stopped in the zone is handled this long after it stopped, ms.
constexpr int32_t CzasAzn = 10000;

}  // namespace

void TStacja::UtworzRadio() {
  stacjaRadia_ = std::make_unique<TStacjaDlaRadia>(*this);
  Radio = std::make_unique<TRadio>(*SRK1, *PulpitRadio, *stacjaRadia_);
  Radio->Podlacz();
  PulpitRadio->OnWcisn = [this](TPulpit*, int n) { Radio->PulpitRadioWcisn(n); };
  // The train menu's radio signals: none asks the driver to confirm, and the point of those that
  // need one is the centre of the plan view, not the clicked place.
  // Each acts on the menu's train, which is then no longer picked.
  auto& a = Widok->AkcjeSkladu;
  const auto wpis = [this](std::function<void(TSRK&, int32_t, float, float)> f) {
    return [this, f] {
      f(*SRK1, Widok->WybranySklad, Widok->WidokX, Widok->WidokY);
      Widok->WybranySklad = -1;
    };
  };
  a[mRd1] = wpis([](TSRK& e, int32_t n, float x, float y) { e.Rd1NakazJazdy(n, false, 40.0f, x, y); });
  a[mD2] = wpis([](TSRK& e, int32_t n, float, float) { e.D2Stoj(n, false); });
  a[mRm1] = wpis([](TSRK& e, int32_t n, float x, float y) { e.Rm1DoMnie(n, false, x, y); });
  a[mRm2] = wpis([](TSRK& e, int32_t n, float x, float y) { e.Rm2OdeMnie(n, false, x, y); });
  a[mRm3] = wpis([](TSRK& e, int32_t n, float, float) { e.Rm3Zwolnij(n, false); });
  a[mRm4] = wpis([](TSRK& e, int32_t n, float, float) { e.Rm4Stoj(n, false); });
  a[mRm5] = wpis([](TSRK& e, int32_t n, float, float) { e.Rm5Odrzucic(n, false); });
  a[mRm6] = wpis([](TSRK& e, int32_t n, float x, float y) { e.Rm6Docisnac(n, false, x, y); });
  a[mManewrW5] = wpis([](TSRK& e, int32_t n, float, float) { e.ManewrZaW5(n, "", false); });
  a[mOdwolaj] = wpis([](TSRK& e, int32_t n, float, float) { e.OdwolajPolecenia(n, false); });
  // The simulation runs on while the signal is asked for: the train is taken after the dialog,
  // as the pick followed it through the engine's renumbering (-1 when it has gone meanwhile).
  a[mManewrS1] = [this] {
    std::string nazwa;
    const bool ok = PytajONazweSygnalu && PytajONazweSygnalu(nazwa);
    const int32_t n = Widok->WybranySklad;
    Widok->WybranySklad = -1;
    if (ok && !nazwa.empty() && n >= 0) SRK1->ManewrZaS1Ms1(n, nazwa, false);
  };
}

void TStacja::UstawPunktyZgloszen() {
  Radio->PunktyZgloszen.clear();
  for (const TOpisPunktu& o : PunktyStacji) {
    for (size_t i = 0; i < SRK1->FSygnalySw.size(); ++i) {
      if (SRK1->FSygnalySw[i].Nazwa != o.Sygnal) continue;
      TPunktZgloszenia p;
      p.Punkt = o.Punkt;
      p.SygnalPunktu = static_cast<int32_t>(i);
      p.NazwaSygnalu = o.Sygnal;
      p.PodwojnyZew = o.PodwojnyZew;
      Radio->PunktyZgloszen.push_back(p);
      break;
    }
  }
}

// ---- The section "AZN" ----------------------------------------------------------------------

void TStacja::SekcjaAZN(int32_t dt) {
  const auto bierze = [](const TIndeksRozkladu& w) { return w.Przyjezdza || w.Minus; };
  for (TIndeksRozkladu& w : IndeksRozkladu) {
    if (!bierze(w)) continue;
    if (w.Odliczanie > 0 && w.Blisko) {
      w.Odliczanie = std::max(0, w.Odliczanie - dt);
      if (w.Odliczanie == 0) {
        // A train not seen in the last tick may be gone: it is confirmed but not renumbered.
        AkcjaAZN(w, w.Widziany);
        w.Sklad = -1;
      }
    }
    w.Widziany = false;
  }
  for (int32_t i = 0; i < SRK1->LiczbaSkladow(); ++i) {
    const std::string nazwa = SRK1->NazwaSkladu(i);
    for (TIndeksRozkladu& w : IndeksRozkladu) {
      if (!bierze(w) || w.Widziany || w.Numer != nazwa) continue;
      const bool byl = w.Blisko;
      float x = 0, y = 0;
      SRK1->PozycjaSkladu(x, y, i, 4);
      w.Blisko = std::hypot(x - StrefaAznX, y - StrefaAznY) < PromienAzn;
      w.Widziany = true;
      if (w.Sklad != i) {
        w.Sklad = i;
        w.Odliczanie = 0;
      } else {
        // Handled 10 s after the train has come to a stand in the zone ...
        if (w.Blisko && (!byl || (w.Odliczanie > 0 && SRK1->PredkoscSkladu(i) != 0.0f))) w.Odliczanie = CzasAzn;
        // ... or at once when it leaves the zone without stopping.
        if (byl && !w.Blisko && w.Odliczanie > 0) {
          AkcjaAZN(w, true);
          w.Odliczanie = 0;
          w.Sklad = -1;
        }
      }
      break;
    }
  }
}

void TStacja::AkcjaAZN(TIndeksRozkladu& w, bool zmienNumer) {
  const int32_t t = w.Sklad;
  if (t < 0 || t >= SRK1->LiczbaSkladow()) return;
  if (w.Przyjezdza && PotwierdzP) PotwierdzP(w.Numer);
  if (!zmienNumer || !w.Minus || w.NowyNumer.empty()) return;
  const std::string stary = SRK1->NazwaSkladu(t);
  const std::string nowy = w.NowyNumer;
  SRK1->ZmienNazweSkladu(t, nowy);
  if (UstawKursowanie) UstawKursowanie(nowy, -1, true);
  for (const TIndeksRozkladu& r : IndeksRozkladu)
    if (r.Numer == nowy) SRK1->UstawOpisSkladu(t, r.Postoje, r.Odjazd, r.Oczekiwanie);
  DodajKomunikat("Zmiana numeru", "Pociąg " + stary + " zmienił numer na " + nowy + ".");
  // The open train menu heads with its train's new number.
  if (Widok->Menu == TRodzajMenu::Sklad && Widok->WybranySklad == t && !Widok->PozycjeMenu.empty()) {
    Widok->PozycjeMenu[mNazwa].Podpis = nowy;
    if (OnZmianaWidoku) OnZmianaWidoku();
  }
}

void TStacja::ZmianaNrSkladuAZN(int32_t z, int32_t na) {
  for (TIndeksRozkladu& w : IndeksRozkladu)
    if (w.Sklad == z) w.Sklad = na;
}

}  // namespace lumo
