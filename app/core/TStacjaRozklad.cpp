// The timetable's part of the host: choosing the text at creation, reading it whole, and the
// remarks of the timetable sheet.
#include <sys/stat.h>

#include <cstdio>

#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "platform/Pliki.h"
#include "platform/Tekst.h"
#include "platform/Zasoby.h"

namespace lumo {

namespace {

constexpr const char* TytulZewnetrznego = "Zewnętrzny rozkład jazdy";

// A text a user wrote: UTF-8 or code page 1250, a leading byte-order mark and blank lines at its
// end dropped (an editor's leftovers, not trains).
std::vector<std::string> LinieTekstuUzytkownika(const std::vector<uint8_t>& bajty) {
  std::string_view b(reinterpret_cast<const char*>(bajty.data()), bajty.size());
  if (b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
  std::vector<std::string> linie = PodzielNaLinie(TekstUzytkownika(b));
  while (!linie.empty() && ObetnijBiale(linie.back()).empty()) linie.pop_back();
  return linie;
}

// Why a timetable file could not be read, in the words that start its message: what the path
// names, when it is no regular file (a folder, a named pipe or a device is opened without waiting
// and refused by the reader), else that it is missing or unreadable.
std::string CzemuNieWczytano(const std::string& sciezka) {
  const std::string w = "Wybrana ścieżka \"" + sciezka + "\" ";
  struct stat st;
  if (::stat(sciezka.c_str(), &st) != 0) return "Nie znaleziono wybranego pliku: \"" + sciezka + "\".";
  if (S_ISREG(st.st_mode)) return "Nie można odczytać wybranego pliku: \"" + sciezka + "\".";
  if (S_ISDIR(st.st_mode)) return w + "jest folderem, nie plikiem.";
  if (S_ISFIFO(st.st_mode)) return w + "jest potokiem nazwanym (FIFO), nie zwykłym plikiem.";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return w + "jest urządzeniem, nie zwykłym plikiem.";
  if (S_ISSOCK(st.st_mode)) return w + "jest gniazdem, nie zwykłym plikiem.";
  return w + "nie jest zwykłym plikiem.";
}

}  // namespace

std::optional<TBladRozkladu> TStacja::WczytajRozklad(std::vector<std::string> linie) {
  TWynikRozkladu w = CzytajRozklad(linie);
  if (!w.Rozklad) return w.Blad;
  IndeksRozkladu = std::move(w.Rozklad->Indeks);
  PociagiRozkladu = std::move(w.Rozklad->Pociagi);
  LiniePosterunkow = std::move(w.Rozklad->LiniePosterunkow);
  LinieRozkladu = std::move(linie);
  PociagowRozkladu = PociagiRozkladu.size();
  for (size_t k = 0; k < LiniePosterunkow.size(); ++k) LiniiPosterunkow[k] = LiniePosterunkow[k].size();
  return std::nullopt;
}

void TStacja::WybierzRozklad(std::vector<TKomunikat>& komunikaty, bool czasUstawiony) {
  const std::string q = "\"";
  const std::string& sciezka = Ustawienia.Rozklad;
  std::optional<std::vector<std::string>> linie;
  RozkladZewnetrzny = false;
  if (!sciezka.empty()) {
    bool zaDuzy = false;
    const std::optional<std::vector<uint8_t>> bajty = CzytajPlik(sciezka, NajwiekszyPlikRozkladu, &zaDuzy);
    if (zaDuzy) {
      // Thousands of times the built-in timetable is no timetable; reading it would only stall.
      komunikaty.push_back({TytulZewnetrznego, "Wybrany plik " + q + sciezka + q +
                                                   " jest za duży na rozkład jazdy (ponad " +
                                                   std::to_string(NajwiekszyPlikRozkladu >> 20) +
                                                   " MB). Program uruchomiony został z domyślnym "
                                                   "rozkładem jazdy."});
    } else if (!bajty) {
      komunikaty.push_back({TytulZewnetrznego, CzemuNieWczytano(sciezka) +
                                                   " Program uruchomiony został z domyślnym "
                                                   "rozkładem jazdy."});
    } else if (std::vector<std::string> l = LinieTekstuUzytkownika(*bajty); l.empty()) {
      // An empty file holds no train at all: the station would stand empty without a word.
      komunikaty.push_back({TytulZewnetrznego, "Wybrany plik " + q + sciezka + q +
                                                   " nie zawiera żadnego pociągu. Program "
                                                   "uruchomiony został z domyślnym rozkładem jazdy."});
    } else {
      linie = std::move(l);
      RozkladZewnetrzny = true;
      komunikaty.push_back(
          {TytulZewnetrznego,
           "Wczytano rozkład jazdy z zewnętrznego pliku: " + q + sciezka + q +
               (czasUstawiony ? "."
                              : ". Program uruchomiony został bez pamięci o stanie modułów i "
                                "położeniach składów.")});
    }
  }
  if (!linie) {
    if (auto tekst = TekstZasobu("ROZKLAD", {"rozkładu jazdy", "rozkład jazdy", "nie wczytano rozkładu"}))
      linie = PodzielNaLinie(*tekst);
    else
      linie.emplace();
  }
  if (auto blad = WczytajRozklad(std::move(*linie))) {
    SRK1->ZablokujPetle();
    const std::string tekst = "Błąd przy wczytywaniu rozkładu jazdy na linii " +
                              std::to_string(blad->Linia) + " (klasa wyjątku: " + q +
                              "TBladRozkladu" + q + ", komunikat: " + q + blad->Opis + q + ").";
    DodajLog("ERR", tekst);
    throw TBladRozkladuJazdy(tekst);
  }
}

void TStacja::PrzygotujUwagiRozkladu() {
  tekstyUwag_ = NumerujUwagi(PociagiRozkladu);
  uwagiRozkladu_.reset();
}

const TUwagiRozkladu& TStacja::UwagiRozkladu() {
  if (!uwagiRozkladu_) {
    auto szerokosc = [this](const std::string& s) -> int32_t {
      if (OnSzerokoscTekstuRozkladu) return OnSzerokoscTekstuRozkladu(s);
      return 7 * DlugoscZnakow(s);
    };
    uwagiRozkladu_ = ZawinUwagi(tekstyUwag_, szerokosc);
  }
  return *uwagiRozkladu_;
}

}  // namespace lumo
