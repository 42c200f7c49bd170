// What a standing driver last saw. A scan of the line is a function of where it starts and of what
// stands on the elements it visits: the signs, signals and derailers of those tracks, the blades of
// those switches, the ends of the trains on them, and the layout's joints. The driving pass keeps
// a picture of every device and train end; before its looks, and again after each handler it
// calls, it compares them with the picture and counts a change on every element where something
// differs. A standing driver's scan is kept with the elements it visited and their counts at the
// time; while the scan would start from the same place and none of those counts moved, the kept
// items are the items a new scan would find, in the same order.
#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/TSRK.h"

namespace lumo {

namespace {

uint32_t Bity(float x) { return std::bit_cast<uint32_t>(x); }

// A driver reads a derailer as standing in his way up to this blade position (as the scan does).
constexpr float WykolejnicaPozaDroga = 0.9f;

}  // namespace

struct TSRK::TObrazUrzadzen {
  struct TSw {
    uint16_t Tor;
    uint32_t T;
    bool Odwrotnie;
    int32_t Kod;
    bool Zastepczy;
    uint8_t Typ;
    uint32_t Predkosc;
    std::string Nazwa;
    bool operator==(const TSw&) const = default;
  };
  struct TKs {
    uint16_t Tor;
    uint32_t T;
    bool Odwrotnie;
    int32_t Kod;
    bool Zastepczy;
    uint32_t P2;
    std::string Nazwa;
    bool operator==(const TKs&) const = default;
  };
  struct TWk {
    uint16_t Tor;
    uint32_t T;
    bool WDrodze;
    bool operator==(const TWk&) const = default;
  };
  struct TWs {
    uint16_t Tor;
    uint32_t T;
    bool Odwrotnie;
    uint8_t Rodzaj;
    uint16_t Kod;
    uint32_t Wartosc, Wartosc2;
    std::string Nazwa;
    bool operator==(const TWs&) const = default;
  };
  struct TZw {
    uint32_t Polozenie;
    bool Czarny;
    bool operator==(const TZw&) const = default;
  };
  struct TKoniec {
    uint8_t Rodzaj;
    uint16_t Element;
    uint32_t T;
    bool Odwrotnie;
    bool operator==(const TKoniec&) const = default;
  };
  struct TSk {
    bool Osie;
    TKoniec Pierwsza, Ostatnia;
    uint32_t Predkosc;
    uint8_t Stan;
    bool operator==(const TSk&) const = default;
  };
  std::vector<TSw> Sw;
  std::vector<TKs> Ks;
  std::vector<TWk> Wk;
  std::vector<TWs> Ws;
  std::vector<TZw> Zw;
  std::vector<TSk> Sk;
  // The layout the picture belongs to.
  std::array<const void*, 12> Granice{};
  size_t Zwrotnic = 0;
  const void* TablicaZwrotnic = nullptr;
  size_t WskaznikiStale = 0;
};

struct TSRK::TPamiecSkanu {
  bool Wazna = false;
  // Where the scan starts, as SkanujDroge takes it (numbers by their bits).
  uint8_t Rodzaj = 0;
  uint32_t Przebyte = 0, Zasieg = 0, T = 0;
  uint16_t Element = 0;
  bool Wstecz = false, ZaZwrotnica = false, Odwrocone = false, TylkoZwrotnice = false;
  uint64_t ZmianyUkladu = 0;
  std::vector<std::pair<uint32_t, uint32_t>> Odwiedzone;  // element key, its change count
  TSigRec Wynik;
};

void TSRK::PorownajObraz() {
  if (!FObraz) FObraz = std::make_shared<TObrazUrzadzen>();
  TObrazUrzadzen& o = *FObraz;
  const size_t nt = FTory.size();
  const size_t nz = FZwrotnice.size();
  // A table of the layout moved or changed its length: everything counts as changed.
  if (o.Granice != GraniceUrzadzen() || o.Zwrotnic != nz || o.TablicaZwrotnic != FZwrotnice.data() ||
      o.WskaznikiStale != FWskaznikiStale || FZmianyElementow.size() != nt + nz) {
    o = TObrazUrzadzen{};
    o.Granice = GraniceUrzadzen();
    o.Zwrotnic = nz;
    o.TablicaZwrotnic = FZwrotnice.data();
    o.WskaznikiStale = FWskaznikiStale;
    FZmianyElementow.assign(nt + nz, 0);
    ++FZmianyUkladu;
  }
  auto tor = [&](uint16_t t) {
    if (t < nt) ++FZmianyElementow[t];
  };
  auto element = [&](uint8_t rodzaj, uint16_t e) {
    if (rodzaj == 1 && e < nt) ++FZmianyElementow[e];
    else if ((rodzaj == 2 || rodzaj == 3) && e < nz) ++FZmianyElementow[nt + e];
  };
  // Each table against its picture, entry by entry: a change counts on the element the entry
  // stood on and on the one it stands on now.
  auto porownaj = [](auto& obraz, size_t ile, auto&& teraz, auto&& oznacz) {
    const size_t wspolne = std::min(obraz.size(), ile);
    for (size_t i = 0; i < wspolne; ++i) {
      auto nowy = teraz(i);
      if (nowy == obraz[i]) continue;
      oznacz(obraz[i]);
      oznacz(nowy);
      obraz[i] = std::move(nowy);
    }
    for (size_t i = wspolne; i < obraz.size(); ++i) oznacz(obraz[i]);
    obraz.resize(wspolne);
    for (size_t i = wspolne; i < ile; ++i) {
      obraz.push_back(teraz(i));
      oznacz(obraz.back());
    }
  };
  porownaj(
      o.Sw, FSygnalySw.size(),
      [&](size_t i) {
        const TSygnalSw& s = FSygnalySw[i];
        const int32_t n = static_cast<int32_t>(i);
        return TObrazUrzadzen::TSw{s.Tor,       Bity(s.T), s.Odwrotnie,       KodSygnaluSw(n),
                                   ZastepczySw(n), s.Typ,  Bity(s.Predkosc), s.Nazwa};
      },
      [&](const TObrazUrzadzen::TSw& x) { tor(x.Tor); });
  porownaj(
      o.Ks, FSygnalyKs.size(),
      [&](size_t i) {
        const TSygnalKs& s = FSygnalyKs[i];
        const int32_t n = static_cast<int32_t>(i);
        return TObrazUrzadzen::TKs{s.Tor,           Bity(s.T),   s.Odwrotnie, KodSygnaluKs(n),
                                   ZastepczyKs(n), Bity(s.P2), s.Nazwa};
      },
      [&](const TObrazUrzadzen::TKs& x) { tor(x.Tor); });
  porownaj(
      o.Wk, FWykolejnice.size(),
      [&](size_t i) {
        const TWykolejnica& w = FWykolejnice[i];
        return TObrazUrzadzen::TWk{w.Tor, Bity(w.T), w.Polozenie < WykolejnicaPozaDroga};
      },
      [&](const TObrazUrzadzen::TWk& x) { tor(x.Tor); });
  porownaj(
      o.Ws, FWskazniki.size(),
      [&](size_t i) {
        const TWskaznik& w = FWskazniki[i];
        return TObrazUrzadzen::TWs{w.Tor,           Bity(w.T),        w.Odwrotnie, w.Rodzaj,
                                   w.Kod,           Bity(w.Wartosc), Bity(w.Wartosc2), w.Nazwa};
      },
      [&](const TObrazUrzadzen::TWs& x) { tor(x.Tor); });
  {
    // Switches by index: their entries never change place.
    const size_t wspolne = std::min(o.Zw.size(), nz);
    o.Zw.resize(nz);
    for (size_t i = 0; i < nz; ++i) {
      const TObrazUrzadzen::TZw z{Bity(FZwrotnice[i].Polozenie), FZwrotnice[i].Czarny};
      if (i < wspolne && z == o.Zw[i]) continue;
      o.Zw[i] = z;
      ++FZmianyElementow[nt + i];
    }
  }
  porownaj(
      o.Sk, FSklady.size(),
      [&](size_t i) {
        const TTrain& s = FSklady[i];
        TObrazUrzadzen::TSk k{};
        k.Osie = !s.Osie.empty();
        if (k.Osie) {
          const TOs& a = s.Osie.front();
          const TOs& b = s.Osie.back();
          k.Pierwsza = {a.Rodzaj, a.Element, Bity(a.T), a.Odwrotnie};
          k.Ostatnia = {b.Rodzaj, b.Element, Bity(b.T), b.Odwrotnie};
        }
        k.Predkosc = Bity(s.Predkosc);
        k.Stan = s.Stan;
        return k;
      },
      [&](const TObrazUrzadzen::TSk& x) {
        if (!x.Osie) return;
        element(x.Pierwsza.Rodzaj, x.Pierwsza.Element);
        element(x.Ostatnia.Rodzaj, x.Ostatnia.Element);
      });
}

void TSRK::SkanujZPamiecia(int32_t n, int miejsce, TSigRec& r, uint8_t rodzaj, float przebyte,
                           float zasieg, float t, uint16_t element, bool wstecz, bool zaZwrotnica,
                           bool odwrocone, bool tylkoZwrotnice) {
  constexpr int Miejsc = 6;
  if (n < 0 || miejsce < 0 || miejsce >= Miejsc ||
      FZmianyElementow.size() != FTory.size() + FZwrotnice.size()) {
    SkanujDroge(r, rodzaj, przebyte, zasieg, t, element, wstecz, zaZwrotnica, odwrocone,
                tylkoZwrotnice);
    return;
  }
  const size_t indeks = static_cast<size_t>(n) * Miejsc + static_cast<size_t>(miejsce);
  if (FPamiecSkanow.size() <= indeks) FPamiecSkanow.resize(indeks + 1);
  if (!FPamiecSkanow[indeks]) FPamiecSkanow[indeks] = std::make_shared<TPamiecSkanu>();
  TPamiecSkanu& p = *FPamiecSkanow[indeks];
  const bool tenSamStart = p.Wazna && p.Rodzaj == rodzaj && p.Przebyte == Bity(przebyte) &&
                           p.Zasieg == Bity(zasieg) && p.T == Bity(t) && p.Element == element &&
                           p.Wstecz == wstecz && p.ZaZwrotnica == zaZwrotnica &&
                           p.Odwrocone == odwrocone && p.TylkoZwrotnice == tylkoZwrotnice &&
                           p.ZmianyUkladu == FZmianyUkladu;
  if (tenSamStart) {
    bool bezZmian = true;
    for (const auto& [klucz, zmiany] : p.Odwiedzone)
      if (FZmianyElementow[klucz] != zmiany) {
        bezZmian = false;
        break;
      }
    if (bezZmian) {
      const TSigRec& w = p.Wynik;
      for (size_t i = 0; i < w.Liczba(); ++i)
        r.Dodaj(w.Nazwy[i], w.Kody[i], w.Odleglosci[i], w.Wartosci1[i], w.Wartosci2[i]);
      return;
    }
  }
  const size_t od = r.Liczba();
  FOdwiedzane.clear();
  struct TKoniecZapisu {
    bool& zapis;
    ~TKoniecZapisu() { zapis = false; }
  } koniec{FZapisOdwiedzin};
  FZapisOdwiedzin = true;
  SkanujDroge(r, rodzaj, przebyte, zasieg, t, element, wstecz, zaZwrotnica, odwrocone,
              tylkoZwrotnice);
  FZapisOdwiedzin = false;
  p.Wazna = true;
  p.Rodzaj = rodzaj;
  p.Przebyte = Bity(przebyte);
  p.Zasieg = Bity(zasieg);
  p.T = Bity(t);
  p.Element = element;
  p.Wstecz = wstecz;
  p.ZaZwrotnica = zaZwrotnica;
  p.Odwrocone = odwrocone;
  p.TylkoZwrotnice = tylkoZwrotnice;
  p.ZmianyUkladu = FZmianyUkladu;
  p.Odwiedzone.clear();
  for (const uint32_t klucz : FOdwiedzane)
    if (klucz < FZmianyElementow.size()) p.Odwiedzone.emplace_back(klucz, FZmianyElementow[klucz]);
  p.Wynik.Wyczysc();
  for (size_t i = od; i < r.Liczba(); ++i)
    p.Wynik.Dodaj(r.Nazwy[i], r.Kody[i], r.Odleglosci[i], r.Wartosci1[i], r.Wartosci2[i]);
}

}  // namespace lumo
