// The program as a desktop program: its command line, its version and its icons.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>

#include "app/ui/Program.h"

namespace lumo {
namespace {

// Runs argument lists through CzytajWierszPolecen and checks the TWierszPolecen it returns:
// whether the program should start, its exit code, and the texts in Wyjscie and Bledy. Czytaj puts
// a program path in front of the arguments, so the list has the shape of a real command line. The
// icon test stands apart and loads PNG files from the data directory.
TWierszPolecen Czytaj(std::initializer_list<const char*> argumenty) {
  QStringList l{QStringLiteral("/usr/bin/lumo")};
  for (const char* a : argumenty) l << QString::fromUtf8(a);
  return CzytajWierszPolecen(l);
}

TEST(WierszPolecen, HelpAndVersionAnswerAndEnd) {
  EXPECT_EQ(WersjaProgramu(), QStringLiteral(LUMO_WERSJA_PROJEKTU));
  for (const char* o : {"--version", "-v", "-version"}) {
    const TWierszPolecen w = Czytaj({o});
    EXPECT_FALSE(w.Uruchom) << o;
    EXPECT_EQ(w.Kod, 0);
    EXPECT_EQ(w.Wyjscie, QStringLiteral("lumo " LUMO_WERSJA_PROJEKTU "\n"));
    EXPECT_TRUE(w.Bledy.isEmpty());
  }
  for (const char* o : {"--help", "-h"}) {
    const TWierszPolecen w = Czytaj({o});
    EXPECT_FALSE(w.Uruchom) << o;
    EXPECT_EQ(w.Kod, 0);
    // The usage line says plain "lumo" although Czytaj passed "/usr/bin/lumo", so the path must
    // not leak into the text.
    EXPECT_TRUE(w.Wyjscie.startsWith(QStringLiteral("Użycie: lumo [opcje]\n")));
    EXPECT_TRUE(w.Wyjscie.contains(QStringLiteral("--version")));
    EXPECT_TRUE(w.Wyjscie.contains(QStringLiteral(LUMO_WERSJA_PROJEKTU)));
  }
  // Help wins over the rest of the line.
  EXPECT_TRUE(Czytaj({"--version", "--help"}).Wyjscie.startsWith(QStringLiteral("Użycie")));
}

TEST(WierszPolecen, StartsWithNothingOrQtsOwnOptions) {
  // The first element spells out its type because the bare braces after it give auto nothing to
  // deduce from. "offscreen" and "fusion" are values in separate words; unless their option
  // consumes them, they would be refused as stray arguments like "stan.sav" below.
  for (auto argumenty : {std::initializer_list<const char*>{},
                         {"-platform", "offscreen"},
                         {"-style", "fusion", "-reverse"},
                         {"--platform=xcb"}}) {
    const TWierszPolecen w = CzytajWierszPolecen([&] {
      QStringList l{QStringLiteral("lumo")};
      for (const char* a : argumenty) l << QString::fromUtf8(a);
      return l;
    }());
    EXPECT_TRUE(w.Uruchom);
    EXPECT_TRUE(w.Wyjscie.isEmpty());
    EXPECT_TRUE(w.Bledy.isEmpty());
  }
}

TEST(WierszPolecen, WhatItDoesNotKnowIsRefusedInItsWords) {
  struct TPrzypadek {
    const char* argument;
    const char* blad;
  } const przypadki[] = {
      {"--nie-ma-takiej", "lumo: nieznana opcja „--nie-ma-takiej”.\nPomoc: lumo --help\n"},
      {"-x", "lumo: nieznana opcja „-x”.\nPomoc: lumo --help\n"},
      {"stan.sav", "lumo: nieoczekiwany argument „stan.sav”.\nPomoc: lumo --help\n"},
      {"-platform", "lumo: opcja „-platform” wymaga wartości.\nPomoc: lumo --help\n"},
  };
  for (const auto& p : przypadki) {
    const TWierszPolecen w = Czytaj({p.argument});
    EXPECT_FALSE(w.Uruchom) << p.argument;
    // Code 2 tells a refused line from help and version, which end with 0.
    EXPECT_EQ(w.Kod, 2) << p.argument;
    EXPECT_TRUE(w.Wyjscie.isEmpty()) << p.argument;
    EXPECT_EQ(w.Bledy, QString::fromUtf8(p.blad));
  }
}

TEST(Ikony, EverySizeWithATransparentBackground) {
  for (int n : {16, 32, 48, 64, 128, 256}) {
    const QImage ikona(QStringLiteral(LUMO_DATA_DIR "/ikony/lumo-%1.png").arg(n));
    // A failed load ends the test here, before any pixel is read.
    ASSERT_FALSE(ikona.isNull()) << n;
    EXPECT_EQ(ikona.size(), QSize(n, n));
    // Without an alpha channel every pixel reads as opaque, so the corner checks would mean
    // nothing.
    ASSERT_TRUE(ikona.hasAlphaChannel()) << n;
    // The corners are see-through, the middle (the green lamp) is not.
    for (QPoint p : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)})
      EXPECT_EQ(ikona.pixelColor(p).alpha(), 0) << n;
    // For n = 16 this is pixel (8, 8), while the corners above end at 15.
    EXPECT_EQ(ikona.pixelColor(n / 2, n / 2).alpha(), 255) << n;
  }
}

}  // namespace
}  // namespace lumo
