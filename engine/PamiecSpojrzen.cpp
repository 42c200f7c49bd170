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

// Two texts equal byte for byte. The names compared here are a few characters long, where a
// call of the library's comparison costs more than the bytes.
bool RowneTeksty(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  for (size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

// Two rows of lamp codes equal, compared as whole words (copies of a known size, which the
// compiler makes loads, where the library's comparison would be called).
template <size_t N>
bool RowneBajty(const std::array<uint8_t, N>& a, const std::array<uint8_t, N>& b) {
  size_t i = 0;
  for (; i + 8 <= N; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  for (; i + 2 <= N; i += 2) {
    uint16_t x, y;
    std::memcpy(&x, a.data() + i, 2);
    std::memcpy(&y, b.data() + i, 2);
    if (x != y) return false;
  }
  return i == N || a[i] == b[i];
}

// A driver reads a derailer as standing in his way up to this blade position (as the scan does).
constexpr float WykolejnicaPozaDroga = 0.9f;

}  // namespace

struct TSRK::TObrazUrzadzen {
  // Each entry holds the fields a scan reads, as they stood; numbers by their bits.
  struct TSw {
    uint16_t Tor;
    uint32_t T;
    bool Odwrotnie;
    uint8_t Typ;
    uint16_t PredkoscObrazu;
    std::array<uint8_t, 9> KodyLamp;
    uint32_t Predkosc;
    std::string Nazwa;
  };
  struct TKs {
    uint16_t Tor;
    uint32_t T;
    bool Odwrotnie;
    uint16_t SlowoB;
    std::array<uint8_t, 3> Lampy;  // the shown lamp codes, run-time bytes 3 to 5
    uint32_t P2;
    std::string Nazwa;
  };
  struct TWk {
    uint16_t Tor;
    uint32_t T;
    bool WDrodze;
  };
  struct TWs {
    uint16_t Tor;
    uint32_t T;
    bool Odwrotnie;
    uint8_t Rodzaj;
    uint16_t Kod;
    uint32_t Wartosc, Wartosc2;
    std::string Nazwa;
  };
  struct TZw {
    uint32_t Polozenie;
    bool Czarny;
  };
  struct TKoniec {
    uint8_t Rodzaj;
    uint16_t Element;
    uint32_t T;
    bool Odwrotnie;
  };
  struct TSk {
    bool Osie;
    TKoniec Pierwsza, Ostatnia;
    uint32_t Predkosc;
    uint8_t Stan;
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

namespace {

using TObraz = TSRK::TObrazUrzadzen;

std::array<uint8_t, 3> LampyKs(const TSygnalKs& s) { return {s.Bajty[3], s.Bajty[4], s.Bajty[5]}; }

// Whether an entry of the picture still shows the device or train, and the entry that does.
bool Rowne(const TObraz::TSw& o, const TSygnalSw& s) {
  return o.Tor == s.Tor && o.T == Bity(s.T) && o.Odwrotnie == s.Odwrotnie && o.Typ == s.Typ &&
         o.PredkoscObrazu == s.PredkoscObrazu && RowneBajty(o.KodyLamp, s.KodyLamp) &&
         o.Predkosc == Bity(s.Predkosc) && RowneTeksty(o.Nazwa, s.Nazwa);
}
TObraz::TSw Obraz(const TSygnalSw& s) {
  return {s.Tor, Bity(s.T), s.Odwrotnie, s.Typ, s.PredkoscObrazu, s.KodyLamp, Bity(s.Predkosc), s.Nazwa};
}
bool Rowne(const TObraz::TKs& o, const TSygnalKs& s) {
  return o.Tor == s.Tor && o.T == Bity(s.T) && o.Odwrotnie == s.Odwrotnie && o.SlowoB == s.SlowoB &&
         RowneBajty(o.Lampy, LampyKs(s)) && o.P2 == Bity(s.P2) && RowneTeksty(o.Nazwa, s.Nazwa);
}
TObraz::TKs Obraz(const TSygnalKs& s) {
  return {s.Tor, Bity(s.T), s.Odwrotnie, s.SlowoB, LampyKs(s), Bity(s.P2), s.Nazwa};
}
bool Rowne(const TObraz::TWk& o, const TWykolejnica& w) {
  return o.Tor == w.Tor && o.T == Bity(w.T) && o.WDrodze == (w.Polozenie < WykolejnicaPozaDroga);
}
TObraz::TWk Obraz(const TWykolejnica& w) {
  return {w.Tor, Bity(w.T), w.Polozenie < WykolejnicaPozaDroga};
}
bool Rowne(const TObraz::TWs& o, const TWskaznik& w) {
  return o.Tor == w.Tor && o.T == Bity(w.T) && o.Odwrotnie == w.Odwrotnie && o.Rodzaj == w.Rodzaj &&
         o.Kod == w.Kod && o.Wartosc == Bity(w.Wartosc) && o.Wartosc2 == Bity(w.Wartosc2) &&
         RowneTeksty(o.Nazwa, w.Nazwa);
}
TObraz::TWs Obraz(const TWskaznik& w) {
  return {w.Tor, Bity(w.T), w.Odwrotnie, w.Rodzaj, w.Kod, Bity(w.Wartosc), Bity(w.Wartosc2), w.Nazwa};
}
bool Rowne(const TObraz::TKoniec& o, const TOs& os) {
  return o.Rodzaj == os.Rodzaj && o.Element == os.Element && o.T == Bity(os.T) &&
         o.Odwrotnie == os.Odwrotnie;
}
bool Rowne(const TObraz::TSk& o, const TTrain& s) {
  if (o.Osie != !s.Osie.empty() || o.Predkosc != Bity(s.Predkosc) || o.Stan != s.Stan) return false;
  return !o.Osie || (Rowne(o.Pierwsza, s.Osie.front()) && Rowne(o.Ostatnia, s.Osie.back()));
}
TObraz::TSk Obraz(const TTrain& s) {
  TObraz::TSk k{};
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
}

// A table against its picture, entry by entry: a change counts on the elements the entry stood
// on and on those it stands on now.
template <typename TWpis, typename TZrodlo, typename Oznacz>
void Porownaj(std::vector<TWpis>& obraz, const std::vector<TZrodlo>& tablica, Oznacz oznacz) {
  const size_t wspolne = std::min(obraz.size(), tablica.size());
  for (size_t i = 0; i < wspolne; ++i) {
    if (Rowne(obraz[i], tablica[i])) continue;
    oznacz(obraz[i]);
    obraz[i] = Obraz(tablica[i]);
    oznacz(obraz[i]);
  }
  for (size_t i = wspolne; i < obraz.size(); ++i) oznacz(obraz[i]);
  obraz.resize(wspolne);
  for (size_t i = wspolne; i < tablica.size(); ++i) {
    obraz.push_back(Obraz(tablica[i]));
    oznacz(obraz.back());
  }
}

}  // namespace

struct TSRK::TPamiecSkanu {
  bool Wazna = false;
  // Where the scan starts, as SkanujDroge takes it (numbers by their bits).
  uint8_t Rodzaj = 0;
  uint32_t Przebyte = 0, Zasieg = 0, T = 0;
  uint16_t Element = 0;
  bool Wstecz = false, ZaZwrotnica = false, Odwrocone = false, TylkoZwrotnice = false;
  uint64_t ZmianyUkladu = 0;
  // Scans found changed one after another: a driver watching a train move in front of him.
  // Such scans are kept only now and then, as keeping costs a copy of every item.
  uint32_t Zmienione = 0;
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
  const auto naTorze = [&](const auto& x) { tor(x.Tor); };
  Porownaj(o.Sw, FSygnalySw, naTorze);
  Porownaj(o.Ks, FSygnalyKs, naTorze);
  Porownaj(o.Wk, FWykolejnice, naTorze);
  Porownaj(o.Ws, FWskazniki, naTorze);
  {
    // Switches by index: their entries never change place.
    const size_t wspolne = std::min(o.Zw.size(), nz);
    o.Zw.resize(nz);
    TObrazUrzadzen::TZw* obraz = o.Zw.data();
    const TZwrotnica* zwrotnice = FZwrotnice.data();
    uint32_t* zmiany = FZmianyElementow.data() + nt;
    for (size_t i = 0; i < nz; ++i) {
      const TObrazUrzadzen::TZw z{Bity(zwrotnice[i].Polozenie), zwrotnice[i].Czarny};
      if (i < wspolne && z.Polozenie == obraz[i].Polozenie && z.Czarny == obraz[i].Czarny) continue;
      obraz[i] = z;
      ++zmiany[i];
    }
  }
  Porownaj(o.Sk, FSklady, [&](const TObrazUrzadzen::TSk& x) {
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
      p.Zmienione = 0;
      const TSigRec& w = p.Wynik;
      r.Nazwy.insert(r.Nazwy.end(), w.Nazwy.begin(), w.Nazwy.end());
      r.Kody.insert(r.Kody.end(), w.Kody.begin(), w.Kody.end());
      r.Odleglosci.insert(r.Odleglosci.end(), w.Odleglosci.begin(), w.Odleglosci.end());
      r.Wartosci1.insert(r.Wartosci1.end(), w.Wartosci1.begin(), w.Wartosci1.end());
      r.Wartosci2.insert(r.Wartosci2.end(), w.Wartosci2.begin(), w.Wartosci2.end());
      return;
    }
  }
  constexpr uint32_t ZmienioneBezZapisu = 2, CoIleZapis = 8;
  if (p.Wazna && p.Zmienione >= ZmienioneBezZapisu &&
      (++p.Zmienione - ZmienioneBezZapisu) % CoIleZapis != 0) {
    SkanujDroge(r, rodzaj, przebyte, zasieg, t, element, wstecz, zaZwrotnica, odwrocone,
                tylkoZwrotnice);
    return;
  }
  if (p.Wazna && p.Zmienione < ZmienioneBezZapisu) ++p.Zmienione;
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
  TSigRec& w = p.Wynik;
  const auto od_ = static_cast<std::ptrdiff_t>(od);
  w.Nazwy.assign(r.Nazwy.begin() + od_, r.Nazwy.end());
  w.Kody.assign(r.Kody.begin() + od_, r.Kody.end());
  w.Odleglosci.assign(r.Odleglosci.begin() + od_, r.Odleglosci.end());
  w.Wartosci1.assign(r.Wartosci1.begin() + od_, r.Wartosci1.end());
  w.Wartosci2.assign(r.Wartosci2.begin() + od_, r.Wartosci2.end());
}

}  // namespace lumo
