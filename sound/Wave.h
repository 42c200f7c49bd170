#pragma once
// A RIFF WAVE clip: its PCM format and its samples. The reader never trusts the bytes: it walks
// the chunks only as far as the data goes, refuses any chunk whose size runs past the end, and
// accepts only the plain PCM formats the sound service can play (one or two channels of 8 or 16
// bits). A clip it refuses stays silent; nothing else depends on it.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace lumo {

// The reader's refusal; its text is one of TWave::Niewlasciwa, TWave::NiewlasciwyFormat.
class TBladWave : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TWave {
  static constexpr const char* Niewlasciwa = "Wave is invalid";
  static constexpr const char* NiewlasciwyFormat = "Format is invalid";
  static constexpr uint16_t FormatPCM = 1;

  uint16_t Kanaly = 1;
  uint32_t Probkowanie = 44100;  // samples per second
  uint16_t BitowNaProbke = 16;
  std::vector<uint8_t> Dane;  // the samples, whole frames only

  uint16_t WyrownanieBloku() const { return static_cast<uint16_t>(Kanaly * (BitowNaProbke / 8)); }
  size_t LiczbaRamek() const { return Dane.size() / WyrownanieBloku(); }
  double Sekundy() const { return static_cast<double>(LiczbaRamek()) / Probkowanie; }
};

// A clip's format (its `Dane` left empty) and where its samples lie in the bytes it was read from.
struct TProbkiWave {
  TWave Format;
  const uint8_t* Dane = nullptr;
  size_t Bajty = 0;
};

// Reads a whole RIFF WAVE file as CzytajWave does, leaving the samples where they are.
TProbkiWave CzytajProbkiWave(const uint8_t* p, size_t n);
// Reads a whole RIFF WAVE file; throws TBladWave when it is not one the service can play.
TWave CzytajWave(const uint8_t* p, size_t n);
inline TWave CzytajWave(const std::vector<uint8_t>& v) { return CzytajWave(v.data(), v.size()); }

// The clip as a plain RIFF WAVE file: a "fmt " chunk of 16 bytes and the "data" chunk, nothing else.
std::vector<uint8_t> ZapiszWave(const TWave& w);
std::vector<uint8_t> ZapiszWave(const TProbkiWave& w);
// The bytes p..p+n, from which w was read, are already the plain file ZapiszWave would make of it.
bool JestZwyklyWave(const TProbkiWave& w, const uint8_t* p, size_t n);

}  // namespace lumo
