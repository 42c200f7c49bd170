#pragma once
// The sound service over Qt Multimedia's QSoundEffect, played by the sound module
// (platform/qt/OdtwarzaczQt.h). A looped clip has one effect that loops and starts again from its
// beginning on every play; a single play takes a free effect from the clip's pool of copies, so
// quick repeats overlap. Without the module or Qt Multimedia, without an audio output device, or
// when anything in it fails, the service runs silent: every call stays harmless and the program
// notices nothing but the silence. The clips lie as files in a folder of the service's own under
// the temporary folder, removed with the service.
//
// The module and the audio output are opened by the first play, by Otworz or by the question
// whether the service is silent, not before: until then the clips wait in memory.
#include <memory>
#include <string>
#include <vector>

#include "platform/Dzwiek.h"
#include "platform/qt/OdtwarzaczQt.h"

namespace lumo {

class TUslugaDzwiekuQt : public IUslugaDzwieku {
 public:
  // Sweeps the clip folders other services left behind. The audio output is looked for once,
  // when the service is opened; that needs the application object.
  TUslugaDzwiekuQt();
  ~TUslugaDzwiekuQt() override;
  TUslugaDzwiekuQt(const TUslugaDzwiekuQt&) = delete;
  TUslugaDzwiekuQt& operator=(const TUslugaDzwiekuQt&) = delete;

  bool DodajKlip(const std::string& nazwa, const TBajty& wav) override;
  void Graj(const std::string& nazwa, bool petla) override;
  void Zatrzymaj(const std::string& nazwa) override;
  void UstawGlosnosc(const std::string& nazwa, int setneDb) override;
  bool Gra(const std::string& nazwa) const override;

  // How many copies of the clip sound now (a loop is one), counting those about to start.
  int Grajace(const std::string& nazwa) const;
  // No sound reaches a device: there is none, or the sound system could not be used.
  bool Cicha() const;
  // Opens the module and the audio output now, handing them the clips added so far.
  void Otworz();

  static constexpr int NajwiecejKopii = NajwiecejKopiiKlipu;

 private:
  struct TDane;
  std::unique_ptr<TDane> d_;
};

// Removes from `katalog` the clip folders that services killed or ended by a fault left behind,
// those of this user whose lock nobody holds; answers how many went. A new service does it in the
// temporary folder as it starts.
int UsunPorzuconeKatalogiDzwiekow(const std::string& katalog);

// Linear gain of a level in hundredths of a decibel: 0 is 1, -10000 and below are silence.
float WzmocnienieLiniowe(int setneDb);

}  // namespace lumo
