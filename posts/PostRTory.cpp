// The track pass: each line track's small state machine on the post's side (modes and their
// timers, the permission state, the signals it reports, the watch on the line block).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Czas.h"
#include "platform/Losowanie.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// Advances one track by dt milliseconds per call of PrzebiegToru. A pass moves trains off a closed
// track, polls the line block, derives the signals from Tryb, compares the block with its previous
// reading, runs the departure steps and then counts the timers down. When CzasTrybu or CzasPoz
// reaches zero, its handler picks the next mode and often sets a new delay; a mode left without
// one waits for an event from outside the timers. Signals are derived before the timers run, so a
// mode chosen by a timer shows in them one pass later.
constexpr size_t DlugoscHistorii = 8;

int32_t Odlicz(int32_t czas, int32_t dt) { return std::max(0, czas - dt); }

}  // namespace

void TPostR::PrzebiegToru(int32_t i, int32_t dt, double now) {
  TTor& t = FTorySzlaku[i];
  if (t.Rez1 && t.Tryb == 0) t.Rez1 = false;

  bool otwarte = false;  // some train of the track asks for the exit
  for (TPoc& p : t.Pociagi) {
    // The sum is made in 64 bits and capped, so the counter of a train that stands very long stays
    // at INT32_MAX instead of overflowing.
    p.Licznik = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t(p.Licznik) + dt));
    otwarte = otwarte || p.Flagi[F1];
  }

  if (t.CzasCoZ > 0) {
    t.CzasCoZ = Odlicz(t.CzasCoZ, dt);
    // The train sent towards the station should have arrived by now: the post asks about it.
    if (t.CzasCoZ == 0 && !t.ZMK && OnTelCoZ) {
      ZajmijLinie(true);
      OnTelCoZ(this, t.NrUser);
    }
  }

  if (t.ZMK || t.WWP) PrzesunZamkniete(i);

  bool staroSZ = t.SZ;
  if (t.Bl) ZapytajBlokade(i, dt, staroSZ);
  StanySemaforow(i);
  if (t.Bl) ObserwujBlokade(i, staroSZ, now);
  if (t.Tryb == 9 && !WarunekWjazdu(i, false)) t.Tryb = 10;

  RozmowaOdjazdu(i, now, otwarte);
  if (otwarte) StartOdjazdu(i);

  if (t.CzasTrybu > 0) {
    t.CzasTrybu = Odlicz(t.CzasTrybu, dt);
    if (t.CzasTrybu == 0) KoniecCzasuTrybu(i, now);
  }
  // Like CzasTrybu, this fires once, on the step to zero; a delay set by the handler starts
  // counting in the next pass.
  if (t.CzasPoz > 0) {
    t.CzasPoz = Odlicz(t.CzasPoz, dt);
    if (t.CzasPoz == 0) KoniecCzasuPoz(i);
  }
  if (t.MO)
    t.CzasMO = 0;
  else if (t.CzasMO > 0)
    t.CzasMO = Odlicz(t.CzasMO, dt);

  // Going backwards keeps the indices still to be visited valid after an erase.
  for (size_t j = t.Pociagi.size(); j-- > 0;)
    if (t.Pociagi[j].PoPolnocy) t.Pociagi.erase(t.Pociagi.begin() + static_cast<std::ptrdiff_t>(j));
}

// A closed or halted track gives its ordinary trains back to the waiting list; those already
// announced to the station are reported held.
void TPostR::PrzesunZamkniete(int32_t i) {
  TTor& t = FTorySzlaku[i];
  for (size_t j = t.Pociagi.size(); j-- > 0;) {
    // A copy, because the entry is erased below. The backward walk also reverses the order: A, B,
    // C on the track join the waiting list as C, B, A.
    TPoc p = t.Pociagi[j];
    if (p.ZMK) continue;
    Loguj("Tor " + t.Nazwa + " [" + std::to_string(i) + "] zamknięty, przesunięto " + p.Numer +
          " do kolejki oczekujących");
    // The flags decide who is reported, so they are cleared only afterwards. Event 37 raises
    // OnTelZatrzymany after 6 to 7 s.
    if ((p.Flagi[F1] && p.Flagi[F2]) || p.Flagi[F3]) {
      if (p.Flagi[F3]) ZglosZatrzymanie(p.Numer);
      DodajZdarzenie(37, Random(1000) + 6000, p.Numer);
    }
    p.Flagi = {};
    FOczekujace.push_back(std::move(p));
    t.Pociagi.erase(t.Pociagi.begin() + static_cast<std::ptrdiff_t>(j));
  }
}

void TPostR::ZapytajBlokade(int32_t i, int32_t dt, bool& staroSZ) {
  TTor& t = FTorySzlaku[i];
  // Hands back the reading from before this poll; ObserwujBlokade needs it to see SZ switch on or
  // off.
  staroSZ = t.SZ;
  const bool mw = SprMW(i), mo = SprMO(i), mk = SprMK(i), sz = SprSZ(i, dt);
  // Any change of the block gives a quiet period before a departure starts.
  auto cisza = [&](bool stare, bool nowe, bool liczy) {
    // The delay is 8 to 12 s and can only lengthen a running one: with 10 s left, a draw of 8 s
    // changes nothing. Outside mode 0 the timer belongs to the current mode and is left alone.
    if (stare != nowe && liczy && t.Tryb == 0) t.CzasTrybu = std::max(t.CzasTrybu, (Random(5) + 8) * 1000);
  };
  cisza(t.MW, mw, true);
  cisza(t.MO, mo, !t.Rodzaj36);
  cisza(t.MK, mk, true);
  cisza(t.SZ, sz, true);
  t.MW = mw;
  t.MO = mo;
  t.MK = mk;
  t.SZ = sz;
}

void TPostR::StanySemaforow(int32_t i) {
  TTor& t = FTorySzlaku[i];
  t.SemWj = t.Tryb == 9;
  t.UtwWj = t.Tryb == 9 || t.Tryb == 10;
  t.SemWyj = (t.Tryb == 1 || t.Tryb == 2) && t.ZadSemWyj;
  t.UtwWyj = (t.Tryb == 1 || t.Tryb == 2 || t.Tryb == 4) && t.ZadUtwWyj;
  // The request is withdrawn after SemWyj was worked out, so when EON becomes occupied the signal
  // still counts as clear in this pass and drops in the next, unless it is requested again.
  if (!t.UtwWyj || !t.SemWyj || (t.Bl && !SprMO(i)) || t.EON) t.ZadSemWyj = false;
  if (!t.UtwWyj) t.ZadUtwWyj = false;

  if (t.SemWj != t.SemWjZgl && OnSemWj)
    OnSemWj(this, i, (!t.Zgloszone.empty() && t.SemWj) ? t.Zgloszone.front() : std::string(), t.SemWj);
  if (t.SemWyj != t.SemWyjZgl && OnSemWyj) OnSemWyj(this, i, t.SemWyj);
  if (t.UtwWj != t.UtwWjZgl && OnUtwWj) OnUtwWj(this, i, t.UtwWj);
  if (t.UtwWyj != t.UtwWyjZgl && OnUtwWyj) OnUtwWyj(this, i, t.UtwWyj);
  // The reported states are updated even with no handler set, so a handler attached later hears
  // only of later changes.
  t.SemWjZgl = t.SemWj;
  t.SemWyjZgl = t.SemWyj;
  t.UtwWjZgl = t.UtwWj;
  t.UtwWyjZgl = t.UtwWyj;
}

void TPostR::ObserwujBlokade(int32_t i, bool staroSZ, double now) {
  TTor& t = FTorySzlaku[i];
  const int32_t n = t.Lods;
  // SZ has just switched on with no train known in any role. Event 15 looks again after 10 s, and
  // if SZ is still on, the question what has left follows 110 to 130 s later.
  if (!staroSZ && t.SZ && (!t.ZMK || n >= 0) && t.NrNaSzlaku.empty() && t.Zgloszone.empty() &&
      t.NrAI.empty() && t.NrUser.empty() && t.Wyp.empty()) {
    // Something entered the line that nobody spoke of.
    DodajZdarzenie(15, 10000, std::to_string(i));
    return;
  }
  // SZ switching off counts as the arrival of NrUser only under normal block working, and not in
  // mode 4, while the train is still leaving. Clearing CzasCoZ below cancels the question about
  // that train.
  if (staroSZ && !t.SZ && t.Tryb != 4 && !t.NrUser.empty() && !t.TZP && !t.ZMK && !R2K456(t)) {
    Loguj("Potwierdzenie zwolnienia toru przez " + t.NrUser + " na podstawie wskazań blokady liniowej");
    if (n > 0) {
      t.Txt[2] = t.NrUser;
      t.Txt[3] = CzasTekstu(now);
    }
    t.Historia.push_back(t.NrUser);
    // Keeps the newest 8 numbers; with 9 stored, the oldest one at the front goes.
    if (t.Historia.size() > DlugoscHistorii)
      t.Historia.erase(t.Historia.begin(), t.Historia.end() - DlugoscHistorii);
    t.NrUser.clear();
    t.CzasCoZ = 0;
  }
}

bool TPostR::WarunekWjazdu(int32_t i, bool tryb8) {
  const TTor& t = FTorySzlaku[i];
  // Once the entry signal is clear, the train it was cleared for takes the zone before it and
  // turns the block's "may accept" off; the signal must not drop in front of that train.
  if (!tryb8) return true;
  // Without a block or a handler only EON decides. Otherwise an occupied EON always refuses, and a
  // free one needs an answer of 1 or -1; 0 is enough only under TZP, ZMK or R2K456.
  if (!t.Bl || !OnSprMP) return !t.EON;
  if ((t.TZP || t.ZMK || R2K456(t)) && OnSprMP(this, i) == 0) return !t.EON;
  if (OnSprMP(this, i) == -1) return !t.EON;
  if (tryb8 && t.EON) return false;
  return OnSprMP(this, i) == 1;
}

void TPostR::KoniecCzasuTrybu(int32_t i, double now) {
  TTor& t = FTorySzlaku[i];
  const int32_t n = t.Lods;
  switch (t.Tryb) {
    case 1: {
      // The exit has been set long enough: the train leaves, unless it is no longer there.
      for (TPoc& p : t.Pociagi)
        if (p.Numer == t.Wyp && !p.PoPolnocy) {
          Odjedz(i, p, now);
          break;
        }
      // Reached with another mode when the train was not found or its departure did not lead to
      // mode 4; the exit is then given up and the track rests for 10 s.
      if (t.Tryb != 4) {
        t.Tryb = 0;
        t.CzasTrybu = 10000;
        t.Wyp.clear();
        t.Szl = false;
      }
      break;
    }
    case 2:
      Loguj("Odwołano nastawiony przebieg wyjazdowy");
      // Mode 3 takes both the exit signal and the route away in the next pass; the train is told
      // only after a further 20 to 30 s.
      t.Tryb = 3;
      t.CzasTrybu = (Random(11) + 20) * 1000;
      break;
    case 3:
      for (TPoc& p : t.Pociagi) {
        if (p.Numer != t.Wyp) continue;
        if (p.Flagi[F3]) ZglosZatrzymanie(p.Numer);
        t.Wyp.clear();
        // F2 is left standing, while the cleared F1 takes back the request for the exit.
        p.Flagi[F1] = p.Flagi[F3] = p.Flagi[F4] = p.Flagi[F5] = false;
        if (OnTelZatrzymany && !p.Numer.empty()) {
          ZajmijLinie(true);
          OnTelZatrzymany(this, p.Numer);
        }
      }
      t.Tryb = 0;
      t.CzasTrybu = 10000;
      t.Wyp.clear();
      t.Szl = false;
      DodajZdarzenie(9, (Random(2) + 9) * 1000, std::to_string(i));
      break;
    case 7:
      // With normal block working the post waits for MK, looking again every 10 s; the special
      // workings go straight on to mode 8.
      if (!t.MK && !t.TZP && !t.ZMK && !R2K456(t)) {
        t.CzasTrybu = 10000;
      } else {
        t.Tryb = 8;
        t.CzasTrybu = (Random(6) + 5) * 1000;
      }
      break;
    case 8:
      if (WarunekWjazdu(i, true)) {
        // No delay is set, so the entry stays until PrzyjazdPociagu moves it to mode 11 or
        // WycofanieWjazdu cancels it.
        t.Tryb = 9;
        if (!t.NrAI.empty())
          Loguj("Podano wjazd dla " + t.NrAI);
        else if (!t.Zgloszone.empty())
          Loguj("Podano wjazd dla " + t.Zgloszone.front());
        else
          Loguj("Podano wjazd dla nieznanego pociągu");
      } else {
        t.CzasTrybu = (Random(6) + 5) * 1000;
      }
      break;
    case 11:
      // With Lods of zero or more, the arrival is held in 5 s steps until a number is known.
      if (t.Zgloszone.empty() && t.NrAI.empty() && n >= 0) {
        t.CzasTrybu = 5000;
        break;
      }
      if (!t.Szl) {
        if (OnBLKo) OnBLKo(this, i);
      } else {
        DodajZdarzenie(9, 1, std::to_string(i));
      }
      t.Tryb = 12;
      t.CzasTrybu = (Random(6) + 10) * 1000;
      break;
    case 12: {
      // Time is counted in days, so this is 10 s ago: at 12:00:00 the arrival is given as
      // 11:59:50.
      const std::string g = CzasTekstu(now - 10.0 / 86400.0);
      if (t.Zgloszone.empty()) {
        if (t.NrAI.empty()) {
          t.CzasTrybu = 5000;
          DodajZdarzenie(10, (Random(3) + 2) * 1000, std::to_string(i));
        } else {
          if (OnTelPrzyjazd) {
            ZajmijLinie(true);
            OnTelPrzyjazd(this, t.NrAI, g, t.Nazwa);
          }
          Loguj("Przyjęto " + t.NrAI);
          t.NrAI.clear();
          t.Szl = true;
          t.Tryb = 0;
          t.CzasTrybu = (Random(3) + 5) * 1000;
        }
        break;
      }
      const std::string pierwszy = t.Zgloszone.front();
      if (std::abs(n) > 1) {
        t.Txt[0] = pierwszy;
        t.Txt[1] = g;
      }
      bool pytal = false;
      // When the last announced train arrives, F2 is cleared on the waiting trains, but the last
      // one's flag is read first because it makes the arrival be reported by telephone even with a
      // working block.
      if (t.Zgloszone.size() == 1) {
        if (!t.Pociagi.empty()) pytal = t.Pociagi.back().Flagi[F2];
        for (TPoc& p : t.Pociagi) p.Flagi[F2] = false;
      }
      if ((t.TZP || t.ZMK || R2K456(t) || !t.Bl || (t.Rodzaj456 && t.Kw) || pytal) && OnTelPrzyjazd) {
        ZajmijLinie(true);
        OnTelPrzyjazd(this, pierwszy, g, t.Nazwa);
      }
      Loguj("Przyjęto " + pierwszy);
      t.Zgloszone.erase(t.Zgloszone.begin());
      if (!t.NrAI.empty()) Loguj("Usunięto z listy " + t.NrAI);
      t.NrAI.clear();
      t.Szl = false;
      t.Tryb = 0;
      t.CzasTrybu = (Random(3) + 5) * 1000;
      break;
    }
    default:
      break;
  }
}

void TPostR::KoniecCzasuPoz(int32_t i) {
  TTor& t = FTorySzlaku[i];
  if (t.TrybPoz == 1) {
    // The permission given to the station: the post confirms it is in force.
    if (OnTelDPoz) {
      ZajmijLinie(true);
      OnTelDPoz(this, t.Poz, t.Nazwa);
    }
    t.TrybPoz = 2;
    if (t.Wbl) {
      t.Wbl = false;
      // At least 9 s, more for a large Lods of either sign: 3 gives 9 to 11 s, -12 gives 14 to 16
      // s.
      t.CzasPoz = (std::max(9, std::abs(t.Lods) + 2) + Random(3)) * 1000;
    } else {
      t.CzasPoz = (Random(11) + 10) * 1000;
    }
  } else if (t.TrybPoz == 2) {
    if (OnBLPoz) OnBLPoz(this, i);
    // Copied because Poz is cleared before the announcement, which then finds the permission state
    // already reset.
    const std::string poz = t.Poz;
    t.Poz.clear();
    t.TrybPoz = 0;
    t.CzasPoz = 0;
    if (t.LodsZero && !poz.empty()) ZapowiedzPociagu(poz, i, false);
  }
}

}  // namespace lumo
