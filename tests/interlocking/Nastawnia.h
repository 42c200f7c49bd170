#pragma once
// The whole station, headless, worked from its desk as the dispatcher's mouse would: buttons are
// pressed and pulled at their centres by index, held for a while and let go.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/Stanowisko.h"
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

namespace lumo {

class Nastawnia : public Stanowisko {
 protected:
  // Ctrl held: a sealed button gives up its seal to the pull.
  struct TCtrl : IKlawisze {
    bool Ctrl() override { return true; }
    bool Shift() override { return false; }
    bool K() override { return false; }
  };

  void SetUp() override {
    Stanowisko::SetUp();
    Utworz();
    stacja->Pulpit->UstawKlawisze(&ctrl_);
    Tick();  // the desk's first tick
  }

  TStacja& S() { return *stacja; }
  TSRK& E() { return *stacja->SRK1; }
  TZaleznosci& Z() { return *stacja->Zaleznosci; }
  TPulpit& P() { return *stacja->Pulpit; }

  // Simulated time in 10 ms ticks.
  void Czekaj(int ms) {
    for (int t = 0; t < ms; t += 10) Tick();
  }
  TPunktPulpitu Srodek(int n) const {
    const TPrzycisk& p = stacja->Pulpit->Przyciski().at(n);
    return TPulpit::PozycjaSiatki(p.x, p.y);
  }
  void Wcisnij(int n) {
    const auto c = Srodek(n);
    P().MouseDown(TPrzyciskMyszy::Lewy, c.x, c.y);
  }
  void Wyciagnij(int n) {
    const auto c = Srodek(n);
    P().MouseDown(TPrzyciskMyszy::Prawy, c.x, c.y);
  }
  void PuscLewy(int n) {
    const auto c = Srodek(n);
    P().MouseUp(TPrzyciskMyszy::Lewy, c.x, c.y);
  }
  void PuscPrawy(int n) {
    const auto c = Srodek(n);
    P().MouseUp(TPrzyciskMyszy::Prawy, c.x, c.y);
  }
  // Pressed (pulled) for ms, then let go.
  void Nacisnij(int n, int ms = 400) {
    Wcisnij(n);
    Czekaj(ms);
    PuscLewy(n);
  }
  void Pociagnij(int n, int ms = 400) {
    Wyciagnij(n);
    Czekaj(ms);
    PuscPrawy(n);
  }

  static int Zw(const char* n) { return IndeksElementu(ElZwrotnica, n); }
  static int Wk(const char* n) { return IndeksElementu(ElWykolejnica, n); }
  static int Ob(const char* n) { return IndeksElementu(ElObwod, n); }
  static int Sg(const char* n) { return IndeksElementu(ElSygnal, n); }
  static int Tr(const char* n) { return tablice::Trasa(n); }

  // Throws the points of a list like "1- 2- 51+" from the desk, pair by pair, and waits for the
  // drives; only what the list names is touched.
  void Przestaw(const std::string& polozenia);
  bool WPolozeniu(const std::string& polozenia) const;
  // Occupies or frees a track circuit as a train on it would (the engine's false occupancy).
  void Zajmij(const char* obwod, bool zajety = true) {
    E().ItZajetoscFalszywa(Ob(obwod), zajety);
    Czekaj(20);
  }

  // Readies what a route needs beside its points, by codes: "rg" the crossing's barriers closed;
  // "mo" the line blocks give their permission; "no" 'BLC1Z_no' pressed; "np" 'BLC2Z_np' pulled;
  // "op" 'BLCO1L_np' pulled; "eo" 'EAPO2L_no' pressed.
  void Przygotuj(const std::string& co);

  uint8_t Flaga(const char* trasa, int f) const { return stacja->Zaleznosci->FlagiPrzebiegow[Tr(trasa)][f]; }

  // A light engine on a light signal's track, odl m short of the signal and running towards it at
  // v km/h; its index, or -1 (and a failure) when that is within 20 m of the track's ends.
  int32_t Lokomotywa(const char* nazwa, int sygnal, float odl, float v);
  // Where a section of a state saved from the running program begins.
  size_t Sekcja(std::string_view nazwa);

 private:
  TCtrl ctrl_;
};

}  // namespace lumo
