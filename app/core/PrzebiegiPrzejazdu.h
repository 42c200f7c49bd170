#pragma once
// The routes over the crossing keeper's crossing, read from the layout rather than listed by
// hand: the crossing lies on the track circuits under the keeper's two detectors, and a route runs
// over it when some variant of the route needs one of those circuits. The keeper may lift his
// barriers only once no such route is set and the train of one already locked or entered has
// cleared the crossing's circuit.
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
  bool TrzymajRogatki(const TSRK& srk, const TZaleznosci& z) const;

 private:
  std::vector<int32_t> obwody_;
  std::vector<TTrasa> trasy_;
};

}  // namespace lumo
