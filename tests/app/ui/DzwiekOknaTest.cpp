#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>

#include "OknoTestowe.h"
#include "app/ui/TForm1.h"
#include "engine/TSRK.h"
#include "sound/DXWaveList.h"

namespace lumo {
namespace {

template <typename Warunek>
bool Czekaj(Warunek w, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!w() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return w();
}

QAction* Akcja(QWidget& okno, const QString& tekst) {
  for (QAction* a : okno.findChildren<QAction*>())
    if (QString(a->text()).remove(u'&') == tekst) return a;
  return nullptr;
}

// The window closes without a save and its questions answered, as a user at the desk would.
TStacja& Przygotuj(TForm1& okno) {
  ZamykanieBezZapisu(okno);
  TStacja& s = okno.Stacja();
  s.PokazKomunikat = [](const TKomunikat&) {};
  s.PytajONazwisko = [](std::string& n) {
    n = "Testowy";
    return true;
  };
  return s;
}

// The program as it starts: its embedded clips and the sound service of the machine, which on a
// build server has no audio output at all. It runs the same with or without one.
TEST(DzwiekOkna, TheProgramStartsAndRunsWhateverTheAudioDevice) {
  TForm1 okno;
  TStacja& s = Przygotuj(okno);
  okno.show();
  ASSERT_EQ(s.DXWaveList1->Items.Count(), 15);
  for (TWaveCollectionItem& k : s.DXWaveList1->Items)
    EXPECT_TRUE(k.Initialized) << k.Name << ": " << k.Blad;  // the embedded clips all read

  // Every clip started and the engine ticking on with them.
  for (int i = 0; i < s.DXWaveList1->Items.Count(); ++i) s.GrajDzwiek(i);
  ASSERT_TRUE(Czekaj([&] { return s.SRK1->Czas() > 0.0; }));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(s.GrajaceFale[i], ListaFal[i].Petla ? 1 : 0) << i;

  // The menu entry "Dźwięk" silences every clip and brings the level back.
  QAction* dzwiek = Akcja(okno, QStringLiteral("Dźwięk"));
  ASSERT_NE(dzwiek, nullptr);
  EXPECT_TRUE(dzwiek->isChecked());
  dzwiek->trigger();
  EXPECT_FALSE(dzwiek->isChecked());
  for (TWaveCollectionItem& k : s.DXWaveList1->Items) EXPECT_EQ(k.Volume, -10000) << k.Name;
  dzwiek->trigger();
  EXPECT_TRUE(dzwiek->isChecked());
  for (TWaveCollectionItem& k : s.DXWaveList1->Items) EXPECT_EQ(k.Volume, s.GlosnoscFal) << k.Name;

  for (int i = 0; i < 15; ++i) s.ZatrzymajDzwiek(i);
  double czas = s.SRK1->Czas();
  ASSERT_TRUE(Czekaj([&] { return s.SRK1->Czas() > czas; }));
  for (uint8_t f : s.GrajaceFale) EXPECT_EQ(f, 0);
  EXPECT_TRUE(okno.close());
}

bool ModulDzwiekuZaladowany() {
  QFile mapy(QStringLiteral("/proc/self/maps"));
  return mapy.open(QIODevice::ReadOnly) && mapy.readAll().contains("liblumo_dzwiek");
}

// The window starts without the sound module (and Qt Multimedia with it), and opens it once it
// has made its first tick, before any sound is due.
TEST(DzwiekOkna, TheSoundModuleOpensAfterTheFirstTick) {
  if (ModulDzwiekuZaladowany()) GTEST_SKIP() << "an earlier test of this process opened it";
  TForm1 okno;
  TStacja& s = Przygotuj(okno);
  okno.show();
  EXPECT_FALSE(ModulDzwiekuZaladowany());
  ASSERT_TRUE(Czekaj([&] { return s.SRK1->Czas() > 0.0; }));
  EXPECT_TRUE(Czekaj([] { return ModulDzwiekuZaladowany(); }));
  EXPECT_TRUE(okno.close());
}

}  // namespace
}  // namespace lumo
