/*
 * Checks the reader and writer of WAVE sound files against files built in memory and against the
 * station's own clips. The small helpers stack up: numbers and ids become bytes, those a "fmt "
 * body, chunks a whole file, and any size field can be given a false value on the way. The tests
 * hand the result to CzytajWave and look at the fields it returns or at the text of the TBladWave
 * it throws. The clip tests read from LUMO_DATA_DIR, so they need the data directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/Zasoby.h"
#include "sound/Wave.h"

namespace lumo {
namespace {

using Bajty = std::vector<uint8_t>;

// Appends the low n bytes of x, lowest first, as RIFF stores numbers: 22050 (0x5622) with n = 2
// gives 22 56 in hex. n must not exceed 4, as x has 32 bits.
void Dopisz(Bajty& v, uint32_t x, int n) {
  for (int i = 0; i < n; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
// Copies the letters without the closing zero, so the space in "fmt " has to be written out.
void Dopisz(Bajty& v, const char* id) { v.insert(v.end(), id, id + std::strlen(id)); }

// The 16-byte body of a PCM "fmt " chunk. Left out, blok and naSekunde are worked out to agree
// with the rest: one channel of 16 bits at 44100 gives 2 and 88200. Given, they stand as they are,
// even where they contradict it.
Bajty Fmt(uint16_t znacznik, uint16_t kanaly, uint32_t probkowanie, uint16_t bity,
          std::optional<uint16_t> blok = {}, std::optional<uint32_t> naSekunde = {}) {
  uint16_t b = blok.value_or(static_cast<uint16_t>(kanaly * bity / 8));
  Bajty v;
  Dopisz(v, znacznik, 2);
  Dopisz(v, kanaly, 2);
  Dopisz(v, probkowanie, 4);
  // Wraps modulo 2^32 for the absurd rate of 0xFFFFFFFF, so the field still agrees with what a
  // 32-bit product gives.
  Dopisz(v, naSekunde.value_or(probkowanie * b), 4);
  Dopisz(v, b, 2);
  Dopisz(v, bity, 2);
  return v;
}

struct TKawalekPliku {
  TKawalekPliku(std::string i, Bajty t, std::optional<uint32_t> r = {})
      : id(std::move(i)), tresc(std::move(t)), rozmiar(r) {}
  std::string id;
  Bajty tresc;
  std::optional<uint32_t> rozmiar;  // a size field that lies about the contents
};

// A RIFF WAVE file of the given chunks (padded to even offsets), with an honest RIFF size unless
// one is given.
Bajty Plik(const std::vector<TKawalekPliku>& kawalki, std::optional<uint32_t> rozmiarRiff = {}) {
  // Built first, because the RIFF size in front of it is known only once the chunks are laid out.
  Bajty wnetrze;
  Dopisz(wnetrze, "WAVE");
  for (const auto& k : kawalki) {
    wnetrze.insert(wnetrze.end(), k.id.begin(), k.id.end());
    // The size leaves out the pad byte: "abc" is stored with size 3 but takes 4 bytes.
    Dopisz(wnetrze, k.rozmiar.value_or(static_cast<uint32_t>(k.tresc.size())), 4);
    wnetrze.insert(wnetrze.end(), k.tresc.begin(), k.tresc.end());
    // Goes by the real contents, so a false size field does not move the chunks after it.
    if (k.tresc.size() & 1) wnetrze.push_back(0);
  }
  Bajty v;
  Dopisz(v, "RIFF");
  // Counts from "WAVE" on, 8 less than the file: with a 16-byte "fmt " and Probki it is 4 + 24 +
  // 16 = 44, in a file of 52 bytes.
  Dopisz(v, rozmiarRiff.value_or(static_cast<uint32_t>(wnetrze.size())), 4);
  v.insert(v.end(), wnetrze.begin(), wnetrze.end());
  return v;
}

const Bajty Probki = {1, 2, 3, 4, 5, 6, 7, 8};  // four 16-bit mono frames

TEST(Wave, ReadsThePlainFileAndSkipsWhatItDoesNotNeed) {
  TWave w = CzytajWave(Plik({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", Probki}}));
  EXPECT_EQ(w.Kanaly, 1);
  EXPECT_EQ(w.Probkowanie, 22050u);
  EXPECT_EQ(w.BitowNaProbke, 16);
  EXPECT_EQ(w.Dane, Probki);
  EXPECT_EQ(w.LiczbaRamek(), 4u);

  // Other chunks before, between and after, one of odd size with its pad byte; a longer "fmt "
  // (extension bytes); the data first. The samples come out the same.
  Bajty fmt18 = Fmt(1, 1, 22050, 16);
  // A zero extension length makes the body 18 bytes.
  fmt18.insert(fmt18.end(), {0, 0});
  TWave w2 = CzytajWave(Plik({{"LIST", {'a', 'b', 'c'}},
                              {"data", Probki},
                              {"fact", {4, 0, 0, 0}},
                              {"fmt ", fmt18},
                              {"cue ", {}}}));
  EXPECT_EQ(w2.Dane, Probki);
  EXPECT_EQ(w2.Probkowanie, 22050u);

  // Half a frame at the end is no sample; 8-bit stereo is a format the service plays.
  TWave w3 = CzytajWave(Plik({{"fmt ", Fmt(1, 2, 8000, 8)}, {"data", {1, 2, 3}}}));
  // Two channels of 8 bits make a frame of 2 bytes, so of three bytes the last is dropped.
  EXPECT_EQ(w3.Dane, (Bajty{1, 2}));
  EXPECT_EQ(w3.WyrownanieBloku(), 2);
}

TEST(Wave, AnIdOfZerosEndsTheChunks) {
  // What follows the zero id is not looked at, not even a chunk size that would run past the end.
  Bajty plik = Plik({{"fmt ", Fmt(1, 1, 44100, 16)}, {"data", Probki}});
  for (uint8_t b : {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}) plik.push_back(b);
  // The file grew by 8 bytes to 60, so the RIFF size becomes 52. With the old 44 the zero id would
  // lie outside the RIFF contents and the test would not reach it.
  uint32_t riff = static_cast<uint32_t>(plik.size() - 8);
  std::memcpy(plik.data() + 4, &riff, 4);
  EXPECT_EQ(CzytajWave(plik).Dane, Probki);
}

TEST(Wave, WritesBackWhatItReads) {
  TWave w;
  w.Kanaly = 2;
  w.Probkowanie = 11025;
  w.BitowNaProbke = 8;
  w.Dane = {9, 8, 7, 6, 5, 4};
  Bajty plik = ZapiszWave(w);
  // The header takes 12 bytes for RIFF and WAVE, 24 for "fmt " and 8 for the head of "data".
  EXPECT_EQ(plik.size(), 44u + 6u);
  TWave r = CzytajWave(plik);
  EXPECT_EQ(r.Kanaly, w.Kanaly);
  EXPECT_EQ(r.Probkowanie, w.Probkowanie);
  EXPECT_EQ(r.BitowNaProbke, w.BitowNaProbke);
  EXPECT_EQ(r.Dane, w.Dane);
  // An odd number of sample bytes gets its pad byte, counted in the RIFF size.
  w.Kanaly = 1;
  w.Dane = {1, 2, 3};
  plik = ZapiszWave(w);
  EXPECT_EQ(plik.size(), 44u + 4u);
  EXPECT_EQ(plik.back(), 0);
  // The data size stays 3, so the pad byte does not come back as a sample.
  EXPECT_EQ(CzytajWave(plik).Dane, w.Dane);
}

TEST(Wave, RefusesWhatIsNoWaveOrNoFormatItCanPlay) {
  const Bajty dobry = Plik({{"fmt ", Fmt(1, 1, 44100, 16)}, {"data", Probki}});
  Bajty obciety = dobry;
  // The sizes inside stay as they were, so they now ask for 3 bytes more than there are.
  obciety.resize(obciety.size() - 3);
  Bajty bezRiff = dobry;
  std::memcpy(bezRiff.data(), "RIFX", 4);
  Bajty bezWave = dobry;
  std::memcpy(bezWave.data() + 8, "AVI ", 4);

  // Broken structure expects Niewlasciwa, an unplayable "fmt " expects NiewlasciwyFormat. A format
  // case should be wrong in one respect only: with block align 4 the bytes per second follow it to
  // 176400, so the block align alone clashes with 16-bit mono.
  struct {
    const char* opis;
    Bajty plik;
    const char* blad;
  } przypadki[] = {
      {"empty", {}, TWave::Niewlasciwa},
      {"header only in part", Bajty(dobry.begin(), dobry.begin() + 11), TWave::Niewlasciwa},
      {"not RIFF", bezRiff, TWave::Niewlasciwa},
      {"not WAVE", bezWave, TWave::Niewlasciwa},
      {"truncated", obciety, TWave::Niewlasciwa},
      {"RIFF size past the end", Plik({{"fmt ", Fmt(1, 1, 44100, 16)}, {"data", Probki}}, 1000),
       TWave::Niewlasciwa},
      {"RIFF size too small for WAVE", Plik({}, 2), TWave::Niewlasciwa},
      {"data size past the end", Plik({{"fmt ", Fmt(1, 1, 44100, 16)}, {"data", Probki, 0xFFFFFFF0u}}),
       TWave::Niewlasciwa},
      {"data size one past", Plik({{"fmt ", Fmt(1, 1, 44100, 16)}, {"data", Probki, 9u}}), TWave::Niewlasciwa},
      {"other chunk past the end", Plik({{"fmt ", Fmt(1, 1, 44100, 16)}, {"LIST", {1, 2}, 0x7FFFFFFFu}}),
       TWave::Niewlasciwa},
      {"fmt past the end", Plik({{"fmt ", Fmt(1, 1, 44100, 16), 0xFFFFFFFFu}}), TWave::Niewlasciwa},
      {"no fmt", Plik({{"data", Probki}}), TWave::Niewlasciwa},
      {"no data", Plik({{"fmt ", Fmt(1, 1, 44100, 16)}}), TWave::Niewlasciwa},
      {"no whole frame", Plik({{"fmt ", Fmt(1, 2, 44100, 16)}, {"data", {1, 2, 3}}}), TWave::Niewlasciwa},
      {"fmt too short", Plik({{"fmt ", Bajty(14, 1)}, {"data", Probki}}), TWave::NiewlasciwyFormat},
      {"float samples", Plik({{"fmt ", Fmt(3, 1, 44100, 32)}, {"data", Probki}}), TWave::NiewlasciwyFormat},
      {"24 bits", Plik({{"fmt ", Fmt(1, 1, 44100, 24)}, {"data", Probki}}), TWave::NiewlasciwyFormat},
      {"no channel", Plik({{"fmt ", Fmt(1, 0, 44100, 16)}, {"data", Probki}}), TWave::NiewlasciwyFormat},
      {"six channels", Plik({{"fmt ", Fmt(1, 6, 44100, 16)}, {"data", Probki}}), TWave::NiewlasciwyFormat},
      {"no sample rate", Plik({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", Probki}}), TWave::NiewlasciwyFormat},
      {"absurd sample rate", Plik({{"fmt ", Fmt(1, 1, 0xFFFFFFFFu, 16)}, {"data", Probki}}),
       TWave::NiewlasciwyFormat},
      {"block align wrong", Plik({{"fmt ", Fmt(1, 1, 44100, 16, 4)}, {"data", Probki}}),
       TWave::NiewlasciwyFormat},
      {"bytes per second wrong", Plik({{"fmt ", Fmt(1, 1, 44100, 16, 2, 44100)}, {"data", Probki}}),
       TWave::NiewlasciwyFormat},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Caught by hand instead of with EXPECT_THROW, since the message has to be compared as well.
    try {
      CzytajWave(p.plik);
      ADD_FAILURE() << "read";
    } catch (const TBladWave& e) {
      EXPECT_STREQ(e.what(), p.blad);
    }
  }
  // A null pointer of length 0 must end in the same exception, without being read.
  EXPECT_THROW(CzytajWave(nullptr, 0), TBladWave);
}

// The station's clips, as the wave list needs them: all 16-bit mono PCM.
struct TOczekiwanyKlip {
  const char* nazwa;
  // Times probkowanie this gives the expected frames: 0.5 s at 44100 is 22050.
  double sekundy;
  uint32_t probkowanie;
};
constexpr TOczekiwanyKlip Klipy[] = {
    {"zew1", 0.500, 44100},  {"zew2", 0.500, 44100},       {"zew3", 0.500, 44100},
    {"alarm", 0.800, 44100}, {"trzask", 0.099, 44100},     {"kte1", 2.850, 44100},
    {"kte2", 0.500, 44100},  {"dzw", 1.545, 44100},        {"przerywacz", 0.204, 44100},
    {"erp1", 0.141, 44100},  {"erp2", 0.153, 44100},       {"erpdzw", 1.486, 44100},
    {"rasp1", 1.000, 44100}, {"rasp2", 2.000, 44100},      {"rasp3", 0.031, 22050},
};

TEST(Wave, EveryClipOfTheScenarioHasItsFormatAndLength) {
  TZasobyKatalogu dane(LUMO_DATA_DIR);
  for (const auto& k : Klipy) {
    SCOPED_TRACE(k.nazwa);
    auto plik = dane.Czytaj(k.nazwa);
    // Stops the whole test at a missing clip, as there is nothing to dereference below.
    ASSERT_TRUE(plik.has_value());
    TWave w = CzytajWave(*plik);
    EXPECT_EQ(w.Kanaly, 1);
    EXPECT_EQ(w.BitowNaProbke, 16);
    EXPECT_EQ(w.Probkowanie, k.probkowanie);
    // One frame of tolerance, because the seconds are rounded to thousandths: 0.031 s at 22050 is
    // 683.55 frames.
    EXPECT_NEAR(static_cast<double>(w.LiczbaRamek()), k.sekundy * k.probkowanie, 1.0);
    // Not silent, and not clipped at full scale.
    int szczyt = 0;
    // Written as i + 1 < size so that an empty or odd length cannot run past the end.
    for (size_t i = 0; i + 1 < w.Dane.size(); i += 2) {
      int16_t s = static_cast<int16_t>(w.Dane[i] | w.Dane[i + 1] << 8);
      // Widened to int before abs, since 32768, the size of the lowest sample, does not fit 16
      // bits.
      szczyt = std::max(szczyt, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(szczyt, 3000);
    EXPECT_LT(szczyt, 32767);
  }
}

TEST(Wave, EveryCutOfAClipIsRefused) {
  // A file that lost its end, wherever it was cut, is refused, never read past its end.
  auto plik = TZasobyKatalogu(LUMO_DATA_DIR).Czytaj("rasp3");
  ASSERT_TRUE(plik.has_value());
  // The whole clip must be readable, or the refusals below would prove nothing about the cuts.
  ASSERT_NO_THROW(CzytajWave(*plik));
  for (size_t n = 0; n < plik->size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_THROW(CzytajWave(plik->data(), n), TBladWave);
  }
}

}  // namespace
}  // namespace lumo
