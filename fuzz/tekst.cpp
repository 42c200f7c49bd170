// Code pages and character counting: whatever the bytes, the conversions give well-formed text,
// cp1250 survives a trip through UTF-8, and the character helpers stay inside the text.
#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/Sprawdz.h"
#include "platform/Tekst.h"

using namespace lumo;

namespace {

constexpr std::string_view Zastepczy = "\xEF\xBF\xBD";  // U+FFFD

// The cp1250 bytes as they come back from UTF-8: the five unassigned ones as '?'.
std::string PoPowrocie(std::string_view cp1250) {
  std::string w(cp1250);
  for (char& c : w)
    if (Cp1250NaUtf8(std::string_view(&c, 1)) == Zastepczy) c = '?';
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  const std::string_view b(reinterpret_cast<const char*>(dane), rozmiar);

  // cp1250 -> UTF-8 -> cp1250.
  const std::string utf = Cp1250NaUtf8(b);
  LUMO_SPRAWDZ(JestUtf8(utf));
  LUMO_SPRAWDZ(DlugoscZnakow(utf) == static_cast<int>(rozmiar));
  LUMO_SPRAWDZ(Utf8NaCp1250(utf) == PoPowrocie(b));

  // A user's text always becomes UTF-8, and stays as it was when it already was.
  const std::string u = TekstUzytkownika(b);
  LUMO_SPRAWDZ(JestUtf8(u));
  if (JestUtf8(b)) {
    LUMO_SPRAWDZ(u == b);
    // UTF-8 -> cp1250 keeps one byte per character, and those cp1250 holds come back.
    const std::string cp = Utf8NaCp1250(b);
    const int znaki = DlugoscZnakow(b);
    LUMO_SPRAWDZ(static_cast<int>(cp.size()) == znaki);
    LUMO_SPRAWDZ(static_cast<int>(Utf8NaIso88592(b).size()) == znaki);
    const std::string z = Cp1250NaUtf8(cp);
    LUMO_SPRAWDZ(DlugoscZnakow(z) == znaki);
    size_t i = 0, j = 0;
    while (i < b.size()) {
      const char32_t c = CzytajZnak(b, i), d = CzytajZnak(z, j);
      LUMO_SPRAWDZ(ZnakCp1250(c) < 0 ? d == U'?' : d == c);
    }

    // Case folding keeps the count of characters, and folds both ways to the same text.
    const std::string wielkie = NaWielkie(b), male = NaMale(b);
    LUMO_SPRAWDZ(JestUtf8(wielkie) && JestUtf8(male));
    LUMO_SPRAWDZ(DlugoscZnakow(wielkie) == znaki && DlugoscZnakow(male) == znaki);
    LUMO_SPRAWDZ(RowneBezWielkosci(wielkie, male) && RowneBezWielkosci(b, wielkie));
    LUMO_SPRAWDZ(PorownajBezWielkosci(b, male) == 0);

    // Cuts by character stay well-formed and inside the text.
    const int p = rozmiar > 0 ? dane[0] % 8 : 1, n = rozmiar > 1 ? dane[1] % 8 : 3;
    const std::string kawalek = KopiujZnaki(b, p, n);
    LUMO_SPRAWDZ(JestUtf8(kawalek) && DlugoscZnakow(kawalek) <= n);
    if (!kawalek.empty()) {
      const int gdzie = PozycjaZnakow(kawalek, b);
      LUMO_SPRAWDZ(gdzie >= 1 && gdzie <= std::max(p, 1));
      LUMO_SPRAWDZ(b.find(kawalek) != std::string_view::npos);
    }
    const std::string poczatek = ObetnijZnaki(b, n);
    LUMO_SPRAWDZ(DlugoscZnakow(poczatek) == std::min(n, znaki) && b.starts_with(poczatek));
    const std::string reszta = UsunZnaki(b, p, n);
    LUMO_SPRAWDZ(JestUtf8(reszta) && DlugoscZnakow(reszta) >= znaki - n);
    const std::string obciety = Obetnij(b), biale = ObetnijBiale(b);
    LUMO_SPRAWDZ(b.find(obciety) != std::string_view::npos && b.find(biale) != std::string_view::npos);
    LUMO_SPRAWDZ(obciety.size() <= biale.size());
  } else {
    LUMO_SPRAWDZ(u == utf);
  }

  // Decoding any bytes point by point moves forward and ends at the end.
  size_t i = 0;
  int znaki = 0;
  std::string zlozony;
  while (i < b.size()) {
    const size_t przed = i;
    DopiszZnak(zlozony, CzytajZnak(b, i));
    LUMO_SPRAWDZ(i > przed && i <= b.size());
    ++znaki;
  }
  LUMO_SPRAWDZ(JestUtf8(zlozony));
  if (JestUtf8(b)) LUMO_SPRAWDZ(zlozony == b && znaki == DlugoscZnakow(b));
  return 0;
}
