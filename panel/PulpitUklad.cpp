// Reading a panel-layout text: tokens, sections, the element lines, the static drawing, the
// clean-background stores and the seals drawn at load.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "panel/Pulpit.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// Cuts a line at spaces; a quote (' or ") opens a stretch up to the same quote in which spaces do
// not separate, and the quotes stay in the token.
std::vector<std::string> Tokeny(const std::string& wiersz) {
  std::vector<std::string> t;
  std::string biezacy;
  char cudzyslow = 0;
  for (char z : wiersz) {
    if (cudzyslow) {
      biezacy += z;
      if (z == cudzyslow) cudzyslow = 0;
      continue;
    }
    if (z == ' ') {
      if (!biezacy.empty()) t.push_back(std::move(biezacy));
      biezacy.clear();
      continue;
    }
    if (z == '\'' || z == '"') cudzyslow = z;
    biezacy += z;
  }
  if (!biezacy.empty()) t.push_back(std::move(biezacy));
  return t;
}

// The raw brightness value of ordinal n, before the fold into the allowed range. Integer
// arithmetic on n wraps at 32 bits; the rest is in extended precision.
long double SurowaJasnosc(int32_t n) {
  auto roz = [n](int32_t k) { return (long double)int32_t(uint32_t(n) - uint32_t(k)); };
  const long double a = (sinl(roz(10)) / 2 + 0.5L) * 0.6L + 0.2L;
  const long double b = (cosl(roz(13) / 2.642L) * 0.2L + a) * 0.6L + 0.2L;
  const long double s = sinl(roz(11) * 2.12L);
  const long double c = (cosl(s * s * (roz(8) * 3.132L)) * 0.2L + b) * 0.6L + 0.2L;
  const long double d = sinl(roz(16) * 1.8L) * 0.2L;
  return std::nearbyint((cosl(roz(8) * 7.3L) * d + c - 0.5L) * 90);
}

// The bound of a panel text's integer and number fields (places, sizes, counts, kinds): far
// beyond any panel, and small enough that sums and products of fields made in drawing fit Int32.
constexpr int32_t MaksPola = 32767;

// Where a parsed line goes once the whole text has been read: its kind and its index.
enum class TRodzaj { Przycisk, LampaS, Licznik, LampaD, Grupa, Miernik, Animacja, Dzwignia };

}  // namespace

int32_t TPulpit::OdchylkaJasnosci(int32_t n) {
  const int32_t r = int32_t(SurowaJasnosc(n));
  if (r < -20) return -40 - r;
  if (r > 20) return 40 - r;
  return r;
}

int32_t TPulpit::KlatkaPlomby(int32_t n) {
  const int32_t m = int32_t(uint32_t(n) * 38515u);
  int32_t r = int32_t(SurowaJasnosc(m));
  if (r < -15) r = -30 - r;
  if (r > 15) r = 30 - r;
  return std::abs(r) % 5;
}

float TPulpit::LiczbaZTekstu(std::string_view s) { return float(TekstNaLiczbe(s)); }

void TPulpit::WczytajUklad(const std::vector<std::string>& wiersze, const std::string& sekcja) {
  // The whole text is read into fresh tables first; the panel changes only when every line was
  // good, so a bad text never leaves it half loaded.
  std::vector<TPrzycisk> przyciski;
  std::vector<TLampaS> lampyS;
  std::vector<TLicznik> liczniki;
  std::vector<TLampaD> lampyD;
  std::vector<TGrupaLamp> grupy;
  std::vector<TMiernik> mierniki;
  std::vector<TAnimacja> animacje;
  std::vector<TDzwignia> dzwignie;
  std::vector<std::pair<TRodzaj, size_t>> kolejnosc;

  bool czytaj = sekcja.empty();
  int32_t k = 1;  // ordinal of module lamps, for their brightness offsets
  // The gauge store as it will grow: a text whose boxes would make it huge is refused here,
  // before the panel changes, instead of failing halfway through the drawing.
  constexpr int64_t MaksMagazynu = int64_t(1) << 26;  // pixels
  int64_t magazynW = FMagazynMiernikow.Szerokosc(), magazynH = FMagazynMiernikow.Wysokosc();
  for (size_t nr = 0; nr < wiersze.size(); ++nr) {
    const std::vector<std::string> t = Tokeny(wiersze[nr]);
    auto blad = [&](const std::string& co) {
      throw TBladUkladu("Błąd w opisie pulpitu, wiersz " + std::to_string(nr + 1) + ": " + co);
    };
    if (t.empty()) blad("pusty wiersz");
    const std::string& slowo = t[0];
    if (slowo == "label" && !sekcja.empty()) {
      if (t.size() < 2) blad("\"label\" bez nazwy sekcji");
      czytaj = t[1] == sekcja;
    }
    if (!czytaj) continue;
    auto pola = [&](size_t n) {
      if (t.size() < n + 1)
        blad("za mało pól dla \"" + slowo + "\" (potrzeba " + std::to_string(n) + ")");
    };
    // An integer field within its range; the default range holds every place, size, count and
    // kind a panel can have, so no sum or product of fields made in drawing can overflow.
    auto calk = [&](size_t i, int32_t min = -MaksPola, int32_t max = MaksPola) {
      int32_t v;
      if (!TekstJestCalkowita(t[i])) blad("pole " + std::to_string(i) + " (\"" + t[i] +
                                          "\") nie jest liczbą całkowitą");
      v = TekstNaCalkowitaDef(t[i], 0);
      if (v < min || v > max)
        blad("pole " + std::to_string(i) + " (\"" + t[i] + "\") poza zakresem " +
             std::to_string(min) + ".." + std::to_string(max));
      return v;
    };
    // Fields whose arithmetic wraps on purpose (a counter's reading, a colour masked to 24 bits).
    auto calkPelna = [&](size_t i) { return calk(i, INT32_MIN, INT32_MAX); };
    auto flaga = [&](size_t i) { return t[i] == "1"; };
    // A number field within the same range as the integers: no length or angle of a gauge comes
    // near it, and a text too large for a float (an infinity) is refused with it.
    auto liczba = [&](size_t i) {
      const float v = LiczbaZTekstu(t[i]);
      if (!(std::fabs(v) <= float(MaksPola)))
        blad("pole " + std::to_string(i) + " (\"" + t[i] + "\") poza zakresem " +
             std::to_string(-MaksPola) + ".." + std::to_string(MaksPola));
      return v;
    };
    // A lamp's five fields from field b on, as a "dlight" line and each lamp of a group give them;
    // every lamp takes the next brightness offset.
    auto lampaD = [&](size_t b) {
      TLampaD l;
      l.x = calk(b);
      l.y = calk(b + 1);
      l.rodzaj = calk(b + 2);
      l.alternatywna = flaga(b + 3);
      l.orientacja = calk(b + 4);
      l.odchylka = OdchylkaJasnosci(k++);
      return l;
    };

    if (slowo == "button") {
      pola(6);
      TPrzycisk p;
      p.x = int16_t(calk(1));
      p.y = int16_t(calk(2));
      p.typ = int16_t(calk(3));
      p.rozmiar = int16_t(calk(4));
      p.wysokosc = int16_t(calk(5));
      p.wcisniety = flaga(6);
      p.wyciagniety = p.Rodzaj().zatrzaskowy && !p.wcisniety;
      p.zaplombowany = p.Rodzaj().plombowany;
      kolejnosc.push_back({TRodzaj::Przycisk, przyciski.size()});
      przyciski.push_back(p);
    } else if (slowo == "slight") {
      pola(5);
      TLampaS l;
      l.x = calk(1);
      l.y = calk(2);
      l.wiersz = calk(3);
      const int32_t kolumna = calk(4);
      l.orientacja = calk(5);
      l.specjalna = kolumna >= 7;
      l.od11 = kolumna == 8;
      l.stan = l.specjalna ? 0 : 2 * kolumna;
      kolejnosc.push_back({TRodzaj::LampaS, lampyS.size()});
      lampyS.push_back(l);
    } else if (slowo == "counter") {
      pola(4);
      TLicznik l;
      l.x = calk(1);
      l.y = calk(2);
      l.typ = calk(3);
      l.wartosc = calkPelna(4);
      kolejnosc.push_back({TRodzaj::Licznik, liczniki.size()});
      liczniki.push_back(l);
    } else if (slowo == "dlight") {
      pola(5);
      kolejnosc.push_back({TRodzaj::LampaD, lampyD.size()});
      lampyD.push_back(lampaD(1));
    } else if (slowo == "dlightgroup") {
      pola(1);
      const int32_t ile = calkPelna(1);
      if (ile < 0) blad("ujemna liczba lamp w grupie");
      if (int64_t(t.size()) < 2 + 5 * int64_t(ile))
        blad("za mało pól dla \"dlightgroup\" z " + std::to_string(ile) + " lampami");
      TGrupaLamp g;
      for (int32_t e = 0; e < ile; ++e) {
        g.elementy.push_back(lampaD(5 * size_t(e) + 2));
      }
      kolejnosc.push_back({TRodzaj::Grupa, grupy.size()});
      grupy.push_back(std::move(g));
    } else if (slowo == "gauge") {
      pola(14);
      TMiernik m;
      m.x = calk(1);
      m.y = calk(2);
      m.szerokosc = calk(3);
      m.wysokosc = calk(4);
      m.osX = calk(5);
      m.osY = calk(6);
      m.dlugosc = Round32(liczba(7));
      m.szerokoscWskazowki = liczba(8);
      m.kolor = calkPelna(9);
      m.katPoczatkowy = float(liczba(10) * std::numbers::pi / 180);
      m.katKoncowy = float(liczba(11) * std::numbers::pi / 180);
      m.szybkosc = liczba(12);
      m.nakladkaX = calk(13);
      m.nakladkaY = calk(14);
      if (m.szerokosc > 0) {
        const int64_t w = magazynW + m.szerokosc, h = std::max<int64_t>(magazynH, m.wysokosc);
        if (w * h > MaksMagazynu) blad("pole wskaźnika za duże, by zapamiętać jego tło");
        magazynW = h > 0 ? w : 0;
        magazynH = h > 0 ? h : 0;
      }
      kolejnosc.push_back({TRodzaj::Miernik, mierniki.size()});
      mierniki.push_back(m);
    } else if (slowo == "animation") {
      pola(9);
      TAnimacja a;
      a.x = calk(1);
      a.y = calk(2);
      a.szerokosc = calk(3);
      a.wysokosc = calk(4);
      a.zrodloX = calk(5);
      a.zrodloY = calk(6);
      a.klatek = calk(7);
      a.uklad = calk(8);
      a.klatka = std::max(0, std::min(calk(9), a.klatek - 1));
      a.poprzedniaKlatka = a.klatka;
      kolejnosc.push_back({TRodzaj::Animacja, animacje.size()});
      animacje.push_back(a);
    } else if (slowo == "lever") {
      pola(4);
      TDzwignia d;
      d.x = calk(1);
      d.y = calk(2);
      d.szerokosc = calk(3);
      d.wysokosc = calk(4);
      kolejnosc.push_back({TRodzaj::Dzwignia, dzwignie.size()});
      dzwignie.push_back(d);
    }
    // Any other first word makes a comment line.
  }

  // The text is good: it becomes the panel, drawn line by line in the text's order.
  FPierwszyTakt = true;
  FPrzyciski = std::move(przyciski);
  FLampyS = std::move(lampyS);
  FLiczniki = std::move(liczniki);
  FLampyD = std::move(lampyD);
  FGrupy = std::move(grupy);
  FMierniki = std::move(mierniki);
  FAnimacje = std::move(animacje);
  FDzwignie = std::move(dzwignie);
  FTabliczki.clear();
  FWczytany.reset();  // a block read for the old layout no longer fits
  // The gauge store grows to the right by each box's width, as the reader above reckoned it; it is
  // made once at its final size, so a panel with many boxes does not copy the store box by box.
  {
    int64_t szer = FMagazynMiernikow.Szerokosc(), wys = FMagazynMiernikow.Wysokosc();
    for (const auto& [rodzaj, i] : kolejnosc) {
      if (rodzaj != TRodzaj::Miernik) continue;
      TMiernik& m = FMierniki[i];
      m.magazynX = static_cast<int32_t>(szer);
      if (m.szerokosc <= 0) continue;
      const int64_t w = szer + m.szerokosc, h = std::max<int64_t>(wys, m.wysokosc);
      szer = h > 0 ? w : 0;
      wys = h > 0 ? h : 0;
    }
    if (szer != FMagazynMiernikow.Szerokosc() || wys != FMagazynMiernikow.Wysokosc()) {
      Bitmap24 nowy(static_cast<int>(szer), static_cast<int>(wys));
      KopiujProstokat(FMagazynMiernikow, 0, 0, FMagazynMiernikow.Szerokosc(),
                      FMagazynMiernikow.Wysokosc(), nowy, 0, 0);
      FMagazynMiernikow = std::move(nowy);
    }
  }
  for (const auto& [rodzaj, i] : kolejnosc) {
    switch (rodzaj) {
      case TRodzaj::LampaS: RysujSLight(FLampyS[i], FLampyS[i].stan); break;
      case TRodzaj::Licznik: RysujLicznik(int(i)); break;
      case TRodzaj::LampaD: RysujDLight(FLampyD[i], 0); break;
      case TRodzaj::Grupa:
        for (const TLampaD& e : FGrupy[i].elementy) RysujDLight(e, 0);
        break;
      case TRodzaj::Miernik: {
        // The box's clean background, as the panel stands at this line, into its place in the store.
        const TMiernik& m = FMierniki[i];
        const int w = std::max(0, m.szerokosc), h = std::max(0, m.wysokosc);
        if (w > 0) KopiujProstokat(FTlo, m.x, m.y, w, h, FMagazynMiernikow, m.magazynX, 0);
        break;
      }
      case TRodzaj::Animacja: RysujKlatke(FAnimacje[i], FAnimacje[i].klatka); break;
      case TRodzaj::Przycisk:
      case TRodzaj::Dzwignia: break;
    }
  }

  const int N = int(FPrzyciski.size());
  if (N > 0) {
    int32_t kp = N % 5 + 1;
    FMagazynPrzyciskow.ZmienRozmiar(std::min(25 * N, 500), (N + 19) / 20 * 31);
    for (int i = 0; i < N; ++i) {
      TPrzycisk& p = FPrzyciski[i];
      const TPunktPulpitu s = PozycjaSiatki(p.x, p.y);
      KopiujProstokat(FTlo, s.x - 13, s.y - 7, 25, 31, FMagazynPrzyciskow, (i % 20) * 25,
                      (i / 20) * 31);
      if (p.zaplombowany && p.rozmiar == 5 && p.wysokosc == 0) {
        int32_t f = KlatkaPlomby(kp);
        ++kp;
        // On a dark background the seal is drawn in one of its two light pictures.
        bool ciemne = true;
        for (const TPunktPulpitu o : {TPunktPulpitu{-1, 19}, TPunktPulpitu{-3, 17}, TPunktPulpitu{-3, 21}, TPunktPulpitu{1, 17},
                               TPunktPulpitu{1, 21}}) {
          const int x = s.x + o.x, y = s.y + o.y;
          if (!FTlo.Wewnatrz(x, y) || Zielony(FTlo.Piksel(x, y)) >= 170) ciemne = false;
        }
        if (ciemne) {
          if (f <= 1)
            f = 2;
          else if (f >= 3)
            f = 4;
          else
            f = (kp % 2 != 0) ? 4 : 2;
        }
        p.klatkaPlomby = int16_t(f);
        NalozZMaska(25 * f, 0, FPlomby, FTlo, FPlomby, 31, 25, 0, 25 * f + 125, s.y - 7, s.x - 13);
      } else {
        p.klatkaPlomby = 0;
      }
    }
  }
  FOdswiez = true;
  FZmianaCala = true;
}

}  // namespace lumo
