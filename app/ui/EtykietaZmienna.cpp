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

namespace {

// The last width a measure told, kept for the next label of the same font, least width and text:
// the clocks of the eight speed strips change together.
struct TOstatniaMiara {
  QString czcionka, tekst;
  int najmniejsza = -1, szerokosc = 0;
};
TOstatniaMiara ostatnia;

}  // namespace

void TEtykietaZmienna::Dopasuj() {
  if (!staly_) return;
  const QString czcionka = font().key();
  int w = ostatnia.szerokosc;
  if (ostatnia.najmniejsza != najmniejsza_ || ostatnia.tekst != text() || ostatnia.czcionka != czcionka) {
    // A label's size hint never falls below its least size, so the fixed label cannot tell the
    // width its text needs: a plain label never shown, with the same font, least width and text,
    // tells it.
    if (miara_.font() != font()) miara_.setFont(font());
    miara_.setText(text());
    w = std::max({najmniejsza_, miara_.sizeHint().width(), miara_.minimumSizeHint().width()});
    ostatnia = {czcionka, text(), najmniejsza_, w};
  }
  if (minimumWidth() != w || maximumWidth() != w) setFixedWidth(w);
}

}  // namespace lumo
