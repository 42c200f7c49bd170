// What a driver does at the moment his leading axle passes a sign or a signal: he takes the speed
// the aspect or the sign gives, stops hard after a signal at stop passed without permission, uses
// up the permissions that covered the signal, starts a delayed change of speed after a "wW5" sign
// and reports a signal he found dark.
#include <climits>
#include <cmath>

#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

using TSigRec = TSRK::TSigRec;

// An item at tPunktu is passed by a move from t by dT (curve parameter): it lies in [t, t + dT)
// moving with t, or in [t + dT, t) moving against it.
bool Mijany(float tPunktu, float t, float dT) {
  return (tPunktu >= t && tPunktu < t + dT) || (tPunktu < t && t + dT <= tPunktu);
}

bool NaLiscie(const std::string& nazwa, const std::string& lista) {
  if (nazwa.empty()) return false;
  return (',' + lista + ',').find(',' + nazwa + ',') != std::string::npos;
}

// Deletes the name from the comma list (its characters only) and closes up the empty place; a
// list left with no name becomes empty.
void UsunZListy(std::string& lista, const std::string& nazwa) {
  const std::string obwiedziona = ',' + lista + ',';
  const size_t p = obwiedziona.find(',' + nazwa + ',');
  if (p == std::string::npos) return;
  lista.erase(p, nazwa.size());  // the name starts at p + 1 in the wrapped list, at p in the list
  for (size_t q; (q = lista.find(",,")) != std::string::npos;) lista.erase(q, 1);
  if (lista == ",") lista.clear();
}

bool Aspekt(int32_t k) { return k >= 0 && k <= 360; }

// ---------------------------------------------------------------- the driver's reactions to one item

// A speed aspect passed. True when the driver takes it as any other item: a stop he may pass, the
// signal he shunts by, or while he has been told to stand.
bool NaAspekt(TTrain& s, const std::string& nm, int32_t c, bool manewru) {
  s.Odstep = Random(7000) + 1000;
  if (!s.Ogr20W5 && s.LimitPredkosci != 0.0f) {
    s.LimitPredkosci = 0;
    if (std::fabs(s.PredkoscZadana) == 20.0f) s.PredkoscZadana *= 2.0f;
  }
  if (nm != "SBL") s.OdlJazdyNaSz = 0;  // the substitute-signal permission is used up
  if ((c == 0 && manewru && nm != "wD1") || (c == 0 && NaLiscie(nm, s.Dozwolone)) ||
      s.PredkoscZadana == 0.0f)
    return true;
  s.Manewr = false;
  s.CzasOdroczenia = -1;
  s.PredkoscOdroczona = 0;
  if (c == 0) {
    // A signal at stop passed without permission: an emergency stop and a penalty.
    s.OdlHamowania = 60000;
    s.CzasKary = 10000;
  }
  if (s.Predkosc > 0.0f) s.PredkoscZadana = static_cast<float>(c);
  else if (s.Predkosc < 0.0f) s.PredkoscZadana = -static_cast<float>(c);
  s.StojPrzedW4 = 0;
  s.Ogr20W5 = 0;
  if (s.ZwolnienieOgr30) {
    s.Ogr30 = 0;
    s.ZwolnienieOgr30 = 0;
  }
  return false;
}

// Any other item: an automatic block signal at stop, a speed limit, the end of shunting, the
// start of a conditional restriction.
void NaZnak(TTrain& s, const std::string& nm, int32_t c, float p1, bool manewru) {
  if (c == 400 && nm == "SBL" && !s.CzekaPrzedSBL && !NaLiscie("SBL", s.Dozwolone)) {
    // An automatic block signal at stop passed without permission.
    s.OdlHamowania = 60000;
    s.CzasKary = 10000;
    s.CzasOdroczenia = -1;
    s.PredkoscOdroczona = 0;
    s.PredkoscZadana = 0;
  } else if (c >= 401 && c <= 760 && s.PredkoscZadana != 0.0f) {
    float v = static_cast<float>(c - 400);
    if (s.Manewr) v = std::min(v, 20.0f);
    s.CzasOdroczenia = -1;
    s.PredkoscOdroczona = 0;
    s.PredkoscZadana = (s.PredkoscZadana > 0.0f ? 1.0f : -1.0f) * v;
  } else if (c == 800 && s.Manewr && !(nm == "wW5" && s.UwagaW5)) {
    if (!manewru) {
      s.CzasOdroczenia = -1;
      s.PredkoscOdroczona = 0;
      s.PredkoscZadana = 0;
    }
  }
  if (c == 380) UstawBit(s.MaskaSygnalow, static_cast<int>(Round(p1)));
}

// What an item passed ends: a conditional restriction, the signal shunted by, the notice of a
// "wW5", the wait before an automatic block signal or a stopping point.
void KoniecOczekiwan(TTrain& s, const std::string& nm, int32_t c, float p1, float p2, bool manewru) {
  if (c == 370 && BitUstawiony(s.MaskaSygnalow, static_cast<int>(Round(p1)))) {
    KasujBit(s.MaskaSygnalow, static_cast<int>(Round(p1)));
    s.PredkoscZadana = s.Predkosc > 0.0f ? p2 : -p2;
  }
  if ((c == 0 || (c == 800 && nm != "wW5")) && manewru) s.SygnalManewru.clear();
  if (c == 800 && nm == "wW5") s.UwagaW5 = 0;
  if (nm == "owW5") {
    if (s.BezUwagiW5) s.Odstep = -1000 - Random(7000);
    if (s.ZwolnienieOgr30) {
      s.Ogr30 = 0;
      s.ZwolnienieOgr30 = 0;
    }
  }
  if (nm == "SBL") s.CzekaPrzedSBL = 0;
  if (c == 400 && nm == "wW4") s.StojPrzedW4 = 0;
}

// Permissions used up.
void ZuzyteZezwolenia(TTrain& s, const std::string& nm, int32_t c) {
  if (nm != "SBL" && NaLiscie(nm, s.Dozwolone)) {
    UsunZListy(s.Dozwolone, nm);
  } else if (NaLiscie("SBL", s.Dozwolone)) {
    // "SBL" covers the automatic block signals up to the next other proceed aspect.
    if (nm == "SBL") {
      s.MinalSBL = 1;
    } else if (c >= 1 && c <= 359 && s.MinalSBL) {
      UsunZListy(s.Dozwolone, "SBL");
      s.MinalSBL = 0;
    }
  }
}

// After a "wW5" of a speed the train keeps its speed until its rear (less 150 m) has passed it.
void ZmianaZaW5(TTrain& s, const std::string& nm, int32_t c, float p1) {
  if (!(c == 800 && nm == "wW5" && !s.Manewr && p1 != 0.0f && s.PredkoscZadana != 0.0f)) return;
  s.PredkoscWarunkowa = s.PredkoscZadana;
  if (s.Predkosc > 0.0f) s.PredkoscPoCzasie = p1;
  else if (s.Predkosc < 0.0f) s.PredkoscPoCzasie = -p1;
  // (A train creeping over the sign would wait longer than the countdown can hold.)
  const double droga = std::max(5.0 * s.Osie.size() - 150.0, 0.0);
  const double v = std::fabs(s.Predkosc);
  const double ms = droga == 0.0 ? 0.0 : v > 0.0 ? droga * 3600.0 / v : INT32_MAX;
  s.CzasPredkosci = static_cast<int32_t>(std::min<double>(Round(ms), INT32_MAX));
}

}  // namespace

void TSRK::MinieteSygnaly(int32_t n, int32_t tor, float t, float d, float l) {
  if (n < 0 || n >= LiczbaSkladow() || tor < 0 || tor >= static_cast<int32_t>(FTory.size())) return;
  const TUrzadzeniaToru& tu = UrzadzeniaToru(static_cast<uint16_t>(tor));
  if (tu.Wskazniki.empty() && tu.SygnalyKs.empty() && tu.SygnalySw.empty() &&
      FWskazniki.size() == FWskaznikiStale)
    return;
  TSigRec r;
  if (!ZbierzMiniete(n, tor, t, d, l, r)) return;
  for (size_t i = 0; i < r.Liczba(); ++i) {
    TTrain& s = FSklady[n];
    const int32_t c = r.Kody[i];
    const std::string& nm = r.Nazwy[i];
    const bool manewru = !s.SygnalManewru.empty() && RowneBezWielkosci(nm, s.SygnalManewru);
    if (c == 0 || c == 400) s.PoRozkazie = 0;
    if (c == 390) s.Pomin390 = 0;
    if (!Aspekt(c) || NaAspekt(s, nm, c, manewru)) NaZnak(s, nm, c, r.Wartosci1[i], manewru);
    KoniecOczekiwan(s, nm, c, r.Wartosci1[i], r.Wartosci2[i], manewru);
    ZuzyteZezwolenia(s, nm, c);
    ZmianaZaW5(s, nm, c, r.Wartosci1[i]);
  }
}

bool TSRK::ZbierzMiniete(int32_t n, int32_t tor, float t, float d, float l, TSigRec& r) {
  // The move in curve parameter; on a track of no length every item is passed at once.
  const float dT = l > 0.0f ? d / l : (d > 0.0f ? 2.0f : (d < 0.0f ? -2.0f : 0.0f));
  // The move runs along an item that stands for the direction of growing t when d > 0.
  auto wzdluz = [d](bool odwrotnie) { return (d < 0.0f) == odwrotnie; };

  // The signs, signals and "D1" signs of this track only, in table order.
  const TUrzadzeniaToru& tu = UrzadzeniaToru(static_cast<uint16_t>(tor));
  const size_t nw = tu.Wskazniki.size(), stale = FWskaznikiStale;
  for (size_t q = 0, koniec = nw + (FWskazniki.size() - stale); q < koniec; ++q) {
    const TWskaznik& w = q < nw ? FWskazniki[tu.Wskazniki[q]] : FWskazniki[stale + (q - nw)];
    if (w.Tor != tor || !Mijany(w.T, t, dT)) continue;
    const int32_t kod = w.Kod == 65535 ? TSigRec::Brak : w.Kod;
    if (!wzdluz(w.Odwrotnie)) {
      // Seen from behind only the end of a conditional restriction and the "wW5" count.
      if (w.Nazwa == "wW5") {
        r.Dodaj("owW5", TSigRec::Brak, 0, -1.0f, -1.0f);
        continue;
      }
      if (kod != 370) continue;
    }
    r.Dodaj(w.Nazwa, kod, 0, w.Wartosc, w.Wartosc2);
  }
  for (const uint32_t j : tu.SygnalyKs) {
    const int32_t i = static_cast<int32_t>(j);
    const TSygnalKs& s = FSygnalyKs[i];
    if (s.Tor != tor || !Mijany(s.T, t, dT) || !wzdluz(s.Odwrotnie)) continue;
    r.Dodaj(s.Nazwa, KodSygnaluKs(i), 0, ZastepczyKs(i) ? 1.0f : 0.0f, std::fabs(s.P2));
  }
  // A handler of a dark signal's report may change the tables: the list is fetched anew for
  // each signal.
  for (size_t q = 0; q < UrzadzeniaToru(static_cast<uint16_t>(tor)).SygnalySw.size(); ++q) {
    const int32_t i =
        static_cast<int32_t>(UrzadzeniaToru(static_cast<uint16_t>(tor)).SygnalySw[q]);
    const TSygnalSw& s = FSygnalySw[i];
    if (s.Tor != tor || !Mijany(s.T, t, dT) || !wzdluz(s.Odwrotnie)) continue;
    const bool sbl = s.Typ >= 10 && s.Typ <= 17;
    const bool toP = s.Typ == 61 || s.Typ == 62 || s.Typ == 71 || s.Typ == 72;
    const float w1 = ZastepczySw(i) ? 1.0f : (toP ? s.Wysokosc : 0.0f);
    r.Dodaj(sbl ? std::string("SBL") : s.Nazwa, KodSygnaluSw(i), 0, w1, std::fabs(s.Predkosc));
    // A dark signal passed: the driver reports it.
    const TTrain& sk = FSklady[n];
    const std::string lista = sk.Dozwolone + "," + sk.DozwoloneNowe;
    const bool rodzina = (s.Typ >= 10 && s.Typ <= 17) || (s.Typ >= 30 && s.Typ <= 37) ||
                         (s.Typ >= 40 && s.Typ <= 47);
    if (OnCiemny && !sk.Manewr && s.Nazwa != sk.Opis4 && !NaLiscie(s.Nazwa, lista) &&
        !(sbl && NaLiscie("SBL", lista)) && rodzina && CiemnySw(i)) {
      const std::string nazwa = s.Nazwa;
      OnCiemny(this, n, nazwa);
      if (n >= LiczbaSkladow()) return false;
    }
  }
  return true;
}

}  // namespace lumo
