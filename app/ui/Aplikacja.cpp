#include "app/ui/Aplikacja.h"

#include <QThreadPool>
#include <cstdio>

#include "app/core/Dziennik.h"

namespace lumo {

TAplikacja::TAplikacja(int& argc, char** argv) : QApplication(argc, argv) {
  // Qt's painter hands every fill of more than about a hundred lines (a page's background, a
  // frame) to the shared thread pool in slices and waits for them. The window's pictures are
  // small beside that: spread over a thread for each core, the first showing alone started six
  // threads and spent more processor time on handing the slices over than on filling them. One
  // thread does the slices one after another, as the painter would; the pixels are the same.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
}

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
