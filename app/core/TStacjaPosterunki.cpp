// The host's neighbouring posts: created with the scenario's properties, handed their timetable
// lines, logging under their own categories and stepped with the simulated clock in the main
// procedure's section "AI". Their queries are left unanswered until the line blocks and the
// telephone answer them, so the posts use their own defaults.
#include "app/core/TStacja.h"
#include "posts/PostRPosterunki.h"
#include "posts/TPostR.h"

namespace lumo {

void TStacja::UtworzPosterunki() {
  std::unique_ptr<TPostR>* posterunki[] = {&Wilamowice, &VEZUZU, &TestowoW, &TestowoZ};
  for (size_t i = 0; i < PosterunkiStacji.size(); ++i) {
    const TOpisPosterunku& opis = PosterunkiStacji[i];
    auto p = std::make_unique<TPostR>();
    UstawPosterunek(*p, opis);
    const std::string kategoria(opis.Kategoria);
    p->OnLog = [this, kategoria](TPostR*, const std::string& msg) { DodajLog(kategoria, msg); };
    *posterunki[i] = std::move(p);
  }
}

std::array<TPostR*, 4> TStacja::Posterunki() const {
  return {Wilamowice.get(), VEZUZU.get(), TestowoW.get(), TestowoZ.get()};
}

void TStacja::WczytajRozkladyPosterunkow(
    const std::function<std::vector<std::string>(const std::string& kod)>& linie) {
  const auto posterunki = Posterunki();
  for (size_t i = 0; i < PosterunkiStacji.size(); ++i)
    posterunki[i]->WczytajRozklad(linie(std::string(PosterunkiStacji[i].Kod)), "");
}

void TStacja::KrokPosterunkow(double czas) {
  for (TPostR* p : Posterunki()) p->Krok(czas);
}

}  // namespace lumo
