// The page "Rozkład jazdy": the sheet drawn from the built-in timetable, the train list following
// the running records, and the arrival dialog accepting a train.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "app/core/Ewidencja.h"
#include "app/ui/DialogiRozkladu.h"
#include "app/ui/StronaRozkladu.h"
#include "OknoTestowe.h"
#include "app/ui/TForm1.h"

namespace lumo {
namespace {

template <typename Warunek>
bool Czekaj(Warunek w, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!w() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return w();
}

TEST(StronaRozkladu, SheetAndTrainListOfTheBuiltInTimetable) {
  TForm1 okno;
  ZamykanieBezZapisu(okno);
  okno.Stacja().PokazKomunikat = [](const TKomunikat&) {};
  okno.Stacja().PytajONazwisko = [](std::string& n) {
    n = "Testowy";
    return true;
  };
  okno.resize(1280, 800);
  okno.PageControl1->setCurrentIndex(4);
  okno.show();
  TStronaRozkladu& s = *okno.StronaRozkladu1;
  const QImage& obraz = s.Obraz();
  ASSERT_FALSE(obraz.isNull());
  EXPECT_EQ(obraz.height(), okno.Stacja().UwagiRozkladu().Wysokosc);
  // The fast trains' rows are written in red; the frames in black on the sheet's paper colour.
  int czerwone = 0, czarne = 0;
  for (int y = 0; y < obraz.height(); ++y)
    for (int x = 0; x < obraz.width(); ++x) {
      const QRgb c = obraz.pixel(x, y);
      czerwone += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
      czarne += c == qRgb(0, 0, 0);
    }
  EXPECT_GT(czerwone, 100);
  EXPECT_GT(czarne, 1000);
  obraz.save(QStringLiteral("/tmp/lumo_arkusz_rozkladu.png"));
  obraz.copy(0, std::max(0, obraz.height() - 400), obraz.width(), 400).save(QStringLiteral("/tmp/lumo_arkusz_uwagi.png"));
  okno.grab().save(QStringLiteral("/tmp/lumo_strona_tabelka.png"));

  // "SWDR": the list fills with the records of the day once the main procedure has run. Its
  // table is made only then, and the page keeps the sizes it was laid out with and its keyboard
  // order.
  EXPECT_EQ(s.StringGrid1, nullptr);
  const QSize najmniejsza = s.minimumSizeHint(), zalecana = s.sizeHint();
  s.Button59->click();
  EXPECT_EQ(okno.Stacja().WidokRozkladu, 1);
  ASSERT_NE(s.StringGrid1, nullptr);
  EXPECT_EQ(s.minimumSizeHint(), najmniejsza);
  EXPECT_EQ(s.sizeHint(), zalecana);
  EXPECT_EQ(s.SpeedButton1->nextInFocusChain(), s.StringGrid1);
  ASSERT_TRUE(Czekaj([&] { return s.StringGrid1->rowCount() > 5; }));
  EXPECT_EQ(s.StringGrid1->rowCount(), static_cast<int>(okno.Stacja().Ewidencja->Lista.size()));
  const int wszystkie = s.StringGrid1->rowCount();
  s.Edit7->setText(QStringLiteral("23102"));
  EXPECT_LT(s.StringGrid1->rowCount(), wszystkie);
  s.SpeedButton1->click();
  EXPECT_EQ(s.StringGrid1->rowCount(), wszystkie);
  okno.grab().save(QStringLiteral("/tmp/lumo_strona_lista.png"));

  // The arrival dialog: its proposal accepted with "OK" appends the trains.
  const size_t przed = okno.Stacja().PociagiRozkladu.size();
  okno.OknoPrzyjazdu().Ustaw(okno.Stacja().PrzygotujPrzyjazd(TWpisDodatkowy::LokomotywaElektryczna));
  okno.Stacja().OknoOk = false;
  okno.Form12->Button1->click();
  EXPECT_TRUE(okno.Stacja().OknoOk);
  okno.Stacja().DodajPrzyjazd(TWpisDodatkowy::LokomotywaElektryczna, okno.Form12->Dane());
  EXPECT_EQ(okno.Stacja().PociagiRozkladu.size(), przed + 2);
  okno.close();
}

}  // namespace
}  // namespace lumo
