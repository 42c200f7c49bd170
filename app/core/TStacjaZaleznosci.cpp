// The host's part of the interlocking: it is made over the engine and the desk, gets the engine's
// reports and the desk's buttons, and asks the host for what lies outside it: the line blocks
// answer through the host's block wiring (TStacjaBlokady.cpp); its fault trials are the host's,
// scaled by the fault level, and its faults show in the faults dialog's lists.
#include "app/core/TStacja.h"
#include "app/core/Usterki.h"
#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

namespace lumo {

void TStacja::UtworzZaleznosci() {
  Zaleznosci = std::make_unique<TZaleznosci>(*SRK1, *Pulpit);
  TZaleznosci& z = *Zaleznosci;

  Pulpit->OnWcisn = [&z](TPulpit* p, int n) { z.PulpitWcisn(p, n); };
  Pulpit->OnWyc = [&z](TPulpit* p, int n) { z.PulpitWyc(p, n); };
  Pulpit->OnZwoln = [&z](TPulpit* p, int n) { z.PulpitZwoln(p, n); };
  Pulpit->OnUsterka = [&z](TPulpit* p) { z.PulpitUsterka(p); };

  TSRK& s = *SRK1;
  s.OnZmianaPN = [&z](TSRK* e, int32_t n, int32_t i) { z.SRK1ZmianaPN(e, n, i); };
  s.OnPrzecZw = [&z](TSRK* e, int32_t n) { z.SRK1PrzecZw(e, n); };
  s.OnStopZw = [&z](TSRK* e, int32_t n) { z.SRK1StopZw(e, n); };
  s.OnStopWk = [&z](TSRK* e, int32_t n) { z.SRK1StopWk(e, n); };
  s.OnPrzejZw = [&z](TSRK* e, int32_t n, float v) { z.SRK1PrzejZw(e, n, v); };
  s.OnKnZw = [&z](TSRK* e, int32_t n, bool pl, bool mi, bool bkn) { z.SRK1KnZw(e, n, pl, mi, bkn); };
  s.OnKnWk = [&z](TSRK* e, int32_t n, bool pl, bool mi, bool bkn) { z.SRK1KnWk(e, n, pl, mi, bkn); };
  s.OnKnZwM = [&z](TSRK* e, int32_t n, bool pl, bool mi) { z.SRK1KnZwM(e, n, pl, mi); };
  s.OnKnWkM = [&z](TSRK* e, int32_t n, bool pl, bool mi) { z.SRK1KnWkM(e, n, pl, mi); };
  s.OnZmianaIt = [&z](TSRK* e, int32_t n, bool wolny) { z.SRK1ZmianaIt(e, n, wolny); };
  s.OnKnSygnSw = [&z](TSRK* e, int32_t n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb,
                      bool ksz, bool kw24, bool kwz, bool kvm, bool kv100, bool kv60, bool kv40) {
    z.SRK1KnSygnSw(e, n, kcn, ko, kpz, kp, kz, kb, ksz, kw24, kwz, kvm, kv100, kv60, kv40);
  };
  s.OnKnRg = [&z](TSRK* e, int32_t n, bool otw, bool zamkn) { z.SRK1KnRg(e, n, otw, zamkn); };

  z.OnGrajDzwiek = [this](int n) { GrajDzwiek(n); };
  z.OnZatrzymajDzwiek = [this](int n) { ZatrzymajDzwiek(n); };
  z.OnWylDzw = [this] { return Ustawienia.WylDzw; };
  Usterki = std::make_unique<TUsterki>(*this);
  z.OnLosujUsterke = [this](float p) { return LosujUsterke(p); };
  z.OnOdswiezUsterki = [this] { Usterki->OdswiezUsterki(); };
  PodlaczBlokadyDoZaleznosci();
}

}  // namespace lumo
