#include "platform/Ini.h"

// Debian keeps the template bodies behind SI_IMPLEMENTATION; this file is their one user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <array>
#include <climits>
#include <string_view>
#include <vector>

#include "platform/Pliki.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

// Names compared as the rest of the program compares text without regard to case: every letter
// code page 1250 knows, Polish ones included, so a key asked for as "Żółw" finds "ŻÓŁW" or "żółw"
// in the file. The names stand in the file as cp1250 bytes.
struct TBezWielkosciCp1250 {
  static const std::array<unsigned char, 256>& Wielkie() {
    static const std::array<unsigned char, 256> t = [] {
      std::array<unsigned char, 256> w{};
      for (int b = 0; b < 256; ++b) {
        w[b] = static_cast<unsigned char>(b);
        const std::string znak = Cp1250NaUtf8(std::string(1, static_cast<char>(b)));
        if (znak.find("\xEF\xBF\xBD") != std::string::npos) continue;  // a byte cp1250 leaves undefined
        const std::string wielka = Utf8NaCp1250(NaWielkie(znak));
        if (wielka.size() == 1) w[b] = static_cast<unsigned char>(wielka[0]);
      }
      return w;
    }();
    return t;
  }
  bool operator()(const char* a, const char* b) const {
    const auto& w = Wielkie();
    for (; *a && *b; ++a, ++b) {
      const unsigned char x = w[static_cast<unsigned char>(*a)], y = w[static_cast<unsigned char>(*b)];
      if (x != y) return x < y;
    }
    return *b != 0;
  }
};

using TIni = CSimpleIniTempl<char, TBezWielkosciCp1250, SI_ConvertA<char>>;

}  // namespace

struct TPlikIni::Impl {
  std::string sciezka;
  bool wczytany = false;
  bool zaDuzy = false;
  // Comment lines after the last key belong to no entry and would be lost: kept apart.
  std::string komentarzKoncowy;
  bool komentarzNaPoczatku = false;
  // Case-insensitive names; a repeated key keeps all its lines and reads as its first one.
  TIni ini{false, true, false};
};

namespace {

// Where the comment lines (with the blank lines among them) that end the file begin: the first
// comment line after the last section or key; npos when the file does not end in a comment.
size_t PoczatekKomentarzaKoncowego(const std::string& tekst) {
  size_t poczatek = std::string::npos;
  size_t koniec = tekst.size();
  while (koniec > 0) {
    size_t a = tekst.rfind('\n', koniec - 1);
    a = a == std::string::npos ? 0 : a + 1;
    size_t i = a;
    while (i < koniec && (tekst[i] == ' ' || tekst[i] == '\t' || tekst[i] == '\r' || tekst[i] == '\n')) ++i;
    if (i < koniec) {
      if (tekst[i] != ';' && tekst[i] != '#') break;
      poczatek = a;
    }
    koniec = a == 0 ? 0 : a - 1;
    if (a == 0) break;
  }
  return poczatek;
}

// The text as the settings reader takes it: as a save will write it back, so that a save followed
// by a read gives back what was saved and a second save writes the same bytes as the first.
// - A line holding a NUL byte cannot be kept (a name or value ends at NUL): it is left out, and
//   the lines after it are read as usual.
// - CR bytes go, as a save drops them: a name with a stray CR inside reads as it will be saved.
// - Blanks ahead of a line go, as a save writes every line from its first column; a comment
//   indented under another then stays with it instead of replacing it. Blank lines at the top
//   go too: a comment there is the file's own comment only when it stands first.
// - A line that is neither a comment, a section ("[" with its "]") nor a key ("name=") is left
//   out, as it names nothing and a save drops it; kept, a section line without its "]" ran its
//   name on into the next key, and a stray line ahead of the first comment changed how the
//   comment was saved. So is a section without a name that holds no key.
std::string TekstDoOdczytu(const std::string& dane) {
  std::vector<std::string> linie;
  for (size_t i = 0; i < dane.size();) {
    const size_t lf = dane.find('\n', i);
    const size_t koniec = lf == std::string::npos ? dane.size() : lf + 1;
    std::string_view linia(dane.data() + i, koniec - i);
    i = koniec;
    if (linia.find('\0') != std::string_view::npos) continue;
    // A byte-order mark is no text. Every mark at the head of a line goes, not only the file's
    // own at the top, and so does one behind the blanks that lead a line: left there, it would
    // change that line's name once a save had written the line without its blanks.
    size_t poczatek = 0;
    for (;;) {
      if (linia.starts_with("\xEF\xBB\xBF")) {
        linia.remove_prefix(3);
        continue;
      }
      poczatek = linia.find_first_not_of(" \t\r\n");
      if (poczatek == 0 || poczatek == std::string_view::npos) break;
      linia.remove_prefix(poczatek);
    }
    if (poczatek == std::string_view::npos) {
      if (!linie.empty()) linie.emplace_back();  // a blank line; a save writes none at the top
      continue;
    }
    const char c = linia[0];
    const bool wazna = c == ';' || c == '#' ||
                       (c == '[' ? linia.find(']') != std::string_view::npos
                                 : c != '=' && linia.find('=') != std::string_view::npos);
    if (!wazna) continue;
    std::string l;
    for (char z : linia)
      if (z != '\r' && z != '\n') l += z;
    linie.push_back(std::move(l));
  }
  // A section without a name and without keys is saved as nothing but the comment above it, which
  // the next read gives to whatever follows: such a line is left out, and its comment goes with
  // what follows at once.
  auto bezNazwy = [](const std::string& l) {
    return l[0] == '[' && l.find_first_not_of(" \t", 1) == l.find(']');
  };
  std::string w;
  w.reserve(dane.size());
  for (size_t i = 0; i < linie.size(); ++i) {
    if (!linie[i].empty() && bezNazwy(linie[i])) {
      size_t j = i + 1;
      while (j < linie.size() && (linie[j].empty() || linie[j][0] == ';' || linie[j][0] == '#')) ++j;
      if (j == linie.size() || linie[j][0] == '[') continue;
    }
    w += linie[i];
    w += '\n';
  }
  return w;
}

}  // namespace

TPlikIni::TPlikIni(std::string sciezka) : d_(std::make_unique<Impl>()) {
  d_->sciezka = std::move(sciezka);
  d_->ini.SetSpaces(false);
  if (auto plik = CzytajPlikTekstowy(d_->sciezka, NajwiekszyPlikUstawien, &d_->zaDuzy)) {
    const std::string dane = TekstDoOdczytu(*plik);
    d_->wczytany = d_->ini.LoadData(dane) >= 0;
    if (!d_->wczytany) d_->ini.Reset();
    const size_t k = d_->wczytany ? PoczatekKomentarzaKoncowego(dane) : std::string::npos;
    if (k != std::string::npos) {
      d_->komentarzKoncowy = dane.substr(k);
      if (d_->komentarzKoncowy.back() != '\n') d_->komentarzKoncowy += '\n';
      // A file of comments alone: they all stay ahead of whatever is written into it.
      if (dane.find_first_not_of(" \t\r\n") == k + d_->komentarzKoncowy.find_first_not_of(" \t\r\n")) {
        d_->ini.Reset();
        d_->komentarzNaPoczatku = true;
      }
    }
  }
}

TPlikIni::~TPlikIni() = default;

bool TPlikIni::Wczytany() const { return d_->wczytany; }
bool TPlikIni::ZaDuzy() const { return d_->zaDuzy; }

namespace {

const char* Wartosc(const TIni& ini, const std::string& sekcja, const std::string& klucz) {
  return ini.GetValue(Utf8NaCp1250(sekcja).c_str(), Utf8NaCp1250(klucz).c_str(), nullptr);
}

// As a profile reads an integer: leading blanks, an optional sign, the decimal digits that
// follow; whatever comes after them is ignored and no digits at all read as 0.
int32_t CalkowitaProfilu(const char* s) {
  while (*s == ' ' || *s == '\t') ++s;
  bool ujemna = false;
  if (*s == '+' || *s == '-') ujemna = *s++ == '-';
  int64_t v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    v = v * 10 + (*s - '0');
    if (v > int64_t(INT32_MAX) + 1) v = int64_t(INT32_MAX) + 1;  // held at the Int32 range
  }
  if (ujemna) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  return int32_t(v);
}

}  // namespace

std::string TPlikIni::CzytajTekst(const std::string& sekcja, const std::string& klucz,
                                  const std::string& domyslny) const {
  const char* v = Wartosc(d_->ini, sekcja, klucz);
  if (!v) return domyslny;
  return TekstUzytkownika(v);
}

int32_t TPlikIni::CzytajCalkowita(const std::string& sekcja, const std::string& klucz, int32_t domyslna) const {
  const char* v = Wartosc(d_->ini, sekcja, klucz);
  if (!v) return domyslna;
  return CalkowitaProfilu(v);
}

bool TPlikIni::JestKlucz(const std::string& sekcja, const std::string& klucz) const {
  return Wartosc(d_->ini, sekcja, klucz) != nullptr;
}

void TPlikIni::ZapiszTekst(const std::string& sekcja, const std::string& klucz, const std::string& wartosc) {
  const std::string s = Utf8NaCp1250(sekcja);
  std::string k = Utf8NaCp1250(klucz);
  // A key already in the file keeps its own spelling there.
  if (const auto* klucze = d_->ini.GetSection(s.c_str())) {
    auto it = klucze->find(TIni::Entry(k.c_str()));
    if (it != klucze->end()) k = it->first.pItem;
  }
  // A value is one line of text: line breaks inside it would make new keys of its pieces, and
  // other control characters (a NUL would end it) become spaces as well. A value with characters
  // cp1250 has no byte for stays UTF-8, which the reader takes as it is: nothing typed is lost.
  std::string w = Utf8NaCp1250(wartosc);
  if (Cp1250NaUtf8(w) != wartosc && JestUtf8(wartosc)) w = wartosc;
  for (char& c : w)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  d_->ini.SetValue(s.c_str(), k.c_str(), w.c_str(), nullptr, true);
}

void TPlikIni::ZapiszCalkowita(const std::string& sekcja, const std::string& klucz, int32_t wartosc) {
  ZapiszTekst(sekcja, klucz, std::to_string(wartosc));
}

TWynikZapisu TPlikIni::Zachowaj() {
  // What was never read cannot be kept: the file stays as it is.
  if (d_->zaDuzy) return {TBladZapisu::Inny};
  std::string tekst;
  if (d_->ini.Save(tekst) < 0) return {TBladZapisu::Inny};
  // An empty section without a name ("[]") is saved as blank lines at the top, which the next
  // read does not keep: a file never starts with blank lines.
  tekst.erase(0, tekst.find_first_not_of("\r\n"));
  // Comment lines at the top are the file's own comment on the next read, which a save parts
  // from what follows by a blank line: they get that line now, whatever they belonged to.
  size_t poKomentarzu = 0;
  while (poKomentarzu < tekst.size() && (tekst[poKomentarzu] == ';' || tekst[poKomentarzu] == '#')) {
    const size_t lf = tekst.find('\n', poKomentarzu);
    poKomentarzu = lf == std::string::npos ? tekst.size() : lf + 1;
  }
  if (poKomentarzu > 0 && poKomentarzu < tekst.size() && tekst[poKomentarzu] != '\n' &&
      tekst[poKomentarzu] != '\r')
    tekst.insert(poKomentarzu, "\n");
  if (d_->komentarzNaPoczatku)
    tekst = d_->komentarzKoncowy + (tekst.empty() ? "" : "\n") + tekst;
  else if (!d_->komentarzKoncowy.empty())
    // Kept apart from the keys by a blank line; with no key left, nothing stands before it.
    tekst += (tekst.empty() ? "" : "\n") + d_->komentarzKoncowy;
  // CRLF line ends, whatever the file had, and at most one blank line in a row.
  std::string crlf;
  crlf.reserve(tekst.size() + tekst.size() / 16);
  int koncowWiersza = 0;
  for (char c : tekst) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (++koncowWiersza > 2) continue;
      crlf += '\r';
    } else {
      koncowWiersza = 0;
    }
    crlf += c;
  }
  return ZapiszPlik(d_->sciezka, crlf.data(), crlf.size());
}

}  // namespace lumo
