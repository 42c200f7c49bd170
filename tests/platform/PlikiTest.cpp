#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "TymczasowyKatalog.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

std::vector<std::string> PlikiW(const std::string& katalog) {
  std::vector<std::string> w;
  for (const auto& e : std::filesystem::directory_iterator(katalog)) w.push_back(e.path().filename().string());
  std::sort(w.begin(), w.end());
  return w;
}

TEST(Pliki, ZapisIOdczytCalegoPliku) {
  TTymczasowyKatalog k;
  ASSERT_FALSE(k.Sciezka().empty());
  const std::string p = k / "stan.sav";
  EXPECT_FALSE(CzytajPlik(p).has_value());

  std::vector<uint8_t> dane(200000);
  for (size_t i = 0; i < dane.size(); ++i) dane[i] = uint8_t(i * 7);
  ASSERT_TRUE(ZapiszPlik(p, dane));
  EXPECT_EQ(CzytajPlik(p), dane);

  // Overwriting replaces the whole file and leaves no temporary file behind.
  ASSERT_TRUE(ZapiszPlik(p, "abc\0d", 5));
  EXPECT_EQ(CzytajPlikTekstowy(p), std::string("abc\0d", 5));
  EXPECT_EQ(PlikiW(k.Sciezka()), std::vector<std::string>{"stan.sav"});

  ASSERT_TRUE(ZapiszPlik(p, nullptr, 0));
  EXPECT_EQ(CzytajPlik(p), std::vector<uint8_t>{});
}

TEST(Pliki, PotokNieWstrzymujeOdczytu) {
  TTymczasowyKatalog k;
  // A named pipe with no writer is refused at once instead of waiting for one.
  ASSERT_EQ(::mkfifo((k / "potok").c_str(), 0600), 0);
  EXPECT_FALSE(CzytajPlik(k / "potok").has_value());
}

TEST(Pliki, NieudanyZapisZostawiaStaryPlik) {
  TTymczasowyKatalog k;
  EXPECT_FALSE(ZapiszPlik(k / "brak/plik.sav", "x", 1));
  // A folder in the target's place: the rename fails and the folder stays as it was.
  ASSERT_TRUE(UtworzKatalog(k / "zajete"));
  EXPECT_FALSE(ZapiszPlik(k / "zajete", "x", 1));
  EXPECT_TRUE(JestKatalog(k / "zajete"));
  EXPECT_EQ(PlikiW(k.Sciezka()), std::vector<std::string>{"zajete"});
  EXPECT_FALSE(CzytajPlik(k / "zajete").has_value());
}

TEST(Pliki, PlikTylkoDoOdczytuNieZastapiony) {
  TTymczasowyKatalog k;
  const std::string p = k / "lumo.ini";
  ASSERT_TRUE(ZapiszPlik(p, "stare", 5));
  EXPECT_FALSE(TylkoDoOdczytu(p));
  EXPECT_FALSE(TylkoDoOdczytu(k / "nie_ma"));
  ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
  EXPECT_TRUE(TylkoDoOdczytu(p));
  // Refused, even for the superuser, whom the permissions would not stop: the file keeps its
  // bytes and its mode, and no temporary file is left beside it.
  EXPECT_FALSE(ZapiszPlik(p, "nowe", 4));
  EXPECT_EQ(CzytajPlikTekstowy(p), std::optional<std::string>("stare"));
  struct stat st;
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(PlikiW(k.Sciezka()), std::vector<std::string>{"lumo.ini"});
  ASSERT_EQ(::chmod(p.c_str(), 0644), 0);
  EXPECT_TRUE(ZapiszPlik(p, "nowe", 4));
  EXPECT_EQ(CzytajPlikTekstowy(p), std::optional<std::string>("nowe"));
}

TEST(Pliki, Katalogi) {
  TTymczasowyKatalog k;
  const std::string d = k / "autozapis";
  EXPECT_FALSE(JestKatalog(d));
  EXPECT_TRUE(UtworzKatalog(d));
  EXPECT_TRUE(JestKatalog(d));
  EXPECT_TRUE(UtworzKatalog(d));                    // already there
  EXPECT_FALSE(UtworzKatalog(k / "a/b"));           // one level only
  ASSERT_TRUE(ZapiszPlik(k / "plik", "x", 1));
  EXPECT_FALSE(JestKatalog(k / "plik"));
  EXPECT_FALSE(UtworzKatalog(k / "plik"));          // a file stands there
}

TEST(Pliki, PodzialNaLinie) {
  struct {
    const char* tekst;
    std::vector<std::string> linie;
  } przypadki[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"a\rb\n", {"a\rb"}},
      {"x\r", {"x\r"}},
  };
  for (const auto& p : przypadki) EXPECT_EQ(PodzielNaLinie(p.tekst), p.linie) << p.tekst;
}

TEST(Zasoby, KatalogZRozszerzeniami) {
  TTymczasowyKatalog k;
  ASSERT_TRUE(ZapiszPlik(k / "UTR.txt", "track", 5));
  ASSERT_TRUE(ZapiszPlik(k / "SZD.bmp", "BM", 2));
  ASSERT_TRUE(ZapiszPlik(k / "SZD.png", "PNG", 3));
  ASSERT_TRUE(ZapiszPlik(k / "START1", "lumo", 4));
  ASSERT_TRUE(ZapiszPlik(k / "START1.sav", "inne", 4));
  ASSERT_TRUE(ZapiszPlik(k / "zew1.wav", "RIFF", 4));
  TZasobyKatalogu z(k.Sciezka());
  EXPECT_EQ(z.CzytajTekst("UTR"), "track");
  EXPECT_EQ(z.CzytajTekst("SZD"), "PNG");     // .png comes before .bmp
  EXPECT_EQ(z.CzytajTekst("START1"), "lumo"); // the bare name first
  EXPECT_EQ(z.CzytajTekst("zew1"), "RIFF");
  EXPECT_FALSE(z.Czytaj("ROZKLAD").has_value());
  EXPECT_FALSE(z.Czytaj("").has_value());
  EXPECT_FALSE(z.Czytaj("../UTR").has_value());
}

}  // namespace
}  // namespace lumo
