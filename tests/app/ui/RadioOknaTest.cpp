// The radio box of the page "Łączność": the log as the radio keeps it, the number field and the
// command buttons handed to the radio.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextFragment>
#include <filesystem>

#include "app/ui/TForm1.h"
#include "app/ui/WidokRadia.h"
#include "comms/Radio.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"
#include "tests/app/ui/OknoTestowe.h"

namespace lumo {
namespace {

TEST(OknoRadia, TheButtonsSpeakTheLogShowsTheLinesAndTheFieldFollowsTheRadio) {
  UstalLosowanie(7);
  TOknoTestowe o("lumo_okno_radia");
  {
    TForm1 okno(o.Konfiguracja());
    TOknoTestowe::BezDialogow(okno, true);
    okno.resize(1280, 800);
    okno.show();
    okno.PageControl1->setCurrentIndex(3);
    QApplication::processEvents();
    TStacja& s = okno.Stacja();
    TWidokRadia& r = *okno.WidokRadia1;
    EXPECT_TRUE(okno.GroupBox2->isAncestorOf(r.RichEdit2));
    EXPECT_TRUE(s.OnSprStronaLacznosci());

    r.Edit5->setText(QStringLiteral(" 99999 "));
    r.Przyciski[prSlychacDobrze]->click();
    ASSERT_EQ(s.Radio->Log.size(), 1u);
    const QTextBlock b = r.RichEdit2->document()->firstBlock();
    EXPECT_EQ(b.text(), QString::fromStdString(s.Radio->Log[0].Tekst));
    EXPECT_TRUE(b.text().endsWith(QStringLiteral("TF: 99999 słychać dobrze.")));
    // The part up to the colon is bold.
    const QTextFragment f = b.begin().fragment();
    EXPECT_EQ(f.text(), QStringLiteral("[") + QString::fromStdString(s.CzasTekst()) + QStringLiteral("] TF:"));
    EXPECT_EQ(f.charFormat().fontWeight(), QFont::Bold);

    // The ALARM line is red; a driver's name lands in the field while it has no focus.
    s.PulpitRadio->OnWcisn(s.PulpitRadio.get(), prAlarm);
    EXPECT_EQ(r.RichEdit2->document()->blockCount(), 2);
    EXPECT_EQ(r.RichEdit2->document()->lastBlock().begin().fragment().charFormat().foreground().color(),
              QColor(255, 0, 0));
    s.Radio->NumerRadia = "24502";
    r.Odswiez();
    EXPECT_EQ(r.Edit5->text(), QStringLiteral("24502"));
    QApplication::processEvents();
    EXPECT_TRUE(okno.grab().toImage().save(QDir::temp().filePath(QStringLiteral("lumo_radio.png"))));
  }
  ZwolnijLosowanie();
}

}  // namespace
}  // namespace lumo
