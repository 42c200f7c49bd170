// The load check's long run: real saves changed field by field within what each reader accepts,
// each loaded into a freshly started program and run for a simulated minute under the safety
// monitor (tests/dyspozytor/ProbyWczytania.h). One line a finding:
//
//   ! <case>  <base>  <kind>  <what was changed>  =>  <what was found>
//
// and at the end the cases, refused, accepted, set aside (with their premises' count) and the
// findings by kind. The cases from --od on are numbered, so that processes share a range.
//
//   proby_wczytania [--ziarno N] [--od K] [--przypadki N] [--bazy DIR] [--tydzien] [--wyniki DIR]
//                   [--pomin tekst,tekst] [--tylko-bazy [--grupy] [--pola]] [--lista]
//   proby_wczytania --sprawdz FILE [--ziarno N] [--numer K] [--bazy DIR]
//
// --bazy keeps the saves the cases are made from in DIR (made there on the first run, read after;
// --tydzien adds the week-old one), --wyniki writes each finding's changed file to DIR as
// <seed>_<case>.sav to be loaded again, --pomin leaves out the fields whose group names hold one
// of the texts, --tylko-bazy makes the bases and ends (--grupy listing each base's groups of
// fields, --pola each field's place, size and name, with each base written to the --bazy folder,
// when one is named, as <name>.zmieniana.sav, the bytes the cases change), --lista writes a line
// for every case. --sprawdz runs one file as a case is run (a finding's file, from --wyniki, with
// the seed it was found with and, as --numer, the case's number, which with the seed draws the
// run: the light engines' distances and the program's random generator) and ends with 1 when it
// finds anything. A file or base that cannot be read ends it with 2.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "dyspozytor/ProbyWczytania.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

struct TOpcje {
  uint32_t Ziarno = 1;
  uint64_t Od = 0, Przypadki = 100, Numer = 0;
  std::string Bazy, Wyniki;
  bool Tydzien = false, TylkoBazy = false, Lista = false, Grupy = false, Pola = false;
  std::string Plik;
  std::vector<std::string> Pomin;
};

std::vector<std::string> Podziel(const std::string& s) {
  std::vector<std::string> w;
  std::stringstream ss(s);
  for (std::string x; std::getline(ss, x, ',');)
    if (!x.empty()) w.push_back(x);
  return w;
}

// A state file whole; nothing, and the reason told, when it cannot be read.
std::optional<std::vector<uint8_t>> Czytaj(const std::filesystem::path& p) {
  std::optional<std::vector<uint8_t>> b = CzytajPlik(p.string(), NajwiekszyPlikStanu);
  if (!b) std::fprintf(stderr, "nie można odczytać pliku „%s”\n", p.string().c_str());
  return b;
}

void Zapisz(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The bases from DIR, or made and kept there; nothing when one listed there cannot be read.
std::optional<std::vector<TBazaProby>> Bazy(const TOpcje& o, const std::filesystem::path& tmp) {
  const std::filesystem::path dir = o.Bazy.empty() ? tmp / "bazy" : std::filesystem::path(o.Bazy);
  const std::filesystem::path lista = dir / "bazy.txt";
  if (std::filesystem::exists(lista)) {
    std::vector<TBazaProby> b;
    std::ifstream f(lista);
    for (std::string n; std::getline(f, n);) {
      if (n.empty()) continue;
      std::optional<std::vector<uint8_t>> plik = Czytaj(dir / (n + ".sav"));
      if (!plik) return std::nullopt;
      b.push_back({n, std::move(*plik)});
    }
    if (!o.Tydzien || (!b.empty() && b.back().Nazwa == "tydzien")) return b;
  }
  std::vector<TBazaProby> b = BazyProb(LUMO_DATA_DIR, tmp / "robocze", o.Tydzien);
  std::filesystem::create_directories(dir);
  std::ofstream f(lista);
  for (const TBazaProby& x : b) {
    Zapisz(dir / (x.Nazwa + ".sav"), x.Plik);
    f << x.Nazwa << "\n";
  }
  return b;
}

// The run's own folder, removed however the run ends.
struct TKatalogRoboczy {
  explicit TKatalogRoboczy(std::filesystem::path p) : Sciezka(std::move(p)) {
    std::filesystem::create_directories(Sciezka);
  }
  ~TKatalogRoboczy() {
    std::error_code e;
    std::filesystem::remove_all(Sciezka, e);
  }
  TKatalogRoboczy(const TKatalogRoboczy&) = delete;
  TKatalogRoboczy& operator=(const TKatalogRoboczy&) = delete;
  std::filesystem::path Sciezka;
};

int Uruchom(const TOpcje& o) {
  const TKatalogRoboczy roboczy(std::filesystem::temp_directory_path() /
                                ("lumo_proby_wczytania_" + std::to_string(::getpid())));
  const std::filesystem::path& tmp = roboczy.Sciezka;
  const auto start = std::chrono::steady_clock::now();
  if (!o.Plik.empty()) {
    // A file run as a case is run: a finding's file loaded again. No base is needed for it.
    std::optional<std::vector<uint8_t>> plik = Czytaj(o.Plik);
    if (!plik) return 2;
    TProbyWczytania proby(LUMO_DATA_DIR, {}, tmp);
    TPrzypadekProby p;
    p.Numer = o.Numer;
    p.Plik = std::move(*plik);
    const TWynikProby w = proby.Sprawdz(p, o.Ziarno);
    constexpr const char* stany[] = {"odrzucony", "odlozony", "przyjety"};
    std::printf("%s: %s %s\n", o.Plik.c_str(), stany[static_cast<int>(w.Stan)], w.Powod.c_str());
    for (size_t i = 0; i < w.Ustalenia.size(); ++i)
      std::printf("! %s\t%s\n", NazwyRodzajowProby[static_cast<size_t>(w.Rodzaje[i])], w.Ustalenia[i].c_str());
    return w.Ustalenia.empty() ? 0 : 1;
  }
  std::optional<std::vector<TBazaProby>> wczytane = Bazy(o, tmp);
  if (!wczytane) return 2;
  std::vector<TBazaProby> bazy = std::move(*wczytane);
  if (o.TylkoBazy) {
    if (o.Grupy || o.Pola) {
      TProbyWczytania p(LUMO_DATA_DIR, bazy, tmp);
      for (size_t b = 0; b < bazy.size(); ++b) {
        const TMapaStanu& m = p.Mapa(static_cast<int>(b));
        if (o.Grupy)
          for (const auto& g : m.Grupy) std::printf("G %s\t%s\n", bazy[b].Nazwa.c_str(), g.c_str());
        if (o.Pola)
          for (const auto& f : m.Pola) std::printf("P %s\t%zu\t%zu\t%s\n", bazy[b].Nazwa.c_str(), f.Od, f.Rozmiar, f.Nazwa.c_str());
      }
      // Each base as the cases change it, kept with the bases: the save a freshly started program
      // wrote of it.
      if (o.Pola && !o.Bazy.empty())
        for (size_t b = 0; b < bazy.size(); ++b)
          Zapisz(std::filesystem::path(o.Bazy) / (bazy[b].Nazwa + ".zmieniana.sav"), p.Bazy()[b].Plik);
    }
    for (const TBazaProby& b : bazy) std::printf("baza %s: %zu B\n", b.Nazwa.c_str(), b.Plik.size());
    return 0;
  }
  if (!o.Wyniki.empty()) std::filesystem::create_directories(o.Wyniki);
  TProbyWczytania proby(LUMO_DATA_DIR, std::move(bazy), tmp);
  proby.Pomin(o.Pomin);
  uint64_t odrzucone = 0, przyjete = 0, odlozone = 0, zUstaleniami = 0, lokomotywy = 0, inne = 0;
  std::array<uint64_t, LiczbaRodzajowProby> rodzaje{};
  for (uint64_t n = o.Od; n < o.Od + o.Przypadki; ++n) {
    const TPrzypadekProby p = proby.Przypadek(o.Ziarno, n);
    const TWynikProby w = proby.Sprawdz(p, o.Ziarno);
    const std::string& baza = proby.Bazy()[static_cast<size_t>(p.Baza)].Nazwa;
    switch (w.Stan) {
      case TWynikProby::TStan::Odrzucony: ++odrzucone; break;
      case TWynikProby::TStan::Odlozony: ++odlozone; break;
      case TWynikProby::TStan::Przyjety: ++przyjete; break;
    }
    lokomotywy += static_cast<uint64_t>(w.Lokomotywy);
    if (o.Lista) {
      constexpr const char* stany[] = {"odrzucony", "odlozony", "przyjety"};
      std::printf("- %llu\t%s\t%s\t%s\t=>\t%s\n", static_cast<unsigned long long>(n), baza.c_str(),
                  stany[static_cast<int>(w.Stan)], p.Opis.c_str(), w.Powod.c_str());
    }
    if (w.Stan == TWynikProby::TStan::Przyjety && !w.Powod.empty()) {
      ++inne;
      std::printf("? %llu\t%s\t%s\t=>\t%s\n", static_cast<unsigned long long>(n), baza.c_str(), p.Opis.c_str(), w.Powod.c_str());
    }
    if (!w.Ustalenia.empty()) {
      ++zUstaleniami;
      for (size_t i = 0; i < w.Ustalenia.size(); ++i) {
        ++rodzaje[static_cast<size_t>(w.Rodzaje[i])];
        std::printf("! %llu\t%s\t%s\t%s\t=>\t%s\n", static_cast<unsigned long long>(n), baza.c_str(),
                    NazwyRodzajowProby[static_cast<size_t>(w.Rodzaje[i])], p.Opis.c_str(), w.Ustalenia[i].c_str());
      }
      if (!o.Wyniki.empty())
        Zapisz(std::filesystem::path(o.Wyniki) / (std::to_string(o.Ziarno) + "_" + std::to_string(n) + ".sav"), p.Plik);
    }
    // Out before the next case is run: a case that ends the process keeps the lines of every
    // case before it (with --lista one a case, so that the case after the last is the one).
    std::fflush(stdout);
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("przypadki: %llu\n", static_cast<unsigned long long>(o.Przypadki));
  std::printf("odrzucone: %llu\nprzyjete: %llu\nodlozone: %llu\n", static_cast<unsigned long long>(odrzucone),
              static_cast<unsigned long long>(przyjete), static_cast<unsigned long long>(odlozone));
  std::printf("z_ustaleniami: %llu\nlokomotywy: %llu\nprocedura_lub_petla: %llu\n", static_cast<unsigned long long>(zUstaleniami),
              static_cast<unsigned long long>(lokomotywy), static_cast<unsigned long long>(inne));
  for (int k = 0; k < LiczbaRodzajowProby; ++k)
    std::printf("%s: %llu\n", NazwyRodzajowProby[static_cast<size_t>(k)], static_cast<unsigned long long>(rodzaje[static_cast<size_t>(k)]));
  std::printf("grupy_pol: %zu\nczas: %.1f s\n", proby.LiczbaGrup(), s);
  return 0;
}

}  // namespace
}  // namespace lumo

int main(int argc, char** argv) {
  lumo::TOpcje o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto dalej = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "brak wartości po %s\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--ziarno") o.Ziarno = static_cast<uint32_t>(std::stoul(dalej()));
    else if (a == "--od") o.Od = std::stoull(dalej());
    else if (a == "--przypadki") o.Przypadki = std::stoull(dalej());
    else if (a == "--bazy") o.Bazy = dalej();
    else if (a == "--wyniki") o.Wyniki = dalej();
    else if (a == "--pomin") o.Pomin = lumo::Podziel(dalej());
    else if (a == "--tydzien") o.Tydzien = true;
    else if (a == "--tylko-bazy") o.TylkoBazy = true;
    else if (a == "--lista") o.Lista = true;
    else if (a == "--grupy") o.Grupy = true;
    else if (a == "--pola") o.Pola = true;
    else if (a == "--sprawdz") o.Plik = dalej();
    else if (a == "--numer") o.Numer = std::stoull(dalej());
    else {
      std::fprintf(stderr, "nieznana opcja %s\n", a.c_str());
      return 2;
    }
  }
  // A base the program refuses (one kept by an older build) or the bases not made: told, not
  // left to end the process unexplained.
  try {
    return lumo::Uruchom(o);
  } catch (const std::exception& x) {
    std::fprintf(stderr, "proby_wczytania: %s\n", x.what());
    return 2;
  }
}
