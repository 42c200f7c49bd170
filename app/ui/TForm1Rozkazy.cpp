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
  // The blanks are many fields each, and most runs show none of them: each is made when first
  // shown.
  stacja_->RozkazyPisemne->OnPokazFormularz = [this](TRodzajRozkazu k, const TNaglowekRozkazu& n) {
    TBlankietRozkazu* b = nullptr;
    if (k == TRodzajRozkazu::O) {
      if (!Form4) Form4 = new TForm4(this);
      b = Form4;
    } else if (k == TRodzajRozkazu::S) {
      if (!Form5) Form5 = new TForm5(this);
      b = Form5;
    } else {
      if (!Form6) Form6 = new TForm6(this);
      b = Form6;
    }
    return b->Pokaz(n, *stacja_->RozkazyPisemne);
  };
  WidokRadia1->OnRozkaz = [this](int k) { stacja_->PrzyciskRozkazuRadia(k); };
  narzedzia->addSeparator();
  Archiwumrozkazwpisemnych1 = narzedzia->addAction(QStringLiteral("Archiwum rozkazów pisemnych..."));
  connect(Archiwumrozkazwpisemnych1, &QAction::triggered, this, [this] { ArchiwumRozkazow().Archiwumrozkazwpisemnych1Click(); });
}

TForm8& TForm1::ArchiwumRozkazow() {
  if (!Form8) Form8 = new TForm8(*stacja_->RozkazyPisemne, this);
  return *Form8;
}

}  // namespace lumo
