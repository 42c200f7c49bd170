// The host's panels: their creation as the window describes them, their pictures and layout
// texts at start-up, their ticks in the main procedure and the fault level's bulb chance.
#include <cmath>
#include <utility>

#include "app/core/TStacja.h"
#include "comms/Radio.h"
#include "panel/Pulpit.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {

void TStacja::UtworzPulpity() {
  Pulpit = std::make_unique<TPulpit>();
  PulpitTel = std::make_unique<TPulpit>();
  PulpitRadio = std::make_unique<TPulpit>();
  erp5p = std::make_unique<TPulpit>();
  Pulpit->PrUst = 5e-05f;
  PulpitTel->DwaNaraz = false;
  PulpitRadio->DwaNaraz = false;
}

bool TStacja::WczytajPanel(TPulpit& panel, const char* zasob, std::vector<TKomunikat>& komunikaty) {
  auto tekst = TekstZasobu(zasob, RodzajUkladuPulpitu);
  if (!tekst) return false;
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

std::optional<Bitmap24> TStacja::ObrazZasobu(const char* nazwa) {
  // Without a decoder (the headless host) the panels go without pictures, silently.
  if (!konfiguracja_.DekodujObraz) return std::nullopt;
  const auto bajty = konfiguracja_.Zasoby->CzytajBajty(nazwa);
  if (!bajty) {
    DodajLog("APP", std::string("Brak wbudowanego obrazu „") + nazwa + "”: pulpit pokazany bez niego.");
    return std::nullopt;
  }
  auto obraz = konfiguracja_.DekodujObraz(*bajty);
  if (!obraz) DodajLog("ERR", std::string("Nie można odczytać obrazu „") + nazwa + "”.");
  return obraz;
}

namespace {

// The pictures a panel is drawn from, by their resource names, and its key lighting (decoded
// once for the panels that share it); null: the panel has none.
struct TObrazyPanelu {
  const char* Tlo;
  const char* Dodatki;
  const std::optional<Bitmap24>* PodswKn;
};

}  // namespace

void TStacja::WczytajPulpity(std::vector<TKomunikat>& komunikaty) {
  // Every panel carries the seal sheet and the two hands; they are read once.
  const auto plomby = ObrazZasobu("PLOMBY");
  const auto rekaPchnij = ObrazZasobu("BHANDPUSH");
  const auto rekaCiagnij = ObrazZasobu("BHANDPULL");
  const auto podswKn = ObrazZasobu("PODSWKN");
  // The pictures go in before the layout text: the text's buttons and gauges keep the clean
  // background under them.
  auto obrazy = [&](TPulpit& panel, const TObrazyPanelu& o) {
    if (plomby) panel.UstawPlomby(*plomby);
    if (rekaPchnij) panel.UstawBHandPush(*rekaPchnij);
    if (rekaCiagnij) panel.UstawBHandPull(*rekaCiagnij);
    // Each panel's own pictures are handed over, not copied.
    if (auto b = ObrazZasobu(o.Tlo)) panel.UstawTlo(std::move(*b));
    if (auto b = ObrazZasobu(o.Dodatki)) panel.UstawDodatki(std::move(*b));
    if (o.PodswKn && *o.PodswKn) panel.UstawPodswKn(**o.PodswKn);
  };

  obrazy(*PulpitTel, {"KTE_TLO", "KTE_DODATKI", nullptr});
  WczytajPanel(*PulpitTel, "KTE", komunikaty);
  Radio->CzasZew = 2000;
  obrazy(*PulpitRadio, {"RADIO_TLO", "RADIO_DODATKI", nullptr});
  if (WczytajPanel(*PulpitRadio, "RADIO", komunikaty)) {
    // The radio set's keyed background areas take the colour of the window's buttons.
    Bitmap24& tlo = PulpitRadio->Tlo();
    for (int y = 0; y < tlo.Wysokosc(); ++y)
      for (int x = 0; x < tlo.Szerokosc(); ++x)
        if (tlo.Piksel(x, y) == KolorRGB(0, 255, 128)) tlo.UstawPiksel(x, y, KolorPowierzchniPrzycisku);
    PulpitRadio->ZaznaczOdswiezenie();
  }
  // The crossing monitoring panel, prepared with its record.
  obrazy(*erp5p, {"ERP5_TLO", "ERP5_DODATKI", &podswKn});
  PrzygotujPanelUZK(komunikaty);
  obrazy(*Pulpit, {"PULPIT_TLO", "PULPIT_DODATKI", &podswKn});
  if (auto szd = ObrazZasobu("SZD")) Pulpit->UstawPodswSz(std::move(*szd));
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
