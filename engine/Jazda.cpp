// The driving pass, the first pass over the trains in every sub-step: the driver runs his delayed
// speed commands and timed stops, looks along the line in his direction of travel (both ways while
// standing), keeps his line kilometre and his written restrictions, sifts what he saw, and decides
// when to start, at what speed, and when to brake and to what. He only sets the train's targets
// and flags; the second pass turns them into speed and motion.
//
// `JazdaSkladu` reads as the driver's stages in their order; each stage is a member below, in the
// same order. Debug mode decides only whether the debug lines of a look are built, never what the
// driver sees or does.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <string_view>

#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

// Names are compared with literals of known length, not with C strings.
using namespace std::string_view_literals;
using TSigRec = TSRK::TSigRec;
constexpr int32_t Brak = TSigRec::Brak;
constexpr int DlugoscLiniiDebug = 64;

// A name in a comma list: ","+name+"," within ","+list+",", found without building either. An
// empty name is on no list.
bool NaLiscie(std::string_view nazwa, std::string_view lista) {
  if (nazwa.empty() || lista.size() < nazwa.size()) return false;
  for (size_t p = lista.find(nazwa); p != std::string_view::npos; p = lista.find(nazwa, p + 1)) {
    const size_t k = p + nazwa.size();
    if ((p == 0 || lista[p - 1] == ',') && (k == lista.size() || lista[k] == ',')) return true;
  }
  return false;
}

bool Pociag(const std::string& n) { return n == "TRN"sv || n == "TRNA"sv; }

// The markers that stand for no sign or signal of their own name.
bool Znacznik(const std::string& n) {
  return n == "SBL"sv || n == "TRN"sv || n == "TRNA"sv || n == "WK"sv || n == "ZWR"sv ||
         n == "WE4"sv || n == "ENDTR"sv;
}

bool Predkosc(int32_t k) { return k >= 1 && k <= 360; }
bool Manewrowy(int32_t k) { return k >= 801 && k <= 860; }

// Codes of speed limits count as their limit, so the items sort by how much they allow.
int32_t KluczKodu(int32_t k) { return k >= 400 && k <= 760 ? k - 400 : k; }

bool StopNaZadanie(const TTrain& s) {
  for (const TPolecenie& p : s.Polecenia)
    if (p.Wartosc != 0.0f) return true;
  return false;
}

float Znak(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// The train's departure time against the clock: Frac(clock) - departure, within -0.25 .. 0.75
// of a day; at or below 0 the departure is not yet due.
double DoOdjazdu(double czas, float czasOdjazdu) {
  // Whole days are taken off at once: a departure time far outside the week (a damaged record)
  // must not keep the step turning.
  const double x = (czas - std::floor(czas)) - czasOdjazdu;
  return x - std::floor(x + 0.25);
}

void Usun(TSigRec& r, size_t i) { r.Kody[i] = Brak; }

void Wymaz(TSigRec& r, size_t i) {
  r.Nazwy[i].clear();
  r.Kody[i] = Brak;
  r.Odleglosci[i] = 0;
  r.Wartosci1[i] = 0;
  r.Wartosci2[i] = 0;
}

// A distance as a sort key: a distance that is no number (a degenerate layout) sorts last, so the
// order stays a strict weak one.
float KluczOdleglosci(float x) { return std::isnan(x) ? INFINITY : x; }

}  // namespace

// One look of the driver in one direction: what he saw, and what its stages hand on to the
// stages after them.
struct TSRK::TSpojrzenie {
  int d = 1;             // 1 forward, -1 backward along the train's axle order
  float df = 1.0f;       // d as a speed factor
  float v = 0.0f;        // the train's speed when the look began
  bool stoi = false;     // the train stands
  float dlugosc = 0.0f;  // the train's length, m
  TSigRec r;             // the items seen
  // Left by the sifting for the reports.
  bool czekaNaOdjazd = false;  // the train has a departure time and named departure signals
  double doOdjazdu = 0.0;      // the clock against the departure time (DoOdjazdu)
  // Left by the holds for the stages after them.
  bool stopNaZadanie = false;  // a timed stop is pending
  // Left by the reports for starting and braking.
  std::string dozwoloneWszystkie;  // Dozwolone + "," + DozwoloneNowe
  bool sblWListach = false;        // "SBL" on that list
  bool w5Za = false;               // a "wW5" lies behind the train
  // Scratch space of the sorts.
  std::vector<uint32_t> kolejnosc;
};

// What the looks of one sub-step leave for the stage after both.
struct TSRK::TPoSpojrzeniach {
  bool wstrzymano = false;  // a hold turned a proceed item into a stop: the penalty waits
  bool szInny = false;      // a signal at stop lies ahead that is not the departure signal
  bool szOdjazd = false;    // the departure signal lies ahead in its time
};

namespace {

// Sorts the items by the given key, equal items keeping their order; k is scratch space.
// The items come mostly in order, in a few ascending runs: the runs are merged pairwise until one
// is left, so a sorted look costs one pass and a shuffled one its items times their logarithm.
// Being stable, the sort gives the order any stable sort by the same key gives.
template <typename Klucz>
void Sortuj(TSigRec& r, std::vector<uint32_t>& k, Klucz klucz) {
  using TKlucz = decltype(klucz(r, 0));
  thread_local std::vector<TKlucz> klucze;
  thread_local std::vector<uint32_t> granice;
  const size_t n = r.Liczba();
  klucze.resize(n);
  for (size_t i = 0; i < n; ++i) klucze[i] = klucz(r, i);
  // The ascending runs, by where each begins.
  granice.clear();
  for (size_t i = 0; i < n; ++i)
    if (i == 0 || klucze[i] < klucze[i - 1]) granice.push_back(static_cast<uint32_t>(i));
  if (granice.size() <= 1) return;
  granice.push_back(static_cast<uint32_t>(n));
  k.resize(2 * n);
  uint32_t* a = k.data();
  uint32_t* b = k.data() + n;
  std::iota(a, a + n, 0u);
  while (granice.size() > 2) {
    size_t nowe = 0;
    for (size_t g = 0; g + 1 < granice.size(); g += 2) {
      const size_t od = granice[g];
      const size_t srodek = granice[g + 1];
      const size_t koniec = g + 2 < granice.size() ? granice[g + 2] : srodek;
      size_t i = od, j = srodek, w = od;
      // Ties take the left run's item first, so equal items keep their order.
      while (i < srodek && j < koniec) b[w++] = klucze[a[j]] < klucze[a[i]] ? a[j++] : a[i++];
      while (i < srodek) b[w++] = a[i++];
      while (j < koniec) b[w++] = a[j++];
      granice[nowe++] = static_cast<uint32_t>(od);
    }
    granice[nowe++] = static_cast<uint32_t>(n);
    granice.resize(nowe);
    std::swap(a, b);
  }
  // Place q takes the item that stood at a[q]: the items move round the permutation's cycles,
  // each once, without a second list.
  thread_local std::vector<uint8_t> przeniesione;
  przeniesione.assign(n, 0);
  for (size_t q0 = 0; q0 < n; ++q0) {
    if (przeniesione[q0] || a[q0] == q0) continue;
    std::string nazwa = std::move(r.Nazwy[q0]);
    const int32_t kod = r.Kody[q0];
    const float odl = r.Odleglosci[q0], w1 = r.Wartosci1[q0], w2 = r.Wartosci2[q0];
    for (size_t q = q0;;) {
      const size_t z = a[q];
      przeniesione[q] = 1;
      if (z == q0) {
        r.Nazwy[q] = std::move(nazwa);
        r.Kody[q] = kod;
        r.Odleglosci[q] = odl;
        r.Wartosci1[q] = w1;
        r.Wartosci2[q] = w2;
        break;
      }
      r.Nazwy[q] = std::move(r.Nazwy[z]);
      r.Kody[q] = r.Kody[z];
      r.Odleglosci[q] = r.Odleglosci[z];
      r.Wartosci1[q] = r.Wartosci1[z];
      r.Wartosci2[q] = r.Wartosci2[z];
      q = z;
    }
  }
}

}  // namespace

void TSRK::FazaJazdy(int32_t dt) {
  // No axle moves in this pass: the train ends by element hold for its looks, until a handler
  // of a driver's report may have changed the trains.
  // Whatever way the pass ends, a look outside it goes through the whole train table.
  struct TKoniecPrzebiegu {
    bool& aktualne;
    ~TKoniecPrzebiegu() { aktualne = false; }
  } koniec{FKonceAktualne};
  FKonceAktualne = false;
  FUrzadzeniaPewne = false;
  UrzadzeniaTorow();
  FUrzadzeniaPewne = true;
  for (int32_t n = 0; n < LiczbaSkladow(); ++n)
    if (FSklady[n].Stan == 2 || FSklady[n].Stan == 3) {
      if (!FKonceAktualne) {
        ZbudujKonce();
        PorownajObraz();
      }
      JazdaSkladu(n, dt);
    }
  // The switches' reach limits are taken from their over-crank limits by the switch reports'
  // phase, before any drive reads them.
}

void TSRK::JazdaSkladu(int32_t n, int32_t dt) {
  if (FSklady[n].Osie.empty()) return;
  // A handler of an event raised by a stage may change the train table.
  const auto jest = [&]() { return n < LiczbaSkladow() && !FSklady[n].Osie.empty(); };

  PoleceniaOdroczone(FSklady[n], dt);
  PostojeCzasowe(FSklady[n], dt);
  FSklady[n].LinieDebug.clear();

  TPoSpojrzeniach po;
  // One look's space is kept from train to train: every stage writes what it hands on before
  // a later stage reads it, in each direction.
  if (!FSpojrzenie) FSpojrzenie = std::make_shared<TSpojrzenie>();
  TSpojrzenie& sp = *FSpojrzenie;
  for (const int d : {1, -1}) {
    if (!jest()) return;
    if (!FKonceAktualne) {
      ZbudujKonce();
      PorownajObraz();
    }
    // A standing train looks both ways, a moving one only ahead.
    const float v = FSklady[n].Predkosc;
    if ((d == 1 && !(v >= 0.0f)) || (d == -1 && !(v <= 0.0f))) continue;
    Rozgladanie(FSklady[n], d, sp);
    KilometrLinii(FSklady[n], sp);
    if (sp.r.Liczba() == 0) continue;
    Sortuj(sp.r, sp.kolejnosc,
           [](const TSigRec& x, size_t i) { return KluczOdleglosci(x.Odleglosci[i]); });
    PrzesiewanieWidzianego(FSklady[n], sp);
    BlokadyIZezwolenia(FSklady[n], sp, po);
    if (!MeldunkiIPamiecSygnalu(n, sp, po)) return;
    PorzadkowanieWidzianego(FSklady[n], sp);
    OdjazdZPrzystanku(FSklady[n], sp);
    Ruszanie(FSklady[n], sp);
    OdstepUwagi(FSklady[n], sp, dt);
    MijanieSBLNaStoj(FSklady[n], sp);
    FlagiWRuchu(FSklady[n], sp);
    Hamowanie(FSklady[n], sp);
  }
  if (!jest()) return;
  PoObuSpojrzeniach(n, dt, po);
}

// ---------------------------------------------------------------- delayed commands

void TSRK::PoleceniaOdroczone(TTrain& s, int32_t dt) {
  if (s.CzasOdroczenia > 0) s.CzasOdroczenia = std::max(0, s.CzasOdroczenia - dt);
  if (s.CzasOdroczenia == 0) {
    s.PredkoscZadana = s.PredkoscOdroczona;
    s.CzasOdroczenia = -1;
    s.PredkoscOdroczona = 0;
  }
  if (s.CzasPredkosci > 0) s.CzasPredkosci = std::max(0, s.CzasPredkosci - dt);
  if (s.CzasPredkosci == 0) {
    s.CzasPredkosci = -1;
    if (s.PredkoscZadana == s.PredkoscWarunkowa) {
      s.CzasOdroczenia = -1;
      s.PredkoscOdroczona = 0;
      s.PredkoscZadana = s.PredkoscPoCzasie;
    }
  }
}

// ---------------------------------------------------------------- timed stops

void TSRK::PostojeCzasowe(TTrain& s, int32_t dt) {
  // Timed stops run out while the train stands. A stop of no time left that still holds the
  // train ends at once rather than holding it for ever.
  if (s.Predkosc == 0.0f) {
    for (TPolecenie& p : s.Polecenia) {
      if (p.Wartosc == 0.0f || p.Znacznik == -100.0f) continue;
      if (p.Minuty > 0.0f) p.Minuty = std::max(0.0f, p.Minuty - dt / 60000.0f);
      if (p.Minuty <= 0.0f) {
        p.Znacznik = -100.0f;
        s.PredkoscZadana = p.Wartosc;
        s.KierunekJazdy = static_cast<int8_t>(Znak(p.Wartosc));
        s.CzasOdroczenia = -1;
        s.PredkoscOdroczona = 0;
      }
    }
  }
  for (size_t i = s.Polecenia.size(); i-- > 0;)
    if (s.Polecenia[i].Znacznik == -100.0f) {
      s.Polecenia[i] = s.Polecenia.back();
      s.Polecenia.pop_back();
    }
}

// ---------------------------------------------------------------- the look

void TSRK::Rozgladanie(TTrain& s, int d, TSpojrzenie& sp) {
  sp.d = d;
  sp.df = static_cast<float>(d);
  sp.v = s.Predkosc;
  sp.stoi = sp.v == 0.0f;
  const int32_t osie = static_cast<int32_t>(s.Osie.size());
  sp.dlugosc = RozstawOsi * osie;
  const TOs czolo = d == 1 ? s.Osie.front() : s.Osie.back();
  // The leading axle looks along its element with growing t when its direction and the look
  // agree.
  const bool wstecz = czolo.Odwrotnie != (d == -1);
  TSigRec& r = sp.r;
  r.Wyczysc();
  s.HamujDoZadanej = false;
  // A standing driver's scans are kept while nothing changes within their reach.
  const int32_t n = static_cast<int32_t>(&s - FSklady.data());
  const int miejsce = d == 1 ? 0 : 3;
  auto skanuj = [&](int k, float zasieg, bool wst, bool odwrocone, bool tylkoZwrotnice) {
    if (sp.stoi)
      SkanujZPamiecia(n, miejsce + k, r, czolo.Rodzaj, 0, zasieg, czolo.T, czolo.Element, wst,
                      false, odwrocone, tylkoZwrotnice);
    else
      SkanujDroge(r, czolo.Rodzaj, 0, zasieg, czolo.T, czolo.Element, wst, false, odwrocone,
                  tylkoZwrotnice);
  };

  // Standing: what lies along the train itself, back from the leading axle.
  if (sp.stoi) {
    const float zasieg = std::min(30.0f, RozstawOsi * osie);
    skanuj(0, zasieg, !wstecz, true, false);
    for (size_t i = 0; i < r.Liczba(); ++i) {
      const std::string& nm = r.Nazwy[i];
      const bool znacznik = nm == "TRN"sv || nm == "TRNA"sv || nm == "ENDTR"sv || nm == "WK"sv;
      if (r.Odleglosci[i] > zasieg || znacznik) {
        r.Nazwy[i].clear();
        r.Kody[i] = Brak;
        r.Wartosci1[i] = -1.0f;
        r.Wartosci2[i] = -1.0f;
        continue;
      }
      const int32_t k = r.Kody[i];
      if ((k == 0 || (k == 800 && nm == "wW5"sv)) && !s.SygnalManewru.empty() &&
          RowneBezWielkosci(nm, s.SygnalManewru)) {
        if (d == 1) s.NaSygnaleRozkazu = 1;
        else s.NaSygnaleRozkazuTyl = 1;
      }
      if (k == 40 && r.Wartosci1[i] == 1.0f) s.Minal40 = 1;
    }
  }
  // A slow shunting movement also notes the switches under it.
  if (std::fabs(sp.v) <= 20.0f && s.Manewr)
    skanuj(1, RozstawOsi * osie, !wstecz, true, true);
  for (float& o : r.Odleglosci) o = 1.0f;
  skanuj(2, std::max(2000.0f, DrogaHamowania(sp.v, 0) + 200.0f), wstecz, false, false);
}

void TSRK::KilometrLinii(TTrain& s, const TSpojrzenie& sp) {
  const TSigRec& r = sp.r;
  // Kilometre posts give the line kilometre of the first axle.
  const float zasiegKm = std::max(500.0f, DrogaHamowania(sp.v, 0) + 200.0f);
  for (size_t i = 0; i < r.Liczba(); ++i) {
    if (r.Kody[i] != 770 || r.Odleglosci[i] > zasiegKm) continue;
    if (r.Wartosci1[i] == -100.0f) {
      s.Kilometr = -100.0f;
      continue;
    }
    const bool rosnie = r.Wartosci2[i] == 1.0f;  // kilometres grow along the look
    const float km = (sp.d == 1 ? r.Odleglosci[i] : r.Odleglosci[i] + sp.dlugosc) / 1000.0f;
    s.Kilometr = rosnie ? r.Wartosci1[i] - km : r.Wartosci1[i] + km;
    s.KilometrMaleje = (rosnie == (sp.d == 1)) ? 0 : 1;
  }
  // Restrictions left behind are forgotten.
  for (size_t i = s.Ograniczenia.size(); i-- > 0;) {
    const TOgraniczenie& o = s.Ograniczenia[i];
    bool usun;
    if (o.Napotkane && !o.Aktywne && o.Predkosc > 0.0f)
      usun = std::fabs(o.Od - s.Kilometr) > 1.0f && std::fabs(o.Do - s.Kilometr) > 1.0f;
    else
      usun = !s.Manewr && s.PredkoscZadana != 0.0f && o.Predkosc == 0.0f;
    if (usun) s.Ograniczenia.erase(s.Ograniczenia.begin() + static_cast<long>(i));
  }
}

// ---------------------------------------------------------------- sifting what was seen

namespace {

// Buffered up against the vehicles ahead.
bool Dobity(const TSigRec& r) {
  const size_t N = r.Liczba();
  for (size_t i = 0; i < N; ++i)
    if (r.Nazwy[i] == "TRN"sv) return r.Odleglosci[i] < 10.0f;
  return false;
}

// Aspects just before another train with a driver: the train beyond the signal holds it.
void PociagZaSygnalem(TTrain& s, const TSigRec& r) {
  const size_t N = r.Liczba();
  for (size_t i = 0; i + 1 < N; ++i) {
    if (r.Odleglosci[i] > 800.0f || r.Nazwy[i + 1] != "TRNA"sv ||
        !(r.Odleglosci[i + 1] - r.Odleglosci[i] < 100.0f))
      continue;
    if (r.Kody[i] > 800) s.BlokadaManewrowa = 30000;
    else if (Predkosc(r.Kody[i])) s.BlokadaSygnalowa = 30000;
  }
}

// A shunting aspect and a stop at the same place: the shunting aspect holds. A shunting movement
// reads an automatic block signal only at stop.
void ManewroweNadStopem(const TTrain& s, TSigRec& r) {
  const size_t N = r.Liczba();
  for (size_t i = 0; i < N; ++i) {
    if (!Manewrowy(r.Kody[i])) continue;
    for (size_t j = i + 1; j < N && r.Odleglosci[j] - r.Odleglosci[i] <= 10.0f; ++j)
      if (r.Kody[j] == 0 && !Pociag(r.Nazwy[j])) Usun(r, j);
  }
  for (size_t i = 0; i < N; ++i) {
    if (r.Kody[i] != 0 || Pociag(r.Nazwy[i])) continue;
    for (size_t j = i + 1; j < N && r.Odleglosci[j] - r.Odleglosci[i] <= 2.0f; ++j)
      if (Manewrowy(r.Kody[j])) {
        Usun(r, i);
        break;
      }
  }
  if (s.Manewr)
    for (size_t i = 0; i < N; ++i)
      if (r.Nazwy[i] == "SBL"sv && r.Kody[i] != 400) Usun(r, i);
}

// The trains seen: one coming towards us is nearer than it stands, and wagons running away faster
// than this train (of speed v) are no obstacle.
void PociagiWidziane(const TTrain& s, TSigRec& r, float v) {
  const size_t N = r.Liczba();
  bool pierwszy = true;
  for (size_t i = 0; i < N; ++i) {
    if (!Pociag(r.Nazwy[i])) continue;
    if (r.Wartosci1[i] < -1.0f) r.Odleglosci[i] -= 10.0f;
    if (s.FlagaDocisnij && pierwszy) r.Odleglosci[i] += 6.0f;
    pierwszy = false;
    if (r.Nazwy[i] != "TRN"sv) continue;
    const float w1 = r.Wartosci1[i];
    if ((v >= 0.0f || s.FlagaOdrzuc) && v - 1.0f < w1) Usun(r, i);
    else if ((v <= 0.0f || s.FlagaOdrzuc) && -v - 1.0f < w1) Usun(r, i);
  }
}

// What the driver has been told or holds on his own: the signal he is to shunt by, a "wW5" he
// has been told to pass, and the holds on shunting and proceed aspects.
void WlasneWstrzymania(TTrain& s, TSigRec& r) {
  const size_t N = r.Liczba();
  if (!s.SygnalManewru.empty())
    for (size_t i = 0; i < N; ++i) {
      const std::string& nm = r.Nazwy[i];
      if ((r.Kody[i] == 0 || r.Kody[i] == 800) && nm != "wW5"sv && !Znacznik(nm) && nm != "wD1"sv &&
          RowneBezWielkosci(nm, s.SygnalManewru)) {
        r.Kody[i] = 820;
        break;
      }
    }
  if (s.UwagaW5)
    for (size_t i = 0; i < N; ++i)
      if (r.Kody[i] == 800 && r.Nazwy[i] == "wW5"sv) {
        Usun(r, i);
        break;
      }
  if (s.BlokadaManewrowa != 0)
    for (size_t i = 0; i < N; ++i)
      if (r.Kody[i] > 800) r.Kody[i] = 800;
  if (s.BlokadaSygnalowa != 0)
    for (size_t i = 0; i < N; ++i)
      if (Predkosc(r.Kody[i])) {
        r.Kody[i] = 0;
        s.Opis3.clear();
      }
}

// Departure signals before the departure time, and every proceed aspect while the driver takes
// down an order.
void PrzedOdjazdem(TTrain& s, TSigRec& r, bool czekaNaOdjazd, double doOdjazdu) {
  const size_t N = r.Liczba();
  for (size_t i = 0; i < N; ++i) {
    if (!Predkosc(r.Kody[i])) continue;
    const bool przedCzasem = czekaNaOdjazd && doOdjazdu <= 0.0 && NaLiscie(r.Nazwy[i], s.Oczekiwanie);
    if (przedCzasem || s.OdlDyktowania != 0) {
      r.Kody[i] = 0;
      s.Opis3.clear();
    }
  }
}

// Signals the driver may pass at stop, and what he has been told to disregard; an automatic
// block signal counts only in the direction of travel (d).
void Zezwolenia(const TTrain& s, TSigRec& r, int d) {
  const size_t N = r.Liczba();
  const bool sblDozwolone = NaLiscie("SBL", s.Dozwolone);
  for (size_t i = 0; i < N; ++i) {
    const std::string& nm = r.Nazwy[i];
    if (!(r.Kody[i] == 0 || r.Kody[i] == 400 || nm == "SBL"sv) || !NaLiscie(nm, s.Dozwolone))
      continue;
    if (s.PoRozkazie && nm != "SBL"sv) {
      r.Kody[i] = 40;
      if (!sblDozwolone) r.Wartosci1[i] = 1.0f;
    } else {
      Usun(r, i);
    }
  }
  for (size_t i = 0; i < N; ++i) {
    if (r.Kody[i] == 390 && s.Pomin390) Usun(r, i);
    if (r.Nazwy[i] == "SBL"sv && s.KierunekJazdy != d) Usun(r, i);
  }
}

// Stopping points: a platform of a length stops the train with its head at the platform's far
// end (dlugosc: the train's length), and a point counts only for the trains that list it.
void Przystanki(const TTrain& s, TSigRec& r, int d, bool stoi, float dlugosc) {
  const size_t N = r.Liczba();
  if (!stoi && s.CzekaPrzedSBL && s.KierunekJazdy != -d)
    for (size_t i = 0; i < N; ++i)
      if (r.Kody[i] == 400 && r.Nazwy[i] != "wW4"sv) Usun(r, i);
  for (size_t i = 0; i < N; ++i) {
    if (r.Kody[i] != 400 || r.Nazwy[i] != "wW4"sv) continue;
    const double p = r.Wartosci1[i];
    if (p > 100.0) {
      // A platform of h metres.
      const double h = static_cast<double>(Trunc(p / 100.0));
      r.Wartosci1[i] = static_cast<float>(Round((p / 100.0 - std::floor(p / 100.0)) * 100.0));
      const float odl = r.Odleglosci[i];
      r.Odleglosci[i] = std::min(std::max(static_cast<float>(odl - (h - dlugosc - 10.0)), 0.0f), odl);
    }
    // Value 0 is a stop for every train; other values only for the trains that list them.
    const int64_t wartosc = Round(r.Wartosci1[i]);
    const bool naLiscie = wartosc == 0 || NaLiscie(std::to_string(wartosc), s.Postoje);
    if (!naLiscie || s.StojPrzedW4) Usun(r, i);
    else if (s.Manewr) r.Kody[i] = 790;
  }
}

// Signs and signals that concern only some trains (dobity: buffered up against the vehicles ahead).
void TylkoDlaNiektorych(const TTrain& s, TSigRec& r, bool dobity) {
  const size_t N = r.Liczba();
  const bool jedenPojazd = s.Pojazdy.size() == 1;
  for (size_t i = 0; i < N; ++i) {
    int32_t& k = r.Kody[i];
    const float odl = r.Odleglosci[i];
    if (r.Nazwy[i] == "WE4"sv && k == 0 && s.Stan != 3) k = Brak;
    if ((k == 781 || k == 782) && odl > 150.0f && !dobity) k = 784;
    else if (k == 783 && odl > 150.0f) k = 780;
    if (k == 784 && odl < 6.0f) k = 780;
    if (jedenPojazd && !dobity && (k == 780 || k == 781 || k == 782 || k == 784)) k = 790;
  }
}

// The driver's flags that the look ends; what belongs to a train run is dropped while shunting
// and the other way round.
void FlagiPoSpojrzeniu(TTrain& s, float v) {
  if (std::fabs(s.PredkoscZadana) > 5.0f) s.FlagaDocisnij = 0;
  if (s.FlagaOdrzuc && std::fabs(v) < 20.0f) {
    s.FlagaOdrzuc = 0;
    s.CzasOdroczenia = 1;
    s.PredkoscOdroczona = 0;
    s.CzasKary = 10000;
  }
  if (s.Manewr) {
    s.Dozwolone.clear();
    s.CzekaPrzedSBL = 0;
    s.StojPrzedW4 = 0;
  } else {
    s.SygnalManewru.clear();
    s.UwagaW5 = 0;
  }
}

// Only the first relevant items count: nothing beyond a stop but stops, no shunting aspects
// beyond a proceed aspect, and no aspect allows more than one before it.
void TylkoPierwsze(const TTrain& s, TSigRec& r) {
  const size_t N = r.Liczba();
  bool poStopie = false, poW5 = false, poPredkosci = false, poPredkosciNie40 = false;
  int32_t najnizsza = INT32_MAX;
  for (size_t i = 0; i < N; ++i) {
    int32_t& k = r.Kody[i];
    const std::string& nm = r.Nazwy[i];
    bool wymaz = false;
    if (poStopie && !(k == 0 || (s.Manewr && nm == "wW5"sv))) wymaz = true;
    if (!wymaz && poW5 && ((nm == "SBL"sv && k != 400) || (s.Manewr && Predkosc(k)))) wymaz = true;
    if (!wymaz && poPredkosci && (Manewrowy(k) || nm == "ZWR"sv)) wymaz = true;
    if (!wymaz && poPredkosciNie40 && nm == "wW5"sv) wymaz = true;
    if (wymaz) {
      Wymaz(r, i);
      continue;
    }
    if (Predkosc(k) && k > najnizsza) k = najnizsza;
    if (k == 0 || k == 400) poStopie = true;
    if (nm == "wW5"sv && k != Brak) poW5 = true;
    if (Predkosc(k)) {
      poPredkosci = true;
      najnizsza = std::min(najnizsza, k);
      if (!(k == 40 && r.Wartosci1[i] == 1.0f)) poPredkosciNie40 = true;
    }
  }
}

// Markers too far off to matter yet (a train by the speed v).
void Dalekie(TSigRec& r, float v) {
  const size_t N = r.Liczba();
  for (size_t i = 0; i < N; ++i) {
    const std::string& nm = r.Nazwy[i];
    const float odl = r.Odleglosci[i];
    if ((nm == "WE4"sv && odl > 50.0f) || (nm == "WK"sv && odl > 100.0f) ||
        (Pociag(nm) && odl > 100.0f + v) || (nm == "ENDTR"sv && odl > 200.0f))
      Usun(r, i);
  }
}

// A "wW5" with a value: the train stops so far before it that its rear clears the sign.
void ZnakW5ZWartoscia(TTrain& s, TSigRec& r, float dlugosc) {
  const size_t N = r.Liczba();
  bool blisko = false;
  for (size_t i = 0; i < N; ++i) {
    if (r.Nazwy[i] != "wW5"sv || r.Kody[i] == Brak || r.Wartosci1[i] == 0.0f) continue;
    const float x = std::fabs(r.Wartosci1[i]) - dlugosc - 10.0f;
    if (!(x > 0.0f && x < r.Odleglosci[i])) continue;
    const float nowa = r.Odleglosci[i] - x;
    if (!s.StojPrzedW5) {
      r.Odleglosci[i] = nowa;
      if (nowa < 20.0f && s.PredkoscZadana == 0.0f) s.StojPrzedW5 = 1;
    }
    if (nowa < 20.0f) blisko = true;
  }
  if (s.StojPrzedW5 && !blisko)
    for (size_t i = 0; i < N; ++i)
      if (r.Nazwy[i] == "wW5"sv && r.Kody[i] != Brak && r.Odleglosci[i] > 50.0f) {
        s.StojPrzedW5 = 0;
        break;
      }
}

}  // namespace

void TSRK::PrzesiewanieWidzianego(TTrain& s, TSpojrzenie& sp) {
  TSigRec& r = sp.r;
  const bool dobity = Dobity(r);
  PociagZaSygnalem(s, r);
  ManewroweNadStopem(s, r);
  PociagiWidziane(s, r, sp.v);
  WlasneWstrzymania(s, r);
  sp.czekaNaOdjazd = s.Oczekiwanie != "none"sv && s.CzasOdjazdu >= 0.0f;
  sp.doOdjazdu = DoOdjazdu(FCzas, s.CzasOdjazdu);
  PrzedOdjazdem(s, r, sp.czekaNaOdjazd, sp.doOdjazdu);
  Zezwolenia(s, r, sp.d);
  Przystanki(s, r, sp.d, sp.stoi, sp.dlugosc);
  TylkoDlaNiektorych(s, r, dobity);
  FlagiPoSpojrzeniu(s, sp.v);
  TylkoPierwsze(s, r);
  Dalekie(r, sp.v);
  ZnakW5ZWartoscia(s, r, sp.dlugosc);
}

// ---------------------------------------------------------------- holds and permissions

void TSRK::BlokadyIZezwolenia(TTrain& s, TSpojrzenie& sp, TPoSpojrzeniach& po) {
  TSigRec& r = sp.r;
  sp.stopNaZadanie = StopNaZadanie(s);
  const bool trzymaj = s.CzasKary != 0 || sp.stopNaZadanie;
  for (size_t i = 0; i < r.Liczba(); ++i) {
    int32_t& k = r.Kody[i];
    const std::string& nm = r.Nazwy[i];
    if (Predkosc(k) || k == 400) {
      if (trzymaj && !NaLiscie(nm, s.Dozwolone)) {
        if (s.Manewr && k != 400) s.Manewr = false;
        k = 0;
        s.Opis3.clear();
        po.wstrzymano = true;
      }
    } else if (k >= 780 && k != 790 && k != 800) {
      if (trzymaj && !NaLiscie(nm, s.Dozwolone)) {
        k = 800;
        po.wstrzymano = true;
      } else if (!s.Manewr && (sp.stoi || nm.find("Tm") == std::string::npos)) {
        s.Manewr = true;
      }
    }
  }
}

// ---------------------------------------------------------------- reports and signal memory

bool TSRK::MeldunkiIPamiecSygnalu(int32_t n, TSpojrzenie& sp, TPoSpojrzeniach& po) {
  TTrain* s = &FSklady[n];
  TSigRec& r = sp.r;
  sp.dozwoloneWszystkie.assign(s->Dozwolone).append(",").append(s->DozwoloneNowe);
  if (s->OdlJazdyNaSz == 1 && std::fabs(sp.v) < 120.0f) {
    // The driver told to pass a signal at stop looks for it; one that is not his departure
    // signal in its time means he may now be given the substitute signal.
    const int32_t minuta = MsDoby(FCzas) / 60000 % 60;
    const bool oknoOdjazdu = sp.czekaNaOdjazd && sp.doOdjazdu <= (2.0 - minuta) / 86400.0;
    const float zasieg = sp.stoi ? 300.0f : DrogaHamowania(sp.v, 0) + 100.0f;
    for (size_t i = 0; i < r.Liczba(); ++i) {
      const std::string& nm = r.Nazwy[i];
      if (nm.empty() || Znacznik(nm) || nm == "wD1"sv || r.Odleglosci[i] > zasieg) continue;
      const bool odjazdowy = oknoOdjazdu && NaLiscie(nm, s->Oczekiwanie);
      if (!(r.Kody[i] == 0 || (r.Kody[i] >= 801 && odjazdowy))) continue;
      if (odjazdowy) po.szOdjazd = true;
      else po.szInny = true;
    }
  }
  // A shunting movement sees nothing beyond a shunting stop.
  if (s->Manewr)
    for (size_t i = 0; i < r.Liczba(); ++i)
      if (r.Kody[i] == 800) {
        r.Usun(i + 1);
        break;
      }
  const size_t M = r.Liczba();
  if (!s->Opis3.empty() && s->OdlWygasl == 0) {
    for (size_t i = 0; i < M; ++i)
      if (r.Nazwy[i] == s->Opis3 && r.Kody[i] == 0) {
        // The signal the driver was heading for went back to stop before him.
        s->OdlWygasl = static_cast<uint16_t>(Random(3000) + 5000);
        break;
      }
    if (s->OdlWygasl == 0) s->Opis3.clear();
  }
  for (size_t i = 0; i < M; ++i) {
    const std::string& nm = r.Nazwy[i];
    if (!Predkosc(r.Kody[i]) || !(r.Odleglosci[i] < 1000.0f) || nm.empty() ||
        NaLiscie(nm, sp.dozwoloneWszystkie))
      continue;
    if (s->Opis3.empty()) s->Opis3 = nm;
    if (nm == s->Opis3) s->OdlWygasl = 0;
  }
  if (!sp.stoi && OnCiemny) {
    for (size_t i = 0; i < M; ++i) {
      const std::string& nm = r.Nazwy[i];
      if (r.Kody[i] != 0 || !(r.Odleglosci[i] < 30.0f) || nm.empty() || nm == s->Opis4 ||
          NaLiscie(nm, sp.dozwoloneWszystkie))
        continue;
      int32_t j = -1;
      for (size_t q = 0; q < FSygnalySw.size() && j < 0; ++q)
        if (FSygnalySw[q].Nazwa == nm) j = static_cast<int32_t>(q);
      if (j < 0 || !CiemnySw(j)) continue;
      const TSygnalSw& sw = FSygnalySw[j];
      float x, y, kat;
      PolozenieOsi(TOs{sw.Tor, sw.T, sw.Odwrotnie, 1}, x, y, kat);
      const TOs& glowa = sp.d == 1 ? s->Osie.front() : s->Osie.back();
      if (!(std::hypot(x - glowa.X, y - glowa.Y) < 30.0f)) continue;
      s->Opis4 = nm;
      FKonceAktualne = false;
      OnCiemny(this, n, nm);
      // The handler may have changed the train table.
      if (n >= LiczbaSkladow() || FSklady[n].Osie.empty()) return false;
      s = &FSklady[n];
    }
  }
  sp.sblWListach = NaLiscie("SBL", sp.dozwoloneWszystkie);
  return true;
}

// ---------------------------------------------------------------- ordering

namespace {

// The debug lines of one look in direction d, one per item: what the driver saw, as he will act
// on it.
void LinieDebugSpojrzenia(TTrain& s, const TSigRec& r, int d) {
  for (size_t i = 0; i < r.Liczba(); ++i) {
    std::string linia = "[o=" + std::to_string(d) + "] " + r.Nazwy[i] +
                        " s=" + std::to_string(r.Kody[i]) +
                        " d=" + std::to_string(Round(r.Odleglosci[i]) * d) +
                        " p1=" + LiczbaNaTekst(r.Wartosci1[i], 2) +
                        " p2=" + std::to_string(Round(r.Wartosci2[i]));
    // A line of up to 64 bytes holds at most 64 characters: only a longer one is cut.
    s.LinieDebug.push_back(
        linia.size() <= DlugoscLiniiDebug ? linia : ObetnijZnaki(linia, DlugoscLiniiDebug));
  }
}

}  // namespace

void TSRK::PorzadkowanieWidzianego(TTrain& s, TSpojrzenie& sp) {
  // The items by what they allow: the rules after this walk them from the last, so the most
  // restrictive item is applied last.
  Sortuj(sp.r, sp.kolejnosc,
         [](const TSigRec& x, size_t i) { return KluczKodu(x.Kody[i]); });
  // A "wW5" behind the train: an item of it at a negative distance.
  const TSigRec& r = sp.r;
  sp.w5Za = false;
  for (size_t i = 0; i < r.Liczba(); ++i)
    sp.w5Za = sp.w5Za || (r.Nazwy[i] == "wW5"sv && r.Odleglosci[i] < 0.0f);
  if (Debugmode) LinieDebugSpojrzenia(s, r, sp.d);
}

// ---------------------------------------------------------------- departure

void TSRK::OdjazdZPrzystanku(TTrain& s, const TSpojrzenie& sp) {
  if (!(s.StojPrzedW4 && s.PredkoscOdroczona == 0.0f && s.KierunekJazdy != -sp.d &&
        !sp.stopNaZadanie && s.CzasKary == 0))
    return;
  const TSigRec& r = sp.r;
  float x = 0;
  for (size_t i = 0; i < r.Liczba(); ++i) {
    if (r.Nazwy[i] != "wW4"sv || !(r.Odleglosci[i] < 500.0f)) continue;
    const int64_t wartosc = Round(r.Wartosci1[i]);
    if (wartosc == 0 || NaLiscie(std::to_string(wartosc), s.Postoje)) x = r.Wartosci2[i];
  }
  if (x != 0.0f) {
    s.CzasOdroczenia = Random(15000) + 15000;
    s.PredkoscOdroczona = sp.df * x;
  }
}

// ---------------------------------------------------------------- starting

void TSRK::Ruszanie(TTrain& s, const TSpojrzenie& sp) {
  const TSigRec& r = sp.r;
  const size_t N = r.Liczba();
  const float df = sp.df;
  // Whether an axle stands on a switch, found only when a start needs it.
  auto naZwrotnicy = [&] {
    for (const TOs& os : s.Osie)
      if (os.Rodzaj == 2 || os.Rodzaj == 3) return true;
    return false;
  };
  for (size_t i = N; i-- > 0;) {
    const int32_t k = r.Kody[i];
    const float odl = r.Odleglosci[i];
    if (k == 380) {
      if (odl <= 20.0f) UstawBit(s.MaskaSygnalow, static_cast<int>(Round(r.Wartosci1[i])));
    } else if (Manewrowy(k)) {
      if (k - 800 > std::fabs(s.PredkoscZadana) && s.CzasOdroczenia == -1 && !sp.stopNaZadanie) {
        s.CzasOdroczenia = Random(2000) + 3000;
        s.PredkoscOdroczona = df * (k - 800);
        s.RuszManewr = 1;
      }
    } else if (k >= 781 && k <= 784) {
      const bool oczekuje = s.CzasOdroczenia != -1;
      if (!(oczekuje && s.PredkoscOdroczona / df <= 15.0f)) {
        static const float Wartosci[] = {3.0f, 5.0f, -20.0f, 15.0f};
        s.PredkoscOdroczona = df * Wartosci[k - 781];
        if (s.PredkoscOdroczona == s.PredkoscZadana) {
          if (!oczekuje) s.PredkoscOdroczona = 0;
        } else {
          s.CzasOdroczenia = Random(2000) + 1000;
        }
      }
    } else if (Predkosc(k)) {
      if (k == 40 && r.Wartosci1[i] == 1.0f && !sp.stoi && sp.w5Za && !sp.sblWListach) {
        s.Ogr20W5 = 1;
        s.LimitPredkosci = 20;
      }
      if ((!sp.stoi && s.PredkoscZadana == 0.0f) || s.CzasOdroczenia != -1 || sp.stopNaZadanie)
        continue;
      bool zwrotnicaBlizej = naZwrotnicy();
      for (size_t j = 0; j < N && !zwrotnicaBlizej; ++j)
        zwrotnicaBlizej = r.Nazwy[j] == "ZWR"sv && r.Odleglosci[j] < odl;
      s.CzasOdroczenia = Random(2000) + 8000;
      s.PredkoscOdroczona = df * (zwrotnicaBlizej ? std::min(k, 40) : k);
      s.RuszSygnal = 1;
    }
  }
}

// ---------------------------------------------------------------- attention after a "wW5"

void TSRK::OdstepUwagi(TTrain& s, const TSpojrzenie& sp, int32_t dt) {
  // The timer runs in every look, so a standing train's runs in both.
  if (s.Odstep < 0) {
    s.Odstep = std::min(0, s.Odstep + dt);
    if (s.Odstep == 0) s.BezUwagiW5 = 0;
  } else if (s.Odstep > 0) {
    s.Odstep = std::max(0, s.Odstep - dt);
    if (s.Odstep == 0 && !s.Manewr) {
      const TSigRec& r = sp.r;
      for (size_t i = 0; i < r.Liczba(); ++i)
        if (r.Nazwy[i] == "wW5"sv && Round(r.Odleglosci[i]) % 2 != 0) {
          s.BezUwagiW5 = 1;
          break;
        }
    }
  }
}

// ---------------------------------------------------------------- an automatic block signal at stop

void TSRK::MijanieSBLNaStoj(TTrain& s, const TSpojrzenie& sp) {
  if (!(s.CzekaPrzedSBL && s.PredkoscOdroczona == 0.0f && s.KierunekJazdy != -sp.d)) return;
  const TSigRec& r = sp.r;
  bool sbl = false, pociag = false;
  for (size_t i = 0; i < r.Liczba(); ++i) {
    sbl = sbl || (r.Nazwy[i] == "SBL"sv && r.Odleglosci[i] <= 150.0f);
    pociag = pociag || (Pociag(r.Nazwy[i]) && r.Odleglosci[i] <= 800.0f);
  }
  if (sbl && !pociag) {
    s.CzasOdroczenia = Random(2000) + 10000;
    s.PredkoscOdroczona = sp.df * 20.0f;
    s.LimitPredkosci = 20;
  }
}

// ---------------------------------------------------------------- flags cleared when moving

void TSRK::FlagiWRuchu(TTrain& s, const TSpojrzenie& sp) {
  if (sp.stoi) return;
  const TSigRec& r = sp.r;
  bool k390blisko = false, k390 = false, w4 = false;
  for (size_t i = 0; i < r.Liczba(); ++i) {
    const float odl = r.Odleglosci[i];
    k390blisko = k390blisko || ((r.Kody[i] == 390 || r.Kody[i] == 790) && odl <= 40.0f);
    k390 = k390 || (r.Kody[i] == 390 && odl <= 200.0f);
    w4 = w4 || (r.Nazwy[i] == "wW4"sv && odl <= 500.0f);
  }
  if (!k390blisko || !s.Manewr) s.RuszManewr = 0;
  if (!k390 || s.Manewr) s.RuszSygnal = 0;
  if (!w4 || s.Manewr) s.StojPrzedW4 = 0;
}

// ---------------------------------------------------------------- braking

void TSRK::Hamowanie(TTrain& s, const TSpojrzenie& sp) {
  const TSigRec& r = sp.r;
  const float v = sp.v, df = sp.df;
  const int nn = static_cast<int>(Znak(std::fabs(v) - 7.5f)) + 1;
  const float zapasCel = 3.5f * nn + 3.0f, zapasHamuj = 3.5f * nn - 2.0f;
  auto hamujDo = [&](int32_t kod, float odl, size_t i) {
    const float dh = DrogaHamowania(v, static_cast<float>(kod));
    if (dh + zapasCel >= odl) {
      s.CzasOdroczenia = -1;
      s.PredkoscOdroczona = 0;
      s.PredkoscZadana = df * kod;
      if (kod == 40 && r.Wartosci1[i] == 1.0f && sp.w5Za && !sp.sblWListach) {
        s.Ogr20W5 = 1;
        s.LimitPredkosci = 20;
      }
    }
    if (dh + zapasHamuj >= odl) s.HamujDoZadanej = true;
  };
  // The most restrictive item last.
  for (size_t i = r.Liczba(); i-- > 0;) {
    const int32_t k = r.Kody[i];
    const std::string& nm = r.Nazwy[i];
    const float odl = r.Odleglosci[i];
    const bool k390jakoStop = k == 390 && !(s.RuszSygnal || s.RuszManewr);
    if ((k >= 0 && k <= 360) || k390jakoStop) {
      const int32_t kod = k390jakoStop ? 0 : k;
      if (Pociag(nm)) {
        s.Ogr20 = 0;
        if (s.Ogr30) s.ZwolnienieOgr30 = 1;
      }
      if (kod < df * v || kod < df * s.PredkoscZadana) hamujDo(kod, odl, i);
    } else if (k >= 400 && k <= 760) {
      const int32_t limit = k - 400;
      if (limit < df * v) {
        const float dh = DrogaHamowania(v, static_cast<float>(limit));
        if (dh + 5.0f >= odl) s.PredkoscZadana = df * limit;
        if (dh + 3.0f >= odl) s.HamujDoZadanej = true;
      }
    } else if (k == 370) {
      if (BitUstawiony(s.MaskaSygnalow, static_cast<int>(Round(r.Wartosci1[i]))) &&
          df * v > 20.0f) {
        const float dh = DrogaHamowania(v, 20.0f);
        if (dh + 20.0f >= odl) s.PredkoscZadana = df * 20.0f;
        if (dh + 5.0f >= odl) s.HamujDoZadanej = true;
      }
    }
    if (nm == "wW4"sv && (k == 400 || (k == 790 && s.Manewr)) && odl <= 300.0f && sp.stoi &&
        s.PredkoscZadana == 0.0f) {
      if (k == 400) s.StojPrzedW4 = 1;
      if (odl <= 7.0f) s.GotowDoOdjazdu = 1;
    }
    if (k == 400 && nm != "wW4"sv && odl <= 150.0f && sp.stoi && s.KierunekJazdy != -sp.d)
      s.CzekaPrzedSBL = 1;
    const int32_t km = (k == 790 && !s.RuszManewr) ? 800 : k;
    if (km >= 800 && km <= 860 && s.Manewr) {
      const int32_t limit = km - 800;
      if (limit < df * v || limit < df * s.PredkoscZadana) hamujDo(limit, odl, i);
    }
    if (s.Manewr && df * s.PredkoscZadana > 0.0f &&
        (k == 780 || (k == 784 && DrogaHamowania(v, 0) + 5.0f >= odl))) {
      s.CzasOdroczenia = -1;
      s.PredkoscOdroczona = 0;
      s.PredkoscZadana = 0;
    }
  }
}

// ---------------------------------------------------------------- after both looks

void TSRK::PoObuSpojrzeniach(int32_t n, int32_t dt, const TPoSpojrzeniach& po) {
  if (po.szInny && !po.szOdjazd) {
    FSklady[n].OdlJazdyNaSz = 0;
    if (OnMoznaPodawacSz) {
      FKonceAktualne = false;
      OnMoznaPodawacSz(this, n);
      if (n >= LiczbaSkladow() || FSklady[n].Osie.empty()) return;
    }
  }
  TTrain& s = FSklady[n];
  const bool stoi = s.Predkosc == 0.0f;
  if (!po.wstrzymano && stoi && s.OdlHamowania == 0 && s.BlokadaManewrowa == 0 &&
      s.BlokadaSygnalowa == 0 && s.CzasKary > 0) {
    s.CzasKary = std::max(0, s.CzasKary - dt);
  } else if (s.CzasKary < 0 && !(stoi && s.PredkoscZadana != 0.0f && s.CzasKary >= -1000)) {
    s.CzasKary = std::min(0, s.CzasKary + dt);
  }
  if (s.Predkosc > 0.0f && s.NaSygnaleRozkazu) {
    s.NaSygnaleRozkazu = 0;
    s.Ogr20W5 = 0;
    s.SygnalManewru.clear();
  } else if (s.Predkosc < 0.0f && s.NaSygnaleRozkazuTyl) {
    s.NaSygnaleRozkazuTyl = 0;
    s.Ogr20W5 = 0;
    s.SygnalManewru.clear();
  }
  if (!stoi && s.Minal40) {
    s.Minal40 = 0;
    s.Ogr20W5 = 0;
  }
  if (s.PredkoscOdroczona != 0.0f && s.CzasOdroczenia < 2000 && s.GotowDoOdjazdu) {
    s.GotowDoOdjazdu = 0;
    if (!s.Manewr && OnGotow) {
      FKonceAktualne = false;
      OnGotow(this, n);
    }
  }
}

}  // namespace lumo
