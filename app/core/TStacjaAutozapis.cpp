// The host's saves made without the user: the autosave every few simulated minutes and the start
// file of the start-file creation mode (section "autozapis" of the main procedure).
#include <algorithm>
#include <filesystem>

#include "app/core/Autozapis.h"
#include "app/core/Foldery.h"
#include "app/core/TStacja.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Pliki.h"

namespace lumo {

std::string TStacja::PlikZapisu(const std::string& nazwa) const {
  const std::string& folder = konfiguracja_.FolderZapisow;
  return folder.empty() ? nazwa : (std::filesystem::path(folder) / nazwa).string();
}

std::string TStacja::FolderAutozapisu() const { return PlikZapisu("autozapis"); }

void TStacja::ZapamietajMinuteAutozapisu() {
  MinutaAutozapisu = MinutaTygodnia(SRK1->Czas());
  AutozapisOdlozony = false;
}

void TStacja::SekcjaAutozapis(int32_t dt) {
  // The autosave handed to the disk in an earlier tick: its failure is told now.
  OdbierzZapisWTle();
  const double czas = SRK1->Czas();
  const int32_t minuta = MinutaTygodnia(czas);
  if (Ustawienia.ZapisujCo <= 0) AutozapisOdlozony = false;
  const bool nalezny = AutozapisOdlozony || AutozapisNalezny(Ustawienia.ZapisujCo, minuta, MinutaAutozapisu);
  if (nalezny && ZapisWToku()) {
    // The disk has not yet taken the autosave before (one that stopped answering, a share gone
    // away): the tick does not wait for it. This one is taken at the first tick after that
    // write, with the state of its moment; those falling due meanwhile add nothing to it.
    MinutaAutozapisu = minuta;
    if (!AutozapisOdlozony) DodajLog("APP", "Autozapis odłożony: zapis do pliku „" + plikZapisuWTle_ + "” jeszcze trwa.");
    AutozapisOdlozony = true;
  } else if (nalezny) {
    AutozapisOdlozony = false;
    MinutaAutozapisu = minuta;
    const std::string folder = FolderAutozapisu();
    // The folder is made here once; after that the writer sees to it beside the tick (it may
    // have been removed since), and tells in a later tick when it could not make it.
    if (AutozapisUporzadkowany || UtworzFolder(folder)) {
      // An earlier run killed while it saved left its temporary files here; an autosave's name
      // comes again only a day later, so they are looked for at this run's first autosave.
      if (!AutozapisUporzadkowany) UsunPorzuconeTymczasowe(folder);
      AutozapisUporzadkowany = true;
      ZapiszSamoczynnieWTle((std::filesystem::path(folder) / NazwaAutozapisu(czas)).string(), "Autozapis", folder);
    } else {
      WylaczAutozapisBezFolderu();
    }
  }

  if (CzasZapisuStartowego == -1.0) return;
  ZblizDoCeluStartowego(czas);
  if (!CelOsiagniety(czas - dt / MsNaDobe, czas, CzasZapisuStartowego)) return;
  // The shift taken over starts with a clean telephone form, at real time.
  Telefon->Edit1.Tekst.clear();
  SkrzynkaTel->Edit2 = CzasTekst();
  SkrzynkaTel->Edit3.clear();
  SkrzynkaTel->Edit4.clear();
  TrackBar1.UstawPozycje(PozycjaTempaX1);
  const std::string nazwa = NazwaStartowa(czas) + ".sav";
  if (!konfiguracja_.FolderZapisow.empty()) UtworzFolder(konfiguracja_.FolderZapisow);
  // A failure leaves the mode on, to meet its moment again next week.
  if (!ZapiszSamoczynnie(PlikZapisu(nazwa), "Tworzenie pliku startowego")) return;
  CzasZapisuStartowego = -1.0;
  DodajKomunikat("Tworzenie pliku startowego", "Zapisano stan do pliku " + nazwa + ".");
}

// A save the user did not ask for that cannot be written (a full disk, a folder without rights)
// costs that one file and never the running simulation: the file of that name stays as it was,
// the failure is logged, and the user is told once until a save works again, so a disk that
// stays full does not bury him in the same message every few minutes.
void TStacja::WylaczAutozapisBezFolderu() {
  AutozapisUporzadkowany = false;
  DodajLog("ERR", "Nie można utworzyć katalogu autozapis.");
  // Told as any failed save is: an unticked box alone would leave the user believing his shift
  // is being saved. Once, since nothing more is attempted until he switches autosave on again.
  DodajKomunikat("Autozapis", "Nie można utworzyć katalogu „" + FolderAutozapisu() +
                                  "”; autozapis wyłączono. Symulacja działa dalej.");
  Ustawienia.ZapisujCo = 0;
  if (OnWylaczonoAutozapis) OnWylaczonoAutozapis();
}

bool TStacja::ZapiszSamoczynnie(const std::string& plik, const std::string& tytul) {
  try {
    ZapiszStanSymulacji(plik);
  } catch (const TBladZapisuStanu& e) {
    return PrzyjmijZapisSamoczynny(e.what(), tytul);
  }
  return PrzyjmijZapisSamoczynny("", tytul);
}

bool TStacja::PrzyjmijZapisSamoczynny(const std::string& blad, const std::string& tytul) {
  if (!blad.empty()) {
    DodajLog("ERR", blad);
    if (!ZapisSamoczynnyZawiodl) DodajKomunikat(tytul, blad + " Symulacja działa dalej.");
    ZapisSamoczynnyZawiodl = true;
    return false;
  }
  ZapisSamoczynnyZawiodl = false;
  return true;
}

void TStacja::ZblizDoCeluStartowego(double czas) {
  // The slider's change sets the engine's speed at once, so one tick may come down several steps.
  for (const TProgZblizania& p : ProgiZblizania)
    if (SRK1->Tempo > p.PonadTempo && CelBlisko(czas, CzasZapisuStartowego, p.Sekund / 86400.0))
      TrackBar1.UstawPozycje(std::min(TrackBar1.Pozycja(), p.Pozycja));
}

}  // namespace lumo
