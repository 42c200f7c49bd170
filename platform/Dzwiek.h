#pragma once
// The sound service: a list of named clips (16-bit PCM WAV data), each played once or looped,
// stopped, and given a volume in hundredths of a decibel (0 full, -10000 silent). When there is
// no audio device, or the sound system fails in any way, sound goes silent and nothing else
// changes: every call stays harmless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bajty.h"

namespace lumo {

class IUslugaDzwieku {
 public:
  virtual ~IUslugaDzwieku() = default;
  // Adds a clip; false when the data cannot be used (the clip then stays silent). Bytes that live
  // for the program's life (the built-in clips) are kept as a view, not copied.
  virtual bool DodajKlip(const std::string& nazwa, const TBajty& wav) = 0;
  virtual void Graj(const std::string& nazwa, bool petla) = 0;
  virtual void Zatrzymaj(const std::string& nazwa) = 0;
  virtual void UstawGlosnosc(const std::string& nazwa, int setneDb) = 0;
  virtual bool Gra(const std::string& nazwa) const = 0;
};

// No sound at all; remembers what would be playing so the program's state stays the same.
// Every clip is accepted; a looped clip counts as playing until stopped, a single play ends at once.
class TCichaUslugaDzwieku : public IUslugaDzwieku {
 public:
  bool DodajKlip(const std::string& nazwa, const TBajty& wav) override;
  void Graj(const std::string& nazwa, bool petla) override;
  void Zatrzymaj(const std::string& nazwa) override;
  void UstawGlosnosc(const std::string& nazwa, int setneDb) override;
  bool Gra(const std::string& nazwa) const override;

  struct TKlip {
    std::string nazwa;
    bool gra = false, petla = false;
    int glosnosc = 0;
    int zagrano = 0;  // how many times Graj started it
  };
  std::vector<TKlip> klipy;

 private:
  TKlip* Znajdz(const std::string& nazwa);
  const TKlip* Znajdz(const std::string& nazwa) const;
};

}  // namespace lumo
