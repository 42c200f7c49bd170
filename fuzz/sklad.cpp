// The consist text of a train (vehicle name, axle count, kind; repeated) and the written-order
// text that may come with it, on a small fixed layout: the first line of the input is the
// consist, the rest the order. A consist that cannot be read adds no train; one that can is
// added whole, re-railed and removed again, leaving the circuits empty.
#include <string>

#include "engine/TSRK.h"
#include "fuzz/Sprawdz.h"

using namespace lumo;

namespace {

// A straight line of three tracks on their own circuits, with a boundary at its far end.
const std::vector<std::string> Uklad = {
    "track 100 0 66.6666667 0 33.3333333 0 0 0 0 -1 0 0",
    "track 100 0 110 0 120 0 130 0 1 -1 0 0",
    "track 130 0 140 0 150 0 160 0 2 -1 0 1",
    "boundary 0 -1 0",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  const std::string wejscie(reinterpret_cast<const char*>(dane), rozmiar);
  const size_t konic = wejscie.find('\n');
  const std::string sklad = wejscie.substr(0, konic);
  const std::string rozkaz = konic == std::string::npos ? "" : wejscie.substr(konic + 1);

  TSRK srk{[] { return int64_t{0}; }};
  srk.WczytajUklad(Uklad);
  int zajete = 0;
  srk.OnZmianaIt = [&zajete](TSRK*, int32_t, bool wolna) { zajete += wolna ? -1 : 1; };

  const int32_t n = srk.WprowadzSklad("F", sklad, "", "", rozkaz, !rozkaz.empty(), false, false,
                                      false, 0, 10.0f, 10.0f, -1.0f);
  LUMO_SPRAWDZ(n == -1 || n == 0);
  LUMO_SPRAWDZ(srk.LiczbaSkladow() == (n == 0 ? 1 : 0));
  if (n == 0) {
    LUMO_SPRAWDZ(zajete > 0);
    LUMO_SPRAWDZ(srk.NazwaSkladu(n) == "F");
    srk.ObliczVmax(n);
    srk.WkolejSklad(n);
    srk.UsunSklad(n);
  }
  LUMO_SPRAWDZ(srk.LiczbaSkladow() == 0);
  LUMO_SPRAWDZ(zajete == 0);

  // A vehicle name with its driver suffix, numbered for each kind of order.
  for (int32_t rodzaj = 0; rodzaj < 4; ++rodzaj) {
    std::string nowa, nazwisko, odpowiedz;
    int32_t numer = -1;
    TSRK::MaszynistaRozkaz(sklad, rodzaj, nowa, nazwisko, numer, odpowiedz);
    LUMO_SPRAWDZ(TSRK::NazwaPojazdu(nowa) == TSRK::NazwaPojazdu(sklad));
  }
  return 0;
}
