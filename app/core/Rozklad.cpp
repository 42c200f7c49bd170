#include "app/core/Rozklad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "app/core/Ustawienia.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

constexpr double Sekunda = 1.0 / 86400.0;

// The day ranges a days field may hold, replaced in this order by the lists of their days.
constexpr std::array<const char*, 21> ZakresyDni = {
    "1-2", "1-3", "1-4", "1-5", "1-6", "1-7", "2-3", "2-4", "2-5", "2-6", "2-7",
    "3-4", "3-5", "3-6", "3-7", "4-5", "4-6", "4-7", "5-6", "5-7", "6-7"};

// The fields a neighbouring station reads as integers from the lines handed to it.
constexpr std::array<int, 6> PolaCalkowitePosterunku = {5, 6, 7, 8, 9, 11};

std::string ZamienWszystkie(std::string s, std::string_view co, std::string_view na) {
  for (size_t p = s.find(co); p != std::string::npos; p = s.find(co, p + na.size()))
    s.replace(p, co.size(), na);
  return s;
}

std::optional<double> Godzina(std::string_view pole) {
  double d = 0;
  if (!CzytajGodzine(pole, d)) return std::nullopt;
  return d;
}

// The words of a text split at blanks.
std::vector<std::string> Slowa(std::string_view s) {
  std::vector<std::string> w;
  size_t p = 0;
  while (p < s.size()) {
    size_t k = s.find(' ', p);
    if (k == std::string_view::npos) k = s.size();
    if (k > p) w.emplace_back(s.substr(p, k - p));
    p = k + 1;
  }
  return w;
}

std::string Cytat(std::string_view s) { return "„" + std::string(s) + "”"; }

// A line's fields as views: into the line, or into the pieces it was put together from.
using TPola = std::vector<std::string_view>;

// The station of KodyPosterunkow whose line this is: field 24 its code and field 5 not 0; -1 for
// none.
int DoPosterunku(const TPola& p) {
  const auto k = std::find(KodyPosterunkow.begin(), KodyPosterunkow.end(), p[24]);
  if (k == KodyPosterunkow.end() || TekstNaLiczbe(p[5]) == 0) return -1;
  return static_cast<int>(k - KodyPosterunkow.begin());
}

uint8_t Bajt(double x) { return static_cast<uint8_t>(std::clamp<double>(Round(x), 0, 255)); }

// A control character or a byte no code page knows (read from a user's file as U+FFFD) would end
// up in the texts shown to the dispatcher or make a field silently wrong.
std::optional<std::string> BladZnakow(std::string_view linia) {
  auto kolumna = [&](size_t i) { return std::to_string(DlugoscZnakow(linia.substr(0, i)) + 1); };
  // Eight bytes at a time up to the first eight that hold a byte below 0x20, a 0x7F or a 0xEF
  // (the first byte of U+FFFD); the bytes from there on are looked at one by one. Each test tells
  // exactly whether a byte of the eight is so, not which.
  constexpr uint64_t Jedynki = 0x0101010101010101u, Gorne = 0x8080808080808080u;
  auto zerowy = [](uint64_t x) { return (x - Jedynki) & ~x & Gorne; };
  size_t i = 0;
  for (; i + 8 <= linia.size(); i += 8) {
    uint64_t x;
    std::memcpy(&x, linia.data() + i, 8);
    if (((x - Jedynki * 0x20) & ~x & Gorne) | zerowy(x ^ (Jedynki * 0x7F)) | zerowy(x ^ (Jedynki * 0xEF)))
      break;
  }
  for (; i < linia.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(linia[i]);
    if (c < 0x20 || c == 0x7F)
      return "niedozwolony znak sterujący (kod " + std::to_string(c) + ") w kolumnie " + kolumna(i);
    if (c == 0xEF && linia.substr(i, 3) == "\xEF\xBF\xBD") return "znak spoza strony kodowej w kolumnie " + kolumna(i);
  }
  return std::nullopt;
}

// The index entry of one line.
TIndeksRozkladu Indeks(const TPola& p) {
  TIndeksRozkladu w;
  w.Numer = p[10];
  w.Postoje = p[16];
  w.Oczekiwanie = p[17];
  w.Minus = !p[26].empty() && p[26][0] == '-';
  w.NowyNumer = w.Minus ? p[26].substr(1) : p[26];
  w.Pole27 = p[27];
  if (auto t = Godzina(p[18])) w.Odjazd = static_cast<float>(*t);
  return w;
}

// What a neighbouring station would refuse or misread is refused here, before any station sees
// the line. A neighbouring station splits its lines at blanks alone: quotes mean nothing to it.
// `cudzyslow`: the line holds a quote; without one the two splits are one.
std::optional<std::string> BladPolPosterunku(std::string_view linia, bool cudzyslow, const TPola& p) {
  size_t a = 0, n = 0;
  while (cudzyslow && a < linia.size() && n < 19) {
    size_t b = linia.find(' ', a);
    if (b == std::string_view::npos) b = linia.size();
    if (b > a) {
      if (linia.substr(a, b - a) != p[n])
        return "pole " + std::to_string(n) + " " + Cytat(p[n]) +
               ": cudzysłów w polu, które czyta sąsiednia stacja";
      ++n;
    }
    a = b + 1;
  }
  if (!Godzina(p[3])) return "pole 3 (czas u sąsiada) " + Cytat(p[3]) + " nie jest godziną";
  for (int n : PolaCalkowitePosterunku)
    if (!TekstJestCalkowita(p[n]))
      return "pole " + std::to_string(n) + " " + Cytat(p[n]) + " nie jest liczbą całkowitą";
  return std::nullopt;
}

// The train record of one line, or what is wrong with it.
std::optional<std::string> Pociag(const TPola& p, TPociagRozkladu& r) {
  auto przyjazd = Godzina(p[31]), odjazd = Godzina(p[18]);
  if (przyjazd && odjazd) CzasPostoju(*przyjazd, *odjazd, r.PostojPrzecinek, r.PostojDwukropek);

  auto dni = DniKursowania(p[2]);
  if (!dni) return "pole 2 (dni kursowania) " + Cytat(p[2]) + " nie jest listą dni od 1 do 7";
  r.Dni = std::move(*dni);

  r.Procent = Bajt(TekstNaLiczbe(p[5]));
  r.Arkusz = p[38] == "1";
  r.Lista = p[39] == "1";
  r.KodOd = p[24];
  r.KodDo = p[25];

  auto tekst = [](const std::optional<double>& t) { return t ? CzasNaTekst(*t) : std::string(); };
  r.OdjazdS = tekst(Godzina(p[30]));
  r.Przyjazd = tekst(przyjazd);
  r.Odjazd = tekst(odjazd);
  r.PrzyjazdS = tekst(Godzina(p[33]));
  r.Rozpoczyna = r.Przyjazd.empty();
  r.Konczy = r.Odjazd.empty();
  const std::optional<int32_t> rodzaj = TekstNaCalkowita(p[11]);
  if (!rodzaj || *rodzaj < 0 || *rodzaj > 255)
    return "pole 11 (kategoria) " + Cytat(p[11]) + " nie jest liczbą całkowitą od 0 do 255";
  r.Rodzaj = static_cast<uint8_t>(*rodzaj);

  // The arrival as written on the sheet (hours and minutes), past midnight when the train left
  // the previous station before it.
  if (!r.Przyjazd.empty()) {
    r.CzasOdniesienia = *Godzina(r.Przyjazd);
    auto wczesniej = Godzina(p[3]);
    if (wczesniej && r.CzasOdniesienia < *wczesniej) r.CzasOdniesienia += 1.0;
  } else if (!r.Odjazd.empty()) {
    r.CzasOdniesienia = *Godzina(r.Odjazd);
  } else {
    r.Lista = false;
  }

  const std::optional<int32_t> kolor = TekstNaCalkowita(p[28]);
  if (!kolor) return "pole 28 (kolor) " + Cytat(p[28]) + " nie jest liczbą całkowitą";
  r.Kolor = *kolor;
  r.Kategoria = DekodujPole(p[29]);
  NazwaPrzewoznika(p[29], r.KategoriaBezPrzewoznika, r.Przewoznik);
  r.Numer = DekodujPole(p[10]);
  r.Nazwa = DekodujPole(p[23]);
  r.Tor = DekodujPole(p[32]);
  r.Od = DekodujPole(p[34]);
  r.Do = DekodujPole(p[35]);
  r.DniTekst = DekodujPole(p[36]);
  r.Uwagi = DekodujPole(p[37]);
  r.Ladunek = DekodujPole(p[40]);
  r.Uwagi2 = DekodujPole(p[41]);
  r.Typ = DekodujPole(p[42]);
  r.RodzajRozkladu = DekodujPole(p[43]);
  r.FlagaC = p[46] == "1";
  r.Skrajnia = Bajt(TekstNaCalkowitaDef(p[44], 0));
  r.TWR = Bajt(TekstNaCalkowitaDef(p[45], 0));
  return std::nullopt;
}

}  // namespace

namespace {

// Each of the first `ile` fields of a line handed to `pole` in turn, as `PolaLinii` splits it: a
// field is read a run at a time, up to the next blank or quote, or through a quoted stretch. A
// field of one run is handed as it lies in the line; only one of several runs is put together,
// in a text the next such field overwrites (`pole`'s second argument is then false).
template <class F>
void KazdePole(std::string_view linia, size_t ile, F&& pole) {
  std::string zlozone;
  size_t i = 0, n = linia.size(), policzone = 0;
  while (i < n && policzone < ile) {
    if (linia[i] == ' ') {
      ++i;
      continue;
    }
    std::string_view pierwszy;
    bool wiele = false, jest = false;
    while (i < n && linia[i] != ' ') {
      const char c = linia[i];
      std::string_view kawalek;
      if (c == '"' || c == '\'') {
        // Up to the same quote, or to the end of a line that never closes it.
        const size_t k = std::min(linia.find(c, i + 1), n);
        kawalek = linia.substr(i + 1, k - i - 1);
        i = k + 1;
      } else {
        size_t k = i + 1;
        while (k < n && linia[k] != ' ' && linia[k] != '"' && linia[k] != '\'') ++k;
        kawalek = linia.substr(i, k - i);
        i = k;
      }
      if (!jest) {
        pierwszy = kawalek;
        jest = true;
      } else {
        if (!wiele) zlozone.assign(pierwszy);
        wiele = true;
        zlozone.append(kawalek);
      }
    }
    pole(wiele ? std::string_view(zlozone) : pierwszy, !wiele);
    ++policzone;
  }
}

// The first `ile` fields of a line (all of them with the default).
std::vector<std::string> PolaLiniiDo(std::string_view linia, size_t ile) {
  std::vector<std::string> pola;
  pola.reserve(std::min<size_t>(ile, LiczbaPolRozkladu));
  KazdePole(linia, ile, [&pola](std::string_view p, bool) { pola.emplace_back(p); });
  return pola;
}

}  // namespace

std::vector<std::string> PolaLinii(std::string_view linia) { return PolaLiniiDo(linia, SIZE_MAX); }

std::string DekodujPole(std::string_view tekst) {
  if (tekst == "none") return {};
  std::string w(tekst);
  std::replace(w.begin(), w.end(), '_', ' ');
  return w;
}

void NazwaPrzewoznika(std::string_view kategoria, std::string& reszta, std::string& przewoznik) {
  reszta = std::string(kategoria);
  przewoznik.clear();
  // A code none of whose bytes is in the category is not looked for.
  std::array<bool, 256> jest{};
  for (const char c : kategoria) jest[static_cast<unsigned char>(c)] = true;
  for (const TPrzewoznik& p : Przewoznicy) {
    if (!jest[static_cast<unsigned char>(p.Kod[0])] || (p.Kod[1] && !jest[static_cast<unsigned char>(p.Kod[1])]))
      continue;
    size_t pos = reszta.find(p.Kod);
    if (pos == std::string::npos) continue;
    reszta.erase(pos, std::string_view(p.Kod).size());
    przewoznik = p.Nazwa;
    return;
  }
}

std::string UsunNawiasy(std::string_view tekst) {
  std::string w;
  bool w_nawiasie = false;
  for (char c : tekst) {
    if (w_nawiasie) {
      if (c == '}') w_nawiasie = false;
    } else if (c == '{') {
      w_nawiasie = true;
    } else if (c != '}') {
      w += c;
    }
  }
  return w;
}

std::string CzasNaTekst(double czas) { return CzasKrotki(czas); }

std::optional<std::vector<uint8_t>> DniKursowania(std::string_view pole) {
  std::vector<uint8_t> dni;
  dni.reserve(7);
  // A single range "a-b" stands for its days: nothing to replace.
  if (pole.size() == 3 && pole[1] == '-' && pole[0] >= '1' && pole[0] < pole[2] && pole[2] <= '7') {
    for (char d = pole[0]; d <= pole[2]; ++d) dni.push_back(static_cast<uint8_t>(d - '1'));
    return dni;
  }
  std::string s = "," + std::string(pole) + ",";
  // Once no range is left (most fields list their days one by one) nothing more can change.
  for (const char* zakres : ZakresyDni) {
    if (s.find('-') == std::string::npos) break;
    if (s.find(zakres) == std::string::npos) continue;
    std::string lista;
    for (char d = zakres[0]; d <= zakres[2]; ++d) {
      if (!lista.empty()) lista += ',';
      lista += d;
    }
    s = ZamienWszystkie(std::move(s), zakres, lista);
  }
  for (char c : s) {
    if (c == ',') continue;
    // A day outside the week would name a day the simulation never reaches.
    if (c < '1' || c > '7') return std::nullopt;
    dni.push_back(static_cast<uint8_t>(c - '1'));
  }
  return dni;
}

void CzasPostoju(double przyjazd, double odjazd, std::string& przecinek, std::string& dwukropek) {
  przecinek.clear();
  dwukropek.clear();
  double d = odjazd - przyjazd;
  if (d < 0) d += 1.0;
  if (d < Sekunda) return;
  double m = d * 1440.0;
  if (std::fabs(m - static_cast<double>(Round(m))) < 0.016) m = static_cast<double>(Round(m));
  const double s = (m - std::floor(m)) * 60.0;
  const std::string minuty = std::to_string(static_cast<int64_t>(std::floor(m)));
  if (s != 0) {
    const std::string sekundy = std::to_string(Round(s));
    przecinek = minuty + "," + sekundy;
    dwukropek = minuty + ":" + sekundy;
  } else {
    przecinek = minuty;
    dwukropek = minuty + ":0";
  }
}

TWynikRozkladu CzytajRozklad(const std::vector<std::string>& linie) {
  TWynikRozkladu wynik;
  TRozklad r;
  r.Indeks.reserve(linie.size());
  r.Pociagi.reserve(linie.size());
  TPola p;
  p.reserve(LiczbaPolRozkladu + 1);
  // The fields put together from several runs, each kept where it was put while the line is read.
  std::deque<std::string> zlozone;
  for (size_t i = 0; i < linie.size(); ++i) {
    const int32_t nr = static_cast<int32_t>(i + 1);
    if (auto blad = BladZnakow(linie[i])) {
      wynik.Blad = {nr, *blad};
      return wynik;
    }
    const std::string_view linia = linie[i];
    const bool cudzyslow = linia.find('"') != std::string_view::npos || linia.find('\'') != std::string_view::npos;
    p.clear();
    zlozone.clear();
    if (cudzyslow) {
      KazdePole(linia, SIZE_MAX, [&](std::string_view pole, bool wLinii) {
        p.push_back(wLinii ? pole : std::string_view(zlozone.emplace_back(pole)));
      });
    } else {
      // Without a quote a field is a run of anything but blanks.
      DopiszSlowa(linia, p);
    }
    if (p.size() != LiczbaPolRozkladu) {
      wynik.Blad = {nr, "linia ma " + std::to_string(p.size()) + " pól zamiast " +
                            std::to_string(LiczbaPolRozkladu)};
      return wynik;
    }
    const int posterunek = DoPosterunku(p);
    if (posterunek >= 0) {
      if (auto blad = BladPolPosterunku(linia, cudzyslow, p)) {
        wynik.Blad = {nr, *blad};
        return wynik;
      }
      r.LiniePosterunkow[posterunek].push_back(linie[i]);
    }
    r.Indeks.push_back(Indeks(p));
    if (p[38] == "0" && p[39] == "0") continue;
    TPociagRozkladu poc;
    if (auto blad = Pociag(p, poc)) {
      wynik.Blad = {nr, *blad};
      return wynik;
    }
    r.Pociagi.push_back(std::move(poc));
  }
  // A number that arrives at the station wants its passage confirmed, under every entry of it.
  std::unordered_set<std::string> przyjezdzajace;
  for (const TPociagRozkladu& poc : r.Pociagi)
    if (!poc.Przyjazd.empty()) przyjezdzajace.insert(poc.Numer);
  for (TIndeksRozkladu& w : r.Indeks) w.Przyjezdza = przyjezdzajace.count(w.Numer) > 0;
  wynik.Rozklad = std::move(r);
  return wynik;
}

namespace {

// The station whose lines these are: field 24 its code and field 5 not 0; -1 for none.
int Posterunek(const std::string& linia) {
  size_t pole = 0;
  bool zero = true;
  int kod = -1;
  KazdePole(linia, 25, [&](std::string_view p, bool) {
    if (pole == 5) zero = TekstNaLiczbe(p) == 0;
    if (pole == 24)
      for (size_t k = 0; k < KodyPosterunkow.size(); ++k)
        if (p == KodyPosterunkow[k]) kod = static_cast<int>(k);
    ++pole;
  });
  return pole <= 24 || zero ? -1 : kod;
}

}  // namespace

std::vector<std::string> RozkladPosterunku(const std::vector<std::string>& linie, std::string_view kod) {
  std::vector<std::string> w;
  for (const std::string& l : linie) {
    const int k = Posterunek(l);
    if (k >= 0 && KodyPosterunkow[k] == kod) w.push_back(l);
  }
  return w;
}

std::array<std::vector<std::string>, 4> RozkladyPosterunkow(const std::vector<std::string>& linie) {
  std::array<std::vector<std::string>, 4> w;
  for (const std::string& l : linie)
    if (const int k = Posterunek(l); k >= 0) w[k].push_back(l);
  return w;
}

TTekstyUwag NumerujUwagi(std::vector<TPociagRozkladu>& pociagi) {
  TTekstyUwag u;
  std::unordered_map<std::string, size_t> numery;
  for (TPociagRozkladu& p : pociagi) {
    if (!p.Arkusz) continue;
    u.Trasy.push_back(p.Od + " - " + p.Do);
    p.DniIUwagi = p.DniTekst;
    std::string r = UsunNawiasy(p.Uwagi);
    auto dopisz = [&r](const std::string& czesc) {
      if (czesc.empty()) return;
      if (!r.empty()) r += "; ";
      r += czesc;
    };
    dopisz(UsunNawiasy(p.Uwagi2));
    if (std::string l = UsunNawiasy(p.Ladunek); !l.empty()) dopisz("ładunek: " + l);
    if (!r.empty()) {
      auto [it, nowa] = numery.try_emplace(r, u.Uwagi.size());
      const size_t k = it->second;
      if (nowa) u.Uwagi.push_back(r);
      const std::string numer = std::to_string(k + 1) + ")";
      p.DniIUwagi = p.DniIUwagi.empty() ? numer : p.DniIUwagi + " " + numer;
    }
    ++u.Wiersze;
  }
  auto bezKlamer = [](std::string& s) { std::erase_if(s, [](char c) { return c == '{' || c == '}'; }); };
  for (TPociagRozkladu& p : pociagi) {
    bezKlamer(p.Uwagi);
    bezKlamer(p.Uwagi2);
    bezKlamer(p.Ladunek);
  }
  return u;
}

TUwagiRozkladu ZawinUwagi(const TTekstyUwag& teksty, const std::function<int32_t(const std::string&)>& szerokosc) {
  TUwagiRozkladu u;
  u.Uwagi = teksty.Uwagi;
  u.Wiersze = teksty.Wiersze;
  for (const std::string& trasa : teksty.Trasy) u.SzerokoscTrasy = std::max(u.SzerokoscTrasy, szerokosc(trasa) + 696);
  const int32_t granica = u.SzerokoscTrasy - 50;
  for (std::string& uwaga : u.Uwagi) {
    std::vector<std::string> linie;
    std::string linia;
    for (const std::string& s : Slowa(uwaga)) {
      if (linia.empty()) linia = s;
      else if (szerokosc(linia + " " + s) <= granica) linia += " " + s;
      else {
        linie.push_back(std::move(linia));
        linia = s;
      }
    }
    if (!linia.empty()) linie.push_back(std::move(linia));
    u.LinieUwag += static_cast<int32_t>(linie.size());
    uwaga.clear();
    for (size_t i = 0; i < linie.size(); ++i) uwaga += (i ? "\\" : "") + linie[i];
  }
  u.Wysokosc = u.LinieUwag == 0 ? u.Wiersze * 25 - 1 : u.Wiersze * 25 + u.LinieUwag * 20 + 35;
  return u;
}

TUwagiRozkladu PrzygotujUwagi(std::vector<TPociagRozkladu>& pociagi,
                              const std::function<int32_t(const std::string&)>& szerokosc) {
  return ZawinUwagi(NumerujUwagi(pociagi), szerokosc);
}

}  // namespace lumo
