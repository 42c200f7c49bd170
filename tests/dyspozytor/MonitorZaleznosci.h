#pragma once
// The safety monitor of the station interlocking, looked at after every tick of the host. It
// reads the interlocking's own route variants and flags and the engine's signals, points and
// circuits, and finds:
//  - a station signal at proceed for longer than its aspect takes to follow the route flags,
//    while its route is not set and locked;
//  - a signal at proceed whose route's points and derailers lie as none of its variants, or that
//    cleared while a circuit of its route was occupied;
//  - a point or derailer of a set or locked route commanded to move while the route stays so;
//  - two locked routes, each cleared since it locked, whose variants conflict;
//  - two trains cleared onto one line at once (towards one another, or both onto its track);
//  - the keeper's barriers not down while a route over his crossing is set (or was at the last
//    tick: barriers rising under it drop it within the tick), or after it cleared
//    and was cancelled or released while a train runs towards its signal and could not stop
//    short of it, that train not yet in the route (not yet on a circuit of the route under his
//    barriers).
// Each is reported once when it arises.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

class TStacja;
class TSRK;
struct TTrain;

// The signal shows a proceed aspect: a proceed lamp lit and no red one.
bool Zezwala(const TSRK& e, int sygnal);

// A moving train's two ends, its front (px, py) first in the way it runs; false when it stands.
bool KonceWJezdzie(const TSRK& e, int32_t n, float& px, float& py, float& tx, float& ty);

// The metres a train at `v` km/h needs to stop in at the engine's braking of 0.7 m/s^2.
float DrogaHamowania(float v);

// The crossings watched: the keeper's, where the road crosses the lines to Wilamowice (barriers
// 2 to 5), and the automatic one at km 69.708 (road signals 8 and 9). The branch crossing's
// device is never worked and the works road over the siding has no device, so they are not
// watched. A train within PromienPrzejazdu metres of a crossing's middle is on its road.
inline constexpr std::array<int, 4> RogatkiDroznika = {2, 3, 4, 5};
inline constexpr std::array<int, 2> SygnalizatorySSP = {8, 9};
inline constexpr float PromienPrzejazdu = 8.0f;

struct TPrzejazdPilnowany {
  const char* Nazwa;   // as the findings say it: "pociąg … na <Nazwa>"
  float X = 0, Y = 0;  // its middle
};
// The two, the keeper's first.
std::array<TPrzejazdPilnowany, 2> PrzejazdyPilnowane(const TSRK& e);
// The crossing (0 the keeper's, 1 the automatic one) is open: a barrier not fully down, or its
// road signals dark.
bool PrzejazdOtwarty(const TSRK& e, int przejazd);
// An axle of the train stands on the crossing's road.
bool NaDrodzePrzejazdu(const TPrzejazdPilnowany& p, const TTrain& t);
// What is found of a train come onto the road of an open crossing.
std::string TekstOtwartegoPrzejazdu(const std::string& pociag, const TPrzejazdPilnowany& p);

// A train's end axles at the last tick; Znane false when it was not seen then.
struct TKonceSkladu {
  bool Znane = false;
  float AX = 0, AY = 0, BX = 0, BY = 0;
};
// At every tick, for a train with axles: whether it has come onto each crossing's road since the
// last tick. It is on a road with an axle on it, or with either end having passed over it since
// the last tick, so that a fast train is not missed between two ticks. `konce` and `nad` (on
// each road at the last tick) are the train's own from the last tick, brought up to this one.
std::array<bool, 2> NowoNaPrzejazdach(const std::array<TPrzejazdPilnowany, 2>& przejazdy, const TTrain& t,
                                      TKonceSkladu& konce, std::array<bool, 2>& nad);

enum class TUstalenieZaleznosci : int8_t {
  SygnalBezPrzebiegu,    // proceed without its route set and locked
  PolozeniaPozaWariantem,
  ObwodZajety,           // cleared over an occupied circuit of its route
  ZwrotnicaPodZamknieciem,
  KolizjaPrzebiegow,     // two cleared, locked routes that conflict
  NaprzeciwNaSzlaku,     // two trains cleared onto one line at once
  RogatkiPodniesione,    // the keeper's barriers up under a route over his crossing
};
inline constexpr int LiczbaRodzajowUstalen = 7;

// The route variants' conflicts. The monitor goes by the interlocking's own conflict table;
// beside it the test support works the conflicts out once more on its own, from the variants
// and the engine's layout, as a check of that table: two variants of two routes conflict when
// they ask a point or derailer to lie differently, or when they share a circuit (their approach
// circuits counted) unless one route ends at the other's start signal, heading the same way
// (its signal stands on a circuit of the first route's variant and faces the same way).
class TKonfliktyWariantow {
 public:
  explicit TKonfliktyWariantow(const TStacja& s);
  // The interlocking's table.
  static bool Koliduja(int wariantA, int wariantB);
  // Worked out here from the layout.
  bool KolidujaWgUkladu(int wariantA, int wariantB) const { return kolizje_[wariantA][wariantB]; }
  // The route of the variant's start signal ends where the other route starts.
  bool Nastepuje(int wariant, int trasa) const { return nastepuje_[wariant][trasa]; }
  // The variant's circuits and its approach circuit (-1 none).
  const std::vector<int>& Obwody(int wariant) const { return obwody_[wariant]; }
  int Podejscie(int wariant) const { return podejscia_[wariant]; }
  int LiczbaWariantow() const { return static_cast<int>(obwody_.size()); }

 private:
  std::vector<std::vector<int>> obwody_;
  std::vector<int> podejscia_;
  std::vector<std::vector<bool>> kolizje_, nastepuje_;
};

class TMonitorZaleznosci {
 public:
  explicit TMonitorZaleznosci(const TStacja& s);
  // After every tick of the host.
  void Krok();

  // The findings in the order found, one text each, and their kinds.
  const std::vector<std::string>& Ustalenia() const { return ustalenia_; }
  const std::vector<TUstalenieZaleznosci>& Rodzaje() const { return rodzaje_; }
  int Liczba(TUstalenieZaleznosci rodzaj) const { return liczby_[static_cast<int>(rodzaj)]; }
  const TKonfliktyWariantow& Konflikty() const { return konflikty_; }
  // The ticks looked at.
  int64_t Tiki = 0;

 private:
  struct TElementZamkniety {
    bool Wk = false;
    int N = -1;
    bool Plus = true;
    bool Zgloszony = false;
  };
  struct TStanTrasy {
    bool Trzyma = false;       // set or locked: it holds its points
    bool Zezwala = false;      // the signal at proceed at the last tick
    bool Wyprawiony = false;   // cleared since it locked
    bool NaPrzejezdzie = false;  // its train has taken the crossing's circuit since it cleared
    bool CzekaNaPociag = false;  // cleared, and its train not yet in nor standing short of it
    bool BylUstawiony = false;   // set at the last tick
    double ZezwalaBezPrzebiegu = 0;  // ms at proceed while not set and locked
    int TikiBezPrzebiegu = 0;
    bool Zgloszony = false, ZgloszonePolozenia = false, ZgloszoneRogatki = false;
    std::vector<int> Warianty;  // the variants lying when it locked, kept to those still lying
    std::vector<TElementZamkniety> Elementy;
  };
  void Zglos(TUstalenieZaleznosci rodzaj, const std::string& tekst);
  std::vector<int> Lezace(int trasa) const;
  bool Wolne(int wariant) const;
  void SprawdzSygnal(int r, double dt);
  void SprawdzZamkniecie(int r);
  void SprawdzElementy(int r);
  void SprawdzKolizje();
  void SprawdzRogatki(int r);
  bool Nadjezdza(int sygnal) const;

  const TStacja& s_;
  TKonfliktyWariantow konflikty_;
  std::vector<TStanTrasy> trasy_;
  std::vector<bool> przezPrzejazd_;  // by route: its variants ask for the keeper's barriers
  std::vector<std::vector<int>> obwodyPrzejazdu_;  // by route: its circuits under those barriers
  std::set<std::pair<int, int>> kolizje_;  // pairs of routes reported and still in conflict
  std::array<std::set<std::pair<int, int>>, 5> naprzeciw_;
  std::vector<std::string> ustalenia_;
  std::vector<TUstalenieZaleznosci> rodzaje_;
  std::array<int, LiczbaRodzajowUstalen> liczby_{};
  double czas_ = 0;   // simulated days at the last tick
  double ms_ = 0;     // simulated ms since the monitor started
};

}  // namespace lumo
