// The level crossing's axle sensors: how a passing axle becomes a track's warning request, how
// the sensors' timers and axle counts end it, the reset from the monitoring panel and the report
// to that panel.
#include <algorithm>
#include <climits>

#include "posts/Blokady.h"
#include "posts/TSSP.h"

namespace lumo {

namespace {

constexpr int32_t CzasCzujnika = 5000;

// The items of a list as they are written, split at ",".
std::vector<std::string> Pozycje(const std::string& lista) {
  std::vector<std::string> wynik;
  if (lista.empty()) return wynik;
  size_t p = 0;
  while (true) {
    const size_t k = lista.find(',', p);
    wynik.push_back(lista.substr(p, k == std::string::npos ? std::string::npos : k - p));
    if (k == std::string::npos) break;
    p = k + 1;
  }
  return wynik;
}

// An invalid count stays as it is. A count taken from a state file may stand anywhere in its
// range, so it stops at the range's ends.
void Zmien(int32_t& licznik, int32_t o) {
  if (licznik == TSSP::OsieNiewazne) return;
  licznik = static_cast<int32_t>(std::clamp<int64_t>(int64_t{licznik} + o, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---- Sensor input ---------------------------------------------------------------------------

void TSSP::CzujnikZadzialal(int32_t n, float v) {
  const std::string nazwa = std::to_string(n);
  const std::vector<std::string> listy[2] = {Pozycje(Czujniki1), Pozycje(Czujniki2)};
  int tor = -1, poz = -1;
  // The outer sensors first; a number listed on both tracks is taken as track 2's.
  for (int i = 0; i < 2; ++i)
    for (size_t k = 0; k < listy[i].size(); ++k)
      if (k != 1 && listy[i][k] == nazwa) {
        tor = i;
        poz = static_cast<int>(k);
      }
  for (int i = 0; i < 2 && tor < 0; ++i)
    if (listy[i].size() >= 2 && listy[i][1] == nazwa) {
      tor = i;
      poz = 1;
    }

  if (tor >= 0) {
    TTorSSP& r = Tory[tor];
    int32_t& T1 = r.Czujnik[0];
    int32_t& T2 = r.Czujnik[1];
    int32_t& T3 = r.Czujnik[2];
    auto zewnetrznyKolejnosc = [&r](uint8_t& kier, uint8_t& przeciwny, int32_t& T) {
      if (!przeciwny || r.w) {
        if (T == 0 && !przeciwny) kier = r.w = r.Zblizanie = 1;
      } else {
        przeciwny = 0;
      }
      T = CzasCzujnika;
    };
    auto przyPrzejezdzie = [&] {
      T2 = CzasCzujnika;
      r.w = 1;
      if (T1 == 0 && T3 == 0) r.Zblizanie = 0;
    };
    if (Typ == TypKolejnosc) {
      if (poz == 0) zewnetrznyKolejnosc(r.KierP, r.KierN, T1);
      else if (poz == 1) przyPrzejezdzie();
      else if (poz == 2) zewnetrznyKolejnosc(r.KierN, r.KierP, T3);
    } else if (Typ == TypZnakPredkosci) {
      // An axle running away from the crossing over an outer sensor undoes what the other
      // direction's train asked for.
      auto zewnetrzny = [&r](uint8_t& kier, uint8_t& przeciwny, int32_t& T, bool ku, bool od) {
        if (ku) {
          if (T == 0) kier = r.w = r.Zblizanie = 1;
        } else if (od) {
          if (przeciwny && !r.w) przeciwny = 0;
          if (kier) kier = r.w = r.Zblizanie = 0;
        }
        T = CzasCzujnika;
      };
      if (poz == 0) zewnetrzny(r.KierP, r.KierN, T1, v > 0, v < 0);
      else if (poz == 1) przyPrzejezdzie();
      else if (poz == 2) zewnetrzny(r.KierN, r.KierP, T3, v < 0, v > 0);
    } else if (Typ == TypLiczenieOsi && v != 0) {
      const int32_t o = v > 0 ? 1 : -1;
      switch (poz) {
        case 0: Zmien(r.Osie[0], o); break;
        case 1: Zmien(r.Osie[1], o); Zmien(r.Osie[0], -o); break;
        case 2: Zmien(r.Osie[2], o); Zmien(r.Osie[1], -o); break;
        case 3: Zmien(r.Osie[2], -o); break;
        default: break;
      }
    }
  }
  Krok(0);
}

// ---- Sensor timers and axle counts in the step ----------------------------------------------

void TSSP::OdliczCzujniki(TTorSSP& r, int32_t dt) {
  int32_t& T1 = r.Czujnik[0];
  int32_t& T2 = r.Czujnik[1];
  int32_t& T3 = r.Czujnik[2];
  if (Typ == 3) {
    // A sensor whose timer runs out is sound again; an outer one also ends a request that no
    // direction explains.
    for (int k = 0; k < 3; ++k) {
      if (!Uplynal(r.Czujnik[k], dt)) continue;
      r.UstCz[k] = 0;
      if (k != 1 && !r.KierP && !r.KierN) r.w = r.Zblizanie = 0;
    }
    return;
  }
  if (Typ != TypKolejnosc && Typ != TypZnakPredkosci) return;
  if (Uplynal(T1, dt) && T3 == 0 && T2 > 0) r.Zblizanie = 0;
  if (Uplynal(T2, dt)) r.Zblizanie = r.w = 0;
  if (Uplynal(T3, dt) && T1 == 0 && T2 > 0) r.Zblizanie = 0;
}

void TSSP::LiczOsie(TTorSSP& r) {
  auto& c = r.Osie;
  auto& f = r.FlagaOsi;
  auto& u = r.UstCz;
  if (Typ == TypLiczenieOsi) {
    if (c[0] < 0) {
      c[0] = OsieNiewazne;
      u[0] = u[1] = 1;
      r.w = r.Zblizanie = 1;
    }
    if (c[1] < 0) {
      c[1] = OsieNiewazne;
      u[1] = u[2] = 1;
    }
    if (c[2] < 0) {
      c[2] = OsieNiewazne;
      u[2] = u[3] = 1;
      r.w = r.Zblizanie = 1;
    }
  }
  if (c[0] > 0 && !f[0] && !r.KierN) r.KierP = r.w = r.Zblizanie = 1;
  if (c[0] == 0 && f[0]) {
    if ((!r.KierN || r.w) && r.KierP && c[1] == 0) r.KierP = r.w = r.Zblizanie = 0;
    if (r.KierN && !r.w) r.KierN = 0;
  }
  // A train inside the crossing section with nothing before it, or with no direction known,
  // means a count went wrong.
  const bool bezSensu = (c[0] <= 0 && c[2] <= 0) || (!r.KierP && !r.KierN);
  auto usterkaSrodka = [&] {
    u[1] = 1;
    if (Typ == TypLiczenieOsi) u[2] = 1;
  };
  if (c[1] > 0 && !f[1]) {
    if (bezSensu) usterkaSrodka();
    else r.Zblizanie = 0;
  }
  if (c[1] == 0 && f[1]) {
    if (bezSensu) usterkaSrodka();
    else r.w = r.Zblizanie = 0;
  }
  if (c[2] > 0 && !f[2] && !r.KierP) r.KierN = r.w = r.Zblizanie = 1;
  if (c[2] == 0 && f[2]) {
    if ((!r.KierP || r.w) && r.KierN && c[1] == 0) r.KierN = r.w = r.Zblizanie = 0;
    if (r.KierP && !r.w) r.KierP = 0;
  }
  for (int k = 0; k < 3; ++k) f[k] = c[k] > 0;
}

// ---- Reset ----------------------------------------------------------------------------------

void TSSP::Zeruj() {
  ZmkP = ZmkL = KoniecRuchu = 0;
  for (TTorSSP& r : Tory) {
    r.w = r.Zblizanie = r.KierP = r.KierN = 0;
    // The discs are driven again half a second later.
    r.TarczaP = r.TarczaN = 500;
    r.WskP = r.WskN = 0;
    r.Czujnik = {};
    if (Typ == TypKolejnosc || Typ == TypZnakPredkosci || Typ == TypLiczenieOsi) {
      r.Osie = {};
      r.FlagaOsi = {};
    }
    r.UstCz = {};
  }
  // Barriers found faulty are raised; the next step, finding no request, ends the warning.
  if ((UsterkaRg1 || UsterkaRg2) && OtwP <= 0 && OtwL <= 0) {
    OtwL = 1;
    OtwP = RogatkiL.empty() ? 1 : Ms(CzasPracyRg) + 1;
  }
}

// ---- The monitoring report ------------------------------------------------------------------

void TSSP::Raportuj() {
  TRaportUZK r;
  r.os = Ostrzeganie();
  r.popos = PoprzednieOs;
  r.zamyk = Zamykanie();
  r.otwier = Otwieranie();
  r.zmk = Zamkniety();
  r.ust1 = Ust1;
  r.ust2 = Ust2;
  r.ustsys = UsterkaSystemu;
  r.ustsda = UstSDA;
  r.ustsdb = UstSDB;
  r.ustrg = UstRg;
  r.ustct = UstCt;
  r.usttopb = UstToPb;
  r.usttopp = UstToPp;
  r.it11 = Tory[0].Osie[0] == 0;
  r.it12 = Tory[0].Osie[1] == 0;
  r.it13 = Tory[0].Osie[2] == 0;
  r.it21 = Tory[1].Osie[0] == 0;
  r.it22 = Tory[1].Osie[1] == 0;
  r.it23 = Tory[1].Osie[2] == 0;

  std::string tekst;
  tekst.reserve(64);
  for (bool b : {r.os, r.zamyk, r.otwier, r.zmk, r.ust1, r.ust2, r.ustsys}) DopiszWartosc(tekst, b);
  for (const std::string* s : {&r.ustsda, &r.ustsdb, &r.ustrg, &r.ustct, &r.usttopb, &r.usttopp}) {
    tekst += *s;
    tekst += ',';
  }
  for (bool b : {r.it11, r.it12, r.it13, r.it21, r.it22, r.it23}) DopiszWartosc(tekst, b);
  if (tekst.size() > 128) tekst.resize(128);
  if (tekst == TekstUZK) return;
  TekstUZK = std::move(tekst);
  if (!OnUZK) return;
  OnUZK(this, r);
  PoprzednieOs = r.os;
}

}  // namespace lumo
