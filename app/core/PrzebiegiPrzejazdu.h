#pragma once
// The routes over the crossing keeper's crossing, read from the layout rather than listed by
// hand: the crossing lies on the track circuits under the keeper's two detectors, and a route runs
// over it when some variant of the route needs one of those circuits. The keeper may lift his
// barriers only once no such route is set and the train of one already locked or entered has
// cleared the crossing's circuit. A route that has cleared and is then taken back (cancelled or
// released by hand) keeps holding them while a train may still run past its signal at stop.
#include <cstdint>
#include <vector>

namespace lumo {

class TSRK;
class TZaleznosci;

class TPrzebiegiPrzejazdu {
 public:
  // Worked out once from the layout the engine has read; without the detectors there is no
  // crossing and no route over it.
  explicit TPrzebiegiPrzejazdu(const TSRK& srk);

  // The route over the crossing and the crossing's circuits its variants need.
  struct TTrasa {
    int Numer = -1;  // route row of the interlocking
    std::vector<int32_t> Obwody;
  };
  const std::vector<int32_t>& Obwody() const { return obwody_; }
  const std::vector<TTrasa>& Trasy() const { return trasy_; }

  // A route over the crossing is set, or it is locked or entered while its crossing circuit is
  // occupied: its train has not passed the crossing yet. A route locked with its circuits free
  // holds nothing, as the entries from Wilamowice stay locked long after their trains.
  // A route whose signal has cleared holds on after it is cancelled or released, until no train
  // is on its crossing circuit and none runs towards its signal within the distance it needs to
  // stop (its own length counted, so that a train whose head is just past the signal still
  // counts): the driver who saw the signal clear may no longer stop short of it. A train standing
  // short of the signal, or gone past the crossing, ends the hold. Asked once a step: it keeps
  // which routes have cleared.
  bool TrzymajRogatki(const TSRK& srk, const TZaleznosci& z);

  // After a state is loaded every route over the crossing counts as one whose signal has cleared,
  // whatever the file says; each is let go at the first step nothing holds it, as above. Which
  // signals cleared before the save no part of the file records: the keeper's one flag says only
  // that something held, a route released by its button leaves no flag behind within 1.4 s, and
  // a file whose flag is 0 (one written by a program that kept no hold after a route was taken
  // back, or a byte changed) would let the barriers rise in front of a train that saw its signal
  // clear and can no longer stop. So the loaded station starts on the safe side: the barriers
  // stay down while a train is on a crossing circuit or runs towards R, S, T or W within the
  // distance it needs to stop; a train that stands, or none at all, lets them go at once.
  void PoWczytaniu();

 private:
  // A train runs towards the signal and could not stop short of it, or is running past it.
  static bool Nadjezdza(const TSRK& srk, int sygnal);

  std::vector<int32_t> obwody_;
  std::vector<TTrasa> trasy_;
  std::vector<bool> wyprawione_;  // by route of trasy_: cleared since it was last set
};

}  // namespace lumo
