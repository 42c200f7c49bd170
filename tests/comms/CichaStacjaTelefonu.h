#pragma once
// The station as the telephone and the phone box see it, when nothing it asks matters to a test:
// the clock at 10:00, no sound, no lamps, no notices, the settings as the program starts with
// them, the surname "Kowalski" and no post on any line.
#include <string>

#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "platform/Czas.h"

namespace lumo::testy {

class TCichaStacjaTelefonu : public IStacjaTelefonu, public IStacjaSkrzynki {
 public:
  double Czas() override { return KodujCzas(10, 0, 0); }
  void ObnizTempo() override {}
  void GrajDzwiek(int) override {}
  void ZatrzymajDzwiek(int) override {}
  void MigajLampka(int) override {}
  void ZapalLampke(int) override {}
  void ZgasLampke(int) override {}
  bool PowiadomOWywolaniu() override { return false; }
  void DodajKomunikat(const std::string&, const std::string&) override {}
  void Dzwon(int) override {}
  bool BezPowtTel() override { return false; }
  bool BezTelKoniec() override { return false; }
  void DodajLog(const std::string&, const std::string&) override {}
  bool PotwTel() override { return true; }
  std::string Nazwisko() override { return "Kowalski"; }
  TPostR* PostLinii(int) override { return nullptr; }
};

}  // namespace lumo::testy
