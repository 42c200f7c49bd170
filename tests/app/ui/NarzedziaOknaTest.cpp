// The main window's tools on screen: the faults dialog, the debug window's consist editor and
// module pictures (saved as "stan.bmp"), and the plates hung on the desk from its popup menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>

#include "OknoTestowe.h"
#include "app/core/StanyModulow.h"
#include "app/core/Usterki.h"
#include "app/ui/Dialogi.h"
#include "app/ui/PulpitWidget.h"
#include "app/ui/TForm11.h"
#include "app/ui/TForm14.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "planview/StanWidoku.h"

namespace lumo {
namespace {

void Zapisz(const QImage& obraz, const char* nazwa) {
  obraz.save(QString::fromStdString((std::filesystem::temp_directory_path() / nazwa).string()));
}

bool Czerwony(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }

TEST(NarzedziaOkna, FaultsDialogShowsAFaultMadeInItAndReportsIt) {
  TOknoTestowe o("lumo_usterki_okno");
  TForm1 okno(o.Konfiguracja());
  std::vector<TKomunikat> pokazane;
  TOknoTestowe::BezDialogow(okno, true);
  okno.Stacja().PokazKomunikat = [&pokazane](const TKomunikat& k) { pokazane.push_back(k); };
  okno.show();
  okno.Usterki1->trigger();
  TForm11& f = *okno.Form11;
  ASSERT_TRUE(f.isVisible());
  QApplication::processEvents();
  TUsterki& u = *okno.Stacja().Usterki;
  // The third circuit's line picked with the mouse, then "Usterka".
  TListaUsterekWidget* obwody = f.Listy[ListaObwodow - 1];
  const int h = obwody->WysokoscLinii();
  QMouseEvent klik(QEvent::MouseButtonPress, QPointF(10, 2 * h + h / 2), QPointF(), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(obwody, &klik);
  ASSERT_EQ(u.Lista(ListaObwodow).Wybrana, 2);
  f.Usterka[ListaObwodow - 1]->click();
  EXPECT_EQ(u.Lista(ListaObwodow).Usterka[2], 1);
  QApplication::processEvents();
  const QImage obraz = f.grab().toImage();
  Zapisz(obraz, "lumo_usterki.png");
  // The state word "usterka" in red on the circuit's line.
  const QImage lista = obwody->grab().toImage();
  int czerwonych = 0;
  for (int y = 2 * h; y < 3 * h; ++y)
    for (int x = 72; x < lista.width(); ++x) czerwonych += Czerwony(lista.pixel(x, y));
  EXPECT_GT(czerwonych, 5);
  // The healthy line above has no red.
  czerwonych = 0;
  for (int y = h; y < 2 * h; ++y)
    for (int x = 0; x < lista.width(); ++x) czerwonych += Czerwony(lista.pixel(x, y));
  EXPECT_EQ(czerwonych, 0);

  f.Napraw[ListaObwodow - 1]->click();
  ASSERT_EQ(u.ZgloszoneUsterki.size(), 1u);
  // The menu's random fault and traction defect ask first; cancelled, nothing happens.
  okno.Potwierdz = [](const QString&) { return false; };
  okno.Symulujdefektpojazdutrakcyjnego1->trigger();
  EXPECT_FALSE(okno.Stacja().DefektNaZadanie);
  okno.Potwierdz = [](const QString&) { return true; };
  okno.Symulujdefektpojazdutrakcyjnego1->trigger();
  EXPECT_TRUE(okno.Stacja().DefektNaZadanie);
  const bool wylDzw = okno.Stacja().Ustawienia.WylDzw;
  okno.Wyczdzwonek1->trigger();
  EXPECT_NE(okno.Stacja().Ustawienia.WylDzw, wylDzw);
  EXPECT_EQ(okno.Wyczdzwonek1->isChecked(), okno.Stacja().Ustawienia.WylDzw);
}

TEST(NarzedziaOkna, DebugWindowSetsRemovesATrainAndSavesTheModulePicture) {
  TOknoTestowe o("lumo_debug_okno");
  TForm1 okno(o.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  okno.Debugowanie1->trigger();
  TForm14& f = okno.OknoDebugowania();
  ASSERT_TRUE(f.isVisible());
  TSRK& e = *okno.Stacja().SRK1;
  EXPECT_EQ(f.Edit3->text(), QStringLiteral("SM42[1k],3,1,mieszany[vm=70],14,0"));
  f.Edit4->setText(QStringLiteral("150"));
  f.Edit5->setText(QStringLiteral("100"));
  f.Button1->click();
  const int32_t n = e.ZnajdzSklad("123");
  ASSERT_GE(n, 0);
  EXPECT_EQ(e.FSklady[n].Osie.size(), 17u);
  e.FSklady[n].Wykolejony = true;
  f.Button7->click();
  EXPECT_FALSE(e.FSklady[n].Wykolejony);
  f.Button2->click();
  EXPECT_EQ(e.ZnajdzSklad("123"), -1);

  const auto plik = std::filesystem::temp_directory_path() /
                    ("lumo_stan_" + std::to_string(QCoreApplication::applicationPid()) + ".bmp");
  for (int wybor : {0, 5, 6}) {  // "Testowo W.", "Blokady TZ", "SSP"
    f.RadioButtons[wybor]->setChecked(true);
    okno.Stacja().Krok();  // a tick draws the chosen picture
    f.RysujStan();
    QApplication::processEvents();
    ASSERT_FALSE(f.Obraz1.isNull());
    EXPECT_GE(f.Obraz1.width(), StanyModulow[wybor].W);
    Zapisz(f.grab().toImage(), ("lumo_debug_" + std::to_string(wybor) + ".png").c_str());
    f.Edit6->setText(QString::fromStdString(plik.string()));
    ASSERT_TRUE(f.Zrzut());
    QImage wczytany(QString::fromStdString(plik.string()));
    ASSERT_FALSE(wczytany.isNull()) << wybor;
    EXPECT_EQ(wczytany.format() == QImage::Format_Invalid, false);
    ASSERT_EQ(wczytany.size(), f.Obraz1.size());
    EXPECT_EQ(wczytany.convertToFormat(QImage::Format_RGB32), f.Obraz1.convertToFormat(QImage::Format_RGB32))
        << wybor;
    // The panel's raised bevel: light top-left, shadow at its right edge.
    EXPECT_EQ(qRed(f.Obraz1.pixel(0, 0)), 255);
  }
  std::filesystem::remove(plik);
  // A file that cannot be written is told, not saved.
  f.Edit6->setText(QStringLiteral("/nie/ma/takiego/katalogu/stan.bmp"));
  EXPECT_FALSE(f.Zrzut());
}

// "Nazwa" of the train menu offers the train's name in the rename dialog and takes the new one.
TEST(NarzedziaOkna, RenameDialogRenamesTheMenusTrain) {
  TOknoTestowe o("lumo_nazwa_okno");
  TForm1 okno(o.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  TStacja& s = okno.Stacja();
  const int32_t n = s.SRK1->DodajSklad("5555", "SM42,4,1", "", "", 150, 100, false, false, false, 0, 0, -1);
  ASSERT_GE(n, 0);
  QString podana;
  QTimer::singleShot(0, &okno, [&] {
    podana = okno.Form3->Edit1->text();
    okno.Form3->Edit1->setText(QStringLiteral("ŁÓDŹ 1"));
    okno.Form3->Button1->click();
  });
  s.Widok->WybranySklad = n;
  s.Widok->AkcjeSkladu[mNazwa]();
  EXPECT_EQ(podana, QStringLiteral("5555"));
  EXPECT_EQ(s.SRK1->NazwaSkladu(n), "ŁÓDŹ 1");
  EXPECT_EQ(s.Widok->WybranySklad, -1);
}

TEST(NarzedziaOkna, PlatesHungOnTheDeskAreDrawnAndTakenOff) {
  TOknoTestowe o("lumo_tabliczki_okno");
  TForm1 okno(o.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  okno.PageControl1->setCurrentIndex(1);
  // The desk stands still: only the plates change its picture.
  okno.TimerSilnika->stop();
  TPulpit& p = *okno.Stacja().Pulpit;
  // A point off every button, with room for the plate.
  int x = 0, y = 0;
  bool jest = false;
  for (y = 100; y < 400 && !jest; y += 7)
    for (x = 100; x < 700 && !jest; x += 7)
      jest = !p.NadPrzyciskiem(x, y) && !p.NadPrzyciskiem(x - 48, y - 26) && !p.NadPrzyciskiem(x + 47, y + 26);
  ASSERT_TRUE(jest);
  const Bitmap24 przed = p.Obraz();
  okno.PulpitMouseDown(x, y);
  okno.PulpitMouseUp(true, x, y);
  ASSERT_TRUE(okno.PopupMenu4->isVisible());
  EXPECT_TRUE(okno.Dodajtabliczk1->isEnabled());
  EXPECT_FALSE(okno.Nakapturek1->isEnabled());
  EXPECT_FALSE(okno.Usutabliczk1->isEnabled());
  okno.Dodajtabliczk1->actions().at(0)->trigger();  // "Tor zajęty"
  okno.PopupMenu4->hide();
  ASSERT_EQ(p.Tabliczki().size(), 1u);
  const Bitmap24& z = p.Obraz();
  int rozne = 0;
  for (int yy = y - 26; yy < y + 26; ++yy)
    for (int xx = x - 48; xx < x + 47; ++xx) rozne += z.Piksel(xx, yy) != przed.Piksel(xx, yy);
  EXPECT_GT(rozne, 95 * 52 / 2);  // the plate covers its place
  QApplication::processEvents();
  Zapisz(okno.WidokPulpitu->grab(QRect(x - 150, y - 100, 300, 200).intersected(okno.WidokPulpitu->rect())).toImage(), "lumo_tabliczka.png");

  okno.PulpitMouseDown(x + 5, y + 5);
  okno.PulpitMouseUp(true, x + 5, y + 5);
  EXPECT_FALSE(okno.Dodajtabliczk1->isEnabled());
  EXPECT_TRUE(okno.Usutabliczk1->isEnabled());
  okno.Usutabliczk1->trigger();
  okno.PopupMenu4->hide();
  EXPECT_TRUE(p.Tabliczki().empty());
  EXPECT_TRUE(p.Obraz() == przed);

  // A cap on a round button (K held) is drawn over the button's centre.
  int bx = 0, by = 0, sx = 0, sy = 0;
  jest = false;
  for (by = 0; by < 600 && !jest; by += 2)
    for (bx = 0; bx < 1500 && !jest; bx += 2) {
      sx = bx;
      sy = by;
      jest = p.NadPrzyciskiem(bx, by) && p.SrodekPrzycisku(sx, sy);
    }
  ASSERT_TRUE(jest);
  TZnacznikiPulpitu& zn = *okno.Znaczniki;
  zn.PulpitMouseDown(bx, by);
  ASSERT_TRUE(zn.PulpitMouseUp(true, bx, by, true).NalozKapturek);
  zn.NalozKapturek();
  ASSERT_EQ(p.Tabliczki().size(), 1u);
  int kapturek = 0;
  for (int yy = sy - 6; yy < sy + 5; ++yy)
    for (int xx = sx - 6; xx < sx + 5; ++xx) kapturek += p.Obraz().Piksel(xx, yy) != przed.Piksel(xx, yy);
  EXPECT_GT(kapturek, 30);
  // The wheel scrolls the desk by a twentieth of its amount.
  okno.resize(700, 400);
  QApplication::processEvents();
  QScrollBar* pasek = okno.ScrollBoxPulpitu->verticalScrollBar();
  ASSERT_GT(pasek->maximum(), 20);
  pasek->setValue(20);
  QWidget* pole = okno.ScrollBoxPulpitu->viewport();
  QWheelEvent kolko(QPointF(10, 10), pole->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(pole, &kolko);
  EXPECT_EQ(pasek->value(), 32);
  Zapisz(okno.WidokPulpitu->grab(QRect(sx - 40, sy - 40, 80, 80).intersected(okno.WidokPulpitu->rect())).toImage(),
         "lumo_kapturek.png");
}

}  // namespace
}  // namespace lumo
