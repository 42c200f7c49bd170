#pragma once
// The station as a radio sees it, when nothing it asks matters to a test: the clock "10:00", the
// page "Łączność" shown, no sound, no notices, no focus, no signal given.
#include <string>

#include "comms/Radio.h"

namespace lumo::testy {

class TCichaStacjaRadia : public IStacjaRadia {
 public:
  std::string CzasTekst() override { return "10:00"; }
  void ObnizTempoDoX1() override {}
  bool StronaLacznosciWidoczna() override { return true; }
  void DodajKomunikat(const std::string&, const std::string&) override {}
  void GrajDzwiek(int) override {}
  void ZatrzymajDzwiek(int) override {}
  bool FokusNumeruRadia() override { return false; }
  bool PytajONazweSygnalu(std::string&) override { return false; }
};

}  // namespace lumo::testy
