#pragma once
// The built-in scenario (layout, timetable, panel texts, pictures, sounds, start states) as named
// resources. The program reads them from its embedded resources; tests read the same files from
// the source tree's data/ folder.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bajty.h"

namespace lumo {

class IZasoby {
 public:
  virtual ~IZasoby() = default;
  // The bytes of a resource ("UTR", "ROZKLAD", "PULPIT", "SZD" ...), or nothing when absent.
  virtual std::optional<std::vector<uint8_t>> Czytaj(const std::string& nazwa) const = 0;
  // The same bytes for a reader that only reads: where the resource lies for the program's whole
  // life, a view of it, not a copy.
  virtual std::optional<TBajty> CzytajBajty(const std::string& nazwa) const;
  std::optional<std::string> CzytajTekst(const std::string& nazwa) const;
  // The resource is there but past the bound of its kind (NajwiekszyZasob), so it was not read.
  virtual bool ZaDuzy(const std::string& nazwa) const { return false; }
};

// Resources as files of one folder. A resource name maps to the first of <name>, <name>.txt,
// <name>.png, <name>.bmp, <name>.wav, <name>.sav that exists; a file past NajwiekszyZasob is
// not read, and no other file stands in for it.
class TZasobyKatalogu : public IZasoby {
 public:
  explicit TZasobyKatalogu(std::string katalog) : katalog_(std::move(katalog)) {}
  std::optional<std::vector<uint8_t>> Czytaj(const std::string& nazwa) const override;
  bool ZaDuzy(const std::string& nazwa) const override;
  const std::string& Katalog() const { return katalog_; }

 private:
  std::string katalog_;
};

}  // namespace lumo
