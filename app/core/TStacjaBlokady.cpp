// The host's line blocks: the five devices as the window describes them, their handlers wired to
// the desk, the engine and the interlocking, the interlocking's questions and commands carried to
// the device of each line, and their steps in the main procedure.
#include "app/core/TStacja.h"
#include "comms/ObslugaBlokad.h"
#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// What the block handlers ask of the station: the interlocking answers for the routes and the held
// desk buttons and keeps the bell and alarm-lamp requests its tick sounds and lights. The
// neighbours' entry signals are their posts' own.
class TStacjaDlaBlokad : public IStacjaBlokad {
 public:
  explicit TStacjaDlaBlokad(TStacja& s) : s_(s) {}
  bool FlagaPrzebiegu(int32_t k) override {
    return k >= 0 && k < TZaleznosci::LiczbaPrzebiegow &&
           Z().FlagiPrzebiegow[k][TZaleznosci::Ustawiony] != 0;
  }
  bool PrzyciskWyciagnietyDosc(int32_t n) override { return Z().PrzyciskWyciagnietyDosc(n); }
  bool StanSemWj(TPosterunekBlokady p, int32_t tor) override {
    const TPostR* post = p == TPosterunekBlokady::TestowoW   ? s_.TestowoW.get()
                         : p == TPosterunekBlokady::TestowoZ ? s_.TestowoZ.get()
                                                             : s_.Wilamowice.get();
    return post && post->StanSemWj(tor);
  }
  void Przebiegi() override { Z().Przebiegi(); }
  void OdswiezTrzymane(int32_t n) override { Z().OdswiezTrzymane(n); }
  void UstawZadanieDzwonka(int32_t slot, bool b) override { Ustaw(Z().ZadaniaDzwonka, slot, b); }
  void UstawZadanieLampki(int32_t slot, bool b) override { Ustaw(Z().ZadaniaLampki, slot, b); }

 private:
  // The devices are made before the interlocking but report only from the main procedure, which
  // runs once the whole station stands.
  TZaleznosci& Z() { return *s_.Zaleznosci; }
  static void Ustaw(std::array<uint8_t, 8>& zadania, int32_t slot, bool b) {
    if (slot >= 0 && slot < static_cast<int32_t>(zadania.size())) zadania[slot] = b;
  }
  TStacja& s_;
};

using O = TOperacjaBlokowa;

// An operation of the interlocking on a semi-automatic block; its answer where it has one. The
// block has no request of its own (`Wbl`): such an operation does nothing.
bool Operacja(TBLC& b, TOperacjaBlokowa op) {
  switch (op) {
    case O::Po1: b.Po1(); break;
    case O::Ko1: return b.Ko1();
    case O::Poz1: b.Poz1(); break;
    case O::WcisnKo1: b.WcisnKo1(); break;
    case O::dKo1: b.dKo1(); break;
    case O::WycKo1: b.WycKo1(); break;
    case O::PuscPwl1: b.PuscPwl1(); break;
    case O::NapnijPwl1: b.NapnijPwl1(); break;
    case O::KasujPwl1: b.KasujPwl1(); break;
    case O::KasujPwl2: b.KasujPwl2(); break;
    case O::ZmObw1: b.ZmObw1(); break;
    case O::UstawZ1: b.UstawZ1(); break;
    case O::Wbl1:
    case O::oWbl1: break;
  }
  return false;
}

// The same on the relay block, which has no start block and no held Pwl of its own.
bool Operacja(TEap& e, TOperacjaBlokowa op) {
  switch (op) {
    case O::Wbl1: return e.Wbl1();
    case O::oWbl1: return e.oWbl1();
    case O::Poz1: e.Poz1(); break;
    case O::Ko1: return e.Ko1();
    case O::KasujPwl1: e.KasujPwl1(); break;
    case O::dKo1: e.dKo1(); break;
    case O::ZmObw1: e.ZmObw1(); break;
    case O::UstawZ1: e.UstawZ1(); break;
    case O::Po1:
    case O::WcisnKo1:
    case O::WycKo1:
    case O::PuscPwl1:
    case O::NapnijPwl1:
    case O::KasujPwl2: break;
  }
  return false;
}

}  // namespace

void TStacja::UtworzBlokady() {
  BLC1W = std::make_unique<TBLC>();
  BLC1Z = std::make_unique<TBLC>();
  BLC2Z = std::make_unique<TBLC>();
  BLC1L = std::make_unique<TBLC>();
  EAP2L = std::make_unique<TEap>();
  for (TBLC* b : {BLC1W.get(), BLC1Z.get(), BLC2Z.get(), BLC1L.get()}) b->TBlok = 2.0f;
  // Track 1 towards Testowo Zachodnie keeps its permission at the neighbour's end.
  BLC1Z->Odwr = true;
  stacjaBlokad_ = std::make_unique<TStacjaDlaBlokad>(*this);
  ObslugaBlokad = std::make_unique<TObslugaBlokad>(*SRK1, *Pulpit, *stacjaBlokad_);
  ObslugaBlokad->Podlacz(*BLC1W, *BLC1Z, *BLC2Z, *BLC1L, *EAP2L);
}

TBLC* TStacja::BlokadaLinii(TUrzadzenieBlokowe u) const {
  switch (u) {
    case TUrzadzenieBlokowe::BLC1W: return BLC1W.get();
    case TUrzadzenieBlokowe::BLC1Z: return BLC1Z.get();
    case TUrzadzenieBlokowe::BLC2Z: return BLC2Z.get();
    case TUrzadzenieBlokowe::BLC1L: return BLC1L.get();
    case TUrzadzenieBlokowe::EAP2L: break;
  }
  return nullptr;
}

void TStacja::PodlaczBlokadyDoZaleznosci() {
  TZaleznosci& z = *Zaleznosci;
  // Every question and command goes to the device of the line it names: the relay block on
  // track 2 towards Wilamowice, a semi-automatic block on every other line.
  z.OnBlokada = [this](TUrzadzenieBlokowe u, TOperacjaBlokowa op) {
    TBLC* b = BlokadaLinii(u);
    return b ? Operacja(*b, op) : Operacja(*EAP2L, op);
  };
  z.OnSemWyj1 = [this](TUrzadzenieBlokowe u, bool w) {
    if (TBLC* b = BlokadaLinii(u))
      b->SemWyj1(w);
    else
      EAP2L->SemWyj1(w);
  };
  z.OnSprMO1 = [this](TUrzadzenieBlokowe u) {
    const TBLC* b = BlokadaLinii(u);
    return b ? b->SprMO1() : EAP2L->SprMO1();
  };
  z.OnSprMP1 = [this](TUrzadzenieBlokowe u) {
    const TBLC* b = BlokadaLinii(u);
    return b ? b->SprMP1() : EAP2L->SprMP1();
  };
  // Wilamowice learns of the request for its track and of its withdrawal from the relay block.
  z.OnBlokadaPosterunku = [this](int tor, bool wbl) {
    if (!Wilamowice) return;
    if (wbl)
      Wilamowice->BlokadaWbl(tor);
    else
      Wilamowice->BlokadaOWbl(tor);
  };
}

void TStacja::KrokBlokad(int32_t dt) {
  BLC1W->Krok(dt);
  BLC1Z->Krok(dt);
  BLC2Z->Krok(dt);
  BLC1L->Krok(dt);
  EAP2L->Krok(dt);
}

}  // namespace lumo
