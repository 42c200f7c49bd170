#include "platform/PolaBloku.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Tekst.h"

namespace lumo {
namespace {

using TBajty = std::vector<uint8_t>;

// A record with a field of every kind a block holds, and a list of records with a list inside.
struct TPunkt {
  int16_t x = 0;
  std::vector<uint8_t> znaczniki;
  bool operator==(const TPunkt&) const = default;
};

struct TRekord {
  bool flaga = false;
  uint8_t bajt = 0;
  int8_t znak = 0;
  uint16_t slowo = 0;
  int32_t rodzaj = 0;  // 0..3
  float polozenie = 0;
  double czas = 0;
  std::string nazwa;  // a string[16]
  std::string opis;   // a String
  std::vector<TPunkt> punkty;  // at least one
  bool operator==(const TRekord&) const = default;
};

constexpr uint16_t Uklad = 7;

template <class K, class P>
void PolaPunktu(K& k, P& p) {
  k(p.x);
  k.Zera(2);
  Lista(k, p.znaczniki, [](auto& k, auto& z) { k(z); });
}

template <class K, class R>
void PolaRekordu(K& k, R& r) {
  k.Stala(Uklad, "Blok próby należy do innego układu.");
  k(r.flaga);
  k(r.bajt);
  k(r.znak);
  k(r.slowo);
  k.W(r.rodzaj, 0, 3);
  k(r.polozenie);
  k(r.czas);
  k.Krotki(17, r.nazwa);
  k.Tekst(r.opis);
  Lista(k, r.punkty, [](auto& k, auto& p) { PolaPunktu(k, p); }, 1);
}

TRekord Przyklad() {
  TRekord r;
  r.flaga = true;
  r.bajt = 200;
  r.znak = -3;
  r.slowo = 0xABCD;
  r.rodzaj = 2;
  r.polozenie = 1.5f;
  r.czas = 0.25;
  r.nazwa = "Żółw";
  r.opis = "łąka";
  r.punkty = {{-2, {9, 8}}, {5, {}}};
  return r;
}

TBajty Zapisz(const TRekord& r) {
  TZapisStrumienia s;
  TZapisBloku k(s);
  PolaRekordu(k, r);
  return s.Dane();
}

TRekord Wczytaj(const TBajty& b, double granica = 0.0) {
  TOdczytStrumienia s(b);
  TOdczytBloku k(s, "próby", granica);
  TRekord r;
  PolaRekordu(k, r);
  EXPECT_TRUE(s.Koniec());
  return r;
}

template <class T>
void Wpisz(TBajty& b, size_t gdzie, T v) {
  std::memcpy(b.data() + gdzie, &v, sizeof v);
}

// Where the fields of Przyklad() stand in its bytes.
constexpr size_t PoRodzaj = 2 + 1 + 1 + 1 + 2;
constexpr size_t PoPolozenie = PoRodzaj + 4;
constexpr size_t PoCzas = PoPolozenie + 4;
constexpr size_t PoNazwa = PoCzas + 8;
constexpr size_t PoOpis = PoNazwa + 17;
constexpr size_t PoPunkty = PoOpis + 4 + 4;

TEST(PolaBloku, WritesEachFieldInItsWidthAndReadsItBack) {
  const TBajty b = Zapisz(Przyklad());
  // "Żółw" and "łąka" are four cp1250 bytes each.
  TBajty oczekiwane = {7, 0, 1, 200, 0xFD, 0xCD, 0xAB, 2, 0, 0, 0};
  const float p = 1.5f;
  const double c = 0.25;
  oczekiwane.resize(PoPolozenie + 4);
  std::memcpy(oczekiwane.data() + PoPolozenie, &p, 4);
  oczekiwane.resize(PoCzas + 8);
  std::memcpy(oczekiwane.data() + PoCzas, &c, 8);
  for (uint8_t x : TBajty{4, 0xAF, 0xF3, 0xB3, 'w', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) oczekiwane.push_back(x);
  for (uint8_t x : TBajty{4, 0, 0, 0, 0xB3, 0xB9, 'k', 'a'}) oczekiwane.push_back(x);
  for (uint8_t x : TBajty{2, 0, 0, 0, 0xFE, 0xFF, 0, 0, 2, 0, 0, 0, 9, 8, 5, 0, 0, 0, 0, 0, 0, 0})
    oczekiwane.push_back(x);
  EXPECT_EQ(b, oczekiwane);

  const TRekord r = Wczytaj(b);
  EXPECT_EQ(r, Przyklad());
  EXPECT_EQ(Zapisz(r), b);
}

TEST(PolaBloku, LeastRecordIsWhatTheWriterGivesForListsAtTheirLeast) {
  const auto pola = [](auto& k, auto& r) { PolaRekordu(k, r); };
  TRekord r;
  r.punkty.resize(1);  // the one point the list always has, with no marks
  EXPECT_EQ(NajmniejszyRekord<TRekord>(pola), Zapisz(r).size());
  EXPECT_EQ(NajmniejszyRekord<TPunkt>([](auto& k, auto& p) { PolaPunktu(k, p); }), 8u);

  // An entry kept across two lists side by side: a string[16] and a byte.
  struct TDwieListy {
    std::vector<std::string> nazwy;
    std::vector<uint8_t> osie;
  };
  const size_t wpis = NajmniejszyWpis<TDwieListy>(
      [](TDwieListy& r) {
        r.nazwy.resize(1);
        r.osie.resize(1);
      },
      [](auto& k, auto& r, size_t i) {
        k.Krotki(17, r.nazwy[i]);
        k(r.osie[i]);
      });
  EXPECT_EQ(wpis, 18u);
}

TEST(PolaBloku, ReaderRefusesWhatNoWriterGives) {
  const TBajty dobre = Zapisz(Przyklad());
  const double nan = std::nan("");
  struct TPrzypadek {
    const char* co;
    std::function<void(TBajty&)> psuj;
    double granica;
    const char* odmowa;
  };
  const TPrzypadek przypadki[] = {
      {"another layout", [](TBajty& b) { b[0] = 8; }, 0, "Blok próby należy do innego układu."},
      {"a flag of 2", [](TBajty& b) { b[2] = 2; }, 0, "Nieprawidłowa wartość logiczna w bloku próby."},
      {"a number past its bound", [](TBajty& b) { Wpisz<int32_t>(b, PoRodzaj, 4); }, 0,
       "Liczba spoza zakresu w bloku próby."},
      {"a negative number below its bound", [](TBajty& b) { Wpisz<int32_t>(b, PoRodzaj, -1); }, 0,
       "Liczba spoza zakresu w bloku próby."},
      {"a single past the reader's bound", [](TBajty& b) { Wpisz<float>(b, PoPolozenie, 2e7f); }, 1e7,
       "Liczba spoza zakresu w bloku próby."},
      {"a double that is not a number", [&](TBajty& b) { Wpisz<double>(b, PoCzas, nan); }, 1e7,
       "Liczba spoza zakresu w bloku próby."},
      {"a short text longer than its field", [](TBajty& b) { b[PoNazwa] = 17; }, 0,
       "Nieprawidłowy tekst w bloku próby."},
      {"bytes after a short text", [](TBajty& b) { b[PoNazwa + 16] = 'x'; }, 0,
       "Niezerowe bajty wypełnienia w bloku próby."},
      {"a short text with an unassigned byte", [](TBajty& b) { b[PoNazwa + 4] = 0x98; }, 0,
       "Nieprawidłowy tekst w bloku próby."},
      {"a text with an unassigned byte", [](TBajty& b) { b[PoOpis + 4] = 0x81; }, 0,
       "Nieprawidłowy tekst w bloku próby."},
      {"padding not zero", [](TBajty& b) { b[PoPunkty + 4 + 2] = 1; }, 0,
       "Niezerowe bajty wypełnienia w bloku próby."},
      // Two points take at least 16 bytes; a count of 3 would not fit with its least records
      // though it would with one byte a point.
      {"a count its least records would overrun", [](TBajty& b) { Wpisz<int32_t>(b, PoPunkty, 3); }, 0,
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"a count past the end, read before the list is sized",
       [](TBajty& b) { Wpisz<int32_t>(b, PoPunkty, 0x7FFFFFFF); }, 0,
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"a negative count", [](TBajty& b) { Wpisz<int32_t>(b, PoPunkty, -1); }, 0,
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"the block cut short", [](TBajty& b) { b.pop_back(); }, 0, "Nieoczekiwany koniec pliku stanu."},
  };
  // The bounds let the example through untouched.
  EXPECT_EQ(Wczytaj(dobre, 1e7), Przyklad());
  for (const TPrzypadek& p : przypadki) {
    TBajty b = dobre;
    p.psuj(b);
    TOdczytStrumienia s(b);
    TOdczytBloku k(s, "próby", p.granica);
    TRekord r;
    try {
      PolaRekordu(k, r);
      ADD_FAILURE() << p.co << ": accepted";
    } catch (const TBladStrumienia& e) {
      EXPECT_STREQ(e.what(), p.odmowa) << p.co;
    }
  }
}

// A text field is taken exactly when code page 1250 writes its UTF-8 back to the same bytes, and
// then reads as that UTF-8: every byte value at every place of a text (its ends, either side of
// an eight-byte boundary) among ASCII, Polish letters and three-byte characters; in a String and
// in a short string field. A text refused leaves the field as it was.
TEST(PolaBloku, TextTakenExactlyWhenWrittenBackTheSame) {
  const std::string tla[] = {"", "Pociąg 1234 odjechał z toru 3 o 12:07", "ĄĆĘŁŃÓŚŹŻ€„”…", std::string("a\0b", 3)};
  for (const std::string& tlo : tla) {
    for (size_t miejsce = 0; miejsce <= 17; ++miejsce) {
      for (int bajt = 0; bajt < 256; ++bajt) {
        std::string cp1250 = Utf8NaCp1250(tlo);
        cp1250.insert(std::min(miejsce, cp1250.size()), 1, char(bajt));
        const std::string oczekiwany = Cp1250NaUtf8(cp1250);
        const bool wraca = Utf8NaCp1250(oczekiwany) == cp1250;
        for (const bool krotki : {false, true}) {
          TZapisStrumienia z;
          if (krotki) {
            z.Byte(static_cast<uint8_t>(cp1250.size()));
            z.Surowe(cp1250.data(), cp1250.size());
            z.Zera(63 - cp1250.size());
          } else {
            z.StringBajty(cp1250);
          }
          const TBajty b = z.Dane();
          TOdczytStrumienia s(b);
          TOdczytBloku k(s, "próby");
          std::string wynik = "bez zmian";
          bool wzial = false;
          try {
            if (krotki) {
              k.Krotki(64, wynik);
            } else {
              k.Tekst(wynik);
            }
            wzial = true;
          } catch (const TBladStrumienia& e) {
            EXPECT_STREQ(e.what(), "Nieprawidłowy tekst w bloku próby.");
            EXPECT_EQ(wynik, "bez zmian");
          }
          const std::string gdzie = "byte " + std::to_string(bajt) + " at " + std::to_string(miejsce) + " of \"" +
                                    tlo + (krotki ? "\" in a short field" : "\"");
          ASSERT_EQ(wzial, wraca) << gdzie;
          if (wzial) {
            ASSERT_EQ(wynik, oczekiwany) << gdzie;
          }
        }
      }
    }
  }
}

// Without a bound a reader takes every Single and Double as it comes.
TEST(PolaBloku, ReaderWithoutBoundTakesAnyNumber) {
  TRekord duzy = Przyklad();
  duzy.polozenie = 3e30f;
  duzy.czas = -1e300;
  EXPECT_EQ(Wczytaj(Zapisz(duzy)), duzy);
}

// A map that keeps what the writer tells, one line an event.
class TMapaProby final : public IMapaPol {
 public:
  void Pole(const TPole& p) override {
    constexpr const char* rodzaje[] = {"liczba", "flaga", "stala", "tekst", "krotki", "zera", "licznik", "wiersze"};
    std::string w = std::to_string(p.Od) + "+" + std::to_string(p.Rozmiar) + " " + rodzaje[static_cast<int>(p.Rodzaj)];
    if (p.Rodzaj == TRodzaj::Liczba) w += p.Calkowita ? (p.ZeZnakiem ? " i" : " u") : " f";
    if (p.Ograniczona) w += " " + std::to_string(static_cast<int>(p.Min)) + ".." + std::to_string(static_cast<int>(p.Max));
    Zdarzenia.push_back(w);
    Adresy.push_back(p.Adres);
  }
  void PoczatekListy() override { Zdarzenia.push_back("["); }
  void Rekord() override { Zdarzenia.push_back("rekord"); }
  void KoniecListy() override { Zdarzenia.push_back("]"); }
  std::vector<std::string> Zdarzenia;
  std::vector<const void*> Adresy;
};

TEST(PolaBloku, MapTellsEachFieldWhereItLiesWithItsBoundsAndTheListsRecords) {
  const TRekord r = Przyklad();
  TZapisStrumienia s;
  TMapaProby m;
  s.UstawMape(&m);
  TZapisBloku k(s);
  PolaRekordu(k, r);
  // The map changes none of the bytes.
  EXPECT_EQ(s.Dane(), Zapisz(r));
  const std::vector<std::string> oczekiwane = {
      "0+2 stala",  "2+1 flaga", "3+1 liczba u", "4+1 liczba i", "5+2 liczba u", "7+4 liczba i 0..3", "11+4 liczba f",
      "15+8 liczba f", "23+17 krotki", "40+8 tekst", "[", "48+4 licznik",
      "rekord", "52+2 liczba i", "54+2 zera", "[", "56+4 licznik", "rekord", "60+1 liczba u", "rekord", "61+1 liczba u", "]",
      "rekord", "62+2 liczba i", "64+2 zera", "[", "66+4 licznik", "]", "]"};
  EXPECT_EQ(m.Zdarzenia, oczekiwane);
  // A field's place is the record's own member, where the writer names one.
  EXPECT_EQ(m.Adresy[1], &r.flaga);
  EXPECT_EQ(m.Adresy[5], &r.rodzaj);
  EXPECT_EQ(m.Adresy[9], &r.opis);
  EXPECT_EQ(m.Adresy[15], &r.punkty[0].znaczniki[1]);
}

// A block whose owner tells a damaged value from a damaged stream gets its own exception for the
// values only: a stream that ends early is still the stream's.
struct TZlaWartosc : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TEST(PolaBloku, OwnRefusalForValuesOnly) {
  const auto odmowa = [](const std::string& tekst) { throw TZlaWartosc(tekst); };
  const TBajty dobre = Zapisz(Przyklad());
  const auto czytaj = [&](const TBajty& b) {
    TOdczytStrumienia s(b);
    TOdczytBloku k(s, "próby", 0.0, odmowa);
    TRekord r;
    PolaRekordu(k, r);
  };
  TBajty flaga = dobre;
  flaga[2] = 2;
  EXPECT_THROW(czytaj(flaga), TZlaWartosc);
  TBajty uklad = dobre;
  uklad[0] = 8;
  EXPECT_THROW(czytaj(uklad), TZlaWartosc);
  TBajty krotki = dobre;
  krotki.pop_back();
  EXPECT_THROW(czytaj(krotki), TBladStrumienia);
  EXPECT_NO_THROW(czytaj(dobre));
}

}  // namespace
}  // namespace lumo
