// The host's written orders: the blanks' model over the engine and the radio, the train menu's
// three order entries and the radio's three order buttons.
#include "app/core/TStacja.h"
#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "planview/StanWidoku.h"

namespace lumo {

void TStacja::UtworzRozkazy() {
  RozkazyPisemne = std::make_unique<TRozkazyPisemne>(*SRK1, *Radio, NumeryRozkazow,
                                                     [this] { return Ustawienia.Nazwisko; });
  auto& a = Widok->AkcjeSkladu;
  a[mRozkazO] = [this] { RozkazyPisemne->RozkazZWidoku(TRodzajRozkazu::O, Widok->WybranySklad); };
  a[mRozkazS] = [this] { RozkazyPisemne->RozkazZWidoku(TRodzajRozkazu::S, Widok->WybranySklad); };
  a[mRozkazN] = [this] { RozkazyPisemne->RozkazZWidoku(TRodzajRozkazu::N, Widok->WybranySklad); };
}

void TStacja::PrzyciskRozkazuRadia(int rodzaj) {
  if (rodzaj < 0 || rodzaj > 2) return;
  RozkazyPisemne->PrzyciskRadia(static_cast<TRodzajRozkazu>(rodzaj), Radio->NumerRadia);
}

}  // namespace lumo
