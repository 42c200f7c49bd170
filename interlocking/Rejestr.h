#pragma once
// The station's element register: its switches, derailers, signals and track circuits by the
// names the station gives them, with their indexes in the engine, in the order they are added.
#include <array>
#include <cstdint>
#include <string_view>

namespace lumo {

enum TRodzajElementu : int32_t {
  ElZwrotnica = 1,
  ElWykolejnica = 2,
  ElObwod = 3,
  ElSygnal = 4,
  ElPulpit = 5,
  ElBrak = 9
};

struct TOpisElementu {
  TRodzajElementu Rodzaj;
  std::string_view Nazwa;
  int32_t Indeks;           // in the engine's table of its kind
  int32_t Partner = -1;     // the coupled element's engine index
  bool PartnerWk = false;   // the partner is a derailer
};

inline constexpr std::array<TOpisElementu, 126> ElementyStacji = {{
    {ElPulpit, "pulpit", 0},
    // switches
    {ElZwrotnica, "1", 0, 1}, {ElZwrotnica, "2", 1, 0}, {ElZwrotnica, "3", 2, 0, true},
    {ElZwrotnica, "4", 4, 3}, {ElZwrotnica, "5", 3, 4}, {ElZwrotnica, "6", 6, 5},
    {ElZwrotnica, "7", 5, 6}, {ElZwrotnica, "51", 12}, {ElZwrotnica, "8", 7, 9},
    {ElZwrotnica, "9cd", 9, 7}, {ElZwrotnica, "9ab", 8}, {ElZwrotnica, "10", 13},
    {ElZwrotnica, "11", 14, 1, true}, {ElZwrotnica, "21", 43, 2, true},
    {ElZwrotnica, "22ab", 20, 25}, {ElZwrotnica, "22cd", 21}, {ElZwrotnica, "23ab", 29, 28},
    {ElZwrotnica, "23cd", 30}, {ElZwrotnica, "24", 28, 29}, {ElZwrotnica, "25", 42, 3, true},
    {ElZwrotnica, "26ab", 24, 34}, {ElZwrotnica, "26cd", 25, 20}, {ElZwrotnica, "27ab", 33, 45},
    {ElZwrotnica, "27cd", 34, 24}, {ElZwrotnica, "28ab", 38, 37}, {ElZwrotnica, "28cd", 39},
    {ElZwrotnica, "29ab", 44}, {ElZwrotnica, "29cd", 45, 33}, {ElZwrotnica, "30", 37, 38},
    // derailers
    {ElWykolejnica, "wk1", 0, 2}, {ElWykolejnica, "wk2", 1, 14}, {ElWykolejnica, "wk11", 2, 43},
    {ElWykolejnica, "wk12", 3, 42}, {ElWykolejnica, "wk13", 4},
    // signals
    {ElSygnal, "A", 0}, {ElSygnal, "B", 22}, {ElSygnal, "C", 23}, {ElSygnal, "ToA", 2},
    {ElSygnal, "ToB", 30}, {ElSygnal, "ToC", 25}, {ElSygnal, "ISpA", 9}, {ElSygnal, "ISpB", 24},
    {ElSygnal, "ISpC", 27}, {ElSygnal, "IISpB", 26}, {ElSygnal, "IISpC", 28},
    {ElSygnal, "IIISpC", 29}, {ElSygnal, "D3", 3}, {ElSygnal, "E", 4}, {ElSygnal, "F", 5},
    {ElSygnal, "G", 6}, {ElSygnal, "H6", 7}, {ElSygnal, "H8", 8}, {ElSygnal, "J8", 32},
    {ElSygnal, "J6", 33}, {ElSygnal, "K", 34}, {ElSygnal, "L", 35}, {ElSygnal, "M", 36},
    {ElSygnal, "N3", 37}, {ElSygnal, "O", 38}, {ElSygnal, "P", 39}, {ElSygnal, "R", 40},
    {ElSygnal, "S", 41}, {ElSygnal, "T", 42}, {ElSygnal, "W", 43}, {ElSygnal, "ToT", 52},
    {ElSygnal, "ToW", 53}, {ElSygnal, "Zm", 11}, {ElSygnal, "Tm2", 12}, {ElSygnal, "Tm3", 13},
    {ElSygnal, "Tm4", 20}, {ElSygnal, "Tm5", 15}, {ElSygnal, "Tm6", 16}, {ElSygnal, "Tm7", 17},
    {ElSygnal, "Tm8", 18}, {ElSygnal, "Tm9", 19}, {ElSygnal, "Tm11", 14}, {ElSygnal, "Tm21", 44},
    {ElSygnal, "Tm22", 49}, {ElSygnal, "Tm23", 48}, {ElSygnal, "Tm24", 47},
    {ElSygnal, "Tm25", 46}, {ElSygnal, "Tm26", 45},
    // track circuits
    {ElObwod, "Iz1", 0}, {ElObwod, "Iz2", 1}, {ElObwod, "Iz3", 2}, {ElObwod, "Iz4", 4},
    {ElObwod, "Iz5", 5}, {ElObwod, "Iz6", 6}, {ElObwod, "Iz7", 7}, {ElObwod, "Iz51", 11},
    {ElObwod, "Iz8", 8}, {ElObwod, "Iz9", 9}, {ElObwod, "Iz10", 15}, {ElObwod, "Iz11", 3},
    {ElObwod, "Iz21", 30}, {ElObwod, "Iz22", 26}, {ElObwod, "Iz23", 34}, {ElObwod, "Iz24", 32},
    {ElObwod, "Iz25", 33}, {ElObwod, "Iz26", 31}, {ElObwod, "Iz27", 29}, {ElObwod, "Iz28", 37},
    {ElObwod, "Iz29", 28}, {ElObwod, "Iz30", 36}, {ElObwod, "ItA", 21}, {ElObwod, "ItB", 20},
    {ElObwod, "ItC", 19}, {ElObwod, "ItT", 41}, {ElObwod, "ItW", 42}, {ElObwod, "It1Z", 24},
    {ElObwod, "It2Z", 25}, {ElObwod, "It1L", 43}, {ElObwod, "It2L", 44}, {ElObwod, "It1a", 12},
    {ElObwod, "It1b", 27}, {ElObwod, "It1c", 40}, {ElObwod, "It2a", 14}, {ElObwod, "It2b", 38},
    {ElObwod, "It2c", 39}, {ElObwod, "It3", 13}, {ElObwod, "It4a", 17}, {ElObwod, "It4b", 18},
    {ElObwod, "It6", 16}, {ElObwod, "It8", 10}, {ElObwod, "It22", 35},
}};

namespace rejestr {

// A name of up to 8 bytes as a number, its bytes from the highest, the rest zero: two such
// numbers compare as their names do, so a search in halves compares numbers where it compared
// texts byte by byte.
constexpr size_t NajdluzszaNazwa = 8;
constexpr uint64_t Liczba(std::string_view nazwa) {
  uint64_t k = 0;
  const size_t n = nazwa.size() < NajdluzszaNazwa ? nazwa.size() : NajdluzszaNazwa;
  for (size_t i = 0; i < n; ++i) k |= uint64_t{static_cast<unsigned char>(nazwa[i])} << (56 - 8 * i);
  return k;
}

struct TKlucz {
  TRodzajElementu Rodzaj{};
  uint64_t Liczba = 0;
  std::string_view Nazwa;
  int32_t Indeks = -1;
};

constexpr bool Przed(const TKlucz& k, TRodzajElementu rodzaj, uint64_t liczba) {
  return k.Rodzaj != rodzaj ? k.Rodzaj < rodzaj : k.Liczba < liczba;
}

constexpr bool NazwyJakLiczby() {
  for (const TOpisElementu& e : ElementyStacji) {
    if (e.Nazwa.empty() || e.Nazwa.size() > NajdluzszaNazwa) return false;
    for (char c : e.Nazwa)
      if (c == '\0') return false;
  }
  return true;
}
static_assert(NazwyJakLiczby(), "nazwa w rejestrze musi mieć od 1 do 8 bajtów, bez bajtu zerowego");

// The register by kind and name, for a search in halves; of two entries alike the one the
// register lists first stays first (the sort is stable), and a search finds it.
inline constexpr auto Posortowany = [] {
  std::array<TKlucz, ElementyStacji.size()> t{};
  for (size_t i = 0; i < t.size(); ++i) {
    const TOpisElementu& e = ElementyStacji[i];
    const TKlucz k{e.Rodzaj, Liczba(e.Nazwa), e.Nazwa, e.Indeks};
    size_t j = i;
    for (; j > 0 && Przed(k, t[j - 1].Rodzaj, t[j - 1].Liczba); --j) t[j] = t[j - 1];
    t[j] = k;
  }
  return t;
}();

// Where each kind's entries begin in the sorted register, by the kind's number; the next kind's
// beginning ends them. A search looks among its kind's alone, comparing the names only.
inline constexpr auto PoczatkiRodzajow = [] {
  std::array<uint8_t, ElBrak + 2> p{};
  for (int r = 0; r <= ElBrak + 1; ++r) {
    size_t i = 0;
    while (i < Posortowany.size() && Posortowany[i].Rodzaj < r) ++i;
    p[r] = static_cast<uint8_t>(i);
  }
  return p;
}();
static_assert(Posortowany.size() < 256);

}  // namespace rejestr

// The engine index of the element of that kind and name; -1 when the register has none. The
// engine's circuits 22 and 23 beyond the entry signal A have no name in the register and go by
// their number.
constexpr int32_t IndeksElementu(TRodzajElementu rodzaj, std::string_view nazwa) {
  const auto& t = rejestr::Posortowany;
  const uint64_t n = rejestr::Liczba(nazwa);
  if (rodzaj >= 0 && rodzaj <= ElBrak) {
    size_t od = rejestr::PoczatkiRodzajow[rodzaj];
    const size_t koniec = rejestr::PoczatkiRodzajow[rodzaj + 1];
    size_t do_ = koniec;
    while (od < do_) {
      const size_t s = od + (do_ - od) / 2;
      if (t[s].Liczba < n) od = s + 1;
      else do_ = s;
    }
    // The number is the name's first 8 bytes, zeros after a shorter one: with the length too it
    // tells the name, the register's names being no longer.
    if (od < koniec && t[od].Liczba == n && t[od].Nazwa.size() == nazwa.size()) return t[od].Indeks;
  }
  if (rodzaj == ElObwod && (nazwa == "22" || nazwa == "23")) return nazwa == "22" ? 22 : 23;
  return -1;
}

}  // namespace lumo
