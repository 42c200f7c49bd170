// The host's line blocks: the five devices as the window describes them, their handlers wired to
// the desk, the engine and the rest of the station, and their steps in the main procedure.
#include "app/core/TStacja.h"
#include "comms/ObslugaBlokad.h"
#include "engine/TSRK.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// What the block handlers ask of the station. The routes and the held desk buttons answer here
// as a station at rest does until they are built: no route set, no button held. The neighbours'
// entry signals are their posts' own.
class TStacjaDlaBlokad : public IStacjaBlokad {
 public:
  explicit TStacjaDlaBlokad(TStacja& s) : s_(s) {}
  bool FlagaPrzebiegu(int32_t) override { return false; }
  bool PrzyciskWyciagnietyDosc(int32_t) override { return false; }
  bool StanSemWj(TPosterunekBlokady p, int32_t tor) override {
    const TPostR* post = p == TPosterunekBlokady::TestowoW   ? s_.TestowoW.get()
                         : p == TPosterunekBlokady::TestowoZ ? s_.TestowoZ.get()
                                                             : s_.Wilamowice.get();
    return post && post->StanSemWj(tor);
  }
  void Przebiegi() override {}
  void OdswiezTrzymane(int32_t) override {}
  void UstawZadanieDzwonka(int32_t slot, bool b) override { Ustaw(s_.ZadaniaDzwonka, slot, b); }
  void UstawZadanieLampki(int32_t slot, bool b) override { Ustaw(s_.ZadaniaLampki, slot, b); }

 private:
  static void Ustaw(std::array<uint8_t, 8>& zadania, int32_t slot, bool b) {
    if (slot >= 0 && slot < static_cast<int32_t>(zadania.size())) zadania[slot] = b;
  }
  TStacja& s_;
};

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

void TStacja::KrokBlokad(int32_t dt) {
  BLC1W->Krok(dt);
  BLC1Z->Krok(dt);
  BLC2Z->Krok(dt);
  BLC1L->Krok(dt);
  EAP2L->Krok(dt);
}

}  // namespace lumo
