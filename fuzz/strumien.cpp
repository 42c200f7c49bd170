// The state-file stream's reader. The input is its own script: each byte read as an operation
// code picks what is read next, until the stream ends or refuses. Whatever the reader accepts
// must be what the writer writes for the same value; whatever it refuses must stop with
// `TBladStrumienia`, never by reading past the end.
#include <cstring>
#include <string>

#include "fuzz/Sprawdz.h"
#include "platform/Strumien.h"
#include "platform/Tekst.h"

using namespace lumo;

namespace {

// The bytes the reader consumed since `od` equal what the writer made.
void TeSameBajty(const uint8_t* dane, size_t od, const TOdczytStrumienia& r, const TZapisStrumienia& w) {
  LUMO_SPRAWDZ(r.Pozycja() - od == w.Rozmiar());
  LUMO_SPRAWDZ(w.Rozmiar() == 0 || std::memcmp(dane + od, w.Dane().data(), w.Rozmiar()) == 0);
}

// Bytes that cp1250 leaves unassigned come back from UTF-8 as '?'.
std::string BezNieprzypisanych(std::string b) {
  for (char& c : b)
    if (Cp1250NaUtf8(std::string(1, c)) == "\xEF\xBF\xBD") c = '?';
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  TOdczytStrumienia r(dane, rozmiar);
  static constexpr int Pola[] = {17, 33, 65, 129};
  try {
    while (!r.Koniec()) {
      const uint8_t kod = r.Byte();
      const size_t od = r.Pozycja();
      TZapisStrumienia w;
      switch (kod % 12) {
        case 0: w.Integer(r.Integer()); break;
        case 1: w.Cardinal(r.Cardinal()); break;
        case 2: w.Word(r.Word()); break;
        case 3: w.SmallInt(r.SmallInt()); break;
        case 4: {
          const float f = r.Single();
          w.Single(f);
          break;
        }
        case 5: {
          const double d = r.Double();
          w.Double(d);
          break;
        }
        case 6: w.StringBajty(r.StringBajty()); break;
        case 7: {
          // The same bytes read as text: valid UTF-8 of one character per byte.
          TOdczytStrumienia kopia(dane + od, rozmiar - od);
          const std::string bajty = kopia.StringBajty();
          const std::string tekst = r.String();
          LUMO_SPRAWDZ(r.Pozycja() == od + kopia.Pozycja());
          LUMO_SPRAWDZ(JestUtf8(tekst));
          LUMO_SPRAWDZ(DlugoscZnakow(tekst) == static_cast<int>(bajty.size()));
          LUMO_SPRAWDZ(Utf8NaCp1250(tekst) == BezNieprzypisanych(bajty));
          continue;
        }
        case 8: {
          // A short string field: the text fits the field, and writing it again reads the same.
          const int pole = Pola[(kod >> 4) % 4];
          const std::string tekst = r.ShortString(pole);
          LUMO_SPRAWDZ(r.Pozycja() == od + pole);
          LUMO_SPRAWDZ(JestUtf8(tekst));
          LUMO_SPRAWDZ(DlugoscZnakow(tekst) <= pole - 1);
          TZapisStrumienia z;
          z.ShortString(tekst, pole);
          LUMO_SPRAWDZ(z.Rozmiar() == static_cast<size_t>(pole));
          // Unassigned cp1250 bytes came in as U+FFFD and go out as '?': from then on it holds.
          TOdczytStrumienia ponownie(z.Dane());
          const std::string drugi = ponownie.ShortString(pole);
          LUMO_SPRAWDZ(Utf8NaCp1250(drugi) == Utf8NaCp1250(tekst));
          TZapisStrumienia z2;
          z2.ShortString(drugi, pole);
          LUMO_SPRAWDZ(z2.Dane() == z.Dane());
          continue;
        }
        case 9: {
          const size_t min = (kod >> 4) + 1;
          const int32_t n = r.Licznik(min);
          LUMO_SPRAWDZ(n >= 0 && static_cast<size_t>(n) * min <= r.Pozostalo());
          w.Integer(n);
          break;
        }
        case 10: {
          const size_t n = kod >> 4;
          r.Pomin(n);
          w.Surowe(dane + od, n);
          break;
        }
        case 11: {
          uint8_t b[16];
          const size_t n = kod >> 4;
          r.Surowe(b, n);
          w.Surowe(b, n);
          break;
        }
      }
      TeSameBajty(dane, od, r, w);
    }
  } catch (const TBladStrumienia&) {
    // Refused: the reader never passes the end of the stream.
    LUMO_SPRAWDZ(r.Pozycja() <= rozmiar);
  }
  return 0;
}
