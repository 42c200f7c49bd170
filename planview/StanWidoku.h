#pragma once
// The state of the terrain view of the main window, free of any GUI: the view centre and scale,
// the mouse (pan with the left button, zoom with the right, popup menus on the right button's
// release), the picked train, switch, derailer and D1 place, the followed train and the list of
// trains for its combo box, and the painting of each tick (followed train, terrain, frame, centre
// cross, debug figures). The Qt page shows this state and forwards its input here.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "planview/Silnik.h"
#include "planview/Wybor.h"

namespace lumo {

class ICanvas;
class TOdciskPlanu;

// Which popup menu is open: PopupMenu1 (train), PopupMenu2 (switch or derailer), PopupMenu3 (D1).
enum class TRodzajMenu : uint8_t { Brak, Sklad, Zwrotnica, D1 };

struct TPozycjaMenu {
  std::string Podpis;
  bool Separator = false;
  bool Wlaczona = false;
};

// Entries of the train menu, by index.
enum TPozycjaMenuSkladu : int {
  mNazwa = 0, mPolacz = 2, mRozlacz = 3, mRozlaczOdhamowane = 4, mZahamujOdprzeg = 5,
  mRd1 = 7, mD2 = 8, mRm1 = 9, mRm2 = 10, mRm3 = 11, mRm4 = 12, mRm5 = 13, mRm6 = 14,
  mManewrS1 = 15, mManewrW5 = 16, mRozkazO = 17, mRozkazS = 18, mRozkazN = 19, mOdwolaj = 20,
  LiczbaPozycjiSkladu = 21
};
// Entries of the switch and derailer menu.
enum TPozycjaMenuZwrotnicy : int {
  mPlus = 0, mMinus = 1, mKorbowaniePlus = 3, mKorbowanieMinus = 4, mZalozSpone = 5,
  mZdejmijSpone = 6, LiczbaPozycjiZwrotnicy = 7
};
// Entries of the D1 menu.
enum TPozycjaMenuD1 : int { mPostawD1 = 0, mUsunD1 = 1 };

class TStanWidoku {
 public:
  explicit TStanWidoku(TSRK& srk);

  // ---- The view ----
  float WidokX = -37.5f, WidokY = -24.8f;  // centre, world units
  float WidokSkala = 5.0f;                  // pixels per world unit, 0.05 .. 100
  // ---- Mouse ----
  int OstatniX = 0, OstatniY = 0;  // the paint-box point of the previous mouse move
  bool Powiekszono = false;        // a right-button drag changed the scale: no menu at the release
  bool MenuZamkniete = false;      // a menu was opened: the next drag step is swallowed
  bool Ruch = false;               // the train of the open train menu was moving when it opened
  // ---- Pick answers kept for the menus' actions ----
  int WybranySklad = -1;        // the train of the open train menu
  int MiejsceRozlaczenia = -1;  // coupling gap: the vehicle after it
  int StronaLaczenia = -1;      // train end to couple at: 0 first, 1 last
  int WybranaZwrotnica = -1;
  int WybranaWykolejnica = -1;
  int MiejsceD1Tor = -1;
  float MiejsceD1T = -1.0f;
  int WybranyD1 = -1;
  // ---- The train box below the view ----
  int OpoznienieListySkladow = 0;         // ms; while it runs the list is not replaced under the user
  std::vector<std::string> ListaSkladow;  // the combo box's items
  std::string TekstSkladu;                // the combo box's text
  bool SledzenieSkladu = false;           // "śledzenie składu:"
  std::string OpisPredkosci;              // "v = N km/h" of the followed train
  int LiczbaFPS = 0;                      // frames per second, shown in debug mode
  // ---- The popup menu ----
  TRodzajMenu Menu = TRodzajMenu::Brak;
  std::vector<TPozycjaMenu> PozycjeMenu;
  int MenuX = 0, MenuY = 0;  // where it opens, paint-box pixels
  bool MenuOtwarte = false;

  // ---- What the host provides ----
  // Actions of the train and switch menu entries, by entry index; an entry whose action is not
  // assigned stays disabled. The D1 entries act here.
  std::array<std::function<void()>, LiczbaPozycjiSkladu> AkcjeSkladu;
  std::array<std::function<void()>, LiczbaPozycjiZwrotnicy> AkcjeZwrotnicy;
  // The interlocking's permission to throw a switch or derailer of drive kind 2 (El) or 0 from
  // the menu; unassigned, it refuses.
  std::function<bool()> MoznaPrzestawicZwEl, MoznaPrzestawicZw0, MoznaPrzestawicWkEl, MoznaPrzestawicWk0;
  // The engine's debug window: whether it is shown, and the track picked at a mouse press
  // (its index and the distance from its start) for its fields.
  std::function<bool()> OnSprForm14;
  std::function<void(TStanWidoku*, const std::string& tor, const std::string& pozycja)> OnForm14Tor;

  // ---- Handlers ----
  // The world point of a paint-box point of a box W x H pixels.
  void PunktSwiata(int X, int Y, int W, int H, float& x, float& y) const;
  // Buttons as held at the move.
  void PaintBox1MouseMove(int X, int Y, bool lewy, bool prawy);
  void PaintBox1MouseDown(int X, int Y, int W, int H);
  // True when it opened a popup menu (Menu, PozycjeMenu, MenuX, MenuY tell which and where).
  bool PaintBox1MouseUp(bool prawy, int X, int Y, int W, int H);
  // "Centruj widok".
  void Button41Click();
  // The combo box's text changed (TekstSkladu already holds it), was clicked, got a key.
  void ComboBox1Change();
  void ComboBox1Click();
  void ComboBox1KeyDown();
  // A menu entry was chosen; runs its action.
  void WybierzPozycjeMenu(int i);
  void MenuZamknieto();

  // ---- The tick ----
  // Counts the train box's countdown down by `ms` and replaces its items with the trains that are
  // not hidden when they differ, unless the box has the focus while the countdown runs. True when
  // the items were replaced.
  bool OdswiezListeSkladow(int ms, bool fokus);
  // While the train menu is open: when its train started or stopped, its entries are worked out
  // again. True when they were.
  bool OdswiezMenuSkladu();
  // The painting of a tick onto a canvas of the paint box's size: the followed train moves the
  // centre (SledzSklad), then the terrain, the frame, the centre cross and, in debug mode, the
  // figures (RysujKlatke).
  void Rysuj(ICanvas& bmp);
  void SledzSklad();
  void RysujKlatke(ICanvas& bmp);
  // The print of RysujKlatke on a canvas W x H as things stand: while it stays the same, so does
  // the painting.
  void Odcisk(TOdciskPlanu& odcisk, int W, int H) const;

  TSRK& Srk() { return srk_; }

 private:
  void PozycjeSkladu();
  void PozycjeZwrotnicy(bool zwrotnica, int rodzajNapedu);
  static bool Zapytaj(const std::function<bool()>& f) { return f ? f() : false; }

  TSRK& srk_;
  TWybor wybor_;  // the last pick of a right-button release
};

}  // namespace lumo
