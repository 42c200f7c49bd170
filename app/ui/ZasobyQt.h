#pragma once
// The built-in scenario as the program carries it: Qt resources under ":/dane/".
#include "platform/Zasoby.h"

namespace lumo {

// A resource name maps to the first of <name>, <name>.txt, <name>.png, <name>.bmp, <name>.wav,
// <name>.sav under ":/dane/", as the folder of the source tree does for the tests.
class TZasobyQt : public IZasoby {
 public:
  std::optional<std::vector<uint8_t>> Czytaj(const std::string& nazwa) const override;
  // The embedded bytes where they lie in the program (they go in uncompressed); a compressed
  // resource is unpacked into bytes of its own.
  std::optional<TBajty> CzytajBajty(const std::string& nazwa) const override;
};

}  // namespace lumo
