// The main window's tools: the faults menu and dialog, the plates and caps hung on the desk from
// its popup menu, and the new name of a train asked in the rename dialog.
#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/core/Usterki.h"
#include "app/ui/Dialogi.h"
#include "app/ui/OknaKomunikatow.h"
#include "app/ui/PulpitWidget.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm11.h"

namespace lumo {

// Made when first shown, it follows the faults from then on; the lists read them as they paint.
TForm11& TForm1::OknoUsterek() {
  if (!Form11) Form11 = new TForm11(*stacja_, this);
  return *Form11;
}

void TForm1::ZbudujNarzedzia() {
  TStacja& s = *stacja_;

  // Before "Pomoc", which stays the last menu.
  MenuUsterki = new QMenu(QStringLiteral("Usterki"), this);
  menuBar()->insertMenu(menuBar()->actions().back(), MenuUsterki);
  Usterki1 = MenuUsterki->addAction(QStringLiteral("Usterki..."));
  Generujlosowusterk1 = MenuUsterki->addAction(QStringLiteral("Generuj losową usterkę"));
  Symulujdefektpojazdutrakcyjnego1 = MenuUsterki->addAction(QStringLiteral("Symuluj defekt pojazdu trakcyjnego"));
  MenuUsterki->addSeparator();
  Wyczdzwonek1 = MenuUsterki->addAction(QStringLiteral("Wyłącz dzwonek"));
  Wyczdzwonek1->setCheckable(true);
  connect(MenuUsterki, &QMenu::aboutToShow, this, [this] { Wyczdzwonek1->setChecked(stacja_->Ustawienia.WylDzw); });
  connect(Usterki1, &QAction::triggered, this, [this] {
    TForm11& d = OknoUsterek();
    stacja_->Usterki->OdswiezUsterki();
    d.show();
    d.raise();
  });
  connect(Generujlosowusterk1, &QAction::triggered, this, [this] { Generujlosowusterk1Click(); });
  connect(Symulujdefektpojazdutrakcyjnego1, &QAction::triggered, this,
          [this] { Symulujdefektpojazdutrakcyjnego1Click(); });
  connect(Wyczdzwonek1, &QAction::triggered, this, [this] { Wyczdzwonek1Click(); });

  // The desk's plates and caps.
  Znaczniki = std::make_unique<TZnacznikiPulpitu>(*s.Pulpit);
  PopupMenu4 = new QMenu(this);
  Dodajtabliczk1 = PopupMenu4->addMenu(QStringLiteral("Dodaj tabliczkę"));
  for (int k = 0; k < static_cast<int>(Tabliczki.size()); ++k)
    connect(Dodajtabliczk1->addAction(QString::fromUtf8(Tabliczki[k])), &QAction::triggered, this,
            [this, k] { Znaczniki->DodajTabliczke(k); });
  Nakapturek1 = PopupMenu4->addAction(QStringLiteral("Nałóż kapturek"));
  Usutabliczk1 = PopupMenu4->addAction(QStringLiteral("Usuń tabliczkę/kapturek"));
  connect(Nakapturek1, &QAction::triggered, this, [this] { Znaczniki->NalozKapturek(); });
  connect(Usutabliczk1, &QAction::triggered, this, [this] { Znaczniki->UsunTabliczke(); });
  WidokPulpitu->installEventFilter(this);
  ScrollBoxPulpitu->viewport()->installEventFilter(this);

  // A train's new name, offered with its present one.
  s.PytajONazweSkladu = [this](std::string& nazwa) {
    TForm3& d = OknoNazwy();
    d.Edit1->setText(QString::fromStdString(nazwa));
    const bool ok = d.exec() == QDialog::Accepted;
    nazwa = d.Edit1->text().toStdString();
    return ok;
  };
}

bool TForm1::Zapytaj(const QString& pytanie) {
  if (Potwierdz) return Potwierdz(pytanie);
  return PytanieOkAnuluj(this, QStringLiteral("Potwierdzenie"), pytanie);
}

void TForm1::Generujlosowusterk1Click() {
  if (Zapytaj(QStringLiteral("Wygenerować losową usterkę?"))) stacja_->Usterki->LosowaUsterka();
}

void TForm1::Symulujdefektpojazdutrakcyjnego1Click() {
  if (Zapytaj(QStringLiteral("Zasymulować defekt pojazdu trakcyjnego?"))) stacja_->DefektNaZadanie = true;
}

void TForm1::Wyczdzwonek1Click() {
  stacja_->Ustawienia.WylDzw = !stacja_->Ustawienia.WylDzw;
  Wyczdzwonek1->setChecked(stacja_->Ustawienia.WylDzw);
}

void TForm1::PulpitMouseDown(int x, int y) {
  ScrollBoxPulpitu->setFocus();
  Znaczniki->PulpitMouseDown(x, y);
}

void TForm1::PulpitMouseUp(bool prawy, int x, int y) {
  const TMenuZnacznikow m = Znaczniki->PulpitMouseUp(prawy, x, y, PulpitWidget::KWcisniety());
  if (!m.Pokaz) return;
  Dodajtabliczk1->setEnabled(m.DodajTabliczke);
  Nakapturek1->setEnabled(m.NalozKapturek);
  Usutabliczk1->setEnabled(m.Usun);
  PopupMenu4->popup(WidokPulpitu->mapToGlobal(QPoint(m.X, m.Y)));
}

bool TForm1::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
  if (obiekt == ScrollBoxPulpitu->viewport() && zdarzenie->type() == QEvent::Wheel) {
    // The wheel moves the desk by a twentieth of its amount, up for a positive one.
    const auto* e = static_cast<QWheelEvent*>(zdarzenie);
    QScrollBar* pasek = ScrollBoxPulpitu->verticalScrollBar();
    pasek->setValue(pasek->value() - e->angleDelta().y() / 20);
    return true;
  }
  if (obiekt == WidokPulpitu) {
    if (zdarzenie->type() == QEvent::MouseButtonPress) {
      const auto* e = static_cast<QMouseEvent*>(zdarzenie);
      const QPoint p = e->position().toPoint();
      PulpitMouseDown(p.x(), p.y());
    } else if (zdarzenie->type() == QEvent::MouseButtonRelease) {
      const auto* e = static_cast<QMouseEvent*>(zdarzenie);
      const QPoint p = e->position().toPoint();
      // The desk takes the release first; the menu opens after it.
      const bool prawy = e->button() == Qt::RightButton;
      QMetaObject::invokeMethod(this, [this, prawy, p] { PulpitMouseUp(prawy, p.x(), p.y()); }, Qt::QueuedConnection);
    }
  }
  return QMainWindow::eventFilter(obiekt, zdarzenie);
}

}  // namespace lumo
