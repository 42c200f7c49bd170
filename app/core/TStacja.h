#pragma once
// The station host: the GUI-free heart of the main window. It owns the engine and every other
// component for the whole run, performs the start-up of the program, runs the main procedure on
// every engine tick, and keeps the settings, the speed, the event log and the message queue.
// The Qt window is a view over it; tests run it headless with a fake clock.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/ArkuszRozkladu.h"
#include "platform/Komunikaty.h"
#include "app/core/PociagiDodatkowe.h"
#include "app/core/Rozklad.h"
#include "app/core/Tempo.h"
#include "app/core/Ustawienia.h"
#include "app/core/ZapisWTle.h"
#include "platform/Bitmap24.h"
#include "platform/PamiecTekstow.h"
#include "app/core/Dziennik.h"
#include "platform/PamiecWierszy.h"
#include "sound/ListaFal.h"

namespace lumo {

class ICanvas;
class IZasoby;
class IUslugaDzwieku;
class TSRK;
class TPulpit;
class TPostR;
class TStanWidoku;
class TDXWaveList;
class TBLC;
class TEap;
class TObslugaBlokad;
class IStacjaBlokad;
class TPostD;
class TObslugaPosterunkuD;
class TPrzebiegiPrzejazdu;
class IStacjaPosterunkuD;
struct TWypowiedzD;
class TZaleznosci;
class TSSP;
struct TStanUZK;
class TKrawedzieStacji;
class TObslugaPrzejazdu;
enum class TUrzadzenieBlokowe : int8_t;
class IStacjaMeldunkow;
class TRadio;
class TRozkazyPisemne;
class IStacjaRadia;
class TEwidencja;
class TTelefon;
class TSkrzynkaTel;
class TObslugaPosterunkow;
class IStacjaTelefonu;
class IStacjaPosterunkow;
class TUsterki;
class TStanLacznosci;
class TMenuSymulacji;

struct TKonfiguracjaStacji {
  // The built-in scenario; empty: none.
  const IZasoby* Zasoby = nullptr;
  // The settings file; empty: none is read or written.
  std::string PlikUstawien;
  // The folder of the saves: "autozapis", the start files and "error.sav" (decided with the
  // settings file's folder in app/core/Foldery.h); empty: none given.
  std::string FolderZapisow;
  // Real time in milliseconds for the engine's step; empty: the monotonic clock.
  std::function<int64_t()> Zegar;
  // The sound service; empty: silence.
  IUslugaDzwieku* Dzwiek = nullptr;
  // Decodes a picture resource (PNG, BMP); empty: pictures are not loaded (and nothing is said
  // about them).
  std::function<std::optional<Bitmap24>(std::span<const uint8_t>)> DekodujObraz;
  // Puts a state file's bytes into its file on a writer thread (the autosave's, and the one each
  // save the program waits for has); empty: ZapiszPlik.
  TZapisWTle::TZapisujacy ZapisWTle;
};

// The colour the system paints its button faces with; the panels' keyed background areas take it.
inline constexpr TKolor KolorPowierzchniPrzycisku = KolorRGB(240, 240, 240);

// A timetable that could not be read at creation: the text the user is shown.
class TBladRozkladuJazdy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The failure report of the main procedure, carried out of the engine's tick.
class TBladProcedury : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The state file could not be written: the text the user is shown.
class TBladZapisuStanu : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the settings dialog hands back on "OK" and "Zapamiętaj".
struct TDaneUstawien {
  std::string Nazwisko;
  bool PotwTel = true, BezTelKoniec = false, BezPowtTel = false, BezzwlUsuwUst = false;
  bool ZapisujStan = true;   // "Zapisuj stan co:"
  std::string MinutyZapisu;  // the minutes box, as typed
};

class TStacja {
 public:
  explicit TStacja(TKonfiguracjaStacji konfiguracja);
  ~TStacja();
  TStacja(const TStacja&) = delete;
  TStacja& operator=(const TStacja&) = delete;

  // ---- Start-up --------------------------------------------------------------------------
  // The main window's creation: settings, levels, random order numbers, panels, the layout,
  // the clocks, the speed and the start-up messages; sets Gotowy at its very end.
  // A timetable that cannot be read stops it with TBladRozkladuJazdy, the engine's loop blocked.
  void FormCreate();
  bool Gotowy = false;
  // Creation ran to its end (Gotowy may be set again only then).
  bool Utworzona = false;

  // ---- Timetable -------------------------------------------------------------------------
  std::vector<TIndeksRozkladu> IndeksRozkladu;
  std::vector<TPociagRozkladu> PociagiRozkladu;
  // Their texts' bytes in the state file as the last save wrote them.
  TPamiecTekstow PamiecRozkladuZapisu;
  // The lines of the timetable read at creation, and each neighbouring station's share of them
  // in the order of KodyPosterunkow ("tw", "tz", "wi", "tm"), handed to the stations.
  std::vector<std::string> LinieRozkladu;
  std::array<std::vector<std::string>, 4> LiniePosterunkow;
  // How many trains of PociagiRozkladu and lines of each share the timetable read at creation
  // gave; what lies past them was called in since (DodajPrzyjazd) or came with a loaded state.
  size_t PociagowRozkladu = 0;
  std::array<size_t, 4> LiniiPosterunkow{};
  // The remarks of the timetable sheet, its widest route and the height of its picture, measured
  // with the sheet's font when first asked for (by the sheet's page or the export); numbered at
  // creation.
  const TUwagiRozkladu& UwagiRozkladu();
  // The timetable came from the file named by "Rozklad" (the start states do not fit it).
  bool RozkladZewnetrzny = false;
  // The width in pixels of a text in the timetable sheet's font (Verdana, italic, 10 points);
  // unassigned, 7 pixels a character.
  std::function<int32_t(const std::string&)> OnSzerokoscTekstuRozkladu;
  // Reads a timetable text whole, its lines and the neighbouring stations' shares of them with it;
  // on a bad line the timetable stays as it was and the error is returned.
  std::optional<TBladRozkladu> WczytajRozklad(std::vector<std::string> linie);

  // ---- Running records, the page "Rozkład jazdy", extra trains (TStacjaEwidencja.cpp) ------
  std::unique_ptr<TEwidencja> Ewidencja;
  // The page shows the sheet (0) or the train list (1).
  uint8_t WidokRozkladu = 0;
  void Button40Click() { WidokRozkladu = 0; }
  void Button59Click() { WidokRozkladu = 1; }
  std::vector<TWierszArkusza> WierszeArkuszaRozkladu() const;
  // Writes the timetable sheet as an HTML page; false (and a message queued) when it cannot.
  bool EksportujRozklad(const std::string& plik);
  // Taken when the engine (if asked) has a train of that name, or the timetable knows the number.
  bool NumerZajety(const std::string& numer, bool zSilnikiem) const;
  // The dialogs' first contents, their checks ("" when accepted, else the error shown) and what
  // they append when accepted.
  TDanePrzyjazdu PrzygotujPrzyjazd(TWpisDodatkowy wpis) const;
  std::string SprawdzPrzyjazd(TDanePrzyjazdu& d) const;
  void DodajPrzyjazd(TWpisDodatkowy wpis, const TDanePrzyjazdu& d);
  TDaneOdjazdu PrzygotujOdjazd() const;
  std::string SprawdzOdjazd(TDaneOdjazdu& d) const;
  void DodajOdjazd(const TDaneOdjazdu& d);

  // ---- Components ------------------------------------------------------------------------
  std::unique_ptr<TSRK> SRK1;
  // The station's control desk, the telephone set, the radio set, the crossing monitoring panel.
  std::unique_ptr<TPulpit> Pulpit, PulpitTel, PulpitRadio, erp5p;
  // The terrain view of the page "Podgląd terenu": its centre and scale, its mouse, its train box
  // and the train menu's train (`WybranySklad`).
  std::unique_ptr<TStanWidoku> Widok;
  // The station's clips, played and stopped by their place in ListaFal.
  std::unique_ptr<TDXWaveList> DXWaveList1;
  // The line blocks towards Testowo Wschodnie, Testowo Zachodnie (tracks 1 and 2) and Wilamowice
  // (tracks 1 and 2), and the handlers of their events (TStacjaBlokady.cpp).
  std::unique_ptr<TBLC> BLC1W, BLC1Z, BLC2Z, BLC1L;
  std::unique_ptr<TEap> EAP2L;
  std::unique_ptr<TObslugaBlokad> ObslugaBlokad;
  // The crossing-keeper post on the line to Wilamowice and the handlers of its events
  // (TStacjaDroznik.cpp). FlagaUtwSKP: the keeper may keep his closed crossing closed; it holds
  // while a route over his crossing wants his barriers (PrzebiegiPrzejazdu, made with the layout).
  std::unique_ptr<TPostD> PostSKPTW;
  std::unique_ptr<TObslugaPosterunkuD> ObslugaPosterunkuD;
  bool FlagaUtwSKP = false;
  std::unique_ptr<TPrzebiegiPrzejazdu> PrzebiegiPrzejazdu;
  // Sees each thing the keeper says before the telephone words it and queues it on his line.
  std::function<void(const TWypowiedzD&)> PrzedstawSieD;
  // The station interlocking over the engine and the desk.
  std::unique_ptr<TZaleznosci> Zaleznosci;
  // The neighbouring stations and the siding post.
  std::unique_ptr<TPostR> Wilamowice, VEZUZU, TestowoW, TestowoZ;
  // The automatic level crossing at km 69.708, the one at km 1.044 on the branch (configured,
  // never worked), the monitoring record of the page "RASP-UZK", the handlers of the crossing and
  // its panel, and those of the station's edges (TStacjaPrzejazd.cpp).
  std::unique_ptr<TSSP> KM_69_708, KM_1_044;
  std::unique_ptr<TStanUZK> StanUZK;
  std::unique_ptr<TObslugaPrzejazdu> ObslugaPrzejazdu;
  std::unique_ptr<TKrawedzieStacji> Krawedzie;
  // The four posts in the order the main procedure steps them.
  std::array<TPostR*, 4> Posterunki() const;
  // The telephone with its phone box, and the handlers of the neighbouring posts' events
  // (TStacjaTelefon.cpp).
  std::unique_ptr<TTelefon> Telefon;
  std::unique_ptr<TSkrzynkaTel> SkrzynkaTel;
  std::unique_ptr<TObslugaPosterunkow> ObslugaPosterunkow;
  // Hands each post the timetable lines of its station code ("wi", "tm", "tw", "tz"). A line a
  // post cannot read raises TBladRozkladuPosterunku to the caller.
  void WczytajRozkladyPosterunkow(const std::function<std::vector<std::string>(const std::string& kod)>& linie);

  // ---- Train radio (TStacjaRadio.cpp) ----------------------------------------------------
  // The radio set, its log and number field, the drivers' reports and the call points.
  std::unique_ptr<TRadio> Radio;
  // The page "Łączność" is shown; the radio number field has the focus; the one-field dialog
  // asks for a signal's name (true on "OK"). Unassigned: not shown, no focus, not confirmed.
  std::function<bool()> OnSprStronaLacznosci;
  std::function<bool()> OnSprFokusNumeruRadia;
  std::function<bool(std::string& nazwa)> PytajONazweSygnalu;
  // The running records' confirmations; they join with the running records.
  std::function<void(const std::string& numer)> PotwierdzP;
  std::function<void(const std::string& numer, int32_t dni, bool kursuje)> UstawKursowanie;

  // ---- Settings and levels ---------------------------------------------------------------
  TUstawienia Ustawienia;
  TNadpisaniaStartowe NadpisaniaStartowe;
  double CzasZapisuStartowego = -1;
  uint8_t GlosnoscPrzedWyl = 10;  // the level that "Dźwięk" restores
  bool MenuDzwiek = true;         // the check mark of "Dźwięk"
  // What the delay and extra-traffic levels give the neighbouring stations (held here for the
  // posts to take); the fault level goes straight to the desk's PrUst.
  int32_t PrOp = 0, PrDod = 0;
  int32_t GlosnoscFal = 0;  // hundredths of a decibel given to every wave
  std::array<uint8_t, 40> GrajaceFale{};

  void UstawUsterki(int64_t poziom);
  void UstawOpoznienia(int64_t poziom);
  void UstawRuchDod(int64_t poziom);
  void UstawGlosnosc(int64_t poziom);
  void GrajDzwiek(int n);
  void ZatrzymajDzwiek(int n);
  // "OK" and "Zapamiętaj" of the settings dialog; "Zapamiętaj" answers whether the file was written.
  void Button1ClickUstawien(const TDaneUstawien& dane);
  TWynikZapisu Button2ClickUstawien(const TDaneUstawien& dane);
  void Dwik1Click();
  const std::string& PlikUstawien() const { return konfiguracja_.PlikUstawien; }
  const std::string& FolderZapisow() const { return konfiguracja_.FolderZapisow; }
  // The levels changed after start-up (the settings dialog's sliders follow them).
  std::function<void()> OnZmianaPoziomow;

  // ---- Event log -------------------------------------------------------------------------
  TLinieLogu LinieLogu;
  // The log's bytes in the state file as the last save wrote them.
  TPamiecWierszy PamiecLoguZapisu{TPamiecWierszy::TUklad::Lista};
  bool OdswiezLog = false;
  std::string FiltrLogu;               // the debug window's filter text
  std::vector<std::string> WidokLogu;  // the debug window's list
  void DodajLog(const std::string& kategoria, const std::string& tekst);
  void SRK1Log(TSRK* sender, const std::string& msg);
  void UstawFiltrLogu(const std::string& filtr);
  void WyczyscLog();
  void UstawLogowanie(bool loguj);
  // A line joined the view, or the view was filled anew.
  std::function<void(const std::string& linia)> OnDopisanoDoWidokuLogu;
  std::function<void()> OnOdswiezonoWidokLogu;

  // ---- Speed -----------------------------------------------------------------------------
  TSuwakTempa TrackBar1;
  int32_t PozycjaPrzedPauza = 0;
  bool PauzaZaznaczona = false;
  bool KrokPojedynczy = false;
  std::string EtykietaTempaTekst = "1x";
  void TrackBar1Change();
  void Button1Click();   // "Stop"
  void Button2Click();   // "1x"
  void Button60Click();  // "Krok"
  void Pauza1Click();
  // Lowers the speed to x1: a faster speed comes down, a slower speed or a stop stays.
  void ObnizTempoDoX1();
  float Tempo() const;
  // The engine's clock as hours and minutes, "HH:MM" (the time stamps of the communications).
  std::string CzasTekst() const;
  // The slider, its label or the pause mark changed.
  std::function<void()> OnZmianaTempa;

  // ---- Message queue ---------------------------------------------------------------------
  std::vector<TKomunikat> KolejkaKomunikatow;
  bool PokazujeKomunikat = false;
  bool OknoOk = false;
  void DodajKomunikat(const std::string& tytul, const std::string& tekst);
  // A message joined the queue: the window's timer that shows them is due.
  std::function<void()> OnNowyKomunikat;
  // The window's own 10 ms timer: shows the queued messages one at a time.
  void Timer1Timer();
  // Time stands (the slider at stop) and no tick has anything to do until the user acts: no
  // message waits to be shown, no autosave is being written, no single step is asked for and no
  // hold-off on real time runs. The window may then stop calling Krok until the user acts.
  bool NicNieNalezy() const;
  // Shows one message and returns when the user has closed it; unassigned, nothing is shown.
  std::function<void(const TKomunikat&)> PokazKomunikat;
  // Asks for the surname of the dispatcher taking over; answers whether "OK" confirmed it.
  std::function<bool(std::string& nazwisko)> PytajONazwisko;

  // ---- Main procedure --------------------------------------------------------------------
  // One tick of the engine on the real clock: what the window's 10 ms timer calls.
  void Krok();
  // The engine's OnTimer: the main procedure.
  void SRK1Timer(TSRK* sender, int32_t dt, int32_t dtr, double czas);
  // Called with each section's name before it runs (a diagnostic probe).
  std::function<void(const std::string& sekcja)> PrzedSekcja;
  std::string AktualnaSekcja;
  // The debug window's "Odblok. TSRK"; false (and nothing changes) while creation has not
  // finished, since the main procedure would run on a half-built station.
  bool OdblokujPetle();
  // An exception let out of a handler of the window's events (what the application catches
  // around its event dispatch): as after a failure of the main procedure, the loop stops, the
  // state goes to "error.sav" and the user is told, by the window's timer.
  void AwariaZdarzenia(const std::exception* wyjatek);

  float SumaCzasowKlatek = 0;
  int32_t LicznikKlatek = 0;
  int32_t KlatkiNaSekunde = 0;
  std::string TekstDnia;   // "Pn" .. "Nd"
  std::string TekstCzasu;  // "HH:MM:SS"
  // The day, the time, the view's train list or the open train menu's entries changed.
  std::function<void()> OnZmianaWidoku;
  // Whether the view's train box has the keyboard focus; unassigned, it has not.
  std::function<bool()> OnSprFokusListySkladow;
  // The terrain's picture of the tick. The window hands `maluj` a canvas over the view's own
  // picture, at the view's size, and shows the picture; it does nothing while the page
  // "Podgląd terenu" is not the one shown. Unassigned, no picture is painted.
  std::function<void(TStacja*, const std::function<void(ICanvas&)>& maluj)> OnRysujWidok;

  // ---- Engine events about trains -------------------------------------------------------
  // Train z is now train na (-1: gone); the train menu keeps pointing at its own train.
  void SRK1ZmianaNrSk(TSRK* sender, int32_t z, int32_t na);
  // Train n was divided; the train menu no longer knows which part it meant.
  void SRK1Rozlacz(TSRK* sender, int32_t n);
  // Train num left the layout at boundary n: it is handed to the neighbouring station there
  // (TStacjaSklady.cpp).
  void SRK1Przyjazd(TSRK* sender, int32_t n, const std::string& num, const std::string& sett);
  // A start of traction (f the tractive force, m the mass) may end in a defect or a tripped supply.
  void SRK1Rozruch(TSRK* sender, int32_t n, bool e, float f, float m, bool& wygas, bool& defekt);
  // The chance p of a random fault, scaled by the fault level; false at level 0.
  bool LosujUsterke(float p);
  // A traction defect asked for by hand, taken by the next start of traction.
  bool DefektNaZadanie = false;
  // The device faults, the fitter and the faults dialog's lists (Usterki.h).
  std::unique_ptr<TUsterki> Usterki;
  // The arrival of a train at a neighbouring station (code "tw", "tz", "wi", "tm") for the
  // running records; unassigned until they exist.
  std::function<void(const std::string& numer, const std::string& kod)> PotwierdzO;
  // The train menu's "Połącz", "Rozłącz" and "Rozłącz odhamowane".
  void Pocz1Click();
  void Rozcz1Click();
  void Rozczodhamowane1Click();
  // The engine's reporting points: a timetabled train not in radio contact arms the drivers'
  // calls there (the radio's), and a train running towards a neighbouring post is announced to it.
  void SRK1Jazda(TSRK* sender, int32_t n, float v, const std::string& numer);

  // ---- The switch and derailer menu of the terrain view ----------------------------------
  // Each entry acts on the switch the menu was opened for or, with none, on its derailer.
  // "Plus" and "Minus" throw it where the interlocking's gate for its drive kind allows;
  // cranking works a drive of kind 2; the clamp lock is put on and taken off a switch.
  void Plus1Click();
  void Minus1Click();
  void Korbowanieplus1Click();
  void Korbowanieminus1Click();
  void Zaspon1Click();
  void Zdejmijspon1Click();

  // ---- Tools (TStacjaNarzedzia.cpp) ------------------------------------------------------
  // The train menu's "Nazwa" and "Zahamuj odprzęg"; each leaves the menu's train unpicked.
  void Nazwa1Click();
  void Zahamujodprzg1Click();
  // Asks for a train's new name, offering the present one; true on "OK". Unassigned: refused.
  std::function<bool(std::string& nazwa)> PytajONazweSkladu;
  // The consist editor of the debug window: its fields as the user left them, and its buttons
  // "Ustaw", "Usuń", "Wkolej" and "Potw.".
  struct TPolaSkladu {
    std::string Nazwa = "123";
    std::string Sklad = "SM42[1k],3,1,mieszany[vm=70],14,0";
    std::string Tor = "0";
    std::string Pozycja = "0";
    bool Odwrotnie = false;
    bool Manewr = false;
  };
  TPolaSkladu PolaSkladu;
  void UstawSkladDebug();
  void UsunSkladDebug();
  void WkolejSkladDebug();
  void PotwierdzSkladDebug();
  // The debug window's state picture: the chosen module (an index of StanyModulow), one of its
  // device panels drawn onto a canvas of the panel's size, and the window's redraw each tick
  // (unassigned: no window).
  int32_t WybranyStan = 0;
  void RysujPanelStanu(int32_t wybor, int32_t panel, ICanvas& kanwa);
  std::function<void(TStacja*)> OnRysujStan;
  // ---- Written orders (TStacjaRozkazy.cpp) -----------------------------------------------
  // The blanks, the issue from the train menu and by radio, the archive.
  std::unique_ptr<TRozkazyPisemne> RozkazyPisemne;
  // The radio's "Rozkaz „O”...", "Rozkaz „S”...", "Rozkaz „N”..." (0, 1, 2) for the number field.
  void PrzyciskRozkazuRadia(int rodzaj);

  // ---- State file (StanSymulacji*.cpp) ---------------------------------------------------
  // The whole state file in memory: the magic, every component's block, the host's sections and
  // the magic again.
  std::vector<uint8_t> ZapiszStan();
  // The same written into `bufor` (its bytes replaced, its room reused).
  std::vector<uint8_t> ZapiszStan(std::vector<uint8_t>&& bufor);
  // Writes the state file whole to a temporary file beside it and renames that into place, so a
  // failed write leaves the previous file as it was. A read-only target is refused. Throws
  // TBladZapisuStanu with the text the user is shown. An autosave still being written is finished
  // first, so two saves never overlap. The file is written by a thread of its own while this
  // waits for it as DokonczZapis waits for the autosave (OnCzekanieNaZapis, the message titled
  // "Zapis stanu").
  void ZapiszStanSymulacji(const std::string& plik);
  // The autosave is written beside the main procedure: serialised in its tick, written to the
  // disk by a thread of its own, its failure reported in the first tick after it finished.
  // DokonczZapis waits for one still being written and takes its outcome as that tick would;
  // the window calls it before it closes (the host's end waits too). A disk that stops
  // answering must not leave the window frozen without a word: the wait shows the hourglass,
  // and OnCzekanieNaZapis is called about every tenth of a second of it (the window keeps itself
  // painted there), with nothing in its first seconds and then with what the user is told while
  // it lasts, and, once it has told anything, once more with `koniec` when it is over. An
  // autosave falling due meanwhile never waits: it is put off (logged once) and taken at the first
  // tick after the write ends.
  void DokonczZapis();
  bool ZapisWToku() const { return zapisWTle_.Zajety(); }
  std::function<void(const TKomunikat* komunikat, bool koniec)> OnCzekanieNaZapis;
  // Loads a state file (zPliku true: `nazwa` is a path) or, with zPliku false, a start state:
  // "START1".."START4" are the built-in ones, any other name a path; the settings, the view and
  // the surname then stay as they are and the posts get new operators. The file is read whole
  // into staged copies first: only when every block and the trailer are good does the loaded
  // state take the place of the running one ("Wczytano stan symulacji " + nazwa logged under
  // "APP"). Otherwise the running simulation is left exactly as it was and keeps running; the
  // report is logged under "ERR", queued as a message, kept in BladWczytania, and false returned.
  bool WczytajStanSymulacji(const std::string& nazwa, bool zPliku);
  std::string BladWczytania;
  // The communications' sections of the file, staged there until the whole file is good.
  std::unique_ptr<TStanLacznosci> StanLacznosci;
  // The stretch of the file being read (named in the report), and the mark that the reading is
  // within the neighbouring posts' blocks.
  std::string SekcjaStanu;
  bool OsiagnietoPosterunki = false;
  // The mouse shows the hourglass while a state file is written or read (true) and what it
  // showed before once that is over (false).
  std::function<void(bool zajety)> OnKlepsydra;
  // A state file was loaded: the window shows what it holds (the settings dialog's fields, the
  // speed, the logs, the timetable page, the phone box's answer button) and closes the order
  // archive.
  std::function<void()> OnWczytanoStan;
  // The page "RASP-UZK": its eight text pages and the text shown (the page of the monitoring
  // record's current slot), and the flag set by "Dalej" of the dialog "UWAGA".
  std::array<std::vector<std::string>, 8> StronyRASP;
  std::vector<std::string> RASPMemo;
  bool DalejRASP = false;

  // ---- Saves of the running simulation (TStacjaAutozapis.cpp, MenuSymulacji.h) ----------
  // The menu "Symulacja": start states, saving and loading, the closing question.
  std::unique_ptr<TMenuSymulacji> MenuSymulacji;
  // A save of this name in the saves folder (the bare name, in the current folder, when the
  // configuration gives none); the folder of the autosaves.
  std::string PlikZapisu(const std::string& nazwa) const;
  std::string FolderAutozapisu() const;
  // No autosave in the clock's present minute: at creation and after a load.
  void ZapamietajMinuteAutozapisu();
  // Autosave was switched off because its folder could not be made (the settings dialog unticks
  // its box).
  std::function<void()> OnWylaczonoAutozapis;

  // First values given at creation; their sections arrive with their subsystems.
  std::array<int32_t, 6> NumeryRozkazow{};
  int32_t NiedawnoZapisano = 0;
  int32_t MinutaAutozapisu = 0;  // the minute of the week (MinutaTygodnia) of the last autosave
  // A save made without the user failed and he has been told; cleared by the next one that works.
  bool ZapisSamoczynnyZawiodl = false;
  // The autosave folder was made and rid of what saves killed in an earlier run left there.
  bool AutozapisUporzadkowany = false;
  // An autosave fell due while the one before was still being written: taken once it is done.
  bool AutozapisOdlozony = false;
  int32_t OdstepProb = 1000;
  int32_t CzasNaprawy = 5000;

 private:
  void Sekcja(const char* nazwa);
  void SekcjaDebug(int32_t dt, int32_t dtr);
  // The panels' part of the host, kept in a unit of its own.
  void UtworzPulpity();
  void UtworzZaleznosci();
  // The posts' part of the host, kept in a unit of its own.
  void UtworzPosterunki();
  void KrokPosterunkow(double czas);
  void WczytajPulpity(std::vector<TKomunikat>& komunikaty);
  bool WczytajPanel(TPulpit& panel, const char* zasob, std::vector<TKomunikat>& komunikaty);
  void OdswiezPulpity(int32_t dt, double czas);
  void UtworzBlokady();
  void UtworzPrzejazd();
  void PrzygotujPanelUZK(std::vector<TKomunikat>& komunikaty);
  void KrokPrzejazdu(int32_t dt);
  void KrokUZK(int32_t dt);
  // The interlocking's questions and commands to the line blocks, carried to each line's device.
  void PodlaczBlokadyDoZaleznosci();
  TBLC* BlokadaLinii(TUrzadzenieBlokowe u) const;  // none for the relay block EAP2L
  // The trains' part of the host: boundary exits, traction, coupling, movement reports.
  void UtworzObslugeSkladow();
  void UtworzTelefon();
  void KrokTelefonu(int32_t dt);
  void KrokBlokad(int32_t dt);
  void UtworzPosterunekD();
  void KrokPosterunkuD(int32_t dt, double czas);
  void SekcjaWidok(int32_t dt, int32_t dtr);
  void WylaczMenuSkladu();
  void PolecenieZwrotnicy(void (TSRK::*zwrotnica)(int32_t), void (TSRK::*wykolejnica)(int32_t), bool korba);
  // Creation's timetable step: chooses the text, reads it, or blocks the loop and throws.
  void WybierzRozklad(std::vector<TKomunikat>& komunikaty, bool czasUstawiony);
  void PrzygotujUwagiRozkladu();
  TTekstyUwag tekstyUwag_;
  std::optional<TUwagiRozkladu> uwagiRozkladu_;
  std::optional<Bitmap24> ObrazZasobu(const char* nazwa);
  // A built-in text resource; missing or empty it is said in the log (its kind named in the
  // genitive and the nominative, then what follows) and nothing is returned.
  struct TRodzajZasobu {
    const char* Dopelniacz;  // "układu torów"
    const char* Mianownik;   // "układ torów"
    const char* Skutek;      // "nie wczytano układu"
  };
  static constexpr TRodzajZasobu RodzajUkladuPulpitu{"układu pulpitu", "układ pulpitu", "pulpit pozostał pusty"};
  std::optional<std::string> TekstZasobu(const char* nazwa, const TRodzajZasobu& rodzaj);
  bool Zapytaj(const std::function<bool()>& f) const { return f ? f() : false; }
  void SekcjaSEPE(int32_t dt);
  void UtworzRadio();
  void UtworzRozkazy();
  void UstawPunktyZgloszen();
  void SekcjaAZN(int32_t dt);
  void AkcjaAZN(TIndeksRozkladu& w, bool zmienNumer);
  void ZmianaNrSkladuAZN(int32_t z, int32_t na);
  void UtworzEwidencje();
  [[noreturn]] void Awaria(const std::exception* wyjatek);
  // Saves "error.sav" after a failure; the report's closing sentences, whether it was written.
  std::string ZapiszStanAwarii();
  void UstawTempoSilnika(float tempo);
  void PrzyjmijDaneUstawien(const TDaneUstawien& dane);
  void ZmianaPoziomow();
  void OdswiezWidokLogu();
  // The state file's load: the report of a refused file, its refusal, and what follows a good one.
  std::string RaportWczytania(const std::string& szczegoly) const;
  bool OdrzucStan(const std::string& tekst);
  void PoWczytaniuStanu(bool zPliku);
  // Section "autozapis": the autosave and the start-file creation mode.
  void SekcjaAutozapis(int32_t dt);
  void ZblizDoCeluStartowego(double czas);
  bool ZapiszSamoczynnie(const std::string& plik, const std::string& tytul);
  // Written beside the tick; `folder`, the file's folder, is made first when it is not there.
  void ZapiszSamoczynnieWTle(const std::string& plik, const std::string& tytul, const std::string& folder);
  // The autosave's folder could not be made: logged, and the autosave switched off.
  void WylaczAutozapisBezFolderu();
  // What became of a save made without the user (`blad`: what the user is shown, empty when it
  // was written): logged and told once when it failed.
  bool PrzyjmijZapisSamoczynny(const std::string& blad, const std::string& tytul);
  // The outcome of the autosave written beside the tick, once it is there, and what it means.
  void OdbierzZapisWTle();
  void PrzyjmijZapisWTle(TZapisWTle::TWynik& w);
  // The wait for a write the disk is slow to take (OnCzekanieNaZapis; `tytul` and `plik` name it
  // in the message); its outcome, or nothing when something in the wait collected it.
  std::optional<TZapisWTle::TWynik> CzekajNaDysk(TZapisWTle& zapis, const std::string& tytul, const std::string& plik);

  TKonfiguracjaStacji konfiguracja_;
  std::unique_ptr<IUslugaDzwieku> cisza_;
  std::unique_ptr<IStacjaBlokad> stacjaBlokad_;
  std::unique_ptr<IStacjaPosterunkuD> stacjaPosterunkuD_;
  std::unique_ptr<IStacjaMeldunkow> stacjaMeldunkow_;
  std::unique_ptr<IStacjaRadia> stacjaRadia_;
  std::unique_ptr<IStacjaTelefonu> stacjaTelefonu_;
  std::unique_ptr<IStacjaPosterunkow> stacjaPosterunkow_;
  // The state file's buffer, kept from save to save. Built anew at every autosave, a buffer of
  // the file's whole size (megabytes by the week's end, a little larger each time) would leave
  // the heap a new hole at each save that later small allocations settle in, and the process
  // would grow all week.
  std::vector<uint8_t> buforZapisu_;
  // The autosave being written, with the buffer while it is away, its message's title and its
  // file. Last of the members, so the host's end waits for it before anything else goes.
  std::string tytulZapisuWTle_;
  std::string plikZapisuWTle_;
  TZapisWTle zapisWTle_;
};

}  // namespace lumo
