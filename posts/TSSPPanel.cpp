// The debug view of a TSSP: the state line, the faults, the timers and a sketch of the crossing
// with its road signals, bell and per track the request and the sensor sections.
#include <string>

#include "platform/Canvas.h"
#include "posts/TSSP.h"

namespace lumo {

namespace {

constexpr TKolor KolorCzerwony = KolorRGB(255, 0, 0);
constexpr TKolor KolorCzarny = KolorRGB(0, 0, 0);
constexpr TKolor KolorSrebrny = KolorRGB(192, 192, 192);
constexpr TKolor KolorPomaranczowy = KolorRGB(255, 160, 0);

// The sketch: the sensor sections of a track start here, each this wide.
constexpr int SekcjeX = 40, SekcjaSzer = 25;
// Where each track's row stands (track 1 lower, as its caption).
constexpr int WierszToru[2] = {95, 80};

void Lampka(ICanvas& k, int x, int y, bool zapalona) {
  k.UstawPioro({KolorCzarny});
  k.UstawPedzel({zapalona ? KolorCzerwony : KolorSrebrny});
  k.Elipsa(x - 4, y - 4, x + 5, y + 5);
}

void Kolor(ICanvas& k, TKolor c) {
  TCzcionka f = k.Czcionka();
  f.kolor = c;
  k.UstawCzcionke(f);
  k.UstawPioro({c});
}

std::string TekstOsi(int32_t n) { return n == TSSP::OsieNiewazne ? "ust." : std::to_string(n); }

}  // namespace

void TSSP::RysujStan(ICanvas& k, const std::string& napis1) const {
  k.UstawTloTekstu(true);
  TCzcionka f = k.Czcionka();
  f.pogrubiona = true;
  k.UstawCzcionke(f);
  k.Tekst(5, 5, napis1);
  f.pogrubiona = false;
  k.UstawCzcionke(f);

  std::string stan = Ostrzeganie() ? "ostrzeganie" : "oczekiwanie";
  if (Zamykanie()) stan += ", -> zmk.";
  if (Otwieranie()) stan += ", -> otw.";
  if (Zamkniety()) stan += ", zmk.";
  k.Tekst(77, 5, stan);

  std::string usterki;
  if (Ust1) usterki += "usterka kat. 1";
  if (Ust2) usterki += "usterka kat. 2";
  if (!UstSDA.empty() || !UstSDB.empty()) usterki += ", sd: " + UstSDA + ";" + UstSDB;
  if (!UstRg.empty()) usterki += ", rg: " + UstRg;
  if (!UstCt.empty()) usterki += ", ct: " + UstCt;
  if (!UstToPb.empty() || !UstToPp.empty()) usterki += ", top: " + UstToPb + ";" + UstToPp;
  if (usterki.rfind(",", 0) == 0) usterki.erase(0, 2);
  if (!usterki.empty()) {
    Kolor(k, KolorCzerwony);
    k.Tekst(5, 20, usterki);
    Kolor(k, KolorCzarny);
  }

  k.Tekst(5, 35, "lnzmkp=" + std::to_string(ZmkP));
  k.Tekst(5, 50, "lnzmkl=" + std::to_string(ZmkL));
  k.Tekst(65, 35, "lnotwp=" + std::to_string(OtwP));
  k.Tekst(65, 50, "lnotwl=" + std::to_string(OtwL));
  k.Tekst(125, 35, "lnzgsg=" + std::to_string(ZgasSygn));
  if (Dzwonek) k.Tekst(125, 50, "dzw");

  const bool dwaTory = !Czujniki2.empty();
  if (dwaTory) k.Tekst(5, WierszToru[1], "tor 2");
  k.Tekst(5, WierszToru[0], "tor 1");
  if (Typ == TypLiczenieOsi) {
    for (int i = 0; i < (dwaTory ? 2 : 1); ++i) {
      const auto& o = Tory[i].Osie;
      k.Tekst(120, WierszToru[i], "l.osi: " + TekstOsi(o[0]) + "," + TekstOsi(o[1]) + "," + TekstOsi(o[2]));
    }
  }

  // The sketch: the road crossing the tracks between the middle section's halves, its signals
  // and bell above, and per track its request lamp and its three sensor sections.
  const int drogaX = SekcjeX + SekcjaSzer + SekcjaSzer / 2;
  k.UstawPioro({KolorSrebrny});
  k.Linia(drogaX - 3, 66, drogaX - 3, 112);
  k.Linia(drogaX + 3, 66, drogaX + 3, 112);
  Lampka(k, drogaX - 10, 70, Ostrzeganie());
  Lampka(k, drogaX + 10, 70, Ostrzeganie());
  Lampka(k, drogaX + 25, 70, Dzwonek != 0);
  for (int i = 0; i < (dwaTory ? 2 : 1); ++i) {
    const TTorSSP& t = Tory[i];
    const int y = WierszToru[i] + 6;
    Lampka(k, SekcjeX - 6, y, t.w != 0);
    for (int s = 0; s < 3; ++s) {
      const bool zajeta = Typ == TypLiczenieOsi ? t.Osie[s] > 0 : t.Czujnik[s] > 0;
      const bool usterka = t.UstCz[s] != 0;
      k.UstawPioro({KolorCzarny});
      k.UstawPedzel({usterka ? KolorCzerwony : (zajeta ? KolorPomaranczowy : KolorSrebrny)});
      const int x = SekcjeX + s * SekcjaSzer;
      k.Prostokat(x, y - 2, x + SekcjaSzer - 2, y + 3);
    }
  }
  k.UstawPioro({KolorCzarny});
  k.UstawPedzel({KolorRGB(255, 255, 255)});
}

}  // namespace lumo
