// A worked station's state loaded back in the running simulation's place: the run goes on exactly
// as it would have without the load, so every autosave after it is the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/core/Autozapis.h"
#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "dyspozytor/Dzien.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

struct TAutozapis {
  std::vector<uint8_t> Dane;
  std::vector<std::pair<std::string, size_t>> Konce;  // each stretch and where it ends
  std::string Gdzie(size_t bajt) const {
    for (const auto& [nazwa, koniec] : Konce)
      if (bajt < koniec) return nazwa;
    return "the trailer";
  }
};

// Two hours of the busy morning from 05:00 with an autosave every 15 minutes; with `wczytaj`, the
// state saved at the end of the second autosave's tick is loaded back in the running simulation's
// place, and the run goes on at the speed it had. Answers every autosave written after that one,
// by name, with where its stretches end.
std::map<std::string, TAutozapis> DwieGodziny(bool wczytaj) {
  const fs::path katalog =
      fs::temp_directory_path() / ("lumo_autozapisy_" + std::to_string(wczytaj) + "_" + std::to_string(::getpid()));
  std::map<std::string, TAutozapis> pliki;
  {
    TDzien d(LUMO_DATA_DIR, katalog, 20240611, "1 05:00");
    TStacja& s = d.S();
    s.Ustawienia.ZapisujCo = 15;
    int zapisow = 0;
    while (d.Minuty() < 120 && !s.SRK1->PetlaZablokowana()) {
      const int32_t minuta = s.MinutaAutozapisu;
      d.Tik();
      if (s.MinutaAutozapisu == minuta) continue;
      s.DokonczZapis();
      const fs::path plik = katalog / "autozapis" / NazwaAutozapisu(s.SRK1->Czas());
      if (++zapisow > 2) {
        TAutozapis& a = pliki[plik.filename().string()];
        a.Dane = CzytajPlik(plik.string()).value_or(std::vector<uint8_t>{});
        size_t koniec = 4 + std::string_view(ZnacznikStanu).size();
        for (const TOdcinekStanu& o : OdcinkiStanu()) {
          TZapisStrumienia z;
          o.Zapisz(s, z);
          koniec += z.Rozmiar();
          a.Konce.emplace_back(o.Nazwa, koniec);
        }
      }
      if (zapisow != 2) continue;
      // The autosave was written in the middle of its tick, before the rest of the tick moved
      // the world on; the state of the tick's end is saved beside it, in both runs alike.
      const std::string plikKonca = (katalog / "koniec_tiku.sav").string();
      s.ZapiszStanSymulacji(plikKonca);
      if (!wczytaj) continue;
      const int pozycja = s.TrackBar1.Pozycja();
      EXPECT_TRUE(s.WczytajStanSymulacji(plikKonca, true)) << s.BladWczytania;
      // What the load adds of its own: its log line and the speed a loaded file starts at.
      s.LinieLogu.pop_back();
      s.TrackBar1.UstawPozycje(pozycja);
    }
    EXPECT_FALSE(s.SRK1->PetlaZablokowana());
  }
  ZwolnijLosowanie();
  return pliki;
}

TEST(Autozapisy, RunLoadedBackFromItsOwnStateGoesOnAsTheOneNotReloaded) {
  const std::map<std::string, TAutozapis> bez = DwieGodziny(false);
  const std::map<std::string, TAutozapis> zWczytaniem = DwieGodziny(true);
  ASSERT_EQ(bez.size(), 6u);  // 05:45 .. 07:00
  ASSERT_EQ(zWczytaniem.size(), bez.size());
  for (const auto& [nazwa, a] : bez) {
    ASSERT_TRUE(zWczytaniem.count(nazwa)) << nazwa;
    const std::vector<uint8_t>& dane = a.Dane;
    const std::vector<uint8_t>& drugi = zWczytaniem.at(nazwa).Dane;
    size_t i = 0;
    while (i < dane.size() && i < drugi.size() && dane[i] == drugi[i]) ++i;
    std::string gdzie;
    for (size_t j = i; j < std::min(dane.size(), drugi.size()); ++j)
      if (dane[j] != drugi[j] && gdzie.find(a.Gdzie(j)) == std::string::npos) gdzie += " " + a.Gdzie(j);
    EXPECT_TRUE(dane == drugi) << nazwa << " differs from byte " << i << " of " << dane.size() << ", in" << gdzie;
  }
}

// An autosave loaded in the running simulation's place holds all it was saved with: saved again
// at once, it is the same file byte for byte, once the two things the load gives of its own are
// put back (the speed a loaded file starts at and the load's log line).
TEST(Autozapisy, AnAutosaveLoadedBackSavesTheSameBytes) {
  const fs::path katalog = fs::temp_directory_path() / ("lumo_autozapis_wstecz_" + std::to_string(::getpid()));
  {
    TDzien d(LUMO_DATA_DIR, katalog, 20240611, "1 05:00");
    TStacja& s = d.S();
    s.Ustawienia.ZapisujCo = 15;
    int zapisow = 0;
    while (zapisow < 2 && d.Minuty() < 40 && !s.SRK1->PetlaZablokowana()) {
      const int32_t minuta = s.MinutaAutozapisu;
      d.Tik();
      zapisow += s.MinutaAutozapisu != minuta;
    }
    ASSERT_EQ(zapisow, 2);
    s.DokonczZapis();
    const std::string plik = (katalog / "autozapis" / NazwaAutozapisu(s.SRK1->Czas())).string();
    const std::vector<uint8_t> zapisany = CzytajPlik(plik).value_or(std::vector<uint8_t>{});
    // The running simulation has gone on past the autosave by the rest of its tick.
    ASSERT_NE(s.ZapiszStan(), zapisany);
    const int pozycja = s.TrackBar1.Pozycja();
    ASSERT_TRUE(s.WczytajStanSymulacji(plik, true)) << s.BladWczytania;
    EXPECT_NE(s.TrackBar1.Pozycja(), pozycja);
    s.TrackBar1.UstawPozycje(pozycja);
    ASSERT_NE(s.LinieLogu.back().find("Wczytano stan symulacji"), std::string::npos);
    s.LinieLogu.pop_back();
    EXPECT_TRUE(s.ZapiszStan() == zapisany);
  }
  ZwolnijLosowanie();
}

}  // namespace
}  // namespace lumo
