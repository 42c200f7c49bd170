// Coupling and uncoupling: two trains whose ends stand one axle spacing apart become one, a train
// divides between two vehicles (at once, or when the shunter's uncoupling time has run out), and
// a derailed train divides where two of its vehicles have come apart. The names of the parts
// follow the house rule: a prefix and the smallest number no train carries.
#include <algorithm>
#include <cmath>

#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

constexpr int DlugoscNazwy = 64;
constexpr float KmNaOs = 0.005f;       // km of train per axle
constexpr float BrakKilometra = -100.0f;
constexpr uint8_t Przebudzenie = 20;
const std::string Manewr = "MANEWR ";
const std::string Wagony = "WAGONY ";
const std::string WagonyOd = "WAGONY OD ";
const std::string Odprzeg = "ODPRZĘG ";

// The time a shunter needs to couple or uncouple a train of `osie` axles, ms.
int16_t CzasSprzegu(size_t osie) {
  return static_cast<int16_t>(std::min<int64_t>(30000, 80 * static_cast<int64_t>(osie) + 15000 + Random(3000)));
}

bool Napedowy(const TTrain& s) { return s.Stan >= 2; }

// Stan of a part from the braking state and its vehicles: 2 with a locomotive, 3 with other
// driving vehicles only.
uint8_t StanCzesci(uint8_t hamulec, const std::vector<uint8_t>& rodzaje) {
  uint8_t w = hamulec;
  if (std::find(rodzaje.begin(), rodzaje.end(), 2) != rodzaje.end()) w = 3;
  if (std::find(rodzaje.begin(), rodzaje.end(), 1) != rodzaje.end()) w = 2;
  return w;
}

// A vehicle turned round: the marks of its two cab ends change places.
std::string Odwroc(std::string nazwa) {
  auto zamien = [&](const std::string& z, const std::string& na) {
    for (size_t p = 0; (p = nazwa.find(z, p)) != std::string::npos; p += na.size()) nazwa.replace(p, z.size(), na);
  };
  zamien("[-1k]", "[+1k]");
  zamien("[1k]", "[-1k]");
  zamien("[+1k]", "[1k]");
  return nazwa;
}

// A signal list joined with another: doubled commas closed up, held within the field's length.
std::string Polacz(const std::string& a, const std::string& b) {
  if (a.empty() && b.empty()) return {};
  std::string w = a + b;
  for (size_t p; (p = w.find(",,")) != std::string::npos;) w.erase(p, 1);
  return ObetnijZnaki(w, DlugoscNazwy);
}

// The parts' commands a part without a driver cannot keep.
void BezMaszynisty(TTrain& s) {
  s.SygnalManewru.clear();
  s.UwagaW5 = 0;
  s.PredkoscZadana = 0;
  s.PredkoscOdroczona = 0;
  s.Dozwolone.clear();
  s.DozwoloneNowe.clear();
  s.Ograniczenia.clear();
}

}  // namespace

std::string TSRK::WolnaNazwa(const std::string& przedrostek) const {
  // Among n trains at most n numbers are taken, so the search ends by n + 1.
  for (size_t x = 1;; ++x) {
    const std::string nazwa = przedrostek + std::to_string(x);
    if (!IstniejeSklad(nazwa)) return nazwa;
  }
}

void TSRK::RozlaczSklad(int32_t n, int32_t k, bool opoznij) {
  if (!opoznij) {
    OdprzegnijWagony(n, k, false);
    return;
  }
  if (n < 0 || n >= LiczbaSkladow()) return;
  TTrain& s = FSklady[n];
  if (k > 0 && k < static_cast<int32_t>(s.Pojazdy.size()) &&
      k - 1 < static_cast<int32_t>(s.CzasyOdprzegu.size()))
    s.CzasyOdprzegu[k - 1] = CzasSprzegu(s.Osie.size());
  // The driver waits while the shunter is at work.
  if (s.OdlDefekt != 0) s.OdlDefekt = static_cast<uint16_t>(Random(3000) + 3000);
  if (s.OdlRozkazu != 0) s.OdlRozkazu = (s.OdlRozkazu > 0 ? 1 : -1) * (Random(3000) + 3000);
  if (s.OdlNakazu != 0) s.OdlNakazu = Random(3000) + 3000;
}

void TSRK::OdprzegnijWagony(int32_t n, int32_t k, bool hamowane) {
  if (n < 0 || n >= LiczbaSkladow()) return;
  if (k <= 0 || k >= static_cast<int32_t>(FSklady[n].Pojazdy.size())) return;
  if (OnRozlacz) OnRozlacz(this, n);
  if (n >= LiczbaSkladow() || k >= static_cast<int32_t>(FSklady[n].Pojazdy.size())) return;

  FSklady.emplace_back();
  const int32_t m = LiczbaSkladow() - 1;
  TTrain& s = FSklady[n];
  TTrain& w = FSklady[m];
  const TTrain byl = s;  // the train as it was, before its fields change

  // Axles and vehicles.
  size_t a = 0;
  for (int32_t i = 0; i < k && i < static_cast<int32_t>(s.OsiePojazdow.size()); ++i) a += s.OsiePojazdow[i];
  a = std::min(a, s.Osie.size());
  w.Osie.assign(s.Osie.begin() + a, s.Osie.end());
  s.Osie.resize(a);
  auto dziel = [k](auto& z, auto& na) {
    const size_t od = std::min(static_cast<size_t>(k), z.size());
    na.assign(z.begin() + od, z.end());
    z.resize(od);
  };
  dziel(s.Pojazdy, w.Pojazdy);
  dziel(s.OsiePojazdow, w.OsiePojazdow);
  dziel(s.RodzajePojazdow, w.RodzajePojazdow);
  dziel(s.CzasyOdprzegu, w.CzasyOdprzegu);
  if (!s.CzasyOdprzegu.empty()) s.CzasyOdprzegu.pop_back();  // the coupling just undone

  // Braking state, then the driving vehicles.
  const uint8_t hamulec = (hamowane || byl.Stan == 1) ? 1 : 0;
  w.Stan = StanCzesci(hamulec, w.RodzajePojazdow);
  s.Stan = StanCzesci(hamulec, s.RodzajePojazdow);
  const bool napS = Napedowy(s), napW = Napedowy(w);

  // Names. Every part gets a name of its own: where a moving train would leave two parts with
  // one name, the part that stays with it keeps it.
  const std::string nazwa = byl.Nazwa;
  if (byl.Predkosc != 0.0f) {
    // The part with the driver runs on under the train's name (the kept part first, should both
    // have one); a part without a driver is a cut-off of its own.
    w.Nazwa = (napW && !napS) ? nazwa : WolnaNazwa(Odprzeg);
    if (!napS) s.Nazwa = WolnaNazwa(Odprzeg);
  } else {
    const int32_t numer = TekstNaCalkowitaDef(nazwa, -1);
    const bool liczba = TekstJestCalkowita(nazwa) && numer != -1;
    auto wagony = [&](bool drugaNapedowa) {
      if (drugaNapedowa && liczba && !IstniejeSklad(WagonyOd + nazwa)) return WagonyOd + nazwa;
      return WolnaNazwa(Wagony);
    };
    s.Nazwa = napS ? WolnaNazwa(Manewr) : wagony(napW);
    w.Nazwa = napW ? WolnaNazwa(Manewr) : wagony(napS);
  }
  s.Nazwa = ObetnijZnaki(s.Nazwa, DlugoscNazwy);
  w.Nazwa = ObetnijZnaki(w.Nazwa, DlugoscNazwy);

  // What the new part takes from the train.
  w.Predkosc = byl.Predkosc;
  w.PredkoscZadana = byl.PredkoscZadana;
  w.LimitPredkosci = byl.LimitPredkosci;
  w.Manewr = byl.Manewr;
  w.PoRozkazie = byl.PoRozkazie;
  w.CzasKary = byl.CzasKary;
  w.MaskaSygnalow = byl.MaskaSygnalow;
  w.OdlHamowania = byl.OdlHamowania;
  w.BlokadaManewrowa = byl.BlokadaManewrowa;
  w.BlokadaSygnalowa = byl.BlokadaSygnalowa;
  w.Ogr20 = byl.Ogr20;
  w.Ogr30 = byl.Ogr30;
  w.ZwolnienieOgr30 = byl.ZwolnienieOgr30;
  w.KilometrMaleje = byl.KilometrMaleje;
  w.RampaGotowosci = byl.RampaGotowosci;
  w.RampaKierunku = byl.RampaKierunku;
  w.CzasAktywnosci = byl.CzasAktywnosci;
  w.Ograniczenia = byl.Ograniczenia;
  w.StojPrzedW5 = byl.StojPrzedW5;
  w.HamujDoZadanej = byl.HamujDoZadanej;
  w.UwagaW5 = (napW && !napS) ? byl.UwagaW5 : 0;
  w.KierunekJazdy = byl.KierunekJazdy;
  // ... and what it starts afresh with.
  w.PredkoscOdroczona = 0;
  w.LimitToru1 = w.LimitToru2 = -1.0f;
  w.Postoje = w.Oczekiwanie = "none";
  w.CzasOdjazdu = -1.0f;
  w.CzasOdroczenia = -1;
  w.CzasPredkosci = -1;
  w.Granica = 65535;

  // The kept part forgets the timetable's business and the orders in hand.
  s.Postoje = s.Oczekiwanie = "none";
  s.Dozwolone.clear();
  s.DozwoloneNowe.clear();
  s.OdlRozkazu = s.OdlNakazu = s.OdlDyktowania = 0;
  s.OdlJazdyNaSz = 0;
  s.CzasPredkosci = -1;
  s.PredkoscPoCzasie = s.PredkoscWarunkowa = 0;
  s.Polecenia.clear();

  if (byl.Kilometr == BrakKilometra)
    w.Kilometr = BrakKilometra;
  else
    w.Kilometr = byl.Kilometr + (byl.KilometrMaleje ? 1.0f : -1.0f) * KmNaOs * static_cast<float>(s.Osie.size());

  for (TTrain* c : {&s, &w}) {
    c->Czuwanie = Przebudzenie;
    c->Ogr20W5 = 0;
    c->CzasPostoju = 0;
    c->OdlPoOdprzegu = static_cast<uint16_t>(Random(7000) + 8000);
    c->BezUwagiW5 = 0;
    if (!Napedowy(*c)) BezMaszynisty(*c);
    c->Wykolejony = std::any_of(c->Osie.begin(), c->Osie.end(), [](const TOs& o) { return o.Rodzaj == 0; });
  }
  ObliczVmax(n);
  ObliczVmax(m);
}

void TSRK::PolaczSklady(int32_t n, int32_t strona) {
  if (n < 0 || n >= LiczbaSkladow() || (strona != 0 && strona != 1)) return;
  auto pasuje = [](const TOs& x, const TOs& y) {
    const double d = std::hypot(static_cast<double>(x.X) - y.X, static_cast<double>(x.Y) - y.Y);
    return std::fabs(d - RozstawOsi) < 0.01 && x.Rodzaj != 0 && y.Rodzaj != 0;
  };
  int32_t m = -1, przypadek = 0;
  const TTrain& sn = FSklady[n];
  if (sn.Osie.empty()) return;
  for (int32_t j = 0; j < LiczbaSkladow() && m < 0; ++j) {
    const TTrain& sm = FSklady[j];
    if (j == n || sm.Osie.empty()) continue;
    const TOs& koniecN = strona == 0 ? sn.Osie.front() : sn.Osie.back();
    if (pasuje(koniecN, sm.Osie.front())) przypadek = strona == 0 ? 1 : 3;
    else if (pasuje(koniecN, sm.Osie.back())) przypadek = strona == 0 ? 2 : 4;
    else continue;
    m = j;
  }
  if (m < 0) return;

  TTrain& a = FSklady[n];
  TTrain& b = FSklady[m];
  const bool odwrotnie = przypadek == 1 || przypadek == 4;
  const bool zPrzodu = przypadek == 1 || przypadek == 2;
  const size_t osieN = a.Osie.size();

  std::vector<TOs> osie = b.Osie;
  std::vector<std::string> pojazdy = b.Pojazdy;
  std::vector<uint8_t> osiePoj = b.OsiePojazdow, rodzaje = b.RodzajePojazdow;
  std::vector<int16_t> czasy = b.CzasyOdprzegu;
  if (odwrotnie) {
    std::reverse(osie.begin(), osie.end());
    for (TOs& o : osie) o.Odwrotnie = !o.Odwrotnie;
    std::reverse(pojazdy.begin(), pojazdy.end());
    for (std::string& p : pojazdy) p = Odwroc(p);
    std::reverse(osiePoj.begin(), osiePoj.end());
    std::reverse(rodzaje.begin(), rodzaje.end());
    std::reverse(czasy.begin(), czasy.end());
  }
  const int16_t nowy = static_cast<int16_t>(-CzasSprzegu(osieN + osie.size()));
  auto doloz = [zPrzodu](auto& do_, auto& z) {
    if (zPrzodu) do_.insert(do_.begin(), z.begin(), z.end());
    else do_.insert(do_.end(), z.begin(), z.end());
  };
  doloz(a.Osie, osie);
  doloz(a.Pojazdy, pojazdy);
  doloz(a.OsiePojazdow, osiePoj);
  doloz(a.RodzajePojazdow, rodzaje);
  if (zPrzodu) {
    czasy.push_back(nowy);
    a.CzasyOdprzegu.insert(a.CzasyOdprzegu.begin(), czasy.begin(), czasy.end());
  } else {
    a.CzasyOdprzegu.push_back(nowy);
    a.CzasyOdprzegu.insert(a.CzasyOdprzegu.end(), czasy.begin(), czasy.end());
  }
  const size_t od = zPrzodu ? 0 : osieN;
  for (size_t k = od; k < od + osie.size(); ++k) PrzesunOs(a.Osie[k], n, static_cast<int32_t>(k), 0, 0.0f, false);

  // The kilometre of the line from both trains' kilometres.
  const float kn = a.Kilometr, km = b.Kilometr;
  const bool znaneN = kn != BrakKilometra, znaneM = km != BrakKilometra;
  if (!znaneN && znaneM) a.KilometrMaleje = b.KilometrMaleje;
  const bool mn = a.KilometrMaleje != 0, mm = b.KilometrMaleje != 0;
  const float k = KmNaOs;
  float l = static_cast<float>(osie.size());
  if (przypadek == 3) l = static_cast<float>(osieN);
  if (przypadek == 4) l = static_cast<float>(a.Osie.size() - 1);
  if (znaneN && znaneM) {
    if (przypadek == 1) a.Kilometr = mn ? (kn + km + k) / 2 - k * l : (kn + km - k) / 2 + k * l;
    else a.Kilometr = mn ? (kn + km - k * l) / 2 : (kn + km + k * l) / 2;
  } else if (znaneN) {
    if (przypadek <= 2) a.Kilometr = mn ? kn - k * l : kn + k * l;
  } else if (znaneM) {
    if (przypadek == 1) a.Kilometr = mm ? km + k - k * l : km - k + k * l;
    else if (przypadek >= 3) a.Kilometr = mm ? km - k * l : km + k * l;
  }

  ScalSklady(n, m, odwrotnie);

  const int32_t ostatni = LiczbaSkladow() - 1;
  if (m < LiczbaSkladow()) {
    if (m != ostatni) FSklady[m] = std::move(FSklady[ostatni]);
    FSklady.pop_back();
  }
  const int32_t wynik = n == ostatni ? m : n;
  if (wynik >= LiczbaSkladow()) return;
  for (size_t i = 0; i < FSklady[wynik].Osie.size(); ++i)
    PrzesunOs(FSklady[wynik].Osie[i], wynik, static_cast<int32_t>(i), 0, 0.0f, false);
  ObliczVmax(wynik);
}

void TSRK::ScalSklady(int32_t ia, int32_t ib, bool odwrotnie) {
  TTrain& a = FSklady[ia];
  TTrain& b = FSklady[ib];
  const bool napA = Napedowy(a), napB = Napedowy(b);
  const int16_t kierunekB = odwrotnie ? static_cast<int16_t>(-b.RampaKierunku) : b.RampaKierunku;
  if (napA && napB) {
    a.UwagaW5 |= b.UwagaW5;
    a.CzekaPrzedSBL |= b.CzekaPrzedSBL;
    a.Ogr20 |= b.Ogr20;
    a.Ogr30 |= b.Ogr30;
    a.ZwolnienieOgr30 |= b.ZwolnienieOgr30;
    if (b.CzasAktywnosci > a.CzasAktywnosci) {
      a.Manewr = b.Manewr;
      a.RampaGotowosci = b.RampaGotowosci;
      a.RampaKierunku = kierunekB;
    }
  } else if (napB) {
    a.UwagaW5 = b.UwagaW5;
    a.CzekaPrzedSBL = b.CzekaPrzedSBL;
    a.Ogr20 = b.Ogr20;
    a.Ogr30 = b.Ogr30;
    a.ZwolnienieOgr30 = b.ZwolnienieOgr30;
    a.Manewr = b.Manewr;
    a.RampaGotowosci = b.RampaGotowosci;
    a.RampaKierunku = kierunekB;
  }

  a.SygnalManewru.clear();
  a.Postoje = a.Oczekiwanie = "none";
  a.Opis3.clear();
  a.Opis4.clear();
  a.OdlWygasl = 0;
  a.Odstep = 0;
  a.CzasPostoju = 0;
  a.Ogr20W5 = a.NaSygnaleRozkazu = a.NaSygnaleRozkazuTyl = a.Minal40 = 0;
  a.BezUwagiW5 = 0;
  a.CzasAktywnosci = std::max(a.CzasAktywnosci, b.CzasAktywnosci);
  a.Wykolejony = a.Wykolejony || b.Wykolejony;

  for (const TOgraniczenie& o : b.Ograniczenia)
    if (std::none_of(a.Ograniczenia.begin(), a.Ograniczenia.end(), [&](const TOgraniczenie& x) {
          return x.Od == o.Od && x.Do == o.Do && x.Predkosc == o.Predkosc && x.CzoloTylko == o.CzoloTylko;
        }))
      a.Ograniczenia.push_back(o);
  for (const TPolecenie& p : b.Polecenia)
    if (std::none_of(a.Polecenia.begin(), a.Polecenia.end(), [&](const TPolecenie& x) {
          return x.Znacznik == p.Znacznik && x.Minuty == p.Minuty && x.Wartosc == p.Wartosc;
        }))
      a.Polecenia.push_back(p);

  a.Dozwolone = Polacz(a.Dozwolone, b.Dozwolone);
  a.DozwoloneNowe = Polacz(a.DozwoloneNowe, b.DozwoloneNowe);

  if (a.OdlRozkazu == 0) a.OdlRozkazu = b.OdlRozkazu;
  if (b.CzasKary > 0 || (b.CzasKary < 0 && a.CzasKary == 0)) a.CzasKary = b.CzasKary;
  a.OdlNakazu = std::max(a.OdlNakazu, b.OdlNakazu);
  a.OdlDefekt = std::max(a.OdlDefekt, b.OdlDefekt);
  if (a.OdlDyktowania == 0) a.OdlDyktowania = b.OdlDyktowania;
  if (a.OdlJazdyNaSz == 0) a.OdlJazdyNaSz = b.OdlJazdyNaSz;

  // The merged train is a shunting movement when it has a driver, else a cut of wagons.
  a.Nazwa = WolnaNazwa(napA || napB ? Manewr : Wagony);
  a.Czuwanie = Przebudzenie;
  FSklady.back().Czuwanie = Przebudzenie;

  auto ktorys = [&](uint8_t x) { return a.Stan == x || b.Stan == x; };
  a.Stan = ktorys(2) ? 2 : ktorys(3) ? 3 : ktorys(1) ? 1 : 0;

  if (OnZmianaNrSk) {
    const int32_t ostatni = LiczbaSkladow() - 1;
    OnZmianaNrSk(this, ib, ia);
    if (ib != ostatni) OnZmianaNrSk(this, ostatni, ib);
  }
}

void TSRK::FazaPodzialu(int32_t) {
  int32_t n = -1, k = -1;
  for (int32_t i = 0; i < LiczbaSkladow(); ++i) {
    TTrain& s = FSklady[i];
    if (!s.Wykolejony) continue;
    s.Czuwanie = Przebudzenie;
    size_t osie = 0;
    for (size_t x = 0; x + 1 < s.Pojazdy.size() && x < s.OsiePojazdow.size(); ++x) {
      osie += s.OsiePojazdow[x];
      if (osie >= s.Osie.size()) break;
      if (s.Osie[osie - 1].Rodzaj == 0 && s.Osie[osie].Rodzaj == 0) {
        n = i;
        k = static_cast<int32_t>(x + 1);
      }
    }
  }
  if (n >= 0) OdprzegnijWagony(n, k, true);
}

}  // namespace lumo
