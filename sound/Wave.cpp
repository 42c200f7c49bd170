#include "sound/Wave.h"

#include <array>
#include <cstring>

namespace lumo {

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
bool Id(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

void Wpisz16(uint8_t* p, uint16_t x) {
  p[0] = static_cast<uint8_t>(x);
  p[1] = static_cast<uint8_t>(x >> 8);
}
void Wpisz32(uint8_t* p, uint32_t x) {
  Wpisz16(p, static_cast<uint16_t>(x));
  Wpisz16(p + 2, static_cast<uint16_t>(x >> 16));
}

// Sample rates a sound card can be asked for.
constexpr uint32_t NajmniejszeProbkowanie = 1000, NajwiekszeProbkowanie = 192000;

struct TKawalek {
  const uint8_t* p = nullptr;
  uint32_t rozmiar = 0;
};

}  // namespace

TProbkiWave CzytajProbkiWave(const uint8_t* p, size_t n) {
  if (!p || n < 12 || !Id(p, "RIFF") || !Id(p + 8, "WAVE")) throw TBladWave(TWave::Niewlasciwa);
  // The RIFF chunk holds everything else; a file shorter than it says has lost its end.
  const uint32_t rozmiarRiff = U32(p + 4);
  if (rozmiarRiff < 4 || rozmiarRiff > n - 8) throw TBladWave(TWave::Niewlasciwa);
  const size_t koniec = 8 + static_cast<size_t>(rozmiarRiff);

  TKawalek fmt, dane;
  size_t poz = 12;
  // Each chunk takes at least its 8-byte header, so the walk ends within the file's length.
  while (koniec - poz >= 8) {
    const uint8_t* naglowek = p + poz;
    if (U32(naglowek) == 0) break;  // an id of zeros: no chunks follow
    const uint32_t rozmiar = U32(naglowek + 4);
    poz += 8;
    if (rozmiar > koniec - poz) throw TBladWave(TWave::Niewlasciwa);
    if (Id(naglowek, "fmt ") && !fmt.p) fmt = {p + poz, rozmiar};
    else if (Id(naglowek, "data") && !dane.p) dane = {p + poz, rozmiar};
    // Anything else (lists, cues, facts) is skipped by its size.
    poz += rozmiar;
    if ((rozmiar & 1) && poz < koniec) ++poz;  // chunks start at even offsets
  }
  if (!fmt.p || !dane.p) throw TBladWave(TWave::Niewlasciwa);

  if (fmt.rozmiar < 16) throw TBladWave(TWave::NiewlasciwyFormat);
  const uint16_t znacznik = U16(fmt.p);
  TProbkiWave wynik;
  TWave& w = wynik.Format;
  w.Kanaly = U16(fmt.p + 2);
  w.Probkowanie = U32(fmt.p + 4);
  const uint32_t bajtowNaSekunde = U32(fmt.p + 8);
  const uint16_t blok = U16(fmt.p + 12);
  w.BitowNaProbke = U16(fmt.p + 14);
  if (znacznik != TWave::FormatPCM || (w.Kanaly != 1 && w.Kanaly != 2) ||
      (w.BitowNaProbke != 8 && w.BitowNaProbke != 16) || w.Probkowanie < NajmniejszeProbkowanie ||
      w.Probkowanie > NajwiekszeProbkowanie || blok != w.WyrownanieBloku() ||
      bajtowNaSekunde != w.Probkowanie * blok)
    throw TBladWave(TWave::NiewlasciwyFormat);

  // Only whole frames are samples; a clip without one has nothing to play.
  const uint32_t bajty = dane.rozmiar - dane.rozmiar % blok;
  if (bajty == 0) throw TBladWave(TWave::Niewlasciwa);
  wynik.Dane = dane.p;
  wynik.Bajty = bajty;
  return wynik;
}

TWave CzytajWave(const uint8_t* p, size_t n) {
  TProbkiWave r = CzytajProbkiWave(p, n);
  r.Format.Dane.assign(r.Dane, r.Dane + r.Bajty);
  return std::move(r.Format);
}

namespace {

constexpr size_t Naglowek = 44;

// The plain file's header for samples of `dane` bytes in the given format.
std::array<uint8_t, Naglowek> NaglowekWave(const TWave& w, uint32_t dane) {
  const uint32_t wyrownanie = dane & 1;
  std::array<uint8_t, Naglowek> n{};
  uint8_t* p = n.data();
  std::memcpy(p, "RIFF", 4);
  Wpisz32(p + 4, static_cast<uint32_t>(Naglowek - 8) + dane + wyrownanie);
  std::memcpy(p + 8, "WAVEfmt ", 8);
  Wpisz32(p + 16, 16);
  Wpisz16(p + 20, TWave::FormatPCM);
  Wpisz16(p + 22, w.Kanaly);
  Wpisz32(p + 24, w.Probkowanie);
  Wpisz32(p + 28, w.Probkowanie * w.WyrownanieBloku());
  Wpisz16(p + 32, w.WyrownanieBloku());
  Wpisz16(p + 34, w.BitowNaProbke);
  std::memcpy(p + 36, "data", 4);
  Wpisz32(p + 40, dane);
  return n;
}

std::vector<uint8_t> Zapisz(const TWave& format, const uint8_t* dane, size_t bajty) {
  const uint32_t rozmiar = static_cast<uint32_t>(bajty);
  const auto naglowek = NaglowekWave(format, rozmiar);
  // The header and the samples copied into room made once: nothing is filled twice.
  std::vector<uint8_t> v;
  v.reserve(Naglowek + rozmiar + (rozmiar & 1));
  v.insert(v.end(), naglowek.begin(), naglowek.end());
  v.insert(v.end(), dane, dane + rozmiar);
  if (rozmiar & 1) v.push_back(0);
  return v;
}

}  // namespace

bool JestZwyklyWave(const TProbkiWave& w, const uint8_t* p, size_t n) {
  const uint32_t rozmiar = static_cast<uint32_t>(w.Bajty);
  if (n != Naglowek + rozmiar + (rozmiar & 1) || w.Dane != p + Naglowek) return false;
  if ((rozmiar & 1) && p[n - 1] != 0) return false;
  const auto naglowek = NaglowekWave(w.Format, rozmiar);
  return std::memcmp(p, naglowek.data(), Naglowek) == 0;
}

std::vector<uint8_t> ZapiszWave(const TProbkiWave& w) { return Zapisz(w.Format, w.Dane, w.Bajty); }

std::vector<uint8_t> ZapiszWave(const TWave& w) { return Zapisz(w, w.Dane.data(), w.Dane.size()); }

}  // namespace lumo
