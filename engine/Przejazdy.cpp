// Level crossings: the barriers' booms moved by their drives, and the road signals' lights with
// their checks. The plan view draws the flashing from the phases set here, the flash rate and
// the simulated clock; the checks themselves do not flash.
#include <algorithm>

#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {

template <typename T>
bool Poza(const std::vector<T>& tab, int32_t n) {
  return n < 0 || n >= static_cast<int32_t>(tab.size());
}

constexpr uint8_t Bezczynny = 255;

bool MaSwiatloB(const TSygnalizacjaDrogowa& s) { return s.Typ == 1 || s.Typ == 4; }

}  // namespace

// ---------------------------------------------------------------- road signals

void TSRK::SterujSD(int32_t n, bool a, bool b, bool c) {
  if (Poza(FSygnalizacjeDrogowe, n)) return;
  TSygnalizacjaDrogowa& s = FSygnalizacjeDrogowe[n];
  const int32_t msMinuty = MsDoby(FCzas) % 60000;
  // Half a flash period; a road signal without a flash rate gets no offset.
  const int32_t polOkresu = s.Czestotliwosc > 0 ? Round32(30000.0 / s.Czestotliwosc) : 0;
  if (a && !s.ZalA) s.FazaA = static_cast<uint16_t>(msMinuty + polOkresu);
  s.ZalA = a;
  if (MaSwiatloB(s)) {
    if (b && !s.ZalB) s.FazaB = static_cast<uint16_t>(c ? msMinuty : msMinuty + polOkresu);
    s.ZalB = b;
  } else {
    s.ZalB = false;
  }
}

void TSRK::StanSygnDrog(int32_t n, bool& a, bool& b) const {
  a = b = false;
  if (Poza(FSygnalizacjeDrogowe, n)) return;
  a = FSygnalizacjeDrogowe[n].SwiatloA;
  b = FSygnalizacjeDrogowe[n].SwiatloB;
}

void TSRK::UsterkaSD(int32_t n, int32_t ktora) {
  if (Poza(FSygnalizacjeDrogowe, n)) return;
  TSygnalizacjaDrogowa& s = FSygnalizacjeDrogowe[n];
  if (ktora == -1 || ktora == -2) ktora = Random(2) + 1;
  if (ktora == 1) s.UsterkaA = true;
  else if (ktora == 2 && MaSwiatloB(s)) s.UsterkaB = true;
}

bool TSRK::UsterkaSDA(int32_t n) const {
  return !Poza(FSygnalizacjeDrogowe, n) && FSygnalizacjeDrogowe[n].UsterkaA;
}

bool TSRK::UsterkaSDB(int32_t n) const {
  return !Poza(FSygnalizacjeDrogowe, n) && FSygnalizacjeDrogowe[n].UsterkaB;
}

void TSRK::NaprawSD(int32_t n) {
  if (Poza(FSygnalizacjeDrogowe, n)) return;
  FSygnalizacjeDrogowe[n].UsterkaA = FSygnalizacjeDrogowe[n].UsterkaB = false;
}

// ---------------------------------------------------------------- barriers

void TSRK::SterujRgWl(int32_t n) {
  if (!Poza(FRogatki, n)) FRogatki[n].Sterowanie = 1;
}

void TSRK::SterujRgWyl(int32_t n) {
  if (!Poza(FRogatki, n)) FRogatki[n].Sterowanie = 0;
}

bool TSRK::StanRg(int32_t n) const { return !Poza(FRogatki, n) && FRogatki[n].Zamknieta; }

void TSRK::UsterkaRg1(int32_t n) {
  if (!Poza(FRogatki, n)) FRogatki[n].Usterka1 = true;
}

void TSRK::UsterkaRg2(int32_t n) {
  if (!Poza(FRogatki, n)) FRogatki[n].Usterka2 = true;
}

void TSRK::NaprawRg(int32_t n) {
  if (Poza(FRogatki, n)) return;
  FRogatki[n].Usterka1 = FRogatki[n].Usterka2 = false;
}

bool TSRK::AwariaRg(int32_t n) const {
  return !Poza(FRogatki, n) && (FRogatki[n].Usterka1 || FRogatki[n].Usterka2);
}

// ---------------------------------------------------------------- pass of the step

void TSRK::FazaPrzejazdow(int32_t dt) {
  for (int32_t i = 0; i < static_cast<int32_t>(FSygnalizacjeDrogowe.size()); ++i) {
    TSygnalizacjaDrogowa& s = FSygnalizacjeDrogowe[i];
    s.SwiatloA = s.ZalA && !s.UsterkaA;
    s.SwiatloB = s.ZalB && !s.UsterkaB;
    if (s.SwiatloA != s.PoprzednieA && OnKnSygnDrogK1) OnKnSygnDrogK1(this, i, s.SwiatloA);
    if (s.SwiatloB != s.PoprzednieB && OnKnSygnDrogK2) OnKnSygnDrogK2(this, i, s.SwiatloB);
    s.PoprzednieA = s.SwiatloA;
    s.PoprzednieB = s.SwiatloB;
  }

  for (int32_t i = 0; i < static_cast<int32_t>(FRogatki.size()); ++i) {
    TRogatka& r = FRogatki[i];
    // The end positions are checked before the boom moves: they report the previous sub-step.
    const bool zamknieta = r.Polozenie == 1.0f && !r.Usterka2;
    const bool otwarta = r.Polozenie == 0.0f && !r.Usterka2;
    if (zamknieta != r.Zamknieta || otwarta != r.Otwarta) {
      r.Zamknieta = zamknieta;
      r.Otwarta = otwarta;
      if (OnKnRg) OnKnRg(this, i, otwarta, zamknieta);
    }
    if (r.Usterka1) r.Sterowanie = Bezczynny;
    if (r.Sterowanie != 0 && r.Sterowanie != 1) continue;
    // A travel time of 0 moves the boom to its end at once.
    const float krok = r.Czas == 0 ? 1.0f : static_cast<float>(dt) / static_cast<float>(r.Czas);
    const float koniec = r.Sterowanie == 0 ? 0.0f : 1.0f;
    r.Polozenie = r.Sterowanie == 0 ? std::max(0.0f, r.Polozenie - krok)
                                    : std::min(1.0f, r.Polozenie + krok);
    if (OnRuchRg) OnRuchRg(this, i, r.Polozenie);
    if (r.Polozenie == koniec) r.Sterowanie = Bezczynny;
  }
}

}  // namespace lumo
