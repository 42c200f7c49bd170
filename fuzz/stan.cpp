// Fuzz target: the whole state file, loaded into a station that is running. A refused file must
// leave the running simulation byte for byte as it was (once the report's own log line and
// message are taken away); an accepted one must save again to bytes that load and save again the
// same, and the loaded station must then run without harm.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/TStacja.h"
#include "fuzz/Sprawdz.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

using namespace lumo;

namespace {

struct TStanowisko {
  TStanowisko() : zasoby(LUMO_DATA_DIR) {
    UstalLosowanie(1);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby;
    k.Zegar = [this] { return teraz; };
    stacja = std::make_unique<TStacja>(std::move(k));
    stacja->FormCreate();
    Krok(100);
    plik = (std::filesystem::temp_directory_path() / ("lumo_fuzz_stan_" + std::to_string(::getpid()) + ".sav")).string();
  }
  ~TStanowisko() { std::filesystem::remove(plik); }
  void Krok(int tikow) {
    for (int i = 0; i < tikow; ++i) {
      teraz += 10;
      stacja->Krok();
    }
  }
  // Loads the bytes; on success the load's own log line is taken away. The line is there only
  // when the loaded state logs: the start states do not.
  bool Wczytaj(const std::vector<uint8_t>& dane) {
    LUMO_SPRAWDZ(ZapiszPlik(plik, dane));
    const bool ok = stacja->WczytajStanSymulacji(plik, true);
    if (ok && stacja->Ustawienia.Logowanie) {
      LUMO_SPRAWDZ(!stacja->LinieLogu.empty() &&
                   stacja->LinieLogu.back().ends_with("Wczytano stan symulacji " + plik));
      stacja->LinieLogu.pop_back();
    }
    return ok;
  }

  TZasobyKatalogu zasoby;
  int64_t teraz = 1000;
  std::unique_ptr<TStacja> stacja;
  std::string plik;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  static TStanowisko st;
  TStacja& s = *st.stacja;
  const std::vector<uint8_t> przed = s.ZapiszStan();
  const size_t logu = s.LinieLogu.size(), komunikatow = s.KolejkaKomunikatow.size();
  // A refusal is logged when the running station logs, and always queued for the user.
  const size_t liniaOdmowy = s.Ustawienia.Logowanie ? 1 : 0;
  if (!st.Wczytaj(std::vector<uint8_t>(dane, dane + rozmiar))) {
    LUMO_SPRAWDZ(!s.BladWczytania.empty());
    LUMO_SPRAWDZ(s.LinieLogu.size() == logu + liniaOdmowy && s.KolejkaKomunikatow.size() == komunikatow + 1);
    s.LinieLogu.resize(logu);
    s.KolejkaKomunikatow.pop_back();
    LUMO_SPRAWDZ(s.ZapiszStan() == przed);
    return 0;
  }
  const std::vector<uint8_t> raz = s.ZapiszStan();
  LUMO_SPRAWDZ(st.Wczytaj(raz));
  LUMO_SPRAWDZ(s.ZapiszStan() == raz);
  st.Krok(50);
  return 0;
}
