#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScreen>

#include "app/ui/Dialogi.h"
#include "app/ui/PoleLogu.h"
#include "OknoTestowe.h"
#include "tests/platform/TymczasowyKatalog.h"
#include "platform/Pliki.h"
#include "app/ui/PulpitWidget.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm14.h"
#include "app/ui/TForm7.h"
#include "app/ui/WidokTerenu.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "planview/StanWidoku.h"
#include "planview/Wybor.h"
#include "platform/Canvas.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

// Keeps the window's message timer from opening modal boxes that nobody would close.
void BezOkienModalnych(TForm1& okno, std::vector<TKomunikat>* pokazane = nullptr) {
  ZamykanieBezZapisu(okno);
  okno.Stacja().PokazKomunikat = [pokazane](const TKomunikat& k) {
    if (pokazane) pokazane->push_back(k);
  };
  okno.Stacja().PytajONazwisko = [](std::string& n) {
    n = "Testowy";
    return true;
  };
}

template <typename Warunek>
bool Czekaj(Warunek w, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!w() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return w();
}

TEST(TForm1, OpensWithTheStationsNameAndClosesCleanly) {
  TForm1 okno;
  BezOkienModalnych(okno);
  okno.show();
  QApplication::processEvents();
  EXPECT_EQ(okno.windowTitle(), QStringLiteral("Davorov Evuzadove"));
  QImage grab = okno.grab().toImage();
  ASSERT_FALSE(grab.isNull());
  EXPECT_GT(grab.width(), 100);
  // Kept as an artefact so a person can look at what the window shows.
  EXPECT_TRUE(grab.save(QDir::temp().filePath("lumo_okno.png")));
  EXPECT_TRUE(okno.close());
}

class Okno : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(7);
    // Tests may run side by side in separate processes: each has its own settings file.
    ini_ = (std::filesystem::temp_directory_path() /
            (std::string("lumo_okno_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
             "_" + std::to_string(QCoreApplication::applicationPid()) + ".ini"))
               .string();
    std::filesystem::remove(ini_);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby_;
    k.PlikUstawien = ini_;
    okno = std::make_unique<TForm1>(std::move(k));
    BezOkienModalnych(*okno, &pokazane);
  }
  void TearDown() override {
    okno.reset();
    std::filesystem::remove(ini_);
    ZwolnijLosowanie();
  }
  TZasobyKatalogu zasoby_{LUMO_DATA_DIR};
  std::string ini_;
  std::vector<TKomunikat> pokazane;
  std::unique_ptr<TForm1> okno;
};

TEST_F(Okno, EightPagesEachWithItsSpeedStripMovingAsOne) {
  const char* strony[] = {"Podgląd terenu", "Pulpit nastawczy", "(rezerwa 1)", "Łączność",
                          "Rozkład jazdy",  "RASP-UZK",         "(rezerwa 2)", "Urządzenia dodatkowe"};
  ASSERT_EQ(okno->PageControl1->count(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(okno->PageControl1->tabText(i), QString::fromUtf8(strony[i]));
    EXPECT_EQ(okno->Paski[i].Wspolczynnik->text(), QStringLiteral("1x"));
    EXPECT_EQ(okno->Paski[i].Suwak->value(), 2);
  }
  okno->Paski[4].Suwak->setValue(9);  // a mirror moves the master and every other slider
  TStacja& s = okno->Stacja();
  EXPECT_EQ(s.TrackBar1.Pozycja(), 9);
  EXPECT_EQ(s.SRK1->Tempo, 100.0f);
  for (auto& p : okno->Paski) {
    EXPECT_EQ(p.Suwak->value(), 9);
    EXPECT_EQ(p.Wspolczynnik->text(), QStringLiteral("100x"));
  }
  okno->Paski[7].Stop->click();
  EXPECT_EQ(okno->Paski[0].Suwak->value(), 0);
  EXPECT_EQ(okno->Paski[3].Wspolczynnik->text(), QStringLiteral("0x"));
  okno->Paski[2].X1->click();
  EXPECT_EQ(s.SRK1->Tempo, 1.0f);

  EXPECT_EQ(okno->Pauza1->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  okno->Pauza1->trigger();
  EXPECT_TRUE(okno->Pauza1->isChecked());
  EXPECT_EQ(okno->Paski[5].Suwak->value(), 0);
  okno->Pauza1->trigger();
  EXPECT_FALSE(okno->Pauza1->isChecked());
  EXPECT_EQ(okno->Paski[5].Suwak->value(), 2);
}

TEST_F(Okno, KeepsTheArrangementAtEverySize) {
  okno->show();
  // 960 x 540 is a 1920 x 1080 screen at a device pixel ratio of 2.
  for (QSize rozmiar : {QSize(640, 480), QSize(960, 540), QSize(1600, 1000), QSize(1024, 700)}) {
    okno->resize(rozmiar);
    for (int i = 0; i < 8; ++i) {
      okno->PageControl1->setCurrentIndex(i);
      QApplication::processEvents();
      QWidget* strona = okno->PageControl1->currentWidget();
      QWidget* obszar = okno->ObszarStrony(i);
      // The area's scroll box (its viewport is the area's parent).
      QWidget* widokObszaru = obszar->parentWidget()->parentWidget();
      ASSERT_NE(qobject_cast<QScrollArea*>(widokObszaru), nullptr);
      QWidget* pasek = okno->Paski[i].Suwak->parentWidget();
      SCOPED_TRACE(testing::Message() << rozmiar.width() << "x" << rozmiar.height() << " page " << i);
      // The working area fills the page above the strip (scrolling where it needs more), and the
      // strip keeps its height at the page's foot.
      EXPECT_EQ(widokObszaru->mapTo(strona, QPoint(0, 0)), QPoint(0, 0));
      EXPECT_EQ(widokObszaru->width(), strona->width());
      EXPECT_EQ(widokObszaru->height(), strona->height() - 40);
      EXPECT_GE(obszar->width(), obszar->parentWidget()->width());
      EXPECT_GE(obszar->height(), obszar->parentWidget()->height());
      EXPECT_EQ(pasek->geometry().top(), strona->height() - 40);
      EXPECT_EQ(pasek->geometry().bottom(), strona->height() - 1);
      // From 960 x 540 up the whole strip is in sight, "Stop" and "1x" included.
      if (rozmiar.width() >= 960 && rozmiar.height() >= 540)
        for (QWidget* w : std::initializer_list<QWidget*>{okno->Paski[i].Stop, okno->Paski[i].X1, okno->Paski[i].Suwak}) {
          EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect());
          EXPECT_TRUE(okno->rect().contains(QRect(w->mapTo(okno.get(), QPoint(0, 0)), w->size())));
        }
    }
    if (rozmiar == QSize(960, 540)) {
      okno->PageControl1->setCurrentIndex(3);
      QApplication::processEvents();
      EXPECT_TRUE(okno->grab().toImage().save(QDir::temp().filePath("lumo_okno_960_lacznosc.png")));
    }
  }
  okno->PageControl1->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(okno->grab().toImage().save(QDir::temp().filePath("lumo_okno_1024.png")));
}

TEST_F(Okno, TimersDriveTheEngineAndShowTheQueuedMessages) {
  okno->show();
  TStacja& s = okno->Stacja();
  // The start-up surname request goes through the surname dialog's answer.
  ASSERT_TRUE(Czekaj([&] { return s.KolejkaKomunikatow.empty(); }));
  EXPECT_EQ(s.Ustawienia.Nazwisko, "Testowy");
  // The engine runs on the real clock.
  ASSERT_TRUE(Czekaj([&] { return s.SRK1->Czas() > 0.0; }));
  ASSERT_TRUE(Czekaj([&] { return !okno->Paski[0].Czas->text().isEmpty(); }));
  EXPECT_EQ(okno->Paski[0].Dzien->text(), QStringLiteral("Pn"));
  EXPECT_TRUE(okno->Paski[0].Czas->text().startsWith(QStringLiteral("00:00:")));
  s.TrackBar1.UstawPozycje(6);
  s.DodajKomunikat("Próba", "treść");
  ASSERT_TRUE(Czekaj([&] { return !pokazane.empty(); }));
  EXPECT_EQ(pokazane[0].Tytul, "Próba");
  EXPECT_EQ(okno->Paski[1].Suwak->value(), 2);  // lowered to x1 before the message
}

// Autosave whose folder cannot be made (a file stands in its place) is told in a message box, as
// a failed save is, and the settings dialog's box is unticked with it.
TEST(TForm1, AnAutosaveFolderThatCannotBeMadeIsToldInABoxAndUnticked) {
  TOknoTestowe o("lumo_autozapis_okno");
  TKonfiguracjaStacji k = o.Konfiguracja();
  const std::string ustawienia = "[Ustawienia]\r\nZapisujCo=1\r\n";
  ASSERT_TRUE(ZapiszPlik(k.PlikUstawien, ustawienia.data(), ustawienia.size()));
  TTymczasowyKatalog katalog;
  const std::string plik = katalog / "plik";
  ASSERT_TRUE(ZapiszPlik(plik, "x", 1));
  k.FolderZapisow = plik;
  TForm1 okno(std::move(k));
  TOknoTestowe::BezDialogow(okno, true);
  std::vector<TKomunikat> pokazane;
  okno.Stacja().PokazKomunikat = [&pokazane](const TKomunikat& m) { pokazane.push_back(m); };
  okno.show();
  okno.Ustawienia1->trigger();
  ASSERT_TRUE(okno.OknoUstawien().CheckBox5->isChecked());
  // The surname asked for at the start first, which brings the speed down to x1.
  ASSERT_TRUE(Czekaj([&] { return okno.Stacja().KolejkaKomunikatow.empty(); }));
  okno.Stacja().TrackBar1.UstawPozycje(9);
  EXPECT_TRUE(Czekaj([&] { return !okno.OknoUstawien().CheckBox5->isChecked() && !pokazane.empty(); }, 10000));
  EXPECT_FALSE(okno.OknoUstawien().CheckBox5->isChecked());
  EXPECT_EQ(pokazane, (std::vector<TKomunikat>{{"Autozapis", "Nie można utworzyć katalogu „" + plik +
                                                                  "/autozapis”; autozapis wyłączono. Symulacja działa dalej."}}));
}

TEST_F(Okno, SettingsDialogShowsAndAppliesTheLevelsAndWritesTheFile) {
  TStacja& s = okno->Stacja();
  okno->Ustawienia1->trigger();
  TForm7& f = okno->OknoUstawien();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Ustawienia"));
  EXPECT_EQ(f.TrackBar3->value(), 10);
  EXPECT_EQ(f.TrackBar1->value(), 5);
  EXPECT_EQ(f.Edit2->text(), QStringLiteral("15"));
  f.TrackBar1->setValue(10);  // acts at once
  EXPECT_EQ(s.Ustawienia.Usterki, 10);
  s.UstawOpoznienia(1);  // and the slider follows a setter
  EXPECT_EQ(f.TrackBar2->value(), 1);
  // The "Dźwięk" entry is checked exactly while the volume level is above 0.
  f.TrackBar3->setValue(0);
  EXPECT_FALSE(okno->Dwik1->isChecked());
  f.TrackBar3->setValue(4);
  EXPECT_TRUE(okno->Dwik1->isChecked());
  f.TrackBar3->setValue(10);
  f.Edit1->setText(QStringLiteral("Wójcik"));
  f.Edit2->setText(QStringLiteral("30"));
  f.Button2->click();  // "Zapamiętaj" stays open
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(s.Ustawienia.Nazwisko, "Wójcik");
  EXPECT_EQ(s.Ustawienia.ZapisujCo, 30);
  EXPECT_TRUE(std::filesystem::exists(ini_));
  f.Button1->click();  // "OK" closes
  EXPECT_FALSE(f.isVisible());

  okno->Dwik1->trigger();
  EXPECT_FALSE(okno->Dwik1->isChecked());
  EXPECT_EQ(s.Ustawienia.Glosnosc, 0);
  okno->Dwik1->trigger();
  EXPECT_EQ(s.Ustawienia.Glosnosc, 10);
}

// The dialogs are made when first shown; the levels and an autosave switched off before the
// settings were ever shown are in them then, and after as the station changes them.
TEST_F(Okno, DialogsMadeWhenFirstShownShowTheSettingsAsTheyStand) {
  TStacja& s = okno->Stacja();
  EXPECT_EQ(okno->Form2, nullptr);
  EXPECT_EQ(okno->Form3, nullptr);
  EXPECT_EQ(okno->Form7, nullptr);
  EXPECT_EQ(okno->Form9, nullptr);
  EXPECT_EQ(okno->Form12, nullptr);
  EXPECT_EQ(okno->Form13, nullptr);
  EXPECT_EQ(okno->Form11, nullptr);
  s.UstawOpoznienia(1);
  s.Ustawienia.ZapisujCo = 0;  // as a failed autosave leaves it
  s.OnWylaczonoAutozapis();
  okno->Ustawienia1->trigger();
  ASSERT_NE(okno->Form7, nullptr);
  TForm7& f = *okno->Form7;
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.TrackBar2->value(), 1);
  EXPECT_FALSE(f.CheckBox5->isChecked());
  s.UstawOpoznienia(2);
  EXPECT_EQ(f.TrackBar2->value(), 2);
  f.Button1->click();
}

// Every menu and entry opens with Alt and a letter of its own within its menu; the captions read
// as before and the shortcuts stay.
TEST_F(Okno, MenusHaveMnemonicsKeepingTheirCaptionsAndShortcuts) {
  std::function<void(const QList<QAction*>&, int)> sprawdz = [&](const QList<QAction*>& akcje, int glebokosc) {
    QSet<QChar> litery;
    for (QAction* a : akcje) {
      if (a->isSeparator()) continue;
      const QString t = a->text();
      const qsizetype i = t.indexOf(u'&');
      ASSERT_GE(i, 0) << t.toStdString();
      ASSERT_LT(i + 1, t.size());
      EXPECT_EQ(t.count(u'&'), 1) << t.toStdString();
      const QChar c = t[i + 1].toLower();
      EXPECT_TRUE(c >= u'a' && c <= u'z') << t.toStdString();
      EXPECT_FALSE(litery.contains(c)) << t.toStdString();
      litery.insert(c);
      if (a->menu()) sprawdz(a->menu()->actions(), glebokosc + 1);
    }
  };
  sprawdz(okno->menuBar()->actions(), 0);
  QStringList pasek;
  for (QAction* a : okno->menuBar()->actions()) pasek << QString(a->text()).remove(u'&');
  EXPECT_EQ(pasek, (QStringList{QStringLiteral("Symulacja"), QStringLiteral("Narzędzia"), QStringLiteral("Usterki"),
                                QStringLiteral("Pomoc")}));
  EXPECT_EQ(okno->menuBar()->actions()[0]->text(), QStringLiteral("&Symulacja"));
  EXPECT_EQ(okno->menuBar()->actions()[1]->text(), QStringLiteral("&Narzędzia"));
  EXPECT_EQ(QString(okno->Pauza1->text()).remove(u'&'), QStringLiteral("Pauza"));
  EXPECT_EQ(QString(okno->Dwik1->text()).remove(u'&'), QStringLiteral("Dźwięk"));
  EXPECT_EQ(QString(okno->Ustawienia1->text()).remove(u'&'), QStringLiteral("Ustawienia..."));
  EXPECT_EQ(okno->Pauza1->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  EXPECT_EQ(okno->Obsuga1->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
}

TEST_F(Okno, ARememberedReadOnlySettingsFileIsLeftAsItIsAndTheUserTold) {
  TStacja& s = okno->Stacja();
  const std::string tresc = "[Ustawienia]\r\nNazwisko=Nowak\r\n";
  ASSERT_TRUE(ZapiszPlik(ini_, tresc.data(), tresc.size()));
  ASSERT_EQ(::chmod(ini_.c_str(), 0444), 0);
  okno->Ustawienia1->trigger();
  TForm7& f = okno->OknoUstawien();
  f.Edit1->setText(QStringLiteral("Wójcik"));
  s.KolejkaKomunikatow.clear();
  f.Button2->click();
  // The setting holds for the run; the file keeps its bytes and its permissions.
  EXPECT_EQ(s.Ustawienia.Nazwisko, "Wójcik");
  EXPECT_EQ(CzytajPlikTekstowy(ini_), std::optional<std::string>(tresc));
  struct stat st;
  ASSERT_EQ(::stat(ini_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "Ustawienia");
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst,
            "Plik „" + ini_ + "” jest tylko do odczytu; ustawień nie zapisano.");
  // Writable again, it is written.
  ASSERT_EQ(::chmod(ini_.c_str(), 0644), 0);
  s.KolejkaKomunikatow.clear();
  f.Button2->click();
  EXPECT_TRUE(s.KolejkaKomunikatow.empty());
  EXPECT_NE(CzytajPlikTekstowy(ini_)->find("jcik"), std::string::npos);
  f.Button1->click();
}

TEST_F(Okno, DebugWindowFiltersTheLogAndUnblocksTheLoop) {
  TStacja& s = okno->Stacja();
  // Made when first opened, the window shows what was logged before it existed.
  EXPECT_EQ(okno->Form14, nullptr);
  s.DodajLog("APP", "przed otwarciem");
  okno->Debugowanie1->trigger();
  TForm14& d = okno->OknoDebugowania();
  ASSERT_TRUE(d.isVisible());
  EXPECT_TRUE(d.Memo1->toPlainText().contains(QStringLiteral("[APP] przed otwarciem")));
  d.Potwierdz = [](const QString&) { return true; };
  EXPECT_TRUE(d.CheckBox1->isChecked());
  s.DodajLog("ERR", "błąd próbny");
  s.DodajLog("APP", "zwykła linia");
  EXPECT_TRUE(d.Memo1->toPlainText().contains(QStringLiteral("[APP] zwykła linia")));
  d.Edit1->setText(QStringLiteral("err"));
  EXPECT_TRUE(d.Memo1->toPlainText().contains(QStringLiteral("błąd próbny")));
  EXPECT_FALSE(d.Memo1->toPlainText().contains(QStringLiteral("zwykła")));

  d.CheckBox2->setChecked(true);
  EXPECT_TRUE(s.SRK1->Debugmode);
  EXPECT_FALSE(okno->Button60->isHidden());

  s.SRK1->ZablokujPetle();
  d.Button4->click();
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
  d.Button6->click();
  EXPECT_TRUE(s.LinieLogu.empty());
  EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());

  // Closed, the window's log written anew (the filter, as a load does) and grown after it is shown
  // whole and once when the window is opened again.
  s.DodajLog("ERR", "po wyczyszczeniu");
  d.close();
  s.DodajLog("APP", "przy zamkniętym");
  d.Edit1->clear();
  s.DodajLog("APP", "po nowym filtrze");
  d.Pokaz();
  QStringList linie;
  for (const std::string& l : s.WidokLogu) linie << QString::fromStdString(l);
  ASSERT_EQ(linie.size(), 3);
  EXPECT_EQ(d.Memo1->toPlainText(), linie.join(QLatin1Char('\n')));

  // Open, a log longer than is written at once, written anew (the filter cleared, as a load
  // does): its newest lines at once, all of it in order once the window's events have run, and a
  // line logged meanwhile after them.
  constexpr int Dlugi = static_cast<int>(2 * TPoleLogu::WierszyNaRaz) + 234;  // written in three parts
  d.Edit1->setText(QStringLiteral("dluga"));
  for (int i = 0; i < Dlugi; ++i) s.DodajLog("APP", "dluga " + std::to_string(i));
  d.Edit1->clear();
  EXPECT_TRUE(d.Memo1->toPlainText().endsWith(QStringLiteral("[APP] dluga %1").arg(Dlugi - 1)));
  s.DodajLog("APP", "dluga po");
  const int wierszy = static_cast<int>(s.WidokLogu.size());
  for (int i = 0; i < 100 && d.Memo1->blockCount() < wierszy; ++i) QApplication::processEvents();
  linie.clear();
  for (const std::string& l : s.WidokLogu) linie << QString::fromStdString(l);
  ASSERT_GT(linie.size(), Dlugi);
  EXPECT_EQ(d.Memo1->toPlainText(), linie.join(QLatin1Char('\n')));
}

void Mysz(QWidget* w, QEvent::Type typ, Qt::MouseButton b, Qt::MouseButtons wcisniete, QPoint p) {
  QMouseEvent e(typ, QPointF(p), w->mapToGlobal(QPointF(p)), b, wcisniete, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Counts the ticks offering the window the terrain's painting, and the paintings it made of them
// (none while nothing the terrain shows has changed), around the window's own handling.
struct TLicznikObrazow {
  explicit TLicznikObrazow(TStacja& s) : s_(s), okna_(s.OnRysujWidok) {
    s.OnRysujWidok = [this](TStacja* st, const std::function<void(ICanvas&)>& maluj) {
      ++tiki;
      okna_(st, [&](ICanvas& k) {
        ++ile;
        maluj(k);
      });
    };
  }
  ~TLicznikObrazow() { s_.OnRysujWidok = okna_; }
  int tiki = 0, ile = 0;

 private:
  TStacja& s_;
  std::function<void(TStacja*, const std::function<void(ICanvas&)>&)> okna_;
};

TEST_F(Okno, TerrainIsPaintedOnlyInFrontAndAnswersTheMouse) {
  okno->resize(1024, 700);
  okno->show();
  TStacja& s = okno->Stacja();
  TLicznikObrazow obrazy(s);
  TObszarPlanu* plan = okno->WidokTerenu1->PaintBox1();
  QApplication::processEvents();
  // The view takes the whole working area of its page.
  EXPECT_EQ(plan->size(), okno->ObszarStrony(0)->size());
  // The view's controls share the first page's speed strip.
  EXPECT_EQ(okno->WidokTerenu1->ComboBox1()->parentWidget(), okno->Paski[0].Suwak->parentWidget());
  EXPECT_EQ(okno->WidokTerenu1->Button41()->parentWidget(), okno->Paski[0].Suwak->parentWidget());
  ASSERT_TRUE(Czekaj([&] { return obrazy.tiki >= 3 && plan->Malowania() > 0; }));
  EXPECT_EQ(plan->Obraz().size(), plan->size());
  EXPECT_EQ(plan->Obraz().pixelColor(0, 0), QColor(Qt::black));  // the frame

  // Another page in front: the ticks go on, the terrain is not painted, though the view moved.
  okno->PageControl1->setCurrentIndex(1);
  obrazy.ile = 0;
  const int64_t malowania = plan->Malowania();
  s.Widok->WidokX += 5;
  const double czas = s.SRK1->Czas();
  ASSERT_TRUE(Czekaj([&] { return s.SRK1->Czas() > czas + 0.1 / 86400; }));
  EXPECT_EQ(obrazy.ile, 0);
  EXPECT_EQ(plan->Malowania(), malowania);
  // Back in front, the moved view is painted.
  okno->PageControl1->setCurrentIndex(0);
  ASSERT_TRUE(Czekaj([&] { return plan->Malowania() > malowania; }));
  EXPECT_GT(obrazy.ile, 0);
  s.Widok->WidokX -= 5;

  // A left drag pans, a right drag of 50 pixels up doubles the scale and opens no menu.
  TStanWidoku& w = *s.Widok;
  const QPoint p(300, 300);
  Mysz(plan, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, p);
  Mysz(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p);
  Mysz(plan, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, p + QPoint(50, 0));
  Mysz(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p + QPoint(50, 0));
  EXPECT_FLOAT_EQ(w.WidokX, -37.5f - 10.0f);
  Mysz(plan, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, p + QPoint(50, 0));
  Mysz(plan, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, p + QPoint(50, -50));
  Mysz(plan, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, p + QPoint(50, -50));
  EXPECT_FLOAT_EQ(w.WidokSkala, 10.0f);
  EXPECT_EQ(w.Menu, TRodzajMenu::Brak);
  okno->WidokTerenu1->Button41()->click();
  EXPECT_FLOAT_EQ(w.WidokSkala, 5.0f);
}

TEST_F(Okno, APressOnTheTerrainNamesItsTrackInTheOpenDebugWindow) {
  okno->resize(1024, 700);
  okno->show();
  TStacja& s = okno->Stacja();
  TObszarPlanu* plan = okno->WidokTerenu1->PaintBox1();
  QApplication::processEvents();
  TStanWidoku& w = *s.Widok;
  // The view's centre on the middle of the first shown track.
  const TSRK& srk = *s.SRK1;
  int tor = 0;
  while (srk.FTory[tor].Warstwa < 0) ++tor;
  TOs os;
  os.Element = uint16_t(tor);
  os.T = 0.5f;
  os.Rodzaj = 1;
  float x = 0, y = 0, kat = 0;
  srk.PolozenieOsi(os, x, y, kat);
  w.WidokX = x, w.WidokY = y;
  const QPoint srodek(plan->width() / 2, plan->height() / 2);
  float wx, wy;
  w.PunktSwiata(srodek.x(), srodek.y(), plan->width(), plan->height(), wx, wy);
  const TWybor wybor = ZnajdzElement(srk, wx, wy);
  ASSERT_GE(wybor.Tor, 0);
  TForm14& d = okno->OknoDebugowania();
  // Closed, the window keeps its fields.
  Mysz(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, srodek);
  Mysz(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, srodek);
  EXPECT_EQ(d.Edit4->text(), "0");
  EXPECT_EQ(d.Edit5->text(), "0");
  okno->Debugowanie1->trigger();
  Mysz(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, srodek);
  Mysz(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, srodek);
  EXPECT_EQ(d.Edit4->text(), QString::number(wybor.Tor));
  EXPECT_NEAR(d.Edit5->text().replace(',', '.').toDouble(), srk.DlugoscToru(wybor.Tor) * wybor.T, 1e-3);
  EXPECT_GT(d.Edit5->text().replace(',', '.').toDouble(), 0.0);
}

// A point of the panel's picture inside button n.
std::optional<QPoint> PunktPrzycisku(const TPulpit& p, int n) {
  for (int y = 0; y < p.Wysokosc(); ++y)
    for (int x = 0; x < p.Szerokosc(); ++x)
      if (p.WPrzycisku(n, x, y)) return QPoint(x, y);
  return std::nullopt;
}

TEST_F(Okno, PanelsSitOnTheirPagesAndAnswerTheMouse) {
  okno->resize(1280, 800);
  okno->show();
  QApplication::processEvents();
  TStacja& s = okno->Stacja();
  struct TPanel {
    PulpitWidget* widok;
    TPulpit& pulpit;
    int strona;
  };
  const TPanel panele[] = {{okno->WidokPulpitu, *s.Pulpit, 1},
                           {okno->WidokPulpituTel, *s.PulpitTel, 3},
                           {okno->WidokPulpituRadio, *s.PulpitRadio, 3},
                           {okno->WidokErp5, *s.erp5p, 5}};
  for (const TPanel& p : panele) {
    SCOPED_TRACE(p.strona);
    EXPECT_TRUE(okno->ObszarStrony(p.strona)->isAncestorOf(p.widok));
    EXPECT_EQ(p.widok->size(), QSize(p.pulpit.Szerokosc(), p.pulpit.Wysokosc()));
  }
  // The desk scrolls; the telephone set stands in the telephone box, the radio set in the
  // radio box centred under the place of the radio log.
  EXPECT_EQ(okno->ScrollBoxPulpitu->widget(), okno->WidokPulpitu);
  EXPECT_EQ(okno->ScrollBox1->widget(), okno->WidokPulpituTel);
  EXPECT_TRUE(okno->GroupBox1->isAncestorOf(okno->ScrollBox1));
  EXPECT_EQ(okno->WidokPulpituRadio->parentWidget(), okno->GroupBox2);
  // The page as it is shown: a page's scrolled working area takes its size when it comes in front.
  okno->PageControl1->setCurrentIndex(3);
  QApplication::processEvents();
  const int W = okno->ObszarStrony(3)->width(), H = okno->ObszarStrony(3)->height() + 40;
  const int w1 = (W + 260) / 2;
  EXPECT_EQ(okno->GroupBox1->geometry(), QRect(0, 0, w1, H - 45));
  EXPECT_EQ(okno->GroupBox2->geometry(), QRect(w1 + 11, 0, w1 - 277, H - 45));
  EXPECT_EQ(okno->WidokPulpituRadio->pos(),
            QPoint((w1 - 277 - 16) / 2 + 8 - okno->WidokPulpituRadio->width() / 2, H - 45 - 328 + 29));

  if (s.PulpitTel->Przyciski().empty()) GTEST_SKIP() << "the built-in panels have not been made yet";
  for (const TPanel& p : panele) {
    SCOPED_TRACE(p.strona);
    okno->PageControl1->setCurrentIndex(p.strona);
    QApplication::processEvents();
    // The first button a plain left press works.
    int n = 0;
    const auto& przyciski = p.pulpit.Przyciski();
    while (n < int(przyciski.size()) &&
           (przyciski[n].zaplombowany || przyciski[n].typ == 2 || przyciski[n].typ == 5))
      ++n;
    ASSERT_LT(n, int(przyciski.size()));
    const auto punkt = PunktPrzycisku(p.pulpit, n);
    ASSERT_TRUE(punkt);
    std::vector<int> wcisniete;
    p.pulpit.OnWcisn = [&](TPulpit*, int k) { wcisniete.push_back(k); };
    Mysz(p.widok, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, *punkt);
    Mysz(p.widok, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, *punkt);
    p.pulpit.OnWcisn = nullptr;
    EXPECT_EQ(wcisniete, std::vector<int>{n});
  }
}

TEST_F(Okno, EveryPageIsGrabbedAsAPicture) {
  okno->resize(1280, 800);
  okno->show();
  TStacja& s = okno->Stacja();
  ASSERT_TRUE(Czekaj([&] { return s.KolejkaKomunikatow.empty(); }));
  TLicznikObrazow obrazy(s);
  for (int i = 0; i < TForm1::LiczbaStron; ++i) {
    okno->PageControl1->setCurrentIndex(i);
    if (i == 0) {
      ASSERT_TRUE(Czekaj([&] { return obrazy.tiki >= 2 && okno->WidokTerenu1->PaintBox1()->Malowania() > 0; }));
    }
    QApplication::processEvents();
    const QImage obraz = okno->grab().toImage();
    ASSERT_FALSE(obraz.isNull());
    const QString plik = QDir::temp().filePath(QStringLiteral("lumo_strona_%1.png").arg(i));
    EXPECT_TRUE(obraz.save(plik)) << plik.toStdString();
  }
}

TEST(Dialogi, EnterOrOkAcceptsAndCancelDoesNot) {
  TForm2 f2;
  EXPECT_EQ(f2.windowTitle(), QStringLiteral("Dyżur przejmuje:"));
  QTimer::singleShot(0, &f2, [&] {
    f2.Edit1->setText(QStringLiteral("Lewandowski"));
    emit f2.Edit1->returnPressed();
  });
  EXPECT_EQ(f2.exec(), QDialog::Accepted);
  EXPECT_EQ(f2.Edit1->text(), QStringLiteral("Lewandowski"));

  TForm3 f3;
  EXPECT_EQ(f3.windowTitle(), QStringLiteral("Zmiana nazwy"));
  QTimer::singleShot(0, &f3, [&] { f3.Button2->click(); });
  EXPECT_EQ(f3.exec(), QDialog::Rejected);
  QTimer::singleShot(0, &f3, [&] { f3.Button1->click(); });
  EXPECT_EQ(f3.exec(), QDialog::Accepted);
}

TEST(Dialogi, SmallToolWindowsCentredOnTheScreenWithTheirCaptionShown) {
  // A main window off in a corner: the dialog still opens in the middle of the screen.
  QWidget glowne;
  glowne.setGeometry(0, 0, 200, 150);
  glowne.show();
  TForm2 f2(&glowne);
  TForm3 f3(&glowne);
  EXPECT_TRUE(f2.windowFlags() & Qt::Tool);
  for (TMalyDialog* d : std::initializer_list<TMalyDialog*>{&f2, &f3}) {
    d->show();
    QApplication::processEvents();
    const QRect wolne = glowne.screen()->availableGeometry();
    const QPoint srodek = d->frameGeometry().center();
    EXPECT_LE(std::abs(srodek.x() - wolne.center().x()), 2) << d->windowTitle().toStdString();
    EXPECT_LE(std::abs(srodek.y() - wolne.center().y()), 20) << d->windowTitle().toStdString();
    EXPECT_TRUE(wolne.contains(d->frameGeometry()));
    // The caption stands beside the text box, left of it on the same row.
    EXPECT_TRUE(d->Label1->isVisible());
    EXPECT_EQ(d->Label1->text(), d->windowTitle());
    EXPECT_LT(d->Label1->geometry().right(), d->Edit1->geometry().left());
    EXPECT_LT(std::abs(d->Label1->geometry().center().y() - d->Edit1->geometry().center().y()), 4);
    d->hide();
  }
  // The dialog borrowed under another caption shows that caption, and its own again after.
  f2.setWindowTitle(QStringLiteral("Jazda do:"));
  EXPECT_EQ(f2.Label1->text(), QStringLiteral("Jazda do:"));
  f2.setWindowTitle(QStringLiteral("Dyżur przejmuje:"));
  EXPECT_EQ(f2.Label1->text(), QStringLiteral("Dyżur przejmuje:"));
}

}  // namespace
}  // namespace lumo
