#pragma once
// A sound service that writes down every call it gets, in order, as short lines:
// "dodaj zew1", "graj zew1 petla", "graj trzask raz", "zatrzymaj zew1", "glosnosc zew1 -1250".
// It can refuse chosen clips and can be made to fail (throw) on every call, as a broken sound
// system would.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Dzwiek.h"

namespace lumo {

class TNagrywajacaUslugaDzwieku : public IUslugaDzwieku {
 public:
  std::vector<std::string> Zapis;
  std::map<std::string, std::vector<uint8_t>> Klipy;  // what each added clip was given
  std::set<std::string> Odrzucane;                    // clips DodajKlip refuses
  bool Awaria = false;                                // every call throws

  bool DodajKlip(const std::string& nazwa, const TBajty& wav) override {
    Sprawdz();
    Zapis.push_back("dodaj " + nazwa);
    if (Odrzucane.count(nazwa)) return false;
    Klipy[nazwa].assign(wav.begin(), wav.end());
    return true;
  }
  void Graj(const std::string& nazwa, bool petla) override {
    Sprawdz();
    Zapis.push_back("graj " + nazwa + (petla ? " petla" : " raz"));
    if (petla) grajace_.insert(nazwa);
  }
  void Zatrzymaj(const std::string& nazwa) override {
    Sprawdz();
    Zapis.push_back("zatrzymaj " + nazwa);
    grajace_.erase(nazwa);
  }
  void UstawGlosnosc(const std::string& nazwa, int setneDb) override {
    Sprawdz();
    Zapis.push_back("glosnosc " + nazwa + " " + std::to_string(setneDb));
  }
  bool Gra(const std::string& nazwa) const override { return grajace_.count(nazwa) > 0; }

  // The lines written since the last call, taken out.
  std::vector<std::string> Zabierz() {
    std::vector<std::string> z;
    z.swap(Zapis);
    return z;
  }

 private:
  void Sprawdz() const {
    if (Awaria) throw std::runtime_error("urządzenie dźwiękowe zniknęło");
  }
  std::set<std::string> grajace_;
};

}  // namespace lumo
