// The debug view of the crossing keeper: one column per barrier group with its tracks, then the
// two lists of expected trains, then the queue of pending actions. Read-only.
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Liczby.h"
#include "posts/TPostD.h"

namespace lumo {

namespace {

constexpr int SzerokoscKolumny = 128;
constexpr int WysokoscWiersza = 270;

constexpr TKolor KolorCzerwony = KolorRGB(255, 0, 0);
constexpr TKolor KolorSrebrny = KolorRGB(192, 192, 192);
constexpr TKolor KolorLimonkowy = KolorRGB(0, 255, 0);
constexpr TKolor KolorZolty = KolorRGB(255, 255, 0);

// Joins without a trailing comma: 3 and 5 give "3,5", and an empty list gives an empty text.
std::string Zlacz(const std::vector<int32_t>& lista) {
  std::string w;
  for (size_t i = 0; i < lista.size(); ++i) w += (i ? "," : "") + std::to_string(lista[i]);
  return w;
}

// The three lists of groups may differ in length, while the view runs over the longest; a group
// that a shorter list lacks shows as empty.
std::string ZlaczGrupe(const std::vector<std::vector<int32_t>>& grupy, size_t g) {
  return g < grupy.size() ? Zlacz(grupy[g]) : "";
}

// A filled shape in a colour of its own; the brush colour is given back afterwards.
template <typename F>
void WKolorze(ICanvas& k, TKolor kolor, F rysuj) {
  const TPedzel stary = k.Pedzel();
  TPedzel b = stary;
  b.kolor = kolor;
  b.pelny = true;
  k.UstawPedzel(b);
  rysuj();
  k.UstawPedzel(stary);
}

// A small light signal: a mast with a round head, as a six-point outline.
void Semafor(ICanvas& k, int x, int y) {
  k.Wielokat({{x, y + 7}, {x, y + 3}, {x + 2, y}, {x + 5, y}, {x + 7, y + 3}, {x + 7, y + 7}});
}

// Where the next column goes.
struct TUklad {
  // Places columns from left to right and starts a new row when the next would not fit. With a
  // width of 400, Dalej compares it with 256, 384 and then 512, so three columns stand at x = -10,
  // 118 and 246 before y grows by 270. Below 256 each column gets a row of its own.
  int indeks = 0, y = 20;
  int X() const { return SzerokoscKolumny * indeks - 10; }
  void Dalej(int szerokosc) {
    ++indeks;
    if (szerokosc < (indeks + 1) * SzerokoscKolumny) {
      indeks = 0;
      y += WysokoscWiersza;
    }
  }
};

}  // namespace

void TPostD::RysujStan(ICanvas& k, const std::string& napis) const {
  // Title.
  TCzcionka f = k.Czcionka();
  f.pogrubiona = true;
  k.UstawCzcionke(f);
  k.Tekst(5, 5, napis);
  // Measured while the font is still bold, so that the normal text after the title starts exactly
  // where it ends.
  const int xPo = 5 + k.SzerokoscTekstu(napis);
  f.pogrubiona = false;
  k.UstawCzcionke(f);
  std::string tytul = " (" + NazwiskoDyzurnego() + ")";
  // -2 is the idle telephone line, which is not worth showing; other values are its state or
  // countdown.
  if (FKoniec != -2) tytul += " FKoniec=" + std::to_string(FKoniec);
  k.Tekst(xPo, 5, tytul);

  TUklad u;
  // The barrier groups.
  for (size_t g = 0; g < FLPoc.size(); ++g) {
    // The first column has x = -10, so its text begins at 5, in line with the title.
    const int x = u.X(), y = u.y, xt = x + 15;
    k.Tekst(xt, y + 2, "przejazd " + std::to_string(g + 1));
    k.Tekst(xt, y + 32, "RgL: " + ZlaczGrupe(FRogatkiL, g));
    k.Tekst(xt, y + 47, "RgP: " + ZlaczGrupe(FRogatkiP, g));
    k.Tekst(xt, y + 62, "SygnD: " + ZlaczGrupe(FSygnD, g));
    // Counts from 10000 up carry a marker: 10002 is written "2z" and 10000 itself "0z".
    k.Tekst(xt, y + 92, FLPoc[g] >= 10000 ? "LPoc: " + std::to_string(FLPoc[g] - 10000) + "z"
                                          : "LPoc: " + std::to_string(FLPoc[g]));
    WKolorze(k, FStanRg[g] != 0 ? KolorCzerwony : KolorSrebrny, [&] { k.Prostokat(x + 63, y + 95, x + 70, y + 102); });
    k.Tekst(xt, y + 107, "Stan: " + std::to_string(FStanRg[g]));
    for (size_t i = 0; i < ListaTorow.size(); ++i) {
      const TTorD& t = ListaTorow[i];
      const int yt = y + 137 + 15 * static_cast<int>(i);
      std::string linia = "tor " + t.Nazwa + " [" + std::to_string(i) + "]";
      if (t.TZP) linia += " TZP";
      if (t.R2K) linia += " R2K";
      if (t.ZMK) linia += " ZMK";
      if (t.SKP) linia += " SKP";
      k.Tekst(xt, yt, linia);
      // Every group's column lists all tracks, but the signals are drawn only in the column of
      // group NumGl and only for tracks that have them.
      if (static_cast<int32_t>(g) != NumGl || !t.SemOds) continue;
      const int yk = y + 140 + 15 * static_cast<int>(i);
      // StanSemOds is 1 while the signal is given for direction P and 255 for direction N, so at
      // most one of the two heads is lit.
      WKolorze(k, t.StanSemOds == 1 ? KolorLimonkowy : KolorSrebrny, [&] { Semafor(k, x + 95, yk); });
      WKolorze(k, t.StanSemOds == 255 ? KolorLimonkowy : KolorSrebrny, [&] { Semafor(k, x + 105, yk); });
      WKolorze(k, t.TZP ? KolorZolty : KolorSrebrny, [&] { k.Prostokat(x + 83, yk, x + 90, yk + 7); });
    }
    u.Dalej(k.Szerokosc());
  }

  // The two lists.
  {
    const int xt = u.X() + 15, y = u.y;
    auto rekord = [](const TPocD& r) {
      // Times are raw milliseconds; a t of -1 or -2 is a stage of the train's passage, not a time.
      return r.Numer + " tor " + std::to_string(r.Tor) + " t=" + std::to_string(r.CzasDojazdu) +
             " coz=" + std::to_string(r.CzasCoZ);
    };
    k.Tekst(xt, y + 2, "--> kierunek P");
    for (size_t i = 0; i < FListaP.size(); ++i)
      k.Tekst(xt, y + 2 + 15 * static_cast<int>(i + 2), rekord(FListaP[i]));
    // Leaves one blank row between the lists: two P trains take rows 2 and 3, so this heading goes
    // to row 5 and its first train to row 7.
    const int wierszN = static_cast<int>(FListaP.size()) + 3;
    k.Tekst(xt, y + 2 + 15 * wierszN, "<-- kierunek N");
    for (size_t i = 0; i < FListaN.size(); ++i)
      k.Tekst(xt, y + 2 + 15 * (wierszN + static_cast<int>(i) + 2), rekord(FListaN[i]));
    u.Dalej(k.Szerokosc());
  }

  // The queue.
  const int xt = u.X() + 15, y = u.y;
  k.Tekst(xt, y + 2, "zdarzenia");
  for (size_t i = 0; i < FZdarzenia.size(); ++i) {
    const TZdarzenieD& z = FZdarzenia[i];
    // The delay is turned from milliseconds into seconds. S2 is not shown, so two entries
    // differing only in it look alike.
    k.Tekst(xt, y + 2 + 15 * static_cast<int>(i + 2),
            "m=" + std::to_string(z.Rodzaj) + " t=" + std::to_string(Round(z.Opoznienie / 1000.0)) +
                "s n=" + z.S1);
  }
}

}  // namespace lumo
