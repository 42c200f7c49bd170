#pragma once
// Trains with drivers on the built-in layout, shared by the engine's run-trace test and its
// benchmarks: the engine on a fake clock stepped as at speed x100 (ticks of 1000 simulated ms,
// four sub-steps of 250 ms), trains spread over the longer visible tracks, and the light and arm
// signals set through the engine's own operations.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo::testy {

class TRuchUTR {
 public:
  enum class Rodzaj {
    Mieszany,  // a mix: trains running and standing, diesel and electric, both directions
    WRuchu,    // every signal at proceed, every train running at 60 km/h
    Stojace,   // every signal at stop, every train standing with no target speed
  };

  // The layout read, n trains placed, the signals set; Tempo 100.
  TRuchUTR(int pociagi, Rodzaj rodzaj) : rodzaj_(rodzaj) {
    static const std::vector<std::string> linie = [] {
      TZasobyKatalogu zasoby(LUMO_DATA_DIR);
      const auto tekst = zasoby.CzytajTekst("UTR");
      return tekst ? PodzielNaLinie(*tekst) : std::vector<std::string>();
    }();
    srk = std::make_unique<TSRK>([this] { return zegar; });
    srk->WczytajUklad(linie);
    UstawSygnaly(0);
    // Let the signals take their indications before the trains come.
    srk->Tempo = 1.0f;
    zegar += 10;
    srk->Krok();

    std::vector<int32_t> tory;
    for (int32_t i = 0; i < static_cast<int32_t>(srk->FTory.size()); ++i)
      if (srk->FTory[i].Dlugosc >= 100.0f && srk->FTory[i].Warstwa >= 0) tory.push_back(i);
    // The longest first: the open lines, where a train runs on for minutes.
    std::stable_sort(tory.begin(), tory.end(), [&](int32_t a, int32_t b) {
      return srk->FTory[a].Dlugosc > srk->FTory[b].Dlugosc;
    });
    for (int k = 0; k < pociagi && !tory.empty(); ++k) {
      // Spread over the tracks; with more trains than tracks a track takes a second train at
      // its other end.
      const size_t i = static_cast<size_t>(k) % tory.size();
      const int32_t tor = tory[i];
      const bool drugi = static_cast<size_t>(k) >= tory.size();
      const float dl = srk->FTory[tor].Dlugosc;
      float v = 60, vZadana = 60;
      bool odwrotnie = false;
      std::string sklad = "SM42,4,1,w,4,0,w,4,0,w,4,0";
      if (rodzaj_ == Rodzaj::Stojace) {
        v = vZadana = 0;
      } else if (rodzaj_ == Rodzaj::Mieszany) {
        vZadana = 40.0f + 20.0f * static_cast<float>(k % 3);
        v = k % 4 == 3 ? 0.0f : vZadana;
        if (k % 4 == 3) vZadana = 0;
        odwrotnie = k % 2 == 1;
        if (k % 3 == 2 && srk->FTory[tor].Czarny) sklad = "EN57,4,2,EN57,4,2,EN57,4,2";
      }
      const float pozycja = drugi ? std::max(5.0f, dl - 90.0f) : std::min(85.0f, dl - 5.0f);
      srk->DodajSklad("P" + std::to_string(k), sklad, "", "", tor, pozycja, odwrotnie, false,
                      false, v, vZadana, -1);
    }
    srk->Tempo = 100.0f;
  }

  // One tick of 10 real ms: 1000 simulated ms at x100.
  void Tik() {
    zegar += 10;
    srk->Krok();
  }

  // The signals' indications in phase faza: in the mixed run a changing two thirds of the light
  // signals and half of the arm signals clear, the rest stand at stop.
  void UstawSygnaly(int faza) {
    for (int32_t i = 0; i < static_cast<int32_t>(srk->FSygnalySw.size()); ++i) {
      bool wolna = rodzaj_ == Rodzaj::WRuchu;
      if (rodzaj_ == Rodzaj::Mieszany) wolna = (i * 7 + faza) % 3 != 0;
      srk->UstawParametrySw(i, true, wolna, false, false, false, wolna, false, false, false,
                            false, 1, -1);
    }
    for (int32_t i = 0; i < static_cast<int32_t>(srk->FSygnalyKs.size()); ++i) {
      bool wolna = rodzaj_ == Rodzaj::WRuchu;
      if (rodzaj_ == Rodzaj::Mieszany) wolna = (i + faza) % 2 == 0;
      srk->UstawKs(i, wolna ? 1 : 0, 0);
    }
  }

  int64_t zegar = 0;
  std::unique_ptr<TSRK> srk;

 private:
  Rodzaj rodzaj_;
};

}  // namespace lumo::testy
