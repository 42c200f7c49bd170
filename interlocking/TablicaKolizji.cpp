// The conflict table of the train routes, worked out from the route variants.
#include "interlocking/TablicaKolizji.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "interlocking/SlowaTablic.h"
#include "interlocking/TablicePrzebiegow.h"

namespace lumo::kolizje {

namespace {

using tablice::Slowa;

// What a variant holds, by name: its elements with their positions and its circuits.
struct TZasieg {
  int Trasa = -1;
  std::vector<std::pair<std::string_view, char>> Polozenia;
  std::vector<std::string_view> Obwody;
};

TZasieg Zasieg(const tablice::TWariant& w) {
  TZasieg z;
  z.Trasa = tablice::Trasa(w.Trasa);
  // The last character is the sign and the rest the element, so "9cd+" gives {"9cd", '+'}. The
  // word must not be empty.
  for (std::string_view p : Slowa(w.Polozenia, " ")) z.Polozenia.push_back({p.substr(0, p.size() - 1), p.back()});
  z.Obwody = Slowa(w.Obwody, " ");
  // The approach circuit of an entry: the line the train comes in on.
  for (std::string_view war : Slowa(w.Warunki, ";")) {
    const auto t = Slowa(war, " ");
    // "ItC wolny lub ustawiony" adds ItC; "28cd nie w minusie" also has four words but fails on
    // the second.
    if (t.size() == 4 && t[1] == "wolny" && t[3] == "ustawiony") z.Obwody.push_back(t[0]);
  }
  return z;
}

bool RozneSamePolozenia(const TZasieg& a, const TZasieg& b) {
  for (const auto& [e, p] : a.Polozenia)
    for (const auto& [f, q] : b.Polozenia)
      if (e == f && p != q) return true;
  return false;
}

bool WspolnyObwod(const TZasieg& a, const TZasieg& b) {
  for (std::string_view o : a.Obwody)
    if (std::find(b.Obwody.begin(), b.Obwody.end(), o) != b.Obwody.end()) return true;
  return false;
}

const TPoczatekTrasy& Poczatek(int r) {
  for (const TPoczatekTrasy& p : PoczatkiTras)
    if (tablice::Trasa(p.Trasa) == r) return p;
  // A variant whose route name is unknown (-1) stops here, before that number could index
  // Przebiegi.
  throw std::logic_error("Tablica kolizji: przebieg bez początku.");
}

// The variant runs, the way its route leads, onto the track where route r starts that same way.
bool KonczySie(const TZasieg& v, int r) {
  const TPoczatekTrasy& moj = Poczatek(v.Trasa);
  const TPoczatekTrasy& jego = Poczatek(r);
  if (r == v.Trasa || jego.NaWschod != moj.NaWschod || jego.Tor == moj.Tor) return false;
  // A into track 4 holds It4b, so it ends at K, which also leads east from there, but not at G,
  // which leads west.
  return std::find(v.Obwody.begin(), v.Obwody.end(), jego.Tor) != v.Obwody.end();
}

TTablicaKolizji Oblicz() {
  std::vector<TZasieg> z;
  for (const tablice::TWariant& w : tablice::Warianty) z.push_back(Zasieg(w));
  const size_t n = z.size();
  TTablicaKolizji t;
  t.Kolizja.assign(n, std::vector<TKolizja>(n, TKolizja::Brak));
  t.KonczySieNa.assign(n, {});
  // Filled for all variants before pairs are compared, because the test below reads the rows of
  // both a and b.
  for (size_t v = 0; v < n; ++v) {
    t.Trasa.push_back(z[v].Trasa);
    for (int r = 0; r < 21; ++r) t.KonczySieNa[v][r] = KonczySie(z[v], r);
  }
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b < n; ++b) {
      if (z[a].Trasa == z[b].Trasa) continue;
      TKolizja k = TKolizja::Brak;
      // Positions are tested first, so the follow-on exception excuses shared circuits only. B to
      // F and F to B agree in all points but share Iz2, giving Obwody. W and P share Iz30, yet W
      // ends where P starts, so that circuit does not count.
      if (RozneSamePolozenia(z[a], z[b]))
        k = TKolizja::Polozenia;
      else if (WspolnyObwod(z[a], z[b]) && !t.KonczySieNa[a][z[b].Trasa] && !t.KonczySieNa[b][z[a].Trasa])
        k = TKolizja::Obwody;
      t.Kolizja[a][b] = k;
      if (k != TKolizja::Brak) t.Przebiegi[z[a].Trasa][z[b].Trasa] = true;
    }
  return t;
}

}  // namespace

const TTablicaKolizji& TablicaKolizji() {
  // If Oblicz throws, the static stays unmade and the next call computes again.
  static const TTablicaKolizji t = Oblicz();
  return t;
}

bool WariantyKolidujace(int v1, int v2) {
  const TTablicaKolizji& t = TablicaKolizji();
  const int n = static_cast<int>(t.Trasa.size());
  // A bad index gives the same false as a pair without conflict.
  if (v1 < 0 || v2 < 0 || v1 >= n || v2 >= n) return false;
  return t.Kolizja[v1][v2] != TKolizja::Brak;
}

bool PrzebiegiKolidujace(int r1, int r2) {
  // O has no variants, so its row and column stay false.
  if (r1 < 0 || r2 < 0 || r1 >= 21 || r2 >= 21) return false;
  return TablicaKolizji().Przebiegi[r1][r2];
}

}  // namespace lumo::kolizje
