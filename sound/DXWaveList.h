#pragma once
// The wave list: the station's fifteen clips over the sound service, addressed by their place in
// ListaFal. Each clip reads its WAV resource once; a clip whose resource is missing or refused
// stays uninitialised, and then playing, stopping and setting its volume do nothing. Whatever
// fails in the sound system, the program goes on as it was, only without that sound.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bajty.h"

namespace lumo {

class IUslugaDzwieku;
class IZasoby;

class TWaveCollectionItem {
 public:
  TWaveCollectionItem(IUslugaDzwieku& usluga, std::string name, bool looped)
      : Name(std::move(name)), Looped(looped), usluga_(&usluga) {}

  std::string Name;
  bool Looped = false;
  // Hundredths of a decibel: 0 full level, -10000 silent.
  int32_t Volume = 0;
  // The service took the clip's samples.
  bool Initialized = false;
  // Why the clip is not initialised (the reader's refusal, a missing resource); empty when it is.
  std::string Blad;

  // Reads the clip's WAV bytes and hands them to the service; on any failure the clip stays silent.
  // False when the bytes are no clip (a service that refuses one is not the bytes' fault).
  bool Wczytaj(const TBajty& wav);
  // A looped clip starts looping from its beginning, also when it already sounds; a single play
  // starts another copy beside those still sounding. `Wait` is never set: play does not block.
  void Play(bool Wait = false);
  // Stops the clip and all its copies.
  void Stop();
  // Takes effect at once on a looped clip; a single play takes it when it next starts.
  void SetVolume(int32_t v);

 private:
  template <typename F>
  void Usluga(F&& f);
  IUslugaDzwieku* usluga_;
};

class TWaveCollection {
 public:
  TWaveCollectionItem& GetItem(int i) { return items_.at(static_cast<size_t>(i)); }
  const TWaveCollectionItem& GetItem(int i) const { return items_.at(static_cast<size_t>(i)); }
  int Count() const { return static_cast<int>(items_.size()); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

 private:
  friend class TDXWaveList;
  std::vector<TWaveCollectionItem> items_;
};

class TDXWaveList {
 public:
  // The clips of ListaFal over the service, each read from the resource of its name.
  TDXWaveList(IUslugaDzwieku& usluga, const IZasoby& zasoby);

  TWaveCollection Items;
  // What the user is told about clips whose resource is missing or unreadable, one line each (a
  // clip the service refuses is silence, not a fault of the program's data).
  std::vector<std::string> BledyZasobow;
};

}  // namespace lumo
