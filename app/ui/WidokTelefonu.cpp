#include "app/ui/WidokTelefonu.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>

#include "app/ui/OknaKomunikatow.h"
#include "app/ui/PoleLogu.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"

namespace lumo {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

constexpr int WierszPola = 28, WierszPrzycisku = 28, RzedyPrzyciskow = 10;

}  // namespace

TWidokTelefonu::TWidokTelefonu(TTelefon& telefon, TSkrzynkaTel& skrzynka, QWidget* parent)
    : QWidget(parent), tel_(telefon), skrzynka_(skrzynka) {
  RichEdit1 = new QPlainTextEdit(parent);
  // Each row: its lead (the time and the speaker) bold, the rest plain, grey in a conversation's
  // heading.
  QTextCharFormat gruby, zwykly, szary;
  gruby.setFontWeight(QFont::Bold);
  szary.setForeground(QColor(128, 128, 128));
  log_ = new TPoleLogu(
      *RichEdit1, [this] { return tel_.Rozmowy.size(); },
      [this, gruby, zwykly, szary](QTextCursor& c, size_t i) {
        const TWierszRozmowy& w = tel_.Rozmowy[i];
        c.insertText(Q(w.Pogrubione), gruby);
        c.insertText(Q(w.Tekst), w.Szary ? szary : zwykly);
      });
  // "Wyczyść okno rozmowy telefonu" on the log's own menu, after a question.
  RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RichEdit1, &QPlainTextEdit::customContextMenuRequested, this, [this](const QPoint& p) {
    QMenu menu(RichEdit1);
    QAction* wyczysc = menu.addAction(QStringLiteral("Wyczyść okno rozmowy telefonu"));
    if (menu.exec(RichEdit1->mapToGlobal(p)) != wyczysc) return;
    if (PytanieOkAnuluj(RichEdit1, QStringLiteral("Potwierdzenie"),
                        QStringLiteral("Czy na pewno wyczyścić okno rozmowy telefonu?"))) {
      tel_.WyczyscOkno();
      Odswiez();
    }
  });

  const std::array<const char*, 4> podpisy = {"numer:", "godz.:", "powód:", "tor:"};
  for (size_t i = 0; i < podpisy.size(); ++i) etykiety_[i] = new QLabel(Q(podpisy[i]), parent);
  Edit1 = new QLineEdit(parent);
  Edit2 = new QLineEdit(parent);
  Edit3 = new QLineEdit(parent);
  Edit4 = new QLineEdit(parent);
  ComboBox2 = new QComboBox(parent);
  for (const char* r : RodzajePociagowTel) ComboBox2->addItem(Q(r));
  // Typing in the number or time field keeps the telephone's sentences and the clock out of it.
  connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
    tel_.Edit1.Tekst = t.toStdString();
    tel_.Edit1.Zmieniony = true;
  });
  connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& t) {
    skrzynka_.Edit2 = t.toStdString();
    skrzynka_.Edit2Zmieniony = true;
  });
  connect(Edit3, &QLineEdit::textEdited, this, [this](const QString& t) { skrzynka_.Edit3 = t.toStdString(); });
  connect(Edit4, &QLineEdit::textEdited, this, [this](const QString& t) { skrzynka_.Edit4 = t.toStdString(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int i) { skrzynka_.ComboBox2 = i; });

  for (int k = 0; k < static_cast<int>(Przyciski.size()); ++k) {
    Przyciski[k] = new QPushButton(Q(NapisyPrzyciskowTel[k]), parent);
    connect(Przyciski[k], &QPushButton::clicked, this, [this, k] { PrzyciskTel(k); });
  }
  // Every telephonogram is shown for confirmation before it is said.
  skrzynka_.OnPotwierdz = [this](const std::string& tekst) {
    return PytanieOkAnuluj(RichEdit1, QStringLiteral("Potwierdzenie poprawności telefonogramu"), Q(tekst));
  };
  hide();
}

void TWidokTelefonu::PrzyciskTel(int kod) {
  // The fields as they stand at the press, whatever signals have been missed.
  tel_.Edit1.Tekst = Edit1->text().toStdString();
  skrzynka_.Edit2 = Edit2->text().toStdString();
  skrzynka_.Edit3 = Edit3->text().toStdString();
  skrzynka_.Edit4 = Edit4->text().toStdString();
  skrzynka_.PrzyciskTel(kod);
  Odswiez();
}

void TWidokTelefonu::PokazOdNowa() {
  log_->PokazOdNowa();
  Odswiez();
}

const QString& TWidokTelefonu::TekstQt(size_t i, const std::string& s) {
  TTekstPola& t = teksty_[i];
  if (!t.znany || t.zrodlo != s) {
    t.zrodlo = s;
    t.tekst = Q(s);
    t.znany = true;
  }
  return t.tekst;
}

void TWidokTelefonu::Odswiez() {
  log_->Odswiez();
  // Every tick: focus is asked once a field, and the model's texts are converted only when they
  // change; a field not being edited is still compared with its model text each time.
  const bool fokus1 = Edit1->hasFocus(), fokus2 = Edit2->hasFocus();
  tel_.Edit1.Fokus = fokus1;
  skrzynka_.Edit2Fokus = fokus2;
  auto pole = [this](QLineEdit* e, bool fokus, size_t i, const std::string& s) {
    if (fokus) return;
    const QString& t = TekstQt(i, s);
    if (e->text() != t) e->setText(t);
  };
  pole(Edit1, fokus1, 0, tel_.Edit1.Tekst);
  pole(Edit2, fokus2, 1, skrzynka_.Edit2);
  // The box empties the reason and track after a confirmed telephonogram.
  pole(Edit3, Edit3->hasFocus(), 2, skrzynka_.Edit3);
  pole(Edit4, Edit4->hasFocus(), 3, skrzynka_.Edit4);
  const QString& napis = TekstQt(4, tel_.NapisPrzycisku0());
  if (Przyciski[0]->text() != napis) Przyciski[0]->setText(napis);
}

int TWidokTelefonu::WysokoscSkrzynki() { return 2 * WierszPola + RzedyPrzyciskow * WierszPrzycisku + 8; }

void TWidokTelefonu::Rozmiesc(int x, int y, int szerokosc, int wysokosc) {
  szerokosc = std::max(0, szerokosc);
  RichEdit1->setGeometry(x, y, szerokosc, std::max(0, wysokosc));
  // Two rows of fields under the log: number, kind and time; reason and track.
  int r = y + wysokosc + 6;
  const int etykieta = 44, pole = std::max(40, (szerokosc - 3 * etykieta - 12) / 3);
  etykiety_[0]->setGeometry(x, r, etykieta, 24);
  Edit1->setGeometry(x + etykieta, r, pole, 24);
  ComboBox2->setGeometry(x + etykieta + pole + 4, r, pole, 24);
  etykiety_[1]->setGeometry(x + etykieta + 2 * pole + 8, r, etykieta, 24);
  Edit2->setGeometry(x + 2 * etykieta + 2 * pole + 8, r, std::max(40, szerokosc - 2 * etykieta - 2 * pole - 8), 24);
  r += WierszPola;
  const int dlugie = std::max(40, szerokosc - 2 * etykieta - pole - 4);
  etykiety_[2]->setGeometry(x, r, etykieta, 24);
  Edit3->setGeometry(x + etykieta, r, dlugie, 24);
  etykiety_[3]->setGeometry(x + etykieta + dlugie + 4, r, etykieta, 24);
  Edit4->setGeometry(x + 2 * etykieta + dlugie + 4, r, pole, 24);
  r += WierszPola + 2;
  // The reply buttons in two columns, each reply beside its recall.
  const int w = std::max(40, (szerokosc - 4) / 2);
  for (int k = 0; k < static_cast<int>(Przyciski.size()); ++k)
    Przyciski[k]->setGeometry(x + (k % 2) * (w + 4), r + (k / 2) * WierszPrzycisku, w, 24);
}

}  // namespace lumo
