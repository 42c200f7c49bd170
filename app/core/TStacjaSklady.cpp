// The trains' part of the host: a train that leaves the layout at a line boundary is handed to
// the neighbouring station there, a start of traction may bring a random fault, the train menu
// couples and uncouples, and the engine's reporting points arm the drivers' calls and announce
// trains to the posts.
#include <array>
#include <memory>

#include "app/core/TStacja.h"
#include "comms/Meldunki.h"
#include "comms/Radio.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"
#include "platform/Losowanie.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// Which neighbouring station takes a train leaving at each boundary, with its timetable code.
struct TOdbiorGranicy {
  int32_t Granica;
  std::unique_ptr<TPostR> TStacja::*Posterunek;
  const char* Kod;
};

constexpr std::array<TOdbiorGranicy, 6> OdbioryGranic = {{
    {0, &TStacja::TestowoW, "tw"},
    {1, &TStacja::TestowoZ, "tz"},
    {2, &TStacja::TestowoZ, "tz"},
    {3, &TStacja::Wilamowice, "wi"},
    {4, &TStacja::Wilamowice, "wi"},
    {5, &TStacja::VEZUZU, "tm"},
}};

// Where the movement reports hand trains over: a station hears the train approach, the crossing
// keeper corrects the track he listed it on.
class TStacjaDlaMeldunkow : public IStacjaMeldunkow {
 public:
  explicit TStacjaDlaMeldunkow(TStacja& s) : s_(s) {}
  void ZblizaniePociagu(TOdbiorcaZblizania p, const std::string& numer, int32_t tor) override {
    switch (p) {
      case TOdbiorcaZblizania::TestowoW: s_.TestowoW->ZblizaniePociagu(numer, tor); break;
      case TOdbiorcaZblizania::TestowoZ: s_.TestowoZ->ZblizaniePociagu(numer, tor); break;
      case TOdbiorcaZblizania::Wilamowice: s_.Wilamowice->ZblizaniePociagu(numer, tor); break;
      case TOdbiorcaZblizania::PostSKPTW: s_.PostSKPTW->KorektaToru(numer, tor); break;
    }
  }

 private:
  TStacja& s_;
};

}  // namespace

void TStacja::UtworzObslugeSkladow() {
  TSRK& s = *SRK1;
  s.OnPrzyjazd = [this](TSRK* e, int32_t n, const std::string& num, const std::string& sett) {
    SRK1Przyjazd(e, n, num, sett);
  };
  s.OnRozruch = [this](TSRK* e, int32_t n, bool el, float f, float m, bool& wygas, bool& defekt) {
    SRK1Rozruch(e, n, el, f, m, wygas, defekt);
  };
  stacjaMeldunkow_ = std::make_unique<TStacjaDlaMeldunkow>(*this);
  s.OnJazda = [this](TSRK* e, int32_t n, float v, const std::string& numer) {
    SRK1Jazda(e, n, v, numer);
  };
  auto& akcje = Widok->AkcjeSkladu;
  akcje[mPolacz] = [this] { Pocz1Click(); };
  akcje[mRozlacz] = [this] { Rozcz1Click(); };
  akcje[mRozlaczOdhamowane] = [this] { Rozczodhamowane1Click(); };
  akcje[mNazwa] = [this] { Nazwa1Click(); };
  akcje[mZahamujOdprzeg] = [this] { Zahamujodprzg1Click(); };
}

void TStacja::SRK1Jazda(TSRK*, int32_t n, float v, const std::string& numer) {
  bool rozkladowy = false;
  for (const TIndeksRozkladu& w : IndeksRozkladu) rozkladowy = rozkladowy || w.Numer == numer;
  Radio->UzbrojPunkty(n, v, numer, rozkladowy);
  PrzekazPociag(*stacjaMeldunkow_, n, v, numer);
}

void TStacja::SRK1Przyjazd(TSRK*, int32_t n, const std::string& num, const std::string&) {
  for (const TOdbiorGranicy& o : OdbioryGranic) {
    if (o.Granica != n) continue;
    (this->*o.Posterunek)->PrzyjazdPociagu(num, n);
    if (PotwierdzO) PotwierdzO(num, o.Kod);
    return;
  }
}

bool TStacja::LosujUsterke(float p) {
  if (Ustawienia.Usterki == 0) return false;
  const double poziom = Ustawienia.Usterki / 5.0;
  const float x = static_cast<float>(p * poziom * poziom * poziom);
  return Random(1000000000) < 1e9 * static_cast<double>(x);
}

void TStacja::SRK1Rozruch(TSRK*, int32_t, bool, float f, float m, bool& wygas, bool& defekt) {
  const float x = (f / 300.0f) * (f / 300.0f) * m;
  defekt = LosujUsterke(x / 600000.0f) || DefektNaZadanie;
  wygas = LosujUsterke(x / 40000.0f);
  DefektNaZadanie = false;
}

void TStacja::Pocz1Click() {
  const int32_t n = Widok->WybranySklad;
  if (SRK1->PredkoscSkladu(n) < 1.0f) SRK1->PolaczSklady(n, Widok->StronaLaczenia);
  Widok->WybranySklad = -1;
}

void TStacja::Rozcz1Click() {
  const int32_t n = Widok->WybranySklad;
  if (SRK1->PredkoscSkladu(n) == 0.0f) SRK1->RozlaczSklad(n, Widok->MiejsceRozlaczenia, true);
  Widok->WybranySklad = -1;
}

void TStacja::Rozczodhamowane1Click() {
  const int32_t n = Widok->WybranySklad;
  Widok->WybranySklad = -1;
  // A driven train on its way is not to be cut behind the driver's back.
  if (SRK1->PredkoscSkladu(n) != 0.0f && !SRK1->TestSkladuB(n) && SRK1->SkladZMaszynista(n)) return;
  SRK1->RozlaczSklad(n, Widok->MiejsceRozlaczenia, false);
}

}  // namespace lumo
