#include "app/ui/WidokRadia.h"

#include <algorithm>

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>

#include "app/ui/OknaKomunikatow.h"
#include "app/ui/PoleLogu.h"
#include "comms/Radio.h"

namespace lumo {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The field and the buttons 24 high; the columns 4 apart as the phone box's, the rows 2 apart so
// that the eight fit under the set in the height the box has always had there.
constexpr int WierszPrzycisku = 26, WysokoscPrzycisku = 24, Odstep = 4;

}  // namespace

TWidokRadia::TWidokRadia(TRadio& radio, QWidget* parent) : QWidget(parent), radio_(radio) {
  RichEdit2 = new QPlainTextEdit(parent);
  // Each line: its lead (the time and the speaker) bold, the rest plain, the whole ALARM line red.
  std::array<QTextCharFormat, 2> zwykly, gruby;
  zwykly[1].setForeground(QColor(255, 0, 0));
  gruby[1].setForeground(QColor(255, 0, 0));
  for (QTextCharFormat& f : gruby) f.setFontWeight(QFont::Bold);
  log_ = new TPoleLogu(
      *RichEdit2, [this] { return radio_.Log.size(); },
      [this, zwykly, gruby](QTextCursor& c, size_t i) {
        const TLiniaRadia& l = radio_.Log[i];
        const QString tekst = Q(l.Tekst);
        c.insertText(tekst.left(l.Pogrubione), gruby[l.Czerwona]);
        c.insertText(tekst.mid(l.Pogrubione), zwykly[l.Czerwona]);
      });
  // "Wyczyść okno rozmowy radiotelefonu" on the log's own menu, after a question.
  RichEdit2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RichEdit2, &QPlainTextEdit::customContextMenuRequested, this, [this](const QPoint& p) {
    QMenu menu(RichEdit2);
    QAction* wyczysc = menu.addAction(QStringLiteral("Wyczyść okno rozmowy radiotelefonu"));
    if (menu.exec(RichEdit2->mapToGlobal(p)) != wyczysc) return;
    if (PytanieOkAnuluj(RichEdit2, QStringLiteral("Potwierdzenie"),
                        QStringLiteral("Czy na pewno wyczyścić okno rozmowy radiotelefonu?")))
      radio_.WyczyscLog();
  });
  Edit5 = new QLineEdit(parent);
  Edit5->setPlaceholderText(QStringLiteral("numer pociągu"));
  connect(Edit5, &QLineEdit::textEdited, this, [this](const QString& t) { radio_.NumerRadia = t.toStdString(); });
  for (int k = 0; k < LiczbaPolecenRadia; ++k) {
    Przyciski[k] = new QPushButton(Q(PrzyciskiRadia[k].Podpis), parent);
    connect(Przyciski[k], &QPushButton::clicked, this, [this, k] {
      radio_.NumerRadia = Edit5->text().toStdString();
      radio_.Polecenie(static_cast<TPolecenieRadia>(k));
    });
  }
  const char* const rozkazy[3] = {"Rozkaz „O”...", "Rozkaz „S”...", "Rozkaz „N”..."};
  for (int k = 0; k < 3; ++k) {
    PrzyciskiRozkazow[k] = new QPushButton(QString::fromUtf8(rozkazy[k]), parent);
    connect(PrzyciskiRozkazow[k], &QPushButton::clicked, this, [this, k] {
      radio_.NumerRadia = Edit5->text().toStdString();
      if (OnRozkaz) OnRozkaz(k);
    });
  }
  // The keyboard goes through them as they stand.
  const auto komorki = Komorki();
  for (size_t i = 1; i < komorki.size(); ++i) setTabOrder(komorki[i - 1], komorki[i]);
  hide();
}

std::array<QWidget*, TWidokRadia::LiczbaKomorek> TWidokRadia::Komorki() const {
  // The number field beside "Wywołaj", the written orders after "Nakaz jazdy".
  const auto& p = Przyciski;
  const auto& r = PrzyciskiRozkazow;
  return {Edit5, p[prWywolaj], p[prSlychacDobrze], p[prWjazdPodany], p[prCzekaj], p[prJazdaNaSz],
          p[prNakazJazdy], r[0], r[1], r[2], p[prManewrZaS1], p[prManewrZaW5], p[prDoMnie],
          p[prOdeMnie], p[prStoj], p[prOdwolaj]};
}

int TWidokRadia::WysokoscPrzyciskow() {
  constexpr int wiersze = (LiczbaKomorek + 1) / 2;
  return (wiersze - 1) * WierszPrzycisku + WysokoscPrzycisku;
}

int TWidokRadia::NajwezszeMiejsce() const {
  int w = 0;
  for (const QPushButton* b : Przyciski) w = std::max(w, b->sizeHint().width());
  for (const QPushButton* b : PrzyciskiRozkazow) w = std::max(w, b->sizeHint().width());
  return 2 * w + Odstep;
}

void TWidokRadia::PokazOdNowa() {
  log_->PokazOdNowa();
  Odswiez();
}

void TWidokRadia::Odswiez() {
  log_->Odswiez();
  const QString numer = Q(radio_.NumerRadia);
  if (!Edit5->hasFocus() && Edit5->text() != numer) Edit5->setText(numer);
}

void TWidokRadia::Rozmiesc(int szerokosc, int wysokoscLogu, int y) {
  RichEdit2->setGeometry(8, 16, std::max(0, szerokosc), std::max(0, wysokoscLogu));
  // Two columns over the log's width: wide enough for the longest labels, which four a row cut.
  const int w = std::max(40, (szerokosc - Odstep) / 2);
  const auto komorki = Komorki();
  for (size_t k = 0; k < komorki.size(); ++k)
    komorki[k]->setGeometry(8 + static_cast<int>(k % 2) * (w + Odstep),
                            y + static_cast<int>(k / 2) * WierszPrzycisku, w, WysokoscPrzycisku);
}

}  // namespace lumo
