#pragma once
// The main window: a Qt view over the GUI-free host. Eight tab pages, each with its working area
// and its speed strip (day, time, speed slider, factor, "Stop", "1x"); the terrain view on the
// first page, the control desk on the second, the telephone and radio sets on "Łączność", the
// crossing monitoring panel on "RASP-UZK"; the menus of the settings, the debug window, the sound
// and the pause; the engine's 10 ms timer and the window's own 10 ms timer that shows the queued
// messages.
#include <QElapsedTimer>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "app/core/TStacja.h"
#include "app/ui/EtykietaZmienna.h"
#include "app/core/ZnacznikiPulpitu.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressDialog;
class QPushButton;
class QScrollArea;
class QSlider;
class QTabWidget;
class QTimer;

namespace lumo {

class PulpitWidget;
class TWidokTerenu;
class TForm2;
class TForm3;
class TForm9;
class TForm7;
class TForm11;
class TForm14;
class TWidokRadia;
class TWidokTelefonu;
class TForm12;
class TForm13;
class TStronaRozkladu;
class TForm4;
class TUslugaDzwiekuQt;
class TForm5;
class TForm6;
class TForm8;
class TRASPForm;
class TUsypianieSilnika;
class TZegarTikow;

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  // The program's window: the scenario from the embedded resources, "lumo.ini" beside the program
  // (or in the user's configuration folder), the real clock.
  explicit TForm1(QWidget* parent = nullptr);
  // A window over a host made with the given configuration (tests).
  explicit TForm1(TKonfiguracjaStacji konfiguracja, QWidget* parent = nullptr);
  ~TForm1() override;

  TStacja& Stacja() { return *stacja_; }
  // The working area of tab page i (0..7), where the page's content is placed.
  QWidget* ObszarStrony(int i) const { return obszary_[i]; }

  // One speed strip per page.
  struct TPasekTempa {
    QLabel* Dzien = nullptr;
    TEtykietaZmienna* Czas = nullptr;
    QSlider* Suwak = nullptr;
    QLabel* Wspolczynnik = nullptr;
    QPushButton* Stop = nullptr;
    QPushButton* X1 = nullptr;
  };
  static constexpr int LiczbaStron = 8;
  std::array<TPasekTempa, LiczbaStron> Paski;

  QTabWidget* PageControl1 = nullptr;
  QPushButton* Button60 = nullptr;  // "Krok", shown with the engine's debug mode
  QPushButton* Button43 = nullptr;  // "wN": point drives powered
  QPushButton* Button48 = nullptr;  // "oN": point drives off
  QAction* Ustawienia1 = nullptr;
  QAction* Debugowanie1 = nullptr;
  QAction* Dwik1 = nullptr;
  QAction* Pauza1 = nullptr;
  QAction* Obsuga1 = nullptr;
  QAction* Oprogramie1 = nullptr;
  // The dialogs, each made when it is first shown (null until then), as its function gives it:
  // the text asked for (the surname, "Jazda do:", a signal's name), a new name, the kilometre of
  // an SSP fault, the settings.
  TForm2* Form2 = nullptr;
  TForm3* Form3 = nullptr;
  TForm9* Form9 = nullptr;
  TForm7* Form7 = nullptr;
  TForm2& OknoTekstu();
  TForm3& OknoNazwy();
  TForm9& OknoKilometrow();
  TForm7& OknoUstawien();
  // The debug window, made when first opened (null until then): OknoDebugowania() gives it.
  TForm14* Form14 = nullptr;
  TForm14& OknoDebugowania();
  QTimer* TimerSilnika = nullptr;  // drives the engine's step
  QTimer* Timer1 = nullptr;        // shows the queued messages
  QTimer* TimerSterty = nullptr;   // writes the heap's fresh pages between ticks
  // Stops TimerSilnika while time stands and nothing is due; the user's next action starts it.
  TUsypianieSilnika* Usypianie = nullptr;

  // "Podgląd terenu": the terrain view; its follow box, train box, speed label and "Centruj
  // widok" sit in the page's speed strip.
  TWidokTerenu* WidokTerenu1 = nullptr;
  // "Pulpit nastawczy": the control desk, scrolled when the window is smaller.
  QScrollArea* ScrollBoxPulpitu = nullptr;
  PulpitWidget* WidokPulpitu = nullptr;
  // "Łączność": the telephone box with its set in ScrollBox1, the radio box with its set.
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  PulpitWidget* WidokPulpituTel = nullptr;
  PulpitWidget* WidokPulpituRadio = nullptr;
  // The radio log, the number field and the command buttons around the radio set.
  TWidokRadia* WidokRadia1 = nullptr;
  // The conversation log and the phone box beside the telephone set.
  TWidokTelefonu* WidokTelefonu1 = nullptr;
  // "Rozkład jazdy": the timetable sheet and the train list; the extra-train dialogs and the
  // export in "Narzędzia" (TForm1Rozklad.cpp).
  TStronaRozkladu* StronaRozkladu1 = nullptr;
  // The extra train's arrival and the unplanned departure, made when first shown.
  TForm12* Form12 = nullptr;
  TForm13* Form13 = nullptr;
  TForm12& OknoPrzyjazdu();
  TForm13& OknoOdjazdu();
  QAction* Zapiszrozkadjazdydopliku1 = nullptr;
  // The written orders' blanks "O", "S", "N", the archive and its entry in "Narzędzia"
  // (TForm1Rozkazy.cpp). Each is made when it is first shown; null until then.
  TForm4* Form4 = nullptr;
  TForm5* Form5 = nullptr;
  TForm6* Form6 = nullptr;
  TForm8* Form8 = nullptr;
  QAction* Archiwumrozkazwpisemnych1 = nullptr;
  // "RASP-UZK": the crossing monitoring panel.
  QScrollArea* ScrollBoxErp5 = nullptr;
  PulpitWidget* WidokErp5 = nullptr;

  // The menu "Symulacja": the four start states, save, save as, load and "Zakończ"; the closing
  // question; the warning "UWAGA" (TForm1Symulacja.cpp).
  QMenu* MenuSymulacja = nullptr;
  std::array<QAction*, 4> Rozpocznijod{};
  QAction* Zapiszstansymulacji1 = nullptr;
  QAction* Zapiszstansymulacjijako1 = nullptr;
  QAction* Wczytajstansymulacji1 = nullptr;
  QAction* Zakocz1 = nullptr;
  TRASPForm* RASPForm = nullptr;

  // The faults menu and dialog, the desk's plates and caps, a train's new name
  // (TForm1Narzedzia.cpp).
  QMenu* MenuUsterki = nullptr;
  QAction* Usterki1 = nullptr;
  QAction* Generujlosowusterk1 = nullptr;
  QAction* Symulujdefektpojazdutrakcyjnego1 = nullptr;
  QAction* Wyczdzwonek1 = nullptr;
  TForm11* Form11 = nullptr;  // made when first shown
  TForm11& OknoUsterek();
  QMenu* PopupMenu4 = nullptr;  // the desk's plates and caps
  QMenu* Dodajtabliczk1 = nullptr;
  QAction* Nakapturek1 = nullptr;
  QAction* Usutabliczk1 = nullptr;
  std::unique_ptr<TZnacznikiPulpitu> Znaczniki;
  // Asked before a random fault and a traction defect; answers OK. Unassigned: a question box.
  std::function<bool(const QString& pytanie)> Potwierdz;
  void Generujlosowusterk1Click();
  void Symulujdefektpojazdutrakcyjnego1Click();
  void Wyczdzwonek1Click();
  // The desk's mouse as the main window sees it (the popup menu of plates and caps).
  void PulpitMouseDown(int x, int y);
  void PulpitMouseUp(bool prawy, int x, int y);

 protected:
  bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
  // Every way of closing the window passes through the closing question.
  void closeEvent(QCloseEvent* zdarzenie) override;

 private:
  void Zbuduj();
  void ZbudujMenu();
  QWidget* ZbudujStrone(int i);
  void ZbudujPulpity();
  // The page "Łączność" laid out for its present size.
  void RozmiescLacznosc();
  void PokazTempo();
  // A state file was loaded: every view shows what it holds.
  void PoWczytaniuStanu();
  void PokazCzas();
  // The window's size and place at start, within the screen's free area.
  void DopasujDoEkranu();
  void Uruchom();
  void ZbudujRozklad();
  void ZbudujRozkazy(QMenu* narzedzia);
  TForm8& ArchiwumRozkazow();
  void ZbudujMenuRozkladu(QMenu* narzedzia);
  void PrzyslijPociag(int wpis);
  void Uruchomienienieplanowegopocigu1Click();
  void Zapiszrozkadjazdydopliku1Click();
  void ZbudujNarzedzia();
  void ZbudujMenuSymulacji();
  void PodlaczMenuSymulacji();
  // A save or the closing waits for the autosave still being written, or a save for the disk to
  // take its own file (TStacja::OnCzekanieNaZapis): the window stays painted while the engine,
  // the queued messages and the user's input wait, and after a few seconds a box says what it
  // waits for, until the wait is over.
  void CzekanieNaZapis(const TKomunikat* komunikat, bool koniec);
  bool czekaNaZapis_ = false;
  QProgressDialog* oknoCzekania_ = nullptr;
  bool Zapytaj(const QString& pytanie);

  std::unique_ptr<IZasoby> zasoby_;
  // The program's own sound service; it outlives the station that plays through it.
  std::unique_ptr<TUslugaDzwiekuQt> dzwiek_;
  // The engine's clock; it outlives the station whose engine reads it.
  std::unique_ptr<TZegarTikow> zegarTikow_;
  std::unique_ptr<TStacja> stacja_;
  std::array<QWidget*, LiczbaStron> obszary_{};
  // A made-up tick left the terrain unshown and no tick has shown it since.
  bool terenZalegly_ = false;
  // Since the heap was last looked at for pages to write ahead.
  QElapsedTimer ostatnieStronySterty_;
};

}  // namespace lumo
