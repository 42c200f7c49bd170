// Trains: the body along the axles with the couplings between vehicles, the head and tail lamps,
// the vehicles' names and the train's label.
#include <algorithm>
#include <cmath>

#include "planview/Kolory.h"
#include "planview/Rysowanie.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// Unit vector along the heading, with the angle in radians, so a factor applied to it is a
// distance in world units.
TPunktPlanu Wzdluz(const TOs& os) { return {std::cos(os.KatRysunku), std::sin(os.KatRysunku)}; }
// To the right of the heading: (cos(t - pi/2), sin(t - pi/2)).
TPunktPlanu wPrawo(const TOs& os) { return {std::sin(os.KatRysunku), -std::cos(os.KatRysunku)}; }
// Moves from the axle by k world units along v, which has to be a unit vector for that to hold; a
// negative k goes the opposite way, as RysujSkladPudlo uses to reach the left side.
TPunktPlanu Przesun(const TOs& os, TPunktPlanu v, double k) { return {os.X + v.x * k, os.Y + v.y * k}; }
TPunktPlanu Srodek(TPunktPlanu a, TPunktPlanu b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

bool Zawiera(const std::string& s, const char* co) { return s.find(co) != std::string::npos; }

// Works on its own copy and cuts from the first occurrence of the marker to the end, marker
// included; text without the marker comes back whole.
std::string ObetnijOd(std::string s, const char* znacznik) {
  const size_t p = s.find(znacznik);
  if (p != std::string::npos) s.erase(p);
  return s;
}

std::string Liczba(double x) { return LiczbaNaTekst(x, 4); }
std::string Calkowita(double x) { return std::to_string(Round(x)); }

// The long label of a train in debug drawing.
std::string OpisDebug(const TTrain& s, int i) {
  std::string t = "[" + std::to_string(i) + "] " + s.Nazwa + " mode=" + std::to_string(s.Stan);
  t += " v=" + Calkowita(s.Predkosc);
  // The rounded values are compared, so the target appears only when it would read differently:
  // 39.8 against 40.2 prints just 40.
  if (Round(s.Predkosc) != Round(s.PredkoscZadana)) t += "->" + Calkowita(s.PredkoscZadana);
  // -1 stands for no deferred speed. The remaining time is whole seconds cut down, so 2500 prints
  // as 2.
  if (s.CzasOdroczenia != -1)
    t += " (" + Calkowita(s.PredkoscOdroczona) + " za " + std::to_string(s.CzasOdroczenia / 1000) + ")";
  t += " km=" + LiczbaNaTekst(s.Kilometr, 2);
  // Only the exact end values get a letter; a ramp still on its way between -3000 and 3000 prints
  // dots.
  t += s.RampaGotowosci == 3000 ? " tryb=M" : s.RampaGotowosci == -3000 ? " tryb=P" : " tryb=...";
  // A train record has no driver-present flag: the byte after the derailed flag is the shunting
  // flag, and "M"/"P" name shunting and train working as "tryb=" does beside it.
  t += s.Manewr ? " (M)" : " (P)";
  if (std::abs(s.RampaKierunku) >= 3000) t += s.RampaKierunku > 0 ? " kier=1" : " kier=-1";
  else t += " kier=0";
  // Counts seconds above 15000 and stops at zero: 20000 prints 5, while 15000 and anything below
  // prints 0.
  t += " akt=" + std::to_string(std::max(0, s.CzasAktywnosci - 15000) / 1000);
  if (!s.Dozwolone.empty()) t += " minS1=" + s.Dozwolone;
  t += " prf=" + std::to_string(int(s.KierunekJazdy));
  if (s.BlokadaManewrowa != 0) t += " mstop=" + std::to_string(s.BlokadaManewrowa);
  if (s.BlokadaSygnalowa != 0) t += " pstop=" + std::to_string(s.BlokadaSygnalowa);
  if (s.Ogr20W5) t += " sz20";
  if (s.UwagaW5) t += " minW5";
  if (s.MinalSBL) t += " minsbl";
  if (s.NaSygnaleRozkazu != 0) t += " stopr=" + std::to_string(s.NaSygnaleRozkazu);
  if (s.Oczekiwanie != "none") t += " \"" + s.Oczekiwanie + "\"";
  if (s.GotowDoOdjazdu) t += " gotow";
  if (!s.DozwoloneNowe.empty()) t += " RozS=" + s.DozwoloneNowe;
  if (s.OdlRozkazu != 0) t += " rcount=" + std::to_string(s.OdlRozkazu);
  if (s.OdlNakazu != 0) t += " nakazj=" + std::to_string(s.OdlNakazu);
  if (s.OdlDyktowania != 0) t += " dykt=" + std::to_string(s.OdlDyktowania);
  if (s.OdlPotwRadio != 0) t += " confr=" + std::to_string(s.OdlPotwRadio);
  // One limit at most is printed, the first that applies in this order, so a numeric limit hides
  // the flags tested after it.
  if (s.LimitPredkosci != 0) t += " vmax=" + Calkowita(s.LimitPredkosci);
  else if (s.Ogr20) t += " vmax=20 (na zaj.)";
  else if (s.ZwolnienieOgr30) t += " (vmax=30) (na zaj.)";
  else if (s.Ogr30) t += " vmax=30 (na zaj.)";
  if (!s.Ograniczenia.empty()) {
    std::string l;
    for (const TOgraniczenie& o : s.Ograniczenia)
      l += Liczba(o.Od) + "->" + Liczba(o.Do) + (o.CzoloTylko ? " v=-" : " v=") + Liczba(o.Predkosc) + ", ";
    // Each entry ends in a comma and a space, and the last pair is cut off here. The test for an
    // empty list keeps size() - 2 from wrapping below zero.
    t += " RozO=[" + l.substr(0, l.size() - 2) + "]";
  }
  if (!s.Polecenia.empty()) {
    std::string l;
    for (const TPolecenie& p : s.Polecenia)
      l += Liczba(p.Znacznik) + " t=" + Liczba(p.Minuty) + " v=" + Liczba(p.Wartosc) + ", ";
    t += " post=[" + l.substr(0, l.size() - 2) + "]";
  }
  return t;
}

}  // namespace

// Builds the body as one closed polygon, down the right side from front to rear and back up the
// left, then draws a line across it at each coupling. The train must have at least one axle, since
// front() and back() are read without a test.
void RysujSkladPudlo(TWidokPlanu& w, const TSRK& srk, int i) {
  using namespace KoloryPlanu;
  const TTrain& s = srk.FSklady[i];
  const auto& osie = s.Osie;
  const size_t n = osie.size();
  std::vector<TPunkt> obrys;
  // One point per axle on each side plus two corners at each end: 8 axles give 20 points.
  obrys.reserve(2 * n + 4);
  auto dodaj = [&](TPunktPlanu p) { obrys.push_back({TWidokPlanu::Px(w.EkranX(p.x)), TWidokPlanu::Px(w.EkranY(p.y))}); };
  auto dodajWPrawo = [&](const TOs& os, double wzdluz, double wBok) {
    const TPunktPlanu h = Wzdluz(os), r = wPrawo(os);
    dodaj({os.X + h.x * wzdluz + r.x * wBok, os.Y + h.y * wzdluz + r.y * wBok});
  };
  // 3 units wide, 2.5 beyond the end axles, following every bend of the track.
  dodajWPrawo(osie.front(), 2.5, 1.5);
  for (size_t k = 0; k < n; ++k) dodajWPrawo(osie[k], 0, 1.5);
  dodajWPrawo(osie.back(), -2.5, 1.5);
  dodajWPrawo(osie.back(), -2.5, -1.5);
  // The left side has to run from rear to front, or the outline would cross itself. The test comes
  // before the decrement, so the unsigned index handles axle 0 and then stops.
  for (size_t k = n; k-- > 0;) dodajWPrawo(osie[k], 0, -1.5);
  dodajWPrawo(osie.front(), 2.5, -1.5);
  w.KolorPiora(s.Wykolejony ? Czerwien : Czarny);
  w.KolorPedzla(Pudlo);
  w.Bmp.Wielokat(obrys);

  w.KolorPiora(s.Wykolejony ? JasnaCzerwien : Ciemny);
  w.KolorPedzla(Bialy);
  // Running count of axles up to and including vehicle v, so the coupling behind it lies between
  // axles c - 1 and c. With 4 axles on the first vehicle that is between osie[3] and osie[4].
  size_t c = 0;
  for (size_t v = 0; v + 1 < s.Pojazdy.size() && v < s.OsiePojazdow.size(); ++v) {
    c += s.OsiePojazdow[v];
    // Both neighbours must exist: c = 0 would make c - 1 wrap, and c = n has no axle behind it.
    if (c < 1 || c >= n) break;
    const TOs& a = osie[c - 1];
    const TOs& b = osie[c];
    // Joins the midpoints of the left and right body edges between the two axles, so the line
    // meets the outline on a curve too.
    w.Kreska(Srodek(Przesun(a, wPrawo(a), -1.5), Przesun(b, wPrawo(b), -1.5)),
             Srodek(Przesun(a, wPrawo(a), 1.5), Przesun(b, wPrawo(b), 1.5)));
    // The sign tells the operation: above zero uncoupling, below zero coupling, zero nothing in
    // progress.
    if (w.Skala > 4 && v < s.CzasyOdprzegu.size() && s.CzasyOdprzegu[v] != 0) {
      w.RozmiarCzcionki(7);
      const std::string t = s.CzasyOdprzegu[v] > 0 ? "rozłączanie..." : "łączenie...";
      const TPunktPlanu m{(a.X + b.X) / 2.0, (a.Y + b.Y) / 2.0};
      w.Tekst(w.EkranX(m.x) - w.SzerokoscTekstu(t) / 2, w.EkranY(m.y) - w.WysokoscTekstu(t) / 2, t);
      // Puts the size back to 8, so that the 7 does not carry over into text drawn later.
      w.RozmiarCzcionki(8);
    }
  }
}

// Works out the four lamps without drawing. The ready ramp selects the case, the direction ramp
// the end, and the wagon rule comes last because it overrides both. An early return leaves the
// lamps at their initial value.
TLampySkladu LampySkladu(const TTrain& s) {
  TLampySkladu l{};
  if (s.Stan < 2 || s.CzasAktywnosci <= 9000 || s.Pojazdy.empty()) return l;
  // The names are references into l, so assigning to them fills the result.
  auto& [fr, fl, rr, rl] = l;  // front/rear, right/left
  const int R = s.RampaGotowosci, D = s.RampaKierunku;
  const std::string& pierwszy = s.Pojazdy.front();
  const std::string& ostatni = s.Pojazdy.back();
  // Ready values from -1000 to 1000 match neither branch, and a driven train whose direction lies
  // within that range gets no lamps either.
  if (R < -1000) {  // driven
    if (D > 1000) {
      fr = fl = TLampaSkladu::Biala;
      rr = rl = TLampaSkladu::Czerwona;
      if (s.BezUwagiW5) fl = TLampaSkladu::Czerwona;
    } else if (D < -1000) {
      fr = fl = TLampaSkladu::Czerwona;
      rr = rl = TLampaSkladu::Biala;
      // The mirror of the forward case: when running backwards, the train's rear right lamp is on
      // the left of the movement.
      if (s.BezUwagiW5) rr = TLampaSkladu::Czerwona;
    }
  } else if (R > 1000) {  // the driver rests: white lamps at the cab ends only
    const bool wzglednie = std::abs(D) > 1000;
    constexpr TLampaSkladu Biala = TLampaSkladu::Biala;
    // The direction decides which marker is looked for first, which matters only for a name
    // holding both. "[1k]" is not found inside "[-1k]", so the two tests stay distinct. Without a
    // marker the ramp must exceed 1000 in size: at D = -2000 the left lamps light, at D = 0 none
    // do.
    if (D < 0) {
      if (Zawiera(pierwszy, "[1k]")) fr = Biala;
      else if (Zawiera(pierwszy, "[-1k]")) fl = Biala;
      else if (wzglednie) fl = Biala;
      if (Zawiera(ostatni, "[1k]")) rr = Biala;
      else if (Zawiera(ostatni, "[-1k]")) rl = Biala;
      else if (wzglednie) rl = Biala;
    } else {
      if (Zawiera(pierwszy, "[-1k]")) fl = Biala;
      else if (Zawiera(pierwszy, "[1k]")) fr = Biala;
      else if (wzglednie) fr = Biala;
      if (Zawiera(ostatni, "[-1k]")) rl = Biala;
      else if (Zawiera(ostatni, "[1k]")) rr = Biala;
      else if (wzglednie) rr = Biala;
    }
  }
  // A wagon at an end shows no lamps, unless both its lamps are red.
  constexpr TLampaSkladu Czerwona = TLampaSkladu::Czerwona, Zgaszona = TLampaSkladu::Zgaszona;
  if (!s.RodzajePojazdow.empty()) {
    // Kind 0 is a wagon. One red lamp beside a white one is not enough, so such a pair goes out as
    // a whole.
    if (s.RodzajePojazdow.front() == 0 && !(fr == Czerwona && fl == Czerwona)) fr = fl = Zgaszona;
    if (s.RodzajePojazdow.back() == 0 && !(rr == Czerwona && rl == Czerwona)) rr = rl = Zgaszona;
  }
  return l;
}

void RysujSkladLampy(TWidokPlanu& w, const TSRK& srk, int i) {
  using namespace KoloryPlanu;
  const TTrain& s = srk.FSklady[i];
  const auto [fr, fl, rr, rl] = LampySkladu(s);
  const double sk = w.Skala;
  // Places a lamp p units along and q units across from the axle, turned with its heading; an
  // unlit lamp draws nothing.
  auto lampa = [&](TLampaSkladu l, const TOs& os, double p, double q) {
    if (l == TLampaSkladu::Zgaszona) return;
    if (l == TLampaSkladu::Biala) {
      w.KolorPedzla(LampaBiala);
      w.KolorPiora(LampaBialaObwodka);
    } else {
      w.KolorPedzla(Czerwien);
      w.KolorPiora(Czerwien);
    }
    const double x = double(w.EkranXObr(os.X, os.Y, os.KatRysunku, p, q));
    const double y = double(w.EkranYObr(os.X, os.Y, os.KatRysunku, p, q));
    // The radius is a third of a world unit. The right and bottom edges are rounded up: at scale 6
    // and x = 10 the ellipse spans 8 to 12.
    w.Elipsa(Round(x - sk / 3), Round(y - sk / 3), int64_t(std::ceil(x + sk / 3)), int64_t(std::ceil(y + sk / 3)));
  };
  // 2.5 puts the lamps on the end edge of the body drawn by RysujSkladPudlo, and 0.75 halfway
  // between its centre line and its side.
  lampa(fr, s.Osie.front(), 2.5, 0.75);
  lampa(fl, s.Osie.front(), 2.5, -0.75);
  lampa(rr, s.Osie.back(), -2.5, 0.75);
  lampa(rl, s.Osie.back(), -2.5, -0.75);
}

// Vehicle names need a scale above 3 and the train's label one above 1; debug mode draws both at
// any scale. The train must have at least one axle.
void RysujSkladNapisy(TWidokPlanu& w, const TSRK& srk, int i) {
  const TTrain& s = srk.FSklady[i];
  const auto& osie = s.Osie;
  const int n = int(osie.size());
  w.KolorPedzla(KoloryPlanu::Bialy);
  if (w.Skala > 3 || w.Debugmode) {
    int c = 0;
    for (size_t v = 0; v < s.Pojazdy.size() && v < s.OsiePojazdow.size(); ++v) {
      const int k = s.OsiePojazdow[v];
      c += k;
      std::string t;
      if (w.Debugmode) {
        // A vehicle without a recorded kind gets -1, which prints as "typ=?".
        const int rodzaj = v < s.RodzajePojazdow.size() ? s.RodzajePojazdow[v] : -1;
        t = "[" + std::to_string(v) + "] " + s.Pojazdy[v] +
            (rodzaj == 0 ? " typ=W" : rodzaj == 1 ? " typ=NE" : rodzaj == 2 ? " typ=E" : " typ=?");
      } else {
        t = ObetnijOd(ObetnijOd(ObetnijOd(TSRK::NazwaPojazdu(s.Pojazdy[v]), "[vm="), "[1k]"), "[-1k]");
      }
      // The vehicle's axles are c - k to c - 1, and this is their middle index. With c = 8 and k =
      // 4 it is 5.5, so the name goes between axles 5 and 6; with c = 3 and k = 3 it is 1 and both
      // indices are axle 1.
      const double srodek = (2.0 * c - 1 - k) / 2.0;
      const int a = int(std::floor(srodek)), b = int(std::ceil(srodek));
      // Skips a vehicle whose middle falls off the axle list, such as a first vehicle with no
      // axles, where the middle is -0.5 and a becomes -1.
      if (a < 0 || b >= n) continue;
      w.Etykieta(w.EkranX((double(osie[a].X) + osie[b].X) / 2), w.EkranY((double(osie[a].Y) + osie[b].Y) / 2), t);
    }
  }
  if (w.Skala > 1 || w.Debugmode) {
    // The middle axle, or the one nearer the front when the count is even: index 3 of 8.
    const TOs& os = osie[(n - 1) / 2];
    const int64_t x = w.EkranX(os.X), y = w.EkranY(os.Y);
    const std::string t = w.Debugmode ? OpisDebug(s, i) : s.Nazwa;
    // Clears half the body's width, which grows with the scale, plus a fixed 14 pixels: 20 pixels
    // above the axle at scale 4.
    w.Tekst(x - w.SzerokoscTekstu(t) / 2, y - Round(1.5 * w.Skala) - 14, t);
    if (w.Debugmode)
      for (size_t j = 0; j < s.LinieDebug.size(); ++j) w.Tekst(x - 20, y + 10 + 15 * int64_t(j), s.LinieDebug[j]);
  }
}

}  // namespace lumo
