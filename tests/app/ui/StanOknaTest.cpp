// A state file loaded in the window: the settings dialog, the timetable page with its filters
// and the cursor show what was loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "OknoTestowe.h"
#include "app/core/Ewidencja.h"
#include "app/ui/StronaRozkladu.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm14.h"
#include "app/ui/TForm7.h"
#include "app/ui/WidokRadia.h"
#include "app/ui/PoleLogu.h"
#include "app/ui/WidokTelefonu.h"
#include "comms/Radio.h"
#include "comms/Telefon.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

TEST(StanOkna, ALoadedFileShowsItsSettingsPageAndFilters) {
  UstalLosowanie(5);
  TOknoTestowe t("lumo_stan_okna");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  TStacja& s = okno.Stacja();
  const std::string plik = (std::filesystem::temp_directory_path() /
                            ("lumo_stan_okna_" + std::to_string(QCoreApplication::applicationPid()) + ".sav"))
                               .string();
  // Saved with the train list shown, filtered, and another surname ...
  s.Ustawienia.Nazwisko = "Nowak";
  okno.StronaRozkladu1->Button59->click();
  okno.StronaRozkladu1->RadioButton[3]->click();
  okno.StronaRozkladu1->Edit7->setText("12345");
  s.ZapiszStanSymulacji(plik);
  // ... then changed back, with the settings dialog open.
  s.Ustawienia.Nazwisko = "Kowalski";
  okno.StronaRozkladu1->Button40->click();
  okno.StronaRozkladu1->RadioButton[0]->click();
  okno.StronaRozkladu1->Edit7->clear();
  okno.OknoUstawien().Pokaz();
  ASSERT_EQ(okno.Form7->Edit1->text(), "Kowalski");
  ASSERT_FALSE(okno.StronaRozkladu1->StronaListy->isVisibleTo(okno.StronaRozkladu1));

  ASSERT_TRUE(s.WczytajStanSymulacji(plik, true)) << s.BladWczytania;
  EXPECT_EQ(okno.Form7->Edit1->text(), "Nowak");
  EXPECT_TRUE(okno.StronaRozkladu1->StronaListy->isVisibleTo(okno.StronaRozkladu1));
  EXPECT_TRUE(okno.StronaRozkladu1->RadioButton[3]->isChecked());
  EXPECT_EQ(okno.StronaRozkladu1->Edit7->text(), "12345");
  EXPECT_EQ(s.Ewidencja->Filtr.Numer, "12345");
  // The hourglass is gone again.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  okno.Form7->hide();
  std::filesystem::remove(plik);
  ZwolnijLosowanie();
}

// The logs of a loaded state are shown whole and anew, with their marks, and open at their
// newest line though they were filled while their page was hidden.
TEST(StanOkna, ALoadedStateShowsItsLogsWithTheirMarksAtTheNewestLine) {
  UstalLosowanie(5);
  TOknoTestowe t("lumo_stan_okna_logi");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.resize(1280, 800);
  okno.show();
  okno.PageControl1->setCurrentIndex(0);
  TStacja& s = okno.Stacja();
  const std::string plik = (std::filesystem::temp_directory_path() /
                            ("lumo_stan_okna_logi_" + std::to_string(QCoreApplication::applicationPid()) + ".sav"))
                               .string();
  for (int i = 0; i < 120; ++i) {
    s.Radio->PiszRadio("TF", std::to_string(10000 + i) + " słychać dobrze.", false);
    s.Telefon->DodajWypowiedz("TF", "Pociąg " + std::to_string(20000 + i) + " odjechał.");
  }
  s.ZapiszStanSymulacji(plik);
  // Another log of the same length in the window: a load must not keep its lines.
  s.Radio->WyczyscLog();
  s.Telefon->WyczyscOkno();
  for (int i = 0; i < 120; ++i) {
    s.Radio->PiszRadio("TF", "inne", false);
    s.Telefon->DodajWypowiedz("TF", "inne " + std::to_string(i));
  }
  okno.WidokRadia1->Odswiez();
  okno.WidokTelefonu1->Odswiez();
  QApplication::processEvents();

  ASSERT_TRUE(s.WczytajStanSymulacji(plik, true)) << s.BladWczytania;
  okno.PageControl1->setCurrentIndex(3);
  QApplication::processEvents();
  for (QPlainTextEdit* log : {okno.WidokRadia1->RichEdit2, okno.WidokTelefonu1->RichEdit1}) {
    const QTextDocument& d = *log->document();
    EXPECT_TRUE(d.lastBlock().text().contains(QStringLiteral("119")) ||
                d.lastBlock().text().contains(QStringLiteral("odjechał")))
        << d.lastBlock().text().toStdString();
    EXPECT_FALSE(d.toPlainText().contains(QStringLiteral("inne")));
    // The newest line is in view.
    const QScrollBar& pasek = *log->verticalScrollBar();
    EXPECT_GT(pasek.maximum(), 0);
    EXPECT_EQ(pasek.value(), pasek.maximum());
  }
  const QTextBlock b = okno.WidokRadia1->RichEdit2->document()->lastBlock();
  EXPECT_TRUE(b.text().endsWith(QStringLiteral("TF: 10119 słychać dobrze.")));
  EXPECT_EQ(b.begin().fragment().charFormat().fontWeight(), QFont::Bold);
  EXPECT_TRUE(b.begin().fragment().text().endsWith(QStringLiteral("TF:")));
  std::filesystem::remove(plik);
  ZwolnijLosowanie();
}

// A log's document as the views wrote it before, a row at a time, each row with formats made for
// it: what a log shown after a load must show.
std::unique_ptr<QTextDocument> WierszPoWierszu(size_t wierszy, const std::function<void(QTextCursor&, size_t)>& pisz) {
  auto d = std::make_unique<QTextDocument>();
  QTextCursor c(d.get());
  for (size_t i = 0; i < wierszy; ++i) {
    if (i > 0) c.insertBlock();
    pisz(c, i);
  }
  return d;
}

// A row's runs of text alike in weight and colour, as they are seen.
using TPrzebieg = std::tuple<std::string, int, QRgb>;
std::vector<TPrzebieg> Przebiegi(const QTextBlock& b) {
  std::vector<TPrzebieg> p;
  for (auto it = b.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    const std::string tekst = f.text().toStdString();
    if (tekst.empty()) continue;
    const QTextCharFormat z = f.charFormat();
    const int waga = z.fontWeight();
    const QRgb kolor = z.hasProperty(QTextFormat::ForegroundBrush) ? z.foreground().color().rgba() : 0;
    if (!p.empty() && std::get<1>(p.back()) == waga && std::get<2>(p.back()) == kolor)
      std::get<0>(p.back()) += tekst;
    else
      p.emplace_back(tekst, waga, kolor);
  }
  return p;
}

void JakWierszPoWierszu(const QTextDocument& d, const QTextDocument& wzor) {
  ASSERT_EQ(d.blockCount(), wzor.blockCount());
  EXPECT_EQ(d.toPlainText().toStdString(), wzor.toPlainText().toStdString());
  for (QTextBlock a = d.firstBlock(), b = wzor.firstBlock(); b.isValid(); a = a.next(), b = b.next())
    ASSERT_EQ(Przebiegi(a), Przebiegi(b)) << "wiersz " << b.blockNumber() << ": " << b.text().toStdString();
}

// A week's logs are longer than the views write at once after a load: the rows before are written
// a part at a time. Loaded with the page "Łączność" hidden and shown at once, hidden and shown once
// the window has had its time, and in front, with a row said right after the load, each log shows
// what writing it a row at a time showed (bold leads, grey headings, red alarms, empty rows), at
// its newest row, and rows said after that are appended.
TEST(StanOkna, ALongLogLoadedShowsWhatItShowedWrittenRowByRowAndGoesOnAppending) {
  UstalLosowanie(5);
  TOknoTestowe t("lumo_stan_okna_dlugi_log");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.resize(1280, 800);
  okno.show();
  TStacja& s = okno.Stacja();
  const std::string plik = (std::filesystem::temp_directory_path() /
                            ("lumo_stan_okna_dlugi_log_" + std::to_string(QCoreApplication::applicationPid()) + ".sav"))
                               .string();
  const size_t wierszy = 3 * TPoleLogu::WierszyNaRaz + 17;
  for (size_t i = 0; s.Telefon->Rozmowy.size() < wierszy; ++i) {
    if (i % 9 == 0) {
      s.Telefon->Rozmowy.push_back({});
      s.Telefon->Rozmowy.push_back({"", std::string(PoczatekRozmowy) + "Testowo Zachodnie", true});
      s.Telefon->Rozmowy.push_back({});
    }
    s.Telefon->DodajWypowiedz(i % 2 ? "TF" : "TZ", "Pociąg " + std::to_string(20000 + i) + " odjechał.");
  }
  for (size_t i = 0; s.Radio->Log.size() < TPoleLogu::WierszyNaRaz + 99; ++i) {
    s.Radio->PiszRadio("TF", std::to_string(10000 + i) + " słychać dobrze.", false);
    if (i % 7 == 0) s.Radio->PiszRadio("", "ALARM", false);
    if (i % 5 == 0) s.Radio->Log.push_back({});
  }
  s.ZapiszStanSymulacji(plik);

  auto telefon = [&s](QTextCursor& c, size_t i) {
    const TWierszRozmowy& w = s.Telefon->Rozmowy[i];
    QTextCharFormat zwykly, gruby;
    gruby.setFontWeight(QFont::Bold);
    if (w.Szary) zwykly.setForeground(QColor(128, 128, 128));
    c.insertText(QString::fromStdString(w.Pogrubione), gruby);
    c.insertText(QString::fromStdString(w.Tekst), zwykly);
  };
  auto radio = [&s](QTextCursor& c, size_t i) {
    const TLiniaRadia& l = s.Radio->Log[i];
    QTextCharFormat zwykly, gruby;
    if (l.Czerwona) {
      zwykly.setForeground(QColor(255, 0, 0));
      gruby.setForeground(QColor(255, 0, 0));
    }
    gruby.setFontWeight(QFont::Bold);
    const QString tekst = QString::fromStdString(l.Tekst);
    c.insertText(tekst.left(l.Pogrubione), gruby);
    c.insertText(tekst.mid(l.Pogrubione), zwykly);
  };
  auto sprawdz = [&] {
    QPlainTextEdit& t = *okno.WidokTelefonu1->RichEdit1;
    QPlainTextEdit& r = *okno.WidokRadia1->RichEdit2;
    JakWierszPoWierszu(*t.document(), *WierszPoWierszu(s.Telefon->Rozmowy.size(), telefon));
    JakWierszPoWierszu(*r.document(), *WierszPoWierszu(s.Radio->Log.size(), radio));
    for (QPlainTextEdit* log : {&t, &r}) EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
  };

  const struct {
    const char* nazwa;
    int strona;     // the page in front at the load
    bool czekaj;    // the window's events run out before "Łączność" is shown
  } przypadki[] = {{"ukryta, pokazana od razu", 0, false}, {"ukryta, pokazana po chwili", 0, true}, {"na wierzchu", 3, true}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    okno.PageControl1->setCurrentIndex(p.strona);
    QApplication::processEvents();
    ASSERT_TRUE(s.WczytajStanSymulacji(plik, true)) << s.BladWczytania;
    ASSERT_EQ(s.Telefon->Rozmowy.size(), wierszy);
    s.Telefon->DodajWypowiedz("TF", "Zaraz po wczytaniu.");
    s.Radio->PiszRadio("TF", "zaraz po wczytaniu.", false);
    okno.WidokTelefonu1->Odswiez();
    if (p.czekaj) QApplication::processEvents(QEventLoop::AllEvents, 10000);
    okno.PageControl1->setCurrentIndex(3);
    QApplication::processEvents();
    sprawdz();
    s.Telefon->DodajWypowiedz("TZ", "Po pokazaniu.");
    s.Radio->PiszRadio("TF", "po pokazaniu.", false);
    okno.WidokTelefonu1->Odswiez();
    QApplication::processEvents();
    EXPECT_TRUE(okno.WidokTelefonu1->RichEdit1->document()->lastBlock().text().endsWith(QStringLiteral("TZ: Po pokazaniu.")));
    sprawdz();
    // Scrolled up to the oldest row, a log stays where the user put it as rows come; the next
    // load shows its newest row all the same.
    for (QPlainTextEdit* log : {okno.WidokTelefonu1->RichEdit1, okno.WidokRadia1->RichEdit2})
      log->verticalScrollBar()->setValue(0);
    s.Telefon->DodajWypowiedz("TZ", "Po przewinięciu.");
    s.Radio->PiszRadio("TF", "po przewinięciu.", false);
    okno.WidokTelefonu1->Odswiez();
    QApplication::processEvents();
    for (QPlainTextEdit* log : {okno.WidokTelefonu1->RichEdit1, okno.WidokRadia1->RichEdit2}) {
      EXPECT_TRUE(log->document()->lastBlock().text().endsWith(QStringLiteral("o przewinięciu.")));
      EXPECT_EQ(log->verticalScrollBar()->value(), 0);
    }
  }
  std::filesystem::remove(plik);
  ZwolnijLosowanie();
}

// The debug window first opened over a log longer than is written at once writes its newest lines
// as it is shown and the older ones between ticks, as after a load, not the whole log at once.
TEST(StanOkna, TheDebugWindowFirstOpenedWritesItsNewestLinesAtOnceAndTheRestBetweenTicks) {
  TOknoTestowe t("lumo_stan_okna_debug");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  TStacja& s = okno.Stacja();
  for (size_t i = 0; i < 2 * TPoleLogu::WierszyNaRaz + 3; ++i) s.DodajLog("APP", "linia " + std::to_string(i));
  ASSERT_GT(s.WidokLogu.size(), 2 * TPoleLogu::WierszyNaRaz);
  okno.Debugowanie1->trigger();
  TForm14& d = okno.OknoDebugowania();
  ASSERT_TRUE(d.isVisible());
  EXPECT_EQ(static_cast<size_t>(d.Memo1->document()->blockCount()), TPoleLogu::WierszyNaRaz);
  EXPECT_EQ(d.Memo1->document()->lastBlock().text().toStdString(), s.WidokLogu.back());
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QStringList linie;
  for (const std::string& l : s.WidokLogu) linie << QString::fromStdString(l);
  EXPECT_EQ(d.Memo1->toPlainText().toStdString(), linie.join(QLatin1Char('\n')).toStdString());
}

// A log written shorter or emptied in the model while its older rows are still being written, its
// view not yet told (a hidden debug window is told only when it is shown again), is shown as the
// model now holds it, whether the next part falls due between ticks or at the view's showing; no
// row past the model's end is asked for.
TEST(StanOkna, ALogShortenedWhileItsOlderRowsAreWrittenShowsWhatTheModelHolds) {
  const struct {
    const char* nazwa;
    size_t zostaje;  // the model's rows after it was written anew
    bool ukryte;     // the view is hidden till the model changed, then shown
  } przypadki[] = {{"krótszy", 7, false}, {"pusty", 0, false}, {"krótszy, pokazany", 7, true}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    QPlainTextEdit pole;
    pole.resize(400, 300);
    if (!p.ukryte) pole.show();
    std::vector<std::string> wiersze;
    for (size_t i = 0; i < 2 * TPoleLogu::WierszyNaRaz + 3; ++i) wiersze.push_back("wiersz " + std::to_string(i));
    bool pozaModelem = false;
    auto* log = new TPoleLogu(
        pole, [&wiersze] { return wiersze.size(); },
        [&wiersze, &pozaModelem](QTextCursor& c, size_t i) {
          if (i >= wiersze.size())
            pozaModelem = true;
          else
            c.insertText(QString::fromStdString(wiersze[i]));
        });
    log->PokazOdNowa();
    ASSERT_FALSE(log->Caly());
    wiersze.resize(p.zostaje);
    if (p.ukryte) pole.show();
    QApplication::processEvents();
    EXPECT_FALSE(pozaModelem);
    QStringList linie;
    for (const std::string& w : wiersze) linie << QString::fromStdString(w);
    EXPECT_EQ(pole.toPlainText().toStdString(), linie.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(log->Caly());
  }
}

}  // namespace
}  // namespace lumo
