#include "sound/DXWaveList.h"

#include "platform/Dzwiek.h"
#include "platform/Zasoby.h"
#include "sound/ListaFal.h"
#include "sound/Wave.h"

namespace lumo {


// A failure inside the sound service silences this clip and goes no further.
template <typename F>
void TWaveCollectionItem::Usluga(F&& f) {
  try {
    f(*usluga_);
  } catch (const std::exception& e) {
    Initialized = false;
    Blad = e.what();
  } catch (...) {
    Initialized = false;
    Blad = "?";
  }
}

bool TWaveCollectionItem::Wczytaj(const TBajty& wav) {
  Initialized = false;
  // The service gets the clip rewritten plainly: whatever else the file held stays here. A file
  // that is plain already (as the built-in clips are) goes to it as it stands, uncopied.
  TBajty czysty;
  try {
    const TProbkiWave probki = CzytajProbkiWave(wav.data(), wav.size());
    if (!JestZwyklyWave(probki, wav.data(), wav.size())) czysty = ZapiszWave(probki);
  } catch (const TBladWave& e) {
    Blad = e.what();
    return false;
  }
  const TBajty& klip = czysty.empty() ? wav : czysty;
  Blad.clear();
  Usluga([&](IUslugaDzwieku& u) {
    Initialized = u.DodajKlip(Name, klip);
    if (!Initialized) {
      Blad = "usługa dźwięku nie przyjęła klipu";
      return;
    }
    u.UstawGlosnosc(Name, Volume);
  });
  return true;
}

void TWaveCollectionItem::Play(bool) {
  if (!Initialized) return;
  Usluga([&](IUslugaDzwieku& u) { u.Graj(Name, Looped); });
}

void TWaveCollectionItem::Stop() {
  if (!Initialized) return;
  Usluga([&](IUslugaDzwieku& u) { u.Zatrzymaj(Name); });
}

void TWaveCollectionItem::SetVolume(int32_t v) {
  Volume = v;
  if (!Initialized) return;
  Usluga([&](IUslugaDzwieku& u) { u.UstawGlosnosc(Name, v); });
}

TDXWaveList::TDXWaveList(IUslugaDzwieku& usluga, const IZasoby& zasoby) {
  Items.items_.reserve(ListaFal.size());
  for (const TFala& f : ListaFal) {
    TWaveCollectionItem& k = Items.items_.emplace_back(usluga, f.Nazwa, f.Petla);
    if (std::optional<TBajty> wav = zasoby.CzytajBajty(f.Nazwa)) {
      if (!k.Wczytaj(*wav))
        BledyZasobow.push_back(std::string("Nie można odczytać dźwięku „") + f.Nazwa + "”: " + k.Blad + ".");
    } else {
      k.Blad = "brak zasobu";
      BledyZasobow.push_back(std::string("Brak wbudowanego dźwięku „") + f.Nazwa + "”: pozostanie cichy.");
    }
  }
}

}  // namespace lumo
