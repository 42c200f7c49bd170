/*
 * Turns mouse input into panning, zooming and popup menus, and paints the view around the
 * resulting centre and scale. A right-button release picks the element under the pointer and keeps
 * the answer in fields; the menu's entries are built from it, and the chosen entry later acts on
 * that kept pick. Entry indices are shared by the caption tables, the menu enums and the action
 * arrays, so these must change together. The train menu is worked out again when its train starts
 * or stops.
 */
#include "planview/StanWidoku.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "planview/Kolory.h"
#include "planview/OdciskPlanu.h"
#include "planview/Plan.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// Indexed by TPozycjaMenuSkladu; a "-" becomes a separator but still takes an index, so mPolacz is
// 2 and not 1.
const char* const PodpisySkladu[LiczbaPozycjiSkladu] = {
    "Nazwa", "-", "Połącz", "Rozłącz", "Rozłącz odhamowane", "Zahamuj odprzęg", "-",
    "Rd1 „Nakaz jazdy”", "D2 „Stój”", "Rm1 „Do mnie”", "Rm2 „Ode mnie”", "Rm3 „Zwolnij”",
    "Rm4 „Stój”", "Rm5 „Odrzucić”", "Rm6 „Docisnąć”", "Manewr za S1/Ms1...", "Manewr za W5",
    "Rozkaz pisemny „O”...", "Rozkaz pisemny „S”...", "Rozkaz pisemny „N”...", "Odwołaj polecenia"};

const char* const PodpisyZwrotnicy[LiczbaPozycjiZwrotnicy] = {
    "Plus", "Minus", "-", "Korbowanie plus", "Korbowanie minus", "Załóż sponę", "Zdejmij sponę"};

// Entries come out disabled; the callers switch them on. The table must hold at least ile
// captions.
std::vector<TPozycjaMenu> Pozycje(const char* const* podpisy, int ile) {
  std::vector<TPozycjaMenu> p(ile);
  for (int i = 0; i < ile; ++i) {
    p[i].Separator = std::string(podpisy[i]) == "-";
    if (!p[i].Separator) p[i].Podpis = podpisy[i];
  }
  return p;
}

}  // namespace

TStanWidoku::TStanWidoku(TSRK& srk) : srk_(srk) {}

// Screen Y grows downwards and world Y upwards, hence the swapped subtraction. In a box 800 wide
// at scale 5, X = 500 lies 20 units right of the centre.
void TStanWidoku::PunktSwiata(int X, int Y, int W, int H, float& x, float& y) const {
  x = float(double(X - W / 2) / WidokSkala + WidokX);
  y = float(double(H / 2 - Y) / WidokSkala + WidokY);
}

void TStanWidoku::PaintBox1MouseMove(int X, int Y, bool lewy, bool prawy) {
  // A jump of 200 pixels or more on either axis is not a pan step; the last point is still updated
  // below, so the next step continues from there.
  if (lewy && std::abs(X - OstatniX) < 200 && std::abs(Y - OstatniY) < 200) {
    if (MenuZamkniete) {
      MenuZamkniete = false;
    } else {
      // The terrain follows the mouse.
      WidokX -= float((X - OstatniX) / double(WidokSkala));
      // The sign is opposite to that of X because screen Y runs downwards. At scale 5 a drag of 10
      // pixels shifts the centre by 2 units.
      WidokY += float((Y - OstatniY) / double(WidokSkala));
    }
  } else if (prawy) {
    // A jump of 200 pixels or more (the mouse left and came back) moves nothing.
    if (std::abs(Y - OstatniY) < 200) {
      if (MenuZamkniete) {
        MenuZamkniete = false;
      } else {
        // Dragging down zooms out and up zooms in: from scale 5, dy = 25 gives 4 and dy = -50
        // gives 10. At dy = -100 the divisor would reach zero, so from there on the scale goes
        // straight to its maximum.
        const int dy = Y - OstatniY;
        if (dy + 100 > 0)
          WidokSkala = float(std::min(std::max(WidokSkala * 100.0 / (dy + 100), 0.05), 100.0));
        else
          WidokSkala = 100.0f;
        // Set by any vertical movement, even where the limits held the scale, so that the release
        // ends the drag without a menu.
        if (dy != 0) Powiekszono = true;
      }
    }
  }
  // Stored on moves without a button too, so a drag starts from where the pointer really was.
  OstatniX = X;
  OstatniY = Y;
}

void TStanWidoku::PaintBox1MouseDown(int X, int Y, int W, int H) {
  // Every press drops the picked train, even when the debug window is not shown; OdswiezMenuSkladu
  // then has nothing to refresh until a new pick.
  WybranySklad = -1;
  if (!Zapytaj(OnSprForm14)) return;
  float x, y;
  PunktSwiata(X, Y, W, H, x, y);
  const TWybor w = ZnajdzElement(srk_, x, y);
  // w.T is a fraction of the track's length: 0.25 on a track of 400 reports 100.
  if (w.Tor >= 0 && OnForm14Tor)
    OnForm14Tor(this, std::to_string(w.Tor), LiczbaNaTekst(double(srk_.DlugoscToru(w.Tor)) * w.T, 4));
}

// Decides each entry from the train's present state and the kept pick, then rebuilds the whole
// list, so no flag survives from an earlier menu. WybranySklad must already be set.
void TStanWidoku::PozycjeSkladu() {
  const int n = WybranySklad;
  const bool maszynista = srk_.SkladZMaszynista(n);
  const bool stoi = srk_.PredkoscSkladu(n) == 0;
  std::array<bool, LiczbaPozycjiSkladu> wl{};
  wl[mNazwa] = true;
  if (maszynista) {
    // Relies on the enum values from mRd1 to mManewrW5 being consecutive.
    for (int i = mRd1; i <= mManewrW5; ++i) wl[i] = true;
    wl[mOdwolaj] = true;
    wl[mRozkazO] = wl[mRozkazS] = wl[mRozkazN] = stoi;
  }
  if (MiejsceRozlaczenia >= 0) {
    if (stoi) wl[mRozlacz] = true;
    // A loose train without a driver qualifies at any speed; one with a driver must stand or pass
    // TestSkladuB.
    if ((srk_.SkladLuzny(n) && !maszynista) || (maszynista && (srk_.TestSkladuB(n) || stoi)))
      wl[mRozlaczOdhamowane] = true;
  }
  if (StronaLaczenia >= 0 && stoi) wl[mPolacz] = true;
  if (srk_.SkladLuzny(n)) wl[mZahamujOdprzeg] = true;

  PozycjeMenu = Pozycje(PodpisySkladu, LiczbaPozycjiSkladu);
  PozycjeMenu[mNazwa].Podpis = srk_.NazwaSkladu(n);
  for (int i = 0; i < LiczbaPozycjiSkladu; ++i)
    PozycjeMenu[i].Wlaczona = wl[i] && !PozycjeMenu[i].Separator && bool(AkcjeSkladu[i]);
  // The train's name heads the menu readable whether or not its entry does anything.
  PozycjeMenu[mNazwa].Wlaczona = true;
}

// Serves switches and derailers alike, but only a switch can have its clamp entries enabled. Drive
// kind 2 offers cranking without asking, and plus and minus by the El permission; kind 0 offers
// only plus and minus, by its own permission; any other kind offers none of these.
void TStanWidoku::PozycjeZwrotnicy(bool zwrotnica, int rodzaj) {
  std::array<bool, LiczbaPozycjiZwrotnicy> wl{};
  wl[mZalozSpone] = wl[mZdejmijSpone] = zwrotnica;
  const auto& el = zwrotnica ? MoznaPrzestawicZwEl : MoznaPrzestawicWkEl;
  const auto& zero = zwrotnica ? MoznaPrzestawicZw0 : MoznaPrzestawicWk0;
  if (rodzaj == 2) {
    wl[mKorbowaniePlus] = wl[mKorbowanieMinus] = true;
    wl[mPlus] = wl[mMinus] = Zapytaj(el);
  } else {
    wl[mPlus] = wl[mMinus] = rodzaj == 0 && Zapytaj(zero);
  }
  PozycjeMenu = Pozycje(PodpisyZwrotnicy, LiczbaPozycjiZwrotnicy);
  for (int i = 0; i < LiczbaPozycjiZwrotnicy; ++i)
    PozycjeMenu[i].Wlaczona = wl[i] && !PozycjeMenu[i].Separator && bool(AkcjeZwrotnicy[i]);
}

bool TStanWidoku::PaintBox1MouseUp(bool prawy, int X, int Y, int W, int H) {
  // A left release, or one that ends a zoom, opens nothing but clears the flag, so the next right
  // click works again.
  if (!prawy || Powiekszono) {
    Powiekszono = false;
    return false;
  }
  float x, y;
  PunktSwiata(X, Y, W, H, x, y);
  wybor_ = ZnajdzElement(srk_, x, y);
  WybranaZwrotnica = wybor_.Zwrotnica;
  WybranaWykolejnica = wybor_.Wykolejnica;
  MiejsceRozlaczenia = wybor_.Odstep;
  StronaLaczenia = wybor_.Koniec;
  MiejsceD1Tor = wybor_.Tor;
  MiejsceD1T = wybor_.T;
  WybranyD1 = wybor_.Wskaznik;

  Menu = TRodzajMenu::Brak;
  // Where several things lie under the pointer, the order is train, switch, derailer, then D1. A
  // hidden train is passed over in favour of what follows.
  if (wybor_.Sklad >= 0 && !srk_.SkladUkryty(wybor_.Sklad)) {
    WybranySklad = wybor_.Sklad;
    PozycjeSkladu();
    Menu = TRodzajMenu::Sklad;
    // The state that OdswiezMenuSkladu compares against while the menu is open.
    Ruch = srk_.PredkoscSkladu(WybranySklad) != 0;
  } else if (WybranaZwrotnica >= 0) {
    // Switches and derailers share one menu kind, so only one of the two indices may stay set for
    // an action to tell them apart.
    WybranaWykolejnica = -1;
    const int n = WybranaZwrotnica;
    PozycjeZwrotnicy(true, srk_.ZwRodzajNapedu(n));
    Menu = TRodzajMenu::Zwrotnica;
  } else if (WybranaWykolejnica >= 0) {
    PozycjeZwrotnicy(false, srk_.WkRodzajNapedu(WybranaWykolejnica));
    Menu = TRodzajMenu::Zwrotnica;
  } else if (WybranyD1 < 0) {
    if (!srk_.TorUkryty(MiejsceD1Tor)) {
      PozycjeMenu = {{"Postaw D1", false, true}, {"Usuń D1", false, false}};
      Menu = TRodzajMenu::D1;
    }
  } else {
    PozycjeMenu = {{"Postaw D1", false, false}, {"Usuń D1", false, true}};
    Menu = TRodzajMenu::D1;
  }
  Powiekszono = false;
  if (Menu == TRodzajMenu::Brak) return false;
  MenuX = X;
  MenuY = Y;
  MenuOtwarte = true;
  MenuZamkniete = true;
  return true;
}

void TStanWidoku::WybierzPozycjeMenu(int i) {
  // Also stops separators, since they are never enabled.
  if (i < 0 || i >= int(PozycjeMenu.size()) || !PozycjeMenu[i].Wlaczona) return;
  switch (Menu) {
    case TRodzajMenu::Sklad:
      // The name entry is enabled even without an action, and calling an empty std::function would
      // throw.
      if (AkcjeSkladu[i]) AkcjeSkladu[i]();
      break;
    case TRodzajMenu::Zwrotnica:
      if (AkcjeZwrotnicy[i]) AkcjeZwrotnicy[i]();
      break;
    case TRodzajMenu::D1:
      if (i == mPostawD1) PostawD1(srk_, MiejsceD1Tor, MiejsceD1T);
      else UsunD1(srk_, WybranyD1);
      break;
    case TRodzajMenu::Brak: break;
  }
}

void TStanWidoku::MenuZamknieto() { MenuOtwarte = false; }

void TStanWidoku::Button41Click() {
  WidokX = -37.5f;
  WidokY = -24.8f;
  WidokSkala = 5.0f;
  // Following has to stop, or the next SledzSklad would move the centre back to the train.
  SledzenieSkladu = false;
}

void TStanWidoku::ComboBox1Change() {
  OpoznienieListySkladow = 5000;
  // Text that matches no train leaves the following switch as it was; SledzSklad then finds
  // nothing and clears the speed text.
  if (srk_.ZnajdzSklad(TekstSkladu) >= 0) SledzenieSkladu = true;
}

void TStanWidoku::ComboBox1Click() { OpoznienieListySkladow = 5000; }
void TStanWidoku::ComboBox1KeyDown() { OpoznienieListySkladow = 5000; }

// The countdown runs on every call, whether or not the list changed, and stops at zero. It
// protects the items only while the box has the focus; without it a changed list is replaced at
// once.
bool TStanWidoku::OdswiezListeSkladow(int ms, bool fokus) {
  OpoznienieListySkladow = std::max(0, OpoznienieListySkladow - ms);
  std::vector<std::string> lista;
  for (int i = 0; i < srk_.LiczbaSkladow(); ++i)
    if (!srk_.SkladUkryty(i)) lista.push_back(srk_.NazwaSkladu(i));
  if (lista == ListaSkladow || (fokus && OpoznienieListySkladow > 0)) return false;
  ListaSkladow = std::move(lista);
  return true;
}

bool TStanWidoku::OdswiezMenuSkladu() {
  // A menu whose train is gone stays disabled as a whole.
  if (!MenuOtwarte || Menu != TRodzajMenu::Sklad || WybranySklad < 0) return false;
  const bool ruch = srk_.PredkoscSkladu(WybranySklad) != 0;
  // Entries depend on standing or moving, not on the speed itself, so a mere change of speed
  // rebuilds nothing.
  if (ruch == Ruch) return false;
  Ruch = ruch;
  PozycjeSkladu();
  return true;
}

void TStanWidoku::Rysuj(ICanvas& bmp) {
  SledzSklad();
  RysujKlatke(bmp);
}

void TStanWidoku::SledzSklad() {
  // Looked up by name on every call, so following does not depend on the train keeping its index.
  const int n = SledzenieSkladu ? srk_.ZnajdzSklad(TekstSkladu) : -1;
  if (n >= 0 && !srk_.SkladUkryty(n)) {
    srk_.PozycjaSkladu(WidokX, WidokY, n, 2);
    // The sign is dropped, so a speed of -39.6 reads 40 km/h.
    const std::string opis = "v = " + std::to_string(Round(std::fabs(srk_.PredkoscSkladu(n)))) + " km/h";
    if (opis != OpisPredkosci) OpisPredkosci = opis;
  } else if (!OpisPredkosci.empty()) {
    OpisPredkosci.clear();
  }
}

void TStanWidoku::Odcisk(TOdciskPlanu& odcisk, int W, int H) const {
  // The frame and the centre cross follow the canvas size; the figures of debug mode leave the
  // print untaken.
  odcisk.Zbierz(srk_, WidokX, WidokY, WidokSkala, W, H);
}

void TStanWidoku::RysujKlatke(ICanvas& bmp) {
  TWidokPlanu w(bmp, WidokX, WidokY, WidokSkala, srk_.FCzas, srk_.Debugmode);
  RysujPlan(w, srk_);

  const int W = w.W, H = w.H;
  // Frame and cross come after the terrain so that it cannot cover them.
  w.KolorPiora(KoloryPlanu::Czarny);
  bmp.PrzesunDo(0, 0);
  bmp.LiniaDo(0, H - 1);
  bmp.LiniaDo(W - 1, H - 1);
  bmp.LiniaDo(W - 1, 0);
  bmp.LiniaDo(0, 0);
  bmp.PrzesunDo(W / 2 - 10, H / 2);
  bmp.LiniaDo(W / 2 + 11, H / 2);
  bmp.PrzesunDo(W / 2, H / 2 - 10);
  bmp.LiniaDo(W / 2, H / 2 + 11);
  if (srk_.Debugmode) {
    bmp.Tekst(10, 10, std::to_string(LiczbaFPS) + " FPS");
    bmp.Tekst(10, 25, "cx = " + LiczbaNaTekst(WidokX, 4));
    bmp.Tekst(10, 40, "cy = " + LiczbaNaTekst(WidokY, 4));
    bmp.Tekst(10, 55, "scale = " + LiczbaNaTekst(WidokSkala, 4));
  }
}

}  // namespace lumo
