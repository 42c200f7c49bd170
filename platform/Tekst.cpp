#include "platform/Tekst.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lumo {

namespace {

constexpr char32_t kZastepczy = 0xFFFD;

// Code points of the bytes 0x80..0xFF of code page 1250 (U+FFFD for the five unassigned bytes).
constexpr char16_t kCp1250[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Code points of the bytes 0xA0..0xFF of ISO-8859-2 (0x00..0x9F are the same numbers).
constexpr char16_t kIso88592[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Upper/lower pairs of the letters both halves of which code page 1250 holds.
constexpr std::array<std::pair<char16_t, char16_t>, 40> kParyLiter = {{
    {0x00C1, 0x00E1}, {0x00C2, 0x00E2}, {0x00C4, 0x00E4}, {0x00C7, 0x00E7}, {0x00C9, 0x00E9},
    {0x00CB, 0x00EB}, {0x00CD, 0x00ED}, {0x00CE, 0x00EE}, {0x00D3, 0x00F3}, {0x00D4, 0x00F4},
    {0x00D6, 0x00F6}, {0x00DA, 0x00FA}, {0x00DC, 0x00FC}, {0x00DD, 0x00FD}, {0x0102, 0x0103},
    {0x0104, 0x0105}, {0x0106, 0x0107}, {0x010C, 0x010D}, {0x010E, 0x010F}, {0x0110, 0x0111},
    {0x0118, 0x0119}, {0x011A, 0x011B}, {0x0139, 0x013A}, {0x013D, 0x013E}, {0x0141, 0x0142},
    {0x0143, 0x0144}, {0x0147, 0x0148}, {0x0150, 0x0151}, {0x0154, 0x0155}, {0x0158, 0x0159},
    {0x015A, 0x015B}, {0x015E, 0x015F}, {0x0160, 0x0161}, {0x0162, 0x0163}, {0x0164, 0x0165},
    {0x016E, 0x016F}, {0x0170, 0x0171}, {0x0179, 0x017A}, {0x017B, 0x017C}, {0x017D, 0x017E},
}};

// Reverse tables built once: code points below 0x180 directly, the few above it by search.
struct TOdwrotne {
  int16_t nizsze[0x180];
  std::array<std::pair<char32_t, uint8_t>, 32> wyzsze{};
  int ileWyzszych = 0;
  char16_t wielkie[0x180];
  char16_t male[0x180];

  TOdwrotne() {
    for (int c = 0; c < 0x180; ++c) {
      nizsze[c] = c < 0x80 ? int16_t(c) : int16_t(-1);
      wielkie[c] = male[c] = char16_t(c);
    }
    for (int b = 0; b < 128; ++b) {
      char32_t c = kCp1250[b];
      if (c == kZastepczy) continue;
      if (c < 0x180)
        nizsze[c] = int16_t(0x80 + b);
      else
        wyzsze[ileWyzszych++] = {c, uint8_t(0x80 + b)};
    }
    std::sort(wyzsze.begin(), wyzsze.begin() + ileWyzszych);
    for (char16_t c = 'a'; c <= 'z'; ++c) {
      wielkie[c] = char16_t(c - 'a' + 'A');
      male[c - 'a' + 'A'] = c;
    }
    for (auto [w, m] : kParyLiter) {
      wielkie[m] = w;
      male[w] = m;
    }
  }
};

const TOdwrotne& Odwrotne() {
  static const TOdwrotne t;
  return t;
}

int ZnakIso88592(char32_t c) {
  if (c < 0xA0) return int(c);
  for (int i = 0; i < 96; ++i)
    if (kIso88592[i] == c) return 0xA0 + i;
  return -1;
}

char32_t NaWielka(char32_t c) {
  if (c < 0x180) return Odwrotne().wielkie[c];
  return c;
}

char32_t NaMala(char32_t c) {
  if (c < 0x180) return Odwrotne().male[c];
  return c;
}

// Byte offset of the character at 0-based character index k (the end when past it).
size_t OffsetZnaku(std::string_view s, int k) {
  size_t i = 0;
  while (k > 0 && i < s.size()) {
    CzytajZnak(s, i);
    --k;
  }
  return i;
}

// The text rewritten: runs of ASCII bytes, which stand the same in every code page here, copied
// at once; every other character written by `znak(i, w)`, which moves i past what it read.
template <class F>
std::string Przepisz(std::string_view s, size_t zapas, F&& znak) {
  std::string w;
  w.reserve(s.size() + zapas);
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i;
    while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80) ++j;
    w.append(s.substr(i, j - i));
    i = j;
    if (i < s.size()) znak(i, w);
  }
  return w;
}

// UTF-8 to a one-byte code page, into `cel` (room for s.size() bytes): runs of ASCII copied at
// once, every other character one byte, '?' where the page has none. Gives the bytes written.
// `skrot(s, i)` takes the character at i itself when it can: its byte (-1: none in the page), i
// moved past it; -2 leaves it to naBajt.
template <class F, class G>
size_t PrzekodujDo(std::string_view s, F&& naBajt, G&& skrot, char* cel) {
  char* w = cel;
  size_t i = 0;
  while (i < s.size()) {
    // Eight bytes at a time while none has its top bit set, then byte by byte.
    uint64_t osiem;
    while (s.size() - i >= 8 && (std::memcpy(&osiem, s.data() + i, 8), (osiem & 0x8080808080808080u) == 0)) {
      std::memcpy(w, &osiem, 8);
      w += 8;
      i += 8;
    }
    size_t j = i;
    while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80) ++j;
    std::memcpy(w, s.data() + i, j - i);
    w += j - i;
    i = j;
    if (i < s.size()) {
      int k = skrot(s, i);
      if (k == -2) k = naBajt(CzytajZnak(s, i));
      *w++ = k < 0 ? '?' : char(k);
    }
  }
  return static_cast<size_t>(w - cel);
}

template <class F>
std::string Przekoduj(std::string_view s, F&& naBajt) {
  std::string w(s.size(), '\0');
  w.resize(PrzekodujDo(s, naBajt, [](std::string_view, size_t&) { return -2; }, w.data()));
  return w;
}

template <class F>
std::string Mapuj(std::string_view s, F&& f) {
  std::string w;
  w.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      w.push_back(char(f(char32_t(b))));
      ++i;
    } else {
      DopiszZnak(w, f(CzytajZnak(s, i)));
    }
  }
  return w;
}

}  // namespace

char32_t CzytajZnak(std::string_view s, size_t& i) {
  if (i >= s.size()) return 0;
  const unsigned char b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int n;
  char32_t c, min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 1, c = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 2, c = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 3, c = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kZastepczy;
  }
  if (s.size() - i <= size_t(n)) {  // fewer continuation bytes than announced
    ++i;
    return kZastepczy;
  }
  for (int k = 1; k <= n; ++k) {
    const unsigned char b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kZastepczy;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kZastepczy;
  }
  i += n + 1;
  return c;
}

void DopiszZnak(std::string& s, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kZastepczy;
  if (c < 0x80) {
    s.push_back(char(c));
  } else if (c < 0x800) {
    s.push_back(char(0xC0 | (c >> 6)));
    s.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    s.push_back(char(0xE0 | (c >> 12)));
    s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(char(0x80 | (c & 0x3F)));
  } else {
    s.push_back(char(0xF0 | (c >> 18)));
    s.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(char(0x80 | (c & 0x3F)));
  }
}

int ZnakCp1250(char32_t c) {
  const TOdwrotne& t = Odwrotne();
  if (c < 0x180) return t.nizsze[c];
  auto kon = t.wyzsze.begin() + t.ileWyzszych;
  auto it = std::lower_bound(t.wyzsze.begin(), kon, std::pair<char32_t, uint8_t>{c, 0});
  if (it != kon && it->first == c) return it->second;
  return -1;
}

std::string Utf8NaCp1250(std::string_view utf8) {
  std::string w(utf8.size(), '\0');
  w.resize(Utf8NaCp1250(utf8, w.data()));
  return w;
}

size_t Utf8NaCp1250(std::string_view utf8, char* cel) {
  // The Polish letters are two bytes in UTF-8 and below U+0180: looked up in the table at once.
  const TOdwrotne& t = Odwrotne();
  auto polska = [&](std::string_view s, size_t& i) -> int {
    const unsigned char b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0xC2 || b0 > 0xC5 || s.size() - i < 2) return -2;
    const unsigned char b1 = static_cast<unsigned char>(s[i + 1]);
    if ((b1 & 0xC0) != 0x80) return -2;
    i += 2;
    return t.nizsze[((b0 & 0x1F) << 6) | (b1 & 0x3F)];
  };
  return PrzekodujDo(utf8, ZnakCp1250, polska, cel);
}

std::string Utf8NaIso88592(std::string_view utf8) { return Przekoduj(utf8, ZnakIso88592); }

std::string Cp1250NaUtf8(std::string_view cp1250) {
  return Przepisz(cp1250, cp1250.size() / 4, [&](size_t& i, std::string& w) {
    DopiszZnak(w, kCp1250[static_cast<unsigned char>(cp1250[i++]) - 0x80]);
  });
}

namespace {

// The UTF-8 of each byte 0x80..0xFF of code page 1250, its length first (0: unassigned).
struct TUtf8Bajtow {
  std::array<std::array<char, 4>, 128> znak{};

  TUtf8Bajtow() {
    for (int b = 0; b < 128; ++b) {
      if (kCp1250[b] == kZastepczy) continue;
      std::string u;
      DopiszZnak(u, kCp1250[b]);
      znak[b][0] = char(u.size());
      std::memcpy(&znak[b][1], u.data(), u.size());
    }
  }
};

const TUtf8Bajtow& Utf8Bajtow() {
  static const TUtf8Bajtow t;
  return t;
}

// Bytes [i, n) of p from the first one with its top bit set (n when none).
size_t PierwszyNieAscii(const char* p, size_t i, size_t n) {
  uint64_t osiem;
  while (n - i >= 8 && (std::memcpy(&osiem, p + i, 8), (osiem & 0x8080808080808080u) == 0)) i += 8;
  while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
  return i;
}

}  // namespace

bool Cp1250NaUtf8Scisle(std::string_view cp1250, std::string& utf8) {
  const char* p = cp1250.data();
  const size_t n = cp1250.size();
  size_t i = PierwszyNieAscii(p, 0, n);
  // Most texts are ASCII through: taken as they stand.
  if (i == n) {
    utf8.assign(cp1250);
    return true;
  }
  // The length first, so the text is written once into its final size.
  const auto& t = Utf8Bajtow().znak;
  size_t dlugosc = i;
  for (size_t j = i; j < n;) {
    const int k = t[static_cast<unsigned char>(p[j++]) - 0x80][0];
    if (k == 0) return false;
    const size_t dalej = PierwszyNieAscii(p, j, n);
    dlugosc += size_t(k) + (dalej - j);
    j = dalej;
  }
  utf8.resize(dlugosc);
  char* w = utf8.data();
  std::memcpy(w, p, i);
  w += i;
  while (i < n) {
    const auto& z = t[static_cast<unsigned char>(p[i++]) - 0x80];
    std::memcpy(w, &z[1], size_t(z[0]));
    w += z[0];
    const size_t j = PierwszyNieAscii(p, i, n);
    std::memcpy(w, p + i, j - i);
    w += j - i;
    i = j;
  }
  return true;
}

bool JestUtf8(std::string_view bajty) {
  size_t i = 0;
  while (i < bajty.size()) {
    unsigned char b = static_cast<unsigned char>(bajty[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t przed = i;
    char32_t c = CzytajZnak(bajty, i);
    // U+FFFD itself is three bytes long; a malformed sequence advances by one.
    if (c == kZastepczy && i - przed != 3) return false;
  }
  return true;
}

std::string TekstUzytkownika(std::string_view bajty) {
  if (JestUtf8(bajty)) return std::string(bajty);
  return Cp1250NaUtf8(bajty);
}

int DlugoscZnakow(std::string_view s) {
  int n = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80)
      ++i;
    else
      CzytajZnak(s, i);
    ++n;
  }
  return n;
}

std::string KopiujZnaki(std::string_view s, int p, int n) {
  if (p < 1) p = 1;
  if (n <= 0) return {};
  size_t a = OffsetZnaku(s, p - 1);
  size_t b = a + OffsetZnaku(s.substr(a), n);
  return std::string(s.substr(a, b - a));
}

int PozycjaZnakow(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  // Search on character boundaries so a match never starts inside a multi-byte character.
  int poz = 1;
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, sub.size(), sub) == 0) return poz;
    CzytajZnak(s, i);
    ++poz;
  }
  return 0;
}

std::string ObetnijZnaki(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, OffsetZnaku(s, n)));
}

std::string UsunZnaki(std::string_view s, int p, int n) {
  if (p < 1 || n <= 0) return std::string(s);
  size_t a = OffsetZnaku(s, p - 1);
  if (a >= s.size()) return std::string(s);
  size_t b = a + OffsetZnaku(s.substr(a), n);
  std::string w(s.substr(0, a));
  w.append(s.substr(b));
  return w;
}

std::string NaWielkie(std::string_view s) { return Mapuj(s, NaWielka); }

std::string NaMale(std::string_view s) { return Mapuj(s, NaMala); }

int PorownajBezWielkosci(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t ca = NaWielka(CzytajZnak(a, i));
    char32_t cb = NaWielka(CzytajZnak(b, j));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool RowneBezWielkosci(std::string_view a, std::string_view b) { return PorownajBezWielkosci(a, b) == 0; }

std::string ZamienWszystko(std::string_view s, std::string_view co, std::string_view na) {
  if (co.empty()) return std::string(s);
  std::string wynik;
  size_t i = 0;
  for (size_t j; (j = s.find(co, i)) != std::string_view::npos; i = j + co.size()) {
    wynik.append(s, i, j - i);
    wynik.append(na);
  }
  wynik.append(s.substr(i));
  return wynik;
}

std::string ObetnijBiale(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

std::string Obetnij(std::string_view s) {
  auto bialy = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t a = 0, b = s.size();
  while (a < b && bialy(s[a])) ++a;
  while (b > a && bialy(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

void DopiszSlowa(std::string_view s, std::vector<std::string_view>& slowa) {
  size_t p = 0;
  while (p < s.size()) {
    if (s[p] == ' ') {
      ++p;
      continue;
    }
    size_t q = s.find(' ', p);
    if (q == std::string_view::npos) q = s.size();
    slowa.push_back(s.substr(p, q - p));
    p = q;
  }
}

}  // namespace lumo
