// Track circuits (axle counts with simulated, permanent and intermittent false occupancy), speed
// and retarder radars, occupancy detectors and track-worker warning zones (EON).
//
// A circuit is free exactly when its count is 0. A false occupancy adds 10000 to the count
// instead of replacing it, so the real axles stay counted underneath and taking the false
// occupancy away leaves the true count.
#include <algorithm>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {

constexpr uint16_t Falszywa = 10000;  // the offset of a circuit held occupied

template <typename T>
bool Poza(const std::vector<T>& tab, int32_t n) {
  return n < 0 || n >= static_cast<int32_t>(tab.size());
}

}  // namespace

// ---------------------------------------------------------------- track circuits

bool TSRK::ItWolna(int32_t n) const { return !Poza(FIzolacje, n) && FIzolacje[n].Osie == 0; }

void TSRK::ItZajetoscFalszywa(int32_t n, bool wl) {
  if (Poza(FIzolacje, n)) return;
  TIzolacjaTorowa& iz = FIzolacje[n];
  if (wl) {
    if (iz.Osie < Falszywa) {
      iz.Osie += Falszywa;
      if (iz.Osie == Falszywa) OdswiezIzolacje(n);
    }
  } else if (iz.Osie >= Falszywa && !iz.Usterka && iz.Migotanie == 0) {
    iz.Osie -= Falszywa;
    if (iz.Osie == 0) OdswiezIzolacje(n);
  }
  iz.Symulowana = wl;
}

bool TSRK::ItUsterka(int32_t n) const { return !Poza(FIzolacje, n) && FIzolacje[n].Symulowana; }

void TSRK::ItUstawUsterke(int32_t n) {
  if (Poza(FIzolacje, n)) return;
  TIzolacjaTorowa& iz = FIzolacje[n];
  iz.Usterka = true;
  if (iz.Osie < Falszywa) {
    iz.Osie += Falszywa;
    if (iz.Osie == Falszywa) OdswiezIzolacje(n);
  }
}

void TSRK::ItUstawUsterke2(int32_t n) {
  if (Poza(FIzolacje, n)) return;
  FIzolacje[n].Migotanie = 1;
  FIzolacje[n].KoniecPoZwolnieniu = false;
}

bool TSRK::ItMaUsterke(int32_t n) const {
  return !Poza(FIzolacje, n) && (FIzolacje[n].Migotanie != 0 || FIzolacje[n].Usterka);
}

void TSRK::ItNapraw(int32_t n) {
  if (Poza(FIzolacje, n)) return;
  TIzolacjaTorowa& iz = FIzolacje[n];
  iz.Migotanie = 0;
  iz.KoniecPoZwolnieniu = false;
  iz.Usterka = false;
  // Only the simulated occupancy may still hold the circuit.
  if (iz.Symulowana && iz.Osie < Falszywa) {
    iz.Osie += Falszywa;
    if (iz.Osie == Falszywa) OdswiezIzolacje(n);
  } else if (!iz.Symulowana && iz.Osie >= Falszywa) {
    iz.Osie -= Falszywa;
    if (iz.Osie == 0) OdswiezIzolacje(n);
  }
}

// ---------------------------------------------------------------- EON zones

bool TSRK::EonWolny1(int32_t n) const { return !Poza(FEony, n) && FEony[n].W1; }
bool TSRK::EonWolny2(int32_t n) const { return !Poza(FEony, n) && FEony[n].W2; }

std::string TSRK::NazwaEon(int32_t n) const {
  return Poza(FEony, n) ? std::string() : FEony[n].Zajmujacy;
}

void TSRK::EonUstawUsterke1(int32_t n, bool v) {
  if (!Poza(FEony, n)) FEony[n].Usterka1 = v;
  FEonBrudne = true;
}

void TSRK::EonUstawUsterke2(int32_t n, bool v) {
  if (!Poza(FEony, n)) FEony[n].Usterka2 = v;
  FEonBrudne = true;
}

bool TSRK::EonUsterka1(int32_t n) const { return !Poza(FEony, n) && FEony[n].Usterka1; }
bool TSRK::EonUsterka2(int32_t n) const { return !Poza(FEony, n) && FEony[n].Usterka2; }

void TSRK::OdswiezEonPrzedRuchem() {
  if (!FEonBrudne && FSklady.size() == FEonSklady && FSklady.data() == FEonTablica) return;
  OdswiezEon();
}

void TSRK::OdswiezEon() {
  FEonBrudne = false;
  FEonSklady = FSklady.size();
  FEonTablica = FSklady.data();
  if (FEony.empty()) return;
  // One pass over the axles finds every zone's state: a zone's name is that of the last train,
  // in table order, with an axle on its track.
  FStanEon.resize(FEony.size());
  for (size_t i = 0; i < FEony.size(); ++i)
    FStanEon[i] = {!FEony[i].Usterka1, !FEony[i].Usterka2, -1};
  const std::vector<TUrzadzeniaToru>& tory = UrzadzeniaTorow();
  const uint8_t* zEon = FToryZEon.data();
  const size_t liczbaTorow = FToryZEon.size();
  for (size_t n = 0; n < FSklady.size(); ++n)
    for (const TOs& os : FSklady[n].Osie) {
      if (os.Rodzaj != 1 || os.Element >= liczbaTorow || zEon[os.Element] == 0) continue;
      for (const uint32_t i : tory[os.Element].Eony) {
        TStanEon& z = FStanEon[i];
        if (os.T < 0.5f) z.W1 = false;
        else z.W2 = false;
        z.Sklad = static_cast<int32_t>(n);
      }
    }
  for (int32_t i = 0; i < static_cast<int32_t>(FEony.size()); ++i) {
    TEon& e = FEony[i];
    const TStanEon& z = FStanEon[i];
    const bool pw1 = e.W1, pw2 = e.W2;
    e.W1 = z.W1;
    e.W2 = z.W2;
    if (z.Sklad < 0) e.Zajmujacy.clear();
    else if (e.Zajmujacy != FSklady[z.Sklad].Nazwa) e.Zajmujacy = FSklady[z.Sklad].Nazwa;
    if ((e.W1 != pw1 || e.W2 != pw2) && OnZmianaEON) OnZmianaEON(this, i, pw1, pw2, e.W1, e.W2);
  }
}

// ---------------------------------------------------------------- passes of the step

void TSRK::FazaRadarow(int32_t) {
  // The axle mover records the speed of a train passing a retarder or a radar; each recorded
  // speed is reported once, in m/s.
  for (int32_t i = 0; i < static_cast<int32_t>(FHamulce.size()); ++i) {
    THamulec& h = FHamulce[i];
    if (h.OstatniaPredkosc == 0.0f) continue;
    if (OnRadarHam) OnRadarHam(this, i, 0.278f * h.OstatniaPredkosc);
    h.OstatniaPredkosc = 0.0f;
  }
  for (int32_t i = 0; i < static_cast<int32_t>(FRadary.size()); ++i) {
    TRadar& r = FRadary[i];
    if (r.OstatniaPredkosc == 0.0f) continue;
    if (OnRadar) OnRadar(this, i, 0.278f * r.OstatniaPredkosc);
    r.OstatniaPredkosc = 0.0f;
  }

  // Occupancy detectors: the occupied fraction is the lowest t of the axles on the track.
  if (FDetektory.empty()) return;
  std::vector<float> poprzednie(FDetektory.size());
  for (size_t i = 0; i < FDetektory.size(); ++i) {
    poprzednie[i] = FDetektory[i].Zajetosc;
    FDetektory[i].Zajetosc = 1.0f;
  }
  for (const TTrain& s : FSklady)
    for (const TOs& os : s.Osie) {
      if (os.Rodzaj != 1 || os.Element >= FTory.size() || FTory[os.Element].Dodatek != 4) continue;
      for (TDetektor& d : FDetektory)
        if (d.Tor == os.Element) d.Zajetosc = std::min(d.Zajetosc, os.T);
    }
  for (int32_t i = 0; i < static_cast<int32_t>(FDetektory.size()); ++i) {
    const TDetektor& d = FDetektory[i];
    if (d.Zajetosc == poprzednie[i] || !OnZajTorK) continue;
    const float dlugosc = d.Tor < FTory.size() ? FTory[d.Tor].Dlugosc : 0.0f;
    OnZajTorK(this, i, d.Zajetosc * dlugosc);
  }
}

void TSRK::FazaZmianIzolacji(int32_t dt) {
  // Intermittent false occupancy: each toggle draws the length of the phase it starts, an
  // occupied phase of 0.25 to 5 s or a free phase of 0.25 to 2 s.
  for (int32_t i = 0; i < static_cast<int32_t>(FIzolacje.size()); ++i) {
    TIzolacjaTorowa& iz = FIzolacje[i];
    if (iz.Migotanie == 0) continue;
    iz.Migotanie = static_cast<uint16_t>(std::max(0, iz.Migotanie - dt));
    if (iz.Migotanie != 0) continue;
    const bool trzymana = iz.Osie >= Falszywa;
    iz.Migotanie = static_cast<uint16_t>(trzymana ? 250 + Random(1750) : 250 + Random(4750));
    if (iz.Symulowana || iz.Usterka) continue;
    if (trzymana) {
      iz.Osie -= Falszywa;
      if (iz.Osie == 0) OdswiezIzolacje(i);
      if (iz.KoniecPoZwolnieniu) {
        iz.KoniecPoZwolnieniu = false;
        iz.Migotanie = 0;
      }
    } else {
      iz.Osie += Falszywa;
      if (iz.Osie == Falszywa) OdswiezIzolacje(i);
    }
  }
  OdswiezEon();
  // The last pass of the sub-step that reads the lists by track.
  FUrzadzeniaPewne = false;
}

}  // namespace lumo
