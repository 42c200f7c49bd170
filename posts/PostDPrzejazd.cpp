// The level crossing worked by the keeper: the barrier groups' automaton, the dispatcher's orders
// to close and open the crossing, and the keeper's reaction when a train passes the detector.
#include <algorithm>
#include <cmath>

#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostD.h"

namespace lumo {

namespace {

// Keeps each barrier group by two numbers: FLPoc counts the reasons to hold it closed, and FStanRg
// is how far its closing has run. The dispatcher's orders and ZmianaEON change the reasons, and
// KrokGrup turns them into signal and barrier callbacks as the run passes T1 and T2. An order to
// close weighs 10000 in FLPoc, so it can be put on and taken off without losing the trains counted
// beneath it. ZmianaEON also passes trains at the keeper's own group to Przejazd, which drops the
// record or keeps it until the arrival is confirmed.
const std::vector<int32_t>& Grupa(const std::vector<std::vector<int32_t>>& grupy, size_t g) {
  static const std::vector<int32_t> pusta;
  return g < grupy.size() ? grupy[g] : pusta;
}

}  // namespace

// ---------------------------------------------------------------- the barrier groups

void TPostD::KrokGrup(int32_t dt) {
  const int32_t t1 = T1(), t2 = T2();
  for (size_t g = 0; g < FLPoc.size(); ++g) {
    int32_t& stan = FStanRg[g];
    // Above T2 the value is a hold that runs down to T2, and FLPoc is not looked at until it gets
    // there. The step that reaches T2 goes on and decides afresh.
    if (stan > t2) {
      stan = std::max(stan - dt, t2);
      if (stan > t2) continue;
    }
    const int32_t prev = stan;
    if (FLPoc[g] > 0 && stan < t2) stan = std::min(stan + dt, t2);
    if (FLPoc[g] == 0 && stan > 0) {
      if (stan == t2) {
        // Closed with no reason left: held while the dispatcher's permission lasts, or while a
        // listed train is due within a minute; otherwise all barriers go up at once.
        bool r = Pytaj(OnSprUtw, static_cast<int32_t>(g), false);
        if (r) {
          stan = t2 + 6000;
        } else {
          for (const std::vector<TPocD>* lista : {&FListaP, &FListaN})
            for (const TPocD& p : *lista)
              if (p.CzasDojazdu >= 1 && p.CzasDojazdu <= 59999) r = true;
          // Going to T1 skips the stretch between T2 and T1, and the last line of this branch
          // takes dt off at once. Were T1 8000, T2 14000 and dt 500, the group would go from 14000
          // to 7500 in this one step, raising both barrier sets while the signals stay on until 0.
          if (!r) stan = t1;
        }
      }
      if (stan < t2) stan = std::max(0, stan - dt);
    }
    const int32_t cur = stan;
    if (cur == prev) continue;
    const int32_t gi = static_cast<int32_t>(g);
    auto steruj = [this](const TOnSter& e, const std::vector<int32_t>& lista, bool zmk) {
      if (e)
        for (int32_t n : lista) e(this, n, zmk);
    };
    // The edges compare the values before and after the step, so a long dt that jumps from 0 to T2
    // still fires the signals, the P barriers and the L barriers, in that order.
    if (prev == 0 && cur > 0) {
      steruj(OnSterSD, Grupa(FSygnD, g), true);
      Loguj("Zamykanie przejazdu " + std::to_string(gi));
    }
    if (prev > 0 && cur == 0) steruj(OnSterSD, Grupa(FSygnD, g), false);
    if (prev < t1 && t1 <= cur) steruj(OnSterRg, Grupa(FRogatkiP, g), true);
    if (prev < t2 && t2 <= cur) {
      steruj(OnSterRg, Grupa(FRogatkiL, g), true);
      DodajZdarzenie(ZdAwariaRgSD, t1 + gi * 1000 + 5000 + Random(5000), std::to_string(gi), "");
    }
    if (prev >= t1 && t1 > cur) {
      steruj(OnSterRg, Grupa(FRogatkiP, g), false);
      steruj(OnSterRg, Grupa(FRogatkiL, g), false);
      Loguj("Otwieranie przejazdu " + std::to_string(gi));
    }
  }
}

// ---------------------------------------------------------------- the dispatcher's orders

void TPostD::ZamknijPrzejazd() {
  FNieznany = 0;
  UsunNieznane();
  // The guard keeps a repeated order from stacking: 2 becomes 10002 and stays so, and
  // OtworzPrzejazd brings it back to 2.
  for (int32_t& l : FLPoc)
    if (l < 10000) l += 10000;
  DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
}

void TPostD::ZamknijPrzejazdManewr(const std::string& maska, int32_t n) {
  n = n < 0 ? -n : n;
  FNieznany = 0;
  UsunNieznane();
  // A mask shorter than the number of groups changes none of them, yet the order is still
  // acknowledged. With three groups, mask 101 and n of -2, groups 0 and 2 gain two reasons each.
  if (DlugoscZnakow(maska) >= static_cast<int32_t>(FLPoc.size()))
    for (size_t g = 0; g < FLPoc.size(); ++g)
      if (maska[g] == '1') FLPoc[g] += n;
  DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
}

void TPostD::OtworzPrzejazd() {
  FNieznany = 0;
  UsunNieznane();
  for (int32_t& l : FLPoc)
    if (l >= 10000) l -= 10000;
  std::string tekst;
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN})
    for (size_t i = lista->size(); i-- > 0;) {
      const TPocD& r = (*lista)[i];
      if (r.Numer == "nieznany" || r.CzasOkna > 0) {
        // An arrival time of 0 marks a train already counted as a reason, so its share goes with
        // the record.
        if (r.CzasDojazdu == 0) ObnizLPoc();
        UsunRekord(*lista, i);
      } else if (r.CzasDojazdu < 60000) {
        // The test above also takes in 0 and -2, so a train at the crossing or one past it and
        // unconfirmed is named too.
        if (!tekst.empty()) tekst += ", ";
        tekst += r.Numer;
      }
    }
  const bool przejezdza = std::any_of(FListaP.begin(), FListaP.end(), [](const TPocD& r) { return r.CzasDojazdu == 0; }) ||
                          std::any_of(FListaN.begin(), FListaN.end(), [](const TPocD& r) { return r.CzasDojazdu == 0; });
  // With no train at the crossing, the reasons added for shunting are cleared as well.
  if (!przejezdza) std::fill(FLPoc.begin(), FLPoc.end(), 0);
  if (tekst.empty()) DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
  else DodajZdarzenie(ZdTelNiePrzejechal, LosoweOpoznienie(), tekst, "");
}

// ---------------------------------------------------------------- the detector

void TPostD::ZmianaEON(int32_t gr, int32_t tor, int32_t kier, bool pw1, bool pw2, bool w1, bool w2,
                       const std::string& numerDany) {
  const std::string numer = NormalizujTekst(numerDany);
  // True in w1 or w2 means that half is free. Trains for P run from half 1 to half 2, those for N
  // the other way; kier 1 or -1 rules out the opposite direction.
  const bool zajety = !(w1 && w2);
  const bool torPosterunku = tor >= 0 && tor < static_cast<int32_t>(ListaTorow.size());
  // 2. A train at the crossing is coming after all: its window and its question are off.
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN})
    for (TPocD& r : *lista)
      if (r.Numer == numer) {
        r.CzasOkna = 0;
        // At -2 this time is the wait for confirmation set by Przejazd, so it must keep running.
        if (r.CzasDojazdu != -2) r.CzasCoZ = 0;
      }
  // 3.-4. The block signals of the track.
  if (gr == NumGl && FJestSemOds && torPosterunku) {
    TTorD& t = ListaTorow[tor];
    if (kier != -1) t.BlokP = zajety;
    if (kier != 1) t.BlokN = zajety;
    if (zajety && t.SemOds) {
      if (t.StanSemOds == 1 && !w2 && kier != -1) {
        if (OnSemOdsP) OnSemOdsP(this, tor, false);
        t.StanSemOds = 0;
      } else if (t.StanSemOds == 255 && !w1 && kier != 1) {
        if (OnSemOdsN) OnSemOdsN(this, tor, false);
        t.StanSemOds = 0;
      }
    }
  }
  // 5. The train has cleared the detector: one reason fewer for its group.
  const bool zwolniony = w1 && w2 && ((pw1 && !pw2 && kier != -1) || (pw2 && !pw1 && kier != 1));
  if (zwolniony && gr >= 0 && gr < static_cast<int32_t>(FLPoc.size())) {
    bool liczy = true;
    if (gr == NumGl && !OnSterRg && !OnSterSD) {
      auto ma = [&](const TPocD& r) { return RowneBezWielkosci(r.Numer, numer); };
      liczy = std::any_of(FListaP.begin(), FListaP.end(), ma) || std::any_of(FListaN.begin(), FListaN.end(), ma);
    }
    // A bare 10000 is the order alone, which no passing train may wear down: 10002 becomes 10001,
    // but 10000 stays.
    if (liczy && FLPoc[gr] != 10000) FLPoc[gr] = std::max(0, FLPoc[gr] - 1);
  }
  // 6.-7. The passage from one half onto the other.
  if (w1 && !w2 && !pw1 && kier != -1) {
    if (gr == NumGl) Przejazd(true, tor, numer);
  } else if (w2 && !w1 && !pw2 && kier != 1) {
    if (gr == NumGl) Przejazd(false, tor, numer);
  }
}

void TPostD::Przejazd(bool p, int32_t tor, const std::string& numer) {
  std::vector<TPocD>& lista = p ? FListaP : FListaN;
  const int32_t brak = -1;
  auto ostatni = [&](auto pasuje) {
    for (size_t i = lista.size(); i-- > 0;)
      if (pasuje(lista[i])) return static_cast<int32_t>(i);
    return brak;
  };
  int32_t i = ostatni([&](const TPocD& r) { return RowneBezWielkosci(r.Numer, numer); });
  if (i < 0 && (OnSterRg || OnSterSD)) {
    // A train not announced by its number: the keeper takes the one he expects on that track.
    if (lista.size() == 1) i = 0;
    else i = ostatni([&](const TPocD& r) { return r.Tor == tor && r.CzasDojazdu == 0; });
    if (i < 0) i = ostatni([&](const TPocD& r) { return r.Tor == tor || r.Tor == -1 || tor == -1; });
  }
  if (i < 0) return;
  if (tor == -1) tor = lista[i].Tor;
  const TOnTelPrzejechal& tel = p ? OnTelPrzejechalP : OnTelPrzejechalN;
  const int32_t rodzajBL = p ? ZdBLSKPP : ZdBLSKPN;
  const bool torPosterunku = tor >= 0 && tor < static_cast<int32_t>(ListaTorow.size());
  if (tor == -1 || !torPosterunku) {
    if (tel) {
      ZajmijLinie(true);
      // The call gives the detector's number while the log gives the record's; they differ when
      // the record was picked by track.
      tel(this, numer, "");
    }
    DodajZdarzenie(rodzajBL, (5 + Random(6)) * 1000, numer, "");
    Loguj(lista[i].Numer + " przejechał");
    UsunRekord(lista, i);
    return;
  }
  const TTorD& t = ListaTorow[tor];
  if (FJestSemOds && !t.SemOds) {
    Loguj(lista[i].Numer + " przejechał");
    UsunRekord(lista, i);
    return;
  }
  if (tel) {
    ZajmijLinie(true);
    tel(this, numer, t.Nazwa);
  }
  DodajZdarzenie(rodzajBL, (5 + Random(6)) * 1000, numer, t.Nazwa);
  Loguj(lista[i].Numer + " przejechał");
  if (t.SemOds) {
    // The record stays until the line block or the dispatcher confirms the arrival.
    TPocD& r = lista[i];
    // The train now has the far side's stretch ahead of it, so the other direction's delay
    // applies.
    const double opoznienie = p ? OpoznienieN : OpoznienieP;
    r.CzasDojazdu = -2;
    // A delay of 3 minutes gives (2 * 3 + 5) * 60000 = 660000 plus the random part; a negative
    // delay counts as 0 and leaves 300000.
    r.CzasCoZ = (2 * Round32(std::max(0.0, opoznienie)) + 5) * 60000 + Random(600) * 1000;
    DodajZdarzenie(ZdBLPoKo, 10000, std::to_string(tor).substr(0, 1) + (p ? "p" : "n"), "");
  } else {
    UsunRekord(lista, i);
  }
}

}  // namespace lumo
