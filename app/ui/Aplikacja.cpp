#include "app/ui/Aplikacja.h"

#include <cstdio>

#include "app/core/Dziennik.h"

namespace lumo {

TAplikacja::TAplikacja(int& argc, char** argv) : QApplication(argc, argv) {}

TAplikacja* TAplikacja::Biezaca() { return dynamic_cast<TAplikacja*>(QCoreApplication::instance()); }

bool TAplikacja::notify(QObject* odbiorca, QEvent* zdarzenie) {
  try {
    return QApplication::notify(odbiorca, zdarzenie);
  } catch (const std::exception& e) {
    Wyjatek(&e);
  } catch (...) {
    Wyjatek(nullptr);
  }
  return false;
}

void TAplikacja::Wyjatek(const std::exception* e) {
  if (OnWyjatek) {
    // The report itself must not throw out of here: that would end the program after all.
    try {
      OnWyjatek(e);
      return;
    } catch (...) {
    }
  }
  std::fprintf(stderr, "lumo: nastąpiło wykolejenie programu w obsłudze zdarzenia%s.\n", OpisWyjatku(e).c_str());
}

}  // namespace lumo
