// The post's debug panel: per track its counters, flags, a small line diagram and its trains; then
// the queue, the waiting and arrived trains and the timetable around now. It only reads the post.
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Canvas.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

constexpr TKolor KSzary = KolorRGB(192, 192, 192);
constexpr TKolor KZolty = KolorRGB(255, 255, 0);
constexpr TKolor KZielony = KolorRGB(0, 255, 0);
constexpr TKolor KCzerwony = KolorRGB(255, 0, 0);
constexpr TKolor KBialy = KolorRGB(255, 255, 255);
constexpr TKolor KCzarny = KolorRGB(0, 0, 0);
constexpr TKolor KNiebieski = KolorRGB(0, 0, 255);
constexpr TKolor KCiemnySzary = KolorRGB(128, 128, 128);

constexpr int SzerokoscKolumny = 128;
constexpr int WysokoscWiersza = 230;
constexpr int Linia = 15;

// Rounds to whole seconds, so a short remaining time can show as 0 while it is still running.
std::string Sekundy(int32_t ms) { return std::to_string(Round(ms / 1000.0)); }
// Scaling by 100 around the rounding keeps hundredths of a minute: 95000 ms is 1.5833 and becomes
// 1.58.
std::string Minuty(int32_t ms) { return LiczbaNaTekst(std::round(ms / 60000.0 * 100.0) / 100.0, 2); }
std::string Kreska(const std::string& s) { return s.empty() ? "-" : s; }

// One indication of the line diagram: its shape relative to the column's corner.
struct TWskaznik {
  // When true, Punkty holds two opposite corners, which Wskaznik reads by index without a check;
  // when false, it holds the polygon's vertices in drawing order.
  bool Prostokat;
  std::vector<TPunkt> Punkty;
};

const TWskaznik KsztaltMO{false, {{19, 158}, {23, 162}, {23, 163}, {20, 163}, {20, 167}, {17, 167},
                                  {17, 163}, {14, 163}, {14, 162}, {18, 158}}};
const TWskaznik KsztaltSZ{true, {{17, 170}, {21, 178}}};
const TWskaznik KsztaltMK{false, {{17, 180}, {20, 180}, {20, 184}, {23, 184}, {23, 185}, {19, 189},
                                  {18, 189}, {14, 185}, {14, 184}, {17, 184}}};
const TWskaznik KsztaltEON{true, {{35, 160}, {45, 164}}};
const TWskaznik KsztaltSemWj{false, {{28, 172}, {37, 172}, {37, 173}, {33, 177}, {32, 177}, {28, 173}}};
const TWskaznik KsztaltUtwWj{false, {{28, 184}, {37, 184}, {37, 185}, {33, 189}, {32, 189}, {28, 185}}};
const TWskaznik KsztaltUtwWyj{false, {{47, 172}, {51, 176}, {51, 177}, {42, 177}, {42, 176}, {46, 172}}};
const TWskaznik KsztaltSemWyj{false, {{47, 184}, {51, 188}, {51, 189}, {42, 189}, {42, 188}, {46, 184}}};

// Keeps the brush, pen and font the canvas had at construction. The helpers build each changed
// tool from these copies, so one helper's colour never carries over into the next, and the
// destructor puts all three back.
class TRysownik {
 public:
  explicit TRysownik(ICanvas& k) : k_(k), pedzel_(k.Pedzel()), pioro_(k.Pioro()), czcionka_(k.Czcionka()) {}
  ~TRysownik() {
    k_.UstawPedzel(pedzel_);
    k_.UstawPioro(pioro_);
    k_.UstawCzcionke(czcionka_);
  }
  // Held by reference and not owned: the canvas must outlive this object, whose destructor still
  // draws on it for the settings.
  ICanvas& k_;

  // The brush in colour c while the shape is painted, then the brush the drawing began with.
  template <typename F>
  void Pedzlem(TKolor c, F&& rysuj) {
    // A copy of the starting brush, so only the colour and the fill differ. Afterwards the
    // starting brush returns, not the one set just before, so a call nested inside rysuj would
    // lose the outer colour.
    TPedzel b = pedzel_;
    b.kolor = c;
    b.pelny = true;
    k_.UstawPedzel(b);
    rysuj();
    k_.UstawPedzel(pedzel_);
  }
  void Lampka(int x, int y, TKolor c) { Pedzlem(c, [&] { k_.Elipsa(x, y, x + 7, y + 7); }); }
  void Wskaznik(int x0, int y0, const TWskaznik& w, bool stan, TKolor c) {
    TPioro p = pioro_;
    p.kolor = KCzarny;
    k_.UstawPioro(p);
    // An indication that is off is grey whatever colour the caller passes; the black outline stays
    // in both states.
    Pedzlem(stan ? c : KSzary, [&] {
      if (w.Prostokat) {
        k_.Prostokat(x0 + w.Punkty[0].x, y0 + w.Punkty[0].y, x0 + w.Punkty[1].x, y0 + w.Punkty[1].y);
      } else {
        std::vector<TPunkt> pkt;
        for (const TPunkt& q : w.Punkty) pkt.push_back({x0 + q.x, y0 + q.y});
        k_.Wielokat(pkt);
      }
    });
    k_.UstawPioro(pioro_);
  }
  // Unlike Pedzlem, this leaves the colour set: the caller must call Czcionka() when its coloured
  // text is done.
  void KolorCzcionki(TKolor c) {
    TCzcionka f = czcionka_;
    f.kolor = c;
    k_.UstawCzcionke(f);
  }
  void Czcionka() { k_.UstawCzcionke(czcionka_); }
  const TPedzel pedzel_;
  const TPioro pioro_;
  const TCzcionka czcionka_;
};

// Whether a line of text starting at y fits above the bottom edge: with a height of 600 the last y
// that passes is 582.
bool Miesci(int y, int h) { return y + 17 < h; }

// Columns of 128 pixels, a new row 230 pixels lower when they no longer fit across.
struct TKolumny {
  int w;
  // The first row starts at 20 to leave room for the heading, which is written at 5.
  int c = 0, y0 = 20;
  void Dalej() {
    ++c;
    // With a width of 400, columns 0 to 2 fit, as 3 * 128 is 384; the fourth would need 512, so it
    // goes to column 0 with y0 moved from 20 to 250. The first column is never tested, so a panel
    // narrower than 128 still gets one column per row.
    if ((c + 1) * SzerokoscKolumny > w) {
      c = 0;
      y0 += WysokoscWiersza;
    }
  }
};

void Naglowek(ICanvas& k, TRysownik& r, const std::string& tytul, const std::string& dopisek) {
  TCzcionka gruba = r.czcionka_;
  gruba.pogrubiona = true;
  k.UstawCzcionke(gruba);
  k.Tekst(5, 5, tytul);
  // Measured before Czcionka() puts the plain font back, while the bold font the title was drawn
  // in is still set.
  const int x = k.SzerokoscTekstu(tytul) + 5;
  r.Czcionka();
  k.Tekst(x, 5, dopisek);
}

// The arrows of the line diagram between the station's end and the post's end.
void Schemat(ICanvas& k, TRysownik& r, int x0, int y0) {
  TPioro p = r.pioro_;
  p.kolor = KCzarny;
  k.UstawPioro(p);
  // The common axis of the arrows. The train numbers KolumnaToru writes start at x0 + 75, clear of
  // the arrowheads, which reach x0 + 68 at most.
  const int a = x0 + 65;
  k.Linia(a, y0 + 130, a, y0 + 120);
  k.Linia(a, y0 + 120, x0 + 62, y0 + 123);
  k.Linia(a, y0 + 120, x0 + 68, y0 + 123);
  k.Lamana({{a, y0 + 135}, {a, y0 + 142}, {x0 + 60, y0 + 142}});
  k.Linia(x0 + 60, y0 + 142, x0 + 63, y0 + 139);
  k.Linia(x0 + 60, y0 + 142, x0 + 63, y0 + 145);
  k.Lamana({{a, y0 + 160}, {a, y0 + 153}, {x0 + 60, y0 + 153}});
  k.Linia(x0 + 60, y0 + 153, x0 + 63, y0 + 156);
  k.Linia(x0 + 60, y0 + 153, x0 + 63, y0 + 150);
  k.Linia(a, y0 + 165, a, y0 + 175);
  k.Linia(a, y0 + 175, x0 + 62, y0 + 172);
  k.Linia(a, y0 + 175, x0 + 68, y0 + 172);
  k.UstawPioro(r.pioro_);
}

// One track's column: its counters and flags, its lamps, the line diagram with the trains on
// it, the indications, and the trains it holds.
void KolumnaToru(ICanvas& k, TRysownik& r, const TTor& t, int32_t i, int x0, int y0, int h) {
  const int x = x0 + 15;
  k.Tekst(x, y0 + 2, "tor " + t.Nazwa + " [" + std::to_string(i) + "]");
  k.Tekst(x, y0 + 20, "lods=" + std::to_string(t.Lods) + " " + (t.Kw ? "kw " : "") + (t.Kn ? "kn " : "") +
                          (t.Bl ? "bl" : ""));
  k.Tekst(x, y0 + 35, "mode=" + std::to_string(t.Tryb) + " t=" + Sekundy(t.CzasTrybu) + "s");
  k.Tekst(x, y0 + 50, "modep=" + std::to_string(t.TrybPoz) + " tp=" + Sekundy(t.CzasPoz) + "s");
  k.Tekst(x, y0 + 65, "wyp: " + t.Wyp + " " + (t.Szl ? "szl" : "") + " fcno: " + t.Txt[6]);
  k.Tekst(x, y0 + 80, "poz: " + t.Poz + " " + (t.Wbl ? "wbl" : ""));

  r.Lampka(x, y0 + 108, t.R2K ? KZolty : KSzary);
  k.Tekst(x0 + 25, y0 + 105, "R2K");
  r.Lampka(x, y0 + 123, t.TZP ? KZolty : KSzary);
  k.Tekst(x0 + 25, y0 + 120, "TZP");
  // ZMK takes precedence: with both flags set the lamp is red and WWP does not show.
  r.Lampka(x, y0 + 138, t.ZMK ? KCzerwony : t.WWP ? KZolty : KSzary);
  k.Tekst(x0 + 25, y0 + 135, "ZMK");

  k.Tekst(x0 + 60, y0 + 105, "USER");
  k.Tekst(x0 + 60, y0 + 180, "AI");
  Schemat(k, r, x0, y0);
  k.Tekst(x0 + 75, y0 + 120, Kreska(t.NrUser));
  k.Tekst(x0 + 75, y0 + 135, Kreska(t.NrNaSzlaku));
  k.Tekst(x0 + 75, y0 + 150, Kreska(t.NrAI));
  if (t.Zgloszone.empty()) {
    k.Tekst(x0 + 75, y0 + 165, "-");
  } else {
    int y = y0 + 165;
    // Runs from the last entry to the first, so A, B, C appear as C, B, A from the top, until the
    // canvas ends.
    for (size_t j = t.Zgloszone.size(); j-- > 0 && Miesci(y, h); y += Linia) k.Tekst(x0 + 75, y, t.Zgloszone[j]);
  }

  // One shape serves two flags: green for MO, even when MW is set too, yellow for MW alone, grey
  // for neither.
  r.Wskaznik(x0, y0, KsztaltMO, t.MO || t.MW, t.MO ? KZielony : KZolty);
  r.Wskaznik(x0, y0, KsztaltSZ, t.SZ, KCzerwony);
  r.Wskaznik(x0, y0, KsztaltMK, t.MK, KBialy);
  r.Wskaznik(x0, y0, KsztaltEON, t.EON, KCzerwony);
  r.Wskaznik(x0, y0, KsztaltSemWj, t.SemWj, KZielony);
  r.Wskaznik(x0, y0, KsztaltUtwWj, t.UtwWj, KZolty);
  r.Wskaznik(x0, y0, KsztaltUtwWyj, t.UtwWyj, KZolty);
  r.Wskaznik(x0, y0, KsztaltSemWyj, t.SemWyj, KZielony);

  // The first announced train has its own line in the diagram; each further one pushes the track's
  // trains down by a line. Three announced trains put the first of them at y0 + 240 instead of y0
  // + 210. The size is cast before the subtraction, as an unsigned 0 - 1 would wrap.
  const int przesuniecie = std::max<int>(0, static_cast<int>(t.Zgloszone.size()) - 1);
  for (size_t j = 0; j < t.Pociagi.size(); ++j) {
    const int y = y0 + 210 + (przesuniecie + static_cast<int>(j)) * Linia;
    if (!Miesci(y, h)) break;
    const TPoc& p = t.Pociagi[j];
    // F1, which lets StartOdjazdu set the exit, outranks F2, which marks that the question to the
    // dispatcher has been queued.
    r.Lampka(x, y + 3, p.Flagi[F1] ? KZielony : p.Flagi[F2] ? KZolty : KSzary);
    k.Tekst(x0 + 25, y, p.Numer + " t=" + Minuty(p.Licznik) + "min");
  }
}

// A list under its heading in the next column, one line per item as tekst words it.
template <typename F>
void Lista(ICanvas& k, TKolumny& kol, int h, const std::string& naglowek, size_t ile, F&& tekst) {
  const int x = SzerokoscKolumny * kol.c + 5;
  k.Tekst(x, kol.y0 + 2, naglowek);
  for (size_t j = 0; j < ile; ++j) {
    const int y = kol.y0 + 20 + Linia * static_cast<int>(j);
    // Looser than Miesci: a line that begins on the canvas is drawn even if its lower part is cut
    // off.
    if (y > h) break;
    k.Tekst(x, y, tekst(j));
  }
  // An empty list still takes its column, so its heading keeps a place of its own.
  kol.Dalej();
}

// The timetable around now (teraz: the time of day): from six trains before the one starting
// nearest to it, grey when gone, blue while under way.
void Rozklad(ICanvas& k, TRysownik& r, int x, int y0, int h, const std::vector<TPoc>& pociagi, double teraz,
             int32_t czasPrzej) {
  k.Tekst(x, y0 + 2, "rozkład");
  if (pociagi.empty()) return;
  size_t najblizszy = 0;
  int64_t odleglosc = INT64_MAX;
  for (size_t j = 0; j < pociagi.size(); ++j) {
    const int64_t o = std::llabs(Round((pociagi[j].CzasStartu - teraz) * 1440.0));
    // Distances are whole minutes, and on a tie the later entry wins: at 10:05, of trains starting
    // at 10:00 and 10:10, the second is chosen.
    if (o <= odleglosc) {
      odleglosc = o;
      najblizszy = j;
    }
  }
  int y = y0 + 20;
  // The test comes before the subtraction because the index is unsigned: 8 starts the list at 2,
  // while 3 starts it at 0 instead of wrapping.
  for (size_t j = najblizszy >= 6 ? najblizszy - 6 : 0; j < pociagi.size() && Miesci(y, h); ++j, y += Linia) {
    const TPoc& p = pociagi[j];
    // Minutes become a fraction of a day. With czasPrzej 10 and Odchylka -3 the end is 18 minutes
    // after the start, the same span PrzebiegRozkladu gives the waiting counter of a train without
    // delay.
    const double koniec = p.CzasStartu + (czasPrzej + 5 - p.Odchylka) / 1440.0;
    r.KolorCzcionki(koniec < teraz ? KCiemnySzary : p.CzasStartu >= teraz ? KCzarny : KNiebieski);
    k.Tekst(x, y, p.Numer + " o=" + CzasKrotki(p.CzasStartu) + "/" + CzasKrotki(koniec));
  }
  r.Czcionka();
}

}  // namespace

void TPostR::RysujStan(ICanvas& k, const std::string& tytul) {
  // Must come before anything changes the canvas, since it takes the current tools as the ones to
  // return to.
  TRysownik r(k);
  const int h = k.Wysokosc();
  std::string dopisek = " (" + NazwiskoDyzurnego() + ")";
  // The line's state is shown only while the line is not idle.
  if (FKoniec != -2) dopisek += " FKoniec=" + std::to_string(FKoniec);
  Naglowek(k, r, tytul, dopisek);

  // Shared by all the parts below: each draws at the current column and then moves on, so their
  // order here is their order on the panel.
  TKolumny kol{k.Szerokosc()};
  for (int32_t i = 0; i < static_cast<int32_t>(FTorySzlaku.size()); ++i) {
    if (!FTorySzlaku[i].Uzyty) continue;
    // KolumnaToru indents its text by 15, so the -10 makes it start at 5 within the column, level
    // with the lists drawn by Lista.
    KolumnaToru(k, r, FTorySzlaku[i], i, SzerokoscKolumny * kol.c - 10, kol.y0, h);
    kol.Dalej();
  }

  // The queue, the waiting trains, the arrived trains.
  Lista(k, kol, h, "zdarzenia", FZdarzenia.size(), [&](size_t j) {
    const TZdarzenie& z = FZdarzenia[j];
    return "m=" + std::to_string(z.Rodzaj) + " t=" + Sekundy(z.Opoznienie) + "s n=" + z.S1 + " bd=" + z.S2;
  });
  Lista(k, kol, h, "odjazd", FOczekujace.size(), [&](size_t j) {
    const TPoc& p = FOczekujace[j];
    // Only the first track of the list is shown; PrzebiegOczekujacych may still pick a later one
    // if the first does not suit.
    const std::string tor = p.ListaTorow.empty() ? "" : std::to_string(p.ListaTorow.front());
    // The counter rises towards 0, so a negative time is what is left before the train is due: -12
    // means twelve minutes to go.
    return p.Numer + " tor=" + tor + " obieg=" + p.ZSkladu + " t=" + Minuty(p.Licznik) + "min";
  });
  Lista(k, kol, h, "przyjazd", FPrzyjete.size(),
        [&](size_t j) { return FPrzyjete[j].Numer + " t=" + Minuty(FPrzyjete[j].Licznik) + "min"; });

  // The clock counts days of the week, so dropping the whole days leaves the time of day: 3.25
  // becomes 0.25, which is 06:00.
  Rozklad(k, r, SzerokoscKolumny * kol.c + 5, kol.y0, h, FPociagi, FOstatniCzas - std::floor(FOstatniCzas), CzasPrzej);
}

}  // namespace lumo
