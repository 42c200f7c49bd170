// The dispatcher's radio commands to drivers (and the train menu's). A command never moves a
// train by itself: it sets the driver's deferred speed and command flags, and the countdowns after
// which the reaction pass makes him answer; the driving pass does the rest.
#include <algorithm>
#include <cmath>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

using TSigRec = TSRK::TSigRec;

// The longest a 16-bit countdown can hold; a shorter wait than asked is better than a wrap.
uint16_t Slowo(int32_t ms) { return static_cast<uint16_t>(std::clamp(ms, 0, 65535)); }

// The added commas make the match whole-name: "A1" is not found in "A12,B". An empty name is
// refused first, because it would match any two adjacent commas.
bool NaLiscie(const std::string& nazwa, const std::string& lista) {
  if (nazwa.empty()) return false;
  return (',' + lista + ',').find(',' + nazwa + ',') != std::string::npos;
}

float Znak(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// The nearest item of these names within zasieg metres, or none.
bool JestWZasiegu(const TSigRec& r, float zasieg, bool teZMaszynista) {
  // Only a yes or no is returned, the limit itself included. "TRN" always counts, "TRNA" only when
  // teZMaszynista is set.
  for (size_t i = 0; i < r.Liczba(); ++i)
    if ((r.Nazwy[i] == "TRN" || (teZMaszynista && r.Nazwy[i] == "TRNA")) &&
        r.Odleglosci[i] <= zasieg)
      return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- shared steps

TTrain* TSRK::SkladPolecenia(int32_t n, bool tezWykolejony) {
  // Gate for the commands: a null result means the command is dropped. It accepts any index, so a
  // negative lookup result can be passed straight in. Because trains without axles are refused,
  // callers may use Osie.front() and Osie.back() unchecked.
  if (n < 0 || n >= LiczbaSkladow()) return nullptr;
  TTrain& s = FSklady[n];
  if (s.Stan < 2 || s.Osie.empty() || (s.Wykolejony && !tezWykolejony)) return nullptr;
  return &s;
}

// Tells on which side of the train a point lies: 1 ahead, -1 behind, 0 when there is no driving
// vehicle to measure from. Callers use the result as the sign of the speed.
int32_t TSRK::StronaPunktu(const TTrain& s, float x, float y) const {
  // The reference point and heading: the means over the driving vehicles of each one's middle
  // and of the heading of its middle axle.
  double sx = 0, sy = 0, sc = 0, ss = 0;
  int ile = 0;
  size_t pierwsza = 0;
  for (size_t k = 0; k < s.OsiePojazdow.size(); ++k) {
    // Axles are stored in one row for the whole train, so each vehicle's share is found by adding
    // up the counts; the minimum stops a count from running past the end.
    const size_t koniec = std::min(s.Osie.size(), pierwsza + s.OsiePojazdow[k]);
    if (k < s.RodzajePojazdow.size() && s.RodzajePojazdow[k] != 0 && koniec > pierwsza) {
      const size_t c = koniec - pierwsza;
      // With an even count these are the two middle axles (1 and 2 of four); with an odd count
      // both are the same one (1 of three).
      const TOs& a = s.Osie[pierwsza + (c - 1) / 2];
      const TOs& b = s.Osie[pierwsza + c / 2];
      sx += (a.X + b.X) / 2.0;
      sy += (a.Y + b.Y) / 2.0;
      sc += std::cos(b.Kat);
      ss += std::sin(b.Kat);
      ++ile;
    }
    pierwsza = koniec;
  }
  if (ile == 0) return 0;
  const double dx = x - sx / ile, dy = y - sy / ile;
  // The small addition prevents a division by zero when the point coincides with the reference
  // point; that case then comes out as ahead.
  const double d = std::hypot(dx, dy) + 0.001;
  const double ux = dx / d - sc / ile, uy = dy / d - ss / ile;
  // Compares the unit vector to the point with the heading. The length of their difference is 0
  // for straight ahead, the square root of 2 at a right angle and 2 for straight behind, so the
  // limit separates front from back.
  return std::hypot(ux, uy) >= std::sqrt(2.0) ? -1 : 1;
}

void TSRK::UsunAktywnePostoje(TTrain& s) {
  // Removal copies the last entry into the gap, so the order of Polecenia is not kept. Going from
  // the end means the entry moved in has already been checked.
  for (size_t i = s.Polecenia.size(); i-- > 0;)
    if (s.Polecenia[i].Wartosc != 0.0f) {
      s.Polecenia[i] = s.Polecenia.back();
      s.Polecenia.pop_back();
    }
}

void TSRK::Spojrzenie(const TTrain& s, int d, float zasieg, TSigRec& r) const {
  // d = 1: ahead of the first axle; d = -1: behind the last axle.
  const TOs& os = d == 1 ? s.Osie.front() : s.Osie.back();
  // An axle set the other way round on its track flips the scan, and so does looking from the
  // rear: for a normal axle it is false at the front and true at the back, for a reversed one the
  // opposite.
  const bool wstecz = os.Odwrotnie != (d == -1);
  SkanujDroge(r, os.Rodzaj, 0, zasieg, os.T, os.Element, wstecz, false, false, false);
}

// ---------------------------------------------------------------- commands by radio number

void TSRK::OdnowCzasyMaszynistow() {
  for (int32_t n = 0; n < LiczbaSkladow(); ++n) {
    TTrain& s = FSklady[n];
    // Unlike the commands below, this pass does not leave out derailed trains.
    if (s.Stan < 2 || SkladUkryty(n)) continue;
    s.CzasOdroczenia = Random(2000) + 3000;
    s.PredkoscOdroczona = 0;
    s.OdlHamowania = 45000;
    s.CzasKary = 10000;
    // Only moving trains get this countdown, spread at random so that they do not all report at
    // once.
    if (s.Predkosc != 0.0f) s.OdlZglosStop = Slowo(Random(15000) + 1000);
  }
}

void TSRK::Wywolaj(const std::string& numer) {
  if (TTrain* s = SkladPolecenia(ZnajdzSkladRadio(numer), false))
    s->OdlZglosRadio = Slowo(Random(4000) + 4000);
}

void TSRK::ZapowiedzRozkaz(const std::string& numer) {
  // The value is negative on purpose: it marks a dictation as announced, and CzekaNaDyktowanie
  // turns it into a real wait once the order arrives.
  if (TTrain* s = SkladPolecenia(ZnajdzSkladRadio(numer), false))
    s->OdlDyktowania = -10000 - Random(5000);
}

void TSRK::JazdaNaSz(const std::string& numer) {
  if (TTrain* s = SkladPolecenia(ZnajdzSkladRadio(numer), false)) {
    s->OdlPotwRadio = Slowo(Random(2000) + 4000);
    // Counted on from the confirmation, so the driver answers at least 2 seconds before this
    // countdown ends.
    s->OdlJazdyNaSz = Slowo(s->OdlPotwRadio + 2000 + Random(1000));
  }
}

void TSRK::WjazdPodany(const std::string& numer) {
  if (TTrain* s = SkladPolecenia(ZnajdzSkladRadio(numer), false))
    s->OdlPotwRadio = Slowo(Random(4000) + 4000);
}

// ---------------------------------------------------------------- go

void TSRK::Rd1NakazJazdy(int32_t n, bool potwierdz, float v, float x, float y) {
  TTrain* s = SkladPolecenia(n, false);
  if (!s) return;
  // Cleared before the branches, so a command to go scheduled by an order cannot follow this one.
  s->OdlNakazu = 0;
  if (s->OdlRozkazu < 0) {
    // The order that waited for this signal starts its countdown; nothing else changes.
    s->OdlRozkazu = -s->OdlRozkazu;
    return;
  }
  const int32_t strona = StronaPunktu(*s, x, y);
  if (strona == 0) return;
  // The sign carries the direction: v = 40 with the point behind the train gives -40.
  s->PredkoscOdroczona = strona * v;
  // Only a train that stands and has no set speed may change direction at once.
  if (s->Predkosc == 0.0f && s->PredkoscZadana == 0.0f) s->KierunekJazdy = static_cast<int8_t>(strona);
  s->Manewr = false;
  s->CzasOdroczenia = Random(2000) + 6000;
  s->RuszSygnal = 1;
  s->CzasKary = -15000;
  if (s->OdlDyktowania == -1) s->OdlDyktowania = 0;
  // CzasOdroczenia is set first because the reply is timed from it: it comes at least 1 second
  // before the deferred speed takes effect.
  if (potwierdz) s->OdlPotwRadio = Slowo(s->CzasOdroczenia - 1000 - Random(2000));
  UsunAktywnePostoje(*s);
}

// Has no reference point, so it finds the direction itself: from the deferred speed, then the set
// speed, then the signals beyond both ends, and last the driving axles.
void TSRK::NakazJazdy(int32_t n, bool potwierdz, float v) {
  TTrain* s = SkladPolecenia(n, false);
  if (!s) return;
  const float av = std::fabs(v);
  s->OdlNakazu = 0;
  // Releases a held order as Rd1NakazJazdy does, but continues to the confirmation at the end.
  if (s->OdlRozkazu < 0) {
    s->OdlRozkazu = -s->OdlRozkazu;
  } else {
    if (s->PredkoscOdroczona != 0.0f) {
      // The speed is only ever raised and its direction kept: -20 with v = 40 becomes -40, while
      // 60 stays 60.
      if (std::fabs(s->PredkoscOdroczona) < av) s->PredkoscOdroczona = s->PredkoscOdroczona > 0.0f ? av : -av;
    } else if (s->PredkoscZadana != 0.0f) {
      if (std::fabs(s->PredkoscZadana) < av) s->PredkoscOdroczona = s->PredkoscZadana > 0.0f ? av : -av;
    } else {
      // The direction by the line ahead of either end: the way towards a proceed aspect with no
      // stop before it, else the way with the longer free run.
      const std::string dozwolone = s->Dozwolone + "," + s->DozwoloneNowe;
      const int32_t osie = static_cast<int32_t>(s->Osie.size());
      // Looks out from one end of the train and reports the distance to the nearest stop and to
      // the nearest proceed aspect, the latter 0 when there is none before the stop.
      auto patrz = [&](int d, float& stop, float& jazda) {
        const TOs& os = d == 1 ? s->Osie.front() : s->Osie.back();
        const bool wstecz = os.Odwrotnie != (d == -1);
        const float zasieg = std::min(30.0f, RozstawOsi * osie);
        TSigRec r;
        // The first scan runs the opposite way, back along the train itself, for at most 30 m.
        // What is kept from it is set to distance 1, so a signal the end has just passed ranks as
        // right next to it.
        SkanujDroge(r, os.Rodzaj, 0, zasieg, os.T, os.Element, !wstecz, false, true, false);
        for (size_t i = 0; i < r.Liczba(); ++i) {
          const std::string& nm = r.Nazwy[i];
          if (r.Odleglosci[i] > zasieg || nm == "TRN" || nm == "TRNA" || nm == "ENDTR" || nm == "WK")
            r.Kody[i] = TSigRec::Brak;
          r.Odleglosci[i] = 1.0f;
        }
        SkanujDroge(r, os.Rodzaj, 0, 5000.0f, os.T, os.Element, wstecz, false, false, false);
        // The proceed default is the larger one, so when nothing is found it exceeds the stop and
        // is zeroed below. A stop at 300 with a proceed at 800 also gives 0; a proceed at 800 with
        // a stop at 1200 stays 800.
        stop = 5000.0f;
        jazda = 6000.0f;
        for (size_t i = 0; i < r.Liczba(); ++i) {
          int32_t k = r.Kody[i];
          const std::string& nm = r.Nazwy[i];
          if (k == TSigRec::Brak) continue;
          // A signal the driver has leave to pass counts as proceed even when it shows stop. SBL
          // is left out of this rule.
          if (nm != "SBL" && NaLiscie(nm, dozwolone)) k = 40;
          if (k == 0 || nm == "WK") stop = std::min(stop, r.Odleglosci[i]);
          else if (k >= 1 && k <= 359) jazda = std::min(jazda, r.Odleglosci[i]);
        }
        if (jazda > stop) jazda = 0.0f;
      };
      float s1, p1, s2, p2;
      patrz(1, s1, p1);
      patrz(-1, s2, p2);
      float w = 0.0f;
      // A train (not a shunting movement) that has its direction turns only towards a proceed
      // aspect: the longer free run alone would send one standing at, or just past, a signal at
      // stop back the way it came at 40 km/h, with no route and no signal behind it.
      const bool pociag = !s->Manewr && s->KierunekJazdy != 0;
      // With proceed aspects at both ends the present direction is kept; without one, the end
      // whose aspect is farther off is chosen: 200 ahead and 900 behind gives -av.
      if (p1 > 0.0f && p2 > 0.0f) w = s->KierunekJazdy != 0 ? s->KierunekJazdy * av : (p1 <= p2 ? -av : av);
      else if (p1 > 0.0f) w = av;
      else if (p2 > 0.0f) w = -av;
      else if (pociag) w = s->KierunekJazdy * av;
      else if (s1 > 2 * s2 && s2 < 1000.0f) w = av;
      else if (s2 > 2 * s1 && s1 < 1000.0f) w = -av;
      if (w == 0.0f) {
        if (!s->Manewr && s->KierunekJazdy != 0) {
          w = s->KierunekJazdy * av;
        } else {
          // The end with more driving axles leads.
          auto napedowe = [&](bool odPrzodu) {
            // Adds up axles from one end until the first vehicle that is not a driving one. Two
            // four-axle driving vehicles ahead of wagons give 8 from the front and 0 from the
            // rear, so the front leads.
            int32_t suma = 0;
            const size_t m = s->OsiePojazdow.size();
            for (size_t j = 0; j < m; ++j) {
              const size_t k = odPrzodu ? j : m - 1 - j;
              if (k >= s->RodzajePojazdow.size() || s->RodzajePojazdow[k] == 0) break;
              suma += s->OsiePojazdow[k];
            }
            return suma;
          };
          const int32_t przod = napedowe(true), tyl = napedowe(false);
          if (przod > tyl) w = av;
          else if (tyl > przod) w = -av;
          else if (s->KierunekJazdy != 0) w = s->KierunekJazdy * av;
          else w = s1 <= s2 ? -av : av;
        }
      }
      s->PredkoscOdroczona = w;
    }
    s->Manewr = false;
    s->Pomin390 = 1;
    // The speed is still 0 when the set speed was already high enough; then no reaction time is
    // started and the train goes on as it was.
    if (s->PredkoscOdroczona != 0.0f) {
      s->CzasOdroczenia = Random(2000) + 6000;
      if (s->Predkosc == 0.0f && s->PredkoscZadana == 0.0f)
        s->KierunekJazdy = static_cast<int8_t>(Znak(s->PredkoscOdroczona));
    }
    s->CzasKary = -15000;
    UsunAktywnePostoje(*s);
  }
  // After releasing a held order CzasOdroczenia was not renewed and may be small or spent; the
  // floor of 6000 keeps the reply at least about 3 seconds away.
  if (potwierdz) s->OdlPotwRadio = Slowo(std::max(s->CzasOdroczenia, 6000) - 1000 - Random(2000));
}

// ---------------------------------------------------------------- stop

void TSRK::StojRadiowe(int32_t n, bool potwierdz, int32_t reakcja, int32_t rozrzutPotwierdzenia) {
  // The one command that also accepts a derailed train.
  TTrain* s = SkladPolecenia(n, true);
  if (!s) return;
  s->CzasOdroczenia = reakcja;
  s->SygnalManewru.clear();
  // The stop is a deferred speed of zero, which takes effect when reakcja has run out.
  s->PredkoscOdroczona = 0;
  s->CzasKary = 1000;
  if (potwierdz) s->OdlPotwRadio = Slowo(Random(rozrzutPotwierdzenia) + 3000);
}

// Differs from Rm4Stoj only in timing: the driver reacts after 3 to 5 seconds here and after 1 to
// 2 there.
void TSRK::D2Stoj(int32_t n, bool potwierdz) { StojRadiowe(n, potwierdz, Random(2000) + 3000, 2000); }

void TSRK::Rm4Stoj(int32_t n, bool potwierdz) { StojRadiowe(n, potwierdz, Random(1000) + 1000, 1000); }

// ---------------------------------------------------------------- shunting

void TSRK::RuchManewrowyDoPunktu(int32_t n, bool potwierdz, float x, float y, float kierunek) {
  TTrain* s = SkladPolecenia(n, false);
  if (!s) return;
  const int32_t strona = StronaPunktu(*s, x, y);
  if (strona == 0) return;
  s->Manewr = true;
  s->CzasOdroczenia = Random(2000) + 4000;
  // kierunek is 1 for towards the point and -1 for away from it. With the point behind (strona -1)
  // and "away" the product is +20, so the train moves forward.
  s->PredkoscOdroczona = kierunek * static_cast<float>(strona) * 20.0f;
  s->RuszManewr = 1;
  s->StojPrzedW5 = 1;
  if (s->Predkosc == 0.0f && s->PredkoscZadana == 0.0f)
    s->KierunekJazdy = static_cast<int8_t>(Znak(s->PredkoscOdroczona));
  s->CzasKary = -15000;
  if (potwierdz) s->OdlPotwRadio = Slowo(s->CzasOdroczenia - Random(1000));
  UsunAktywnePostoje(*s);
}

void TSRK::Rm1DoMnie(int32_t n, bool potwierdz, float x, float y) {
  RuchManewrowyDoPunktu(n, potwierdz, x, y, 1.0f);
}

void TSRK::Rm2OdeMnie(int32_t n, bool potwierdz, float x, float y) {
  RuchManewrowyDoPunktu(n, potwierdz, x, y, -1.0f);
}

void TSRK::Rm3Zwolnij(int32_t n, bool potwierdz) {
  TTrain* s = SkladPolecenia(n, false);
  // Ignored unless the train is already shunting.
  if (!s || !s->Manewr) return;
  s->CzasOdroczenia = Random(1000) + 1000;
  // Halving keeps the sign, so the direction stays: -20 becomes -10.
  s->PredkoscOdroczona = s->PredkoscZadana / 2.0f;
  if (potwierdz) s->OdlPotwRadio = Slowo(Random(1000) + 3000);
}

void TSRK::Rm5Odrzucic(int32_t n, bool potwierdz) {
  TTrain* s = SkladPolecenia(n, false);
  if (!s) return;
  // The front is tried before the rear, and the first end with a "TRN" within 10 m decides the
  // direction. If neither has one, only the active stops are removed.
  for (const int d : {1, -1}) {
    TSigRec r;
    Spojrzenie(*s, d, 10.0f, r);
    if (!JestWZasiegu(r, 10.0f, false)) continue;
    s->Manewr = true;
    s->FlagaOdrzuc = 1;
    s->CzasOdroczenia = Random(1000) + 1000;
    s->PredkoscOdroczona = d * 20.0f;
    s->CzasKary = -15000;
    if (potwierdz) s->OdlPotwRadio = Slowo(Random(1000) + 3000);
    break;
  }
  UsunAktywnePostoje(*s);
}

void TSRK::Rm6Docisnac(int32_t n, bool potwierdz, float x, float y) {
  TTrain* s = SkladPolecenia(n, false);
  // Written as a negated comparison so that a speed that is not a number is refused too.
  if (!s || !(std::fabs(s->PredkoscZadana) < 6.0f)) return;
  const int32_t strona = StronaPunktu(*s, x, y);
  if (strona == 0) return;
  // Towards the point first, then the other way.
  for (const int d : {strona, -strona}) {
    TSigRec r;
    Spojrzenie(*s, d, 30.0f, r);
    // Unlike in Rm5Odrzucic, "TRNA" also counts. When nothing stands within 30 m on either side,
    // the train is left unchanged and no confirmation is given.
    if (!JestWZasiegu(r, 30.0f, true)) continue;
    s->FlagaDocisnij = 1;
    s->CzasOdroczenia = Random(1000) + 1000;
    s->PredkoscOdroczona = d * 5.0f;
    s->CzasKary = -15000;
    if (potwierdz) s->OdlPotwRadio = Slowo(Random(1000) + 3000);
    return;
  }
}

void TSRK::RozkazSDalej(int32_t n, bool powrot, bool potwierdz, float minuty, float km) {
  TTrain* s = SkladPolecenia(n, false);
  if (!s) return;
  // The sign of the minutes carries the return flag: 10 minutes with powrot is stored as -10.
  s->Polecenia.push_back({km, powrot ? -minuty : minuty, 0.0f});
  if (potwierdz) s->OdlPotwRadio = Slowo(Random(2000) + 8000);
}

void TSRK::ManewrZaS1Ms1(int32_t n, const std::string& sygnal, bool potwierdz) {
  TTrain* s = SkladPolecenia(n, false);
  if (!s) return;
  // Only the signal name and the shunting mode are set, no speed. A radio stop or OdwolajPolecenia
  // clears the name again.
  s->SygnalManewru = ObetnijZnaki(sygnal, 64);
  s->Manewr = true;
  s->CzasKary = -5000;
  if (potwierdz) s->OdlPotwRadio = Slowo(Random(1000) + 3000);
}

void TSRK::ManewrZaW5(int32_t n, const std::string& km, bool potwierdz) {
  TTrain* s = SkladPolecenia(n, false);
  if (!s) return;
  s->UwagaW5 = 1;
  s->Manewr = true;
  s->CzasKary = -15000;
  // The kilometre is optional: if it is empty or unreadable, the W5 flag and the shunting mode
  // still apply and only the restriction is left out.
  if (!km.empty() && JestLiczba(km)) {
    const float k = CzytajLiczbe(km);
    // Start and end are the same kilometre. The entry bypasses CzytajOgraniczenia, so its zero is
    // not raised to 1.
    s->Ograniczenia.push_back({k, k, 0.0f, 1, 0, 0});
  }
  if (potwierdz) s->OdlPotwRadio = Slowo(Random(1000) + 3000);
}

// Withdraws everything orders and commands have left pending. The deferred and set speeds and the
// shunting mode are not touched, so this does not stop a train; the order numbers in the vehicle
// name stay too.
void TSRK::OdwolajPolecenia(int32_t n, bool potwierdz) {
  TTrain* s = SkladPolecenia(n, false);
  if (!s) return;
  s->SygnalManewru.clear();
  s->Dozwolone.clear();
  s->DozwoloneNowe.clear();
  s->TrescPowtorzenia.clear();
  s->OdlPowtorzRadio = 0;
  // Goes together with clearing DozwoloneNowe: a countdown left running would end with no signals
  // to hand over.
  s->OdlRozkazu = 0;
  s->OdlNakazu = 0;
  s->OdlDyktowania = 0;
  s->OdlJazdyNaSz = 0;
  s->Ograniczenia.clear();
  s->Polecenia.clear();
  s->PoRozkazie = s->UwagaW5 = s->RuszSygnal = s->RuszManewr = s->Pomin390 = 0;
  s->Ogr20 = s->Ogr30 = 0;
  if (potwierdz) s->OdlPotwRadio = Slowo(Random(2000) + 3000);
}

}  // namespace lumo
