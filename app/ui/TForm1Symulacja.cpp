// The menu "Symulacja" of the main window and its closing question: the entries call the host's
// menu (app/core/MenuSymulacji.h), which asks its questions and picks its files through the boxes
// and dialogs made here.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include "app/core/Foldery.h"
#include "app/core/MenuSymulacji.h"
#include "app/ui/OknaKomunikatow.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm7.h"

namespace lumo {

namespace {

const QString FiltrStanu = QStringLiteral("Stan symulacji (*.sav);;*.* (*)");

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A question box with the question icon and the buttons named in the program's language.
TOdpowiedz PytanieOkna(QWidget* rodzic, const TPytanie& p) {
  QMessageBox okno(QMessageBox::Question, Q(p.Tytul), Q(p.Tekst), QMessageBox::NoButton, rodzic);
  std::vector<std::pair<QPushButton*, TOdpowiedz>> przyciski;
  auto dodaj = [&](const char* napis, QMessageBox::ButtonRole rola, TOdpowiedz odp) {
    przyciski.emplace_back(okno.addButton(QString::fromUtf8(napis), rola), odp);
  };
  if (p.Przyciski == TPrzyciskiPytania::OkAnuluj) {
    dodaj("OK", QMessageBox::AcceptRole, TOdpowiedz::Ok);
  } else {
    dodaj("Tak", QMessageBox::YesRole, TOdpowiedz::Tak);
    dodaj("Nie", QMessageBox::NoRole, TOdpowiedz::Nie);
  }
  dodaj("Anuluj", QMessageBox::RejectRole, TOdpowiedz::Anuluj);
  okno.setDefaultButton(przyciski.front().first);
  okno.setEscapeButton(przyciski.back().first);
  NaWierzchOkienProgramu(okno);
  okno.exec();
  for (const auto& [przycisk, odp] : przyciski)
    if (okno.clickedButton() == przycisk) return odp;
  return TOdpowiedz::Anuluj;
}

}  // namespace

void TForm1::ZbudujMenuSymulacji() {
  MenuSymulacja = menuBar()->addMenu(QStringLiteral("Symulacja"));
  for (size_t n = 0; n < WpisyStartowe.size(); ++n) {
    Rozpocznijod[n] = MenuSymulacja->addAction(QString::fromUtf8(WpisyStartowe[n].Napis));
    connect(Rozpocznijod[n], &QAction::triggered, this,
            [this, n] { stacja_->MenuSymulacji->Rozpocznijod(static_cast<int>(n)); });
  }
  MenuSymulacja->addSeparator();
  Zapiszstansymulacji1 = MenuSymulacja->addAction(QStringLiteral("Zapisz stan symulacji"));
  Zapiszstansymulacji1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Zapiszstansymulacjijako1 = MenuSymulacja->addAction(QStringLiteral("Zapisz stan symulacji jako..."));
  Wczytajstansymulacji1 = MenuSymulacja->addAction(QStringLiteral("Wczytaj stan symulacji..."));
  MenuSymulacja->addSeparator();
  Zakocz1 = MenuSymulacja->addAction(QStringLiteral("Zakończ"));
  connect(Zapiszstansymulacji1, &QAction::triggered, this, [this] { stacja_->MenuSymulacji->Zapiszstansymulacji1Click(); });
  connect(Zapiszstansymulacjijako1, &QAction::triggered, this,
          [this] { stacja_->MenuSymulacji->Zapiszstansymulacjijako1Click(); });
  connect(Wczytajstansymulacji1, &QAction::triggered, this,
          [this] { stacja_->MenuSymulacji->Wczytajstansymulacji1Click(); });
  connect(Zakocz1, &QAction::triggered, this, &QWidget::close);
}

void TForm1::PodlaczMenuSymulacji() {
  TStacja& s = *stacja_;
  TMenuSymulacji& m = *s.MenuSymulacji;
  m.Pytaj = [this](const TPytanie& p) { return PytanieOkna(this, p); };
  // The dialogs start in the saves folder until a name has been chosen (the save dialog makes the
  // folder first); overwriting is asked by the menu itself, once the extension is known.
  auto poczatek = [this](const std::string& plik, bool zapis) {
    return Q(plik.empty() ? FolderDialogu(stacja_->FolderZapisow(), zapis, QDir::homePath().toStdString()) : plik);
  };
  m.WybierzPlikZapisu = [this, poczatek](std::string& plik) {
    const QString wybrany = WybierzPlik(this, QStringLiteral("Zapisz stan symulacji"), poczatek(plik, true), FiltrStanu, true);
    if (wybrany.isEmpty()) return false;
    plik = wybrany.toStdString();
    return true;
  };
  m.WybierzPlikOdczytu = [this, poczatek](std::string& plik) {
    const QString wybrany =
        WybierzPlik(this, QStringLiteral("Wczytaj stan symulacji"), poczatek(plik, false), FiltrStanu, false);
    if (wybrany.isEmpty()) return false;
    plik = wybrany.toStdString();
    return true;
  };
  s.OnWylaczonoAutozapis = [this] {
    if (Form7) Form7->CheckBox5->setChecked(false);
  };
  s.OnCzekanieNaZapis = [this](const TKomunikat* k, bool koniec) { CzekanieNaZapis(k, koniec); };
}

void TForm1::CzekanieNaZapis(const TKomunikat* komunikat, bool koniec) {
  if (koniec) {
    delete oknoCzekania_;
    oknoCzekania_ = nullptr;
    return;
  }
  if (komunikat && !oknoCzekania_) {
    // A busy bar without a button: there is nothing to cancel, the file is the disk's now.
    oknoCzekania_ = new QProgressDialog(Q(komunikat->Tekst), QString(), 0, 0, this);
    oknoCzekania_->setWindowTitle(Q(komunikat->Tytul));
    oknoCzekania_->setCancelButton(nullptr);
    oknoCzekania_->setWindowModality(Qt::ApplicationModal);
    oknoCzekania_->setMinimumDuration(0);
    NaWierzchOkienProgramu(*oknoCzekania_);
    oknoCzekania_->show();
  }
  czekaNaZapis_ = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  czekaNaZapis_ = false;
}

void TForm1::closeEvent(QCloseEvent* zdarzenie) {
  // Asked again while a save waits for the disk: that save is seen to first.
  if (czekaNaZapis_) return zdarzenie->ignore();
  if (!stacja_->MenuSymulacji->FormClose()) return zdarzenie->ignore();
  // The autosave still being written is finished while the window is there to say so.
  stacja_->DokonczZapis();
  QMainWindow::closeEvent(zdarzenie);
}

}  // namespace lumo
