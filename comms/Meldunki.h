#pragma once
// Train movement reports: the engine reports a train passing one of its reporting points
// (OnJazda). A timetabled train running towards the station arms the records from which the
// drivers call the dispatcher when they stand at a signal at stop, and a train running towards a
// neighbouring post is announced to that post.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

class TSRK;

// A record of a driver's radio call: armed by a train passing its reporting point, counted and
// spoken by the main procedure.
struct TPunktMeldunku {
  int32_t Punkt = 0;         // the engine's reporting point that arms it
  int32_t SygnalPunktu = 0;  // the signal the driver would stand at
  // 0 idle; above 0 ms until the driver speaks; below 0 ms until he sends his call tone.
  int32_t Odliczanie = 0;
  std::string NumerPociagu;  // the train that armed it, at most 16 characters
  std::string NazwaSygnalu;  // the signal's name as the driver speaks it, at most 16 characters
  bool Ksztaltowy = false;   // SygnalPunktu is an arm or disc signal (else a light signal)
  bool PodwojnyZew = false;  // the driver's call tone is sent twice
  bool Zawsze = false;       // armed whatever the signal shows
};

// The posts a reporting point announces trains to.
enum class TOdbiorcaZblizania : uint8_t { TestowoW, TestowoZ, Wilamowice, PostSKPTW };

struct TPrzekazaniePunktu {
  int32_t Punkt;
  TOdbiorcaZblizania Posterunek;
  int32_t Tor;  // the post's track the train approaches on
};

// Points 7 and 8 lie on Wilamowice's tracks 2 and 1, which the station calls 4 and 3.
inline constexpr std::array<TPrzekazaniePunktu, 7> PrzekazaniaPunktow = {{
    {0, TOdbiorcaZblizania::TestowoW, 0},
    {1, TOdbiorcaZblizania::TestowoZ, 1},
    {2, TOdbiorcaZblizania::TestowoZ, 2},
    {7, TOdbiorcaZblizania::Wilamowice, 4},
    {8, TOdbiorcaZblizania::Wilamowice, 3},
    {9, TOdbiorcaZblizania::PostSKPTW, 0},
    {10, TOdbiorcaZblizania::PostSKPTW, 1},
}};

// What the reports need of the rest of the station; the host answers.
class IStacjaMeldunkow {
 public:
  virtual ~IStacjaMeldunkow() = default;
  // The number is a train number of the timetable (exactly, letter case included).
  virtual bool PociagRozkladowy(const std::string& numer) = 0;
  // The train's driver is in radio contact with the dispatcher.
  virtual bool WKontakcieRadiowym(const std::string& numer) = 0;
  // The post learns that the train approaches it on its track `tor` (a station's approach
  // notice, the crossing keeper's track correction).
  virtual void ZblizaniePociagu(TOdbiorcaZblizania posterunek, const std::string& numer,
                                int32_t tor) = 0;
};

class TMeldunkiJazdy {
 public:
  TMeldunkiJazdy(TSRK& srk, IStacjaMeldunkow& stacja) : srk_(srk), stacja_(stacja) {}

  std::vector<TPunktMeldunku> PunktyZgloszen;

  // The engine's OnJazda: train `numer` passes reporting point n at v km/h (positive towards the
  // point's direction).
  void SRK1Jazda(TSRK* sender, int32_t n, float v, const std::string& numer);
  // The signal lets a train pass: a proceed aspect or the substitute signal (an arm or disc
  // signal: also its arm off the stop position).
  bool SygnalZezwala(int32_t sygnal, bool ksztaltowy) const;

 private:
  TSRK& srk_;
  IStacjaMeldunkow& stacja_;
};

}  // namespace lumo
