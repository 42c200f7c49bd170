// The handlers of the level crossing at km 69.708 and of its monitoring panel.
#include "comms/ObslugaPrzejazdu.h"

#include "engine/TSRK.h"
#include "interlocking/StanUZK.h"
#include "panel/Pulpit.h"
#include "posts/TSSP.h"

namespace lumo {

namespace {

// A system fault of the crossing comes and goes this rarely with a warning's start or end.
constexpr float SzansaUsterkiSystemu = 0.00025f;
constexpr int LicznikLW = 0;
constexpr int LampaU = 1;

}  // namespace

TObslugaPrzejazdu::TObslugaPrzejazdu(TSRK& srk, TPulpit& panel, TStanUZK& stan, TSSP& km69708)
    : SRK1(srk), erp5p(panel), StanUZK(stan), KM_69_708(km69708) {}

void TObslugaPrzejazdu::Podlacz() {
  TSSP& k = KM_69_708;
  k.OnSprSygnDrog = [this](TSSP* s, int32_t n) { return KM_69_708SprSygnDrog(s, n); };
  k.OnSprUsterkaSDA = [this](TSSP* s, int32_t n) { return KM_69_708SprUsterkaSDA(s, n); };
  k.OnSprUsterkaSDB = [this](TSSP* s, int32_t n) { return KM_69_708SprUsterkaSDB(s, n); };
  k.OnSterSD = [this](TSSP* s, int32_t n, bool zmk) { KM_69_708SterSD(s, n, zmk); };
  k.OnUZK = [this](TSSP* s, const TRaportUZK& r) { KM_69_708UZK(s, r); };
  erp5p.OnWcisn = [this](TPulpit* p, int n) { WcisnietoERP(p, n); };
  erp5p.OnZwoln = [this](TPulpit* p, int n) { ZwolnionoERP(p, n); };
}

bool TObslugaPrzejazdu::KM_69_708SprSygnDrog(TSSP*, int32_t n) {
  bool a = false, b = false;
  SRK1.StanSygnDrog(n, a, b);
  return a || b;
}

bool TObslugaPrzejazdu::KM_69_708SprUsterkaSDA(TSSP*, int32_t n) { return SRK1.UsterkaSDA(n); }
bool TObslugaPrzejazdu::KM_69_708SprUsterkaSDB(TSSP*, int32_t n) { return SRK1.UsterkaSDB(n); }

void TObslugaPrzejazdu::KM_69_708SterSD(TSSP*, int32_t n, bool zmk) { SRK1.SterujSD(n, zmk, zmk, true); }

void TObslugaPrzejazdu::KM_69_708UZK(TSSP*, const TRaportUZK& r) {
  StanUZK.UstawUZK(r.os, r.ust1 || r.ust2, SRK1.Czas());
  if (r.os == r.popos || !OnLosujUsterke || !OnLosujUsterke(SzansaUsterkiSystemu)) return;
  if (KM_69_708.UstSys())
    KM_69_708.KasujUstSys();
  else
    KM_69_708.UstawUstSys();
  if (OnOdswiezUsterki) OnOdswiezUsterki();
}

void TObslugaPrzejazdu::WcisnietoERP(TPulpit*, int n) {
  switch (n) {
    case PrzyciskW:
      erp5p.UstawKlatke(AnimacjaW, 1);
      // The fault acknowledged: 'LW' counts once the crossing is quiet again.
      if (StanUZK.usterka) {
        erp5p.NapnijLicznik(LicznikLW);
        StanUZK.zliczenie = true;
        KM_69_708.Zeruj();
        if (!StanUZK.trzymajUsterke) KM_69_708.KasujUstSys();
      }
      break;
    case PrzyciskU:
      erp5p.UstawKlatke(AnimacjaU, 1);
      // The lamp test lights 'U' again unless a fault keeps it out.
      if (!StanUZK.usterka) erp5p.ZapalSLight(LampaU);
      break;
    case PrzyciskWD:
      erp5p.UstawKlatke(AnimacjaD, 0);
      StanUZK.przelacznikDzwonka = false;
      break;
    case PrzyciskOD:
      erp5p.UstawKlatke(AnimacjaD, 1);
      StanUZK.przelacznikDzwonka = true;
      break;
    default: break;
  }
}

void TObslugaPrzejazdu::ZwolnionoERP(TPulpit*, int n) {
  if (n == PrzyciskW) erp5p.UstawKlatke(AnimacjaW, 0);
  if (n == PrzyciskU) erp5p.UstawKlatke(AnimacjaU, 0);
}

}  // namespace lumo
