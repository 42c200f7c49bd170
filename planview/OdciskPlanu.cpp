#include "planview/OdciskPlanu.h"

#include <algorithm>

#include "planview/Rysowanie.h"
#include "planview/Semafory.h"
#include "planview/SygnalyDrogowe.h"
#include "planview/SygnalySwietlne.h"

namespace lumo {

namespace {

// The codes whose lamps flash (KolorLampy).
constexpr bool MigajacyKod(uint8_t kod) {
  constexpr uint32_t Migajace = 1u << 2 | 1u << 4 | 1u << 6 | 1u << 9;
  return kod < 32 && (Migajace >> kod & 1) != 0;
}

}  // namespace

void TOdciskPlanu::Powieksz(size_t ile) { dane_.resize(std::max(2 * dane_.size(), n_ + ile + 4096)); }

void TOdciskPlanu::Bajty(const void* p, size_t ile) {
  if (dane_.size() - n_ < ile) Powieksz(ile);
  if (ile != 0) std::memcpy(dane_.data() + n_, p, ile);
  n_ += ile;
}

void TOdciskPlanu::Dodaj(const std::string& s) {
  Dodaj(uint32_t(s.size()));
  Bajty(s.data(), s.size());
}

void TOdciskPlanu::Tor(const TOdcinek& o) {
  for (float v : {o.X0, o.Y0, o.X1, o.Y1, o.X2, o.Y2, o.X3, o.Y3, o.MinX, o.MinY, o.MaxX, o.MaxY}) Dodaj(v);
}

void TOdciskPlanu::Miejsce(uint16_t tor, float t, bool odwrotnie, bool naTorze) {
  Dodaj(tor);
  Dodaj(t);
  Dodaj(odwrotnie);
  Dodaj(naTorze);
}

void TOdciskPlanu::Zbierz(const TSRK& srk, float cx, float cy, float skala, int W, int H) {
  n_ = 0;
  pewny_ = !srk.Debugmode;
  if (!pewny_) return;
  const double czas = srk.FCzas;

  // ---- The canvas, the view, the layout and its tables ----
  Dodaj(W);
  Dodaj(H);
  Dodaj(cx);
  Dodaj(cy);
  Dodaj(skala);
  Dodaj(srk.FWczytaniaUkladu);
  Dodaj(srk.FMaxWarstwa);
  Tablica(srk.FTory);
  Tablica(srk.FZwrotnice);
  Tablica(srk.FWykolejnice);
  Tablica(srk.FWskazniki);
  Tablica(srk.FSygnalySw);
  Tablica(srk.FSygnalyKs);
  Tablica(srk.FBramki);
  Tablica(srk.FCzujniki);
  Tablica(srk.FObrotnice);
  Tablica(srk.FPrzesuwnice);
  Tablica(srk.FSklady);
  Tablica(srk.FBeziery);
  Tablica(srk.FWielokaty);
  Tablica(srk.FLamane);
  Tablica(srk.FOkregi);
  Tablica(srk.FTeksty);
  Tablica(srk.FRogatki);
  Tablica(srk.FSygnalizacjeDrogowe);

  // ---- Bridges: their positions and the tracks they carry ----
  for (const TObrotnica& b : srk.FObrotnice) {
    Dodaj(b.Tor);
    Dodaj(b.Kat);
    if (b.Tor < srk.FTory.size()) Tor(srk.FTory[b.Tor]);
  }
  for (const TPrzesuwnica& p : srk.FPrzesuwnice) {
    Dodaj(p.Tor);
    Dodaj(p.Polozenie);
    Dodaj(p.Wartosc1);
    Dodaj(p.Wartosc2);
    if (p.Tor < srk.FTory.size()) Tor(srk.FTory[p.Tor]);
  }

  // ---- Devices: where each stands (the state file moves some), and what it shows ----
  for (const TZwrotnica& z : srk.FZwrotnice) {
    Dodaj(z.Polozenie);
    Dodaj(z.Spona);
  }
  for (const TWykolejnica& d : srk.FWykolejnice) {
    Miejsce(d.Tor, d.T, d.Odwrotnie, d.NaTorze);
    Dodaj(d.Polozenie);
  }
  for (const TWskaznik& z : srk.FWskazniki) {
    Miejsce(z.Tor, z.T, z.Odwrotnie, z.NaTorze);
    Dodaj(z.Przesuniecie);
    Dodaj(z.Rodzaj);
  }
  // A lamp's colour follows from its code and dark timer, and for the flashing codes from the
  // clock and the phase as well: those colours are worked out, the rest is taken as it stands.
  for (const TSygnalSw& s : srk.FSygnalySw) {
    Dodaj(s.Bramka);
    static_assert(std::tuple_size_v<decltype(s.KodyLamp)> == std::tuple_size_v<decltype(s.CzasyLamp)>);
    uint16_t ciemne = 0;  // the lamps drawn dark (CiemnaLampaSw)
    bool migaja = false;
    for (size_t j = 0; j < s.KodyLamp.size(); ++j) {
      const bool ciemna = s.CzasyLamp[j] != 0;
      ciemne |= uint16_t(ciemna) << j;
      migaja |= !ciemna && MigajacyKod(s.KodyLamp[j]);
    }
    Dodaj(ciemne);
    Bajty(s.KodyLamp.data(), s.KodyLamp.size());
    if (migaja)
      for (int j = 0; j < int(s.KodyLamp.size()); ++j)
        if (!(ciemne >> j & 1) && MigajacyKod(s.KodyLamp[j])) Dodaj(KolorLampySw(czas, s, j));
  }
  for (const TSygnalKs& s : srk.FSygnalyKs) {
    Dodaj(s.Polozenie);
    for (int k = 1; k <= 3; ++k) {
      Dodaj(KodLampyKs(s, k));
      Dodaj(KolorLampyKs(czas, s, k));
    }
  }
  for (const TSygnalizacjaDrogowa& s : srk.FSygnalizacjeDrogowe) {
    Dodaj(KolorLampyDrogowej(czas, s, s.SwiatloA, s.FazaA));
    Dodaj(KolorLampyDrogowej(czas, s, s.ZalA, s.FazaA));
    Dodaj(KolorLampyDrogowej(czas, s, s.SwiatloB, s.FazaB));
    Dodaj(KolorLampyDrogowej(czas, s, s.ZalB, s.FazaB));
  }
  for (const TRogatka& r : srk.FRogatki) Dodaj(r.Polozenie);

  // ---- Trains ----
  for (const TTrain& s : srk.FSklady) {
    Dodaj(s.Nazwa);
    Dodaj(s.Wykolejony);
    Dodaj(uint32_t(s.Osie.size()));
    for (const TOs& os : s.Osie) {
      Dodaj(os.X);
      Dodaj(os.Y);
      Dodaj(os.KatRysunku);
      Dodaj(os.Warstwa);
    }
    Dodaj(uint32_t(s.Pojazdy.size()));
    for (const std::string& p : s.Pojazdy) Dodaj(p);
    Dodaj(uint32_t(s.OsiePojazdow.size()));
    for (uint8_t o : s.OsiePojazdow) Dodaj(o);
    // Whether a coupling is being worked, and which way.
    Dodaj(uint32_t(s.CzasyOdprzegu.size()));
    for (int16_t c : s.CzasyOdprzegu) Dodaj(int8_t(c > 0 ? 1 : c < 0 ? -1 : 0));
    for (TLampaSkladu l : LampySkladu(s)) Dodaj(l);
  }
}

}  // namespace lumo
