// The host's panels: their creation as the window describes them, their layout texts at
// start-up, their ticks in the main procedure and the fault level's bulb chance.
#include <cmath>

#include "app/core/TStacja.h"
#include "panel/Pulpit.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {

void TStacja::TUsuwaczPulpitu::operator()(TPulpit* p) const { delete p; }

void TStacja::UtworzPulpity() {
  Pulpit.reset(new TPulpit);
  PulpitTel.reset(new TPulpit);
  PulpitRadio.reset(new TPulpit);
  erp5p.reset(new TPulpit);
  Pulpit->PrUst = 5e-05f;
  PulpitTel->DwaNaraz = false;
  PulpitRadio->DwaNaraz = false;
}

bool TStacja::WczytajPanel(TPulpit& panel, const char* zasob, std::vector<TKomunikat>& komunikaty) {
  auto tekst = konfiguracja_.Zasoby->CzytajTekst(zasob);
  if (!tekst) {
    DodajLog("APP", std::string("Brak wbudowanego układu pulpitu „") + zasob + "”: pulpit pozostał pusty.");
    return false;
  }
  try {
    panel.WczytajUklad(PodzielNaLinie(*tekst), "");
    return true;
  } catch (const TBladUkladu& e) {
    // The panel is left as it was; the program goes on without it.
    std::string opis = std::string("Nie można wczytać układu pulpitu „") + zasob + "”: " + e.what();
    DodajLog("ERR", opis);
    komunikaty.push_back({"Pulpit", opis});
    return false;
  }
}

void TStacja::WczytajPulpity(std::vector<TKomunikat>& komunikaty) {
  WczytajPanel(*PulpitTel, "KTE", komunikaty);
  // (The radio's shortest call tone is set here once the radio exists.)
  if (WczytajPanel(*PulpitRadio, "RADIO", komunikaty)) {
    // The radio set's keyed background areas take the colour of the window's buttons.
    Bitmap24& tlo = PulpitRadio->Tlo();
    for (int y = 0; y < tlo.Wysokosc(); ++y)
      for (int x = 0; x < tlo.Szerokosc(); ++x)
        if (tlo.Piksel(x, y) == KolorRGB(0, 255, 128)) tlo.UstawPiksel(x, y, KolorPowierzchniPrzycisku);
    PulpitRadio->ZaznaczOdswiezenie();
  }
  // The crossing monitoring panel; the interlocking prepares its lamps once it exists.
  WczytajPanel(*erp5p, "ERP5", komunikaty);
  if (auto szd = konfiguracja_.Zasoby->Czytaj("SZD")) {
    std::optional<Bitmap24> obraz;
    if (konfiguracja_.DekodujObraz) obraz = konfiguracja_.DekodujObraz(*szd);
    if (obraz)
      Pulpit->UstawPodswSz(*obraz);
    else
      DodajLog("ERR", "Nie można odczytać obrazu „SZD”.");
  }
  WczytajPanel(*Pulpit, "PULPIT", komunikaty);
}

void TStacja::OdswiezPulpity(int32_t dt, double czas) {
  Pulpit->Odswiez(dt, czas);
  PulpitRadio->Odswiez(dt, czas);
  PulpitTel->Odswiez(dt, czas);
}

void TStacja::UstawUsterki(int64_t poziom) {
  Ustawienia.Usterki = PrzytnijPoziom(poziom);
  ZmianaPoziomow();
  Pulpit->PrUst = static_cast<float>(std::pow(Ustawienia.Usterki / 5.0, 3) * 0.000025);
}

}  // namespace lumo
