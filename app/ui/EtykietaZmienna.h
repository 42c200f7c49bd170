#pragma once
// A label whose text changes while the program runs (the clock of a speed strip, the speed of the
// followed train), standing in a row of fixed height. A plain label asks the window to lay itself
// out again at every new text, and the page's tab widget then paints the whole window anew: once a
// second for the clock. Once it knows its row's height, this label keeps its size fixed at what
// the row's layout would give it (the row's height, its text's width but never less than its
// least width), and changes it only when a new text needs another width; so a label in its place
// looks and sits exactly as a plain one.
#include <QLabel>

namespace lumo {

class TEtykietaZmienna : public QLabel {
 public:
  explicit TEtykietaZmienna(int najmniejsza = 0, QWidget* rodzic = nullptr);
  // The height of the row it stands in: from now on its size is fixed.
  void UstawWysokoscWiersza(int wysokosc);
  // A new text, the size following only a new width.
  void UstawTekst(const QString& tekst);

 private:
  void Dopasuj();
  int najmniejsza_;
  bool staly_ = false;
  QLabel miara_;
};

}  // namespace lumo
