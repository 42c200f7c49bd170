// The layout reader: keywords, numbers, corrections, sections, bad lines.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "UkladyTestowe.h"
#include "engine/Geometria.h"
#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

// Feeds layout lines to a TSRK and compares the tables it fills with expected values. googletest
// builds a new fixture for each test, so nothing passes from one to the next. SetUp routes the
// engine's log lines, messages and circuit changes into vectors before anything is read, and
// Czytaj then hands over the lines. A second Czytaj in the same test replaces the elements of the
// first, but the three vectors keep growing, so a test that counts entries per reading has to
// clear them itself.
class Uklad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The callbacks must be set before the first reading, because refused lines, zero-length
    // messages and the circuits' starting states are reported while the layout is being read.
    srk.OnLog = [this](TSRK*, const std::string& m) { log.push_back(m); };
    srk.OnKomunikat = [this](TSRK*, const std::string& m) { komunikaty.push_back(m); };
    srk.OnZmianaIt = [this](TSRK*, int32_t n, bool w) { zmianyIt.push_back({n, w}); };
  }
  // Without a section name the whole text is read, whatever labels it holds.
  void Czytaj(const std::vector<std::string>& linie, const std::string& sekcja = {}) {
    srk.WczytajUklad(linie, sekcja);
  }

  // The clock source stays at 0, so no result here can depend on how long a test runs.
  TSRK srk{[] { return int64_t{0}; }};
  std::vector<std::string> log, komunikaty;
  std::vector<std::pair<int32_t, bool>> zmianyIt;
};

TEST_F(Uklad, NumbersTakeCommaOrPointAndTextReadsAsZero) {
  // The fields are track, position, reversed flag, offset, kind and two values. In the second line
  // "abc" gives an offset of 0 and 7e1 gives 70. Kind 6 is used because it keeps the offset and
  // both values, which some other kinds clear.
  Czytaj({"sign 0 0,5 0 1,25 6 3.5 x", "sign 0 0.5 1 abc 6 -2,75 7e1"});
  ASSERT_EQ(srk.FWskazniki.size(), 2u);
  EXPECT_FLOAT_EQ(srk.FWskazniki[0].T, 0.5f);
  EXPECT_FLOAT_EQ(srk.FWskazniki[1].T, 0.5f);
  EXPECT_FLOAT_EQ(srk.FWskazniki[0].Przesuniecie, 1.25f);
  EXPECT_FLOAT_EQ(srk.FWskazniki[1].Przesuniecie, 0.0f);
  EXPECT_FLOAT_EQ(srk.FWskazniki[0].Wartosc, 3.5f);
  EXPECT_FLOAT_EQ(srk.FWskazniki[1].Wartosc, -2.75f);
  EXPECT_FLOAT_EQ(srk.FWskazniki[0].Wartosc2, 0.0f);
  EXPECT_FLOAT_EQ(srk.FWskazniki[1].Wartosc2, 70.0f);
  EXPECT_FALSE(srk.FWskazniki[0].Odwrotnie);
  EXPECT_TRUE(srk.FWskazniki[1].Odwrotnie);
}

// The layout's number and integer fields read to the bit as the full readers read them, whatever
// way the text takes: plain decimals, both separators, signs, digits past what a Double holds
// exactly, exponents, blanks, hexadecimals and texts that are no number.
TEST_F(Uklad, NumbersAndIntegersAsTheFullReadersGiveThem) {
  // The reference converts through a Double, then narrows to a Single. Whatever is not finite or
  // lies above the largest Single becomes 0: 3.4028235e38 as a Double is just above that largest
  // value of about 3.40282347e38, so it reads as 0, as 1e39 does.
  auto wzorLiczby = [](std::string_view t) {
    const double v = TekstNaLiczbe(t);
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : 0.0f;
  };
  std::vector<std::string> teksty = {
      "0", "-0", "+0", "-356.667", "13,342", "5.", ".5", ",5", "-.5", "+7", "007", "1.2.3", "1,000.5",
      "123456789012345", "1234567890123456", "-99999999999999.9", "0.000000000000001",
      "0.0000000000000001", "3.4028235e38", "1e39", "-1e39", "1e5", "2E-3", " 5", "5 ", "--5", "-+5",
      "", "-", "+", ".", ",", "abc", "5a", "$10", "0x10", "-$FFFFFFFF", "999999999", "-999999999",
      "1000000000", "2147483647", "-2147483648", "2147483648", "4294967295", "nan", "inf", "1e"};
  // A fixed seed gives the same 3000 texts on every run, so a failure can be repeated.
  UstalLosowanie(11);
  for (int i = 0; i < 3000; ++i) {
    std::string t = Random(3) == 0 ? "-" : "";
    // One to 18 digits, so the texts fall on both sides of the 15 to 16 digits at which a Double
    // stops holding every decimal exactly.
    const int cyfr = 1 + Random(18);
    // The separator's place runs from -1 to cyfr. Place 0 gives texts such as ".5"; place cyfr is
    // past the last digit, so the loop never reaches it and the text stays a whole number.
    const int przecinek = Random(cyfr + 2) - 1;  // -1: none
    for (int c = 0; c < cyfr; ++c) {
      if (c == przecinek) t += Random(2) ? '.' : ',';
      t += static_cast<char>('0' + Random(10));
    }
    teksty.push_back(t);
  }
  for (const std::string& t : teksty) {
    // Bits are compared because 0.0 == -0.0 holds as numbers, so a lost sign on "-0" would
    // otherwise pass unnoticed.
    EXPECT_EQ(std::bit_cast<uint32_t>(CzytajLiczbe(t)), std::bit_cast<uint32_t>(wzorLiczby(t))) << '"' << t << '"';
    // A circle's pen colour is an integer field kept whole; a text that is none refuses the line.
    // Blanks part fields and never reach one.
    if (t.empty() || t.find(' ') != std::string::npos) continue;
    // Each reading replaces the last circle, so the table holds one entry when the colour is an
    // integer and none when it is not: "7" would add a circle, "5." or "abc" leaves the table
    // empty.
    Czytaj({"circle 0 0 1 " + t + " 0 1 0"});
    const std::optional<int32_t> wzor = TekstNaCalkowita(t);
    ASSERT_EQ(srk.FOkregi.size(), wzor ? 1u : 0u) << '"' << t << '"';
    if (wzor) {
      EXPECT_EQ(srk.FOkregi[0].KolorPiora, *wzor) << '"' << t << '"';
    }
  }
}

TEST_F(Uklad, PositionsAreClampedInsideTheTrack) {
  // Positions are held between 0.000001 and 0.999999, so an element never sits exactly on a
  // track's end. 1 and 7 both come out as the upper bound. The sensors name track 0 though none
  // was read, which does not stop them being added.
  Czytaj({"sensor 0 0 0 1", "sensor 0 1 0 0", "sensor 0 7 0 0"});
  ASSERT_EQ(srk.FCzujniki.size(), 3u);
  EXPECT_FLOAT_EQ(srk.FCzujniki[0].T, 0.000001f);
  EXPECT_FLOAT_EQ(srk.FCzujniki[1].T, 0.999999f);
  EXPECT_FLOAT_EQ(srk.FCzujniki[2].T, 0.999999f);
  EXPECT_TRUE(srk.FCzujniki[0].Widoczny);
}

TEST_F(Uklad, SignKindsGiveNamesAndCodes) {
  // The fifth field picks the kind. Kind 2 drops its offset of 4 and both values of 9. Kind 5 adds
  // 400 to its value, 60 giving 460; kind 9 rounds 69.7 to 70 and gives 770. Kinds 0 and 4 have
  // the fixed codes 400 and 800 whatever the value. Kinds without a code get 65535.
  Czytaj({"sign 3 0.2 1 4 2 9 9", "sign 0 0.2 0 0 5 60 0", "sign 0 0.2 0 0 0 300 0",
          "sign 0 0.2 0 0 4 0 0", "sign 0 0.2 0 0 9 69.7 0", "sign 0 0.2 0 0 12 0 0",
          "sign 0 0.2 0 0 -1 0 0"});
  ASSERT_EQ(srk.FWskazniki.size(), 7u);
  const TWskaznik& d1 = srk.FWskazniki[0];
  EXPECT_EQ(d1.Nazwa, "wD1");
  EXPECT_EQ(d1.Kod, 0);
  EXPECT_EQ(d1.Przesuniecie, 0.0f);
  EXPECT_EQ(d1.Wartosc, 0.0f);
  EXPECT_EQ(d1.Wartosc2, 0.0f);
  EXPECT_EQ(d1.Tor, 3);
  EXPECT_EQ(srk.FWskazniki[1].Kod, 460);
  EXPECT_EQ(srk.FWskazniki[1].Nazwa, "");
  EXPECT_EQ(srk.FWskazniki[2].Nazwa, "wW4");
  EXPECT_EQ(srk.FWskazniki[2].Kod, 400);
  EXPECT_EQ(srk.FWskazniki[3].Nazwa, "wW5");
  EXPECT_EQ(srk.FWskazniki[3].Kod, 800);
  EXPECT_EQ(srk.FWskazniki[4].Kod, 770);
  EXPECT_EQ(srk.FWskazniki[5].Kod, 65535);
  // The kind is kept in eight bits, so -1 in the line is stored as 255.
  EXPECT_EQ(srk.FWskazniki[6].Rodzaj, 255);
  EXPECT_EQ(srk.FWskazniki[6].Kod, 65535);
}

TEST_F(Uklad, LightSignalLampLayoutAndHeight) {
  // Field 7 is the type and decides what field 8 means. For types 2 and 40 it is the lamp text,
  // from which the height is worked out: the same five letters give 4 alone and 14 once "-p"
  // follows them. Types 65 and 150 take it as the height itself, so "4,5" is 4.5 and "c-x" is 0.
  Czytaj({"signall S1 0 0.5 0 2.5 0 2 zpcpb-p 100", "signall S2 0 0.5 0 2.5 0 2 zpcpb 100",
          "signall S3 0 0.5 0 2.5 0 40 pb-zpw 60", "signall Bardzo_dluga_nazwa_semafora 0 0.5 1 0 7 65 4,5 0",
          "signall none 0 0.5 0 0 0 150 c-x 0"});
  ASSERT_EQ(srk.FSygnalySw.size(), 5u);
  // The third letter of this text is the c, which is why index 2 is the one lamp code set in the
  // check further down.
  EXPECT_EQ(srk.FSygnalySw[0].Lampy, "zpcpb-p");
  EXPECT_FLOAT_EQ(srk.FSygnalySw[0].Wysokosc, 14.0f);
  EXPECT_FLOAT_EQ(srk.FSygnalySw[0].Predkosc, 100.0f);
  EXPECT_FLOAT_EQ(srk.FSygnalySw[1].Wysokosc, 4.0f);
  EXPECT_FLOAT_EQ(srk.FSygnalySw[2].Wysokosc, 51.0f);
  // Other types read field 8 as a number; names hold 16 characters.
  EXPECT_EQ(srk.FSygnalySw[3].Nazwa, "Bardzo_dluga_naz");
  EXPECT_EQ(srk.FSygnalySw[3].Lampy, "");
  EXPECT_FLOAT_EQ(srk.FSygnalySw[3].Wysokosc, 4.5f);
  EXPECT_EQ(srk.FSygnalySw[3].Bramka, 7);
  // In a signal's name field "none" stands for no name.
  EXPECT_EQ(srk.FSygnalySw[4].Nazwa, "");
  EXPECT_FLOAT_EQ(srk.FSygnalySw[4].Wysokosc, 0.0f);
  // The initial indication (lit, no proceed flag) shows the red lamp alone.
  EXPECT_EQ(srk.FSygnalySw[0].KodyLamp, (std::array<uint8_t, 9>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(srk.FSygnalySw[0].Flagi[0]);
  EXPECT_FALSE(srk.FSygnalySw[0].Flagi[1]);
}

TEST_F(Uklad, RoadSignalFlashRateIsOptional) {
  // A missing rate falls back to 60, but a rate that is present has to be an integer: "szybko"
  // refuses the whole line and logs it, where a plain number field would have read as 0.
  Czytaj({"signalr SD1 1 2 0.5 1 0", "signalr SD2 1 2 0.5 4 3 90", "signalr SD3 1 2 0.5 4 3 szybko"});
  ASSERT_EQ(srk.FSygnalizacjeDrogowe.size(), 2u);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[0].Czestotliwosc, 60);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[1].Czestotliwosc, 90);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[1].Typ, 4);
  EXPECT_TRUE(srk.FSygnalizacjeDrogowe[1].PoprzednieA);
  EXPECT_FALSE(srk.FSygnalizacjeDrogowe[1].SwiatloA);
  EXPECT_EQ(srk.FMaxWarstwa, 3);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Uklad, BadLinesAreSkippedAndTheRestIsRead) {
  // Eight of these lines are refused with a log entry each. The unknown keyword is passed over
  // without one, so the log ends with 8 entries, not 9.
  Czytaj({
      "track 0 0 10 0 20 0 30",                                     // truncated
      "track 0 0 10 0 20 0 30 0 1,5 -1 0 0",                        // circuit not an integer
      "switch Z 0 0 10 0 20 0 30 0 20 3 30 3 1 -1 2000 0 0",        // one field short
      "polygon 1000000000 1 2 3 4",                                 // count beyond the line
      "polygon -1 0 0 0 0",                                          // negative count
      "polyline 2 0 0 5 5 255 1 0 0",                                // layer missing
      "derailer W",                                                  // name only
      "boundary",                                                    // keyword only
      "track 0 0 10 0 20 0 30 0 4 -1 2 0",                           // a good line
      "polygon 2 0 0 5 5 255 0 1 -3",
      "nonsense 1 2 3",
  });
  ASSERT_EQ(srk.FTory.size(), 1u);
  EXPECT_EQ(srk.FTory[0].Izolacja, 4);
  // A table reaches up to the highest number used: circuit 4 gives five entries, 0 to 4. The
  // refused switch names circuit 1 and drive 0, yet no drive appears, because a refused line must
  // not enlarge a table.
  EXPECT_EQ(srk.FIzolacje.size(), 5u);
  EXPECT_TRUE(srk.FZwrotnice.empty());
  EXPECT_TRUE(srk.FWykolejnice.empty());
  EXPECT_TRUE(srk.FGranice.empty());
  EXPECT_TRUE(srk.FLamane.empty());
  ASSERT_EQ(srk.FWielokaty.size(), 1u);
  EXPECT_EQ(srk.FWielokaty[0].Punkty.size(), 2u);
  EXPECT_EQ(srk.FWielokaty[0].Warstwa, -3);
  EXPECT_EQ(srk.FNapedy.size(), 0u);
  EXPECT_EQ(srk.FMaxWarstwa, 2);
  EXPECT_EQ(log.size(), 8u);
  // The log counts lines from 1, and its first entry belongs to the first refused line.
  EXPECT_NE(log[0].find("wiersz 1"), std::string::npos);
}

// Every keyword's line cut short at every field: the element is never added, nothing breaks.
TEST_F(Uklad, EveryTruncatedLineAddsNothing) {
  // One complete line for each keyword. The numbers in the track and switch lines also enlarge the
  // circuit, track value and drive tables, so the emptiness check after each cut shows both that
  // the former layout was cleared and that the short line added nothing.
  const std::vector<std::string> pelne = {
      "track 0 0 10 0 20 0 30 0 3 2 1 0",
      "switch Z 0 0 10 0 20 0 30 0 20 3 30 3 1 -1 2000 0 0 0",
      "derailer W 0 0.5 0 0 0 -1 2000 1",
      "sign 0 0.5 0 1 6 60 0",
      "signalm M 0 0.5 0 2 0 1 1 0",
      "signall S 0 0.5 0 2 0 2 zpcpb 100",
      "gantry 1 2 3 1 4 5 6",
      "sensor 0 0.5 0 1",
      "boundary 0 -1 0",
      "slope 0 1 5",
      "brake 0 1 5",
      "radar 0 5",
      "occdetector 0",
      "turntable 0",
      "traverser 0 1 2",
      "eon 0",
      "bezier 0 0 1 1 2 2 3 3 255 1 0 0 0",
      "polygon 2 0 0 1 1 255 0 1 0",
      "polyline 2 0 0 1 1 255 1 0 0 0",
      "circle 1 2 3 4 5 6 7",
      "text abc 1 2 0 Arial 8 0000 0 0",
      "barrier R 1 2 3 4 5 6",
      "signalr SD 1 2 3 4 5 60",
  };
  // The sum runs over every element table the keywords here can fill, so an element landing in the
  // wrong table is counted too. A new keyword needs its table added here as well as its line
  // above.
  auto elementy = [this] {
    return srk.FTory.size() + srk.FZwrotnice.size() + srk.FWykolejnice.size() +
           srk.FWskazniki.size() + srk.FSygnalyKs.size() + srk.FSygnalySw.size() +
           srk.FBramki.size() + srk.FCzujniki.size() + srk.FGranice.size() + srk.FSpadki.size() +
           srk.FHamulce.size() + srk.FRadary.size() + srk.FDetektory.size() +
           srk.FObrotnice.size() + srk.FPrzesuwnice.size() + srk.FEony.size() +
           srk.FBeziery.size() + srk.FWielokaty.size() + srk.FLamane.size() + srk.FOkregi.size() +
           srk.FTeksty.size() + srk.FRogatki.size() + srk.FSygnalizacjeDrogowe.size();
  };
  for (const std::string& linia : pelne) {
    Czytaj({linia});
    // The complete line has to be accepted first; otherwise its shortened forms would add nothing
    // for some other reason and prove nothing.
    EXPECT_EQ(elementy(), 1u) << linia;
    std::string krotsza = linia;
    // Each pass drops the last field and reads the rest, down to the bare keyword: "slope 0 1 5"
    // is tried as "slope 0 1", "slope 0" and "slope". The loop ends when no blank is left.
    for (size_t p; (p = krotsza.rfind(' ')) != std::string::npos;) {
      krotsza.erase(p);
      Czytaj({krotsza});
      // The flash rate of a road signal is optional.
      const size_t oczekiwane = linia.rfind("signalr", 0) == 0 && krotsza == linia.substr(0, linia.rfind(' '));
      EXPECT_EQ(elementy(), oczekiwane) << krotsza;
      EXPECT_TRUE(srk.FIzolacje.empty() && srk.FNapedy.empty() && srk.FWartosciTorow.empty())
          << krotsza;
    }
  }
}

TEST_F(Uklad, IndicesOutsideTheirTablesStayAsRead) {
  // Track 0 is the one track here, and two attachments name others: "eon 1" and "slope 7". Such
  // elements are still stored with the number they were given.
  Czytaj({"boundary 5 -1 0", "derailer W1 99 0.5 0 0 1 -1 2000 -2", "eon 1",
          "track 0 0 10 0 20 0 30 0 -1 -1 0 0", "eon 0", "slope 7 2 10", "slope 0 1 10"});
  ASSERT_EQ(srk.FGranice.size(), 1u);
  EXPECT_EQ(srk.FGranice[0].Tor, 5);
  ASSERT_EQ(srk.FWykolejnice.size(), 1u);
  EXPECT_EQ(srk.FWykolejnice[0].Tor, 99);
  // A derailer with swapped end positions starts at 1.0, commanded there.
  EXPECT_FLOAT_EQ(srk.FWykolejnice[0].Polozenie, 1.0f);
  EXPECT_TRUE(srk.FWykolejnice[0].ZadanyMinus);
  EXPECT_FALSE(srk.FWykolejnice[0].ZadanyPlus);
  // The last attachment read wins; an attachment before its track is lost.
  EXPECT_EQ(srk.FTory[0].Dodatek, 2);
  // The eon that found no track still has its entry, so both are counted.
  EXPECT_EQ(srk.FEony.size(), 2u);
  // The slope is given in thousandths: 10 means a rise of 0.01, and gravity along it is about
  // 0.098.
  EXPECT_NEAR(srk.FSpadki[1].Przyspieszenie, 9.81 * std::sin(std::atan(0.01)), 1e-6);
  EXPECT_TRUE(srk.FIzolacje.empty());
  // Operations given those indices answer the out-of-range values.
  EXPECT_EQ(srk.WprowadzSklad("1", "A,4,1", "", "", "", false, false, false, false, 0, 0, 0, 0), -1);
  EXPECT_EQ(srk.LiczbaSkladow(), 0);
}

TEST_F(Uklad, TablesGrowToTheHighestNumberAndReportEveryCircuitFree) {
  // The highest circuit is 12, the highest track value index 4 and the highest drive 3, giving
  // tables of 13, 5 and 4. Entries between the used numbers exist too. Numbers of -1 mean none and
  // enlarge nothing.
  Czytaj({"track 0 0 10 0 20 0 30 0 2 -1 0 0", "track 30 0 40 0 50 0 60 0 12 4 0 0",
          "switch Z 60 0 70 0 80 0 90 0 80 3 90 3 -1 -1 -2000 3 0 1"});
  ASSERT_EQ(srk.FIzolacje.size(), 13u);
  ASSERT_EQ(srk.FWartosciTorow.size(), 5u);
  EXPECT_EQ(srk.FWartosciTorow[0], -1.0f);
  ASSERT_EQ(srk.FNapedy.size(), 4u);
  // Reading reports each circuit once, in index order and as free, including those no track uses,
  // so a listener starts with a complete picture.
  ASSERT_EQ(zmianyIt.size(), 13u);
  for (int32_t i = 0; i < 13; ++i) {
    EXPECT_EQ(zmianyIt[i].first, i);
    EXPECT_TRUE(zmianyIt[i].second);
    EXPECT_TRUE(srk.FIzolacje[i].Wolny);
  }
  const TZwrotnica& z = srk.FZwrotnice[0];
  // The minus of -2000 is split off into a flag, and the time itself is stored as 2000.
  EXPECT_TRUE(z.CzasUjemny);
  EXPECT_EQ(z.CzasPrzestawienia, 2000);
  EXPECT_TRUE(z.Czarny);
  EXPECT_TRUE(z.ZadanyPlus);
  EXPECT_EQ(z.Kierunek, 255);
  EXPECT_EQ(z.PrzekorbowanieB, 1.0f);
}

TEST_F(Uklad, SectionsSelectLines) {
  // A label line opens a section that lasts until the next label, and a bare "label" closes B
  // without opening a named one. The four tracks have different Y values, so the one read tells
  // which section was taken.
  const std::vector<std::string> tekst = {
      "track 0 0 10 0 20 0 30 0 -1 -1 0 0",  "label A",
      "track 0 5 10 5 20 5 30 5 -1 -1 0 0",  "label B",
      "track 0 9 10 9 20 9 30 9 -1 -1 0 0",  "label",
      "track 0 12 10 12 20 12 30 12 -1 -1 0 0"};
  Czytaj(tekst, "A");
  ASSERT_EQ(srk.FTory.size(), 1u);
  EXPECT_FLOAT_EQ(srk.FTory[0].Y0, 5.0f);
  // Section names match by exact case. A name that is not found gives an empty layout and does not
  // fall back to the whole text.
  Czytaj(tekst, "a");
  EXPECT_TRUE(srk.FTory.empty());
  Czytaj(tekst);
  EXPECT_EQ(srk.FTory.size(), 4u);
}

TEST_F(Uklad, ReadingResetsClockTempoAndTrains) {
  Czytaj(testy::UkladProsty());
  // The train must really have been added, or finding none after the second reading would show
  // nothing.
  ASSERT_GE(srk.DodajSklad("1", "A,4,1", "", "", 1, 20, false, false, false, 0, 0, 0), 0);
  srk.UstawCzas(3.5);
  srk.Tempo = 4.0f;
  Czytaj(testy::UkladProsty());
  EXPECT_EQ(srk.Czas(), 0.0);
  EXPECT_EQ(srk.Tempo, 0.0f);
  EXPECT_EQ(srk.LiczbaSkladow(), 0);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 0);
}

TEST_F(Uklad, EndsAreWeldedWithin005) {
  // The gaps are 0.04, 0.06, 0.03 and about 0.022. The first joins 30 and 30.04 at 30.02; the
  // second is over the limit, so 60 and 60.06 stay apart. The last is slanted, and both
  // coordinates go to the midpoint: 120.01 and 0.005.
  Czytaj({"track 0 0 10 0 20 0 30 0 -1 -1 0 0", "track 30.04 0 40 0 50 0 60 0 -1 -1 0 0",
          "track 60.06 0 70 0 80 0 90 0 -1 -1 0 0",
          "switch Z 90.03 0 100 0 110 0 120 0 110 3 120 3 -1 -1 2000 -1 0 0",
          "switch Y 120.02 0.01 130 0 140 0 150 0 140 -3 150 -3 -1 -1 2000 -1 0 0"});
  const auto& t = srk.FTory;
  EXPECT_FLOAT_EQ(t[0].X3, 30.02f);
  EXPECT_FLOAT_EQ(t[1].X0, 30.02f);
  EXPECT_FLOAT_EQ(t[1].X3, 60.0f);
  EXPECT_FLOAT_EQ(t[2].X0, 60.06f);
  EXPECT_FLOAT_EQ(t[2].X3, 90.015f);
  EXPECT_FLOAT_EQ(srk.FZwrotnice[0].X0, 90.015f);
  EXPECT_FLOAT_EQ(srk.FZwrotnice[0].XA3, 120.01f);
  EXPECT_FLOAT_EQ(srk.FZwrotnice[1].X0, 120.01f);
  EXPECT_FLOAT_EQ(srk.FZwrotnice[1].Y0, 0.005f);
  // Control points are not moved by welding.
  EXPECT_FLOAT_EQ(t[0].X2, 20.0f);
  // The two switches differ in which side branch B leaves on, up by 3 for Z and down by 3 for Y,
  // and the flag follows that.
  EXPECT_FALSE(srk.FZwrotnice[0].StronaB);
  EXPECT_TRUE(srk.FZwrotnice[1].StronaB);
}

// Welding is every ordered pair of ends in turn (tracks with tracks, tracks with switches,
// switches with switches, in table order), each pair closer than 0.05 and not equal moved to its
// midpoint. Ends thrown around joints 0.09 apart make chains in which one weld brings the next
// pair within reach; the ends must come out as that definition gives them, to the bit.
TEST(UkladSpawanie, EveryOrderedPairInTurnToTheBit) {
  using TKoniec = std::pair<float*, float*>;
  // The distance is taken in Double and narrowed to Single before the test, and the midpoint is
  // worked out in Single. Keep both steps: another precision can change the last bit, or decide a
  // pair close to 0.05 differently. Ends exactly 0.05 apart are welded; equal ends are left alone.
  auto zlacz = [](TKoniec p, TKoniec q) {
    float &px = *p.first, &py = *p.second, &qx = *q.first, &qy = *q.second;
    const float d = static_cast<float>(std::hypot(static_cast<double>(qx) - px, static_cast<double>(qy) - py));
    if (d > 0.0f && d <= 0.05f) {
      px = qx = (px + qx) / 2.0f;
      py = qy = (py + qy) / 2.0f;
    }
  };
  auto bity = [](float v) { return std::bit_cast<uint32_t>(v); };
  UstalLosowanie(11);
  for (int proba = 0; proba < 30; ++proba) {
    std::vector<std::pair<double, double>> wezly;
    // Six joints lie close enough to affect their neighbours, and six more lie 0.5 apart, too far
    // to do so. The -0.0 lets some ends be written as "-0.00000": equal to 0 as a number, yet
    // different in its bits.
    for (int k = 0; k < 6; ++k) wezly.push_back({k * 0.09, -0.0});
    for (int k = 0; k < 6; ++k) wezly.push_back({100.0 + 0.5 * k, 7.0 + 0.04 * k});
    auto punkt = [&] {
      const auto [x, y] = wezly[Random(static_cast<int32_t>(wezly.size()))];
      // In two attempts of three, ends are scattered by up to 0.06 on each axis. In every third
      // they stay on their joints, where distances are either 0 or at least 0.09 and no weld is
      // due.
      const double r = proba % 3 == 0 ? 0.0 : 0.12;
      return std::pair{x + (Random() - 0.5) * r, y + (Random() - 0.5) * r};
    };
    auto liczba = [](double v) { return fmt::format("{:.5f}", v); };
    std::vector<std::string> linie;
    for (int i = 0; i < 25; ++i) {
      const auto [x0, y0] = punkt();
      const auto [x3, y3] = punkt();
      // The inner points lie at one and two thirds of the straight line between the ends.
      linie.push_back("track " + liczba(x0) + " " + liczba(y0) + " " + liczba((2 * x0 + x3) / 3) + " " +
                      liczba((2 * y0 + y3) / 3) + " " + liczba((x0 + 2 * x3) / 3) + " " +
                      liczba((y0 + 2 * y3) / 3) + " " + liczba(x3) + " " + liczba(y3) + " -1 -1 0 0");
    }
    for (int i = 0; i < 8; ++i) {
      const auto [x0, y0] = punkt();
      const auto [xa, ya] = punkt();
      const auto [xb, yb] = punkt();
      linie.push_back("switch Z" + std::to_string(i) + " " + liczba(x0) + " " + liczba(y0) + " " +
                      liczba(x0) + " " + liczba(y0) + " " + liczba(xa) + " " + liczba(ya) + " " +
                      liczba(xa) + " " + liczba(ya) + " " + liczba(xb) + " " + liczba(yb) + " " +
                      liczba(xb) + " " + liczba(yb) + " -1 -1 2000 -1 0 0");
    }
    // Each element read alone: its ends as reading leaves them before any weld.
    std::vector<TOdcinek> tory;
    std::vector<TZwrotnica> zwrotnice;
    for (const std::string& l : linie) {
      // An element read by its own engine has no neighbour to be welded to, so its ends keep the
      // values they were read with, already rounded to Single.
      TSRK jeden([] { return int64_t{0}; });
      jeden.WczytajUklad({l});
      if (!jeden.FTory.empty()) tory.push_back(jeden.FTory[0]);
      if (!jeden.FZwrotnice.empty()) zwrotnice.push_back(jeden.FZwrotnice[0]);
    }
    // No line may have been refused, because the checks below match elements to lines by index:
    // tracks come first in linie, so track i is linie[i].
    ASSERT_EQ(tory.size() + zwrotnice.size(), linie.size());
    // The pointers lead into tory and zwrotnice, which must not grow from here on.
    auto konceToru = [&](size_t i) {
      return std::array<TKoniec, 2>{TKoniec{&tory[i].X0, &tory[i].Y0}, TKoniec{&tory[i].X3, &tory[i].Y3}};
    };
    auto konceZwrotnicy = [&](size_t k) {
      TZwrotnica& z = zwrotnice[k];
      return std::array<TKoniec, 3>{TKoniec{&z.X0, &z.Y0}, TKoniec{&z.XA3, &z.YA3}, TKoniec{&z.XB3, &z.YB3}};
    };
    // The order decides the result. With ends at 0, 0.04 and 0.06, the first pair meets at 0.02;
    // that brings the first end within 0.04 of the third, and they meet at 0.04, though they began
    // too far apart. Both (i, j) and (j, i) are visited, and the two ends of one track are not
    // paired with each other.
    for (size_t i = 0; i < tory.size(); ++i)
      for (size_t j = 0; j < tory.size(); ++j)
        if (i != j)
          for (TKoniec p : konceToru(i))
            for (TKoniec q : konceToru(j)) zlacz(p, q);
    // Tracks and switches are paired in this one direction, and after all the track pairs are
    // done.
    for (size_t i = 0; i < tory.size(); ++i)
      for (size_t k = 0; k < zwrotnice.size(); ++k)
        for (TKoniec p : konceToru(i))
          for (TKoniec q : konceZwrotnicy(k)) zlacz(p, q);
    for (size_t k = 0; k < zwrotnice.size(); ++k)
      for (size_t l = 0; l < zwrotnice.size(); ++l)
        if (k != l)
          for (TKoniec p : konceZwrotnicy(k))
            for (TKoniec q : konceZwrotnicy(l)) zlacz(p, q);

    TSRK srk([] { return int64_t{0}; });
    srk.WczytajUklad(linie);
    ASSERT_EQ(srk.FTory.size(), tory.size());
    ASSERT_EQ(srk.FZwrotnice.size(), zwrotnice.size());
    int przesuniete = 0;
    for (size_t i = 0; i < tory.size(); ++i) {
      const TOdcinek &a = srk.FTory[i], &b = tory[i];
      EXPECT_EQ((std::array{bity(a.X0), bity(a.Y0), bity(a.X3), bity(a.Y3)}),
                (std::array{bity(b.X0), bity(b.Y0), bity(b.X3), bity(b.Y3)}))
          << "próba " << proba << ", tor " << i;
      // "track " is six characters long, so the start coordinates are found at place 6 as long as
      // that end has not moved. Any other result counts as a moved track.
      przesuniete += linie[i].find(liczba(a.X0) + " " + liczba(a.Y0) + " ") != 6;
    }
    for (size_t k = 0; k < zwrotnice.size(); ++k) {
      const TZwrotnica &a = srk.FZwrotnice[k], &b = zwrotnice[k];
      EXPECT_EQ((std::array{bity(a.X0), bity(a.Y0), bity(a.XA3), bity(a.YA3), bity(a.XB3), bity(a.YB3)}),
                (std::array{bity(b.X0), bity(b.Y0), bity(b.XA3), bity(b.YA3), bity(b.XB3), bity(b.YB3)}))
          << "próba " << proba << ", zwrotnica " << k;
    }
    // Guards against an empty success: if no track start had moved, the comparisons would agree
    // without any weld being tested. Attempts without scatter are left out, as they have nothing
    // to weld.
    if (proba % 3 != 0) {
      EXPECT_GT(przesuniete, 0) << "próba " << proba << " welded nothing";
    }
  }
}

TEST_F(Uklad, ControlArmsAreNormalisedToAThirdOfTheLength) {
  // The inner points of the first track sit on its ends and are moved to 10 and 20. In the second,
  // an arm of 10.4 against a third of 10 is close enough to stay as written. The third has arms of
  // 25, which are shortened along their own direction.
  Czytaj({"track 0 0 0 0 30 0 30 0 -1 -1 0 0",     // both arms of no length
          "track 0 10 10.4 10 19.6 10 30 10 -1 -1 0 0",  // arms 4 % off a third are kept
          "track 0 20 25 20 5 20 30 20 -1 -1 0 0",   // arms far too long
          "track 5 5 5 5 5 5 5 5 -1 -1 0 0"});        // a point
  const auto& t = srk.FTory;
  EXPECT_NEAR(t[0].X1, 10.0f, 1e-4);
  EXPECT_NEAR(t[0].X2, 20.0f, 1e-4);
  EXPECT_NEAR(t[0].Dlugosc, 30.0f, 1e-3);
  EXPECT_NEAR(t[0].Promien, 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(t[1].X1, 10.4f);
  EXPECT_FLOAT_EQ(t[1].X2, 19.6f);
  EXPECT_NEAR(t[2].X1, t[2].Dlugosc / 3, 1e-3);
  EXPECT_NEAR(30.0f - t[2].X2, t[2].Dlugosc / 3, 1e-3);
  EXPECT_EQ(t[3].Dlugosc, 0.0f);
  ASSERT_EQ(komunikaty.size(), 1u);
  // The message counts tracks from 0, unlike the log, which counts lines from 1.
  EXPECT_EQ(komunikaty[0], "odcinek 3: L=0");
  // The box holds P0, 2 C1 - P0, 2 C2 - P3 and P3.
  EXPECT_FLOAT_EQ(t[0].MinX, 0.0f);
  EXPECT_FLOAT_EQ(t[0].MaxX, 30.0f);
  EXPECT_FLOAT_EQ(t[3].MinX, 5.0f);
}

// A switch of no length is told of as a track is, once, and stays in the table.
TEST_F(Uklad, ASwitchOfNoLengthIsToldOfOnce) {
  Czytaj({"track 0 0 10 0 20 0 30 0 -1 -1 0 0",
          "switch Z1 30 0 40 0 50 0 60 0 50 3 60 3 -1 -1 2000 -1 0 0",
          "switch Z2 5 5 5 5 5 5 5 5 5 5 5 5 -1 -1 2000 -1 0 0"});
  ASSERT_EQ(srk.FZwrotnice.size(), 2u);
  EXPECT_EQ(srk.FZwrotnice[1].Dlugosc, 0.0f);
  // The number is the switch's index among switches, so the track before it does not count.
  // Comparing the whole list also shows that two branches of no length cause one message, not two.
  EXPECT_EQ(komunikaty, std::vector<std::string>{"odcinek 1: L=0"});
}

TEST_F(Uklad, DecorationsAndTheirFields) {
  // These lines mix the ways a field can be read. An underscore in a text becomes a blank, the
  // anchor "x" reads as 0 without refusing the line, and "none" stays a word here, though it
  // empties a signal's name.
  Czytaj({"bezier 0 0 10 0 20 0 30 0 255 -1.5 2 0,25 4",
          "polyline 3 0 0 10 0 10 10 65280 2 1 0.5 -2",
          "circle 1 2 3 4 5 6 7",
          "text Plac_Dworcowy 1 2 x Verdana 10 0101 123 1",
          "text none 1 2 -1 Arial 8 1 0 0",
          "barrier R1 5 6 1,57 7,5 4000 2",
          "gantry 1 2 3 1 4 5 6"});
  ASSERT_EQ(srk.FBeziery.size(), 1u);
  const TBezier& b = srk.FBeziery[0];
  EXPECT_EQ(b.Kolor, 255);
  EXPECT_FLOAT_EQ(b.Szerokosc, -1.5f);
  EXPECT_FLOAT_EQ(b.DlugoscKreski, 2.0f);
  EXPECT_FLOAT_EQ(b.Faza, 0.25f);
  EXPECT_NEAR(b.Dlugosc, 30.0f, 1e-3);
  EXPECT_FLOAT_EQ(b.MaxX, 30.0f);
  const TPolyline& l = srk.FLamane[0];
  EXPECT_EQ(l.Punkty.size(), 3u);
  EXPECT_FLOAT_EQ(l.Szerokosc, 2.0f);
  EXPECT_FLOAT_EQ(l.DlugoscKreski, 1.0f);
  EXPECT_FLOAT_EQ(l.Faza, 0.5f);
  EXPECT_FLOAT_EQ(l.MaxY, 10.0f);
  EXPECT_EQ(srk.FOkregi[0].KolorPedzla, 5);
  ASSERT_EQ(srk.FTeksty.size(), 2u);
  EXPECT_EQ(srk.FTeksty[0].Tekst, "Plac Dworcowy");
  EXPECT_EQ(srk.FTeksty[0].Kotwica, 0);
  // The style is a row of flags read from the left, worth 1, 2, 4 and 8: "0101" sets 2 and 8. A
  // shorter row such as "1" leaves the remaining flags off.
  EXPECT_EQ(srk.FTeksty[0].Styl, 2 | 8);
  EXPECT_EQ(srk.FTeksty[0].Czcionka, "Verdana");
  EXPECT_EQ(srk.FTeksty[1].Tekst, "none");
  EXPECT_EQ(srk.FTeksty[1].Kotwica, -1);
  EXPECT_EQ(srk.FTeksty[1].Styl, 1);
  const TRogatka& r = srk.FRogatki[0];
  EXPECT_EQ(r.Nazwa, "R1");
  EXPECT_FLOAT_EQ(r.Dlugosc, 7.5f);
  EXPECT_EQ(r.Czas, 4000);
  EXPECT_EQ(r.Sterowanie, 255);
  const TBramka& g = srk.FBramki[0];
  EXPECT_TRUE(g.Druga);
  EXPECT_FLOAT_EQ(g.Szerokosc, 4.0f);
  EXPECT_FLOAT_EQ(g.Dlugosc, 5.0f);
  EXPECT_EQ(g.Warstwa, 6);
  // Decorations raise the highest layer; gantries do not.
  EXPECT_EQ(srk.FMaxWarstwa, 7);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// A track or switch longer than any layout has (or with points that are not numbers) is a broken
// line: refused with its line number before it can make a walk along the tracks endless.
TEST_F(Uklad, AbsurdTrackAndSwitchLengthsAreRefusedWithALogLine) {
  // Ends at -3e38 and 3e38 each fit a Single, but the 6e38 between them does not, so the check has
  // to cope with a length that overflows. The switch is refused for its branch B alone. The 90000
  // m track shows that long but possible lengths still pass.
  Czytaj({"track 0 0 10 0 20 0 30 0 0 -1 0 0",
          "track 0 0 1e37 0 2e37 0 3.4e38 0 0 -1 0 0",
          "track -3e38 0 0 0 0 0 3e38 0 0 -1 0 0",  // a length beyond a float
          "switch Z 0 0 10 0 20 0 30 0 20 3 3e38 3 1 -1 2000 0 0 0",
          "track 0 0 30000 0 60000 0 90000 0 0 -1 0 0",
          "switch Z2 0 0 10 0 20 0 30 0 20 3 30 3 1 -1 2000 0 0 0"});
  ASSERT_EQ(srk.FTory.size(), 2u);
  EXPECT_NEAR(srk.FTory[1].Dlugosc, 90000.0f, 1.0f);
  ASSERT_EQ(srk.FZwrotnice.size(), 1u);
  EXPECT_EQ(srk.FZwrotnice[0].Nazwa, "Z2");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[0].find("wiersz 2 (track) pominięty: długość toru"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("poza zakresem"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("wiersz 3 (track)"), std::string::npos) << log[1];
  EXPECT_NE(log[2].find("wiersz 4 (switch) pominięty: długość zwrotnicy"), std::string::npos)
      << log[2];
}

// Branch B of a switch is checked for its length without being kept: refused exactly when the
// length its curve measures is over the limit, near the origin and far out, where the Singles'
// rounding makes up most of what a short branch measures.
TEST_F(Uklad, SwitchBranchBIsRefusedExactlyWhenItMeasuresOverTheLimit) {
  // Branch A is written in full, while branch B gives just its own last two points, since it
  // shares the first two with A.
  struct TPrzypadek {
    const char* galazA;  // x0 y0 x1 y1 xa2 ya2 xa3 ya3
    const char* galazB;  // xb2 yb2 xb3 yb3
    bool przyjeta;
  };
  const char* const uPoczatku = "0 0 10 0 20 0 30 0";
  const char* const daleko = "30000000 0 30000010 0 30000020 0 30000030 0";
  // At 1e9 neighbouring Singles are 64 apart, so all four X values of this branch round to the
  // same number. At 30000000 the step is 2.
  const char* const bardzoDaleko = "1e9 0 1.00000001e9 0 1.00000002e9 0 1.00000003e9 0";
  // The cases lie on both sides of 100000: 99990 passes and 100010 does not. The one ending at 20
  // 3 reaches out to a control point at 80000 and back, about 160000 along its control points, yet
  // the curve itself is shorter than the limit and must pass.
  const TPrzypadek przypadki[] = {
      {uPoczatku, "66660 0 99990 0", true},
      {uPoczatku, "66670 0 100010 0", false},
      {uPoczatku, "66670 0 100010 3", false},
      {uPoczatku, "40000 300 60000 900", true},
      {uPoczatku, "80000 50 20 3", true},  // its control polygon far over the limit
      {uPoczatku, "150000 90000 20 3", false},
      {daleko, "30000040 1 30000050 3", true},
      {daleko, "30000040 60000 30000050 99000", true},
      {daleko, "30000040 60000 30000050 100100", false},
      {bardzoDaleko, "1.00000004e9 3 1.00000005e9 7", true},
      {bardzoDaleko, "1e9 100000 1e9 200000", false},
  };
  auto liczba = [](std::string_view t) { return static_cast<float>(std::stod(std::string(t))); };
  for (const TPrzypadek& p : przypadki) {
    // Entries from the previous case would spoil the count of one log line expected below.
    log.clear();
    const std::string a = p.galazA, b = p.galazB;
    Czytaj({"switch Z " + a + " " + b + " 1 -1 2000 0 0 0"});
    // The reference: branch B's curve (the shared arm, then its own points) measured whole.
    std::vector<float> v;
    std::istringstream w(a + " " + b);
    for (std::string t; w >> t;) v.push_back(liczba(t));
    ASSERT_EQ(v.size(), 12u);
    // Elements 4 to 7 are skipped because they are branch A's inner point and end; the first four
    // belong to both branches.
    const std::array<float, 8> k{v[0], v[1], v[2], v[3], v[8], v[9], v[10], v[11]};
    const float dlugosc = DlugoscKrzywej(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
    // Checks the table of cases against the measured length first, so a wrong expectation shows up
    // apart from a wrong decision by the reader.
    EXPECT_EQ(dlugosc <= 100000.0f, p.przyjeta) << b << ": " << dlugosc;
    EXPECT_EQ(srk.FZwrotnice.size(), p.przyjeta ? 1u : 0u) << b;
    if (!p.przyjeta) {
      ASSERT_EQ(log.size(), 1u) << b;
      // The log must give branch B's length to one decimal, so the reader's measurement has to
      // agree with DlugoscKrzywej and not just fall on the same side of the limit.
      EXPECT_NE(log[0].find("wiersz 1 (switch) pominięty: długość zwrotnicy " + LiczbaNaTekst(dlugosc, 1) +
                            " m poza zakresem (najwyżej 100000 m)"),
                std::string::npos)
          << log[0];
    }
  }
}

// A speed sign's code is its value + 400 in a Word: a value the code cannot hold (1e30 once
// overflowed the sum) makes the line malformed; the ends of the range still read.
TEST_F(Uklad, SpeedSignValueOutOfItsCodeIsRefused) {
  // The value is rounded before 400 is added: 65134.4 gives 65534, the highest code accepted, and
  // -400 gives 0, the lowest. 65135 would give 65535, the mark of a sign without a code, and is
  // refused; -401 would give -1.
  Czytaj({"track 0 0 100 0 200 0 300 0 0 -1 0 0",
          "sign 0 0.5 0 0 5 1e30 0",
          "sign 0 0.5 0 0 5 -1e30 0",
          "sign 0 0.5 0 0 5 65134.4 0",
          "sign 0 0.5 0 0 5 -400 0",
          "sign 0 0.5 0 0 5 65135 0",
          "sign 0 0.5 0 0 5 -401 0"});
  ASSERT_EQ(srk.FWskazniki.size(), 2u);
  EXPECT_EQ(srk.FWskazniki[0].Kod, 65534);
  EXPECT_EQ(srk.FWskazniki[1].Kod, 0);
  ASSERT_EQ(log.size(), 4u);
  // The log repeats the value as it was written, "1e30", and not as a converted number.
  EXPECT_NE(log[0].find("wiersz 2 (sign) pominięty: wartość znaku 1e30 poza zakresem"),
            std::string::npos)
      << log[0];
  for (size_t i = 1; i < log.size(); ++i) EXPECT_NE(log[i].find("(sign) pominięty"), std::string::npos);
}

}  // namespace
}  // namespace lumo
