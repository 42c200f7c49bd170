// The main window's written orders: the three blanks shown as the orders' model asks, the radio
// box's order buttons, and "Archiwum rozkazów pisemnych..." in "Narzędzia".
#include <QAction>
#include <QMenu>

#include "app/ui/BlankietyRozkazow.h"
#include "app/ui/TForm1.h"
#include "app/ui/WidokRadia.h"
#include "comms/RozkazyPisemne.h"

namespace lumo {

void TForm1::ZbudujRozkazy(QMenu* narzedzia) {
  TRozkazyPisemne& model = *stacja_->RozkazyPisemne;
  Form4 = new TForm4(this);
  Form5 = new TForm5(this);
  Form6 = new TForm6(this);
  Form8 = new TForm8(model, this);
  model.OnPokazFormularz = [this](TRodzajRozkazu k, const TNaglowekRozkazu& n) {
    TBlankietRozkazu* b = k == TRodzajRozkazu::O ? static_cast<TBlankietRozkazu*>(Form4)
                          : k == TRodzajRozkazu::S ? static_cast<TBlankietRozkazu*>(Form5)
                                                   : static_cast<TBlankietRozkazu*>(Form6);
    return b->Pokaz(n, *stacja_->RozkazyPisemne);
  };
  WidokRadia1->OnRozkaz = [this](int k) { stacja_->PrzyciskRozkazuRadia(k); };
  narzedzia->addSeparator();
  Archiwumrozkazwpisemnych1 = narzedzia->addAction(QStringLiteral("Archiwum rozkazów pisemnych..."));
  connect(Archiwumrozkazwpisemnych1, &QAction::triggered, this, [this] { Form8->Archiwumrozkazwpisemnych1Click(); });
}

}  // namespace lumo
