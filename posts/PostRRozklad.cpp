// The post's reader of its timetable lines: one train per line, fields separated by blanks.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string_view>

#include "platform/Liczby.h"
#include "platform/Tekst.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// Every range a-b of days (1 <= a < b <= 7) and the list of days it stands for, in the order the
// reader replaces them.
struct TZakresDni {
  const char* Zakres;
  const char* Lista;
};
constexpr TZakresDni ZakresyDni[] = {
    {"1-2", "1,2"},       {"1-3", "1,2,3"},     {"1-4", "1,2,3,4"}, {"1-5", "1,2,3,4,5"},
    {"1-6", "1,2,3,4,5,6"}, {"1-7", "1,2,3,4,5,6,7"}, {"2-3", "2,3"}, {"2-4", "2,3,4"},
    {"2-5", "2,3,4,5"},   {"2-6", "2,3,4,5,6"}, {"2-7", "2,3,4,5,6,7"}, {"3-4", "3,4"},
    {"3-5", "3,4,5"},     {"3-6", "3,4,5,6"},   {"3-7", "3,4,5,6,7"}, {"4-5", "4,5"},
    {"4-6", "4,5,6"},     {"4-7", "4,5,6,7"},   {"5-6", "5,6"},     {"5-7", "5,6,7"},
    {"6-7", "6,7"},
};

// The trains in order of their start, equal starts in the order read. A train's record is large
// (its texts and its list of tracks): the sort moves numbers and each record moves once.
void PoKolejnosciStartu(std::vector<TPoc>& pociagi) {
  std::vector<uint32_t> kolejnosc(pociagi.size());
  std::iota(kolejnosc.begin(), kolejnosc.end(), 0u);
  std::stable_sort(kolejnosc.begin(), kolejnosc.end(),
                   [&pociagi](uint32_t a, uint32_t b) { return pociagi[a].CzasStartu < pociagi[b].CzasStartu; });
  std::vector<TPoc> ulozone;
  ulozone.reserve(pociagi.size());
  for (const uint32_t i : kolejnosc) ulozone.push_back(std::move(pociagi[i]));
  pociagi = std::move(ulozone);
}

// The fields as views into the line, which outlives them.
std::vector<std::string_view> PolaLinii(std::string_view linia) {
  std::vector<std::string_view> pola;
  DopiszSlowa(linia, pola);
  return pola;
}

void ZamienWszystkie(std::string& s, std::string_view co, std::string_view na) {
  for (size_t p = s.find(co); p != std::string::npos; p = s.find(co, p + na.size()))
    s.replace(p, co.size(), na);
}

// ",1,2," with every single day moved one day back (Monday becomes Sunday).
std::string DzienWczesniej(const std::string& dni) {
  std::string w;
  size_t p = 0;
  while (p <= dni.size()) {
    size_t q = dni.find(',', p);
    if (q == std::string::npos) q = dni.size();
    std::string d = dni.substr(p, q - p);
    if (d.size() == 1 && d[0] >= '1' && d[0] <= '7') d = d[0] == '1' ? "7" : std::string(1, char(d[0] - 1));
    w += d;
    if (q < dni.size()) w += ',';
    p = q + 1;
  }
  return w;
}

// A line that cannot be read; the reader reports it with the train's number.
struct TZlaLinia {};

class TLinia {
 public:
  explicit TLinia(std::string_view linia) : pola_(PolaLinii(linia)) {}
  std::string_view Pole(size_t i) const {
    if (i >= pola_.size()) throw TZlaLinia{};
    return pola_[i];
  }
  int32_t Calkowita(size_t i) const { return Calkowita(Pole(i)); }
  static int32_t Calkowita(std::string_view s) {
    const std::optional<int32_t> v = TekstNaCalkowita(s);
    if (!v) throw TZlaLinia{};
    return *v;
  }
  std::string Numer() const { return pola_.size() > 10 ? std::string(pola_[10]) : std::string(); }
  size_t Ile() const { return pola_.size(); }

 private:
  std::vector<std::string_view> pola_;
};

}  // namespace

void TPostR::WczytajRozklad(const std::vector<std::string>& linie, const std::string& etykieta) {
  std::vector<std::string> bledy;
  try {
    DopiszRozklad(FPociagi, linie, etykieta, bledy);
  } catch (const TBladRozkladuPosterunku&) {
    for (const std::string& b : bledy) Loguj(b);
    throw;
  }
  for (const std::string& b : bledy) Loguj(b);
}

std::vector<TPoc> TPostR::RozkladZLinii(const std::vector<std::string>& linie) const {
  std::vector<TPoc> pociagi;
  std::vector<std::string> bledy;
  DopiszRozklad(pociagi, linie, "", bledy);
  return pociagi;
}

void TPostR::DopiszRozklad(std::vector<TPoc>& pociagi, const std::vector<std::string>& linie,
                           const std::string& etykieta, std::vector<std::string>& bledy) const {
  bool czytaj = etykieta.empty();
  for (const std::string& tekst : linie) {
    TLinia l(tekst);
    if (l.Ile() == 0) continue;  // a blank line holds no train
    if (l.Pole(0) == "label") {
      if (!etykieta.empty()) czytaj = l.Ile() > 1 && l.Pole(1) == etykieta;
      continue;
    }
    if (!czytaj) continue;
    // The train is built aside and joins the list only when its whole line has been read.
    try {
      TPoc p;
      std::string dni = ",";
      dni += l.Pole(2);
      dni += ',';
      // Days without a dash hold no range to replace.
      for (const TZakresDni& z : ZakresyDni) {
        if (dni.find('-') == std::string::npos) break;
        ZamienWszystkie(dni, z.Zakres, z.Lista);
      }
      std::vector<std::string_view> nazwy;
      {
        const std::string_view f0 = l.Pole(0);
        size_t a = 0;
        while (true) {
          size_t b = f0.find(',', a);
          nazwy.push_back(f0.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a));
          if (b == std::string_view::npos) break;
          a = b + 1;
        }
      }
      for (const std::string_view nazwa : nazwy)
        for (int32_t s = 0; s < static_cast<int32_t>(FTorySzlaku.size()); ++s)
          if (FTorySzlaku[s].Uzyty && FTorySzlaku[s].Nazwa == nazwa) p.ListaTorow.push_back(s);
      if (p.ListaTorow.empty()) {
        bledy.push_back("Błąd wczytywania rozkładu jazdy pociągu " + std::string(l.Pole(10)));
        continue;
      }
      std::string godzina(l.Pole(3));
      if (DlugoscZnakow(godzina) == 4) godzina = "0" + godzina;
      const int32_t h = TLinia::Calkowita(KopiujZnaki(godzina, 1, 2));
      const int32_t m = TLinia::Calkowita(KopiujZnaki(godzina, 4, 2));
      // A time of day that no clock shows is as unreadable as one that is not a number.
      if (h < 0 || h > 23 || m < 0 || m > 59) throw TZlaLinia{};
      const int32_t pole8 = l.Calkowita(8);
      const int64_t modul8 = std::llabs(int64_t(pole8));
      const int64_t wyprzedzenie = std::min<int64_t>(720, modul8) + CzasPrzej + 5;
      p.CzasStartu = h / 24.0 + m / 1440.0 - static_cast<double>(wyprzedzenie) / 1440.0;
      // Whether the start falls on the day before is told by the whole minutes: a start at
      // midnight itself may come out of the sum a hair below nought, and would then stand at
      // 24:00 of the day before, which on a Sunday lies past the week's end and never comes.
      if (int64_t(h) * 60 + m - wyprzedzenie < 0) {
        p.CzasStartu += 1.0;
        p.PoPolnocy = true;
        dni = DzienWczesniej(dni);
      } else {
        p.CzasStartu = std::max(p.CzasStartu, 0.0);
      }
      p.Dni = ObetnijZnaki(dni, 16);
      p.Szl = l.Pole(1) == "1";
      p.ZMK = false;
      p.VWyj = TekstJestCalkowita(l.Pole(4))
                   ? static_cast<int32_t>(std::min<int64_t>(INT32_MAX, std::llabs(int64_t(TLinia::Calkowita(l.Pole(4))))))
                   : 40;
      p.ProcKurs = l.Calkowita(5);
      p.ProcWczesniej = l.Calkowita(6);
      p.ProcPozniej = l.Calkowita(7);
      p.Odchylka = -static_cast<int32_t>(std::min<int64_t>(1430, modul8));
      p.Pole9 = l.Calkowita(9);
      p.Numer = ObetnijZnaki(l.Pole(10), 64);
      p.Kategoria = l.Calkowita(11);
      p.ZSkladu = ObetnijZnaki(l.Pole(12), 64);
      if (p.ZSkladu == "none") p.ZSkladu = "0";
      p.Pole13 = TekstNaCalkowitaDef(l.Pole(13), 0);
      p.Zestaw = l.Pole(15);
      std::replace(p.Zestaw.begin(), p.Zestaw.end(), '_', ' ');
      p.Stops = l.Pole(16) == "none" ? "" : ObetnijZnaki(l.Pole(16), 16);
      p.Wait4 = ObetnijZnaki(l.Pole(17), 16);
      p.Odj2 = l.Pole(18) == "none" ? "00:00" : ObetnijZnaki(l.Pole(18), 16);
      p.Licznik = 0;
      p.Flagi = {};
      p.Dzien = -1;
      pociagi.push_back(std::move(p));
    } catch (const TZlaLinia&) {
      // The trains read so far stay, in order of their start; the faulty line adds nothing.
      PoKolejnosciStartu(pociagi);
      throw TBladRozkladuPosterunku("Błąd przy wczytywaniu rozkładu jazdy pociągu " + l.Numer() + ".");
    }
  }
  PoKolejnosciStartu(pociagi);
}

}  // namespace lumo
