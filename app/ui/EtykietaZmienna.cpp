#include "app/ui/EtykietaZmienna.h"

#include <algorithm>

namespace lumo {

TEtykietaZmienna::TEtykietaZmienna(int najmniejsza, QWidget* rodzic) : QLabel(rodzic), najmniejsza_(najmniejsza) {
  setMinimumWidth(najmniejsza);
  miara_.setMinimumWidth(najmniejsza);
}

void TEtykietaZmienna::UstawWysokoscWiersza(int wysokosc) {
  setFixedHeight(wysokosc);
  staly_ = true;
  Dopasuj();
}

void TEtykietaZmienna::UstawTekst(const QString& tekst) {
  if (text() == tekst) return;
  setText(tekst);
  Dopasuj();
}

void TEtykietaZmienna::Dopasuj() {
  if (!staly_) return;
  // A label's size hint never falls below its least size, so the fixed label cannot tell the width
  // its text needs: a plain label never shown, with the same font, least width and text, tells it.
  if (miara_.font() != font()) miara_.setFont(font());
  miara_.setText(text());
  const int w = std::max({najmniejsza_, miara_.sizeHint().width(), miara_.minimumSizeHint().width()});
  if (minimumWidth() != w || maximumWidth() != w) setFixedWidth(w);
}

}  // namespace lumo
