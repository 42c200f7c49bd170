// The crossing keeper's step: the shift, the telephone line, the trains he invents, the queue of
// pending actions, the countdowns of the expected trains, the crossing and, on tracks with block
// signals worked by the keeper, the block signals and the line-block confirmations.
#include <algorithm>
#include <cmath>

#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostD.h"

namespace lumo {

namespace {

// A two-digit track: the index with a leading "0" below 10.
std::string DwieCyfry(int32_t t) { return (t < 10 ? "0" : "") + std::to_string(t); }

// The part after the whole number, which for a time counted in days is the time of day.
double Ulamek(double t) { return t - std::floor(t); }

}  // namespace

// One step of dt milliseconds. The queue runs before the stages that add to it, so an entry added
// later in the step starts ageing in the next one. Signals are withdrawn before confirmations are
// read, and passed trains are removed before new signal requests, so their entries no longer hold
// back the next train on the track.
void TPostD::Krok(int32_t dt, double teraz) {
  ZmianaDyzuru(teraz);
  KrokLinii(dt);
  KrokNieznanego(dt);
  KrokKolejki(dt);
  KrokDojazdu(dt);
  KrokOkna(dt);
  KrokCoZ(dt);
  KrokGrup(dt);
  if (FJestSemOds) CofnijSemafory();
  UsunPrzejechane();
  if (FJestSemOds) {
    PotwierdzeniaBlokady();
    ZadaniaSemaforow(true);
    ZadaniaSemaforow(false);
  }
}

void TPostD::ZmianaDyzuru(double teraz) {
  // The constructor leaves 0 here, so the first step only records the time and cannot count as a
  // change of shift.
  if (FOstatniCzas != 0) {
    const double a = Ulamek(FOstatniCzas), b = Ulamek(teraz);
    // A new keeper comes when the fraction passes 0.25 or 0.75, which in days is 6:00 and 18:00.
    // Going from 0.24 to 0.26 draws once; from 0.26 to 0.30 draws nothing.
    if ((a < 0.25 && b >= 0.25) || (a < 0.75 && b >= 0.75)) FDyzurny = Random(LiczbaDroznikow);
  }
  FOstatniCzas = teraz;
}

void TPostD::KrokNieznanego(int32_t dt) {
  if (FNieznany == 0) return;
  const bool kierunekN = FNieznany > 0;
  // The sign holds the direction, above zero for N and below for P, and both run towards 0: -500
  // with a dt of 200 becomes -300. Zero means that no train is planned.
  FNieznany = kierunekN ? std::max(0, FNieznany - dt) : std::min(0, FNieznany + dt);
  if (FNieznany != 0) return;
  FNieznanyDodany = true;
  const double opoznienie = kierunekN ? OpoznienieN : OpoznienieP;
  TPocD r;
  r.Numer = "nieznany";
  // No track has this index, so KrokDojazdu takes the train through the crossing in one stage,
  // without a block signal.
  r.Tor = -1;
  // At least 1, because 0 would mean a train that has already arrived, and KrokDojazdu would then
  // never add it to the counts.
  r.CzasDojazdu = std::max<int32_t>(1, Round32(opoznienie * 60000.0));
  // The window outlasts the arrival by 20 minutes: a delay of 2.5 minutes gives 150000 ms to
  // arrival and 1350000 ms to cancellation.
  r.CzasOkna = Round32((20.0 + opoznienie) * 60000.0);
  r.CzasCoZ = 0;
  r.Nieznany = true;
  (kierunekN ? FListaN : FListaP).push_back(r);
  Loguj(kierunekN ? "Dodano nieznany pociąg do listy, kierunek N" : "Dodano nieznany pociąg do listy, kierunek P");
}

// ---------------------------------------------------------------- the queue

void TPostD::KrokKolejki(int32_t dt) {
  // Walks from the end, so entries added while carrying one out are not aged in this step, and the
  // one moved into a gap has been handled already.
  for (size_t i = FZdarzenia.size(); i-- > 0;) {
    FZdarzenia[i].Opoznienie = std::max(0, FZdarzenia[i].Opoznienie - dt);
    if (FZdarzenia[i].Opoznienie != 0) continue;
    Wykonaj(i);
    // An entry that got a new delay while being carried out stays in the queue; this is how a
    // signal for a held train is tried again. The index is checked too, as handlers may have
    // changed the queue.
    if (i < FZdarzenia.size() && FZdarzenia[i].Opoznienie == 0) {
      FZdarzenia[i] = FZdarzenia.back();
      FZdarzenia.pop_back();
    }
  }
}

void TPostD::Wykonaj(size_t i) {
  // The entry is copied: carrying it out may add to the queue.
  const TZdarzenieD z = FZdarzenia[i];
  // The line is taken only when someone listens, and before the handler speaks, so the handler
  // finds it occupied.
  auto mow = [this](const TNotifyEvent& e, bool otwiera) {
    if (!e) return;
    ZajmijLinie(otwiera);
    e(this);
  };
  switch (z.Rodzaj) {
    case ZdTelZglos: mow(OnTelZglos, true); break;
    case ZdTelZrozum: mow(OnTelZrozum, false); break;
    case ZdTelJakiNr: mow(OnTelJakiNr, true); break;
    case ZdTelJakiTor: mow(OnTelJakiTor, true); break;
    case ZdBLPoKo:
    case ZdoWbl: {
      // The text is one digit for the track and a letter for the direction: "3p" is track index 3,
      // direction P. Any letter other than p counts as N.
      if (DlugoscZnakow(z.S1) != 2 || z.S1[0] < '0' || z.S1[0] > '9') break;
      const int32_t tor = z.S1[0] - '0';
      const bool p = z.S1[1] == 'p' || z.S1[1] == 'P';
      const TOnN& e = z.Rodzaj == ZdBLPoKo ? (p ? OnBLPoKoP : OnBLPoKoN) : (p ? OnoWblP : OnoWblN);
      if (e) e(this, tor);
      break;
    }
    case ZdTelZBlok:
      if (OnTelZBlok) {
        ZajmijLinie(true);
        OnTelZBlok(this, z.S1);
      }
      break;
    case ZdSemOds:
    case ZdRozkazS:
    case ZdAwariaSem: {
      // The layout is two digits of track index, direction letter, separator, train number:
      // "03p,4512" is index 3, direction P, train 4512. The signal and the order need at least one
      // character of the number; the failure check does without it.
      const size_t min = z.Rodzaj == ZdAwariaSem ? 4 : 5;
      if (z.S1.size() < min || !TekstJestCalkowita(z.S1.substr(0, 2))) break;
      const int32_t tor = TekstNaCalkowitaDef(z.S1.substr(0, 2), 0);
      const bool p = z.S1[2] == 'p' || z.S1[2] == 'P';
      const std::string numer = z.S1.size() > 4 ? z.S1.substr(4) : "";
      if (z.Rodzaj == ZdSemOds) {
        SemaforOdstepowy(i, tor, p, numer);
      } else if (z.Rodzaj == ZdRozkazS) {
        RozkazS(tor, p, numer);
      } else {
        const TOnSpr& spr = p ? OnSprAwrSemP : OnSprAwrSemN;
        // The signal is asked about a few seconds after it was given. If it failed, the keeper
        // reports it and the train gets a written order 30 seconds later under the same text.
        if (spr && spr(this, tor)) {
          const TOnN& tel = p ? OnTelAwrSemP : OnTelAwrSemN;
          if (tel) {
            ZajmijLinie(true);
            tel(this, tor);
          }
          DodajZdarzenie(ZdRozkazS, 30000, z.S1, "");
        }
      }
      break;
    }
    case ZdAwariaRgSD: {
      const int32_t g = TekstNaCalkowitaDef(z.S1, 0);
      const bool awaria = Pytaj(OnSprAwrRgSD, g, false);
      // The flag makes a lasting failure reported once. When the check finds none, the keeper
      // reports the closing instead and the flag is cleared, so a later failure is reported again.
      if (awaria && !FAwariaZgloszona) {
        if (OnTelAwrRgSD) {
          ZajmijLinie(true);
          OnTelAwrRgSD(this, g);
        }
        FAwariaZgloszona = true;
      } else if (!awaria) {
        if (OnTelZamkniety) {
          ZajmijLinie(true);
          OnTelZamkniety(this, g);
        }
        FAwariaZgloszona = false;
      }
      break;
    }
    case ZdTZP:
    case ZdR2K:
    case ZdZMK:
    case ZdSKPToru: {
      // The number is the track index plus one and its sign is the new value: 3 sets the flag of
      // index 2 and -3 clears it. Zero, which is also the fallback for unreadable text, changes
      // nothing.
      const int32_t n = TekstNaCalkowitaDef(z.S1, 0);
      const int32_t t = std::abs(n) - 1;
      if (n == 0 || t >= static_cast<int32_t>(ListaTorow.size())) break;
      TTorD& tor = ListaTorow[t];
      bool& pole = z.Rodzaj == ZdTZP ? tor.TZP : z.Rodzaj == ZdR2K ? tor.R2K : z.Rodzaj == ZdZMK ? tor.ZMK : tor.SKP;
      pole = n > 0;
      break;
    }
    case ZdSKP: FSKP = TekstNaCalkowitaDef(z.S1, 0) == 1; break;
    case ZdZwolnijZatrzymany: {
      const size_t p = ("," + FZatrzymane + ",").find("," + z.S1 + ",");
      if (z.S1.empty() || p == std::string::npos) break;
      // The comma put in front for the search shifts the number by one, so p is already its start
      // in the list itself. For "12,34,56" and "34", p is 3; erasing leaves "12,,56", which the
      // next line turns into "12,56".
      FZatrzymane.erase(p, z.S1.size());
      for (size_t q; (q = FZatrzymane.find(",,")) != std::string::npos;) FZatrzymane.erase(q, 1);
      if (FZatrzymane == ",") FZatrzymane.clear();
      break;
    }
    case ZdTelNiePrzejechal:
      if (OnTelNiePrzejechal) {
        ZajmijLinie(true);
        OnTelNiePrzejechal(this, z.S1);
      }
      break;
    case ZdBLSKPP:
      if (OnBLSKPP) OnBLSKPP(this, z.S1, z.S2);
      break;
    case ZdBLSKPN:
      if (OnBLSKPN) OnBLSKPN(this, z.S1, z.S2);
      break;
    default: break;
  }
}

void TPostD::SemaforOdstepowy(size_t i, int32_t tor, bool p, const std::string& numer) {
  if (JestZatrzymany(numer)) {
    // The held train is tried again in a second; the delay above zero keeps this very entry in the
    // queue.
    FZdarzenia[i].Opoznienie = 1000;
    return;
  }
  // Copied because DodajZdarzenie may reallocate the queue and a handler may alter it.
  const std::string s1 = FZdarzenia[i].S1;
  const bool wolny = tor >= 0 && tor < static_cast<int32_t>(ListaTorow.size()) &&
                     !(p ? ListaTorow[tor].BlokP : ListaTorow[tor].BlokN);
  // The range check is part of wolny, so the track is indexed only when it exists.
  if ((p ? SprMPP(tor) : SprMPN(tor)) && wolny) {
    ListaTorow[tor].StanSemOds = p ? 1 : 255;
    const TOnSemOds& e = p ? OnSemOdsP : OnSemOdsN;
    if (e) e(this, tor, true);
    Loguj("Podano semafor odstępowy w torze " + s1.substr(0, 2) + (p ? " kierunek P" : " kierunek N"));
    DodajZdarzenie(ZdAwariaSem, LosoweOpoznienie(), s1, "");
  } else {
    // When the signal cannot be given, the train is let past by a written order after 30 seconds.
    DodajZdarzenie(ZdRozkazS, 30000, s1, "");
  }
}

void TPostD::RozkazS(int32_t tor, bool p, const std::string& numer) {
  // The number is used up even when nobody takes the order.
  ++FNrRozkazu;
  const TOnRozkazS& rozkaz = p ? OnRozkazSP : OnRozkazSN;
  if (!rozkaz) return;
  rozkaz(this, numer, FNrRozkazu, tor);
  Loguj("Podyktowano rozkaz S dla " + numer);
  const TOnN& blok = p ? OnBLdPoKoP : OnBLdPoKoN;
  if (blok) blok(this, tor);
}

// ---------------------------------------------------------------- the expected trains

void TPostD::KrokDojazdu(int32_t dt) {
  // CzasDojazdu is a countdown and a stage in one: above 0 the milliseconds to arrival, 0 counted
  // at the crossing, -1 waiting before the block signal, -2 waiting for the line block to confirm
  // its arrival. Only values above 0 are handled here, so each train arrives once.
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN}) {
    const bool p = lista == &FListaP;
    for (TPocD& r : *lista) {
      if (r.CzasDojazdu <= 0) continue;
      r.CzasDojazdu = std::max(0, r.CzasDojazdu - dt);
      if (r.CzasDojazdu != 0) continue;
      Loguj(r.Numer + " dojeżdża do posterunku");
      const bool semOds = FJestSemOds && r.Tor >= 0 && r.Tor < static_cast<int32_t>(ListaTorow.size()) &&
                          ListaTorow[r.Tor].SemOds;
      if (semOds) {
        // The first stage: the groups the train meets before the block signal.
        if (p) DodajLPoc(0, NumGl - 1);
        else DodajLPoc(NumGl + 1, static_cast<int32_t>(FLPoc.size()) - 1);
        r.CzasDojazdu = -1;
      } else {
        DodajLPoc(0, static_cast<int32_t>(FLPoc.size()) - 1);
      }
    }
  }
}

void TPostD::KrokOkna(int32_t dt) {
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN})
    for (size_t i = lista->size(); i-- > 0;) {
      TPocD& r = (*lista)[i];
      if (r.CzasOkna <= 0) continue;
      r.CzasOkna = std::max(0, r.CzasOkna - dt);
      if (r.CzasOkna != 0) continue;
      // A cancelled train that was already counted must be taken off, or the groups would go on
      // waiting for it.
      if (r.CzasDojazdu == 0) ObnizLPoc();
      Loguj("Odwołanie nieprzyjeżdżającego pociągu " + r.Numer);
      UsunRekord(*lista, i);
    }
}

void TPostD::KrokCoZ(int32_t dt) {
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN})
    for (size_t i = lista->size(); i-- > 0;) {
      TPocD& r = (*lista)[i];
      if (r.CzasCoZ <= 0) continue;
      r.CzasCoZ = std::max(0, r.CzasCoZ - dt);
      if (r.CzasCoZ != 0 || !OnTelCoZ) continue;
      // Copied before the call, since the handler may change the list and leave r dangling.
      const std::string numer = r.Numer;
      ZajmijLinie(true);
      OnTelCoZ(this, numer);
    }
}

void TPostD::UsunPrzejechane() {
  // Counts are kept per group and not per train, so arrived trains leave together, once every
  // group is at zero. The 10000 marker is not zero and holds them back as well.
  if (std::any_of(FLPoc.begin(), FLPoc.end(), [](int32_t l) { return l != 0; })) return;
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN})
    for (size_t i = lista->size(); i-- > 0;)
      if ((*lista)[i].CzasDojazdu == 0) UsunRekord(*lista, i);
}

// ---------------------------------------------------------------- block signals

void TPostD::CofnijSemafory() {
  for (size_t t = 0; t < ListaTorow.size(); ++t) {
    TTorD& tor = ListaTorow[t];
    if (!tor.SemOds) continue;
    const int32_t n = static_cast<int32_t>(t);
    // A given signal is withdrawn as soon as its condition for that direction no longer holds; the
    // handler is called while the old state still stands.
    if (tor.StanSemOds == 1 && !SprMPP(n)) {
      if (OnSemOdsP) OnSemOdsP(this, n, false);
      tor.StanSemOds = 0;
    } else if (tor.StanSemOds == 255 && !SprMPN(n)) {
      if (OnSemOdsN) OnSemOdsN(this, n, false);
      tor.StanSemOds = 0;
    }
  }
}

void TPostD::PotwierdzeniaBlokady() {
  for (size_t t = 0; t < ListaTorow.size(); ++t) {
    if (!ListaTorow[t].SemOds) continue;
    const int32_t n = static_cast<int32_t>(t);
    const bool szp = SprSZP(n), szn = SprSZN(n);
    TTorD& tor = ListaTorow[t];
    if (!tor.TZP) {
      auto potwierdz = [&](std::vector<TPocD>& lista, bool poprzednio, bool teraz) {
        // Acts only on the step in which the indication goes out, on before and off now. A lasting
        // state would otherwise confirm every later train at once.
        if (lista.empty() || !poprzednio || teraz) return;
        for (size_t i = lista.size(); i-- > 0;)
          if (lista[i].Tor == n && lista[i].CzasDojazdu == -2) {
            Loguj("Potwierdzenie przyjazdu " + lista[i].Numer + " na podstawie wskazań blokady liniowej");
            tor.Potwierdzony = lista[i].Numer;
            UsunRekord(lista, i);
          }
      };
      potwierdz(FListaP, tor.SZP, szp);
      potwierdz(FListaN, tor.SZN, szn);
    }
    // Stored for TZP tracks too, so that a change during TZP is not taken for a fresh one when it
    // ends.
    tor.SZP = szp;
    tor.SZN = szn;
  }
}

void TPostD::ZadaniaSemaforow(bool p) {
  std::vector<TPocD>& lista = p ? FListaP : FListaN;
  const std::vector<TPocD>& druga = p ? FListaN : FListaP;
  const int32_t ostatnia = static_cast<int32_t>(FLPoc.size()) - 1;
  for (size_t i = 0; i < lista.size(); ++i) {
    TPocD& r = lista[i];
    const int32_t t = r.Tor;
    if (r.CzasDojazdu != -1 || t < 0 || t >= static_cast<int32_t>(ListaTorow.size()) || !ListaTorow[t].SemOds)
      continue;
    if (JestZatrzymany(r.Numer)) continue;
    bool wolno = true;
    // Another train of this direction on the same track holds this one back once its time is 0 or
    // less, which includes one at -2 whose arrival is not confirmed yet.
    for (size_t j = 0; j < lista.size(); ++j)
      if (j != i && lista[j].Tor == t && lista[j].CzasDojazdu <= 0) wolno = false;
    // A train from the other side holds it back even while still on its way; only one at -2 does
    // not.
    for (const TPocD& d : druga)
      if (d.Tor == t && d.CzasDojazdu != -2) wolno = false;
    if (!wolno) continue;
    TTorD& tor = ListaTorow[t];
    // The form that Wykonaj takes apart: index 3, direction P and train 4512 give "03p,4512".
    const std::string s1 = DwieCyfry(t) + (p ? "p," : "n,") + r.Numer;
    // The second stage closes the groups the train meets at and after the block signal.
    auto drugiEtap = [&](int32_t rodzaj) {
      if (p) DodajLPoc(NumGl, ostatnia);
      else DodajLPoc(0, NumGl);
      r.CzasDojazdu = 0;
      // The 30 seconds let the barriers close before the signal or the order lets the train on.
      // Time 0 takes it out of this loop, so the request is made once.
      DodajZdarzenie(rodzaj, 30000, s1, "");
      tor.ZadanieBL = false;
    };
    if ((p ? SprMPP(t) : SprMPN(t)) && !(p ? tor.BlokP : tor.BlokN)) {
      // The signal could be given, but the check on the block says no, so the keeper telephones
      // about it. ZadanieBL keeps him from ringing at every step, and the second stage clears it
      // for the next train. Under TZP this check is passed over.
      if (!(p ? SprMKP(t) : SprMKN(t)) && !tor.TZP) {
        if (!tor.ZadanieBL) {
          tor.ZadanieBL = true;
          DodajZdarzenie(ZdTelZBlok, LosoweOpoznienie(), tor.Nazwa, "");
        }
      } else {
        drugiEtap(ZdSemOds);
      }
    } else if (tor.TZP) {
      // Under TZP a train whose signal cannot be given goes on a written order. Without TZP
      // nothing happens, and the train is looked at again in the next step.
      drugiEtap(ZdRozkazS);
    }
  }
}

}  // namespace lumo
