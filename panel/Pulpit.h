#pragma once
// The desk panel: a background picture with buttons, small lamps (slights), module lamps (dlights)
// and chains of them (dlightgroups), counters, gauges, animations, lever boxes and plates hung on
// buttons. It is read from a panel-layout text, paints into its background picture `Tlo` and turns
// presses, pulls and releases of its buttons into events. It knows nothing of railways and nothing
// of the window system: the Qt view shows `Obraz()`, forwards the mouse, answers the key state
// through `IKlawisze` and maps the cursor ids it is asked for.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "panel/Piksele.h"
#include "platform/Bitmap24.h"

namespace lumo {

class TPulpit;
struct TNowyUkladPulpitu;
class TZapisStrumienia;
class TOdczytStrumienia;

// What a button of each type (0..8) does with the mouse: pushed in by the left button, pulled out
// by the right one, sealed when the layout is loaded, latching (stays in until pulled and out until
// pushed, never released by the mouse), kept with Shift, pushed by sliding onto it with the left
// button down.
struct TRodzajPrzycisku {
  bool wciskany, wyciagany, plombowany, zatrzaskowy, trzymany, najazdowy;
};
inline constexpr TRodzajPrzycisku RodzajePrzyciskow[] = {
    //  press  pull   sealed latch  Shift  slide
    {true, true, false, false, true, false},    // 0
    {true, false, false, false, true, false},   // 1
    {false, true, false, false, true, false},   // 2
    {true, true, true, false, true, false},     // 3
    {true, false, true, false, true, false},    // 4
    {false, true, true, false, true, false},    // 5
    {true, true, false, true, false, false},    // 6
    {true, true, true, true, false, false},     // 7
    {true, false, false, false, false, true},   // 8
};
// The row of a button type; a type outside the table acts as type 0.
constexpr const TRodzajPrzycisku& RodzajPrzycisku(int typ) {
  return typ >= 0 && typ < int(std::size(RodzajePrzyciskow)) ? RodzajePrzyciskow[typ] : RodzajePrzyciskow[0];
}

// The keys the button rules look at.
enum class TKlawisz : uint8_t { Ctrl, Shift, K };

// A button. Centre in fine-grid units; size is the radius of a round button (height 0) or the
// width of a rectangular one.
struct TPrzycisk {
  int16_t x = 0, y = 0;
  int16_t typ = 0;
  int16_t rozmiar = 0;
  int16_t wysokosc = 0;
  int16_t klatkaPlomby = 0;  // which seal picture 0..4 it shows while sealed
  bool wcisniety = false;
  bool wyciagniety = false;
  bool zaplombowany = false;
  bool trzymany = false;  // kept with Shift; the hand picture is drawn over it
  const TRodzajPrzycisku& Rodzaj() const { return RodzajPrzycisku(typ); }
};

// A small lamp: a 13 px cell of `PodswKn` (column = state, even dark, odd lit).
struct TLampaS {
  int32_t x = 0, y = 0;  // centre, fine grid
  int32_t wiersz = 0;
  int32_t stan = 0;
  int32_t stanZapalony = 0;  // the lit state used while blinking
  int32_t orientacja = 0;
  bool miga = false;
  bool specjalna = false;  // several bulbs: the state picks one
  bool od11 = false;       // switched on from dark it goes to state 11
  uint8_t usterki = 0;     // fault mask
  int32_t faza = 0;
};

struct TLicznik {
  int32_t x = 0, y = 0;  // top-left cell, module grid
  int32_t typ = 0;
  int32_t wartosc = 0;
  bool napiety = false;
};

// A module lamp: a 37 px cell of `PodswSz` (column = colour, row = kind).
struct TLampaD {
  int32_t x = 0, y = 0;  // top-left cell, module grid
  int32_t rodzaj = 0;
  int32_t kolor = 0;
  int32_t kolorMigania = 0;
  int32_t kolorOczekujacy = 0;
  int32_t opoznienie = 0;  // ms left before the pending colour shows
  int32_t orientacja = 0;
  bool miga = false;
  bool alternatywna = false;  // colour 1 drawn from column 3
  uint8_t usterki = 0;        // bit c - 1: the bulb of colour c is burnt out
  int32_t faza = 0;
  int32_t odchylka = 0;  // fixed brightness offset, -20..20
};

// A chain of module lamps acting as one; the group's colour applies to every element.
struct TGrupaLamp {
  std::vector<TLampaD> elementy;
  int32_t kolor = 0;
  int32_t kolorMigania = 0;
  int32_t kolorOczekujacy = 0;
  int32_t opoznienie = 0;
  bool miga = false;
  int32_t faza = 0;
};

struct TMiernik {
  int32_t x = 0, y = 0, szerokosc = 0, wysokosc = 0;  // the box, pixels
  int32_t osX = 0, osY = 0;                           // the needle's pivot in the box
  int32_t dlugosc = 0;
  int32_t kolor = 0;
  int32_t nakladkaX = -1, nakladkaY = -1;  // overlay picture in `Dodatki`, -1 = none
  int32_t magazynX = 0;                    // where the clean box lies in the gauge store
  float katPoczatkowy = 0, katKoncowy = 0;  // radians
  float wartosc = -1.0f;                    // -1 until first drawn
  float cel = 0;
  float szybkosc = 0;  // 0 or less: the needle jumps
  float szerokoscWskazowki = 0;  // 0 or less: thin needle with an arrow head
  bool doNarysowania = false;    // drawn by the next tick even when at rest (after a load)
};

struct TAnimacja {
  int32_t x = 0, y = 0, szerokosc = 0, wysokosc = 0;
  int32_t zrodloX = 0, zrodloY = 0;  // first frame in `Dodatki`
  int32_t klatek = 0;
  int32_t uklad = 0;  // 0 side by side, 1 one above the other, k >= 2 rows of k
  int32_t klatka = 0;
  int32_t poprzedniaKlatka = 0;
  int32_t tryb = 0;  // 0 still, 1 blinking, 2 blinking at double rate
  int32_t faza = 0;
  bool usterka = false;
};

struct TDzwignia {
  int32_t x = 0, y = 0, szerokosc = 0, wysokosc = 0;
};

// A plate or cap hung over the panel; 11 x 11 px plates are caps.
struct TTabliczka {
  int32_t x = 0, y = 0, szerokosc = 0, wysokosc = 0;
  int32_t zrodloX = 0, zrodloY = 0;
  int32_t sznurX = 0, sznurY = 0;  // both non-zero: it hangs on two cords
  bool operator==(const TTabliczka&) const = default;
};

// A panel's run-time state as read from the state file, before it is put in place: copies of
// the element tables with the stored fields read in.
struct TStanPulpitu {
  double zegar = 0.0;
  std::vector<TPrzycisk> przyciski;
  std::vector<TLampaS> lampyS;
  std::vector<TLicznik> liczniki;
  std::vector<TLampaD> lampyD;
  std::vector<TGrupaLamp> grupy;
  std::vector<TMiernik> mierniki;
  std::vector<TAnimacja> animacje;
  std::vector<TTabliczka> tabliczki;
};

enum class TPrzyciskMyszy { Lewy, Prawy, Srodkowy };

// Key flags of a pointer move: the mouse buttons down and the Shift and Ctrl keys.
constexpr uint32_t FlagaLewy = 0x01;
constexpr uint32_t FlagaPrawy = 0x02;
constexpr uint32_t FlagaShift = 0x04;
constexpr uint32_t FlagaCtrl = 0x08;
constexpr uint32_t FlagaSrodkowy = 0x10;

// Cursor ids the panel asks its view for.
constexpr int KursorDomyslny = 0;
constexpr int KursorWskazujacy = -21;  // the system's hand-point cursor
constexpr int KursorCHANDPULL = 2;
constexpr int KursorCHANDPUSH = 3;

// The key state at the moment a rule needs it.
class IKlawisze {
 public:
  virtual ~IKlawisze() = default;
  virtual bool Ctrl() = 0;
  virtual bool Shift() = 0;
  virtual bool K() = 0;
};

// A panel-layout text that cannot be read. The panel is left as it was.
class TBladUkladu : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPulpit {
 public:
  TPulpit();
  TPulpit(const TPulpit&) = delete;
  TPulpit& operator=(const TPulpit&) = delete;

  // ---- Pictures. The writers copy the picture, or take over one handed over (std::move): the
  // desk's background is megabytes that nobody else keeps; `Tlo` also gives the panel its size.
  void UstawTlo(Bitmap24 obraz);
  void UstawDodatki(Bitmap24 obraz);
  void UstawPodswSz(Bitmap24 obraz);
  void UstawPodswKn(const Bitmap24& obraz);
  // The seal sheet (five seals of 25 x 31 px from x = 0, their masks from x = 125) and the two
  // hand pictures (pure red is transparent).
  void UstawPlomby(const Bitmap24& obraz);
  void UstawBHandPush(const Bitmap24& obraz);
  void UstawBHandPull(const Bitmap24& obraz);
  const Bitmap24& Tlo() const { return FTlo; }
  // For the host's own drawing onto the background; it marks the panel for repaint itself. The
  // whole picture counts as changed.
  Bitmap24& Tlo() {
    FZmianaCala = true;
    return FTlo;
  }
  const Bitmap24& Dodatki() const { return FDodatki; }
  const Bitmap24& PodswSz() const { return FPodswSz; }
  const Bitmap24& PodswKn() const { return FPodswKn; }
  int Szerokosc() const { return FTlo.Szerokosc(); }
  int Wysokosc() const { return FTlo.Wysokosc(); }

  // ---- Properties.
  bool LosoweSz = true;
  bool DwaNaraz = true;
  float PrUst = 0.0f;
  int32_t OpSz = 30;
  // A lamp switched on tries its bulb (PrUst) with a draw of the random generator. Off, lamps are
  // switched without the trial and without the draw: for showing again, after a load, what the
  // lamps already showed, which switches nothing on.
  bool ProbyZarowek = true;

  // The key state (Ctrl, Shift, K); without one every key counts as up. Not owned.
  void UstawKlawisze(IKlawisze* klawisze) { FKlawisze = klawisze; }

  // ---- Events (raised only when assigned; the panel first).
  std::function<void(TPulpit*, int n)> OnWcisn;
  std::function<void(TPulpit*, int n)> OnWyc;
  std::function<void(TPulpit*, int n)> OnZwoln;
  std::function<void(TPulpit*, int n, float x, float y, float xs, float ys)> OnDzwignia;
  std::function<void(TPulpit*)> OnUsterka;
  std::function<void(TPulpit*, TPrzyciskMyszy, int X, int Y)> OnMouseDown;
  std::function<void(TPulpit*, TPrzyciskMyszy, int X, int Y)> OnMouseUp;
  std::function<void(TPulpit*, int X, int Y)> OnMouseMove;
  std::function<void(TPulpit*)> OnMouseEnter;
  std::function<void(TPulpit*)> OnMouseLeave;
  // For the view: show `Obraz()` now; the panel's cursor changed to the given id.
  std::function<void(TPulpit*)> OnMaluj;
  std::function<void(TPulpit*, int kursor)> OnKursor;

  // ---- Panel-layout text.
  // Reads the lines (optionally only the section after "label <sekcja>"). A malformed line throws
  // TBladUkladu and leaves the panel as it was.
  void WczytajUklad(const std::vector<std::string>& wiersze, const std::string& sekcja = "");
  static float LiczbaZTekstu(std::string_view s);
  static int32_t OdchylkaJasnosci(int32_t n);
  static int32_t KlatkaPlomby(int32_t n);

  // ---- Painting.
  static TPunktPulpitu PozycjaSiatki(int x, int y);
  static TPunktPulpitu PozycjaModulu(int x, int y);
  // Asks the view to show the panel now.
  void Paint();
  // What the control shows: `Tlo`, or a copy of it with the plates (and their cords) on top.
  const Bitmap24& Obraz();
  void Komponuj(Bitmap24& wynik) const;
  // ---- What changed, for a view that keeps its own copy of the picture.
  // The rectangles of `Obraz()` drawn anew since the last call (the whole picture after the
  // picture itself was replaced, loaded or handed out for writing, or a plate came or went),
  // and forgets them.
  std::vector<TObszarPulpitu> ZabierzZmiany();
  // The rectangle `r` of `Obraz()` as 32-bit pixels 0xFFRRGGBB: pixel (x, y) of the picture goes
  // to piksele[y * naWiersz + x]. Only that rectangle is composed.
  void Przepisz32(const TObszarPulpitu& r, uint32_t* piksele, std::ptrdiff_t naWiersz);
  void RysujDLight(const TLampaD& lampa, int c);
  void RysujLicznik(int n);
  // The needle's arrow head: a filled polygon with its edges drawn as segments.
  void RysujWielokat(const std::vector<float>& X, const std::vector<float>& Y, Bitmap24& bmp,
                     TKolor kolor, float szerokoscPiora = 1.0f);

  // ---- Lamps.
  void ZapalSLight(int n);
  void ZgasSLight(int n);
  void MigajSLight(int n, int faza);
  void ZapalDLight(int n, int c);
  void ZgasDLight(int n);
  void MigajDLight(int n, int c, int faza);
  void ZapalDLightGroup(int n, int c);
  void ZgasDLightGroup(int n);
  void MigajDLightGroup(int n, int c, int faza);
  static bool BitUsterki(uint8_t maska, uint8_t k);
  static void UstawBitUsterki(uint8_t& maska, uint8_t k);
  static int WidokSLight(int stan, uint8_t maska, bool specjalna);
  static int WidokDLight(int kolor, uint8_t maska);
  bool FazaMigania(int faza, bool podwojna) const;

  // ---- Tick.
  void Odswiez(int32_t dt, double czas);

  // ---- Mouse and buttons.
  void MouseDown(TPrzyciskMyszy przycisk, int X, int Y);
  void MouseUp(TPrzyciskMyszy przycisk, int X, int Y);
  void WMMouseMove(uint32_t flagi, int X, int Y);
  void CMMouseEnter();
  void CMMouseLeave();
  bool Wcisniety(int n) const;
  bool Wyciagniety(int n) const;
  bool WPrzycisku(int n, int x, int y) const;
  bool WPrzyciskuZZapasem(int n, int x, int y) const;
  bool NadPrzyciskiem(int x, int y) const;
  bool SrodekPrzycisku(int& x, int& y) const;
  bool JestTrzymany() const;
  void OdswiezOkolice(int x, int y);
  void RysujTrzymane();
  void RysujPlombe(int n);
  void OdswiezPlomby(int x, int y, int d);
  static void NalozZMaska(int zrodloX, int zrodloY, const Bitmap24& maska, Bitmap24& cel,
                          const Bitmap24& zrodlo, int wysokosc, int szerokosc, int maskaY,
                          int maskaX, int celY, int celX);

  // ---- Counters, animations, gauges, plates.
  void NapnijLicznik(int n);
  void ZliczLicznik(int n);
  void UstawKlatke(int n, int f);
  void ZapalAnimacje(int n) { UstawKlatke(n, 1); }
  void ZgasAnimacje(int n) { UstawKlatke(n, 0); }
  void UruchomAnimacje(int n, bool szybko, int t);
  void UstawMiernik(int n, float v);
  void DodajTabliczke(int x, int y, int w, int h, int zrodloX, int zrodloY, int sznurX,
                      int sznurY);
  void UsunTabliczke(int n);
  int ZnajdzTabliczke(int x, int y) const;
  int PokrycieTabliczkami(int x, int y) const;

  // ---- Bulb faults and re-sealing.
  void UszkodzSLight(int n, int k);
  void UszkodzDLight(int n, int c);
  void UszkodzDLightGroup(int n, int e, int c);
  void WylosujUsterke();
  bool JestUsterka() const;
  void NaprawUsterki();
  bool ZaplombujWszystkie();

  // ---- Composite indications.
  void UstawZwrotnice(int g1, int g2, int g3, int l1, int l2, bool plus, bool minus, bool a,
                      bool f, bool l, bool r, bool w, bool s);
  void UstawDLightGroup(int n, bool a, bool b);
  void UstawSygnal(int s1, int s2, int s3, int t, bool b1, bool b2, bool b3, bool m);
  void UstawBLC(int d1, int d2, int d3, int d4, int s1, int s2, int s3, bool b1, bool b2, bool b3,
                bool b4, bool b5, bool b6, bool b7);
  void UstawEAP(int d1, int d2, int d3, int s1, int s2, int s3, int s4, int s5, bool b1, bool b2,
                bool b3, bool b4, bool b5, bool b6, bool b7, bool b8, bool b9, bool b10, bool b11,
                bool b12, bool b13);

  // ---- The panel's block of the state file. `WczytajStan` reads a block into a staged copy and
  // checks it whole, leaving the panel as it is; `ZatwierdzStan` puts the staged copy in place
  // and draws what changed (the needles, the blinking and the repaint are left to the next tick).
  // A block of another layout (element counts differ) is refused after at most its seven counts;
  // a refused block leaves nothing staged.
  void ZapiszStan(TZapisStrumienia& s) const;
  bool WczytajStan(TOdczytStrumienia& s);
  void ZatwierdzStan();

  // ---- The panel's state as it stands (for the host, the state block and tests).
  double Zegar() const { return FZegar; }
  bool PierwszyTakt() const { return FPierwszyTakt; }
  bool DoOdswiezenia() const { return FOdswiez; }
  // Marks the panel for repaint at the next tick (after the host drew onto `Tlo` itself).
  void ZaznaczOdswiezenie() { FOdswiez = true; }
  int Kursor() const { return FKursor; }
  const std::vector<TPrzycisk>& Przyciski() const { return FPrzyciski; }
  const std::vector<TLampaS>& LampyS() const { return FLampyS; }
  const std::vector<TLicznik>& Liczniki() const { return FLiczniki; }
  const std::vector<TLampaD>& LampyD() const { return FLampyD; }
  const std::vector<TGrupaLamp>& GrupyLamp() const { return FGrupy; }
  const std::vector<TMiernik>& Mierniki() const { return FMierniki; }
  const std::vector<TAnimacja>& Animacje() const { return FAnimacje; }
  const std::vector<TDzwignia>& Dzwignie() const { return FDzwignie; }
  const std::vector<TTabliczka>& Tabliczki() const { return FTabliczki; }

 private:
  // The stages of reading a panel text (WczytajUklad).
  void CzytajOpis(const std::vector<std::string>& wiersze, const std::string& sekcja,
                  TNowyUkladPulpitu& nowy) const;
  void PrzyjmijUklad(TNowyUkladPulpitu& nowy);
  void UlozMagazynMiernikow(const TNowyUkladPulpitu& nowy);
  void RysujStatyczne(const TNowyUkladPulpitu& nowy);
  void ZapamietajTloPrzyciskow();

  // The stages of the periodic step (Odswiez).
  void OdswiezMierniki(int32_t dt);
  void RysujMiernik(const TMiernik& m);
  void OdswiezAnimacje();
  void MigajLampamiS();
  void MigajLampamiD();
  void KoncowkiOpoznien(int32_t dt);
  void ZglosZatrzaskowe();

  // Drawing helpers.
  // The rectangle of `Tlo` just drawn on, for the view; clipped to the picture.
  void Zmieniono(int x, int y, int w, int h);
  // The plates and their cords over `wynik` (a copy of `Tlo`), only inside `obszar`.
  void NalozTabliczki(Bitmap24& wynik, const TObszarPulpitu& obszar) const;
  void RysujLampe(int sx, int sy, Bitmap24& cel, const Bitmap24& zrodlo, int odchylka,
                  int orientacja, int rozmiar, int dy, int dx);
  void RysujSLight(const TLampaS& l, int kolumna);
  void RysujKlatke(const TAnimacja& a, int klatka);
  void PrzywrocTlo(int n);  // puts back the clean background cell of button n
  void RysujReke(const Bitmap24& reka, int x, int y);
  TPunktPulpitu SrodekPrzyciskuPx(int n) const;
  int MsSekundy() const;
  int FazaArgumentu(int faza) const;
  bool ProbaZarowki() const;
  void UstawKursor(int kursor);
  bool Klawisz(TKlawisz ktory) const;

  // The redraw rule of the lamp operations.
  void PrzerysujSLight(int n, int stary, uint8_t staraMaska);
  void PrzerysujDLight(TLampaD& l, int staryKolor, uint8_t staraMaska, int nowyKolor);

  // Stages of taking over a loaded state: each element kind put in place and drawn where it
  // changed.
  void PrzyjmijPrzyciski(const std::vector<TPrzycisk>& nowe);
  void PrzyjmijLampyS(const std::vector<TLampaS>& nowe);
  void PrzyjmijLiczniki(const std::vector<TLicznik>& nowe);
  void PrzyjmijLampyD(const std::vector<TLampaD>& nowe);
  void PrzyjmijGrupy(const std::vector<TGrupaLamp>& nowe);
  void PrzyjmijMierniki(const std::vector<TMiernik>& nowe);
  void PrzyjmijAnimacje(const std::vector<TAnimacja>& nowe);
  void PrzyjmijTabliczki(std::vector<TTabliczka>&& nowe);

  // Mouse rules.
  void Dzwignia(int n, int x, int y);
  void WcisnijWPunkcie(int x, int y);
  void WyciagnijWPunkcie(int x, int y);
  void ZwolnijLewym(int x, int y);
  void ZwolnijPrawym(int x, int y);
  void Zwolnij(int x, int y, bool lewym);
  void Odplombuj(int n);

  double FZegar = 0.0;
  Bitmap24 FTlo, FDodatki, FPodswSz, FPodswKn;
  Bitmap24 FPlomby, FBHandPush, FBHandPull;
  Bitmap24 FMagazynPrzyciskow;  // clean 25 x 31 px cell of every button, 20 per row
  Bitmap24 FMagazynMiernikow;   // clean box of every gauge, side by side
  Bitmap24 FEkran;              // `Tlo` with the plates, for the view
  std::vector<TPrzycisk> FPrzyciski;
  std::vector<TLampaS> FLampyS;
  std::vector<TLicznik> FLiczniki;
  std::vector<TLampaD> FLampyD;
  std::vector<TGrupaLamp> FGrupy;
  std::vector<TMiernik> FMierniki;
  std::vector<TAnimacja> FAnimacje;
  std::vector<TDzwignia> FDzwignie;
  std::vector<TTabliczka> FTabliczki;
  bool FOdswiez = true;
  std::vector<TObszarPulpitu> FZmiany;  // rectangles of `Tlo` drawn since the view took them
  bool FZmianaCala = true;
  bool FPierwszyTakt = true;
  int FKursor = KursorDomyslny;
  IKlawisze* FKlawisze = nullptr;
  std::unique_ptr<TStanPulpitu> FWczytany;  // a block read and checked, not yet in place
};

}  // namespace lumo
