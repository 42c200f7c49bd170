// The queue pass: delays counted down, and what each kind of pending action does when its time
// has come.
#include <algorithm>
#include <climits>

#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// Kinds that only raise a notification of the post, and whether the line is prepared first.
struct TRodzajPowiadomienia {
  int32_t Rodzaj;
  bool Przygotuj;
  TNotifyPostR TPostR::*Zdarzenie;
};
const TRodzajPowiadomienia Powiadomienia[] = {
    {1, true, &TPostR::OnTelZglos},      {4, true, &TPostR::OnTelJakiNr},
    {5, true, &TPostR::OnTelJakiTor},    {27, false, &TPostR::OnDzwSn},
    {35, false, &TPostR::OnTelPrzedstSn}, {36, false, &TPostR::OnTelKoniecSn},
};

// Kinds that work the post's end of a line block on the track named by S1.
struct TRodzajBlokady {
  int32_t Rodzaj;
  TOnBL TPostR::*Zdarzenie;
};
const TRodzajBlokady Blokady[] = {
    {3, &TPostR::OnBLPo}, {8, &TPostR::OnBLZwbl}, {9, &TPostR::OnBLoWbl},
    {13, &TPostR::OnBLWbl}, {14, &TPostR::OnBLAZK},
};

int32_t Slot(const std::string& s) { return TekstNaCalkowitaDef(s, -1); }

}  // namespace

bool TPostR::ZdarzenieBlokady(int32_t rodzaj) {
  return std::any_of(std::begin(Blokady), std::end(Blokady), [rodzaj](const TRodzajBlokady& r) { return r.Rodzaj == rodzaj; });
}

void TPostR::PrzebiegKolejki(int32_t dt, double now) {
  // Announcements follow one another: only the nearest ones count down.
  int32_t najblizsza11 = INT32_MAX;
  for (const TZdarzenie& z : FZdarzenia)
    if (z.Rodzaj == 11) najblizsza11 = std::min(najblizsza11, z.Opoznienie);
  for (size_t i = FZdarzenia.size(); i-- > 0;) {
    if (i >= FZdarzenia.size()) continue;  // a handler took entries away
    TZdarzenie& z = FZdarzenia[i];
    if (z.Rodzaj != 11 || z.Opoznienie <= najblizsza11) z.Opoznienie = std::max(0, z.Opoznienie - dt);
    if (z.Opoznienie != 0) continue;
    TZdarzenie kopia = z;
    WykonajZdarzenie(kopia, now);
    // A handler may have taken entries away, moving others; the entry is found again by what it
    // says. One that set itself a new delay, or that a handler queued again, stays; a finished
    // one gives its slot to the last.
    auto ten = [&](const TZdarzenie& e) {
      return e.Rodzaj == kopia.Rodzaj && e.S1 == kopia.S1 && e.S2 == kopia.S2 && e.S3 == kopia.S3;
    };
    size_t j = i;
    if (j >= FZdarzenia.size() || !ten(FZdarzenia[j])) {
      j = FZdarzenia.size();
      for (size_t k = 0; k < FZdarzenia.size(); ++k)
        if (ten(FZdarzenia[k]) && FZdarzenia[k].Opoznienie == 0) j = k;
      if (j == FZdarzenia.size()) continue;
    }
    if (kopia.Opoznienie != 0) {
      FZdarzenia[j].Opoznienie = kopia.Opoznienie;
      continue;
    }
    if (FZdarzenia[j].Opoznienie != 0) continue;
    FZdarzenia[j] = FZdarzenia.back();
    FZdarzenia.pop_back();
  }
}

void TPostR::WykonajZdarzenie(TZdarzenie& z, double now) {
  for (const TRodzajPowiadomienia& r : Powiadomienia)
    if (r.Rodzaj == z.Rodzaj) {
      if (this->*r.Zdarzenie) {
        if (r.Przygotuj) ZajmijLinie(true);
        (this->*r.Zdarzenie)(this);
      }
      return;
    }
  for (const TRodzajBlokady& r : Blokady)
    if (r.Rodzaj == z.Rodzaj) {
      if (TekstJestCalkowita(z.S1) && this->*r.Zdarzenie) (this->*r.Zdarzenie)(this, Slot(z.S1));
      return;
    }
  const int32_t n = Slot(z.S1);
  const bool wazny = TekstJestCalkowita(z.S1) && TorUzyty(n);
  const std::string godz = z.S3.empty() ? CzasTekstu(now) : z.S3;
  switch (z.Rodzaj) {
    case 2:
      if (OnTelZrozum) {
        ZajmijLinie(false);
        OnTelZrozum(this);
      }
      break;
    case 6:
    case 37:
      if (OnTelZatrzymany) {
        ZajmijLinie(true);
        OnTelZatrzymany(this, z.S1);
      }
      break;
    case 7: {
      const TOnTelNrNr& e = z.S3 == "1" ? OnTelZatrzymac : OnTelStoj;
      if (e) {
        ZajmijLinie(true);
        e(this, z.S1, z.S2);
      }
      break;
    }
    case 10:
      CoWyjechalo(z);
      break;
    case 11:
      if (!z.S1.empty()) {
        const std::string reszta = z.S1.substr(1);
        ZapowiedzPociagu(z.S2, TekstJestCalkowita(reszta) ? Slot(reszta) : -1, z.S1[0] == 's');
      }
      break;
    case 12:
      if (OnTelZBlok) {
        ZajmijLinie(true);
        OnTelZBlok(this, z.S1);
      }
      break;
    case 15:
      if (wazny && FTorySzlaku[n].SZ) DodajZdarzenie(10, (Random(21) + 110) * 1000, z.S1);
      break;
    case 16:
      if (wazny && !FTorySzlaku[n].MO && OnTelNMPWyj) {
        ZajmijLinie(true);
        OnTelNMPWyj(this, z.S2);
      }
      break;
    case 17:
      if (!wazny) break;
      FTorySzlaku[n].TZP = z.S2 == "wpr";
      CiszaTrybu(FTorySzlaku[n]);
      break;
    case 18:
      if (!wazny) break;
      FTorySzlaku[n].R2K = z.S2 == "wpr";
      CiszaTrybu(FTorySzlaku[n]);
      if (z.S2 == "wpr") ZerujCicheOdjazdy(FTorySzlaku[n]);
      break;
    case 19:
    case 20: {
      if (!wazny) break;
      bool& flaga = z.Rodzaj == 19 ? FTorySzlaku[n].ZMK : FTorySzlaku[n].WWP;
      flaga = z.S2 == "wpr";
      if (!flaga) CofnijPociagi(n);
      CiszaTrybu(FTorySzlaku[n]);
      break;
    }
    case 22:
      if (wazny) RuchDwukierunkowy(z);
      break;
    case 23:
      PytaniePozwolenia(z);
      break;
    case 25:
    case 26:
      if (OnTelOdjazdSn) OnTelOdjazdSn(this, z.S1, z.Rodzaj == 26, godz, z.S2);
      break;
    case 28:
    case 29:
      if (OnTelOdjedzie) {
        ZajmijLinie(true);
        OnTelOdjedzie(this, z.S1, z.Rodzaj == 29, godz, z.S2);
      }
      break;
    case 30:
      if (wazny) WycofanieWjazdu(z);
      break;
    case 31:
    case 32:
      if (OnTelOdjazd) {
        ZajmijLinie(true);
        OnTelOdjazd(this, z.S1, z.Rodzaj == 32, z.S3, z.S2);
      }
      break;
    case 33:
      if (OnTelNMWypBD) {
        ZajmijLinie(true);
        OnTelNMWypBD(this, z.S1, z.S2);
      }
      break;
    case 38:
      if (OnTelZatrzymanySn) {
        ZajmijLinie(true);
        OnTelZatrzymanySn(this, z.S1);
      }
      break;
    default:  // 21, 24, 34 and unknown kinds: removed without effect
      break;
  }
}

// A quiet period after an order from the station: no departure starts for 8 to 12 s.
void TPostR::CiszaTrybu(TTor& t) {
  if (t.Tryb == 0) t.CzasTrybu = std::max(t.CzasTrybu, (Random(5) + 8) * 1000);
}

// Trains that asked for the exit without asking permission start their dialogue again.
void TPostR::ZerujCicheOdjazdy(TTor& t) {
  if (t.Tryb != 0) return;
  for (TPoc& p : t.Pociagi)
    if (p.Flagi[F1] && !p.Flagi[F2] && !p.Flagi[F3]) p.Flagi[F1] = p.Flagi[F3] = p.Flagi[F4] = p.Flagi[F5] = false;
}

// A track opened again takes back the trains that prefer it and have not yet spoken of leaving.
void TPostR::CofnijPociagi(int32_t i) {
  for (int32_t k = 0; k < static_cast<int32_t>(FTorySzlaku.size()); ++k) {
    if (k == i || !FTorySzlaku[k].Uzyty) continue;
    std::vector<TPoc>& lista = FTorySzlaku[k].Pociagi;
    for (size_t j = lista.size(); j-- > 0;) {
      TPoc& p = lista[j];
      if (p.ListaTorow.empty() || p.ListaTorow.front() != i || p.Flagi[F2] || p.Flagi[F3]) continue;
      p.Flagi = {};
      FTorySzlaku[i].Pociagi.push_back(p);
      lista[j] = lista.back();
      lista.pop_back();
    }
  }
}

void TPostR::CoWyjechalo(const TZdarzenie& z) {
  if (!OnTelCoWyjechalo) return;
  if (std::any_of(FZdarzenia.begin(), FZdarzenia.end(), [](const TZdarzenie& e) { return e.Rodzaj == 24; }))
    return;
  const int32_t n = Slot(z.S1);
  if (TekstJestCalkowita(z.S1) && TorUzyty(n)) {
    const TTor& t = FTorySzlaku[n];
    if (!t.NrNaSzlaku.empty() || !t.Zgloszone.empty() || !t.NrAI.empty() || !t.NrUser.empty()) return;
  }
  if (FPrzerwaCoWyj == 0) {
    ZajmijLinie(true);
    OnTelCoWyjechalo(this);
    FPrzerwaCoWyj = 30000;
  }
  DodajZdarzenie(24, 30000);
}

void TPostR::RuchDwukierunkowy(TZdarzenie& z) {
  TTor& t = FTorySzlaku[Slot(z.S1)];
  const bool wprowadz = z.S2 == "wpr1" || z.S2 == "wpr2";
  // Two-way running is not cancelled under a train; the post tries again in 10 s.
  if (!wprowadz && (!t.NrAI.empty() || !t.NrNaSzlaku.empty() || !t.Zgloszone.empty())) {
    z.Opoznienie = 10000;
    return;
  }
  t.R2K = wprowadz;
  CiszaTrybu(t);
  if (wprowadz) ZerujCicheOdjazdy(t);
  if (OnUstawR2K) {
    const bool dwutor = z.S2.size() >= 4 && z.S2[3] == '2';
    if (wprowadz)
      OnUstawR2K(this, t.Nazwa, true, dwutor, t.Txt[4], t.Txt[5]);
    else
      OnUstawR2K(this, t.Nazwa, false, dwutor, "", "");
  }
}

void TPostR::PytaniePozwolenia(const TZdarzenie& z) {
  if (!OnTelZPoz) return;
  const bool dokm = !z.S2.empty() && z.S2[0] == '1';
  const std::string tor = z.S2.empty() ? std::string() : z.S2.substr(1);
  ZajmijLinie(true);
  const auto uzyte = std::count_if(FTorySzlaku.begin(), FTorySzlaku.end(), [](const TTor& t) { return t.Uzyty; });
  OnTelZPoz(this, z.S1, uzyte == 1 ? std::string() : tor, dokm);
}

void TPostR::WycofanieWjazdu(const TZdarzenie& z) {
  TTor& t = FTorySzlaku[Slot(z.S1)];
  if (!t.Zgloszone.empty() && z.S2 != "1") return;
  if (t.NrAI.empty() && t.Tryb >= 7 && t.Tryb <= 10) {
    t.Tryb = 0;
    t.CzasTrybu = (Random(4) + 7) * 1000;
  }
}

}  // namespace lumo
