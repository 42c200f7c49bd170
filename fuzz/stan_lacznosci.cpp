// Fuzz target: the communications' sections of the state file ("numery rozkazów", "łączność",
// "archiwum rozkazów", "formularze łączności", one after another) read over a station that is
// already talking. A refused read must leave the live objects byte for byte as they were; an
// accepted one, put in place, must save again as exactly the bytes it was read from, and the
// loaded telephone, radio and orders must then run a tick without harm.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "comms/StanLacznosci.h"
#include "fuzz/Sprawdz.h"
#include "platform/Losowanie.h"
#include "tests/comms/LacznoscTestowa.h"

using namespace lumo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  UstalLosowanie(1);
  testy::TLacznoscTestowa a;
  a.telefon.KolejkujTel(5, "TW", "Testowo Wschodnie, Nowak.", "", "", false, true, false);
  a.radio.PiszRadio("TF", "12345 stój.", false);
  a.rozkazy.ZapowiedzianeO = {{"12345", 1000}};
  a.komunikaty = {{"Telefon", "Testowo Wschodnie żąda połączenia."}};
  a.numery = {1, 2, 3, 4, 5, 6};
  const std::vector<uint8_t> przed = a.Zapisz();

  TStanLacznosci stan;
  TOdczytStrumienia s(dane, rozmiar);
  bool przyjete = false;
  try {
    przyjete = stan.WczytajNumery(s) && stan.WczytajLacznosc(s, TZakresySygnalow{4, 2}) && stan.WczytajArchiwum(s) &&
               stan.WczytajFormularze(s);
  } catch (const TBladStrumienia&) {
  }
  if (!przyjete) {
    LUMO_SPRAWDZ(a.Zapisz() == przed);
    return 0;
  }
  TObiektyLacznosci o = a.Obiekty();
  stan.Zatwierdz(o);
  const std::vector<uint8_t> po = a.Zapisz();
  LUMO_SPRAWDZ(po == std::vector<uint8_t>(dane, dane + s.Pozycja()));

  a.telefon.Krok(100000);
  a.skrzynka.KrokKmPowrotu(100000);
  a.radio.Krok(100000);
  a.rozkazy.Krok(100000);
  LUMO_SPRAWDZ(a.rozkazy.ListaArchiwum().size() == static_cast<size_t>(a.rozkazy.LicznikArchiwum));
  return 0;
}
