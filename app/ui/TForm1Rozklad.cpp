// The main window's paperwork: the page "Rozkład jazdy", the extra-train entries of "Narzędzia"
// with their dialogs, and the export of the timetable to an HTML page.
#include <QAction>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>

#include "app/core/EksportHtml.h"
#include "app/ui/DialogiRozkladu.h"
#include "app/ui/OknaKomunikatow.h"
#include "app/ui/StronaRozkladu.h"
#include "app/ui/TForm1.h"

namespace lumo {

namespace {
// A zero-based index into obszary_, so the fifth entry. It has to change if the pages are
// reordered.
constexpr int StronaRozkladuJazdy = 4;
}

// The page must already have its layout, and adding the widget there makes the page its owner.
void TForm1::ZbudujRozklad() {
  StronaRozkladu1 = new TStronaRozkladu(*stacja_);
  obszary_[StronaRozkladuJazdy]->layout()->addWidget(StronaRozkladu1);
}

// Made at the first use and then kept as a child of the main window, so later calls get the same
// dialog back.
TForm12& TForm1::OknoPrzyjazdu() {
  if (!Form12) Form12 = new TForm12(*stacja_, this);
  return *Form12;
}

TForm13& TForm1::OknoOdjazdu() {
  if (!Form13) Form13 = new TForm13(*stacja_, this);
  return *Form13;
}

void TForm1::ZbudujMenuRozkladu(QMenu* narzedzia) {
  narzedzia->addSeparator();
  for (TWpisDodatkowy w : {TWpisDodatkowy::LokomotywaElektryczna, TWpisDodatkowy::LokomotywaSpalinowa,
                           TWpisDodatkowy::Drezyna, TWpisDodatkowy::PociagSieciowy}) {
    QAction* a = narzedzia->addAction(QString::fromUtf8(OpisWpisu(w).Menu));
    // The entry is captured by value, since the loop variable is gone when the menu is used.
    connect(a, &QAction::triggered, this, [this, w] { PrzyslijPociag(static_cast<int>(w)); });
  }
  QAction* odjazd = narzedzia->addAction(QStringLiteral("Uruchomienie nieplanowego pociągu..."));
  connect(odjazd, &QAction::triggered, this, [this] { Uruchomienienieplanowegopocigu1Click(); });
  narzedzia->addSeparator();
  Zapiszrozkadjazdydopliku1 = narzedzia->addAction(QStringLiteral("Zapisz rozkład jazdy do pliku..."));
  connect(Zapiszrozkadjazdydopliku1, &QAction::triggered, this, [this] { Zapiszrozkadjazdydopliku1Click(); });
}

// The result of exec is ignored: OknoOk in the station tells whether the entry was accepted. It is
// cleared just before, or a true left by an earlier dialog would make a cancelled one count. The
// dialog outlives exec, so Dane can still be read afterwards.
void TForm1::PrzyslijPociag(int wpis) {
  const auto w = static_cast<TWpisDodatkowy>(wpis);
  TForm12& d = OknoPrzyjazdu();
  d.Ustaw(stacja_->PrzygotujPrzyjazd(w));
  stacja_->OknoOk = false;
  d.exec();
  if (!stacja_->OknoOk) return;
  stacja_->DodajPrzyjazd(w, d.Dane());
}

// Keeps the same order as PrzyslijPociag: fill, clear OknoOk, run, test.
void TForm1::Uruchomienienieplanowegopocigu1Click() {
  TForm13& d = OknoOdjazdu();
  d.Ustaw(stacja_->PrzygotujOdjazd());
  stacja_->OknoOk = false;
  d.exec();
  if (!stacja_->OknoOk) return;
  stacja_->DodajOdjazd(d.Dane());
}

void TForm1::Zapiszrozkadjazdydopliku1Click() {
  const QString filtrHtml = QStringLiteral("*.html (*.html)");
  auto okno = OknoPliku(this, QStringLiteral("Zapisz rozkład jazdy do pliku"), {},
                        filtrHtml + QStringLiteral(";;*.* (*)"), true);
  if (okno->exec() != QDialog::Accepted || okno->selectedFiles().isEmpty()) return;
  const QString nazwa = okno->selectedFiles().front();
  // The export name may differ from the one picked, depending on the chosen filter. The question
  // about overwriting is therefore asked here, for the final name.
  const QString plik =
      QString::fromStdString(NazwaPlikuEksportu(nazwa.toStdString(), okno->selectedNameFilter() == filtrHtml));
  if (QFileInfo::exists(plik) &&
      !PytanieOkAnuluj(this, QStringLiteral("Eksport rozkładu"), QStringLiteral("Wybrany plik istnieje. Nadpisać?")))
    return;
  stacja_->EksportujRozklad(plik.toStdString());
}

}  // namespace lumo
