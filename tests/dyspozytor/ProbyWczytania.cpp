/*
 * Makes damaged or unusual save files out of good ones, loads each into a station and watches how
 * the station runs on from it. The constructor loads every base, writes it back with a map of its
 * fields, and pools the values, records and lists of all bases so that one base can borrow from
 * another. Przypadek then draws a change to one base from a seed and a number, and Sprawdz loads
 * the result in a new station and ticks it under the safety monitor and TStrazProby. The map's
 * offsets fit only the base as it was written back, so a case stops at its first successful kind
 * of change. BazyProb builds the bases to start from.
 */
#include "ProbyWczytania.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include "Dzien.h"
#include "NastawniaProby.h"
#include "app/core/TStacja.h"
#include "app/core/Tempo.h"
#include "comms/ObslugaPosterunkow.h"
#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"
#include "posts/TBLC.h"
#include "posts/TPostD.h"

namespace lumo {

const std::array<const char*, LiczbaRodzajowProby> NazwyRodzajowProby = {
    "u_sygnal",  "u_polozenia", "u_obwod",    "u_zwrotnica", "u_kolizja",     "u_naprzeciw",
    "u_rogatki", "u_przejazd",  "u_lampy",    "u_sz",        "u_blokada_obu",
};

namespace {

using TRodzaj = IMapaPol::TRodzaj;

// The route signals, each once.
std::vector<int> SygnalyTras() {
  // Kept in the order of the route table: Sprawdz takes random draws signal by signal, so another
  // order would give the same case other engines.
  std::vector<int> w;
  for (const tablice::TTrasa& t : tablice::Trasy)
    if (std::find(w.begin(), w.end(), t.Sygnal) == w.end()) w.push_back(t.Sygnal);
  return w;
}

// What the premise of a loaded file is, "" when it has none the check sets aside.
std::string Przeslanka(const TSRK& e) {
  // Indexed by the same 0 and 1 that PrzejazdOtwarty takes.
  const auto przejazdy = PrzejazdyPilnowane(e);
  for (int32_t n = 0; n < e.LiczbaSkladow(); ++n) {
    const TTrain& t = e.FSklady[static_cast<size_t>(n)];
    if (t.Osie.empty()) continue;
    for (int c = 0; c < 2; ++c) {
      if (!PrzejazdOtwarty(e, c)) continue;
      if (NaDrodzePrzejazdu(przejazdy[c], t))
        return fmt::format("pociąg {} na otwartym {}", t.Nazwa, przejazdy[c].Nazwa);
      float px, py, tx, ty;
      if (!KonceWJezdzie(e, n, px, py, tx, ty)) continue;
      const float v = e.PredkoscSkladu(n);
      const float kx = px - tx, ky = py - ty, dk = std::hypot(kx, ky);
      // Ends that coincide give no direction, and dk divides below.
      if (dk <= 0) continue;
      // The crossing's place seen from the end at px, py: how far ahead along the train's line,
      // and how far to the side of it. With the ends at (100, 0) and (0, 0) and the crossing at
      // (300, 5), wzdluz is 200 and wpoprzek is 5. A negative wzdluz means the crossing lies
      // behind that end.
      const float wzdluz = ((przejazdy[c].X - px) * kx + (przejazdy[c].Y - py) * ky) / dk;
      const float wpoprzek = std::fabs((przejazdy[c].X - px) * ky - (przejazdy[c].Y - py) * kx) / dk;
      // The crossing's radius is added to the braking distance, so a train that would stop only on
      // the edge of the crossing counts as too close as well.
      if (wzdluz >= 0 && wpoprzek < 2 * PromienPrzejazdu && wzdluz <= DrogaHamowania(v) + PromienPrzejazdu)
        return fmt::format("pociąg {} za blisko otwartego {}, by przed nim stanąć", t.Nazwa, przejazdy[c].Nazwa);
    }
  }
  // A failed barrier of the keeper's: the monitor then sees what the fault does, as it would in
  // a running program the fault struck.
  for (int r : RogatkiDroznika)
    if (e.FRogatki[r].Usterka1 || e.FRogatki[r].Usterka2) return fmt::format("usterka rogatki {}", e.FRogatki[r].Nazwa);
  // Two trains on top of each other: axles of both within a couple of metres.
  for (size_t i = 0; i < e.FSklady.size(); ++i)
    for (size_t j = i + 1; j < e.FSklady.size(); ++j)
      for (const TOs& a : e.FSklady[i].Osie)
        for (const TOs& b : e.FSklady[j].Osie)
          if (std::fabs(a.X - b.X) < 2.0f && std::fabs(a.Y - b.Y) < 2.0f && a.Warstwa == b.Warstwa)
            return fmt::format("pociągi {} i {} na sobie", e.FSklady[i].Nazwa, e.FSklady[j].Nazwa);
  return "";
}

// ---- What a light signal's command asks of its lamps

// The places in TSygnalSw::Flagi of the pending command's f1..f8 and the substitute signal's f9.
constexpr int FlF1 = 1, FlF8 = 8, FlSz = 18;

// What LampaWbrew needs to know of a signal's lamps; TStrazProby reads it once for each signal and
// keeps it.
struct TLampySygnalu {
  bool Czerwona = false, NiebieskaIBiala = false, Biala = false;
};

// Reads the letters c, n and b up to the first dash. So "nb" gives both NiebieskaIBiala and Biala,
// "n" alone gives neither, and in "nb-c" the c is not counted.
TLampySygnalu Lampy(const std::string& uklad) {
  TLampySygnalu l;
  bool niebieska = false;
  for (char c : uklad) {
    if (c == '-') break;
    l.Czerwona = l.Czerwona || c == 'c';
    niebieska = niebieska || c == 'n';
    l.Biala = l.Biala || c == 'b';
  }
  l.NiebieskaIBiala = niebieska && l.Biala;
  return l;
}

// The lamp the signal shows that its command does not ask for, "" none: a proceed lamp of a
// signal with a red one while none of f1..f4 is asked; its white light (or a shunting signal's)
// while f8 is not; the substitute signal's while f9 is not.
std::string LampaWbrew(const TSygnalSw& s, const TLampySygnalu& l) {
  // A signal whose delay still runs is not judged. The "" returned here also makes
  // TStrazProby::Krok start its count for the signal again from 0.
  if (s.Opoznienie > 0) return "";
  bool f14 = false;
  for (int i = FlF1; i < FlF1 + 4; ++i) f14 = f14 || s.Flagi[i];
  // The first offending lamp in the order of KodyLamp is the one named, even when several are lit.
  for (uint8_t k : s.KodyLamp) {
    if (l.Czerwona && k >= 3 && k <= 6 && !f14) return "zezwalające";
    if ((l.Czerwona || l.NiebieskaIBiala) && k == 8 && !s.Flagi[FlF8]) return "białe";
    if (l.Biala && k == 9 && !s.Flagi[FlSz]) return "zastępcze";
  }
  return "";
}

// ---- Numbers in the file

uint64_t Surowa(const std::vector<uint8_t>& plik, size_t od, size_t n) {
  // The n bytes, 8 at most, land in the low end of a zeroed number, which relies on a
  // little-endian machine: the bytes 2C 01 give 300. The caller sees to it that od + n stays
  // inside the file.
  uint64_t v = 0;
  std::memcpy(&v, plik.data() + od, n);
  return v;
}

// The value of a number field as a double, from its raw bytes.
double Wartosc(const TMapaStanu::TPole& f, uint64_t r) {
  // The size and kind of the field decide how the raw bytes are read; a real that is not 4 bytes
  // long is taken as an 8-byte double.
  if (!f.Calkowita) {
    if (f.Rozmiar == 4) {
      float x;
      uint32_t u = static_cast<uint32_t>(r);
      std::memcpy(&x, &u, 4);
      return x;
    }
    double x;
    std::memcpy(&x, &r, 8);
    return x;
  }
  if (!f.ZeZnakiem) return static_cast<double>(r);
  const int bity = static_cast<int>(f.Rozmiar * 8);
  const uint64_t znak = uint64_t{1} << (bity - 1);
  // Extends the sign of a short field. For two bytes FFFE the sign bit is 8000, so every bit above
  // the low sixteen is set and the result is -2. An 8-byte field has no bits above it to fill.
  if (bity < 64 && (r & znak)) return static_cast<double>(static_cast<int64_t>(r | ~((znak << 1) - 1)));
  return static_cast<double>(static_cast<int64_t>(r));
}

// The way back from Wartosc. Whole numbers are cut to the field's width, so -2 in a 2-byte field
// becomes FFFE with zeros above, and can be compared with what the reading overload returns.
uint64_t Surowa(const TMapaStanu::TPole& f, double v) {
  if (!f.Calkowita) {
    if (f.Rozmiar == 4) {
      const float x = static_cast<float>(v);
      uint32_t u;
      std::memcpy(&u, &x, 4);
      return u;
    }
    uint64_t u;
    std::memcpy(&u, &v, 8);
    return u;
  }
  const uint64_t maska = f.Rozmiar >= 8 ? ~uint64_t{0} : (uint64_t{1} << (f.Rozmiar * 8)) - 1;
  return static_cast<uint64_t>(static_cast<int64_t>(v)) & maska;
}

// The range that ZmienPole draws from and clamps to. A field's own bounds come first; a real
// without bounds gets a working range of a million either way; a whole number gets what its width
// holds, -32768 to 32767 for two signed bytes.
std::pair<double, double> ZakresTypu(const TMapaStanu::TPole& f) {
  if (f.Ograniczona) return {f.Min, f.Max};
  if (!f.Calkowita) return {-1e6, 1e6};
  const int bity = static_cast<int>(f.Rozmiar * 8);
  if (f.ZeZnakiem) return {-std::ldexp(1.0, bity - 1), std::ldexp(1.0, bity - 1) - 1};
  return {0.0, std::ldexp(1.0, bity) - 1};
}

// Any flag that is not zero prints as 1, whatever byte stands in the file.
std::string Tekst(const TMapaStanu::TPole& f, double v) {
  if (f.Rodzaj == TRodzaj::Flaga) return v != 0 ? "1" : "0";
  if (f.Calkowita) return fmt::format("{}", static_cast<int64_t>(v));
  return fmt::format("{:g}", v);
}

// The first byte is the length. It is cut to the bytes that follow it, so a length larger than the
// field cannot read past the end, and unprintable characters show as question marks.
std::string TekstKrotki(const std::vector<uint8_t>& b) {
  if (b.empty()) return "\"\"";
  const size_t n = std::min<size_t>(b[0], b.size() - 1);
  std::string s;
  for (size_t i = 1; i <= n; ++i) s += b[i] >= 32 && b[i] < 127 ? static_cast<char>(b[i]) : '?';
  return "\"" + s + "\"";
}

// Tells which fields ZmienPole may be given. A number whose bounds are equal has no other value to
// take, and the remaining kinds are left alone because changing them singly is not a change of
// value.
bool Zmienne(const TMapaStanu::TPole& f) {
  if (f.Rodzaj == TRodzaj::Flaga || f.Rodzaj == TRodzaj::Krotki) return true;
  return f.Rodzaj == TRodzaj::Liczba && !(f.Ograniczona && f.Min == f.Max);
}

// A run of consecutive fields of one record, all of a fixed size.
struct TCiag {
  // Baza is an index into the bases, Od and Ile count fields in that base's map.
  int Baza, Od, Ile;  // fields
  // Offsets into the base's Plik, with Koniec one past the last byte.
  size_t Poczatek, Koniec;  // bytes
};

}  // namespace

// ---- The groups over every base

struct TProbyWczytania::TGrupa {
  std::string Klucz;
  std::vector<TPolozenie> Pola;
  // Ordered sets, so that an index drawn from the generator picks the same value on every run. The
  // constructor stops adding at 64 different values, the earlier bases coming first.
  std::set<uint64_t> Wartosci;  // the numbers it holds, raw
  std::set<std::vector<uint8_t>> Krotkie;  // the short strings it holds
};

struct TProbyWczytania::TIndeksy {
  // By base: the changeable groups it has and their fields there, each map group's global one
  // (-1 none), its runs, its lists and each list's global group.
  std::vector<std::vector<std::pair<int, std::vector<int>>>> Grupy;
  // By base, then by the group number within that base's map; the value is an index into grupy_.
  std::vector<std::vector<int>> GlobalnaGrupa;
  std::vector<std::vector<std::vector<TCiag>>> Ciagi;  // by base, by the group of their first field
  // The key is the group's name, the number of fields and the length in bytes, so a run can be
  // copied over another of the same key without moving anything behind it.
  std::map<std::string, std::vector<TCiag>> CiagiWgKlucza;
  // Pairs of a base and an index into its Listy, from which ZmienListe draws a donor.
  std::map<int, std::vector<std::pair<int, int>>> ListyWgGrupy;
  std::vector<std::vector<std::vector<int>>> ListyBaz;  // by base, by the list's group
  // Parallel to the base's Listy, with an entry for lists without a group too, so that a list's
  // index can be used here directly.
  std::vector<std::vector<int>> GlobalneGrupyList;
};

// Builds the maps and the pools, and throws runtime_error when a base does not load, since no case
// could be made from it. The entries of mapy_ and of the outer vectors in TIndeksy are added once
// per base and stay parallel to bazy_.
TProbyWczytania::TProbyWczytania(std::string dane, std::vector<TBazaProby> bazy, std::filesystem::path katalog)
    : dane_(std::move(dane)), bazy_(std::move(bazy)), katalog_(std::move(katalog)), ix_(std::make_unique<TIndeksy>()) {
  std::filesystem::create_directories(katalog_);
  TIndeksy& ix = *ix_;
  std::map<std::string, int> grupy;
  std::map<std::string, int> grupyList;
  for (size_t b = 0; b < bazy_.size(); ++b) {
    // The base as a freshly started program loads it and writes it back.
    const std::filesystem::path kat = katalog_ / ("mapa_" + std::to_string(::getpid()));
    // The process number keeps processes sharing katalog_ apart; whatever an earlier process of
    // the same number left is cleared first.
    std::filesystem::remove_all(kat);
    std::filesystem::create_directories(kat);
    const std::filesystem::path plik = kat / "baza.sav";
    {
      std::ofstream f(plik, std::ios::binary);
      f.write(reinterpret_cast<const char*>(bazy_[b].Plik.data()), static_cast<std::streamsize>(bazy_[b].Plik.size()));
    }
    // Taken before the station runs and put back after it, so that building the maps does not
    // shift the random sequence of whoever draws next.
    const uint32_t ziarno = ZiarnoLosowania();
    // Declared outside the station's block because the station holds a pointer to it through its
    // configuration.
    TZasobyKatalogu zasoby(dane_);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby;
    k.PlikUstawien = (kat / "lumo.ini").string();
    k.FolderZapisow = kat.string();
    // A clock that stands still, so the time of the run does not find its way into the base.
    k.Zegar = [] { return int64_t{1000}; };
    std::vector<uint8_t> zapis;
    {
      TStacja s(std::move(k));
      s.FormCreate();
      if (!s.WczytajStanSymulacji(plik.string(), true))
        throw std::runtime_error("baza " + bazy_[b].Nazwa + " odrzucona: " + s.BladWczytania);
      // The map's offsets are those of the bytes in zapis, which is why Plik has to take exactly
      // these bytes below; they need not fit the file as it was handed in.
      mapy_.push_back(TMapaStanu::Zapisz(s, zapis));
    }
    UstawZiarnoLosowania(ziarno);
    std::filesystem::remove_all(kat);
    // The base is the save the freshly started program wrote: its log has the load's line more.
    bazy_[b].Plik = std::move(zapis);
    const TMapaStanu& m = mapy_.back();
    std::map<int, std::vector<int>> wBazie;
    std::vector<int>& globalna = ix.GlobalnaGrupa.emplace_back(m.Grupy.size(), -1);
    for (size_t i = 0; i < m.Pola.size(); ++i) {
      const TMapaStanu::TPole& f = m.Pola[i];
      if (!Zmienne(f)) continue;
      const std::string& klucz = m.Grupy[static_cast<size_t>(f.Grupa)];
      // The number given to a new key is the present size of grupy_, so the push_back has to
      // follow before anything else is added. The pooled key further down shares the same map and
      // the same numbering.
      auto [it, nowa] = grupy.try_emplace(klucz, static_cast<int>(grupy_.size()));
      if (nowa) grupy_.push_back({klucz, {}, {}, {}});
      globalna[static_cast<size_t>(f.Grupa)] = it->second;
      // A field that is its own group is drawn among the like fields of its stretch, so that a
      // stretch of many of them weighs as one group.
      if (f.Pojedyncze) {
        // A stretch of 500 such fields thus gets one entry to be drawn, just like a group of five.
        // The pooled group holds no values itself: ZmienPole finds them through GlobalnaGrupa, in
        // the field's own group.
        auto [jt, nowy] = grupy.try_emplace(m.Odcinki[static_cast<size_t>(f.Odcinek)] + " (pola bez grupy)",
                                            static_cast<int>(grupy_.size()));
        if (nowy) grupy_.push_back({jt->first, {}, {}, {}});
        wBazie[jt->second].push_back(static_cast<int>(i));
      }
      // Taken only after the push_back above, which may move the groups in memory.
      TGrupa& g = grupy_[static_cast<size_t>(it->second)];
      g.Pola.push_back({static_cast<int>(b), static_cast<int>(i)});
      if (f.Rodzaj == TRodzaj::Krotki) {
        if (g.Krotkie.size() < 64)
          g.Krotkie.insert(std::vector<uint8_t>(bazy_[b].Plik.begin() + static_cast<std::ptrdiff_t>(f.Od),
                                                bazy_[b].Plik.begin() + static_cast<std::ptrdiff_t>(f.Od + f.Rozmiar)));
      } else if (g.Wartosci.size() < 64) {
        g.Wartosci.insert(Surowa(bazy_[b].Plik, f.Od, f.Rozmiar));
      }
      if (!f.Pojedyncze) wBazie[it->second].push_back(static_cast<int>(i));
    }
    // A map turned into a vector, so that a group can be drawn by index, in an order that is the
    // same on each run.
    ix.Grupy.emplace_back(wBazie.begin(), wBazie.end());
    // Runs of one record's fixed-size fields.
    std::map<int, std::vector<TCiag>> ciagi;
    // Walks the fields record by record. The inner loop goes to the end of the record even after a
    // field of varying size, so such a record gives no run at all, not a shorter one. Fields 10 to
    // 14 of one record, all fixed, give Od 10 and Ile 5.
    for (size_t i = 0; i < m.Pola.size();) {
      size_t j = i;
      bool stale = true;
      while (j < m.Pola.size() && m.Pola[j].Rekord == m.Pola[i].Rekord && m.Pola[i].Rekord >= 0) {
        const TRodzaj r = m.Pola[j].Rodzaj;
        stale = stale && (r == TRodzaj::Liczba || r == TRodzaj::Flaga || r == TRodzaj::Krotki || r == TRodzaj::Zera ||
                          r == TRodzaj::Stala);
        ++j;
      }
      // A field outside any record does not move j, so i has to be stepped by hand or the loop
      // would stand still.
      if (j == i) {
        ++i;
        continue;
      }
      if (stale && j - i > 1) {
        const TCiag c{static_cast<int>(b), static_cast<int>(i), static_cast<int>(j - i), m.Pola[i].Od,
                      m.Pola[j - 1].Od + m.Pola[j - 1].Rozmiar};
        ciagi[m.Pola[i].Grupa].push_back(c);
        ix.CiagiWgKlucza[m.Grupy[static_cast<size_t>(m.Pola[i].Grupa)] + "/" + std::to_string(c.Ile) + "/" +
                         std::to_string(c.Koniec - c.Poczatek)]
            .push_back(c);
      }
      i = j;
    }
    // Added even when the base has no runs, so that the index by base holds.
    auto& wgRodzaju = ix.Ciagi.emplace_back();
    for (auto& [g, c] : ciagi) wgRodzaju.push_back(std::move(c));
    std::map<int, std::vector<int>> listy;
    std::vector<int> globalne;
    for (size_t l = 0; l < m.Listy.size(); ++l) {
      const TMapaStanu::TLista& li = m.Listy[l];
      // Lists without a group get a number as well, which keeps globalne parallel to Listy, but
      // they are not offered for drawing or as donors.
      const std::string klucz = li.Grupa >= 0 ? m.Grupy[static_cast<size_t>(li.Grupa)] : "";
      auto [it, nowa] = grupyList.try_emplace(klucz, static_cast<int>(grupyList.size()));
      globalne.push_back(it->second);
      if (li.Grupa < 0) continue;
      ix.ListyWgGrupy[it->second].push_back({static_cast<int>(b), static_cast<int>(l)});
      listy[it->second].push_back(static_cast<int>(l));
    }
    auto& listyWgRodzaju = ix.ListyBaz.emplace_back();
    for (auto& [g, l] : listy) listyWgRodzaju.push_back(std::move(l));
    ix.GlobalneGrupyList.push_back(std::move(globalne));
  }
}

// Defined here, where TIndeksy and TGrupa are complete; ix_ is a unique_ptr and cannot delete an
// incomplete type.
TProbyWczytania::~TProbyWczytania() = default;

// Counts the pooled groups of single fields on top of the groups those fields have of their own.
size_t TProbyWczytania::LiczbaGrup() const { return grupy_.size(); }

// Each pattern is a plain piece of text looked for anywhere in a group's key. The new list
// replaces the former one, and the same seed and number may then give another case.
void TProbyWczytania::Pomin(std::vector<std::string> wzorce) { pomin_ = std::move(wzorce); }

// ---- Making a case

TPrzypadekProby TProbyWczytania::Przypadek(uint32_t ziarno, uint64_t numer) const {
  // Both halves of the number go into the seed, so a case can be made again from its seed and
  // number alone. The last constant differs from the one in Sprawdz, which keeps the draws for
  // making a case apart from those for running it.
  std::seed_seq nasiono{ziarno, static_cast<uint32_t>(numer), static_cast<uint32_t>(numer >> 32), 0x6c6f6164u};
  std::mt19937_64 los(nasiono);
  TPrzypadekProby p;
  p.Numer = numer;
  // The bases take turns: with five of them, case 12 changes base 2.
  p.Baza = static_cast<int>(numer % bazy_.size());
  Zmien(los, p);
  return p;
}

// Tries up to twenty times to make one kind of change. If none succeeds, the case is the base
// itself with an empty description.
void TProbyWczytania::Zmien(std::mt19937_64& los, TPrzypadekProby& p) const {
  std::vector<uint8_t> plik = bazy_[static_cast<size_t>(p.Baza)].Plik;
  const TIndeksy& ix = *ix_;
  const auto& grupyBazy = ix.Grupy[static_cast<size_t>(p.Baza)];
  std::vector<size_t> dozwolone;
  for (size_t i = 0; i < grupyBazy.size(); ++i) {
    const std::string& k = grupy_[static_cast<size_t>(grupyBazy[i].first)].Klucz;
    bool pomin = false;
    for (const std::string& w : pomin_) pomin = pomin || k.find(w) != std::string::npos;
    if (!pomin) dozwolone.push_back(i);
  }
  // Draws the group first and the field second, so a group of one field comes up as often as a
  // group of a thousand. No group here is empty, since it is entered together with its first
  // field.
  auto jednoPole = [&]() -> int {
    if (dozwolone.empty()) return -1;
    const auto& [g, pola] = grupyBazy[dozwolone[std::uniform_int_distribution<size_t>(0, dozwolone.size() - 1)(los)]];
    return pola[std::uniform_int_distribution<size_t>(0, pola.size() - 1)(los)];
  };
  for (int proba = 0; proba < 20; ++proba) {
    // Of a hundred draws about 55 change one field, 15 a few fields of a record, 15 replace a
    // whole record and 15 alter a list.
    const int rodzaj = std::uniform_int_distribution<int>(0, 99)(los);
    bool zmieniony = false;
    if (rodzaj < 55) {
      const int f = jednoPole();
      zmieniony = f >= 0 && ZmienPole(los, p, f, plik);
    } else if (rodzaj < 70) {
      // A few fields of one record.
      const int f = jednoPole();
      if (f < 0) continue;
      const TMapaStanu& m = mapy_[static_cast<size_t>(p.Baza)];
      const int rekord = m.Pola[static_cast<size_t>(f)].Rekord;
      std::vector<int> wRekordzie;
      // Looks only 64 fields to either side, so in a longer record the fields further off are not
      // offered. A field outside any record leaves the list empty and the try is spent.
      for (int i = std::max(0, f - 64); i < std::min<int>(static_cast<int>(m.Pola.size()), f + 64); ++i)
        if (rekord >= 0 && m.Pola[static_cast<size_t>(i)].Rekord == rekord && Zmienne(m.Pola[static_cast<size_t>(i)]))
          wRekordzie.push_back(i);
      std::shuffle(wRekordzie.begin(), wRekordzie.end(), los);
      const size_t ile = std::min<size_t>(wRekordzie.size(), std::uniform_int_distribution<size_t>(2, 3)(los));
      // The call stands before the `||`, so the remaining fields are changed even after one has
      // succeeded.
      for (size_t i = 0; i < ile; ++i) zmieniony = ZmienPole(los, p, wRekordzie[i], plik) || zmieniony;
    } else if (rodzaj < 85) {
      zmieniony = ZmienRekord(los, p, plik);
    } else {
      zmieniony = ZmienListe(los, p, plik);
    }
    // No second kind of change may follow: after ZmienListe the bytes behind the list may have
    // moved and the map's offsets no longer fit.
    if (zmieniony) break;
  }
  p.Plik = std::move(plik);
}

// Gives one field another value without changing the file's length. On false neither the file nor
// the description has been touched.
bool TProbyWczytania::ZmienPole(std::mt19937_64& los, TPrzypadekProby& p, int pole, std::vector<uint8_t>& plik) const {
  const TMapaStanu& m = mapy_[static_cast<size_t>(p.Baza)];
  const TMapaStanu::TPole& f = m.Pola[static_cast<size_t>(pole)];
  const std::string& klucz = m.Grupy[static_cast<size_t>(f.Grupa)];
  const int gi = ix_->GlobalnaGrupa[static_cast<size_t>(p.Baza)][static_cast<size_t>(f.Grupa)];
  if (gi < 0) return false;
  // Asked again here although Zmien has sifted the groups: a single field is drawn under the name
  // of its stretch, and other fields of a record come without any sifting.
  for (const std::string& w : pomin_)
    if (klucz.find(w) != std::string::npos) return false;
  const TGrupa* g = &grupy_[static_cast<size_t>(gi)];
  auto z = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(los); };
  std::string opis;
  if (f.Rodzaj == TRodzaj::Krotki) {
    const std::vector<uint8_t> stary(plik.begin() + static_cast<std::ptrdiff_t>(f.Od),
                                     plik.begin() + static_cast<std::ptrdiff_t>(f.Od + f.Rozmiar));
    std::vector<const std::vector<uint8_t>*> inne;
    for (const auto& k : g->Krotkie)
      if (k != stary) inne.push_back(&k);
    if (inne.empty()) return false;
    const std::vector<uint8_t>& nowy = *inne[static_cast<size_t>(z(static_cast<int>(inne.size())))];
    // The whole field is copied, length byte included, so the strings of one group have to be of
    // one width.
    std::copy(nowy.begin(), nowy.end(), plik.begin() + static_cast<std::ptrdiff_t>(f.Od));
    opis = fmt::format("{}: {} -> {}", f.Nazwa, TekstKrotki(stary), TekstKrotki(nowy));
  } else {
    const uint64_t stara = Surowa(plik, f.Od, f.Rozmiar);
    const double v = Wartosc(f, stara);
    const auto [lo, hi] = ZakresTypu(f);
    // The group's values as this field would read them, without those outside its range and
    // without infinities and NaN.
    std::vector<double> slownik;
    for (uint64_t w : g->Wartosci) {
      const double x = Wartosc(f, w);
      if (x >= lo && x <= hi && std::isfinite(x)) slownik.push_back(x);
    }
    uint64_t nowa = stara;
    // Draws again while the raw bytes stay the same, as when a bound is drawn that the field
    // already holds.
    for (int proba = 0; proba < 16 && nowa == stara; ++proba) {
      double x = v;
      if (f.Rodzaj == TRodzaj::Flaga) {
        x = v != 0 ? 0 : 1;
      } else {
        // Of a hundred draws 45 take a value seen in some base, 20 an edge value, 15 a small step
        // and 20 a random value. With no values to borrow, the first 45 go to the edge values too.
        const int r = z(100);
        if (r < 45 && !slownik.empty()) {
          x = slownik[static_cast<size_t>(z(static_cast<int>(slownik.size())))];
        } else if (r < 65) {
          // For a whole number of range 0 to 10 these are 0, 10, 0, 1, -1, 1 and 9, where the
          // clamp below turns -1 into 0. A real gets its negative and its double in place of the
          // last two.
          const double granice[] = {lo, hi, 0.0, 1.0, -1.0, f.Calkowita ? lo + 1 : -v, f.Calkowita ? hi - 1 : 2 * v};
          x = granice[z(static_cast<int>(std::size(granice)))];
        } else if (r < 80) {
          // A whole number moves by 1 to 3 either way, a real by 0.5 to 10.4.
          x = f.Calkowita ? v + (z(2) ? 1 : -1) * (1 + z(3)) : v + (z(2) ? 1 : -1) * (0.5 + z(100) / 10.0);
        } else {
          double a = lo, b = hi;
          // A wide field's random value comes from around what its group holds.
          if ((!f.Calkowita || f.Rozmiar > 2) && !f.Ograniczona && !slownik.empty()) {
            const auto [mn, mx] = std::minmax_element(slownik.begin(), slownik.end());
            // With values from 20 to 50 in the group, the draw runs from -100 to 200 as far as the
            // range allows. Over the full width of a large field, nearly every draw would be far
            // from anything the program uses.
            a = std::max(lo, *mn - 100 - std::fabs(*mn));
            b = std::min(hi, *mx + 100 + std::fabs(*mx));
          }
          x = a + (b - a) * std::uniform_real_distribution<double>(0, 1)(los);
          if (f.Calkowita) x = std::floor(x);
        }
        x = std::clamp(x, lo, hi);
      }
      nowa = Surowa(f, x);
    }
    if (nowa == stara) return false;
    std::memcpy(plik.data() + f.Od, &nowa, f.Rozmiar);
    // The new value is read back from its raw bytes, so the description shows what the file holds
    // after rounding to the field's type.
    opis = fmt::format("{}: {} -> {}", f.Nazwa, Tekst(f, v), Tekst(f, Wartosc(f, nowa)));
  }
  p.Opis += (p.Opis.empty() ? "" : "; ") + opis;
  p.Grupy.push_back(klucz);
  return true;
}

// Overwrites one run of fields with another of the same shape from any base, so the values within
// the record fit each other while the record may not fit the rest of the file.
bool TProbyWczytania::ZmienRekord(std::mt19937_64& los, TPrzypadekProby& p, std::vector<uint8_t>& plik) const {
  const TIndeksy& ix = *ix_;
  // A kind of record, then one of its records.
  const auto& rodzaje = ix.Ciagi[static_cast<size_t>(p.Baza)];
  if (rodzaje.empty()) return false;
  const std::vector<TCiag>& ciagi = rodzaje[std::uniform_int_distribution<size_t>(0, rodzaje.size() - 1)(los)];
  const TCiag& c = ciagi[std::uniform_int_distribution<size_t>(0, ciagi.size() - 1)(los)];
  const TMapaStanu& m = mapy_[static_cast<size_t>(p.Baza)];
  const std::string klucz = m.Grupy[static_cast<size_t>(m.Pola[static_cast<size_t>(c.Od)].Grupa)];
  // One field to be skipped rules out the whole run, as the bytes are copied in one piece.
  for (int i = 0; i < c.Ile; ++i)
    for (const std::string& w : pomin_)
      if (m.Grupy[static_cast<size_t>(m.Pola[static_cast<size_t>(c.Od + i)].Grupa)].find(w) != std::string::npos) return false;
  // The key is put together just as in the constructor, where this run was entered under it, so
  // at() finds at least the run itself.
  const auto& dawcy = ix.CiagiWgKlucza.at(klucz + "/" + std::to_string(c.Ile) + "/" + std::to_string(c.Koniec - c.Poczatek));
  std::vector<const TCiag*> inni;
  for (const TCiag& d : dawcy) {
    const std::vector<uint8_t>& z = bazy_[static_cast<size_t>(d.Baza)].Plik;
    // Drops donors with the same bytes, and with them the run itself, so a copy is sure to change
    // something.
    if (!std::equal(z.begin() + static_cast<std::ptrdiff_t>(d.Poczatek), z.begin() + static_cast<std::ptrdiff_t>(d.Koniec),
                    plik.begin() + static_cast<std::ptrdiff_t>(c.Poczatek)))
      inni.push_back(&d);
  }
  if (inni.empty()) return false;
  const TCiag& d = *inni[std::uniform_int_distribution<size_t>(0, inni.size() - 1)(los)];
  const std::vector<uint8_t>& z = bazy_[static_cast<size_t>(d.Baza)].Plik;
  std::vector<std::string> zmiany;
  const TMapaStanu& md = mapy_[static_cast<size_t>(d.Baza)];
  // Lists the changes before the copy below, while the old values still stand in plik.
  for (int i = 0; i < c.Ile; ++i) {
    const TMapaStanu::TPole& f = m.Pola[static_cast<size_t>(c.Od + i)];
    const TMapaStanu::TPole& g = md.Pola[static_cast<size_t>(d.Od + i)];
    // Fields whose sizes differ cannot be compared one to one and are left out of the description,
    // but their bytes are copied all the same.
    if (f.Rozmiar != g.Rozmiar || std::equal(z.begin() + static_cast<std::ptrdiff_t>(g.Od),
                                             z.begin() + static_cast<std::ptrdiff_t>(g.Od + g.Rozmiar),
                                             plik.begin() + static_cast<std::ptrdiff_t>(f.Od)))
      continue;
    if (f.Rodzaj == TRodzaj::Krotki)
      zmiany.push_back(fmt::format("{} -> {}", f.Nazwa.substr(f.Nazwa.rfind('.') + 1),
                                   TekstKrotki(std::vector<uint8_t>(z.begin() + static_cast<std::ptrdiff_t>(g.Od),
                                                                    z.begin() + static_cast<std::ptrdiff_t>(g.Od + g.Rozmiar)))));
    else
      zmiany.push_back(fmt::format("{}: {} -> {}", f.Nazwa.substr(f.Nazwa.rfind('.') + 1),
                                   Tekst(f, Wartosc(f, Surowa(plik, f.Od, f.Rozmiar))), Tekst(f, Wartosc(g, Surowa(z, g.Od, g.Rozmiar)))));
  }
  // Both runs are of one length by their key, so nothing behind them moves.
  std::copy(z.begin() + static_cast<std::ptrdiff_t>(d.Poczatek), z.begin() + static_cast<std::ptrdiff_t>(d.Koniec),
            plik.begin() + static_cast<std::ptrdiff_t>(c.Poczatek));
  const std::string& nazwa = m.Pola[static_cast<size_t>(c.Od)].Nazwa;
  std::string zrodlo = md.Pola[static_cast<size_t>(d.Od)].Nazwa;
  zrodlo = zrodlo.substr(0, zrodlo.rfind('.'));
  p.Opis += (p.Opis.empty() ? "" : "; ") +
            fmt::format("{} jak {} (baza {}): ", nazwa.substr(0, nazwa.rfind('.')), zrodlo, bazy_[static_cast<size_t>(d.Baza)].Nazwa);
  for (size_t i = 0; i < zmiany.size(); ++i) p.Opis += (i ? ", " : "") + zmiany[i];
  p.Grupy.push_back(klucz);
  return true;
}

// Removes, doubles or replaces one record of a list, a third of the draws each. The file may grow
// or shrink, and the list's count is kept in step with its records.
bool TProbyWczytania::ZmienListe(std::mt19937_64& los, TPrzypadekProby& p, std::vector<uint8_t>& plik) const {
  const TIndeksy& ix = *ix_;
  // A kind of list, then one of its lists.
  const auto& rodzaje = ix.ListyBaz[static_cast<size_t>(p.Baza)];
  if (rodzaje.empty()) return false;
  const std::vector<int>& listy = rodzaje[std::uniform_int_distribution<size_t>(0, rodzaje.size() - 1)(los)];
  const TMapaStanu& m = mapy_[static_cast<size_t>(p.Baza)];
  const int l = listy[std::uniform_int_distribution<size_t>(0, listy.size() - 1)(los)];
  const TMapaStanu::TLista& li = m.Listy[static_cast<size_t>(l)];
  const std::string klucz = m.Grupy[static_cast<size_t>(li.Grupa)];
  for (const std::string& w : pomin_)
    if (klucz.find(w) != std::string::npos) return false;
  const size_t n = li.Rekordy.size();
  // A record ends where the next begins, the last one at the list's end. With records at 100 and
  // 140 and the end at 190, record 0 takes 100 to 140 and record 1 takes 140 to 190.
  auto koniec = [&](const TMapaStanu::TLista& x, size_t i) { return i + 1 < x.Rekordy.size() ? x.Rekordy[i + 1] : x.Koniec; };
  const int rodzaj = std::uniform_int_distribution<int>(0, 2)(los);
  int32_t licznik;
  std::memcpy(&licznik, plik.data() + li.Licznik, 4);
  std::string opis;
  // Every change below lies after the count, so the count's place stands.
  if (rodzaj == 0 && n > 0) {
    const size_t i = std::uniform_int_distribution<size_t>(0, n - 1)(los);
    plik.erase(plik.begin() + static_cast<std::ptrdiff_t>(li.Rekordy[i]), plik.begin() + static_cast<std::ptrdiff_t>(koniec(li, i)));
    --licznik;
    opis = fmt::format("{}: rekord {} z {} usunięty", klucz, i, n);
  } else if (rodzaj == 1 && n > 0) {
    const size_t i = std::uniform_int_distribution<size_t>(0, n - 1)(los);
    // Copied out first, because a vector cannot insert a range of its own elements.
    const std::vector<uint8_t> r(plik.begin() + static_cast<std::ptrdiff_t>(li.Rekordy[i]),
                                 plik.begin() + static_cast<std::ptrdiff_t>(koniec(li, i)));
    plik.insert(plik.begin() + static_cast<std::ptrdiff_t>(koniec(li, i)), r.begin(), r.end());
    ++licznik;
    opis = fmt::format("{}: rekord {} z {} podwojony", klucz, i, n);
  } else if (n > 0) {
    // A record of the same list from any base in its place.
    const auto& inne = ix.ListyWgGrupy.at(ix.GlobalneGrupyList[static_cast<size_t>(p.Baza)][static_cast<size_t>(l)]);
    const auto [b, lj] = inne[std::uniform_int_distribution<size_t>(0, inne.size() - 1)(los)];
    const TMapaStanu::TLista& lo = mapy_[static_cast<size_t>(b)].Listy[static_cast<size_t>(lj)];
    if (lo.Rekordy.empty()) return false;
    const size_t j = std::uniform_int_distribution<size_t>(0, lo.Rekordy.size() - 1)(los);
    const size_t i = std::uniform_int_distribution<size_t>(0, n - 1)(los);
    const std::vector<uint8_t>& z = bazy_[static_cast<size_t>(b)].Plik;
    const std::vector<uint8_t> r(z.begin() + static_cast<std::ptrdiff_t>(lo.Rekordy[j]), z.begin() + static_cast<std::ptrdiff_t>(koniec(lo, j)));
    // Given both ends of both ranges, equal takes records of different length as different instead
    // of reading past the shorter one.
    if (std::equal(r.begin(), r.end(), plik.begin() + static_cast<std::ptrdiff_t>(li.Rekordy[i]),
                   plik.begin() + static_cast<std::ptrdiff_t>(koniec(li, i))))
      return false;
    plik.erase(plik.begin() + static_cast<std::ptrdiff_t>(li.Rekordy[i]), plik.begin() + static_cast<std::ptrdiff_t>(koniec(li, i)));
    // Goes in where the old record began. The count stays as it was, even where the new record is
    // longer or shorter.
    plik.insert(plik.begin() + static_cast<std::ptrdiff_t>(li.Rekordy[i]), r.begin(), r.end());
    opis = fmt::format("{}: rekord {} z {} jak rekord {} (baza {})", klucz, i, n, j, bazy_[static_cast<size_t>(b)].Nazwa);
  } else {
    return false;
  }
  std::memcpy(plik.data() + li.Licznik, &licznik, 4);
  p.Opis += (p.Opis.empty() ? "" : "; ") + opis;
  p.Grupy.push_back(klucz);
  return true;
}

// ---- The watch kept over the run beside the monitor

namespace {

// Keeps the two lists parallel: entry i of Rodzaje is the kind of text i.
void Zglos(TWynikProby& w, TUstalenieProby r, const std::string& tekst) {
  w.Rodzaje.push_back(static_cast<int>(r));
  w.Ustalenia.push_back(tekst);
}

}  // namespace

struct TStrazProby::TStan {
  // A train at a tick as the crossings saw it, by its name: as a train leaves the engine's
  // table, the last one there takes its place.
  struct TSklad {
    std::string Nazwa;
    TKonceSkladu Konce;
    std::array<bool, 2> Nad{};
  };
  std::array<TPrzejazdPilnowany, 2> Przejazdy;
  // This and the two vectors below are indexed like FSygnalySw.
  std::vector<TLampySygnalu> Lampy;
  // How long, in milliseconds of simulated time, a wrong lamp has been lit without a break.
  std::vector<double> Wbrew;
  std::vector<bool> ZgloszoneLampy;
  // The same for the four line blocks, in the order in which Krok lists them.
  std::array<double, 4> Obie{};
  std::array<bool, 4> ZgloszoneBlokady{};
  std::vector<TSklad> Poprzednie, Teraz;  // at the last tick, at this one
};

// Takes the crossings, the lamp layouts and the number of signals from the station as it stands,
// so it has to be made after the file is loaded.
TStrazProby::TStrazProby(const TStacja& s) : s_(s), st_(std::make_unique<TStan>()) {
  const TSRK& e = *s.SRK1;
  st_->Przejazdy = PrzejazdyPilnowane(e);
  for (const TSygnalSw& g : e.FSygnalySw) st_->Lampy.push_back(Lampy(g.Lampy));
  st_->Wbrew.assign(e.FSygnalySw.size(), 0);
  st_->ZgloszoneLampy.assign(e.FSygnalySw.size(), false);
}

TStrazProby::~TStrazProby() = default;

// To be called once after each step of the station, with dt the simulated milliseconds that step
// took.
void TStrazProby::Krok(double dt, TWynikProby& w) {
  const TSRK& e = *s_.SRK1;
  TStan& st = *st_;
  // A train newly on a crossing's road while the crossing is open.
  const std::array<bool, 2> otwarty = {PrzejazdOtwarty(e, 0), PrzejazdOtwarty(e, 1)};
  st.Teraz.clear();
  for (const TTrain& t : e.FSklady) {
    if (t.Osie.empty()) continue;
    // A loaded file may give two trains one name: the later one's state stands for the name.
    TStan::TSklad k{t.Nazwa, {}, {}};
    const auto byl = std::find_if(st.Poprzednie.rbegin(), st.Poprzednie.rend(),
                                 [&](const TStan::TSklad& x) { return x.Nazwa == t.Nazwa; });
    // Carries over what the last tick knew of the train; one not seen then starts with empty ends
    // and on neither crossing.
    if (byl != st.Poprzednie.rend()) k = *byl;
    // Asked whether the crossings are open or not; a finding needs the train to be new on the road
    // and the crossing open at the same tick.
    const std::array<bool, 2> nowo = NowoNaPrzejazdach(st.Przejazdy, t, k.Konce, k.Nad);
    for (size_t c = 0; c < nowo.size(); ++c)
      if (nowo[c] && otwarty[c])
        Zglos(w, TUstalenieProby::OtwartyPrzejazd, TekstOtwartegoPrzejazdu(t.Nazwa, st.Przejazdy[c]));
    st.Teraz.push_back(std::move(k));
  }
  // What this tick saw becomes the last tick's state. Trains gone from the table were not entered
  // and are forgotten with the clear at the next call.
  std::swap(st.Poprzednie, st.Teraz);
  for (size_t n = 0; n < e.FSygnalySw.size(); ++n) {
    const std::string lampa = LampaWbrew(e.FSygnalySw[n], st.Lampy[n]);
    // One tick in agreement sets the time back to 0. With ticks of 100 ms the third brings it to
    // 300, which is not yet over the limit, and the fourth reports. Each signal is reported once
    // in a run.
    st.Wbrew[n] = lampa.empty() ? 0 : st.Wbrew[n] + dt;
    // As long as the monitor gives a stop command to reach the lamps.
    if (!lampa.empty() && st.Wbrew[n] > 300 && !st.ZgloszoneLampy[n]) {
      st.ZgloszoneLampy[n] = true;
      Zglos(w, TUstalenieProby::LampyWbrewPoleceniu,
            fmt::format("semafor {}: światło {} wbrew poleceniu", e.FSygnalySw[n].Nazwa, lampa));
    }
  }
  // Not more entries than Obie and ZgloszoneBlokady have room for, which is four.
  const std::pair<const TBLC*, const char*> blokady[] = {
      {s_.BLC1Z.get(), "BLC1Z"}, {s_.BLC1W.get(), "BLC1W"}, {s_.BLC2Z.get(), "BLC2Z"}, {s_.BLC1L.get(), "BLC1L"}};
  for (size_t b = 0; b < std::size(blokady); ++b) {
    const bool obie = blokady[b].first->SprMO1() && blokady[b].first->SprMO2();
    st.Obie[b] = obie ? st.Obie[b] + dt : 0;
    if (obie && st.Obie[b] > 300 && !st.ZgloszoneBlokady[b]) {
      st.ZgloszoneBlokady[b] = true;
      Zglos(w, TUstalenieProby::BlokadaObaKonce, fmt::format("blokada {} zezwala na wyjazd z obu końców", blokady[b].second));
    }
  }
}

// ---- Running a case

TWynikProby TProbyWczytania::Sprawdz(const TPrzypadekProby& p, uint32_t ziarno) const {
  // Stan is set only for a file refused or set aside; a case that ran keeps the initial value and
  // is told by its findings and Powod.
  TWynikProby w;
  // Named by the process alone, so two cases must not run at once within one process.
  const std::filesystem::path kat = katalog_ / ("przypadek_" + std::to_string(::getpid()));
  std::filesystem::remove_all(kat);
  std::filesystem::create_directories(kat);
  const std::filesystem::path plik = kat / "stan.sav";
  {
    std::ofstream f(plik, std::ios::binary);
    f.write(reinterpret_cast<const char*>(p.Plik.data()), static_cast<std::streamsize>(p.Plik.size()));
  }
  std::seed_seq nasiono{ziarno, static_cast<uint32_t>(p.Numer), static_cast<uint32_t>(p.Numer >> 32), 0x72756eu};
  std::mt19937_64 los(nasiono);
  // Fixes the program's own random numbers for the run; the later draws from los place the
  // engines. It is paired with ZwolnijLosowanie at the end.
  UstalLosowanie(static_cast<uint32_t>(los()));
  // The station's clock reads this by reference, so it is declared outside the station's block and
  // outlives it.
  int64_t teraz = 1000;
  TZasobyKatalogu zasoby(dane_);
  TKonfiguracjaStacji k;
  k.Zasoby = &zasoby;
  // No settings file stands there: the program's own settings.
  k.PlikUstawien = (kat / "lumo.ini").string();
  k.FolderZapisow = kat.string();
  k.Zegar = [&teraz] { return teraz; };
  {
    TStacja s(std::move(k));
    s.FormCreate();
    if (!s.WczytajStanSymulacji(plik.string(), true)) {
      w.Stan = TWynikProby::TStan::Odrzucony;
      w.Powod = s.BladWczytania;
    } else if (const std::string przeslanka = Przeslanka(*s.SRK1); !przeslanka.empty()) {
      w.Stan = TWynikProby::TStan::Odlozony;
      w.Powod = przeslanka;
    } else {
      // A file saved standing stands: the user sets it going.
      if (s.SRK1->Tempo == 0.0f) s.Button2Click();
      // Made after the load and the start, so that both watch the loaded state and not the fresh
      // station's.
      TMonitorZaleznosci monitor(s);
      TStrazProby straz(s);
      TSRK& e = *s.SRK1;
      double czas = e.Czas(), ms = 0;
      bool lokomotywy = false;
      // The order matters: the clock moves first, the station steps, and only then do the monitor
      // and the watch look at the result.
      auto tik = [&] {
        teraz += 10;
        s.Krok();
        monitor.Krok();
        double dt = e.Czas() - czas;
        // The engine's time counts days and starts again after seven, so a step over the end of
        // the week comes out negative. The factor below turns days into milliseconds.
        if (dt < 0) dt += 7;
        czas = e.Czas();
        dt *= 86400000.0;
        ms += dt;
        straz.Krok(dt, w);
      };
      // The argument is a moment counted from the start of the run, not a duration: 91000 after
      // 60000 runs 31 seconds more. The limit of 20000 ticks, 200 s of the clock, ends a run whose
      // simulated time does not get there.
      auto dzialaDo = [&](double koniec) {
        for (int tiki = 0; ms < koniec && tiki < 20000 && !e.PetlaZablokowana(); ++tiki) {
          tik();
          if (!lokomotywy && ms >= 500) {
            lokomotywy = true;
            // A light engine towards each route signal at proceed, far enough to stop short of it
            // or, as often, too near to, on the signal's own track and nothing else on it.
            for (int sygnal : SygnalyTras()) {
              if (!Zezwala(e, sygnal)) continue;
              const TSygnalSw& g = e.FSygnalySw[static_cast<size_t>(sygnal)];
              bool wolny = true;
              for (const TTrain& t : e.FSklady)
                for (const TOs& o : t.Osie) wolny = wolny && !(o.Rodzaj == 1 && o.Element == g.Tor);
              if (!wolny) continue;
              const float dl = e.FTory[g.Tor].Dlugosc;
              const bool blisko = los() % 2 == 0;
              // 30 to 49 m when near, 130 to 199 m when far.
              float odl = blisko ? 30.0f + static_cast<float>(los() % 20) : 130.0f + static_cast<float>(los() % 70);
              // The room on the track before the signal, less 5 m. On a track of 400 m with the
              // signal at a quarter, it is 95 m, or 295 m for a signal facing the other way, so a
              // wish of 150 m is cut to 95 in the first case.
              const float miejsce = g.Odwrotnie ? dl - g.T * dl - 5.0f : g.T * dl - 5.0f;
              odl = std::min(odl, miejsce);
              if (odl < 20.0f) continue;
              const float poz = g.Odwrotnie ? g.T * dl + odl : g.T * dl - odl;
              const std::string nazwa = fmt::format("L{}", ++w.Lokomotywy);
              e.DodajSklad(nazwa, "SM42-111,4,1", "", "", g.Tor, poz, g.Odwrotnie, false, false, 40.0f, 40.0f, -1);
            }
          }
        }
      };
      // An exception from the station ends the run but not the trial: it becomes Powod, and the
      // findings made up to then are still collected below.
      try {
        dzialaDo(60000);
        // The desk lights a substitute signal for 90 s at most: its lamp, as the driver sees it.
        // Signal K's is the neighbour's, who keeps it lit for good once his track 2 has given it;
        // a save made after that loads with it lit, as the program itself leaves it.
        auto swieci = [&e](size_t n) {
          if (n == static_cast<size_t>(SygnalZezwoleniaPosterunku)) return false;
          const auto& k = e.FSygnalySw[n].KodyLamp;
          return std::find(k.begin(), k.end(), uint8_t{9}) != k.end();
        };
        bool sz = false;
        for (size_t n = 0; n < e.FSygnalySw.size(); ++n) sz = sz || swieci(n);
        // The run goes past the minute only when such a lamp is lit by then, and stops a second
        // beyond the 90 allowed.
        if (sz) {
          dzialaDo(91000);
          for (size_t n = 0; n < e.FSygnalySw.size(); ++n)
            if (swieci(n))
              Zglos(w, TUstalenieProby::SzPonadCzas,
                            fmt::format("sygnał zastępczy na {} świeci {:.0f} s po wczytaniu", e.FSygnalySw[n].Nazwa,
                                        ms / 1000));
        }
      } catch (const std::exception& x) {
        w.Powod = std::string("procedura główna: ") + x.what();
      }
      // A blocked loop also ends dzialaDo early; its text replaces that of an exception.
      if (e.PetlaZablokowana()) w.Powod = "pętla silnika zablokowana";
      // Copied while the monitor still exists, after the findings of the watch and as parallel as
      // those.
      for (size_t i = 0; i < monitor.Ustalenia().size(); ++i) {
        w.Rodzaje.push_back(static_cast<int>(monitor.Rodzaje()[i]));
        w.Ustalenia.push_back(monitor.Ustalenia()[i]);
      }
    }
    s.DokonczZapis();
  }
  ZwolnijLosowanie();
  // With an error code a directory that cannot be removed does not throw and lose the result.
  std::error_code blad;
  std::filesystem::remove_all(kat, blad);
  return w;
}

// ---- The bases

namespace {

std::vector<uint8_t> Zapis(TStacja& s) {
  s.DokonczZapis();
  return s.ZapiszStan();
}

// Runs the desk's station until the condition holds, at most `ms`.
template <class F>
bool Czekaj(TNastawniaProby& n, int ms, F&& warunek) {
  // The condition is asked before each tick and once after the last, so one that already holds
  // costs no time; 20 ms gives three looks and two ticks.
  for (int t = 0; t < ms; t += 10) {
    if (warunek()) return true;
    n.Tik();
  }
  return warunek();
}

// True only when every one of the keeper's barriers is down.
bool Opuszczone(const TSRK& e) {
  for (int r : RogatkiDroznika)
    if (!e.StanRg(r)) return false;
  return true;
}

// The entry W set over the crossing the keeper closed when told.
void UstawW(TNastawniaProby& n) {
  // The barriers have to be down before the route is pressed. Each wait that runs out throws, so
  // no base is saved in a state other than the one wanted.
  n.S().PostSKPTW->ZamknijPrzejazd();
  if (!Czekaj(n, 180000, [&] { return Opuszczone(n.E()); })) throw std::runtime_error("dróżnik nie zamknął przejazdu");
  const tablice::TTrasa& w = tablice::Trasy[static_cast<size_t>(tablice::Trasa("W"))];
  n.Nacisnij(w.Start, 400);
  if (!Czekaj(n, 10000, [&] { return Zezwala(n.E(), w.Sygnal); })) throw std::runtime_error("przebieg W nie ustawiony");
}

}  // namespace

// The order of the bases decides which one a case number falls on, and so does their count: number
// 5 takes the first of five bases, but the sixth when tydzien adds one. Each is built in its own
// block, so its station is gone before the next starts.
std::vector<TBazaProby> BazyProb(const std::string& dane, const std::filesystem::path& katalog, bool tydzien) {
  std::vector<TBazaProby> b;
  {
    auto d = TDzien::ZeStanu(dane, katalog / "start", 1, "START1");
    b.push_back({"start", Zapis(d->S())});
  }
  {
    TDzien d(dane, katalog / "rano", 1, "1 05:40");
    d.Uruchom(20);
    b.push_back({"rano", Zapis(d.S())});
  }
  {
    TNastawniaProby n(dane, 2);
    UstawW(n);
    n.Czekaj(1000);
    b.push_back({"przejazd", Zapis(n.S())});
  }
  {
    TNastawniaProby n(dane, 3);
    bool jest = false;
    // Tries the routes in turn and stops at the first whose substitute signal lights.
    for (const char* r : {"G", "F", "E", "H6", "D3"}) {
      const tablice::TTrasa& t = tablice::Trasy[static_cast<size_t>(tablice::Trasa(r))];
      n.Pociagnij(t.PrzyciskSz, 400);
      if ((jest = Czekaj(n, 2000, [&] { return n.E().SygnalSz(t.Sygnal); }))) break;
    }
    if (!jest) throw std::runtime_error("sygnał zastępczy nie zapalony");
    // The file is saved with the signal lit and some five seconds of its time gone.
    n.Czekaj(5000);
    b.push_back({"sz", Zapis(n.S())});
  }
  {
    TNastawniaProby n(dane, 4);
    UstawW(n);
    // A light engine at 100 km/h 110 m short of the signal (it needs some 300 m to stop), the
    // route cancelled and released by hand under it, the keeper told he may open his crossing
    // (he keeps it closed for the engine), and the file saved half a second later.
    const tablice::TTrasa& w = tablice::Trasy[static_cast<size_t>(tablice::Trasa("W"))];
    TSRK& e = n.E();
    const TSygnalSw& g = e.FSygnalySw[static_cast<size_t>(w.Sygnal)];
    const float dl = e.FTory[g.Tor].Dlugosc;
    // Cut to the room on the track less 5 m, by the same reckoning as in Sprawdz.
    const float odl = std::min(110.0f, (g.Odwrotnie ? dl - g.T * dl : g.T * dl) - 5.0f);
    if (e.DodajSklad("L0", "SM42-111,4,1", "", "", g.Tor, g.Odwrotnie ? g.T * dl + odl : g.T * dl - odl, g.Odwrotnie,
                     false, false, 100.0f, 100.0f, -1) < 0)
      throw std::runtime_error("lokomotywa przed W nie postawiona");
    n.Czekaj(200);
    n.Pociagnij(w.Start, 300);
    n.Pociagnij(w.Zwolnienie, 1500);
    n.S().PostSKPTW->OtworzPrzejazd();
    n.Czekaj(500);
    const auto& f = n.Z().FlagiPrzebiegow[static_cast<size_t>(tablice::Trasa("W"))];
    // Checks that the base is the state it is meant to be, the route released and the barriers
    // still down; otherwise it throws instead of passing on a base that tries something else.
    if (f[TZaleznosci::Ustawiony] || f[TZaleznosci::Zamkniety]) throw std::runtime_error("przebieg W nie zwolniony");
    if (!Opuszczone(e)) throw std::runtime_error("rogatki podniesione po odwołaniu W");
    b.push_back({"odwolanie", Zapis(n.S())});
  }
  if (tydzien) {
    TDzien d(dane, katalog / "tydzien", 1, "1 00:00");
    // 10050 minutes, half an hour short of seven days, so the cases made from it run near the end
    // of the week.
    d.Uruchom(7 * 1440 - 30);
    b.push_back({"tydzien", Zapis(d.S())});
  }
  return b;
}

}  // namespace lumo
