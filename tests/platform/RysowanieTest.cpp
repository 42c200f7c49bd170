#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Bitmap24.h"
#include "platform/Canvas.h"
#include "platform/Dzwiek.h"
#include "platform/PamiecDuza.h"
#include "tests/platform/UstawieniaSterty.h"
#include "tests/platform/WDziecku.h"

namespace lumo {
namespace {

TEST(Bitmap24, UkladBajtowIWyrownanieWierszy) {
  struct {
    int w, krok;
  } szerokosci[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {123, 372}};
  for (const auto& s : szerokosci) {
    Bitmap24 b(s.w, 2, KolorRGB(1, 2, 3));
    EXPECT_EQ(b.Krok(), s.krok) << s.w;
    for (int y = 0; y < 2; ++y) {
      const uint8_t* r = b.Wiersz(y);
      EXPECT_EQ(r[0], 3);  // blue first
      EXPECT_EQ(r[1], 2);
      EXPECT_EQ(r[2], 1);
      for (int i = s.w * 3; i < s.krok; ++i) EXPECT_EQ(r[i], 0) << "padding of width " << s.w;
    }
  }
}

TEST(Bitmap24, Piksele) {
  Bitmap24 b(5, 3);
  EXPECT_EQ(b.Piksel(4, 2), 0xFFFFFFu);
  const TKolor c = KolorRGB(0x12, 0x34, 0x56);
  EXPECT_EQ(c, 0x563412u);
  b.UstawPiksel(4, 2, c);
  EXPECT_EQ(b.Piksel(4, 2), c);
  EXPECT_EQ(b.Wiersz(2)[12], 0x56);
  EXPECT_EQ(b.Wiersz(2)[14], 0x12);
  // Outside the picture nothing is written and 0 is read.
  Bitmap24 kopia = b;
  for (auto [x, y] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 3}}) {
    b.UstawPiksel(x, y, 0);
    EXPECT_EQ(b.Piksel(x, y), 0u);
  }
  EXPECT_TRUE(b == kopia);
  b.Wypelnij(KolorRGB(9, 8, 7));
  EXPECT_EQ(b.Piksel(0, 0), KolorRGB(9, 8, 7));
  EXPECT_FALSE(b == kopia);

  b.ZmienRozmiar(2, 2, 0);
  EXPECT_EQ(b.Szerokosc(), 2);
  EXPECT_EQ(b.Piksel(1, 1), 0u);
  b.ZmienRozmiar(0, 5);
  EXPECT_TRUE(b.Pusty());
  EXPECT_TRUE(Bitmap24(-3, 4).Pusty());
}

// A picture is copied whole and independent of its source, a moved one leaves an empty picture
// behind, and a picture sized again (to the same size or another) is filled whole, its padding
// zero, whatever it held before.
TEST(Bitmap24, KopiaPrzeniesienieIPonownyRozmiar) {
  Bitmap24 a(5, 3, KolorRGB(1, 2, 3));
  a.UstawPiksel(4, 2, KolorRGB(7, 7, 7));
  Bitmap24 kopia = a;
  EXPECT_TRUE(kopia == a);
  kopia.UstawPiksel(0, 0, 0);
  EXPECT_EQ(a.Piksel(0, 0), KolorRGB(1, 2, 3));
  Bitmap24 inna(2, 2, 0);
  inna = a;
  EXPECT_TRUE(inna == a);
  EXPECT_FALSE(inna.Dane() == a.Dane());
  inna = Bitmap24();
  EXPECT_TRUE(inna.Pusty());

  Bitmap24 przeniesiona = std::move(kopia);
  EXPECT_EQ(przeniesiona.Piksel(4, 2), KolorRGB(7, 7, 7));
  EXPECT_TRUE(kopia.Pusty());  // NOLINT(bugprone-use-after-move): what a moved picture leaves
  EXPECT_TRUE(kopia == Bitmap24());

  for (auto [w, h] : {std::pair{5, 3}, {7, 2}, {4, 4}}) {
    SCOPED_TRACE(w);
    Bitmap24 b(5, 3, 0);
    std::fill(b.Dane(), b.Dane() + size_t(b.Krok()) * 3, uint8_t(0xAB));  // padding too
    b.ZmienRozmiar(w, h, KolorRGB(4, 5, 6));
    EXPECT_TRUE(b == Bitmap24(w, h, KolorRGB(4, 5, 6)));
    for (int y = 0; y < h; ++y)
      for (int i = w * 3; i < b.Krok(); ++i) EXPECT_EQ(b.Wiersz(y)[i], 0);
    b.ZmienRozmiar(w, h, 0);
    EXPECT_TRUE(std::all_of(b.Dane(), b.Dane() + size_t(b.Krok()) * h, [](uint8_t v) { return v == 0; }));
  }
}

// A picture of a megabyte or more lies in large pages, a smaller one in ordinary memory: resized
// from one kind to the other, copied and filled, it holds the same pixels and padding either way.
TEST(Bitmap24, DuzyObrazJakMalyPrzyZmianachRodzajuPamieci) {
  const int duza = 700, mala = 40;  // 700 x 700 x 3 bytes is past a megabyte
  ASSERT_GE(size_t(duza) * duza * 3, ProgPamieciDuzej);
  for (auto [w1, w2] : {std::pair{mala, duza}, {duza, mala}, {duza, duza + 1}, {duza + 1, duza}}) {
    SCOPED_TRACE(std::to_string(w1) + " -> " + std::to_string(w2));
    Bitmap24 b(w1, w1, KolorRGB(9, 8, 7));
    b.UstawPiksel(w1 - 1, w1 - 1, KolorRGB(1, 1, 1));
    Bitmap24 kopia = b;
    EXPECT_TRUE(kopia == b);
    EXPECT_EQ(kopia.Piksel(w1 - 1, w1 - 1), KolorRGB(1, 1, 1));
    b.ZmienRozmiar(w2, w2, KolorRGB(4, 5, 6));
    b.UstawPiksel(w2 - 1, 0, KolorRGB(2, 2, 2));
    Bitmap24 wzor(w2, w2, KolorRGB(4, 5, 6));
    wzor.UstawPiksel(w2 - 1, 0, KolorRGB(2, 2, 2));
    EXPECT_TRUE(b == wzor);
    for (int y = 0; y < w2; y += 97)
      for (int i = w2 * 3; i < b.Krok(); ++i) EXPECT_EQ(b.Wiersz(y)[i], 0);
    kopia = b;
    EXPECT_TRUE(kopia == wzor);
    EXPECT_EQ(kopia.Piksel(w1 - 1, w1 - 1), w1 - 1 < w2 ? KolorRGB(4, 5, 6) : TKolor(0));
    Bitmap24 zapisany = Bitmap24::DoZapisania(w2, w2);
    for (int y = 0; y < w2; ++y) std::memcpy(zapisany.Wiersz(y), wzor.Wiersz(y), size_t(w2) * 3);
    EXPECT_TRUE(zapisany == wzor);
  }
}

TEST(PamiecDuza, CalePrzydzialyOdGranicyIZerowe) {
  EXPECT_EQ(PrzydzielPamiecDuza(ProgPamieciDuzej - 1).bajty, nullptr);
  EXPECT_EQ(PrzydzielPamiecDuza(0).bajty, nullptr);
#if defined(__linux__)
  for (size_t bajty : {ProgPamieciDuzej, size_t(2) << 20, (size_t(2) << 20) + 1, size_t(5) << 20}) {
    SCOPED_TRACE(bajty);
    const TPamiecDuza p = PrzydzielPamiecDuza(bajty);
    ASSERT_NE(p.bajty, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p.bajty) % (size_t(2) << 20), 0u);
    EXPECT_GE(p.dlugosc, bajty);
    EXPECT_EQ(p.dlugosc % (size_t(2) << 20), 0u);
    EXPECT_LT(p.dlugosc - bajty, size_t(2) << 20);
    EXPECT_TRUE(std::all_of(p.bajty, p.bajty + p.dlugosc, [](uint8_t v) { return v == 0; }));
    std::fill(p.bajty, p.bajty + p.dlugosc, uint8_t(0x5A));  // all of it is ours to write
    ZwolnijPamiecDuza(p);
  }
#endif
}

// The heap readied for the window's start: grown by its step at once, a large block taken from
// it rather than mapped apart, nothing given back when freed, and its whole large pages marked
// for the system. In a child process: the settings are the whole process's.
TEST(PamiecDuza, StertaRosnieKrokiemIZatrzymujeBloki) {
  if (*BezUstawienSterty()) GTEST_SKIP() << BezUstawienSterty();
  const TDziecko d = UruchomDziecko([]() -> std::string {
    constexpr uintptr_t MiB = uintptr_t(1) << 20;
    const auto przed = reinterpret_cast<uintptr_t>(sbrk(0));
    PrzygotujSterte();
    const auto po = reinterpret_cast<uintptr_t>(sbrk(0));
    if (po < przed + 32 * MiB) return "the heap grew by " + std::to_string((po - przed) / MiB) + " MiB";
    // The heap's mappings (the marked part is one of its own), and whether the system may back
    // any of them with large pages.
    uintptr_t odSterty = UINTPTR_MAX, doSterty = 0;
    bool zaznaczona = false, wSterty = false;
    std::ifstream smaps("/proc/self/smaps");
    for (std::string w; std::getline(smaps, w);) {
      if (w.find("[heap]") != std::string::npos) {
        uintptr_t od = 0, d = 0;
        std::istringstream(w.substr(0, w.find('-'))) >> std::hex >> od;
        std::istringstream(w.substr(w.find('-') + 1)) >> std::hex >> d;
        odSterty = std::min(odSterty, od);
        doSterty = std::max(doSterty, d);
        wSterty = true;
      } else if (wSterty && w.rfind("THPeligible:", 0) == 0) {
        zaznaczona = zaznaczona || w.find('1') != std::string::npos;
        wSterty = false;
      }
    }
    if (doSterty < po) return "no heap mapping up to the break";
    std::ifstream thp("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string tryb;
    std::getline(thp, tryb);
    if (thp && tryb.find("[never]") == std::string::npos && !zaznaczona) return "the heap not marked for large pages";
    void* volatile blok = std::malloc(16 * MiB);
    const auto b = reinterpret_cast<uintptr_t>(static_cast<void*>(blok));
    std::memset(blok, 0x5A, 16 * MiB);
    if (b < odSterty || b + 16 * MiB > reinterpret_cast<uintptr_t>(sbrk(0))) return "a 16 MiB block mapped apart";
    const auto zBlokiem = reinterpret_cast<uintptr_t>(sbrk(0));
    std::free(blok);
    if (reinterpret_cast<uintptr_t>(sbrk(0)) != zBlokiem) return "the heap given back at a free";
    return "";
  });
  EXPECT_EQ(ZakonczDziecko(d), "");
}

// The heap's pages written ahead between ticks: after PrzygotujStronySterty has written what it
// finds, a block the program then takes from the heap's free top is written without a single page
// fault, where a block taken there before was not. In a child process, as above.
TEST(PamiecDuza, StronyStertyZapisaneZawczasu) {
  if (*BezUstawienSterty()) GTEST_SKIP() << BezUstawienSterty();
  const std::string w = WDziecku([]() -> std::string {
#if defined(__linux__)
    // A system that cannot write pages ahead leaves the heap as it is.
    void* proba = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool umie = madvise(proba, 4096, MADV_POPULATE_WRITE) == 0;
    munmap(proba, 4096);
    if (!umie) return "pomiń: the system cannot write pages ahead";
#endif
    auto bledy = [] {
      rusage r{};
      getrusage(RUSAGE_THREAD, &r);
      return r.ru_minflt + r.ru_majflt;
    };
    constexpr size_t Blok = ZapasSterty / 2;
    PrzygotujSterte();
    if (PrzygotujStronySterty(0) == 0) return "nothing to write ahead in a heap just readied";
    long przed = bledy();
    void* volatile a = std::malloc(Blok);
    std::memset(a, 0x5A, Blok);
    const long bezZapisu = bledy() - przed;
    if (bezZapisu == 0) return "pomiń: a fresh block of the heap was written without page faults here";
    while (PrzygotujStronySterty(size_t(1) << 20) > 0) {
    }
    if (PrzygotujStronySterty(0) != 0) return "pages left to write after all were written";
    przed = bledy();
    void* volatile b = std::malloc(Blok);
    std::memset(b, 0x5A, Blok);
    const long poZapisie = bledy() - przed;
    std::free(b);
    std::free(a);
    if (poZapisie != 0)
      return std::to_string(poZapisie) + " page faults writing a block of the heap written ahead (" +
             std::to_string(bezZapisu) + " before)";
    return "";
  });
  const std::string pomin = "pomiń: ";
  if (w.rfind(pomin, 0) == 0) GTEST_SKIP() << w.substr(pomin.size());
  EXPECT_EQ(w, "");
}

TEST(KanwaZapisujaca, ZapisujeWywolaniaZeStanem) {
  TKanwaZapisujaca k(100, 50);
  EXPECT_EQ(k.Szerokosc(), 100);
  TPioro pioro{KolorRGB(255, 0, 0), 2, TStylPiora::Kropki};
  k.UstawPioro(pioro);
  k.PrzesunDo(1, 2);
  k.LiniaDo(5, 6);
  k.LiniaDo(7, 8);
  TPedzel pedzel{KolorRGB(0, 0, 255), false};
  k.UstawPedzel(pedzel);
  k.Wielokat({{0, 0}, {4, 0}, {2, 3}});
  k.Elipsa(1, 1, 9, 9);
  TCzcionka f;
  f.pogrubiona = true;
  k.UstawCzcionke(f);
  k.UstawTloTekstu(true);
  k.Tekst(3, 4, "Łódź");
  k.Piksel(1, 1, 0x123456);

  ASSERT_EQ(k.operacje.size(), 6u);
  EXPECT_EQ(k.Ile(TKanwaZapisujaca::TRodzaj::Linia), 2u);
  const auto& l2 = k.operacje[1];
  EXPECT_EQ(l2.punkty, (std::vector<TPunkt>{{5, 6}, {7, 8}}));
  EXPECT_EQ(l2.pioro, pioro);
  EXPECT_EQ(k.PozycjaPiora(), (TPunkt{7, 8}));
  EXPECT_EQ(k.operacje[2].pedzel, pedzel);
  EXPECT_EQ(k.operacje[2].punkty.size(), 3u);
  const auto& t = k.operacje[4];
  EXPECT_EQ(t.rodzaj, TKanwaZapisujaca::TRodzaj::Tekst);
  EXPECT_EQ(t.tekst, "Łódź");
  EXPECT_TRUE(t.czcionka.pogrubiona);
  EXPECT_TRUE(t.tloPrzezroczyste);
  EXPECT_EQ(k.operacje[5].kolor, 0x123456u);
  EXPECT_EQ(k.operacje[3].punkty, (std::vector<TPunkt>{{1, 1}, {9, 9}}));
  EXPECT_EQ(k.SzerokoscTekstu("Łódź"), 24);  // characters, not bytes
  EXPECT_EQ(k.WysokoscTekstu("x"), 13);
  k.Wyczysc();
  EXPECT_TRUE(k.operacje.empty());
}

TEST(CichaUslugaDzwieku, PamietaCoByGralo) {
  TCichaUslugaDzwieku d;
  EXPECT_TRUE(d.DodajKlip("zew1", {}));
  EXPECT_TRUE(d.DodajKlip("trzask", std::vector<uint8_t>{1, 2, 3}));
  d.Graj("zew1", true);
  d.Graj("trzask", false);
  d.Graj("brak", true);  // unknown clip: harmless
  EXPECT_TRUE(d.Gra("zew1"));
  EXPECT_FALSE(d.Gra("trzask"));
  EXPECT_FALSE(d.Gra("brak"));
  EXPECT_EQ(d.klipy[1].zagrano, 1);
  d.UstawGlosnosc("zew1", -2500);
  d.UstawGlosnosc("zew1", -20000);
  EXPECT_EQ(d.klipy[0].glosnosc, -10000);
  d.Zatrzymaj("zew1");
  EXPECT_FALSE(d.Gra("zew1"));
  d.Zatrzymaj("brak");
  EXPECT_EQ(d.klipy.size(), 2u);
}

}  // namespace
}  // namespace lumo
