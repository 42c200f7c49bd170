// The host's crossing-keeper post "Posterunek SKP": the post as the window describes it, its
// handlers wired to the engine, the line blocks and the telephone, and its step in the main
// procedure. (Its two detectors at the crossing reach it through the station's edges.)
#include "app/core/TStacja.h"
#include "app/core/PrzebiegiPrzejazdu.h"
#include "comms/ObslugaPosterunkuD.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "posts/TPostD.h"

namespace lumo {

namespace {

class TStacjaDlaPosterunkuD : public IStacjaPosterunkuD {
 public:
  explicit TStacjaDlaPosterunkuD(TStacja& s) : s_(s) {}
  void DodajLog(const std::string& kategoria, const std::string& tekst) override { s_.DodajLog(kategoria, tekst); }
  bool FlagaUtwSKP() override { return s_.FlagaUtwSKP; }
  bool BezTelKoniec() override { return s_.Ustawienia.BezTelKoniec; }
  // The keeper's sentence is worded by the telephone's phrase builder and queued on his line,
  // behind his introduction when he is the one calling.
  void PrzedstawSieD(const TWypowiedzD& w) override {
    if (s_.PrzedstawSieD) s_.PrzedstawSieD(w);
    if (!s_.Telefon) return;
    TTelefon& tel = *s_.Telefon;
    if (w.Otwiera) tel.OtworzRozmowe(LiniaPosterunkuD);
    std::string zdanie;
    if (w.Powtorzenie) {
      zdanie = tel.Powtorzenie(w.TekstPowtorzenia);
    } else {
      TPolaTel p;
      p.Kod = w.Kod;
      p.Numer = w.Numer;
      p.Tor = w.Tor;
      p.Nazwa = w.Nazwa;
      p.Nazwa2 = w.Nazwisko;
      zdanie = tel.WzorTel(p);
    }
    tel.PrzedstawSieD(LiniaPosterunkuD, SkrotPosterunkuD, NazwaPosterunkuD, s_.PostSKPTW.get(), zdanie, w.Numer,
                      "", w.F1, w.F2, w.F3);
  }

 private:
  TStacja& s_;
};

}  // namespace

void TStacja::UtworzPosterunekD() {
  PostSKPTW = std::make_unique<TPostD>();
  TPostD& p = *PostSKPTW;
  p.OpoznienieP = 0;
  p.OpoznienieN = 0;
  p.SetTory("1,2");
  p.NumGl = 0;
  p.SetRogatkiL("4,5");
  p.SetRogatkiP("2,3");
  p.CzasPracyRg = 8.0f;
  p.SetSygnD("4,5,6,7");
  p.WymogPodaniaToru = false;
  stacjaPosterunkuD_ = std::make_unique<TStacjaDlaPosterunkuD>(*this);
  ObslugaPosterunkuD = std::make_unique<TObslugaPosterunkuD>(*SRK1, *BLC1L, *EAP2L, *stacjaPosterunkuD_);
  ObslugaPosterunkuD->Podlacz(p);
}

void TStacja::KrokPosterunkuD(int32_t dt, double czas) {
  // The keeper keeps his closed barriers down while a route over his crossing wants them; asked
  // afresh before each of his steps, so he lifts them once its train has cleared the crossing.
  FlagaUtwSKP = PrzebiegiPrzejazdu && Zaleznosci && PrzebiegiPrzejazdu->TrzymajRogatki(*SRK1, *Zaleznosci);
  PostSKPTW->Krok(dt, czas);
}

}  // namespace lumo
