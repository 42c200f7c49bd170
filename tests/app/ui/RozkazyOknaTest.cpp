// The written orders' windows: the blanks as the printed forms look (strips, sizes, the
// restrictions section, the combo boxes that take only their items, the one-line memo), and in the
// running program an order "S" issued from a standing train's menu that takes it past the entry
// signal at stop, then shown from the archive.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "app/ui/BlankietyRozkazow.h"
#include "app/ui/TForm1.h"
#include "app/ui/WidokRadia.h"
#include "comms/Radio.h"
#include "app/ui/WidokTerenu.h"
#include "comms/RozkazyPisemne.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "planview/StanWidoku.h"
#include "platform/Losowanie.h"
#include "tests/app/ui/OknoTestowe.h"
#include "tests/comms/CichaStacjaRadia.h"

namespace lumo {
namespace {

QString Png(const char* nazwa) { return QDir::temp().filePath(QString::fromLatin1(nazwa)); }

TEST(BlankietyRozkazow, StripsSizesAndTheRestrictionsSection) {
  TForm4 o;
  TForm5 s;
  TForm6 n;
  // The section of S and N starts closed; O has no section.
  EXPECT_EQ(o.size(), QSize(257, 497));
  EXPECT_EQ(s.size(), QSize(257, 625 - 104));
  EXPECT_EQ(n.size(), QSize(257, 705 - 104));
  EXPECT_EQ(s.Button3->text(), QStringLiteral("Ograniczenia >>"));
  EXPECT_FALSE(s.SekcjaOtwarta());
  EXPECT_EQ(o.Wiersze.size(), 10u);
  EXPECT_EQ(n.Wiersze.size(), 3u);
  // The strip: its colour, N's red bars, the blank's name in black on the left.
  const QImage& po = o.Pasek();
  const QImage& ps = s.Pasek();
  const QImage& pn = n.Pasek();
  ASSERT_EQ(po.size(), QSize(257, 17));
  EXPECT_EQ(po.pixelColor(250, 15), QColor(255, 255, 0));
  EXPECT_EQ(ps.pixelColor(250, 15), QColor(255, 0, 0));
  EXPECT_EQ(pn.pixelColor(60, 15), QColor(255, 255, 255));
  EXPECT_EQ(pn.pixelColor(86, 15), QColor(255, 0, 0));
  EXPECT_EQ(pn.pixelColor(119, 15), QColor(255, 0, 0));
  EXPECT_EQ(pn.pixelColor(120, 15), QColor(255, 255, 255));
  EXPECT_EQ(pn.pixelColor(137, 15), QColor(255, 0, 0));
  EXPECT_EQ(pn.pixelColor(171, 15), QColor(255, 255, 255));
  const auto ciemne = [](const QImage& p, int x0, int x1) {
    int ile = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < p.height(); ++y) ile += p.pixelColor(x, y).lightness() < 80;
    return ile;
  };
  EXPECT_GT(ciemne(po, 5, 80), 20);   // "PKP S.A. (R-307)"
  EXPECT_EQ(ciemne(po, 200, 257), 0);  // no serial number yet
  // Opening and closing the section moves the footer, the buttons and the strip by 104 each time.
  const QRect stopka = s.Stopka1->geometry(), ok = s.Button1->geometry(), pasek = s.Image1->geometry();
  s.Button3->click();
  EXPECT_TRUE(s.SekcjaOtwarta());
  EXPECT_EQ(s.Button3->text(), QStringLiteral("Ograniczenia <<"));
  EXPECT_EQ(s.height(), 625);
  EXPECT_EQ(s.Stopka1->geometry(), stopka.translated(0, 104));
  EXPECT_EQ(s.Image1->geometry(), pasek.translated(0, 104));
  EXPECT_EQ(s.Image1->geometry().bottom(), 624);  // at the very bottom
  s.Button3->click();
  EXPECT_EQ(s.height(), 521);
  EXPECT_EQ(s.Button1->geometry(), ok);
  EXPECT_FALSE(s.Wiersze[0].Od->isVisibleTo(&s));

  // How they look, filled in.
  TNaglowekRozkazu h{"Rozkaz pisemny „S” nr 101", "dla pociągu nr 24502", "Davorov Evuzadove, TF, godz. 10:15",
                     "dyżurny Kowalski", 4501, false};
  std::array<int32_t, 6> numery{};
  TSRK srk;
  TPulpit pulpit;
  testy::TCichaStacjaRadia st;
  TRadio radio(srk, pulpit, st);
  TRozkazyPisemne model(srk, radio, numery, [] { return std::string("Kowalski"); });
  model.FormS.Sygnal = "C";
  model.FormS.Wiersze[0] = {"12", "14", "40", "roboty", true, false};
  s.Przygotuj(h, model);
  s.Button3->click();
  EXPECT_GT(ciemne(s.Pasek(), 204, 257), 20);  // "004501"
  EXPECT_EQ(s.windowTitle(), QStringLiteral("Rozkaz pisemny „S” nr 101"));
  EXPECT_EQ(s.Edit1->text(), QStringLiteral("C"));
  EXPECT_EQ(s.Wiersze[0].Powod->text(), QStringLiteral("roboty"));
  EXPECT_TRUE(s.grab().save(Png("lumo_rozkaz_S.png")));
  s.Button3->click();
  o.Przygotuj({"Rozkaz pisemny „O” nr 12", "dla pociągu nr 24502", "Davorov Evuzadove, TF, godz. 10:15",
               "dyżurny Kowalski", 1299, false},
              model);
  EXPECT_TRUE(o.grab().save(Png("lumo_rozkaz_O.png")));
  n.Przygotuj({"Rozkaz pisemny „N” nr 7", "dla pociągu nr 24502", "Davorov Evuzadove, TF, godz. 10:15",
               "dyżurny Kowalski", 20, false},
              model);
  EXPECT_EQ(n.ComboBox2->count(), 3);
  EXPECT_TRUE(n.grab().save(Png("lumo_rozkaz_N.png")));
}

TEST(BlankietyRozkazow, CombosTakeOnlyTheirItemsAndTheMemoIsOneLine) {
  TForm5 s;
  s.ComboBox1->setEditText(QStringLiteral("x"));
  EXPECT_EQ(s.ComboBox1->currentText(), QStringLiteral("sygn. „Nakaz jazdy”"));
  s.ComboBox1->setEditText(QStringLiteral("tylko tego rozkazu"));
  EXPECT_EQ(s.ComboBox1->currentText(), QStringLiteral("tylko tego rozkazu"));
  // An archived order on show: the box springs back to its item.
  s.IndeksCombo[0] = 1;
  s.ComboBox1->setCurrentIndex(0);
  EXPECT_EQ(s.ComboBox1->currentText(), QStringLiteral("tylko tego rozkazu"));
  s.ComboBox1->setEditText(QStringLiteral("y"));
  EXPECT_EQ(s.ComboBox1->currentText(), QStringLiteral("tylko tego rozkazu"));
  s.Memo1->setPlainText(QStringLiteral("jeden\ndwa\n"));
  s.Memo1Exit();
  EXPECT_EQ(s.Memo1->toPlainText(), QStringLiteral("jeden dwa"));
}

// An archived order on show: locked, its section opened only when a row holds something, and the
// window left closed-up and unlocked afterwards; blank "N" shows the archived condition item.
TEST(BlankietyRozkazow, AnArchivedOrderIsShownLockedWithItsOwnItems) {
  TSRK srk;
  TPulpit pulpit;
  testy::TCichaStacjaRadia st;
  TRadio radio(srk, pulpit, st);
  std::array<int32_t, 6> numery{};
  TRozkazyPisemne model(srk, radio, numery, [] { return std::string("Kowalski"); });
  TNaglowekRozkazu h{"Rozkaz pisemny „S” nr 5/7", "dla pociągu nr 1", "x", "y", 12, true};
  TForm5 s;
  for (const bool wiersz : {false, true}) {
    model.FormS = {};
    if (wiersz) model.FormS.Wiersze[2].DotCzola = true;
    bool otwarta = !wiersz;
    QTimer::singleShot(0, [&] {
      otwarta = s.SekcjaOtwarta();
      EXPECT_FALSE(s.Button2->isVisible());
      EXPECT_EQ(s.Button1->x(), 96);
      s.ComboBox1->setEditText(QStringLiteral("tylko tego rozkazu"));  // springs back
      EXPECT_EQ(s.ComboBox1->currentText(), QStringLiteral("sygn. „Nakaz jazdy”"));
      s.Button1->click();
    });
    EXPECT_FALSE(s.Pokaz(h, model));
    EXPECT_EQ(otwarta, wiersz);
    EXPECT_FALSE(s.SekcjaOtwarta());
    EXPECT_EQ(s.height(), 521);
    EXPECT_EQ(s.Button1->text(), QStringLiteral("OK"));
    EXPECT_EQ(s.Button1->x(), 64);
    EXPECT_FALSE(s.Edit1->isReadOnly());
    EXPECT_TRUE(s.Wiersze[2].Panel->isEnabled());
    EXPECT_EQ(s.IndeksCombo[0], -1);
  }
  TForm6 n;
  model.FormN.Warunek = 2;
  model.FormN.RodzajPosterunku = 1;
  QString warunek, rodzaj;
  QTimer::singleShot(0, [&] {
    warunek = n.ComboBox2->currentText();
    rodzaj = n.ComboBox1->currentText();
    n.Button1->click();
  });
  n.Pokaz(h, model);
  EXPECT_EQ(warunek, QStringLiteral("rozkazu pisemn. „N”"));
  EXPECT_EQ(rodzaj, QStringLiteral("p. odg."));
}

// The running program: a train stands at the entry signal C at stop; a right click on it opens its
// menu, "Rozkaz pisemny „S”..." opens the blank, the dispatcher writes C and "tylko tego rozkazu";
// the driver passes C. The archive then lists the order and shows it read-only.
TEST(OknoRozkazow, AnOrderSFromTheTrainMenuTakesTheTrainPastTheSignalAtStopAndTheArchiveShowsIt) {
  UstalLosowanie(11);
  TOknoTestowe o("lumo_okno_rozkazow");
  int64_t teraz = 1000;
  TKonfiguracjaStacji k = o.Konfiguracja();
  k.Zegar = [&teraz] { return teraz; };
  {
    TForm1 okno(k);
    TOknoTestowe::BezDialogow(okno, true);
    okno.resize(1280, 800);
    okno.show();
    QApplication::processEvents();
    TStacja& s = okno.Stacja();
    TSRK& srk = *s.SRK1;
    int32_t c = -1;
    for (size_t i = 0; i < srk.FSygnalySw.size(); ++i)
      if (srk.FSygnalySw[i].Nazwa == "C") c = static_cast<int32_t>(i);
    ASSERT_GE(c, 0);
    const uint16_t torC = srk.FSygnalySw[c].Tor;
    // A light engine on C's track running towards it.
    const int32_t n = srk.DodajSklad("12345", "SM42,4,1", "", "", torC, 150, true, false, false, 30, 30, -1);
    ASSERT_GE(n, 0);
    const auto krok = [&](int ms) {
      teraz += ms;
      s.Krok();
    };
    const auto az = [&](const std::function<bool()>& w, int sekund) {
      for (int i = 0; i < sekund * 10; ++i) {
        if (w()) return true;
        krok(100);
      }
      return w();
    };
    int stoi = 0;
    ASSERT_TRUE(az([&] { return (stoi = srk.PredkoscSkladu(n) == 0 ? stoi + 1 : 0) > 300; }, 240));
    ASSERT_EQ(srk.FSklady[n].Osie.front().Element, torC);
    ASSERT_TRUE(srk.SygnalKc(c));  // at stop
    const float x0 = srk.FSklady[n].Osie.front().X;

    // The right click on the train in the terrain view.
    okno.PageControl1->setCurrentIndex(0);
    float x, y;
    srk.PozycjaSkladu(x, y, n, 4);
    s.Widok->WidokX = x;
    s.Widok->WidokY = y;
    s.Widok->WidokSkala = 5.0f;
    krok(10);
    QApplication::processEvents();
    QWidget* pole = okno.WidokTerenu1->PaintBox1();
    const QPointF p(pole->width() / 2, pole->height() / 2);
    QMouseEvent wcisniecie(QEvent::MouseButtonPress, p, pole->mapToGlobal(p), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(pole, &wcisniecie);
    QMouseEvent puszczenie(QEvent::MouseButtonRelease, p, pole->mapToGlobal(p), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pole, &puszczenie);
    ASSERT_EQ(s.Widok->Menu, TRodzajMenu::Sklad);
    auto* menu = pole->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* rozkazS = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QStringLiteral("Rozkaz pisemny „S”...")) rozkazS = a;
    ASSERT_NE(rozkazS, nullptr);
    EXPECT_TRUE(rozkazS->isEnabled());
    for (QAction* a : menu->actions()) {
      if (a->text().startsWith(QStringLiteral("Rozkaz pisemny"))) {
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
      }
    }

    const int32_t nrS = s.RozkazyPisemne->NrRozkazu(TRodzajRozkazu::S);
    bool wypelniony = false;
    QTimer::singleShot(0, [&] {
      TForm5& f = *okno.Form5;
      EXPECT_TRUE(f.isVisible());
      EXPECT_EQ(f.windowTitle(), QStringLiteral("Rozkaz pisemny „S” nr %1").arg(nrS));
      EXPECT_EQ(f.Label1->text(), QStringLiteral("dla pociągu nr 12345"));
      f.Edit1->setText(QStringLiteral("C"));
      f.ComboBox1->setCurrentIndex(1);
      EXPECT_TRUE(f.grab().save(Png("lumo_rozkaz_S_wydawany.png")));
      wypelniony = true;
      f.Button1->click();
    });
    rozkazS->trigger();
    menu->hide();
    ASSERT_TRUE(wypelniony);
    EXPECT_EQ(s.Widok->WybranySklad, -1);
    ASSERT_EQ(s.RozkazyPisemne->ArchiwumRozkazowS.size(), 1u);
    EXPECT_EQ(s.RozkazyPisemne->NrRozkazu(TRodzajRozkazu::S), nrS + 1);
    // The driver passes C at stop.
    ASSERT_TRUE(az([&] { return srk.FSklady[n].Osie.front().Element != torC; }, 120));
    EXPECT_TRUE(srk.SygnalKc(c));
    EXPECT_GT(std::abs(srk.FSklady[n].Osie.front().X - x0), 5.0f);
    EXPECT_FALSE(srk.FSklady[n].Wykolejony);
    krok(10);
    QApplication::processEvents();
    EXPECT_TRUE(okno.grab().save(Png("lumo_rozkaz_S_za_sygnalem.png")));

    // "Narzędzia → Archiwum rozkazów pisemnych...": the list, "Pokaż", the order read-only.
    bool pokazany = false;
    QTimer::singleShot(0, [&] {
      TForm8& a = *okno.Form8;
      EXPECT_EQ(a.windowTitle(), QStringLiteral("Archiwum rozkazów pisemnych"));
      ASSERT_EQ(a.ListBox1->count(), 1);
      EXPECT_TRUE(a.ListBox1->item(0)->text().startsWith(QStringLiteral("R-305/%1 dla poc. 12345, ").arg(nrS)));
      EXPECT_TRUE(a.grab().save(Png("lumo_archiwum_rozkazow.png")));
      a.ListBox1->setCurrentRow(0);
      QTimer::singleShot(0, [&] {
        TForm5& f = *okno.Form5;
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("C"));
        EXPECT_TRUE(f.Edit1->isReadOnly());
        EXPECT_FALSE(f.CheckBox1->isEnabled());
        EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("tylko tego rozkazu"));
        EXPECT_EQ(f.Button1->text(), QStringLiteral("Zamknij"));
        EXPECT_FALSE(f.Button2->isVisible());
        EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Rozkaz pisemny „S” nr %1/").arg(nrS)));
        EXPECT_TRUE(f.Stopka2->text().startsWith(QStringLiteral("dyżurny Testowy, maszynista ")));
        EXPECT_TRUE(f.grab().save(Png("lumo_rozkaz_S_archiwalny.png")));
        pokazany = true;
        f.Button1->click();
      });
      a.Button1->click();
    });
    okno.Archiwumrozkazwpisemnych1->trigger();
    EXPECT_TRUE(pokazany);
    // Afterwards the blank is for input again, and clean.
    EXPECT_EQ(okno.Form5->Button1->text(), QStringLiteral("OK"));
    EXPECT_FALSE(okno.Form5->Edit1->isReadOnly());
    EXPECT_EQ(s.RozkazyPisemne->FormS.Sygnal, "");

    // "Wyczyść" answered with Cancel keeps the archive; with OK it empties it.
    for (const bool tak : {false, true}) {
      QString pytanie;
      okno.Form8->PytajOWyczyszczenie = [&](const QString& q) {
        pytanie = q;
        return tak;
      };
      QTimer::singleShot(0, [&] {
        okno.Form8->Button2->click();
        okno.Form8->Button3->click();
      });
      okno.Archiwumrozkazwpisemnych1->trigger();
      EXPECT_EQ(pytanie, QStringLiteral("Czy na pewno chcesz wyczyścić archiwum rozkazów pisemnych?"));
      EXPECT_EQ(s.RozkazyPisemne->LicznikArchiwum, tak ? 0 : 1);
    }
  }
  ZwolnijLosowanie();
}

// The radio box's order buttons: the first press announces, the second opens the blank and reads
// the order out; a train the engine does not know takes nothing, so nothing is archived and the
// number is not spent.
TEST(OknoRozkazow, TheRadioBoxAnnouncesAndDictatesAnOrder) {
  UstalLosowanie(12);
  TOknoTestowe o("lumo_okno_rozkazow_radia");
  {
    TForm1 okno(o.Konfiguracja());
    TOknoTestowe::BezDialogow(okno, true);
    okno.resize(1280, 800);
    okno.show();
    okno.PageControl1->setCurrentIndex(3);
    QApplication::processEvents();
    TStacja& s = okno.Stacja();
    TWidokRadia& r = *okno.WidokRadia1;
    ASSERT_EQ(r.PrzyciskiRozkazow[1]->text(), QStringLiteral("Rozkaz „S”..."));
    EXPECT_TRUE(r.PrzyciskiRozkazow[1]->isVisible());
    r.Edit5->setText(QStringLiteral("99999"));
    r.PrzyciskiRozkazow[1]->click();
    ASSERT_FALSE(s.Radio->Log.empty());
    EXPECT_TRUE(s.Radio->Log.back().Tekst.ends_with("TF: 99999 będziemy dyktować rozkaz pisemny „S”."));
    const int32_t nr = s.RozkazyPisemne->NrRozkazu(TRodzajRozkazu::S);
    QTimer::singleShot(0, [&] {
      okno.Form5->Edit1->setText(QStringLiteral("B"));
      okno.Form5->Button1->click();
    });
    r.PrzyciskiRozkazow[1]->click();
    EXPECT_TRUE(s.Radio->Log.back().Tekst.find("TF: Rozkaz pisemny „S” nr " + std::to_string(nr) +
                                               " dla pociągu nr 99999, data dzisiejsza, rubryka pierwsza: zezwalam po "
                                               "otrzymaniu sygnału „Nakaz jazdy” przejechać obok wskazującego sygnał "
                                               "„Stój” semafora B. Davorov Evuzadove TF, godzina ") != std::string::npos)
        << s.Radio->Log.back().Tekst;
    EXPECT_EQ(s.RozkazyPisemne->LicznikArchiwum, 0);
    EXPECT_EQ(s.RozkazyPisemne->NrRozkazu(TRodzajRozkazu::S), nr);
    EXPECT_EQ(s.RozkazyPisemne->FormS.Sygnal, "");
    QApplication::processEvents();
    EXPECT_TRUE(okno.grab().save(Png("lumo_rozkaz_radio.png")));
  }
  ZwolnijLosowanie();
}

}  // namespace
}  // namespace lumo
