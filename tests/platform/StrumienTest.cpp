#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>

#include "platform/Strumien.h"

// The largest single allocation the test binary makes while watching is on, so a test can show
// that a reader never allocates what a damaged file merely claims.
namespace {
std::atomic<bool> g_patrz{false};
std::atomic<size_t> g_najwiekszy{0};
}  // namespace

void* operator new(size_t n) {
  if (g_patrz.load(std::memory_order_relaxed)) {
    size_t m = g_najwiekszy.load(std::memory_order_relaxed);
    while (n > m && !g_najwiekszy.compare_exchange_weak(m, n)) {
    }
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace lumo {
namespace {

// Runs f with the watch on and gives the largest single allocation it made.
template <class F>
size_t NajwiekszaAlokacja(F&& f) {
  g_najwiekszy = 0;
  g_patrz = true;
  struct TKoniec {
    ~TKoniec() { g_patrz = false; }
  } koniec;
  f();
  return g_najwiekszy;
}

std::vector<uint8_t> Bajty(std::initializer_list<int> b) {
  std::vector<uint8_t> w;
  for (int x : b) w.push_back(uint8_t(x));
  return w;
}

TEST(Strumien, KazdyTypTamIZPowrotem) {
  TZapisStrumienia z;
  z.Integer(-123456789);
  z.Cardinal(0xDEADBEEF);
  z.Word(65535);
  z.SmallInt(-32768);
  z.Byte(200);
  z.Boolean(true);
  z.Boolean(false);
  z.Single(1.5f);
  z.Double(-0.1);
  z.String("Zażółć gęślą jaźń");
  z.String("");
  z.StringBajty(std::string("\0\xFF", 2));
  z.ShortString("Łódź", 17);
  z.ShortString("", 33);
  z.Surowe("\x01\x02", 2);
  z.Zera(3);
  z.Double(std::numeric_limits<double>::infinity());

  TOdczytStrumienia o(z.Dane());
  EXPECT_EQ(o.Integer(), -123456789);
  EXPECT_EQ(o.Cardinal(), 0xDEADBEEFu);
  EXPECT_EQ(o.Word(), 65535);
  EXPECT_EQ(o.SmallInt(), -32768);
  EXPECT_EQ(o.Byte(), 200);
  EXPECT_TRUE(o.Boolean());
  EXPECT_FALSE(o.Boolean());
  EXPECT_EQ(o.Single(), 1.5f);
  EXPECT_EQ(o.Double(), -0.1);
  EXPECT_EQ(o.String(), "Zażółć gęślą jaźń");
  EXPECT_EQ(o.String(), "");
  EXPECT_EQ(o.StringBajty(), std::string("\0\xFF", 2));
  EXPECT_EQ(o.ShortString(17), "Łódź");
  EXPECT_EQ(o.ShortString(33), "");
  uint8_t surowe[5];
  o.Surowe(surowe, 5);
  EXPECT_EQ(std::memcmp(surowe, "\x01\x02\0\0\0", 5), 0);
  EXPECT_TRUE(std::isinf(o.Double()));
  EXPECT_TRUE(o.Koniec());
  EXPECT_EQ(o.Pozostalo(), 0u);
}

TEST(Strumien, DokladnyUkladBajtow) {
  TZapisStrumienia z;
  z.Integer(1);
  z.Word(0x0203);
  z.SmallInt(-2);
  z.Boolean(true);
  z.Single(1.0f);
  z.String("ąb");
  EXPECT_EQ(z.Dane(), Bajty({1, 0, 0, 0, 3, 2, 0xFE, 0xFF, 1, 0, 0, 0x80, 0x3F, 2, 0, 0, 0, 0xB9, 'b'}));
}

// A text written in pieces is the String of the joined text, and it is never held whole: into a
// buffer with room for it (a buffer kept from the last save) nothing larger than a piece is
// allocated.
TEST(Strumien, NapisWKawalkachJakZlaczony) {
  const std::vector<std::vector<std::string>> przypadki = {
      {},
      {""},
      {"", ""},
      {"Żółw", "\r\n", "źdźbło €"},
      {"koniec \xC5", "\r\n", "\x85 początek"},  // a cut sequence on each side of a boundary
      {"\xF0\x9F\x98\x80 poza cp1250"},
  };
  for (const std::vector<std::string>& kawalki : przypadki) {
    std::string zlaczony;
    for (const std::string& k : kawalki) zlaczony += k;
    TZapisStrumienia wzor;
    wzor.Byte(7);
    wzor.String(zlaczony);
    wzor.Byte(8);
    std::vector<uint8_t> bufor;
    bufor.reserve(1 << 16);
    TZapisStrumienia z(std::move(bufor));
    z.Byte(7);
    const size_t poczatek = z.PoczatekStringu();
    for (const std::string& k : kawalki) z.DopiszDoStringu(k);
    z.KoniecStringu(poczatek);
    z.Byte(8);
    EXPECT_EQ(z.Dane(), wzor.Dane()) << zlaczony;
  }

  std::vector<uint8_t> bufor;
  bufor.reserve(1 << 20);
  bufor.push_back(1);  // what the buffer held before goes
  TZapisStrumienia z(std::move(bufor));
  const std::string wiersz(100, 'x');
  const size_t najwieksza = NajwiekszaAlokacja([&] {
    const size_t poczatek = z.PoczatekStringu();
    for (int i = 0; i < 5000; ++i) z.DopiszDoStringu(wiersz);
    z.KoniecStringu(poczatek);
  });
  EXPECT_LE(najwieksza, 2 * wiersz.size());
  ASSERT_EQ(z.Rozmiar(), 4 + 5000 * wiersz.size());
  TOdczytStrumienia o(z.Dane());
  EXPECT_EQ(o.String().size(), 5000 * wiersz.size());
}

// A buffer handed back by an earlier, longer save still holds its bytes, and room past them: the
// stream gives its own bytes only, padding as zeros over the old ones, and goes on writing after
// its bytes have been looked at.
TEST(Strumien, BuforWczesniejszegoZapisuDajeTylkoNoweBajty) {
  std::vector<uint8_t> stary(5000, 0xAB);
  stary.reserve(9000);
  TZapisStrumienia z(std::move(stary));
  z.Integer(5);
  z.Zera(3);
  z.ShortString("ab", 17);
  std::vector<uint8_t> wzor = Bajty({5, 0, 0, 0, 0, 0, 0, 2, 'a', 'b'});
  wzor.resize(7 + 17);
  EXPECT_EQ(z.Dane(), wzor);
  for (int i = 0; i < 6000; ++i) {
    z.Word(static_cast<uint16_t>(i));
    wzor.push_back(static_cast<uint8_t>(i));
    wzor.push_back(static_cast<uint8_t>(i >> 8));
  }
  z.String("ż");
  for (int b : {1, 0, 0, 0, 0xBF}) wzor.push_back(static_cast<uint8_t>(b));
  EXPECT_EQ(z.Rozmiar(), wzor.size());
  EXPECT_EQ(z.Zabierz(), wzor);
}

TEST(Strumien, KrotkieNapisyZajmujaCalePole) {
  for (int rozmiar : {17, 33, 65, 129}) {
    SCOPED_TRACE(rozmiar);
    TZapisStrumienia z;
    z.ShortString("śa", rozmiar);
    ASSERT_EQ(z.Rozmiar(), size_t(rozmiar));
    EXPECT_EQ(z.Dane()[0], 2);
    EXPECT_EQ(z.Dane()[1], 0x9C);  // cp1250 "ś"
    EXPECT_EQ(z.Dane()[2], 'a');
    for (int i = 3; i < rozmiar; ++i) ASSERT_EQ(z.Dane()[i], 0) << i;

    // A longer text is cut to the field, at a whole character of the cp1250 bytes.
    std::string dlugi;
    for (int i = 0; i < rozmiar; ++i) dlugi += "ż";
    TZapisStrumienia z2;
    z2.ShortString(dlugi, rozmiar);
    ASSERT_EQ(z2.Rozmiar(), size_t(rozmiar));
    EXPECT_EQ(z2.Dane()[0], rozmiar - 1);
    TOdczytStrumienia o(z2.Dane());
    std::string odczyt = o.ShortString(rozmiar);
    EXPECT_EQ(odczyt.size(), size_t(rozmiar - 1) * 2);  // each "ż" is two UTF-8 bytes
    EXPECT_EQ(odczyt, dlugi.substr(0, odczyt.size()));
  }
  // A length byte larger than the field is held to the field.
  std::vector<uint8_t> pole(17, 'x');
  pole[0] = 255;
  TOdczytStrumienia o(pole);
  EXPECT_EQ(o.ShortString(17), std::string(16, 'x'));
  EXPECT_TRUE(o.Koniec());
}

TEST(Strumien, UszkodzonyStrumienJestOdrzucany) {
  struct {
    const char* nazwa;
    std::vector<uint8_t> dane;
    std::function<void(TOdczytStrumienia&)> czytaj;
    const char* komunikat;
  } przypadki[] = {
      {"tekst 2^31 bajtow", Bajty({0, 0, 0, 0x80, 'a'}), [](auto& o) { o.String(); },
       "Nieprawidłowa długość tekstu w pliku stanu."},
      {"tekst 2^31-1 bajtow", Bajty({0xFF, 0xFF, 0xFF, 0x7F, 'a'}), [](auto& o) { o.String(); },
       "Nieprawidłowa długość tekstu w pliku stanu."},
      {"ujemna dlugosc", Bajty({0xFF, 0xFF, 0xFF, 0xFF}), [](auto& o) { o.StringBajty(); },
       "Nieprawidłowa długość tekstu w pliku stanu."},
      {"tekst dluzszy o bajt", Bajty({3, 0, 0, 0, 'a', 'b'}), [](auto& o) { o.String(); },
       "Nieprawidłowa długość tekstu w pliku stanu."},
      {"licznik ponad reszte", Bajty({3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), [](auto& o) { o.Licznik(4); },
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"licznik ogromny", Bajty({0xFF, 0xFF, 0xFF, 0x7F}), [](auto& o) { o.Licznik(); },
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"licznik ujemny", Bajty({0xFE, 0xFF, 0xFF, 0xFF}), [](auto& o) { o.Licznik(); },
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"urwany Integer", Bajty({1, 2, 3}), [](auto& o) { o.Integer(); }, "Nieoczekiwany koniec pliku stanu."},
      {"urwany Double", Bajty({1, 2, 3, 4, 5, 6, 7}), [](auto& o) { o.Double(); },
       "Nieoczekiwany koniec pliku stanu."},
      {"pusty", {}, [](auto& o) { o.Byte(); }, "Nieoczekiwany koniec pliku stanu."},
      {"urwana dlugosc", Bajty({5, 0}), [](auto& o) { o.String(); }, "Nieoczekiwany koniec pliku stanu."},
      {"urwane pole", Bajty({2, 'a', 'b'}), [](auto& o) { o.ShortString(17); },
       "Nieoczekiwany koniec pliku stanu."},
      {"pominiecie za koniec", Bajty({1, 2}), [](auto& o) { o.Pomin(3); }, "Nieoczekiwany koniec pliku stanu."},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    TOdczytStrumienia o(p.dane);
    try {
      NajwiekszaAlokacja([&] { p.czytaj(o); });
      ADD_FAILURE() << "not refused";
    } catch (const TBladStrumienia& e) {
      EXPECT_STREQ(e.what(), p.komunikat);
    }
    // The claimed size is never allocated (the message itself is a small allocation).
    EXPECT_LT(g_najwiekszy.load(), 4096u);
  }
  // The watch does see a large allocation.
  EXPECT_GE(NajwiekszaAlokacja([] { std::string s(100000, 'x'); }), 100000u);
}

TEST(Strumien, LicznikNaGranicy) {
  TZapisStrumienia z;
  z.Integer(2);
  z.Zera(8);
  TOdczytStrumienia o(z.Dane());
  EXPECT_EQ(o.Licznik(4), 2);  // exactly the bytes left
  TOdczytStrumienia o2(z.Dane());
  EXPECT_THROW(o2.Licznik(5), TBladStrumienia);
  TOdczytStrumienia o3(z.Dane());
  EXPECT_EQ(o3.Licznik(0), 2);
  // Zero-length strings and empty lists are fine at the very end.
  TZapisStrumienia z2;
  z2.Integer(0);
  z2.Integer(0);
  TOdczytStrumienia o4(z2.Dane());
  EXPECT_EQ(o4.String(), "");
  EXPECT_EQ(o4.Licznik(100), 0);
  EXPECT_TRUE(o4.Koniec());
}

}  // namespace
}  // namespace lumo
