/*
 * Loads one translator for the whole process and hands it to the application object, which owns it
 * and so must exist before the call.
 */
#include "app/ui/Tlumaczenia.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lumo {

bool ZaladujTlumaczeniaQt() {
  static QTranslator* tlumacz = nullptr;
  if (tlumacz) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  // "qt_pl" gathers the modules' files (qtbase_pl, qtmultimedia_pl ...) that are installed.
  if (!t->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qt"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  // Remembered only after a successful load, so a call after a failed one tries again.
  tlumacz = t;
  return true;
}

}  // namespace lumo
