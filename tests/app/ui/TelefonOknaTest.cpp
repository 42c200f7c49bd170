// The telephone box of the page "Łączność": the conversation log as the telephone keeps it, the
// phone box's fields handed to the box and its reply buttons with the confirmation dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextFragment>
#include <QTimer>
#include <filesystem>

#include "app/ui/Dialogi.h"
#include "app/ui/TForm1.h"
#include "app/ui/WidokTelefonu.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "panel/Pulpit.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"
#include "tests/app/ui/OknoTestowe.h"

namespace lumo {
namespace {

// Answers the next modal message box with `przycisk` and keeps its text.
void OdpowiedzNaPytanie(QMessageBox::StandardButton przycisk, QString& tekst, QString& tytul) {
  QTimer::singleShot(0, [przycisk, &tekst, &tytul] {
    auto* okno = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(okno, nullptr);
    tekst = okno->text();
    tytul = okno->windowTitle();
    okno->button(przycisk)->click();
  });
}

// The window shown, without dialogs, with the page "Łączność" in front.
void PokazLacznosc(TForm1& okno) {
  TOknoTestowe::BezDialogow(okno, true);
  okno.resize(1280, 800);
  okno.show();
  okno.PageControl1->setCurrentIndex(3);
  QApplication::processEvents();
}

TEST(OknoTelefonu, AReplyButtonWithFilledFieldsIsConfirmedAndSpokenIntoTheLog) {
  UstalLosowanie(7);
  TOknoTestowe o("lumo_okno_telefonu");
  {
    TForm1 okno(o.Konfiguracja());
    PokazLacznosc(okno);
    TStacja& s = okno.Stacja();
    TWidokTelefonu& t = *okno.WidokTelefonu1;
    EXPECT_TRUE(okno.GroupBox1->isAncestorOf(t.RichEdit1));
    EXPECT_TRUE(okno.GroupBox1->isAncestorOf(t.Przyciski[19]));
    EXPECT_TRUE(t.Przyciski[5]->isVisible());
    EXPECT_EQ(t.Przyciski[5]->text(), QStringLiteral("Stój"));
    // The log sits beside the telephone set, not over it.
    EXPECT_GE(t.RichEdit1->geometry().left(), okno.ScrollBox1->geometry().right());
    // The time field follows the clock the main procedure sets in the box.
    s.SkrzynkaTel->OdswiezGodzine();
    t.Odswiez();
    EXPECT_EQ(t.Edit2->text(), QString::fromStdString(s.CzasTekst()));

    // Testowo Zachodnie calls; its line switched in on the set and answered from the box, the
    // dispatcher tells its train to stop.
    s.Telefon->KolejkujTel(6, "TZ", "Testowo Zachodnie.", "", "", false, true, false);
    s.PulpitTel->OnWcisn(s.PulpitTel.get(), PierwszyKlawiszLinii + 6);
    ASSERT_EQ(s.Telefon->WlaczonaLinia(), 6);
    t.Przyciski[0]->click();
    ASSERT_TRUE(s.Telefon->LinieTel[6].Rozmowa);
    const size_t poOdebraniu = s.Telefon->Rozmowy.size();
    ASSERT_GT(poOdebraniu, 0u);
    EXPECT_EQ(t.RichEdit1->document()->blockCount(), static_cast<int>(poOdebraniu));
    t.Edit1->setText(QStringLiteral(" 12345 "));
    t.Edit4->setText(QStringLiteral("2"));

    // Cancelled: nothing is said and the fields stay.
    QString tekst, tytul;
    OdpowiedzNaPytanie(QMessageBox::Cancel, tekst, tytul);
    t.Przyciski[5]->click();
    EXPECT_EQ(tytul, QStringLiteral("Potwierdzenie poprawności telefonogramu"));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Stój pociąg 12345"))) << tekst.toStdString();
    EXPECT_EQ(s.Telefon->Rozmowy.size(), poOdebraniu);
    EXPECT_EQ(t.RichEdit1->document()->blockCount(), static_cast<int>(poOdebraniu));
    EXPECT_EQ(t.Edit1->text(), QStringLiteral(" 12345 "));

    // Confirmed: the sentence is in the log with the dispatcher's bold lead.
    OdpowiedzNaPytanie(QMessageBox::Ok, tekst, tytul);
    t.Przyciski[5]->click();
    ASSERT_FALSE(s.Telefon->Rozmowy.empty());
    const TWierszRozmowy& w = s.Telefon->Rozmowy.back();
    const QTextBlock b = t.RichEdit1->document()->lastBlock();
    EXPECT_EQ(b.text(), QString::fromStdString(w.Pogrubione + w.Tekst));
    EXPECT_TRUE(b.text().contains(tekst)) << b.text().toStdString();
    EXPECT_TRUE(b.text().startsWith(QStringLiteral("[") + QString::fromStdString(s.CzasTekst()) +
                                    QStringLiteral("] TF:")));
    EXPECT_EQ(b.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(t.RichEdit1->document()->blockCount(), static_cast<int>(s.Telefon->Rozmowy.size()));
    // The box hung on: the first button reads "Koniec" now.
    EXPECT_EQ(t.Przyciski[0]->text(), QString::fromUtf8(s.Telefon->NapisPrzycisku0()));

    // A run to a kilometre and back asks its destination in the borrowed one-field dialog first;
    // a bare number is read as the kilometre, and the dialog gets its own caption back.
    QString tytulCelu;
    QTimer::singleShot(0, [&okno, &tytulCelu, &tekst, &tytul] {
      tytulCelu = okno.Form2->windowTitle();
      okno.Form2->Edit1->setText(QStringLiteral("5"));
      OdpowiedzNaPytanie(QMessageBox::Cancel, tekst, tytul);
      okno.Form2->accept();
    });
    t.Przyciski[3]->click();
    EXPECT_EQ(tytulCelu, QStringLiteral("Jazda do:"));
    EXPECT_TRUE(tekst.contains(QStringLiteral("do kilometra 5 i z powrotem"))) << tekst.toStdString();
    EXPECT_EQ(okno.Form2->windowTitle(), QStringLiteral("Dyżur przejmuje:"));
    EXPECT_TRUE(okno.Form2->Edit1->text().isEmpty());

    // A header line of the log is grey.
    bool szary = false;
    for (size_t i = 0; i < s.Telefon->Rozmowy.size(); ++i)
      if (s.Telefon->Rozmowy[i].Szary) {
        const QTextBlock h = t.RichEdit1->document()->findBlockByNumber(static_cast<int>(i));
        EXPECT_EQ(h.begin().fragment().charFormat().foreground().color(), QColor(128, 128, 128));
        szary = true;
      }
    EXPECT_TRUE(szary);

    QApplication::processEvents();
    EXPECT_TRUE(okno.grab().toImage().save(QDir::temp().filePath(QStringLiteral("lumo_telefon.png"))));

    // Cleared in the model, the log empties on the next refresh.
    s.Telefon->WyczyscOkno();
    t.Odswiez();
    EXPECT_EQ(t.RichEdit1->document()->toPlainText(), QString());

  }
  ZwolnijLosowanie();
}

// The fields keep following the box from refresh to refresh, with the model's texts converted
// only when they change: a new model text is shown, a field changed behind the model's back is
// put back, a field being edited is left alone, and the first button's caption follows the call.
TEST(OknoTelefonu, FieldsFollowTheBoxFromRefreshToRefresh) {
  TOknoTestowe o("lumo_okno_telefonu_pola");
  TForm1 okno(o.Konfiguracja());
  PokazLacznosc(okno);
  TStacja& s = okno.Stacja();
  TWidokTelefonu& t = *okno.WidokTelefonu1;
  for (const char* powod : {"zwrotnica", "", "zwrotnica", "semafor"}) {
    s.SkrzynkaTel->Edit3 = powod;
    t.Odswiez();
    EXPECT_EQ(t.Edit3->text(), QString::fromUtf8(powod));
    t.Edit3->setText(QStringLiteral("obce"));
    t.Odswiez();
    EXPECT_EQ(t.Edit3->text(), QString::fromUtf8(powod));
  }
  s.SkrzynkaTel->Edit4 = "3";
  t.Odswiez();
  EXPECT_EQ(t.Edit4->text(), QStringLiteral("3"));
  t.Edit4->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(t.Edit4->hasFocus());
  t.Edit4->setText(QStringLiteral("35"));
  s.SkrzynkaTel->Edit4 = "4";
  t.Odswiez();
  EXPECT_EQ(t.Edit4->text(), QStringLiteral("35"));
  t.Edit1->setFocus();
  QApplication::processEvents();
  t.Odswiez();
  EXPECT_TRUE(s.Telefon->Edit1.Fokus);
  EXPECT_EQ(t.Edit4->text(), QStringLiteral("4"));
  const QString przed = t.Przyciski[0]->text();
  s.Telefon->PrzyciskKoniec = !s.Telefon->PrzyciskKoniec;
  t.Odswiez();
  EXPECT_EQ(t.Przyciski[0]->text(), QString::fromUtf8(s.Telefon->NapisPrzycisku0()));
  EXPECT_NE(t.Przyciski[0]->text(), przed);
}

// Of a line's several crossing kilometres, an SSP telephonogram asks which one in "Usterka SSP": a
// small tool window centred on the screen, the kilometres listed, the selected one given back.
TEST(OknoTelefonu, UsterkaSspListsTheKilometresAndGivesBackTheSelectedOne) {
  TOknoTestowe o("lumo_okno_usterki_ssp");
  TForm1 okno(o.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  QApplication::processEvents();
  auto& wybor = okno.Stacja().SkrzynkaTel->OnWyborKmSSP;
  ASSERT_TRUE(wybor);
  TForm9& f = okno.OknoKilometrow();
  EXPECT_TRUE(f.windowFlags() & Qt::Tool);

  QStringList lista;
  QTimer::singleShot(0, &f, [&] {
    ASSERT_EQ(QApplication::activeModalWidget(), &f);
    for (int i = 0; i < f.ListBox1->count(); ++i) lista << f.ListBox1->item(i)->text();
    const QRect wolne = okno.screen()->availableGeometry();
    EXPECT_LE(std::abs(f.frameGeometry().center().x() - wolne.center().x()), 2);
    EXPECT_LE(std::abs(f.frameGeometry().center().y() - wolne.center().y()), 20);
    EXPECT_TRUE(f.Naglowek->isVisible());
    EXPECT_EQ(f.Naglowek->text(), QStringLiteral("Usterka SSP"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Usterka SSP"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("urządzenia SSP w km.:"));
    f.ListBox1->item(1)->setSelected(true);
    EXPECT_TRUE(f.grab().toImage().save(QDir::temp().filePath(QStringLiteral("lumo_usterka_ssp.png"))));
    f.Button1->click();
  });
  EXPECT_EQ(wybor({"2,5", "7,1"}), 1);
  EXPECT_EQ(lista, (QStringList{QStringLiteral("2,5"), QStringLiteral("7,1")}));
  EXPECT_FALSE(f.isVisible());

  // Closed with nothing selected: no kilometre, whatever was chosen the time before.
  QTimer::singleShot(0, &f, [&] { f.Button1->click(); });
  EXPECT_EQ(wybor({"2,5", "7,1", "12,3"}), -1);
  EXPECT_EQ(f.ListBox1->count(), 3);
}

}  // namespace
}  // namespace lumo
