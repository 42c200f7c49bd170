// The host's level crossings and edges: the automatic crossing at km 69.708 as the window
// describes it, stepped in the main procedure's section "SSP"; its monitoring panel on the page
// "RASP-UZK", prepared at start-up and ticked in the section "UZK"; and the handlers of the
// engine's boundary detectors, axle sensors and road-signal lamps.
#include "app/core/TStacja.h"
#include "app/core/Usterki.h"
#include "comms/ObslugaPrzejazdu.h"
#include "engine/TSRK.h"
#include "interlocking/Krawedzie.h"
#include "interlocking/StanUZK.h"
#include "panel/Pulpit.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"
#include "posts/TPostD.h"
#include "posts/TSSP.h"

namespace lumo {

void TStacja::UtworzPrzejazd() {
  KM_69_708 = std::make_unique<TSSP>();
  TSSP& k = *KM_69_708;
  k.Typ = TSSP::TypZnakPredkosci;
  k.OpoznZmk = 8.0f;
  k.OpoznOtw = 0.0f;
  k.OpoznToP = 3.0f;
  k.CzasPracyRg = 8.0f;
  k.SygnD = "8,9";
  k.Czujniki1 = "12,14,16";
  k.Czujniki2 = "15,11,13";
  // The crossing on the branch has its device described but nothing wired to it.
  KM_1_044 = std::make_unique<TSSP>();
  KM_1_044->Typ = TSSP::TypZnakPredkosci;
  KM_1_044->SygnD = "0,1";

  StanUZK = std::make_unique<TStanUZK>();
  // The panel watches the road signals of the crossing at km 69.708.
  StanUZK->Sloty[0].Sygnaly = k.SygnD;
  ObslugaPrzejazdu = std::make_unique<TObslugaPrzejazdu>(*SRK1, *erp5p, *StanUZK, k);
  ObslugaPrzejazdu->Podlacz();
  ObslugaPrzejazdu->OnLosujUsterke = [this](float p) { return LosujUsterke(p); };
  ObslugaPrzejazdu->OnOdswiezUsterki = [this] { Usterki->OdswiezUsterki(); };

  TUrzadzeniaKrawedzi u;
  u.TestowoW = TestowoW.get();
  u.TestowoZ = TestowoZ.get();
  u.Wilamowice = Wilamowice.get();
  u.VEZUZU = VEZUZU.get();
  u.BLC1W = BLC1W.get();
  u.BLC1Z = BLC1Z.get();
  u.BLC2Z = BLC2Z.get();
  u.BLC1L = BLC1L.get();
  u.EAP2L = EAP2L.get();
  u.KM_69_708 = &k;
  u.StanUZK = StanUZK.get();
  Krawedzie = std::make_unique<TKrawedzieStacji>(*SRK1, u);
  TKrawedzieStacji& kr = *Krawedzie;
  kr.OnLog = [this](const std::string& kategoria, const std::string& tekst) { DodajLog(kategoria, tekst); };
  kr.OnZmianaEONSKP = [this](int32_t tor, bool pw1, bool pw2, bool w1, bool w2, const std::string& tekst) {
    PostSKPTW->ZmianaEON(0, tor, 0, pw1, pw2, w1, w2, tekst);
  };

  // Whatever else listens to these reports keeps hearing them.
  TSRK& s = *SRK1;
  s.OnZmianaEON = [&kr, dalej = s.OnZmianaEON](TSRK* e, int32_t n, bool pw1, bool pw2, bool w1, bool w2) {
    kr.SRK1ZmianaEON(e, n, pw1, pw2, w1, w2);
    if (dalej) dalej(e, n, pw1, pw2, w1, w2);
  };
  s.OnCzujnik = [&kr, dalej = s.OnCzujnik](TSRK* e, int32_t n, float v) {
    kr.SRK1Czujnik(e, n, v);
    if (dalej) dalej(e, n, v);
  };
  s.OnKnSygnDrogK1 = [&kr, dalej = s.OnKnSygnDrogK1](TSRK* e, int32_t n, bool st) {
    kr.SRK1KnSygnDrogK1(e, n, st);
    if (dalej) dalej(e, n, st);
  };
  s.OnKnSygnDrogK2 = [&kr, dalej = s.OnKnSygnDrogK2](TSRK* e, int32_t n, bool st) {
    kr.SRK1KnSygnDrogK2(e, n, st);
    if (dalej) dalej(e, n, st);
  };
}

void TStacja::PrzygotujPanelUZK(std::vector<TKomunikat>& komunikaty) {
  auto tekst = TekstZasobu("ERP5", RodzajUkladuPulpitu);
  if (!tekst) return;
  try {
    TloPulpitu(*StanUZK, *erp5p, PodzielNaLinie(*tekst), 50, KolorPowierzchniPrzycisku);
  } catch (const TBladUkladu& e) {
    // The panel is left as it was; the program goes on without it.
    const std::string opis = std::string("Nie można wczytać układu pulpitu „ERP5”: ") + e.what();
    DodajLog("ERR", opis);
    komunikaty.push_back({"Pulpit", opis});
  }
}

void TStacja::KrokPrzejazdu(int32_t dt) { KM_69_708->Krok(dt); }

void TStacja::KrokUZK(int32_t dt) {
  MigajLampki(*StanUZK, *erp5p, dt, SRK1->Czas(), SRK1->Tempo, TFaleUZK{},
              [this](int n) { GrajDzwiek(n); }, [this](int n) { ZatrzymajDzwiek(n); });
}

}  // namespace lumo
