// The second pass over the trains in every sub-step: the driver's reaction countdowns and the
// reports they end in, the uncoupling timers, derailment, the caps on the commanded speed, the
// tractive force against the resistance and the new speed, the start of traction, the moves of
// the axles and the marking of a train that has reached a line boundary.
//
// `RuchSkladu` reads as the train's stages in their order; a stage that raises an event is followed
// by a look whether the train is still there.
#include <algorithm>
#include <cmath>

#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

using TSigRec = TSRK::TSigRec;
// Neighbouring axles further from 5 m than this have come off the rails.
constexpr float TolerancjaRozstawu = 0.15f;
// The squares of distances whose root, rounded to a Single, is surely within the tolerance.
constexpr double RozstawBezpieczny[2] = {4.86 * 4.86, 5.14 * 5.14};
// A train must have been active this long (ms) before it may take traction.
constexpr int32_t CzasRozbudzenia = 15000;
constexpr int32_t Aktywny = 1815000;
constexpr int16_t KoniecRampy = 3000;
constexpr uint16_t PelnyPostoj = 30000;
// Braking rates, km/h per second.
constexpr float HamowanieNagle = 5.04f;      // 1.4 m/s^2
constexpr float HamowanieBezPradu = 2.52f;   // 0.7 m/s^2
constexpr float HamowanieWagonow = 5.04f;
constexpr float ToczenieWagonow = 0.072f;
constexpr int DlugoscNazwy = 64;
const std::string Defekt = " (zdefekt.)";

float Znak(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// v moved towards cel by at most krok, not past it.
float Zbliz(float v, float cel, float krok) {
  if (v < cel) return std::min(cel, v + krok);
  if (v > cel) return std::max(cel, v - krok);
  return v;
}

uint16_t Odlicz(uint16_t x, int32_t dt) { return static_cast<uint16_t>(std::max(0, x - dt)); }

bool Kabinowy(const std::string& nazwa) {
  return nazwa.find("[1k]") != std::string::npos || nazwa.find("[-1k]") != std::string::npos;
}

bool Zdefektowany(const std::string& nazwa) {
  return nazwa.find("(zdefekt.)") != std::string::npos;
}

// The distance in days between two times of the week's clock, taken also a day apart either way.
double OdlegloscCzasu(double a, double b) {
  const double r = a - b;
  return std::min({std::fabs(r), std::fabs(r + 1.0), std::fabs(r - 1.0)});
}

// Names in a comma list wrapped in commas, blanks turned to commas and empty places closed up.
std::string UporzadkujListe(const std::string& lista) {
  std::string w = "," + lista + ",";
  std::replace(w.begin(), w.end(), ' ', ',');
  for (size_t p; (p = w.find(",,")) != std::string::npos;) w.erase(p, 1);
  return ObetnijZnaki(w, DlugoscNazwy);
}

bool NaLiscie(const std::string& nazwa, const std::string& lista) {
  if (nazwa.empty()) return false;
  return (',' + lista + ',').find(',' + nazwa + ',') != std::string::npos;
}

}  // namespace

void TSRK::FazaRuchu(int32_t dt) {
  // Anything may have changed since the last sub-step: the first move recomputes the zones.
  FEonBrudne = true;
  for (int32_t n = 0; n < LiczbaSkladow(); ++n) RuchSkladu(n, dt);
  // A move cut short by a handler may have left axles pending. Every axle is asked every
  // sub-step and hardly any is pending: the flag is read here, without a call.
  for (TTrain& s : FSklady)
    for (TOs& os : s.Osie)
      if (os.PolozenieOdlozone) UstalPolozenie(os);
}

// The stages of the second pass over train n, in the order RuchSkladu runs them. They run for
// every train in every sub-step: each is inlined into the pass, which costs what it did as one
// body. A stage that raises an event returns false when a handler of it took the train away;
// the train is looked up anew after such a stage.
struct TSRK::TRuchSkladu {
  TSRK& k;
  const int32_t n;
  const int32_t dt;

  TTrain& s() const { return k.FSklady[n]; }
  // Train n is still in the table and has axles.
  bool Jest() const { return n < k.LiczbaSkladow() && !k.FSklady[n].Osie.empty(); }

  // ---------------------------------------------------------------- the driver's activity and ramps

  [[gnu::always_inline]] void Aktywnosc(TTrain& s) const {
    // A driver who has nothing to do dozes off, and needs a while to wake up.
    const bool odjazdBlisko = s.CzasOdjazdu >= 0.0f && OdlegloscCzasu(s.CzasOdjazdu, k.FCzas) < 0.007;
    const bool bezczynny = s.Czuwanie == 0 && s.PredkoscOdroczona == 0.0f && s.OdlRozkazu == 0 &&
                           s.OdlNakazu == 0 && s.OdlJazdyNaSz == 0 && !odjazdBlisko;
    if (!bezczynny) {
      if (s.CzasAktywnosci >= CzasRozbudzenia) s.CzasAktywnosci = Aktywny;
      else s.CzasAktywnosci += dt + Random(dt / 5);
    } else {
      if (s.CzasAktywnosci > 0)
        s.CzasAktywnosci = std::max(0, s.CzasAktywnosci - (dt + Random(dt / 5)));
      if (s.CzasAktywnosci == 0) s.CzasAktywnosci = Random(2000);
    }
  }

  [[gnu::always_inline]] void Rampy(TTrain& s) const {
    // The direction the driver wants to go.
    float w = s.PredkoscOdroczona != 0.0f ? s.PredkoscOdroczona : s.PredkoscZadana;
    bool sygnalOdjazdu = false;
    if (w == 0.0f && s.Predkosc == 0.0f && s.CzasOdjazdu >= 0.0f &&
        OdlegloscCzasu(s.CzasOdjazdu, k.FCzas) <= 0.003) {
      const int32_t strona = k.SygnalOdjazdu(s);
      if (strona != 0) {
        w = static_cast<float>(strona);
        sygnalOdjazdu = true;
      }
    }
    const bool odjezdza = sygnalOdjazdu || s.OdlRozkazu != 0 || s.OdlNakazu != 0;

    // Direction ramp: changing ends takes its time, longer for a big engine near the middle.
    if ((w > 0.0f && s.Predkosc >= 0.0f && s.RampaKierunku < KoniecRampy) ||
        (w < 0.0f && s.Predkosc <= 0.0f && s.RampaKierunku > -KoniecRampy)) {
      int32_t krokRampy = dt;
      if (std::abs(s.RampaKierunku) < 1000) {
        int32_t osie = 0;
        bool sa = false;
        for (size_t i = 0; i < s.Pojazdy.size() && i < s.RodzajePojazdow.size(); ++i)
          if (s.RodzajePojazdow[i] != 0 && !Kabinowy(s.Pojazdy[i])) {
            sa = true;
            if (i < s.OsiePojazdow.size()) osie = std::max<int32_t>(osie, s.OsiePojazdow[i]);
          }
        osie = std::max(osie, 1);
        if (sa && osie != 1) krokRampy = std::max(1, dt / (osie / 2 + 5));
      }
      const int32_t r = s.RampaKierunku + (w > 0.0f ? krokRampy : -krokRampy);
      s.RampaKierunku = static_cast<int16_t>(std::clamp(r, -3000, 3000));
    }

    // Readiness ramp: up while shunting, down for a train run.
    const bool zgodnie = s.Predkosc == 0.0f || Znak(s.Predkosc) == Znak(w);
    if (s.Manewr && !odjezdza) {
      if (zgodnie) s.RampaGotowosci = static_cast<int16_t>(std::min(3000, s.RampaGotowosci + dt));
    } else if (!s.Manewr || zgodnie) {
      s.RampaGotowosci = static_cast<int16_t>(std::max(-3000, s.RampaGotowosci - dt));
    }
  }

  // ---------------------------------------------------------------- timers

  [[gnu::always_inline]] bool CzasyOdprzegu() const {
    // Up to the first that ends.
    TTrain& s = this->s();
    for (size_t i = 0; i < s.CzasyOdprzegu.size(); ++i) {
      int16_t& c = s.CzasyOdprzegu[i];
      if (c < 0) {
        c = static_cast<int16_t>(std::min(0, c + dt));
        if (c == 0) {
          s.OdlPoOdprzegu = static_cast<uint16_t>(Random(7000) + 8000);
          return true;
        }
      } else if (c > 0) {
        c = static_cast<int16_t>(std::max(0, c - dt));
        if (c == 0) {
          // The shunter's uncoupling is done: the train divides ahead of vehicle i + 1.
          k.OdprzegnijWagony(n, static_cast<int32_t>(i) + 1, true);
          return Jest();
        }
      }
    }
    return true;
  }

  // The standing time, grown by the train of `osie` axles.
  [[gnu::always_inline]] void CzasPostoju(TTrain& s, int32_t osie) const {
    if (s.Predkosc == 0.0f) {
      if (s.CzasPostoju < PelnyPostoj) {
        const int32_t przyrost = static_cast<int32_t>(std::ceil(dt / (osie * 0.045 + 0.82)));
        s.CzasPostoju = static_cast<uint16_t>(std::min<int32_t>(PelnyPostoj, s.CzasPostoju + przyrost));
      }
    } else if (s.CzasPostoju < PelnyPostoj) {
      s.CzasPostoju = 0;
    }
  }

  [[gnu::always_inline]] bool OdliczaniaPolecen() const {
    TTrain* s = &this->s();
    // An order waiting for its time takes effect: the driver may pass the signals it names.
    if (s->OdlRozkazu < -1) {
      s->OdlRozkazu = std::min(-1, s->OdlRozkazu + dt);
    } else if (s->OdlRozkazu > 0) {
      s->OdlRozkazu = std::max(0, s->OdlRozkazu - dt);
      if (s->OdlRozkazu == 0 && !s->DozwoloneNowe.empty() && s->DozwoloneNowe != ",") {
        s->Dozwolone = UporzadkujListe(s->Dozwolone + s->DozwoloneNowe);
        s->Manewr = false;
        s->PoRozkazie = 1;
        s->CzasKary = -15000;
        s->DozwoloneNowe.clear();
        s->OdlZglosRadio = 0;
      }
    }
    if (s->OdlNakazu > 0) {
      s->OdlNakazu = std::max(0, s->OdlNakazu - dt);
      // At 0 the driver departs on his own at 40 km/h, as on the radio command "Nakaz jazdy".
      if (s->OdlNakazu == 0) k.NakazJazdy(n, false, 40.0f);
    }
    if (s->OdlDyktowania != 0 && s->OdlDyktowania != -1) {
      if (s->OdlDyktowania < -2) s->OdlDyktowania = std::min(-2, s->OdlDyktowania + dt);
      else if (s->OdlDyktowania > 0) s->OdlDyktowania = std::max(0, s->OdlDyktowania - dt);
      if (s->OdlDyktowania == -2 && (s->Predkosc == 0.0f || s->Vmax > 130.0f)) {
        s->OdlDyktowania = -1;
        s->OdlZglosRadio = 0;
        if (s->Stan >= 2 && k.OnMoznaDyktowac) {
          k.OnMoznaDyktowac(&k, n);
          if (!Jest()) return false;
          s = &this->s();
        }
      }
    }
    if (s->OdlJazdyNaSz > 1) {
      bool odprzeg = false;
      for (int16_t c : s->CzasyOdprzegu) odprzeg = odprzeg || c != 0;
      if (!odprzeg && s->CzasAktywnosci >= CzasRozbudzenia && s->CzasPostoju == PelnyPostoj &&
          s->OdlPoOdprzegu == 0 && NaMale(s->Nazwa).find("man") == std::string::npos &&
          s->OdlDyktowania == 0)
        s->OdlJazdyNaSz = static_cast<uint16_t>(std::max(1, s->OdlJazdyNaSz - dt));
    }
    s->BlokadaManewrowa = Odlicz(s->BlokadaManewrowa, dt);
    s->BlokadaSygnalowa = Odlicz(s->BlokadaSygnalowa, dt);
    return true;
  }

  // ---------------------------------------------------------------- derailment and speed caps

  [[gnu::always_inline]] bool Wykolejenie() const {
    // An axle off the rails derails the train.
    TTrain& s = this->s();
    if (s.Wykolejony) return true;
    bool zeszla = false;
    for (const TOs& os : s.Osie) zeszla = zeszla || os.Rodzaj == 0;
    if (!zeszla) return true;
    s.Wykolejony = true;
    s.OdlZglosWykol = static_cast<uint16_t>(Random(10000) + 10000);
    if (!k.OnWykolejenie) return true;
    k.OnWykolejenie(&k, n);
    return Jest();
  }

  [[gnu::always_inline]] void OgraniczeniaZadanej(TTrain& s) const {
    if (s.LimitPredkosci != 0.0f)
      s.PredkoscZadana = Znak(s.PredkoscZadana) *
                         std::min(std::fabs(s.PredkoscZadana), std::fabs(s.LimitPredkosci));
    if (s.Ogr20)
      s.PredkoscZadana = Znak(s.PredkoscZadana) * std::min(std::fabs(s.PredkoscZadana), 20.0f);
    if (s.Ogr30)
      s.PredkoscZadana = Znak(s.PredkoscZadana) * std::min(std::fabs(s.PredkoscZadana), 30.0f);

    // The speed values of the track under the leading axle.
    if (s.Stan < 2) return;
    s.LimitToru1 = s.LimitToru2 = -1.0f;
    const TOs* czolo = s.KierunekJazdy == 1 ? &s.Osie.front()
                       : s.KierunekJazdy == -1 ? &s.Osie.back() : nullptr;
    if (!czolo || czolo->Rodzaj != 1 || czolo->Element >= k.FTory.size()) return;
    const int16_t iw = k.FTory[czolo->Element].IndeksWartosci;
    if (iw < 0 || iw >= static_cast<int32_t>(k.FWartosciTorow.size()) || k.FWartosciTorow[iw] == -1.0f)
      return;
    const double tysiace = k.FWartosciTorow[iw] / 1000.0;
    s.LimitToru1 = static_cast<float>(std::trunc(tysiace));
    s.LimitToru2 = static_cast<float>((tysiace - std::trunc(tysiace)) * 1000.0);
    const float kier = static_cast<float>(s.KierunekJazdy);
    s.PredkoscZadana = kier * std::min({s.LimitToru1, s.LimitToru2, std::fabs(s.PredkoscZadana)});
    if (kier * s.Predkosc > s.LimitToru1 + 10.0f) {
      s.OdlHamowania = 60000;
      s.CzasKary = 10000;
    }
  }

  [[gnu::always_inline]] void ZerwaneOsie(TTrain& s) const {
    // Neighbouring axles must stay 5 m apart; a pair torn apart or pressed together leaves the
    // rails.
    const int32_t osie = static_cast<int32_t>(s.Osie.size());
    for (int32_t i = 0; i + 1 < osie; ++i) {
      TOs& a = s.Osie[i];
      TOs& b = s.Osie[i + 1];
      // Most pairs stand so near 5 m that their distance's square, exact in a Double, settles it
      // without the root: within 4.86 .. 5.14 m the rounded distance lies within the tolerance.
      const float dx = a.X - b.X, dy = a.Y - b.Y;
      const double kwadrat = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
      if (kwadrat > RozstawBezpieczny[0] && kwadrat < RozstawBezpieczny[1]) continue;
      if (!(std::fabs(std::hypot(dx, dy) - RozstawOsi) > TolerancjaRozstawu)) continue;
      const float kat = std::atan2(10 * std::sin(a.Kat) + 10 * std::sin(b.Kat),
                                   10 * std::cos(a.Kat) + 10 * std::cos(b.Kat));
      k.FEonBrudne = true;
      for (TOs* os : {&a, &b}) {
        if (os->Rodzaj != 0) {
          const int32_t iz = k.IzolacjaOsi(*os);
          if (iz >= 0 && k.FIzolacje[iz].Osie > 0 && --k.FIzolacje[iz].Osie == 0) k.OdswiezIzolacje(iz);
        }
        os->Rodzaj = 0;
        os->Odwrotnie = false;
        os->T = -1.0f;
        os->Kat = kat;
      }
    }
  }

  // ---------------------------------------------------------------- the new speed

  // trakcja: traction is on in this sub-step.
  [[gnu::always_inline]] bool NowaPredkosc(bool& trakcja) const {
    TTrain& s = this->s();
    if (s.Wykolejony) {
      s.PredkoscZadana = 0;
      s.Predkosc = Zbliz(s.Predkosc, 0, (std::fabs(s.Predkosc) / 20 + 3.6f) * 5 * dt / 1000.0f);
      return true;
    }
    if (s.Przyspieszenie != 0.0f) {
      s.Predkosc += 3.6f * s.Przyspieszenie * dt / 1000.0f;
      s.Przyspieszenie = 0;
    }
    if (s.Opoznienie != 0.0f) {
      s.Predkosc = Zbliz(s.Predkosc, 0, 3.6f * s.Opoznienie * dt / 1000.0f);
      s.Opoznienie = 0;
    }
    if (s.Stan < 2) {
      const float hamowanie = s.Stan == 0 ? ToczenieWagonow : HamowanieWagonow;
      s.Predkosc = Zbliz(s.Predkosc, 0, hamowanie * dt / 1000.0f);
      return true;
    }
    if ((s.HamujDoZadanej && std::fabs(s.Predkosc) > std::fabs(s.PredkoscZadana)) ||
        s.OdlHamowania > 0) {
      const float cel = s.OdlHamowania == 0 ? s.PredkoscZadana : 0.0f;
      s.Predkosc = Zbliz(s.Predkosc, cel, HamowanieNagle * dt / 1000.0f);
      return true;
    }
    float t = std::clamp(s.PredkoscZadana, -s.Vmax, s.Vmax);
    bool odprzeg = false;
    for (int16_t c : s.CzasyOdprzegu) odprzeg = odprzeg || c != 0;
    const bool stoiTeraz = s.Predkosc == 0.0f;
    const bool odpoczety = s.CzasPostoju == PelnyPostoj &&
                           NaMale(s.Nazwa).find("man") == std::string::npos && s.OdlPoOdprzegu == 0;
    if ((stoiTeraz && t != 0.0f && (!s.Manewr || s.OdlPoOdprzegu > 0) && !odpoczety) ||
        (stoiTeraz && odprzeg) || s.CzasAktywnosci < CzasRozbudzenia ||
        std::abs(s.RampaKierunku) < KoniecRampy || std::abs(s.RampaGotowosci) < KoniecRampy)
      t = 0;
    k.OgraniczeniaLinii(s, t);
    trakcja = k.Trakcja(n, t, dt);
    return Jest();
  }

  // ---------------------------------------------------------------- the moves of the axles

  [[gnu::always_inline]] bool RuchOsi() const {
    TTrain& s = this->s();
    // No train covers this in one sub-step (300 ms at most): only a damaged file or layout gives
    // such a speed, and the 5 m moves below would then make the step's cost grow with it.
    constexpr float NajdluzszyRuch = 100.0f;
    const float ds = std::clamp(dt * s.Predkosc / 3600.0f, -NajdluzszyRuch, NajdluzszyRuch);
    if (ds < 0.0f) s.KierunekJazdy = -1;
    else if (ds > 0.0f) s.KierunekJazdy = 1;
    if (s.Kilometr != -100.0f) s.Kilometr += (s.KilometrMaleje ? -ds : ds) / 1000.0f;

    if (std::fabs(ds) >= 5.0f) {
      // The axles' X, Y and headings are worked out after the last piece only.
      const int32_t ruchy = static_cast<int32_t>(std::ceil(std::fabs(ds) / 5.0f));
      for (int32_t m = 0; m < ruchy; ++m) {
        k.OdswiezEonPrzedRuchem();
        if (!PrzesunOsie(ds / ruchy, m + 1 < ruchy, true)) return false;
      }
      return true;
    }
    return PrzesunOsie(ds, false, true);
  }

  [[gnu::always_inline]] bool PrzesuniecieSkladu() const {
    // A shift given from outside moves the train by that much in this sub-step, as if it had run
    // there at the speed that covers it.
    if (!Jest()) return false;
    TTrain& s = this->s();
    if (s.Przesuniecie == 0.0f) return true;
    const float v = s.Predkosc;
    const double h = dt / 3600.0;
    s.Predkosc = static_cast<float>((h * v + s.Przesuniecie) / h);
    if (!PrzesunOsie(s.Przesuniecie, false, false) || !Jest()) return false;
    this->s().Predkosc = v;
    this->s().Przesuniecie = 0;
    return true;
  }

  // Every axle of the train moved by krok, from the rear when odTylu and the move goes back.
  [[gnu::always_inline]] bool PrzesunOsie(float krok, bool odloz, bool odTylu) const {
    return k.PrzesunOsieSkladu(n, dt, krok, odloz, odTylu);
  }
};

void TSRK::RuchSkladu(int32_t n, int32_t dt) {
  if (FSklady[n].Osie.empty()) return;
  const TRuchSkladu etap{*this, n, dt};
  // The standing time grows by the axles the train had when the sub-step began.
  const int32_t osie = static_cast<int32_t>(FSklady[n].Osie.size());
  TTrain* s = &FSklady[n];
  if (s->Czuwanie > 0) --s->Czuwanie;
  if (s->Stan >= 2 && !s->Wykolejony) {
    etap.Aktywnosc(*s);
    etap.Rampy(*s);
  }
  if (!etap.CzasyOdprzegu()) return;
  s = &FSklady[n];
  etap.CzasPostoju(*s, osie);
  if (!OdliczaniaReakcji(n, dt) || !etap.Jest() || !etap.OdliczaniaPolecen() || !etap.Wykolejenie())
    return;
  s = &FSklady[n];
  etap.OgraniczeniaZadanej(*s);
  if (s->Predkosc == 0.0f && s->PredkoscZadana == 0.0f && s->Czuwanie <= 20) {
    s->WRozruchu = false;
    return;
  }
  s->Czuwanie = 20;
  etap.ZerwaneOsie(*s);
  bool trakcja = false;
  if (!etap.NowaPredkosc(trakcja) || !etap.RuchOsi() || !etap.PrzesuniecieSkladu()) return;
  s = &FSklady[n];
  OznaczGranice(*s);
  s->WRozruchu = trakcja;
}

// ---------------------------------------------------------------- reaction countdowns

bool TSRK::OdliczaniaReakcji(int32_t n, int32_t dt) {
  TTrain* s = &FSklady[n];
  auto odswiez = [&]() {
    if (n >= LiczbaSkladow()) return false;
    s = &FSklady[n];
    return true;
  };
  const bool stoi = s->Predkosc == 0.0f;
  const bool maszynista = s->Stan >= 2;
  // The countdown ends in this sub-step.
  auto konczy = [&](uint16_t& x, bool liczy) {
    if (x == 0 || !liczy) return false;
    x = Odlicz(x, dt);
    return x == 0;
  };

  // The forced stop runs out also while a penalty waits: the penalty counts down only after the
  // forced stop has ended, so holding the one for the other would hold the train for ever.
  konczy(s->OdlHamowania, true);
  konczy(s->OdlPoOdprzegu, true);
  konczy(s->OdlKoniecSieci, stoi);
  if (konczy(s->OdlZglosWykol, stoi) && maszynista) {
    if (FPrzerwaRadia == 0) {
      FPrzerwaRadia = 10000;
      if (OnZglosWykol) {
        OnZglosWykol(this, n);
        if (!odswiez()) return false;
      }
    } else {
      // Another driver has just spoken: this report waits for the gap to end.
      s->OdlZglosWykol = static_cast<uint16_t>(std::clamp(FPrzerwaRadia, 1, 65535));
    }
  }
  if (konczy(s->OdlDefekt, true) && maszynista && OnDefekt) {
    bool sprawny = false;
    for (size_t k = 0; k < s->Pojazdy.size() && k < s->RodzajePojazdow.size(); ++k)
      sprawny = sprawny || (s->RodzajePojazdow[k] != 0 && !Zdefektowany(s->Pojazdy[k]));
    OnDefekt(this, n, sprawny);
    if (!odswiez()) return false;
  }
  if (konczy(s->OdlWygasl, true)) {
    const std::string sygnal = s->Opis3;
    s->Opis3.clear();
    if (maszynista && OnWygasl) {
      OnWygasl(this, n, sygnal);
      if (!odswiez()) return false;
    }
  }
  if (konczy(s->OdlZglosStop, stoi) && maszynista && !s->Wykolejony && OnZglosRadioStop) {
    OnZglosRadioStop(this, n);
    if (!odswiez()) return false;
  }
  if (konczy(s->OdlZglosRadio, true) && maszynista && OnZglosRadio) {
    OnZglosRadio(this, n);
    if (!odswiez()) return false;
  }
  if (konczy(s->OdlPotwRadio, true) && !s->Wykolejony) {
    s->OdlZglosRadio = 0;
    if (maszynista && OnPotwRadio) {
      OnPotwRadio(this, n);
      if (!odswiez()) return false;
    }
  }
  if (konczy(s->OdlPowtorzRadio, true) && !s->Wykolejony) {
    const std::string tresc = s->TrescPowtorzenia;
    s->TrescPowtorzenia.clear();
    s->OdlZglosRadio = 0;
    if (maszynista && OnPowtorzRadio) {
      OnPowtorzRadio(this, n, tresc);
      if (!odswiez()) return false;
    }
  }
  return true;
}

int32_t TSRK::SygnalOdjazdu(const TTrain& s) const {
  const int32_t osie = static_cast<int32_t>(s.Osie.size());
  const float zasieg = std::min(30.0f, RozstawOsi * osie);
  for (int32_t strona : {1, -1}) {
    const TOs& os = strona == 1 ? s.Osie.front() : s.Osie.back();
    // Looking along the train's direction from this end, and back over the train's own length.
    const bool wstecz = os.Odwrotnie != (strona == -1);
    TSigRec r;
    SkanujDroge(r, os.Rodzaj, 0, zasieg, os.T, os.Element, !wstecz, false, true, false);
    for (size_t i = 0; i < r.Liczba(); ++i) {
      const std::string& nm = r.Nazwy[i];
      if (r.Odleglosci[i] > zasieg || nm == "TRN" || nm == "TRNA" || nm == "ENDTR" || nm == "WK")
        continue;
      if (NaLiscie(nm, s.Oczekiwanie)) return strona;
    }
    r.Wyczysc();
    SkanujDroge(r, os.Rodzaj, 0, 1000.0f, os.T, os.Element, wstecz, false, false, false);
    for (size_t i = 0; i < r.Liczba(); ++i)
      if (NaLiscie(r.Nazwy[i], s.Oczekiwanie)) return strona;
  }
  return 0;
}

void TSRK::OgraniczeniaLinii(TTrain& s, float& t) {
  if (s.Kilometr == -100.0f) return;
  // Positions along the direction of travel, in km: u = kierunek * km.
  const float ruch = s.Predkosc != 0.0f ? Znak(s.Predkosc)
                     : t != 0.0f        ? Znak(t)
                     : s.KierunekJazdy != 0 ? static_cast<float>(s.KierunekJazdy) : 1.0f;
  const float rosnie = s.KilometrMaleje ? -1.0f : 1.0f;  // km along the axle order
  const float kierunek = ruch * rosnie;
  const float dlugoscKm = RozstawOsi * s.Osie.size() / 1000.0f;
  // Kilometr belongs to the first axle; running backwards the head is the last one.
  const float glowaKm = ruch > 0.0f ? s.Kilometr : s.Kilometr - rosnie * dlugoscKm;
  const float glowa = kierunek * glowaKm;
  const float tyl = glowa - dlugoscKm;

  if (!s.Ograniczenia.empty()) {
    for (TOgraniczenie& o : s.Ograniczenia) {
      o.Aktywne = 0;
      const float od = std::min(kierunek * o.Od, kierunek * o.Do);
      const float doo = std::max(kierunek * o.Od, kierunek * o.Do);
      const float droga = (DrogaHamowania(s.Predkosc, o.Predkosc) + 10.0f) / 1000.0f;
      const bool w = glowa >= od - droga && (o.CzoloTylko ? glowa <= doo : tyl <= doo);
      if (!w) continue;
      t = Znak(t) * std::min(std::fabs(t), o.Predkosc);
      o.Napotkane = o.Aktywne = 1;
      if (o.Predkosc == 0.0f) s.PredkoscZadana = 0;
    }
  }
  if (s.PredkoscZadana != 0.0f) {
    const float droga = DrogaHamowania(s.Predkosc, 0) / 1000.0f;
    for (TPolecenie& p : s.Polecenia) {
      if (p.Znacznik == -100.0f || p.Wartosc != 0.0f) continue;
      const float z = kierunek * p.Znacznik;
      if (!(glowa >= z - droga && glowa <= z + 0.05f)) continue;
      // The train stops at the marker; after the stop it runs on (or back) at its speed.
      p.Wartosc = s.PredkoscZadana;
      if (p.Minuty < 0.0f) {
        p.Wartosc = -s.PredkoscZadana;
        p.Minuty = -p.Minuty;
      }
      s.CzasOdroczenia = -1;
      s.PredkoscOdroczona = 0;
      s.PredkoscZadana = 0;
      break;
    }
  }
}

bool TSRK::Trakcja(int32_t n, float t, int32_t dt) {
  TTrain& s = FSklady[n];
  const float v0 = s.Predkosc;
  // Which axles belong to driving vehicles of kind 2, and whether one of them is under the wire.
  bool podPradem = false;
  {
    size_t os = 0;
    for (size_t k = 0; k < s.OsiePojazdow.size() && !podPradem; ++k) {
      const size_t koniec = std::min(s.Osie.size(), os + s.OsiePojazdow[k]);
      if (k < s.RodzajePojazdow.size() && s.RodzajePojazdow[k] == 2)
        for (size_t j = os; j < koniec && !podPradem; ++j) {
          const TOs& a = s.Osie[j];
          if (a.Rodzaj == 1 && a.Element < FTory.size()) podPradem = FTory[a.Element].Czarny;
          else if ((a.Rodzaj == 2 || a.Rodzaj == 3) && a.Element < FZwrotnice.size())
            podPradem = FZwrotnice[a.Element].Czarny;
        }
      os = koniec;
    }
  }
  if (s.Stan == 3 && !podPradem) {
    if (v0 == 0.0f && s.OdlKoniecSieci == 0) {
      s.OdlKoniecSieci = 1000;
      if (OnKoniecSieci) {
        OnKoniecSieci(this, n);
        if (n >= LiczbaSkladow()) return false;
      }
    }
    TTrain& s2 = FSklady[n];
    s2.Predkosc = Zbliz(s2.Predkosc, 0, HamowanieBezPradu * dt / 1000.0f);
    return false;
  }

  float a, ft;
  if ((v0 >= 0.0f && t < v0) || (v0 <= 0.0f && t > v0)) {
    a = 0.7f;
    ft = 0;
  } else {
    double mL = 0, mS = 0, P = 0;
    for (size_t k = 0; k < s.OsiePojazdow.size() && k < s.RodzajePojazdow.size(); ++k) {
      const double osie = s.OsiePojazdow[k];
      const uint8_t rodzaj = s.RodzajePojazdow[k];
      const bool zdef = k < s.Pojazdy.size() && Zdefektowany(s.Pojazdy[k]);
      const bool lokomotywa = rodzaj == 1 && s.Stan == 2;
      if (lokomotywa || rodzaj == 2) {
        mL += std::max(std::min((osie - 1.5) * 40.0, 120.0), 20.0);
      } else {
        mS += 10.0 * osie;
        continue;
      }
      if (lokomotywa) {
        double p = osie <= 6 ? (std::max(std::min((osie - 1.5) * 1000.0, 5000.0), 500.0) - 500.0) / 2 + 500.0
                             : 1000.0;
        P += zdef ? p / 20.0 : p;
      } else if (podPradem) {
        double p = osie < 7 ? std::max(500.0, std::min(5000.0, (osie + 2) * 500.0)) : 1000.0;
        P += zdef ? p / 20.0 : p;
      }
    }
    const double v = std::fabs(v0) / 3.6;
    double Ft = std::min((100 + v) * (9.81 * mL * 0.15) / (50 + v), P / (v + 1));
    const double Fo = ((v / 30) * (v / 30) * 0.8 + 0.5) * static_cast<double>(s.Osie.size());
    double acc = std::max(Ft - Fo, 0.0) / (mL + mS + 1);
    if (acc >= 1.0) {
      acc = 1.0;
      Ft = mL + mS + 1 + Fo;
    }
    if (Debugmode) {
      const std::string linia = "P=" + LiczbaNaTekst(P, 4) + " mL=" + LiczbaNaTekst(mL, 4) +
                                " mS=" + LiczbaNaTekst(mS, 4) + " Ft=" + LiczbaNaTekst(Ft, 4) +
                                " Fo=" + LiczbaNaTekst(Fo, 4) + " a=" + LiczbaNaTekst(acc, 4);
      s.LinieDebug.push_back(linia.size() <= DlugoscNazwy ? linia
                                                         : ObetnijZnaki(linia, DlugoscNazwy));
    }
    a = static_cast<float>(acc);
    ft = static_cast<float>(Ft);
    if (ft != 0.0f && v0 != t) {
      if (!s.WRozruchu) {
        Rozruch(n, s.Stan == 3, ft, static_cast<float>(mL + mS));
        if (n >= LiczbaSkladow()) return true;
      }
      TTrain& s2 = FSklady[n];
      s2.Predkosc = Zbliz(s2.Predkosc, t, 3.6f * a * dt / 1000.0f);
      return true;
    }
  }
  TTrain& s2 = FSklady[n];
  s2.Predkosc = Zbliz(s2.Predkosc, t, 3.6f * a * dt / 1000.0f);
  return false;
}

void TSRK::OznaczGranice(TTrain& s) {
  const TOs& a = s.Osie.front();
  const TOs& b = s.Osie.back();
  const float v = s.Predkosc;
  auto naGranicy = [&](const TOs& os) {
    return os.Rodzaj == 1 && os.Element < FTory.size() && FTory[os.Element].Dodatek == 1;
  };
  // An axle runs out over its boundary track when it moves towards the track's end.
  auto wyjezdza = [&](const TOs& os) {
    return naGranicy(os) && ((os.Odwrotnie && v < 0.0f) || (!os.Odwrotnie && v > 0.0f));
  };
  const bool pierwsza = wyjezdza(a);
  if (!pierwsza && !wyjezdza(b)) return;
  const uint16_t tor = pierwsza ? a.Element : b.Element;
  int32_t g = -1;
  for (size_t i = 0; i < FGranice.size(); ++i)
    if (FGranice[i].Tor == tor) g = static_cast<int32_t>(i);
  if (g < 0) return;
  const TGranica& gr = FGranice[g];
  auto stoiNa = [&](const TOs& os) { return os.Rodzaj == 1 && os.Element == gr.Tor; };
  if (gr.Polaczenie != -1) {
    if (stoiNa(a) && !a.Odwrotnie && v > 0.0f) {
      s.Granica = static_cast<uint16_t>(g);
      s.OdlegloscWGranicy = a.T * FTory[gr.Tor].Dlugosc;
    } else if (stoiNa(b) && b.Odwrotnie && v < 0.0f) {
      s.Granica = static_cast<uint16_t>(g);
      s.OdlegloscWGranicy = b.T * FTory[gr.Tor].Dlugosc;
    }
  } else if (stoiNa(a) && stoiNa(b)) {
    s.Granica = static_cast<uint16_t>(g);
  }
}

void TSRK::Rozruch(int32_t n, bool e, float f, float m) {
  if (n < 0 || n >= LiczbaSkladow()) return;
  bool wygas = false, defekt = false;
  if (OnRozruch && !SkladUkryty(n)) {
    OnRozruch(this, n, e, f, m, wygas, defekt);
    if (n >= LiczbaSkladow()) return;
  }
  TTrain& s = FSklady[n];
  if (defekt) {
    std::vector<size_t> napedowe;
    for (size_t k = 0; k < s.RodzajePojazdow.size() && k < s.Pojazdy.size(); ++k)
      if (s.RodzajePojazdow[k] != 0) napedowe.push_back(k);
    if (!napedowe.empty()) {
      const size_t k = napedowe[static_cast<size_t>(Random(static_cast<int32_t>(napedowe.size())))];
      std::string& nazwa = s.Pojazdy[k];
      if (!Zdefektowany(nazwa)) {
        const size_t p = nazwa.find_first_of("[|");
        const std::string glowa = p == std::string::npos ? nazwa : nazwa.substr(0, p);
        const std::string ogon = p == std::string::npos ? std::string() : nazwa.substr(p);
        nazwa = ObetnijZnaki(glowa + Defekt + ogon, DlugoscNazwy);
      }
      // With no sound driving vehicle left the driver stops the train as on the radio command
      // "Stój", without a read-back.
      bool sprawny = false;
      for (size_t k : napedowe) sprawny = sprawny || !Zdefektowany(s.Pojazdy[k]);
      if (!sprawny) D2Stoj(n, false);
    }
    s.OdlDefekt = static_cast<uint16_t>(Random(10000) + 10000);
  }
  if (wygas && e) {
    // A tripped supply: a track circuit next to the place under most of the train's driving
    // vehicles flickers once.
    std::vector<int32_t> liczniki(FTory.size() * 2, 0);
    size_t os = 0;
    for (size_t k = 0; k < s.OsiePojazdow.size(); ++k) {
      const size_t koniec = std::min(s.Osie.size(), os + s.OsiePojazdow[k]);
      if (k < s.RodzajePojazdow.size() && s.RodzajePojazdow[k] == 2)
        for (size_t j = os; j < koniec; ++j) {
          const TOs& a = s.Osie[j];
          if (a.Rodzaj == 1 && a.Element < FTory.size())
            ++liczniki[a.Element * 2 + (a.T < 0.5f ? 0 : 1)];
        }
      os = koniec;
    }
    int32_t najlepszy = -1, wybrany = -1;
    for (size_t i = 0; i < liczniki.size(); ++i)
      if (liczniki[i] > najlepszy) {
        najlepszy = liczniki[i];
        wybrany = static_cast<int32_t>(i);
      }
    if (wybrany < 0 || najlepszy == 0) return;
    int32_t tor = wybrany / 2;
    const int16_t izStart = FTory[tor].Izolacja;
    float px = wybrany % 2 == 0 ? FTory[tor].X0 : FTory[tor].X3;
    float py = wybrany % 2 == 0 ? FTory[tor].Y0 : FTory[tor].Y3;
    // The next track from the point, and one more when it is still the same circuit.
    auto nastepny = [&](int32_t obecny) {
      for (size_t j = 0; j < FTory.size(); ++j) {
        if (static_cast<int32_t>(j) == obecny) continue;
        const TOdcinek& o = FTory[j];
        if (o.X0 == px && o.Y0 == py) {
          px = o.X3;
          py = o.Y3;
          return static_cast<int32_t>(j);
        }
        if (o.X3 == px && o.Y3 == py) {
          px = o.X0;
          py = o.Y0;
          return static_cast<int32_t>(j);
        }
      }
      return -1;
    };
    int32_t dalej = nastepny(tor);
    if (dalej >= 0 && FTory[dalej].Izolacja == izStart) {
      tor = dalej;
      dalej = nastepny(tor);
    }
    if (dalej < 0) return;
    const int16_t iz = FTory[dalej].Izolacja;
    if (iz == izStart || iz < 0 || iz >= static_cast<int32_t>(FIzolacje.size())) return;
    if (FIzolacje[iz].Migotanie == 0) {
      FIzolacje[iz].Migotanie = static_cast<uint16_t>(Random(4000) + 1000);
      FIzolacje[iz].KoniecPoZwolnieniu = true;
    }
  }
}

}  // namespace lumo
