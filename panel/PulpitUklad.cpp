// Reading a panel-layout text: tokens, sections, the element lines, the static drawing, the
// clean-background stores and the seals drawn at load.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>

#include "panel/Jasnosc.h"
#include "panel/Pulpit.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// Cuts a line at spaces into `t`; a quote (' or ") opens a stretch up to the same quote in which
// spaces do not separate, and the quotes stay in the token. Every token is thus a stretch of the
// line as it stands.
void Tokeny(const std::string& wiersz, std::vector<std::string>& t) {
  t.clear();
  const size_t n = wiersz.size();
  for (size_t i = 0; i < n;) {
    if (wiersz[i] == ' ') {
      ++i;
      continue;
    }
    const size_t poczatek = i;
    char cudzyslow = 0;
    for (; i < n; ++i) {
      const char z = wiersz[i];
      if (cudzyslow) {
        if (z == cudzyslow) cudzyslow = 0;
      } else if (z == ' ') {
        break;
      } else if (z == '\'' || z == '"') {
        cudzyslow = z;
      }
    }
    t.emplace_back(wiersz, poczatek, i - poczatek);
  }
}

// Ordinals below this have their brightness offset and seal picture kept in tables, filled by the
// compiler where it can: a panel asks for hundreds of them at load, each worth several
// extended-precision sines.
constexpr int32_t TablicaJasnosci = 1024;

template <typename F>
constexpr std::array<int8_t, TablicaJasnosci> Tablica(F f) {
  std::array<int8_t, TablicaJasnosci> t{};
  for (int32_t n = 0; n < TablicaJasnosci; ++n) t[size_t(n)] = int8_t(f(n));
  return t;
}

#if LUMO_JASNOSC_W_KOMPILACJI
constexpr auto TablicaOdchylek = Tablica(jasnosc::Odchylka);
constexpr auto TablicaKlatek = Tablica(jasnosc::Klatka);
#else
const auto TablicaOdchylek = Tablica(jasnosc::Odchylka);
const auto TablicaKlatek = Tablica(jasnosc::Klatka);
#endif

// The bound of a panel text's integer and number fields (places, sizes, counts, kinds): far
// beyond any panel, and small enough that sums and products of fields made in drawing fit Int32.
constexpr int32_t MaksPola = 32767;

}  // namespace

int32_t TPulpit::OdchylkaJasnosci(int32_t n) {
  return n >= 0 && n < TablicaJasnosci ? TablicaOdchylek[size_t(n)] : jasnosc::Odchylka(n);
}

int32_t TPulpit::KlatkaPlomby(int32_t n) {
  return n >= 0 && n < TablicaJasnosci ? TablicaKlatek[size_t(n)] : jasnosc::Klatka(n);
}

float TPulpit::LiczbaZTekstu(std::string_view s) { return float(TekstNaLiczbe(s)); }

// Where a parsed line goes once the whole text has been read: its kind and its index.
enum class TRodzajElementu { Przycisk, LampaS, Licznik, LampaD, Grupa, Miernik, Animacja, Dzwignia };

// A panel text read whole into fresh tables, before any of it becomes the panel.
struct TNowyUkladPulpitu {
  std::vector<TPrzycisk> przyciski;
  std::vector<TLampaS> lampyS;
  std::vector<TLicznik> liczniki;
  std::vector<TLampaD> lampyD;
  std::vector<TGrupaLamp> grupy;
  std::vector<TMiernik> mierniki;
  std::vector<TAnimacja> animacje;
  std::vector<TDzwignia> dzwignie;
  // Every element in the text's order, for the static drawing.
  std::vector<std::pair<TRodzajElementu, size_t>> kolejnosc;
};

namespace {

// Reads the element lines of a panel text into a TNowyUkladPulpitu, one line at a time; a line
// it cannot take throws TBladUkladu naming the line.
class TCzytnikPulpitu {
 public:
  TCzytnikPulpitu(TNowyUkladPulpitu& u, int64_t magazynW, int64_t magazynH)
      : u_(u), magazynW_(magazynW), magazynH_(magazynH) {}

  // The line's tokens and its number from 1; an unknown first word makes a comment line.
  void Czytaj(const std::vector<std::string>& t, size_t nr) {
    t_ = &t;
    nr_ = nr;
    static constexpr struct {
      std::string_view slowo;
      size_t pol;  // fields after the keyword, at least
      void (TCzytnikPulpitu::*czytaj)();
    } Rodzaje[] = {
        {"button", 6, &TCzytnikPulpitu::Przycisk},    {"slight", 5, &TCzytnikPulpitu::LampaS},
        {"counter", 4, &TCzytnikPulpitu::Licznik},    {"dlight", 5, &TCzytnikPulpitu::LampaD},
        {"dlightgroup", 1, &TCzytnikPulpitu::Grupa},  {"gauge", 14, &TCzytnikPulpitu::Miernik},
        {"animation", 9, &TCzytnikPulpitu::Animacja}, {"lever", 4, &TCzytnikPulpitu::Dzwignia},
    };
    for (const auto& r : Rodzaje) {
      if (r.slowo != t[0]) continue;
      if (t.size() < r.pol + 1)
        Blad("za mało pól dla \"" + t[0] + "\" (potrzeba " + std::to_string(r.pol) + ")");
      (this->*r.czytaj)();
      return;
    }
  }

  [[noreturn]] static void Blad(size_t nr, const std::string& co) {
    throw TBladUkladu("Błąd w opisie pulpitu, wiersz " + std::to_string(nr) + ": " + co);
  }

 private:
  [[noreturn]] void Blad(const std::string& co) const { Blad(nr_, co); }
  const std::string& T(size_t i) const { return (*t_)[i]; }

  // An integer field within its range; the default range holds every place, size, count and
  // kind a panel can have, so no sum or product of fields made in drawing can overflow.
  int32_t Calk(size_t i, int32_t min = -MaksPola, int32_t max = MaksPola) const {
    const std::optional<int32_t> c = TekstNaCalkowita(T(i));
    if (!c) Blad("pole " + std::to_string(i) + " (\"" + T(i) + "\") nie jest liczbą całkowitą");
    const int32_t v = *c;
    if (v < min || v > max)
      Blad("pole " + std::to_string(i) + " (\"" + T(i) + "\") poza zakresem " +
           std::to_string(min) + ".." + std::to_string(max));
    return v;
  }
  // Fields whose arithmetic wraps on purpose (a counter's reading, a colour masked to 24 bits).
  int32_t CalkPelna(size_t i) const { return Calk(i, INT32_MIN, INT32_MAX); }
  bool Flaga(size_t i) const { return T(i) == "1"; }
  // A number field within the same range as the integers: no length or angle of a gauge comes
  // near it, and a text too large for a float (an infinity) is refused with it.
  float Liczba(size_t i) const {
    const float v = TPulpit::LiczbaZTekstu(T(i));
    if (!(std::fabs(v) <= float(MaksPola)))
      Blad("pole " + std::to_string(i) + " (\"" + T(i) + "\") poza zakresem " +
           std::to_string(-MaksPola) + ".." + std::to_string(MaksPola));
    return v;
  }
  // A lamp's five fields from field b on, as a "dlight" line and each lamp of a group give them;
  // every lamp takes the next brightness offset.
  TLampaD PolaLampy(size_t b) {
    TLampaD l;
    l.x = Calk(b);
    l.y = Calk(b + 1);
    l.rodzaj = Calk(b + 2);
    l.alternatywna = Flaga(b + 3);
    l.orientacja = Calk(b + 4);
    l.odchylka = TPulpit::OdchylkaJasnosci(k_++);
    return l;
  }
  template <class T>
  void Dodaj(TRodzajElementu rodzaj, std::vector<T>& tabela, T element) {
    u_.kolejnosc.push_back({rodzaj, tabela.size()});
    tabela.push_back(std::move(element));
  }

  void Przycisk() {
    TPrzycisk p;
    p.x = int16_t(Calk(1));
    p.y = int16_t(Calk(2));
    p.typ = int16_t(Calk(3));
    p.rozmiar = int16_t(Calk(4));
    p.wysokosc = int16_t(Calk(5));
    p.wcisniety = Flaga(6);
    p.wyciagniety = p.Rodzaj().zatrzaskowy && !p.wcisniety;
    p.zaplombowany = p.Rodzaj().plombowany;
    Dodaj(TRodzajElementu::Przycisk, u_.przyciski, p);
  }
  void LampaS() {
    TLampaS l;
    l.x = Calk(1);
    l.y = Calk(2);
    l.wiersz = Calk(3);
    const int32_t kolumna = Calk(4);
    l.orientacja = Calk(5);
    l.specjalna = kolumna >= 7;
    l.od11 = kolumna == 8;
    l.stan = l.specjalna ? 0 : 2 * kolumna;
    Dodaj(TRodzajElementu::LampaS, u_.lampyS, l);
  }
  void Licznik() {
    TLicznik l;
    l.x = Calk(1);
    l.y = Calk(2);
    l.typ = Calk(3);
    l.wartosc = CalkPelna(4);
    Dodaj(TRodzajElementu::Licznik, u_.liczniki, l);
  }
  void LampaD() { Dodaj(TRodzajElementu::LampaD, u_.lampyD, PolaLampy(1)); }
  void Grupa() {
    const int32_t ile = CalkPelna(1);
    if (ile < 0) Blad("ujemna liczba lamp w grupie");
    if (int64_t(t_->size()) < 2 + 5 * int64_t(ile))
      Blad("za mało pól dla \"dlightgroup\" z " + std::to_string(ile) + " lampami");
    TGrupaLamp g;
    for (int32_t e = 0; e < ile; ++e) g.elementy.push_back(PolaLampy(5 * size_t(e) + 2));
    Dodaj(TRodzajElementu::Grupa, u_.grupy, std::move(g));
  }
  void Miernik() {
    TMiernik m;
    m.x = Calk(1);
    m.y = Calk(2);
    m.szerokosc = Calk(3);
    m.wysokosc = Calk(4);
    m.osX = Calk(5);
    m.osY = Calk(6);
    m.dlugosc = Round32(Liczba(7));
    m.szerokoscWskazowki = Liczba(8);
    m.kolor = CalkPelna(9);
    m.katPoczatkowy = float(Liczba(10) * std::numbers::pi / 180);
    m.katKoncowy = float(Liczba(11) * std::numbers::pi / 180);
    m.szybkosc = Liczba(12);
    m.nakladkaX = Calk(13);
    m.nakladkaY = Calk(14);
    // The gauge store as it will grow: a text whose boxes would make it huge is refused here,
    // before the panel changes, instead of failing halfway through the drawing.
    constexpr int64_t MaksMagazynu = int64_t(1) << 26;  // pixels
    if (m.szerokosc > 0) {
      const int64_t w = magazynW_ + m.szerokosc, h = std::max<int64_t>(magazynH_, m.wysokosc);
      if (w * h > MaksMagazynu) Blad("pole wskaźnika za duże, by zapamiętać jego tło");
      magazynW_ = h > 0 ? w : 0;
      magazynH_ = h > 0 ? h : 0;
    }
    Dodaj(TRodzajElementu::Miernik, u_.mierniki, m);
  }
  void Animacja() {
    TAnimacja a;
    a.x = Calk(1);
    a.y = Calk(2);
    a.szerokosc = Calk(3);
    a.wysokosc = Calk(4);
    a.zrodloX = Calk(5);
    a.zrodloY = Calk(6);
    a.klatek = Calk(7);
    a.uklad = Calk(8);
    a.klatka = std::max(0, std::min(Calk(9), a.klatek - 1));
    a.poprzedniaKlatka = a.klatka;
    Dodaj(TRodzajElementu::Animacja, u_.animacje, a);
  }
  void Dzwignia() {
    TDzwignia d;
    d.x = Calk(1);
    d.y = Calk(2);
    d.szerokosc = Calk(3);
    d.wysokosc = Calk(4);
    Dodaj(TRodzajElementu::Dzwignia, u_.dzwignie, d);
  }

  TNowyUkladPulpitu& u_;
  int64_t magazynW_, magazynH_;  // the gauge store's size so far
  int32_t k_ = 1;                // ordinal of module lamps, for their brightness offsets
  const std::vector<std::string>* t_ = nullptr;
  size_t nr_ = 0;
};

}  // namespace

void TPulpit::WczytajUklad(const std::vector<std::string>& wiersze, const std::string& sekcja) {
  // The whole text is read into fresh tables first; the panel changes only when every line was
  // good, so a bad text never leaves it half loaded.
  TNowyUkladPulpitu nowy;
  CzytajOpis(wiersze, sekcja, nowy);
  PrzyjmijUklad(nowy);
  UlozMagazynMiernikow(nowy);
  RysujStatyczne(nowy);
  ZapamietajTloPrzyciskow();
  FOdswiez = true;
  FZmianaCala = true;
}

void TPulpit::CzytajOpis(const std::vector<std::string>& wiersze, const std::string& sekcja,
                         TNowyUkladPulpitu& nowy) const {
  TCzytnikPulpitu czytnik(nowy, FMagazynMiernikow.Szerokosc(), FMagazynMiernikow.Wysokosc());
  bool czytaj = sekcja.empty();
  std::vector<std::string> t;  // one line's tokens, its room kept from line to line
  for (size_t nr = 0; nr < wiersze.size(); ++nr) {
    Tokeny(wiersze[nr], t);
    if (t.empty()) TCzytnikPulpitu::Blad(nr + 1, "pusty wiersz");
    if (t[0] == "label" && !sekcja.empty()) {
      if (t.size() < 2) TCzytnikPulpitu::Blad(nr + 1, "\"label\" bez nazwy sekcji");
      czytaj = t[1] == sekcja;
    }
    if (czytaj) czytnik.Czytaj(t, nr + 1);
  }
}

void TPulpit::PrzyjmijUklad(TNowyUkladPulpitu& nowy) {
  FPierwszyTakt = true;
  FPrzyciski = std::move(nowy.przyciski);
  FLampyS = std::move(nowy.lampyS);
  FLiczniki = std::move(nowy.liczniki);
  FLampyD = std::move(nowy.lampyD);
  FGrupy = std::move(nowy.grupy);
  FMierniki = std::move(nowy.mierniki);
  FAnimacje = std::move(nowy.animacje);
  FDzwignie = std::move(nowy.dzwignie);
  FTabliczki.clear();
  FWczytany.reset();  // a block read for the old layout no longer fits
}

// The gauge store grows to the right by each box's width, as the reader reckoned it; it is made
// once at its final size, so a panel with many boxes does not copy the store box by box.
void TPulpit::UlozMagazynMiernikow(const TNowyUkladPulpitu& nowy) {
  int64_t szer = FMagazynMiernikow.Szerokosc(), wys = FMagazynMiernikow.Wysokosc();
  for (const auto& [rodzaj, i] : nowy.kolejnosc) {
    if (rodzaj != TRodzajElementu::Miernik) continue;
    TMiernik& m = FMierniki[i];
    m.magazynX = static_cast<int32_t>(szer);
    if (m.szerokosc <= 0) continue;
    const int64_t w = szer + m.szerokosc, h = std::max<int64_t>(wys, m.wysokosc);
    szer = h > 0 ? w : 0;
    wys = h > 0 ? h : 0;
  }
  if (szer != FMagazynMiernikow.Szerokosc() || wys != FMagazynMiernikow.Wysokosc()) {
    Bitmap24 magazyn(static_cast<int>(szer), static_cast<int>(wys));
    KopiujProstokat(FMagazynMiernikow, 0, 0, FMagazynMiernikow.Szerokosc(),
                    FMagazynMiernikow.Wysokosc(), magazyn, 0, 0);
    FMagazynMiernikow = std::move(magazyn);
  }
}

// The static drawing, line by line in the text's order.
void TPulpit::RysujStatyczne(const TNowyUkladPulpitu& nowy) {
  for (const auto& [rodzaj, i] : nowy.kolejnosc) {
    switch (rodzaj) {
      case TRodzajElementu::LampaS: RysujSLight(FLampyS[i], FLampyS[i].stan); break;
      case TRodzajElementu::Licznik: RysujLicznik(int(i)); break;
      case TRodzajElementu::LampaD: RysujDLight(FLampyD[i], 0); break;
      case TRodzajElementu::Grupa:
        for (const TLampaD& e : FGrupy[i].elementy) RysujDLight(e, 0);
        break;
      case TRodzajElementu::Miernik: {
        // The box's clean background, as the panel stands at this line, into its place in the store.
        const TMiernik& m = FMierniki[i];
        const int w = std::max(0, m.szerokosc), h = std::max(0, m.wysokosc);
        if (w > 0) KopiujProstokat(FTlo, m.x, m.y, w, h, FMagazynMiernikow, m.magazynX, 0);
        break;
      }
      case TRodzajElementu::Animacja: RysujKlatke(FAnimacje[i], FAnimacje[i].klatka); break;
      case TRodzajElementu::Przycisk:
      case TRodzajElementu::Dzwignia: break;
    }
  }
}

// Each button's clean background cell into the button store, and the seals drawn over the sealed
// buttons' places.
void TPulpit::ZapamietajTloPrzyciskow() {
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
}

}  // namespace lumo
