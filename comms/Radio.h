#pragma once
// The train radio of the station: the radio set "RADIO" (three buttons, four lamps, the call tones
// ZEW1 and ZEW3 and the ALARM), the radio log with its speaking times, the trains in radio
// contact, the drivers who call from their call points when they stand at a signal at stop, the
// drivers' answers and reports, and the dispatcher's twelve command buttons. All of it is plain
// data run by the main procedure's section "radiotelefon"; the window shows the log and the number
// field and forwards the buttons.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comms/FrazyRadiowe.h"
#include "platform/LinieZapisu.h"

namespace lumo {

class TSRK;
class TPulpit;

// A train in radio contact, or an announced written order: a name and the ms it has left.
struct TStrInt {
  std::string Nazwa;
  int32_t Czas = 0;
};

// A radio call point: a train that passes the engine's reporting point `Punkt` towards the
// station is registered here; when it then stands at the signal `SygnalPunktu` at stop, its driver
// calls and asks for it.
struct TPunktZgloszenia {
  int32_t Punkt = -1;
  int32_t SygnalPunktu = -1;  // engine index among the light signals, or the arm signals
  // 0 idle; > 0 ms until the driver speaks; < 0 ms until he sends a call tone (counted up).
  int32_t Odliczanie = 0;
  std::string NumerPociagu;  // the registered train; empty: none
  std::string NazwaSygnalu;  // the signal's name as the driver says it
  bool Ksztaltowy = false;   // an arm or disc signal
  bool PodwojnyZew = false;  // the driver's call tone is sent twice
  bool Zawsze = false;       // armed whatever the signal shows; the driver asks for a radio check
};

// One line of the radio log: its text, how many characters from its start are bold, and whether
// the whole line is red. An empty line separates conversations.
struct TLiniaRadia {
  std::string Tekst;
  int32_t Pogrubione = 0;  // characters in bold from the start: the time stamp and the speaker
  bool Czerwona = false;   // the ALARM line
  friend bool operator==(const TLiniaRadia&, const TLiniaRadia&) = default;
};
// A line as the log's plain text keeps it (the state file), with its marks found again.
TLiniaRadia LiniaRadiaZTekstu(std::string tekst);

// Buttons and lamps of the radio set (panel "RADIO").
enum TPrzyciskPulpituRadia : int { prAlarm = 0, prZew1 = 1, prZew3 = 2 };
enum TLampaRadia : int { lrLed1 = 0, lrNadOdb = 1, lrAlarm = 2, lrZew = 3 };
// Clips of the station's wave list the radio plays.
enum TFalaRadia : int { frZew1 = 0, frZew2 = 1, frZew3 = 2, frAlarm = 3, frTrzask = 4 };

// What the radio needs of the rest of the station; the host answers.
class IStacjaRadia {
 public:
  virtual ~IStacjaRadia() = default;
  // The simulated clock as "HH:MM".
  virtual std::string CzasTekst() = 0;
  virtual void ObnizTempoDoX1() = 0;
  // The page "Łączność" is the one shown (a notice box is then not needed).
  virtual bool StronaLacznosciWidoczna() = 0;
  virtual void DodajKomunikat(const std::string& tytul, const std::string& tekst) = 0;
  virtual void GrajDzwiek(int n) = 0;
  virtual void ZatrzymajDzwiek(int n) = 0;
  // The radio number field has the input focus (it is then not written over).
  virtual bool FokusNumeruRadia() = 0;
  // The one-field dialog captioned "Nazwa sygnalizatora:"; true when "OK" confirmed it.
  virtual bool PytajONazweSygnalu(std::string& nazwa) = 0;
};

class TRadio {
 public:
  TRadio(TSRK& srk, TPulpit& pulpit, IStacjaRadia& stacja) : srk_(srk), pulpit_(pulpit), stacja_(stacja) {}

  // Assigns the twelve engine events of the drivers' radio reports to their handlers.
  void Podlacz();

  // ---- The radio set ---------------------------------------------------------------------
  int32_t CzasMowyDyzurnego = 0;   // > 0 while the dispatcher's last phrase is spoken
  int32_t CzasMowyMaszynisty = 0;  // > 0 while a driver's phrase is spoken
  // 0 none; > 0 ZEW1 sounding, counted down to 0; < 0 ZEW3, counted up to 0.
  int32_t StanZew = 0;
  // A driver's call: > 20000 closing pause, 10001..20000 pause before a second tone, 1..10000 the
  // tone, < 0 the first tone of a double call, 0 idle.
  int32_t ZewMaszynisty = 0;
  int32_t CzasZew = 2000;   // the shortest call tone
  int32_t StanAlarmu = 0;   // 0 off; 1100 on, counted down to 1 and held there
  int32_t CiszaRadia = 0;   // radio silence; at 0 an empty line closes the conversation
  std::vector<TStrInt> KontaktyRadiowe;
  std::vector<TPunktZgloszenia> PunktyZgloszen;

  // The radio log and the radio number field (what the dispatcher typed).
  TLinieZapisu<TLiniaRadia> Log;
  std::string NumerRadia;
  // The log or the number field changed.
  std::function<void()> OnZmiana;

  // A radio-panel button was pressed.
  void PulpitRadioWcisn(int n);
  void LampkiRadia(bool nadawanie, bool odbior);
  // One radio line of speaker `kto` ("TF" the dispatcher, a train's name a driver, empty the
  // ALARM line); with `powiadom` the speed comes down to x1 and, off the page "Łączność", the
  // user gets a notice.
  void PiszRadio(const std::string& kto, const std::string& tekst, bool powiadom);
  // The train called by number joins the radio contacts (under its own name).
  void RozmowaRadio(const std::string& numer);
  // "Czy na pewno wyczyścić okno rozmowy radiotelefonu?" answered yes.
  void WyczyscLog();

  // ---- The dispatcher's buttons ----------------------------------------------------------
  void Polecenie(TPolecenieRadia k);

  // ---- Call points -----------------------------------------------------------------------
  // Whether the signal lets the train pass: a proceed or substitute aspect.
  bool SygnalZezwala(int32_t sygnal, bool ksztaltowy) const;
  // A train passes reporting point n at speed v under the number `numer`; `rozkladowy`: the number
  // is a timetable train's. Arms the idle call points of that point for a train the dispatcher
  // is not in radio contact with.
  void UzbrojPunkty(int32_t n, float v, const std::string& numer, bool rozkladowy);
  bool WKontakcie(const std::string& nazwa) const;

  // ---- The section "radiotelefon" of the main procedure ----------------------------------
  void Krok(int32_t dt);

  // ---- The drivers' reports (the engine's events) -----------------------------------------
  void SRK1ZglosRadio(TSRK*, int32_t n);
  void SRK1PotwRadio(TSRK*, int32_t n);
  void SRK1PowtorzRadio(TSRK*, int32_t n, const std::string& tresc);
  void SRK1MoznaDyktowac(TSRK*, int32_t n);
  void SRK1MoznaPodawacSz(TSRK*, int32_t n);
  void SRK1KoniecSieci(TSRK*, int32_t n);
  void SRK1ZglosWykol(TSRK*, int32_t n);
  void SRK1ZglosRadioStop(TSRK*, int32_t n);
  void SRK1Ciemny(TSRK*, int32_t n, const std::string& sem);
  void SRK1Wygasl(TSRK*, int32_t n, const std::string& sem);
  void SRK1Gotow(TSRK*, int32_t n);
  void SRK1Defekt(TSRK*, int32_t n, bool sprawnypoj);

 private:
  bool Cicho() const;
  void LampkiPoZew();
  void KrokZewuDyzurnego(int32_t dt);
  void KrokZewuMaszynisty(int32_t dt);
  void KrokPunktow(int32_t dt);
  void ZewPunktu(TPunktZgloszenia& p);
  void MowaPunktu(TPunktZgloszenia& p);
  void Mow(int32_t n, const std::string& tekst, bool powiadom);
  void Zmiana() {
    if (OnZmiana) OnZmiana();
  }

  TSRK& srk_;
  TPulpit& pulpit_;
  IStacjaRadia& stacja_;
};

}  // namespace lumo
