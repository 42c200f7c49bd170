#pragma once
// The station's handlers of the automatic level crossing at km 69.708 and of its monitoring
// panel: the crossing drives and asks about its road signals in the engine and reports to the
// monitoring record; the panel's buttons acknowledge a fault, test the fault lamp and switch the
// bell.
#include <cstdint>
#include <functional>

namespace lumo {

class TSRK;
class TPulpit;
class TSSP;
struct TRaportUZK;
struct TStanUZK;

class TObslugaPrzejazdu {
 public:
  // The panel's buttons and animations.
  enum : int { PrzyciskW = 0, PrzyciskU = 1, PrzyciskWD = 2, PrzyciskOD = 3 };
  enum : int { AnimacjaD = 0, AnimacjaW = 1, AnimacjaU = 2 };

  TObslugaPrzejazdu(TSRK& srk, TPulpit& erp5p, TStanUZK& stan, TSSP& km69708);

  // Assigns the crossing's and the panel's events to the handlers below.
  void Podlacz();

  // The crossing.
  bool KM_69_708SprSygnDrog(TSSP* sender, int32_t n);
  bool KM_69_708SprUsterkaSDA(TSSP* sender, int32_t n);
  bool KM_69_708SprUsterkaSDB(TSSP* sender, int32_t n);
  void KM_69_708SterSD(TSSP* sender, int32_t n, bool zmk);
  void KM_69_708UZK(TSSP* sender, const TRaportUZK& r);

  // The panel.
  void WcisnietoERP(TPulpit* sender, int n);
  void ZwolnionoERP(TPulpit* sender, int n);

  // A random fault trial with chance p (unassigned: never) and the faults list shown anew.
  std::function<bool(float p)> OnLosujUsterke;
  std::function<void()> OnOdswiezUsterki;

 private:
  TSRK& SRK1;
  TPulpit& erp5p;
  TStanUZK& StanUZK;
  TSSP& KM_69_708;
};

}  // namespace lumo
