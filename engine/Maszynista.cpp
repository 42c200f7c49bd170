// The driver's view of the line: the scan of the route ahead of (or behind) an axle, listing the
// signs, signals, derailers, trains, switches, changes of catenary and the end of the line with
// their distances; the braking distance; and how the driver reads a signal's aspect.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {
// Deceleration the driver plans his braking with, m/s^2.
constexpr double OpoznienieHamowania = 0.7;
// Elements one look may visit, counted over every branch it follows. A look along a real layout
// visits a few dozen; only a degenerate one comes near it: elements of length 0 joined into a
// ring, or a short loop through a switch whose blade stands between its ends, which the look
// would otherwise follow both ways on every pass, doubling its work each time.
constexpr int MaksElementowSkanu = 1000;
// A derailer from this blade position on no longer stands in the driver's way.
constexpr float WykolejnicaPozaDroga = 0.9f;

int32_t KodZeSlowa(uint16_t kod) { return kod == 65535 ? TSRK::TSigRec::Brak : kod; }
}  // namespace

// ---------------------------------------------------------------- TSigRec

void TSRK::TSigRec::Dodaj(std::string_view nazwa, int32_t kod, float odleglosc, float w1,
                          float w2) {
  Nazwy.emplace_back(nazwa);
  Kody.push_back(kod);
  Odleglosci.push_back(odleglosc);
  Wartosci1.push_back(w1);
  Wartosci2.push_back(w2);
}

void TSRK::TSigRec::Przenies(std::string&& nazwa, int32_t kod, float odleglosc, float w1,
                            float w2) {
  Nazwy.push_back(std::move(nazwa));
  Kody.push_back(kod);
  Odleglosci.push_back(odleglosc);
  Wartosci1.push_back(w1);
  Wartosci2.push_back(w2);
}

void TSRK::TSigRec::Wyczysc() {
  Nazwy.clear();
  Kody.clear();
  Odleglosci.clear();
  Wartosci1.clear();
  Wartosci2.clear();
}

void TSRK::TSigRec::Zamien(size_t i, size_t j) {
  std::swap(Nazwy[i], Nazwy[j]);
  std::swap(Kody[i], Kody[j]);
  std::swap(Odleglosci[i], Odleglosci[j]);
  std::swap(Wartosci1[i], Wartosci1[j]);
  std::swap(Wartosci2[i], Wartosci2[j]);
}

void TSRK::TSigRec::Usun(size_t od) {
  Nazwy.resize(od);
  Kody.resize(od);
  Odleglosci.resize(od);
  Wartosci1.resize(od);
  Wartosci2.resize(od);
}

// ---------------------------------------------------------------- braking

float TSRK::DrogaHamowania(float vOd, float vDo) {
  const double a = std::fabs(static_cast<double>(vOd)) / 3.6;
  const double b = std::fabs(static_cast<double>(vDo)) / 3.6;
  return static_cast<float>(std::max(((a - b) / 2 + b) * (a - b) / OpoznienieHamowania, 0.0));
}

uint16_t TSRK::CzasPowtorzeniaRadia(const std::string& tekst) {
  // The driver reads the order back after he has written it down: 60 ms per character, at least
  // 12 s, plus 8 to 13 s. A long order must not wrap the 16-bit countdown round to a short time.
  const int64_t ms = std::max<int64_t>(12000, int64_t{DlugoscZnakow(tekst)} * 60) + 8000 + Random(5000);
  return static_cast<uint16_t>(std::min<int64_t>(ms, 65535));
}

// ---------------------------------------------------------------- signals as the driver reads them

int32_t TSRK::KodSygnaluSw(int32_t i) const {
  const TSygnalSw& s = FSygnalySw[i];
  const int32_t kod = KodZeSlowa(s.PredkoscObrazu);
  // An automatic block signal at stop may be passed at 20 km/h after the driver has stopped
  // before it and waited; he reads its stop as the stopping code 400 that his rules for automatic
  // block signals work with.
  if (kod == 0 && s.Typ >= 10 && s.Typ <= 17) return 400;
  return kod;
}

bool TSRK::ZastepczySw(int32_t i) const {
  for (uint8_t k : FSygnalySw[i].KodyLamp)
    if (k == 9) return true;
  return false;
}

bool TSRK::CiemnySw(int32_t i) const {
  const TSygnalSw& s = FSygnalySw[i];
  bool przepalona = false;
  for (int k = 0; k < 9; ++k) {
    if (s.KodyLamp[k] != 0) return false;
    przepalona = przepalona || s.Przepalone[k];
  }
  return przepalona;
}

int32_t TSRK::KodSygnaluKs(int32_t i) const { return KodZeSlowa(FSygnalyKs[i].SlowoB); }

bool TSRK::ZastepczyKs(int32_t i) const {
  // The arm signal's three shown lamp codes are its run-time bytes 3 to 5.
  const TSygnalKs& s = FSygnalyKs[i];
  return s.Bajty[3] == 9 || s.Bajty[4] == 9 || s.Bajty[5] == 9;
}

// ---------------------------------------------------------------- signals and derailers by track

void TSRK::ZbudujUrzadzeniaTorow() const {
  ++FZmianyUkladu;
  FUrzadzeniaTorow.assign(FTory.size(), {});
  FRozmiaryUrzadzen = GraniceUrzadzen();
  // The run of "D1" signs at the end of the table changes while the simulation runs.
  FWskaznikiStale = FWskazniki.size();
  while (FWskaznikiStale > 0 && FWskazniki[FWskaznikiStale - 1].Rodzaj == 2) --FWskaznikiStale;
  auto dodaj = [&](uint16_t tor, std::vector<uint32_t> TUrzadzeniaToru::*lista, size_t i) {
    if (tor < FUrzadzeniaTorow.size())
      (FUrzadzeniaTorow[tor].*lista).push_back(static_cast<uint32_t>(i));
  };
  for (size_t i = 0; i < FSygnalyKs.size(); ++i)
    dodaj(FSygnalyKs[i].Tor, &TUrzadzeniaToru::SygnalyKs, i);
  for (size_t i = 0; i < FSygnalySw.size(); ++i)
    dodaj(FSygnalySw[i].Tor, &TUrzadzeniaToru::SygnalySw, i);
  for (size_t i = 0; i < FWykolejnice.size(); ++i)
    dodaj(FWykolejnice[i].Tor, &TUrzadzeniaToru::Wykolejnice, i);
  for (size_t i = 0; i < FWskaznikiStale; ++i)
    dodaj(FWskazniki[i].Tor, &TUrzadzeniaToru::Wskazniki, i);
  for (size_t i = 0; i < FCzujniki.size(); ++i)
    dodaj(FCzujniki[i].Tor, &TUrzadzeniaToru::Czujniki, i);
  for (size_t i = 0; i < FEony.size(); ++i) dodaj(FEony[i].Tor, &TUrzadzeniaToru::Eony, i);
  FToryZEon.assign(FTory.size(), 0);
  for (size_t t = 0; t < FTory.size(); ++t) FToryZEon[t] = !FUrzadzeniaTorow[t].Eony.empty();
}

std::array<const void*, 12> TSRK::GraniceUrzadzen() const {
  auto p = [](const auto& v) -> const void* { return std::to_address(v.begin()); };
  auto k = [](const auto& v) -> const void* { return std::to_address(v.end()); };
  return {p(FTory),        k(FTory),        p(FSygnalyKs), k(FSygnalyKs), p(FSygnalySw), k(FSygnalySw),
          p(FWykolejnice), k(FWykolejnice), p(FCzujniki),  k(FCzujniki),  p(FEony),      k(FEony)};
}

const std::vector<TSRK::TUrzadzeniaToru>& TSRK::SprawdzoneUrzadzeniaTorow() const {
  if ((!FUrzadzeniaPewne && GraniceUrzadzen() != FRozmiaryUrzadzen) ||
      FWskazniki.size() < FWskaznikiStale)
    ZbudujUrzadzeniaTorow();
  return FUrzadzeniaTorow;
}

// ---------------------------------------------------------------- train ends by element

void TSRK::ZbudujKonce() {
  const size_t nt = FTory.size();
  if (FKonceTorow.size() != nt) FKonceTorow.assign(nt, {});
  if (FKonceZwrotnic.size() != FZwrotnice.size()) FKonceZwrotnic.assign(FZwrotnice.size(), {});
  for (const uint32_t e : FKonceDotkniete) {
    if (e < nt) FKonceTorow[e].clear();
    else if (e - nt < FKonceZwrotnic.size()) FKonceZwrotnic[e - nt].clear();
  }
  FKonceDotkniete.clear();
  for (size_t n = 0; n < FSklady.size(); ++n) {
    const std::vector<TOs>& osie = FSklady[n].Osie;
    if (osie.empty()) continue;
    for (uint32_t koniec = 0; koniec < 2; ++koniec) {
      const TOs& os = koniec == 0 ? osie.front() : osie.back();
      std::vector<uint32_t>* lista = nullptr;
      uint32_t klucz = 0;
      if (os.Rodzaj == 1 && os.Element < nt) {
        lista = &FKonceTorow[os.Element];
        klucz = os.Element;
      } else if ((os.Rodzaj == 2 || os.Rodzaj == 3) && os.Element < FKonceZwrotnic.size()) {
        lista = &FKonceZwrotnic[os.Element];
        klucz = static_cast<uint32_t>(nt) + os.Element;
      }
      if (!lista) continue;
      if (lista->empty()) FKonceDotkniete.push_back(klucz);
      lista->push_back(static_cast<uint32_t>(n) * 2 + koniec);
    }
  }
  FKonceAktualne = true;
}

// ---------------------------------------------------------------- the route scan

void TSRK::SkanujDroge(TSigRec& r, uint8_t rodzaj, float przebyte, float zasieg, float t,
                       uint16_t element, bool wstecz, bool zaZwrotnica, bool odwrocone,
                       bool tylkoZwrotnice) const {
  int pozostalo = MaksElementowSkanu;
  SkanujElement(r, rodzaj, przebyte, zasieg, t, element, wstecz, zaZwrotnica, odwrocone,
                tylkoZwrotnice, pozostalo);
}

// One element of a look, and the stages that read it: the signs, signals and derailers of a
// track, the ends of the trains on the element, and the look on from its far end. A look visits
// many elements for every train in every sub-step: each stage is inlined into SkanujElement.
struct TSRK::TElementSkanu {
  const TSRK& k;
  uint8_t rodzaj = 0;   // as in TOs
  uint16_t element = 0;
  bool naTorze = false;
  float t = 0;          // where the look enters the element
  float dl = 0;         // the element's length
  float przebyte = 0;   // metres covered before the element
  bool wstecz = false;  // the look runs towards decreasing t
  bool zaZwrotnica = false;
  bool odwrocone = false;

  bool Przed(float tp) const { return wstecz ? tp <= t : tp >= t; }
  float Odleglosc(float tp) const { return std::fabs(tp - t) * dl + przebyte; }
  // An item faces the scan when it stands for the direction of growing t (not reversed) and the
  // scan runs that way, or the other way round; odwrocone takes the items facing away instead.
  bool Twarza(bool odw) const { return (odw == wstecz) != odwrocone; }

  [[gnu::always_inline]] void UrzadzeniaNaTorze(TSigRec& r) const {
    const TUrzadzeniaToru& tu = k.UrzadzeniaToru(element);
    // The signs listed for the track, then the run of "D1" signs as it stands.
    const size_t nw = tu.Wskazniki.size(), stale = k.FWskaznikiStale;
    for (size_t q = 0, koniec = nw + (k.FWskazniki.size() - stale); q < koniec; ++q) {
      const TWskaznik& w = q < nw ? k.FWskazniki[tu.Wskazniki[q]] : k.FWskazniki[stale + (q - nw)];
      if (w.Tor != element || !Przed(w.T)) continue;
      const int32_t kod = KodZeSlowa(w.Kod);
      if (!Twarza(w.Odwrotnie) && kod != 370 && kod != 770 && w.Rodzaj != 2) continue;
      const float odl = Odleglosc(w.T);
      if (zaZwrotnica && kod != 770 && kod != 800) {
        r.Dodaj({}, 0, odl, 0, 0);
        continue;
      }
      // A kilometre post tells which way its kilometres run by its face.
      const float w2 = kod == 770 ? (w.Odwrotnie == wstecz ? 1.0f : -1.0f) : w.Wartosc2;
      r.Dodaj(w.Nazwa, kod, odl, w.Wartosc, w2);
    }
    for (const uint32_t j : tu.SygnalyKs) {
      const int32_t i = static_cast<int32_t>(j);
      const TSygnalKs& s = k.FSygnalyKs[i];
      if (s.Tor != element || !Przed(s.T)) continue;
      const int32_t kod = k.KodSygnaluKs(i);
      if (!Twarza(s.Odwrotnie) && !(kod >= 781 && kod <= 784)) continue;
      const float odl = Odleglosc(s.T);
      if (zaZwrotnica) r.Dodaj({}, 0, odl, 0, 0);
      else r.Dodaj(s.Nazwa, kod, odl, k.ZastepczyKs(i) ? 1.0f : 0.0f, std::fabs(s.P2));
    }
    for (const uint32_t j : tu.SygnalySw) {
      const int32_t i = static_cast<int32_t>(j);
      const TSygnalSw& s = k.FSygnalySw[i];
      if (s.Tor != element || !Przed(s.T)) continue;
      const int32_t kod = k.KodSygnaluSw(i);
      if (!Twarza(s.Odwrotnie) && !(kod >= 781 && kod <= 784)) continue;
      const float odl = Odleglosc(s.T);
      if (zaZwrotnica) r.Dodaj({}, 0, odl, 0, 0);
      else
        r.Dodaj(s.Typ >= 10 && s.Typ <= 17 ? std::string("SBL") : s.Nazwa, kod, odl,
                k.ZastepczySw(i) ? 1.0f : 0.0f, std::fabs(s.Predkosc));
    }
    for (const uint32_t j : tu.Wykolejnice) {
      const TWykolejnica& w = k.FWykolejnice[j];
      if (w.Tor == element && w.Polozenie < WykolejnicaPozaDroga && Przed(w.T))
        r.Dodaj("WK", 0, Odleglosc(w.T), 0, 0);
    }
  }

  [[gnu::always_inline]] void KonceSkladow(TSigRec& r) const {
    // Both ends of every train on this element, the scanning train's own included; its axle at
    // the scan's start lies at distance 0 and is not listed.
    auto koniecPociagu = [&](const TTrain& s, const TOs& os) {
      const bool tu = naTorze ? os.Rodzaj == 1 : (os.Rodzaj == 2 || os.Rodzaj == 3);
      if (!tu || os.Element != element || !Przed(os.T)) return;
      const float odl = Odleglosc(os.T);
      if (odl == 0.0f) return;
      // The train's speed along the scan: its axle order against the element's t, the element's
      // t against the scan.
      const float v = s.Predkosc * (os.Odwrotnie ? -1.0f : 1.0f) * (wstecz ? -1.0f : 1.0f);
      r.Dodaj(s.Stan >= 2 ? "TRNA" : "TRN", 0, odl, v, 0);
    };
    const std::vector<std::vector<uint32_t>>& konce = naTorze ? k.FKonceTorow : k.FKonceZwrotnic;
    if (k.FKonceAktualne && element < konce.size()) {
      for (const uint32_t q : konce[element]) {
        const TTrain& s = k.FSklady[q / 2];
        koniecPociagu(s, q % 2 == 0 ? s.Osie.front() : s.Osie.back());
      }
    } else {
      for (const TTrain& s : k.FSklady) {
        if (s.Osie.empty()) continue;
        koniecPociagu(s, s.Osie.front());
        koniecPociagu(s, s.Osie.back());
      }
    }
  }

  // The element the look goes on to from here, if any.
  struct TDalej {
    bool jest = false;
    uint8_t rodzaj = 0;
    uint16_t element = 0;
    float t = 0;
    bool wstecz = false;
    bool zaZwrotnica = false;
  };

  // The look on from the element's far end; dalej: metres covered up to there. The element it
  // goes on to is handed back to SkanujElement's loop, so a look along a line of many elements
  // does not nest a call for each; only the first way of a blade between its end positions is
  // looked along here.
  [[gnu::always_inline]] TDalej SkanujZaElementem(TSigRec& r, float dalej, float zasieg,
                                                  bool tylkoZwrotnice, int& pozostalo) const {
    float px, py;
    bool czarny;
    if (naTorze) {
      const TOdcinek& o = k.FTory[element];
      px = wstecz ? o.X0 : o.X3;
      py = wstecz ? o.Y0 : o.Y3;
      czarny = o.Czarny;
    } else {
      const TZwrotnica& z = k.FZwrotnice[element];
      if (wstecz) {
        px = z.X0;
        py = z.Y0;
      } else {
        px = rodzaj == 2 ? z.XA3 : z.XB3;
        py = rodzaj == 2 ? z.YA3 : z.YB3;
      }
      czarny = z.Czarny;
    }
    // Leaving the wire: a driving vehicle that needs it must stop before the change.
    auto kraniecSieci = [&](bool nowyCzarny) {
      if (czarny && !nowyCzarny && !tylkoZwrotnice) r.Dodaj("WE4", 0, dalej, 0, 0);
    };

    const TWezel& wezel = k.WezelKonca(
        naTorze ? k.KoniecToru(element, !wstecz)
                : k.KoniecZwrotnicy(element, wstecz ? 0 : (rodzaj == 2 ? 1 : 2)),
        px, py);
    for (const uint16_t j : wezel.Tory) {
      if (naTorze && j == element) continue;
      const TOdcinek& o = k.FTory[j];
      if (o.X0 == px && o.Y0 == py) {
        kraniecSieci(o.Czarny);
        return {true, 1, static_cast<uint16_t>(j), 0.0f, false, zaZwrotnica};
      }
      if (o.X3 == px && o.Y3 == py) {
        kraniecSieci(o.Czarny);
        return {true, 1, static_cast<uint16_t>(j), 1.0f, true, zaZwrotnica};
      }
    }
    for (const uint16_t j : wezel.Zwrotnice) {
      if (!naTorze && j == element) continue;
      const TZwrotnica& z = k.FZwrotnice[j];
      const uint16_t nr = static_cast<uint16_t>(j);
      // The blade read at the joint is the switch's own: its element counts as visited.
      if (k.FZapisOdwiedzin &&
          ((z.X0 == px && z.Y0 == py) || (z.XA3 == px && z.YA3 == py) || (z.XB3 == px && z.YB3 == py)))
        k.FOdwiedzane.push_back(static_cast<uint32_t>(k.FTory.size()) + j);
      if (z.X0 == px && z.Y0 == py) {
        r.Dodaj("ZWR", TSigRec::Brak, dalej, 0, 0);
        kraniecSieci(z.Czarny);
        // A blade between its end positions leads both ways.
        if (z.Polozenie > 0.0f) {
          if (z.Polozenie < 1.0f)
            k.SkanujElement(r, 2, dalej, zasieg, 0.0f, nr, false, zaZwrotnica, odwrocone,
                            tylkoZwrotnice, pozostalo);
          return {true, 3, nr, 0.0f, false, zaZwrotnica};
        }
        if (z.Polozenie < 1.0f) return {true, 2, nr, 0.0f, false, zaZwrotnica};
        return {};
      }
      const bool koniecA = z.XA3 == px && z.YA3 == py;
      if (koniecA || (z.XB3 == px && z.YB3 == py)) {
        r.Dodaj("ZWR", TSigRec::Brak, dalej, 0, 0);
        kraniecSieci(z.Czarny);
        // Trailing a blade that is not set for the route: nothing beyond can be trusted.
        const bool nieUstawiona = koniecA ? z.Polozenie != 0.0f : z.Polozenie != 1.0f;
        return {true, static_cast<uint8_t>(koniecA ? 2 : 3), nr, 1.0f, true,
                zaZwrotnica || nieUstawiona};
      }
    }
    // No continuation: the line ends here, unless the open line goes on beyond a boundary.
    if (naTorze && k.FTory[element].Dodatek == 1) return {};
    if (!tylkoZwrotnice) r.Dodaj("ENDTR", 0, dalej, 0, 0);
    return {};
  }
};

void TSRK::SkanujElement(TSigRec& r, uint8_t rodzaj, float przebyte, float zasieg, float t,
                         uint16_t element, bool wstecz, bool zaZwrotnica, bool odwrocone,
                         bool tylkoZwrotnice, int& pozostalo) const {
  // Element after element along the line; each way of a blade between its end positions but the
  // last nests a look of its own.
  for (;;) {
    if (pozostalo <= 0) return;
    --pozostalo;
    const bool naTorze = rodzaj == 1 && element < FTory.size();
    const bool naZwrotnicy = (rodzaj == 2 || rodzaj == 3) && element < FZwrotnice.size();
    if (!naTorze && !naZwrotnicy) return;
    if (FZapisOdwiedzin)
      FOdwiedzane.push_back(naTorze ? element : static_cast<uint32_t>(FTory.size()) + element);

    const TElementSkanu e{.k = *this,
                          .rodzaj = rodzaj,
                          .element = element,
                          .naTorze = naTorze,
                          .t = t,
                          .dl = naTorze ? FTory[element].Dlugosc : FZwrotnice[element].Dlugosc,
                          .przebyte = przebyte,
                          .wstecz = wstecz,
                          .zaZwrotnica = zaZwrotnica,
                          .odwrocone = odwrocone};
    if (naTorze && !tylkoZwrotnice) e.UrzadzeniaNaTorze(r);
    if (!tylkoZwrotnice) e.KonceSkladow(r);
    const float dalej = przebyte + (wstecz ? t * e.dl : (1.0f - t) * e.dl);
    if (!(dalej < zasieg)) return;
    const TElementSkanu::TDalej d = e.SkanujZaElementem(r, dalej, zasieg, tylkoZwrotnice, pozostalo);
    if (!d.jest) return;
    rodzaj = d.rodzaj;
    przebyte = dalej;
    t = d.t;
    element = d.element;
    wstecz = d.wstecz;
    zaZwrotnica = d.zaZwrotnica;
  }
}

}  // namespace lumo
