/*
 * Keeps the state of named clips without producing sound. Each call looks its clip up by name in
 * klipy, and a name never added is ignored, or reads as not playing.
 */
#include "platform/Dzwiek.h"

namespace lumo {

// The pointer leads into the vector, so it must not be used after a clip is added.
TCichaUslugaDzwieku::TKlip* TCichaUslugaDzwieku::Znajdz(const std::string& nazwa) {
  for (auto& k : klipy)
    if (k.nazwa == nazwa) return &k;
  return nullptr;
}

const TCichaUslugaDzwieku::TKlip* TCichaUslugaDzwieku::Znajdz(const std::string& nazwa) const {
  for (const auto& k : klipy)
    if (k.nazwa == nazwa) return &k;
  return nullptr;
}

bool TCichaUslugaDzwieku::DodajKlip(const std::string& nazwa, const TBajty&) {
  // Adding a known name starts it afresh: playing state, volume and play count return to their
  // defaults.
  if (TKlip* k = Znajdz(nazwa)) {
    *k = TKlip{nazwa};
  } else {
    klipy.push_back(TKlip{nazwa});
  }
  return true;
}

void TCichaUslugaDzwieku::Graj(const std::string& nazwa, bool petla) {
  TKlip* k = Znajdz(nazwa);
  if (!k) return;
  // A looped clip sounds until it is stopped; a single play is over at once in silence.
  k->petla = petla;
  k->gra = petla;
  ++k->zagrano;
}

void TCichaUslugaDzwieku::Zatrzymaj(const std::string& nazwa) {
  if (TKlip* k = Znajdz(nazwa)) k->gra = false;
}

void TCichaUslugaDzwieku::UstawGlosnosc(const std::string& nazwa, int setneDb) {
  // Held within -10000 to 0: -12000 becomes -10000 and 300 becomes 0.
  if (TKlip* k = Znajdz(nazwa)) k->glosnosc = setneDb < -10000 ? -10000 : (setneDb > 0 ? 0 : setneDb);
}

bool TCichaUslugaDzwieku::Gra(const std::string& nazwa) const {
  const TKlip* k = Znajdz(nazwa);
  return k && k->gra;
}

}  // namespace lumo
