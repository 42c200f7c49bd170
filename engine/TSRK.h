#pragma once
// TSRK: the simulation engine. It owns the layout's element tables, the trains and the simulated
// clock; its step `Krok` advances the clock, lets the host do its per-tick work (OnTimer) and then
// moves the world in sub-steps of at most 300 ms. It talks to its host only through its public
// properties, its operations and its events; it has no timer of its own: the host calls `Krok`
// every 10 ms and the engine reads the real time from an injected millisecond clock.
//
// An operation given an element or train index outside its table does nothing and answers 0,
// false or -1 (for an index result); the tests for hidden tracks and trains answer true.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Geometria.h"
#include "engine/Pomocnicze.h"
#include "engine/Rekordy.h"

namespace lumo {

class TSRK;
class TZapisStrumienia;
class TOdczytStrumienia;
class TPolaWiersza;

// Event types, sender first.
using TOnTimer = std::function<void(TSRK*, int32_t dt, int32_t dtr, double czas)>;
using TOnKn = std::function<void(TSRK*, int32_t n, bool pl, bool mi, bool bkn)>;
using TOnKnM = std::function<void(TSRK*, int32_t n, bool pl, bool mi)>;
using TOnRuchR = std::function<void(TSRK*, int32_t n, float pol, bool rz)>;
using TOnN = std::function<void(TSRK*, int32_t n)>;
using TOnNV = std::function<void(TSRK*, int32_t n, float v)>;
using TOnJazda = std::function<void(TSRK*, int32_t n, float v, const std::string& numer)>;
using TOnRuch = std::function<void(TSRK*, int32_t n, float pol)>;
using TOnZmianaIt = std::function<void(TSRK*, int32_t n, bool wolny)>;
using TOnZmianaEON = std::function<void(TSRK*, int32_t n, bool pw1, bool pw2, bool w1, bool w2)>;
using TOnZajTorK = std::function<void(TSRK*, int32_t n, float z)>;
using TOnPrzyjazd =
    std::function<void(TSRK*, int32_t n, const std::string& num, const std::string& sett)>;
using TOnPrzyjazdMulti = std::function<void(TSRK*, int32_t n, const std::string& params)>;
using TOnKnSygnSw =
    std::function<void(TSRK*, int32_t n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb,
                       bool ksz, bool kw24, bool kwz, bool kvm, bool kv100, bool kv60, bool kv40)>;
using TOnKnSygnToP = std::function<void(TSRK*, int32_t n, bool osp1, bool osp2)>;
using TOnKnSygnTr =
    std::function<void(TSRK*, int32_t n, bool k1, bool k2, bool k3, bool k4, bool k5, bool k6,
                       bool k7, bool k3p, bool k4p, bool k5p)>;
using TOnKnSygnKsS = std::function<void(TSRK*, int32_t n, bool ko, bool kpz, bool ksz, bool kw24)>;
using TOnStykRam = std::function<void(TSRK*, int32_t n, int32_t styk)>;
using TOnKnRg = std::function<void(TSRK*, int32_t n, bool otw, bool zamkn)>;
using TOnZmianaPN = std::function<void(TSRK*, int32_t n, int32_t i)>;
using TOnRozruch = std::function<void(TSRK*, int32_t n, bool e, float f, float m, bool& wygas,
                                      bool& defekt)>;
using TOnZmianaNrSk = std::function<void(TSRK*, int32_t z, int32_t na)>;
using TOnDefekt = std::function<void(TSRK*, int32_t n, bool sprawnypoj)>;
using TOnZglRadio = std::function<void(TSRK*, int32_t n, const std::string& sem)>;
using TOnPowtorzRadio = std::function<void(TSRK*, int32_t n, const std::string& tresc)>;
using TOnKnSygnDrog = std::function<void(TSRK*, int32_t n, bool k)>;
using TOnLog = std::function<void(TSRK*, const std::string& msg)>;
// A notice for the user (the host queues it as a message).
using TOnKomunikat = std::function<void(TSRK*, const std::string& tekst)>;

// The real-time clock the step reads: milliseconds from any monotonic origin.
using TZegarMs = std::function<int64_t()>;

// How the step splits dt simulated ms into sub-steps of at most 300 ms: `liczba` sub-steps of
// `dlugosc` ms each (their sum may differ from dt by the rounding); no sub-step when either is 0.
void PodzialKroku(int32_t dt, int32_t& liczba, int32_t& dlugosc);

class TSRK {
 public:
  // ---- Published events (raised only when assigned) ----
  TOnTimer OnTimer;
  TOnKn OnKnZw;
  TOnKnM OnKnZwM;
  TOnRuchR OnRuchZw;
  TOnN OnRozpZw;
  TOnN OnBlokZw;
  TOnN OnStopZw;
  TOnNV OnPrzejZw;
  TOnN OnPrzekorbowanaZw;
  TOnN OnUszkodzenieZw;
  TOnN OnPrzecZw;
  TOnKn OnKnWk;
  TOnKnM OnKnWkM;
  TOnRuchR OnRuchWk;
  TOnNV OnPrzejWk;
  TOnN OnRozpWk;
  TOnN OnStopWk;
  TOnN OnPrzekorbowanaWk;
  TOnNV OnCzujnik;
  TOnJazda OnJazda;
  TOnRuch OnRuchObr;
  TOnN OnBlokObr;
  TOnRuch OnRuchPrzes;
  TOnN OnBlokPrzes;
  TOnZmianaIt OnZmianaIt;
  TOnZmianaEON OnZmianaEON;
  TOnNV OnRadarHam;
  TOnNV OnRadar;
  TOnZajTorK OnZajTorK;
  TOnPrzyjazd OnPrzyjazd;
  TOnPrzyjazdMulti OnPrzyjazdMulti;
  TOnKnSygnSw OnKnSygnSw;
  TOnKnSygnToP OnKnSygnToP;
  TOnKnSygnTr OnKnSygnTr;
  TOnKnSygnKsS OnKnSygnKsS;
  TOnRuch OnRuchSygnKs;
  TOnStykRam OnStykRam;
  TOnKnRg OnKnRg;
  TOnRuch OnRuchRg;
  TOnZmianaPN OnZmianaPN;
  TOnN OnWykolejenie;
  TOnN OnZglosRadio;
  TOnN OnPotwRadio;
  TOnN OnGotow;
  TOnN OnRozlacz;
  TOnRozruch OnRozruch;
  TOnZmianaNrSk OnZmianaNrSk;
  TOnDefekt OnDefekt;
  TOnZglRadio OnWygasl;
  TOnZglRadio OnCiemny;
  TOnN OnMoznaDyktowac;
  TOnN OnMoznaPodawacSz;
  TOnPowtorzRadio OnPowtorzRadio;
  TOnN OnZglosWykol;
  TOnN OnZglosRadioStop;
  TOnN OnKoniecSieci;
  TOnKnSygnDrog OnKnSygnDrogK1;
  TOnKnSygnDrog OnKnSygnDrogK2;
  TOnLog OnLog;
  // Notices for the user raised while the layout is read (a track of length 0).
  TOnKomunikat OnKomunikat;

  // ---- Published properties ----
  float Tempo = 0.0f;  // simulated ms per real ms, clamped to 0..100 by the step
  bool Debugmode = false;
  bool OpKnSygn = false;  // light-signal indication hold counters in use
  // The longest delay a caller gives a light signal's indication, ms (the engine's own
  // substitute-signal permission gives 1): a loaded state counting down a longer one, on a light
  // or an arm signal, is refused, as its lamps would stand against their indication all that
  // while. The host sets it when it wires its callers; as the engine starts, any delay is taken.
  int32_t NajdluzszeOpoznienieSygnalu = std::numeric_limits<int32_t>::max();

  // ---- Creation ----
  // The clock defaults to the platform's monotonic real-time clock.
  explicit TSRK(TZegarMs zegar = {});
  ~TSRK();
  TSRK(const TSRK&) = delete;
  TSRK& operator=(const TSRK&) = delete;

  // ---- State block of the state file (engine/StanSilnika.cpp) ----
  // Writes the run-time state: the lengths of the tables, the clock, every run-time field of
  // every element, the signs placed at run time and the trains.
  void ZapiszStan(TZapisStrumienia& s) const;
  // Reads a block into a staged copy; the running engine is not touched. False when the block
  // belongs to a layout with other table lengths; a damaged block (cut short, a count past its
  // bytes, an index outside its table, a value no writer gives) throws TBladStrumienia. Either
  // way no staged copy is left.
  bool WczytajStan(TOdczytStrumienia& s);
  // Puts the staged copy in place, raising no event, and rebuilds what the engine keeps beside
  // the stored fields (bridge tracks, lists by track, kept looks); the next step measures its
  // real time from here. Without a staged copy it does nothing.
  void ZatwierdzStan();
  // Once the host has put a whole loaded state in place: every signal whose indication is not
  // still counting down its delay shows what that indication lights, and what a signal shows (its
  // shown lamps, the aspect the drivers read, its checks) is worked out again from its lamps, so
  // no lamp stands against its indication. A change is reported as at a step; a state the engine
  // wrote itself changes nothing.
  void PoWczytaniuStanu();

  // Replaces the real-time clock; the next step measures its gap from the clock's present value.
  void UstawZegar(TZegarMs zegar);

  // ---- Clock, step, loop ----
  double Czas() const { return FCzas; }
  void UstawCzas(double czas) { FCzas = czas; }  // stored unchanged; the host passes [0, 7)
  // The step, called by the host's 10 ms timer.
  void Krok();
  void ZablokujPetle();
  void OdblokujPetle();
  bool KrokTrwa() const { return FKrokTrwa; }
  bool PetlaZablokowana() const { return FPetlaZablokowana; }
  void Loguj(const std::string& msg);

  // ---- Layout ----
  // Reads the layout text (one element per line) into the element tables; an empty section
  // reads the whole text.
  void WczytajUklad(const std::vector<std::string>& linie, const std::string& sekcja = {});
  static int32_t MinIndeks(int32_t a, int32_t b);
  bool FlagaNumeru(int32_t n) const;

  // ---- Geometry ----
  // Position and heading of an axle.
  void PolozenieOsi(const TOs& os, float& x, float& y, float& kat) const;
 private:
  // Headings of axles on curves that are not along an axis, by the bits of the two differences
  // each was worked out from. The axles of trains on a straight track meet the same few pairs
  // again and again; an entry gives the bits the arc tangent gives. Entries start as (+0, +0),
  // whose heading is +0.
  struct TKatOsi {
    uint32_t Dy = 0, Dx = 0;
    float Kat = 0.0f;
  };
  static constexpr int BityPamieciKatow = 12;
  mutable std::vector<TKatOsi> FPamiecKatow;
  float KatOsi(float dy, float dx) const;
 public:

  // ---- Track circuits ----
  // Reports circuit n through OnZmianaIt when its state differs from the one last reported.
  void OdswiezIzolacje(int32_t n);

  // ---- Trains ----
  int32_t DodajSklad(const std::string& nazwa, const std::string& sklad,
                     const std::string& postoje, const std::string& oczekiwanie, int32_t tor,
                     float pozycja, bool odwrotnie, bool hamowany, bool manewr, float v,
                     float vZadana, float czasOdjazdu);
  int32_t WprowadzSklad(const std::string& numer, const std::string& sklad,
                        const std::string& postoje, const std::string& oczekiwanie,
                        const std::string& rozkaz, bool wymusRozkaz, bool flagaRozkazu, bool pc2,
                        bool manewr, int32_t nt, float v, float vZadana, float czasOdjazdu);
  void UsunSklad(int32_t n);
  void WkolejSklad(int32_t n);
  int32_t LiczbaSkladow() const { return static_cast<int32_t>(FSklady.size()); }
  bool SkladZMaszynista(int32_t n) const;
  bool SkladMaWagony(int32_t n) const;
  bool SygnalKoncaPociagu(int32_t n) const;
  bool TestSkladuB(int32_t n) const;
  std::string NazwaSkladu(int32_t n) const;
  int32_t ZnajdzSklad(const std::string& nazwa) const;
  int32_t ZnajdzSkladRadio(const std::string& nazwa) const;
  bool IstniejeSklad(const std::string& nazwa) const;
  // tryb: 0 first axle, 1 last, 2 leading end, 3 trailing end, 4 middle.
  void PozycjaSkladu(float& x, float& y, int32_t n, int32_t tryb) const;
  bool SkladUkryty(int32_t n) const;
  bool TorUkryty(int32_t n) const;
  float DlugoscToru(int32_t n) const;
  float PredkoscSkladu(int32_t n) const;
  void ZmienNazweSkladu(int32_t n, const std::string& nazwa);
  void UstawOpisSkladu(int32_t n, const std::string& postoje, float czasOdjazdu,
                       const std::string& oczekiwanie);
  bool SkladLuzny(int32_t n) const;
  void ZahamujOdprzeg(int32_t n);
  // The train's maximum speed from the classes and tags of its vehicles.
  void ObliczVmax(int32_t n);

  // ---- Leaving, coupling and dividing ----
  // The consist text of a leaving train: name, axles and kind of each vehicle, comma-separated,
  // in the order the vehicles run (first vehicle first at a positive speed, else last first).
  static std::string TekstSkladu(const TTrain& s);
  // The one-line transfer text of a train leaving over a linked boundary ("pc1" ... "pc5").
  static std::string TekstPrzekazania(const TTrain& s, int16_t polaczenie);
  // A text field of the transfer text: "none" for an empty text, "_" as "\_", blanks as "_".
  static std::string PoleTekstowe(const std::string& s);
  // The check number of a transfer text whose single-byte codes sum to `suma`.
  static std::string LiczbaKontrolna(uint64_t suma);
  // The prefix followed by the smallest number from 1 that no train carries.
  std::string WolnaNazwa(const std::string& przedrostek) const;
  // Couples train n with the first train whose end stands one axle spacing from its first
  // (strona 0) or last (strona 1) end.
  void PolaczSklady(int32_t n, int32_t strona);
  // Uncouples train n ahead of vehicle k: at once with unbraked wagons, or (opoznij) when the
  // shunter's time has run out.
  void RozlaczSklad(int32_t n, int32_t k, bool opoznij);
  // Divides train n ahead of vehicle k; the part from vehicle k on is appended as a new train.
  void OdprzegnijWagony(int32_t n, int32_t k, bool hamowane);
  // The step's train-to-train contact pass (buffers and collisions), open to its benchmark.
  void FazaKontaktu(int32_t dt);

  // ---- Moving along the network ----
  // Moves axle os (axle nr of train n) by d metres along the network (positive: the train's
  // forward direction); dt is the sub-step in ms. Without zdarzenia the axle is only placed and
  // carried across joints, keeping the circuits' axle counts. With odlozPolozenie an axle left on
  // the network gets its X, Y, headings and layer later, from UstalPolozenie (see TOs).
  void PrzesunOs(TOs& os, int32_t n, int32_t nr, int32_t dt, float d, bool zdarzenia,
                 bool odlozPolozenie = false);
  // Works out the pending X, Y, headings and layer of an axle (nothing when none is pending).
  void UstalPolozenie(TOs& os) const;

  // ---- Drivers and written orders ----
  // The vehicle name without its driver suffix "|idx;O;S;N".
  static std::string NazwaPojazdu(const std::string& nazwa);
  // Numbers an order of the given kind (0 "O", 1 "S", 2 "N"; any other kind numbers nothing) in
  // the running count of the driver named in the vehicle's suffix, filling a missing suffix.
  static void MaszynistaRozkaz(const std::string& nazwa, int32_t rodzaj, std::string& nowaNazwa,
                               std::string& nazwisko, int32_t& numer, std::string& odpowiedz);
  // Written orders handed to the driver of train n. linie: restrictions "from to speed" (a
  // negative speed ends with the head); tekst: the order as dictated, read back by the driver
  // ("" none, "-" neither read back nor numbered). The order is numbered in the driver's own count
  // (numer, with his surname; -1 and "" when no driver took it). An order with a line that does
  // not read as three numbers is refused whole and logged. sygnaly: the signals he may pass;
  // czytaj: he first reads the order through; poSygnale: he waits for "Nakaz jazdy"; nakaz: he
  // then departs on his own; sbl: the automatic block's signals are not valid for him.
  void RozkazO(int32_t n, const std::vector<std::string>& linie, std::string& nazwisko, int32_t& numer,
               const std::string& tekst, bool ogr20);
  void RozkazS(int32_t n, const std::string& sygnaly, std::string& nazwisko, int32_t& numer,
               bool czytaj, const std::string& tekst, const std::vector<std::string>& linie,
               bool ogr30, bool poSygnale, bool nakaz, bool sbl);
  void RozkazN(int32_t n, const std::string& sygnaly, std::string& nazwisko, int32_t& numer,
               bool czytaj, const std::string& tekst, const std::vector<std::string>& linie,
               bool poSygnale, bool nakaz, bool sbl);
  // The restrictions of the lines; false (with the first bad line) when one does not read.
  static bool CzytajOgraniczenia(const std::vector<std::string>& linie, std::vector<TOgraniczenie>& wynik,
                                 std::string& zly);
  // The driving vehicle at the train's leading end, -1 none.
  static int32_t MaszynistaCzola(const TTrain& s);

  // ---- Radio commands to drivers (engine/RozkazyRadiowe.cpp) ----
  // None moves a train: each sets the driver's deferred speed, flags and the countdowns after
  // which he answers. An operation on a train index does nothing for an index out of range or a
  // train without a driver, and (but for D2Stoj, Rm4Stoj) for a derailed one; one on a radio
  // number does nothing when ZnajdzSkladRadio finds no train. potwierdz: the driver confirms.
  // (x, y) is a point of the plan: the command runs towards it or away from it.
  void OdnowCzasyMaszynistow();
  void Wywolaj(const std::string& numer);
  void ZapowiedzRozkaz(const std::string& numer);
  void JazdaNaSz(const std::string& numer);
  void WjazdPodany(const std::string& numer);
  void Rd1NakazJazdy(int32_t n, bool potwierdz, float v, float x, float y);
  void NakazJazdy(int32_t n, bool potwierdz, float v);
  void D2Stoj(int32_t n, bool potwierdz);
  void Rm1DoMnie(int32_t n, bool potwierdz, float x, float y);
  void Rm2OdeMnie(int32_t n, bool potwierdz, float x, float y);
  void Rm3Zwolnij(int32_t n, bool potwierdz);
  void Rm4Stoj(int32_t n, bool potwierdz);
  void Rm5Odrzucic(int32_t n, bool potwierdz);
  void Rm6Docisnac(int32_t n, bool potwierdz, float x, float y);
  void RozkazSDalej(int32_t n, bool powrot, bool potwierdz, float minuty, float km);
  void ManewrZaS1Ms1(int32_t n, const std::string& sygnal, bool potwierdz);
  void ManewrZaW5(int32_t n, const std::string& km, bool potwierdz);
  void OdwolajPolecenia(int32_t n, bool potwierdz);

  // ---- Light and arm signals ----
  // Lamp codes: 0 dark, 1 red, 2 red flashing, 3 green, 4 green flashing, 5 orange, 6 orange
  // flashing, 7 blue, 8 white, 9 white flashing (substitute signal), 10 W24 indicator, 11..14
  // further indicator lamps. A flash-phase source of 65535 (or -1) means none: the phase is then
  // taken from the simulated clock.
  //
  // Indication flags of a light signal: f1 proceed, f2 proceed at 100, f3 at 60, f4 at 40, f5 the
  // next signal shows proceed, f6 the next shows 100, f7 the next is restricted, f8 shunting
  // permitted, f9 substitute signal; w24 the W24 indicator; zapalony: red and blue lamps lit.
  //
  // The checks of a light signal, as reported by OnKnSygnSw (all false for type codes 60..99 and
  // above 160): kcn red or blue lamp, ko orange of a repeater, kpz a proceed lamp, kp / kz the
  // aspect is one orange / one green, kb white, ksz substitute, kw24 W24 lamp, kwz a further
  // indicator lamp, kvm proceed at the signal's own speed, kv100 / kv60 / kv40 at 100 / 60 / 40.
  struct TKontroleSw {
    bool kcn = false, ko = false, kpz = false, kp = false, kz = false, kb = false, ksz = false,
         kw24 = false, kwz = false, kvm = false, kv100 = false, kv60 = false, kv40 = false;
  };
  // The interlocking's indication, applied after opoznienie ms (at least 1); a call repeating the
  // pending indication and phase source changes nothing, so the running delay goes on.
  void UstawParametrySw(int32_t n, bool zapalony, bool f1, bool f2, bool f3, bool f4, bool f5,
                        bool f6, bool f7, bool f8, bool w24, int32_t opoznienie, int32_t zrodlo1);
  // The substitute-signal permission (f9), the W24 permission that goes with it and the flash
  // phase source of the substitute lamp; the pending indication is applied again in the next
  // sub-step.
  void UstawZezwolenieSw(int32_t n, bool sz, bool w24, int32_t zrodlo2);
  // Composes the nine lamps from the lamp layout and the flags and shows them.
  void UstawSygnalSw(int32_t n, bool zapalony, bool f1, bool f2, bool f3, bool f4, bool f5,
                     bool f6, bool f7, bool f8, bool f9, bool w24);
  // Codes of -1 leave a lamp unchanged.
  void UstawWskazanieSw(int32_t n, const std::array<int32_t, 9>& kody, int32_t zrodlo1,
                        int32_t zrodlo2);
  // Shown lamps (burnt bulbs applied), lamp timers, aspect speed and checks; reports the change
  // (always when wymus is set).
  void OdswiezSygnalSw(int32_t n, bool wymus);
  // The aspect string (the letters of the shown lamps) and the aspect speed; 0 out of range.
  int32_t ObrazSygnaluSw(int32_t n, std::string& obraz) const;
  // Bulb k (0..8) burns out; k = -1: a bulb drawn among the signal's lamps.
  void PrzepalZarowke(int32_t n, int32_t k);
  bool JestPrzepalonaZarowka(int32_t n) const;
  void NaprawZarowki(int32_t n);
  // The nine shown codes and the thirteen checks (the panel's view of the signal).
  void LampySygnaluSw(int32_t n, std::array<uint8_t, 9>& kody, TKontroleSw& kontrole) const;
  bool SygnalKc(int32_t n) const;     // a red lamp shows
  bool SygnalKpz(int32_t n) const;    // kpz
  bool SygnalKz(int32_t n) const;     // kz
  bool SygnalKz2(int32_t n) const;    // kvm
  bool SygnalKz1(int32_t n) const;    // kv100
  bool SygnalKzWyj(int32_t n) const;  // kv60 or kv40
  bool SygnalSz(int32_t n) const;     // the substitute-signal permission
  bool SygnalSzWyj(int32_t n) const;  // the substitute-signal permission with W24
  // The substitute-signal permission as the block read and not yet put in place has it (the
  // running engine's when no block waits), for the checks that hold a whole file together.
  bool SygnalSzWczytany(int32_t n) const;
  // The W24 permission that goes with it, likewise.
  bool ZezwolenieW24Wczytane(int32_t n) const;

  // Arm and disc signals: the arm moves between 0.0 (rest, stop) and 1.0 / -1.0, or 0.0 .. 2.0 on
  // the five-position types 12, 13, 112 and 113. Lamp letters: 1 "C", 2 "c", 3 "Z", 4 "z", 5 "P",
  // 6 "p", 7 "N", 8 "B", 9 "b", 10 "W".
  // Sends the arm to polozenie (-2: stay where it is) at czasRuchu ms per unit of position (0:
  // the built-in paces).
  void UstawKs(int32_t n, int32_t polozenie, int32_t czasRuchu);
  // Contact class of the arm: 2 above 1.2, 1 above 0.2, -1 below -0.2, else 0; -2 out of range.
  int32_t PolozenieKs(int32_t n) const;
  float KatKs(int32_t n) const;  // the arm position, -2.0 out of range
  // The three shown codes, their letters and the checks reported by OnKnSygnKsS.
  void LampySygnaluKs(int32_t n, std::array<uint8_t, 3>& kody, std::string& litery, bool& ko,
                      bool& kpz, bool& ksz, bool& kw24) const;
  // The lamps from an indication code and five flags (types 0..5 and 100..105 only), the
  // indication kept as the signal's pending one.
  void UstawSygnalKs(int32_t n, int32_t kod, bool f1, bool f2, bool f3, bool f4, bool f5);
  void UstawWskazanieKs(int32_t n, const std::array<int32_t, 3>& kody, int32_t zrodlo1,
                        int32_t zrodlo2);
  void OdswiezSygnalKs(int32_t n);
  // Recomputes the aspect speed the drivers read from the arm position and the lamps.
  void StanRysunkuKs(int32_t n);

  // ---- Switches and derailers ----
  // A coupled pair is worked through its lower index and both halves share its state; the clamp
  // is the exception (set and removed on the given switch and its partner). A partner index
  // outside the table counts as no partner. Derailers: "plus" is the first end position (blade
  // 1.0 when the end positions are swapped), "minus" the second.
  void ZwPlus(int32_t n);
  void ZwMinus(int32_t n);
  void ZwNaPlus(int32_t n);
  void ZwNaMinus(int32_t n);
  void ZwKasujPlus(int32_t n);
  void ZwKasujMinus(int32_t n);
  void ZwKorbujPlus(int32_t n);
  void ZwKorbujMinus(int32_t n);
  void ZwZalozSpone(int32_t n);
  void ZwZdejmijSpone(int32_t n);
  void ZwPrzekorbuj(int32_t n);
  void ZwKasujPrzekorbowanie(int32_t n);
  bool ZwPrzekorbowana(int32_t n) const;
  int32_t ZwRodzajNapedu(int32_t n) const;  // 0, 1, 2 (electric drive in a group); -1 none
  bool ZwNapedPracowal(int32_t n) const;
  bool ZwKorbowana(int32_t n) const;
  bool ZwRozpruta(int32_t n) const;
  void ZwRozpruj(int32_t n);
  void ZwNaprawRozprucie(int32_t n);
  void ZwUtrataKontroli(int32_t n);
  void ZwPrzywrocKontrole(int32_t n);
  bool ZwMaKontrole(int32_t n) const;
  void ZwUsterka1(int32_t n);
  void ZwUsterka2(int32_t n);
  void ZwUsterka3(int32_t n);
  void ZwNaprawUsterki(int32_t n);
  bool ZwMaUsterke(int32_t n) const;
  bool ZwMaUsterke12(int32_t n) const;
  bool ZwWPlusie(int32_t n) const;
  bool ZwWMinusie(int32_t n) const;
  bool ZwBezKontroli(int32_t n) const;
  bool ZwPolozeniePlus(int32_t n) const;
  bool ZwPolozenieMinus(int32_t n) const;
  bool ZwZadanyPlus(int32_t n) const;
  bool ZwZadanyMinus(int32_t n) const;
  void WkPlus(int32_t n);
  void WkMinus(int32_t n);
  void WkKasujPlus(int32_t n);
  void WkKasujMinus(int32_t n);
  void WkKorbujPlus(int32_t n);
  void WkKorbujMinus(int32_t n);
  void WkRozpruj(int32_t n);
  void WkNaprawRozprucie(int32_t n);
  void WkUtrataKontroli(int32_t n);
  void WkPrzywrocKontrole(int32_t n);
  bool WkMaKontrole(int32_t n) const;
  void WkUsterka1(int32_t n);
  void WkUsterka2(int32_t n);
  void WkNaprawUsterki(int32_t n);
  bool WkMaUsterke(int32_t n) const;
  bool WkMaUsterke12(int32_t n) const;
  bool WkNapedPracowal(int32_t n) const;
  bool WkKorbowana(int32_t n) const;
  bool WkRozpruta(int32_t n) const;
  int32_t WkRodzajNapedu(int32_t n) const;
  bool WkWPlusie(int32_t n) const;
  bool WkWMinusie(int32_t n) const;
  bool WkBezKontroli(int32_t n) const;
  bool WkPolozeniePlus(int32_t n) const;
  bool WkPolozenieMinus(int32_t n) const;
  bool WkZadanyPlus(int32_t n) const;
  bool WkZadanyMinus(int32_t n) const;
  // Commands the derailer's first end position (the layout's start position) without a drive run.
  void WkUstawWgTypu(int32_t n);
  // The drive group's power (panel buttons "wN" / "oN"); FlagaNumeru reads it.
  void UstawFlageNapedu(int32_t n);
  void KasujFlageNapedu(int32_t n);

  // ---- Track circuits, detectors and EON zones ----
  bool ItWolna(int32_t n) const;
  // Simulated occupancy on or off (the faults dialog's "Zaj." / "Zwl.").
  void ItZajetoscFalszywa(int32_t n, bool wl);
  bool ItUsterka(int32_t n) const;  // the simulated occupancy flag
  void ItUstawUsterke(int32_t n);   // permanent false occupancy
  void ItUstawUsterke2(int32_t n);  // intermittent false occupancy
  bool ItMaUsterke(int32_t n) const;
  void ItNapraw(int32_t n);
  bool EonWolny1(int32_t n) const;
  bool EonWolny2(int32_t n) const;
  std::string NazwaEon(int32_t n) const;
  void EonUstawUsterke1(int32_t n, bool v);
  void EonUstawUsterke2(int32_t n, bool v);
  bool EonUsterka1(int32_t n) const;
  bool EonUsterka2(int32_t n) const;
  // Recomputes every zone from the axles on its track and reports changed halves.
  void OdswiezEon();

  // ---- Level crossings: barriers and road signals ----
  // a, b: lights A and B on (B only on types 1 and 4); c: B flashes alternately with A.
  void SterujSD(int32_t n, bool a, bool b, bool c);
  // The checks of lights A and B (on and bulb intact); out of range both are false.
  void StanSygnDrog(int32_t n, bool& a, bool& b) const;
  // which: 1 bulb A, 2 bulb B (types 1 and 4 only), -1 or -2 one of them at random.
  void UsterkaSD(int32_t n, int32_t ktora);
  bool UsterkaSDA(int32_t n) const;
  bool UsterkaSDB(int32_t n) const;
  void NaprawSD(int32_t n);
  void SterujRgWl(int32_t n);   // lower the boom
  void SterujRgWyl(int32_t n);  // raise the boom
  bool StanRg(int32_t n) const;  // closed, as last reported
  void UsterkaRg1(int32_t n);
  void UsterkaRg2(int32_t n);
  void NaprawRg(int32_t n);
  bool AwariaRg(int32_t n) const;
  // Whether the drive raises the boom (it lowers, raises or stands) as the block read and not yet
  // put in place has it (the running engine's when no block waits), for the checks that hold a
  // whole file together.
  bool RogatkaPodnoszonaWczytana(int32_t n) const;

  // ---- Drivers, driving and traction ----
  // What a driver sees along the line: one entry per item found, in the order found, in five
  // arrays of equal length. Codes on the drivers' scale: 0 stop here, 1..360 a speed in km/h,
  // 400..760 a speed limit of code - 400, 800..860 shunting at code - 800 (800 shunting stop),
  // 1000 substitute signal, other values from 370 to 790 special signs. "No meaning for speed"
  // (65535) is kept as Brak (-1), so that it never reads as a speed or a shunting aspect.
  struct TSigRec {
    static constexpr int32_t Brak = -1;
    // The sign's or signal's name, or a marker "SBL", "TRN", "TRNA", "WK", "ZWR", "WE4",
    // "ENDTR"; empty for an item turned into a stop.
    std::vector<std::string> Nazwy;
    std::vector<int32_t> Kody;
    std::vector<float> Odleglosci;  // metres from the scan's start along the route
    std::vector<float> Wartosci1;
    std::vector<float> Wartosci2;
    size_t Liczba() const { return Kody.size(); }
    void Dodaj(std::string_view nazwa, int32_t kod, float odleglosc, float w1, float w2);
    // The same with a name given away (the sorts move the items).
    void Przenies(std::string&& nazwa, int32_t kod, float odleglosc, float w1, float w2);
    void Wyczysc();
    void Zamien(size_t i, size_t j);
    void Usun(size_t od);  // drops the items from index od on
  };
  // The distance (m) needed to brake from |vOd| to |vDo| km/h at 0.7 m/s^2; 0 towards a faster
  // speed.
  static float DrogaHamowania(float vOd, float vDo);
  // Appends to r the items of the route that starts at (rodzaj, element, t) (rodzaj as in TOs)
  // and runs towards decreasing t (wstecz) or increasing t, up to zasieg metres, przebyte metres
  // being covered before this element. odwrocone takes the signs and signals facing away from the
  // scan; tylkoZwrotnice lists the switches only; zaZwrotnica (set by the scan itself beyond a
  // trailed switch whose blade is not set for the route) lists every later sign and signal as a
  // stop. The caller clears r.
  void SkanujDroge(TSigRec& r, uint8_t rodzaj, float przebyte, float zasieg, float t,
                   uint16_t element, bool wstecz, bool zaZwrotnica, bool odwrocone,
                   bool tylkoZwrotnice) const;
  // Traction of train n comes on (e: a train of driving vehicles under the wire; f the tractive
  // force, m the mass): the host may answer with a defect or a tripped supply.
  void Rozruch(int32_t n, bool e, float f, float m);
  // How long (ms) a driver takes before he reads a written order of this text back by radio;
  // a long text is held at the longest time the 16-bit countdown can run.
  static uint16_t CzasPowtorzeniaRadia(const std::string& tekst);

 private:
  // One element of a look; pozostalo counts down the elements the whole look may still visit.
  void SkanujElement(TSigRec& r, uint8_t rodzaj, float przebyte, float zasieg, float t,
                     uint16_t element, bool wstecz, bool zaZwrotnica, bool odwrocone,
                     bool tylkoZwrotnice, int& pozostalo) const;
  // Its stages are the members of TElementSkanu (engine/Maszynista.cpp).
  struct TElementSkanu;
  // Light signal i as a driver reads it: its aspect speed (Brak for none), whether it shows a
  // substitute signal, whether it is dark because of a burnt bulb.
  int32_t KodSygnaluSw(int32_t i) const;
  bool ZastepczySw(int32_t i) const;
  bool CiemnySw(int32_t i) const;
  // Arm or disc signal i: its aspect speed and its substitute lamp.
  int32_t KodSygnaluKs(int32_t i) const;
  bool ZastepczyKs(int32_t i) const;
  // The driver of train n in one sub-step: his look along the line and his decisions, stage by
  // stage (engine/Jazda.cpp).
  void JazdaSkladu(int32_t n, int32_t dt);
  struct TSpojrzenie;      // one look in one direction and what its stages hand on
  struct TPoSpojrzeniach;  // what the looks leave for the stage after both
  std::shared_ptr<TSpojrzenie> FSpojrzenie;  // kept from look to look, so its lists keep their room
  void PoleceniaOdroczone(TTrain& s, int32_t dt);
  void PostojeCzasowe(TTrain& s, int32_t dt);
  void Rozgladanie(TTrain& s, int d, TSpojrzenie& sp);
  void KilometrLinii(TTrain& s, const TSpojrzenie& sp);
  void PrzesiewanieWidzianego(TTrain& s, TSpojrzenie& sp);
  void BlokadyIZezwolenia(TTrain& s, TSpojrzenie& sp, TPoSpojrzeniach& po);
  // False when a handler of its report took the train away.
  bool MeldunkiIPamiecSygnalu(int32_t n, TSpojrzenie& sp, TPoSpojrzeniach& po);
  void PorzadkowanieWidzianego(TTrain& s, TSpojrzenie& sp);
  void OdjazdZPrzystanku(TTrain& s, const TSpojrzenie& sp);
  void Ruszanie(TTrain& s, const TSpojrzenie& sp);
  void OdstepUwagi(TTrain& s, const TSpojrzenie& sp, int32_t dt);
  void MijanieSBLNaStoj(TTrain& s, const TSpojrzenie& sp);
  void FlagiWRuchu(TTrain& s, const TSpojrzenie& sp);
  void Hamowanie(TTrain& s, const TSpojrzenie& sp);
  void PoObuSpojrzeniach(int32_t n, int32_t dt, const TPoSpojrzeniach& po);
  // Train n in the second pass: reactions, uncoupling timers, derailment, traction, the moves,
  // stage by stage; the stages are the members of TRuchSkladu (engine/Trakcja.cpp).
  void RuchSkladu(int32_t n, int32_t dt);
  struct TRuchSkladu;
  // The reaction countdowns of train n and the events they end in; false when a handler took
  // the train away.
  bool OdliczaniaReakcji(int32_t n, int32_t dt);
  // Restrictions of written orders and timed stops on the line ahead of train n: they lower the
  // target t.
  void OgraniczeniaLinii(TTrain& s, float& t);
  // The tractive force, the resistance and the new speed of train n towards target t; true when
  // traction is on in this sub-step.
  bool Trakcja(int32_t n, float t, int32_t dt);
  // Radio commands: the train a command on index n reaches (nullptr: none), the point test, the
  // removal of the active timed stops, one look from one end of a train.
  TTrain* SkladPolecenia(int32_t n, bool tezWykolejony);
  void RozkazSN(int32_t rodzaj, int32_t n, const std::string& sygnaly, std::string& nazwisko,
                int32_t& numer, bool czytaj, const std::string& tekst,
                const std::vector<std::string>& linie, bool ogr30, bool poSygnale, bool nakaz, bool sbl);
  // The driver of train n who takes an order of the kind (0 "O", 1 "S", 2 "N") with these lines,
  // their restrictions in `nowe`; none (logged when a line does not read) refuses it.
  TTrain* PrzyjmijRozkaz(int32_t rodzaj, int32_t n, const std::vector<std::string>& linie,
                         std::vector<TOgraniczenie>& nowe, std::string& nazwisko, int32_t& numer);
  bool NumerujRozkaz(TTrain& s, int32_t rodzaj, const std::string& tekst, std::string& nazwisko,
                     int32_t& numer);
  static void CzekaNaDyktowanie(TTrain& s);
  // -1 the point lies behind the train, 1 ahead, 0 the train has no driving vehicle.
  int32_t StronaPunktu(const TTrain& s, float x, float y) const;
  static void UsunAktywnePostoje(TTrain& s);
  void Spojrzenie(const TTrain& s, int d, float zasieg, TSigRec& r) const;
  void RuchManewrowyDoPunktu(int32_t n, bool potwierdz, float x, float y, float kierunek);
  void StojRadiowe(int32_t n, bool potwierdz, int32_t reakcja, int32_t rozrzutPotwierdzenia);
  // Whether the departure signal of train n stands near one of its ends: 1 ahead of the first
  // axle, -1 behind the last, 0 none.
  int32_t SygnalOdjazdu(const TTrain& s) const;
  // Train n reached a line boundary: its Granica is marked for the exit pass.
  void OznaczGranice(TTrain& s);
 public:
  // ---- (end of drivers, driving and traction) ----

  // ---- State read by the plan view and the host ----
  double FCzas = 0.0;        // simulated clock, days in [0, 7)
  uint8_t FMaxWarstwa = 0;   // highest drawing layer met in the layout
  // Layouts read so far: the static fields of the tables change only with a new layout (and the
  // bridge tracks with their bridges), so a view may keep what it worked out from them until this
  // count moves.
  uint64_t FWczytaniaUkladu = 0;

  // ---- Element tables (indices are stable for the life of the layout) ----
  std::vector<TOdcinek> FTory;
  std::vector<TZwrotnica> FZwrotnice;
  std::vector<TWykolejnica> FWykolejnice;
  std::vector<TWskaznik> FWskazniki;  // signs D1 placed at run time are appended at the end
  std::vector<TSygnalSw> FSygnalySw;
  std::vector<TSygnalKs> FSygnalyKs;
  std::vector<TBramka> FBramki;
  std::vector<TCzujnik> FCzujniki;
  std::vector<TGranica> FGranice;
  std::vector<TSpadek> FSpadki;
  std::vector<THamulec> FHamulce;
  std::vector<TRadar> FRadary;
  std::vector<TDetektor> FDetektory;
  std::vector<TObrotnica> FObrotnice;
  std::vector<TPrzesuwnica> FPrzesuwnice;
  std::vector<TIzolacjaTorowa> FIzolacje;  // one per track-circuit number
  std::vector<TEon> FEony;
  std::vector<float> FWartosciTorow;  // one per track-value index; new entries -1.0
  std::vector<TTrain> FSklady;        // the trains; an index moves when a train is removed
  std::vector<TBezier> FBeziery;
  std::vector<TPolygon> FWielokaty;
  std::vector<TPolyline> FLamane;
  std::vector<TCircle> FOkregi;
  std::vector<TText> FTeksty;
  std::vector<TRogatka> FRogatki;
  std::vector<TSygnalizacjaDrogowa> FSygnalizacjeDrogowe;
  std::vector<TNaped> FNapedy;  // one per drive-group number

 private:
  // ---- Step frame ----
  // One sub-step: the phases in their fixed order.
  void PodKrok(int32_t dt);
  // Trains, first pass: timers, look-ahead, braking, signals and the driving decisions.
  void FazaJazdy(int32_t dt);
  // Trains, second pass: reactions, traction, derailment and the axles' moves.
  void FazaRuchu(int32_t dt);
  // Trains marked at a line boundary leave the layout.
  void FazaWyjazdow(int32_t dt);
  void KontaktPary(int32_t i, int32_t j, int32_t dt);
  void KontaktOsi(int32_t i, int32_t u, int32_t j, int32_t w, int32_t dt);
  // The contact test of one pair, and of every pair from (i0, j0) on in the order of a pass over
  // all pairs.
  void SprawdzPare(int32_t i, int32_t j, int32_t dt);
  void PrzebiegKontaktuOd(int32_t i0, int32_t j0, int32_t ile, int32_t dt);
  // The pairs of trains whose ends lie near enough for the contact test to keep them (and more),
  // as i << 32 | j with i < j, in ascending order: a sweep over the boxes of the trains' ends.
  void ParyKontaktu(std::vector<uint64_t>& pary);
  struct TPudloKontaktu {
    float X0, X1, Y0, Y1;  // the box of the train's two ends
    double Zasieg;         // the train's length between its end axles
  };
  std::vector<TPudloKontaktu> FKontaktPudla;
  std::vector<uint32_t> FKontaktKolejnosc;
  std::vector<uint64_t> FParyKontaktu;
  std::vector<std::pair<double, double>> FProbkiA, FProbkiB;
  bool FKolizjaWPrzebiegu = false;  // a collision in this contact pass reported axles off the rails
  // The merge of an absorbed train b into the survivor a (b turned round when odwrotnie).
  void ScalSklady(int32_t a, int32_t b, bool odwrotnie);
  // Division of a train whose axles left the track.
  void FazaPodzialu(int32_t dt);
  // Track circuits.
  void FazaIzolacji(int32_t dt);
  // Switch and derailer indications.
  void FazaMeldunkowZwrotnic(int32_t dt);
  // Radars, retarders and occupancy detectors.
  void FazaRadarow(int32_t dt);
  // Track circuits' and EON zones' change reports.
  void FazaZmianIzolacji(int32_t dt);
  // Switch and derailer flags, drives and the drive-group table.
  void FazaNapedow(int32_t dt);
  // Switches at rest (engine/Zwrotnice.cpp): the bytes of a switch's run-time state at which its
  // reports and its flags were last found to change nothing. While the switch still holds those
  // bytes, both passes leave it as it is.
  std::vector<std::array<uint64_t, 8>> FSpoczynekZwrotnic;
  std::vector<uint8_t> FSpoczynekWazny;
  // Arm and disc signals, light signals.
  void FazaSygnalow(int32_t dt);
  // Turntables, then traversers.
  void FazaObrotnic(int32_t dt);
  // One sub-step of turntable or traverser n; true when its bridge track moved.
  bool KrokObrotnicy(int32_t n, int32_t dt);
  bool KrokPrzesuwnicy(int32_t n, int32_t dt);
  // Whether a derailed train's axle stands on the bridge track; raises zdarzenie(n) per such axle.
  bool ZablokowanyMost(int32_t tor, const TOnN& zdarzenie, int32_t n);
  // Puts the ends of an arrived bridge track onto the track ends and switch points they reach.
  void DociagnijMost(int32_t tor);
  // Brings the bridge tracks to the positions of the given turntables and traversers (of the
  // same tables), as their runs there would have left them.
  void UstawMosty(const std::vector<TObrotnica>& obrotnice,
                  const std::vector<TPrzesuwnica>& przesuwnice);
  // Places the axles standing on the moved bridge track on it again.
  void PrzeniesOsieMostu(int32_t tor, int32_t dt);
  // Road signals, then barriers of level crossings.
  void FazaPrzejazdow(int32_t dt);

  // ---- Joints ----
  // The elements with an end point exactly at one point of the layout: tracks and switches, each
  // in ascending index order, so that a joint search visits only them, in the order a pass over
  // the whole tables would meet them. Built when the layout is read, and again when a table's
  // length has changed since; whatever moves the end points of existing tracks or switches must
  // call ZbudujWezly.
  struct TWezel {
    std::vector<uint16_t> Tory;
    std::vector<uint16_t> Zwrotnice;
  };
  mutable std::unordered_map<uint64_t, TWezel> FWezly;
  mutable size_t FWezlyTorow = 0, FWezlyZwrotnic = 0;
 public:
  void ZbudujWezly() const;
 private:
  const TWezel& WezelW(float x, float y) const;
  // The joint at an element's end, by the end's number (a track's start and end 2 t and 2 t + 1,
  // then a switch's common point and its ends A and B), the end standing at (x, y). Each end's
  // joint is looked up once after each change of the joints or the layout's tables: a look
  // along the line and an axle's move ask for it at every element they leave.
  const TWezel& WezelKonca(size_t koniec, float x, float y) const {
    if (FWezlyKoncowZmiany == FZmianyUkladu && koniec < FWezlyKoncow.size() &&
        FWezlyKoncow[koniec] != nullptr && FWezlyTorow == FTory.size() &&
        FWezlyZwrotnic == FZwrotnice.size())
      return *FWezlyKoncow[koniec];
    return ZnajdzWezelKonca(koniec, x, y);
  }
  const TWezel& ZnajdzWezelKonca(size_t koniec, float x, float y) const;
  size_t KoniecToru(uint16_t tor, bool koniec) const { return size_t{tor} * 2 + koniec; }
  size_t KoniecZwrotnicy(uint16_t zwrotnica, int koniec) const {
    return FTory.size() * 2 + size_t{zwrotnica} * 3 + static_cast<size_t>(koniec);
  }
  mutable std::vector<const TWezel*> FWezlyKoncow;
  mutable uint64_t FWezlyKoncowZmiany = ~uint64_t{0};

  // ---- Signals and derailers by track ----
  // The arm and light signals and the derailers standing on each track, each list in ascending
  // index order, so that a driver's look along a track visits only them, in the order a pass over
  // the whole tables would meet them. Built when the layout is read, and again when a table's
  // length has changed since; whatever moves a signal or derailer to another track must call
  // ZbudujUrzadzeniaTorow.
  //
  // The signs are listed up to the run of "D1" signs at the table's end, which the dispatcher
  // places and takes away while the simulation runs: a look goes through that run as it stands.
  struct TUrzadzeniaToru {
    std::vector<uint32_t> SygnalyKs, SygnalySw, Wykolejnice, Wskazniki, Czujniki, Eony;
  };
  mutable std::vector<TUrzadzeniaToru> FUrzadzeniaTorow;
  // 1 for a track with an EON zone, built with the lists: the zones' pass asks it of every axle
  // and reads one byte, where the lists would cost two loads from a record of six vectors.
  mutable std::vector<uint8_t> FToryZEon;
  const TUrzadzeniaToru FBrakUrzadzen{};  // of a track the layout does not have
  // Where the tables stood at the last build: the same start and end mean the same length, and
  // comparing them costs no division.
  mutable std::array<const void*, 12> FRozmiaryUrzadzen{};
  std::array<const void*, 12> GraniceUrzadzen() const;
  mutable size_t FWskaznikiStale = 0;  // signs listed by track; the rest are looked through
  // From the driving pass to the zones' pass of a sub-step no table changes its length, so the
  // lists are checked against the tables once, at the start of the sub-step.
  bool FUrzadzeniaPewne = false;
 public:
  void ZbudujUrzadzeniaTorow() const;
 private:
  const TUrzadzeniaToru& UrzadzeniaToru(uint16_t tor) const {
    const std::vector<TUrzadzeniaToru>& u = UrzadzeniaTorow();
    return tor < u.size() ? u[tor] : FBrakUrzadzen;
  }
  // The lists by track, rebuilt first when a table's length has changed.
  const std::vector<TUrzadzeniaToru>& UrzadzeniaTorow() const {
    if (FUrzadzeniaPewne && FWskazniki.size() >= FWskaznikiStale) return FUrzadzeniaTorow;
    return SprawdzoneUrzadzeniaTorow();
  }
  const std::vector<TUrzadzeniaToru>& SprawdzoneUrzadzeniaTorow() const;

  // ---- Train ends by element ----
  // The first and last axles of the trains by the track or switch they stand on (entries
  // 2 n + end, end 0 the first axle, in train order), so that a driver's look visits only the
  // trains on the elements it follows, in the order a pass over the train table would meet
  // them. The driving pass never moves an axle: it builds the lists once and again after any
  // handler it called; outside it a look goes through the whole train table.
  mutable std::vector<std::vector<uint32_t>> FKonceTorow, FKonceZwrotnic;
  mutable std::vector<uint32_t> FKonceDotkniete;  // elements listed (switches + FTory.size())
  bool FKonceAktualne = false;
  void ZbudujKonce();

  // ---- What a standing driver last saw (engine/PamiecSpojrzen.cpp) ----
  // Change counts per element (the tracks, then the switches), counted by comparing every device
  // and train end with its last picture before the driving pass's looks and after each handler
  // the pass calls; FZmianyUkladu counts the changes of the layout's tables and joints.
  struct TPamiecSkanu;
 public:
  // The picture of devices and train ends; public only for the comparing helpers of its file.
  struct TObrazUrzadzen;
 private:
  std::shared_ptr<TObrazUrzadzen> FObraz;
  std::vector<uint32_t> FZmianyElementow;
  mutable uint64_t FZmianyUkladu = 0;
  // Kept scans: six places per train (two directions, three scans of a look).
  std::vector<std::shared_ptr<TPamiecSkanu>> FPamiecSkanow;
  // While a scan is being kept, the elements it visits (as keys of FZmianyElementow).
  mutable std::vector<uint32_t> FOdwiedzane;
  bool FZapisOdwiedzin = false;
  void PorownajObraz();
  // SkanujDroge for the driver of train n, kept in place miejsce: the kept items when the scan
  // would start from the same place and nothing changed on the elements it visited.
  void SkanujZPamiecia(int32_t n, int miejsce, TSigRec& r, uint8_t rodzaj, float przebyte,
                       float zasieg, float t, uint16_t element, bool wstecz, bool zaZwrotnica,
                       bool odwrocone, bool tylkoZwrotnice);

  // ---- EON zones: scratch of one pass ----
  struct TStanEon {
    bool W1, W2;
    int32_t Sklad;  // the last train with an axle in the zone, -1 none
  };
  std::vector<TStanEon> FStanEon;
  // Between two moves of the axle-moving pass the zones can only change when an axle on a
  // zone's track moved, an axle was taken off the rails, or the train table changed: the moves
  // note the first two here, and the pass recomputes the zones only then.
  bool FEonBrudne = true;
  size_t FEonSklady = 0;
  const void* FEonTablica = nullptr;
  bool NaTorzeEon(const TOs& os) const {
    if (os.Rodzaj != 1 || FEony.empty()) return false;
    UrzadzeniaTorow();
    return os.Element < FToryZEon.size() && FToryZEon[os.Element] != 0;
  }
  void OdswiezEonPrzedRuchem();

  // ---- Layout reader ----
  void WczytajLinie(const std::vector<std::string_view>& p);
  // The readers of the record kinds, one a keyword (the table in Uklad.cpp).
  void WierszToru(const TPolaWiersza& f);
  void WierszZwrotnicy(const TPolaWiersza& f);
  void WierszWykolejnicy(const TPolaWiersza& f);
  void WierszWskaznika(const TPolaWiersza& f);
  void WierszSygnaluSw(const TPolaWiersza& f);
  void WierszSygnaluKs(const TPolaWiersza& f);
  void WierszBramki(const TPolaWiersza& f);
  void WierszCzujnika(const TPolaWiersza& f);
  void WierszGranicy(const TPolaWiersza& f);
  void WierszSpadku(const TPolaWiersza& f);
  void WierszHamulca(const TPolaWiersza& f);
  void WierszRadaru(const TPolaWiersza& f);
  void WierszDetektora(const TPolaWiersza& f);
  void WierszObrotnicy(const TPolaWiersza& f);
  void WierszPrzesuwnicy(const TPolaWiersza& f);
  void WierszEonu(const TPolaWiersza& f);
  void WierszBeziera(const TPolaWiersza& f);
  void WierszWielokata(const TPolaWiersza& f);
  void WierszLamanej(const TPolaWiersza& f);
  void WierszOkregu(const TPolaWiersza& f);
  void WierszTekstu(const TPolaWiersza& f);
  void WierszRogatki(const TPolaWiersza& f);
  void WierszSygnalizacjiDrogowej(const TPolaWiersza& f);
  void DolaczDoToru(uint16_t tor, uint8_t dodatek);
  // The control arms of track n laid to a third of its length; a track of no length is told of.
  void NormujTor(int32_t n);
  // The same for the three arms of switch n; with zglosZero a switch of no length is told of.
  void NormujZwrotnice(int32_t n, bool zglosZero);
  void ZlaczKonce();
  void PoliczRamki();
  void RozszerzIzolacje(int32_t nr);
  void RozszerzNapedy(int32_t nr);
  void RozszerzWartosci(int32_t nr);
  void PodniesWarstwe(int8_t w);

  // ---- Trains ----
  // Clears the axle counts of every circuit the train's axles stand on (without reports).
  void ZdejmijOsie(const TTrain& s);
  // The circuit of the element under an axle, -1 none (or outside the circuit table).
  int32_t IzolacjaOsi(const TOs& os) const;
  // Repairs the defective driving vehicles of train n (entering a hidden track).
  void NaprawDefekt(int32_t n);
  // PrzesunOs with the number of joints already crossed in this move.
  void PrzesunOsGleboko(TOs& os, int32_t n, int32_t nr, int32_t dt, float d, bool zdarzenia,
                        int glebokosc, bool odlozPolozenie = false);
  // X, Y, the headings and the layer of an axle on the network, from where it stands.
  void UstawPolozenie(TOs& os) const;
  // The last of a move that leaves the axle on the network: its place now, or later.
  void KoniecRuchuOsi(TOs& os, bool odlozPolozenie);
  // Every axle of train n moved by krok (PrzesunOs with events), from the rear when odTylu and
  // the move goes back; false when a handler took the train or its axles away.
  bool PrzesunOsieSkladu(int32_t n, int32_t dt, float krok, bool odlozPolozenie, bool odTylu);
  // A move of axle nr of train n within its track that raises nothing, made at once (1; 2 when
  // its curve derailed the axle); 0, the axle untouched, for a move the stages must make.
  int PrzesunOsWprost(TOs& os, int32_t n, int32_t nr, int32_t dt, float d, bool odlozPolozenie);
  // The stages of PrzesunOsGleboko are the members of TRuchOsi (engine/Ruch.cpp).
  struct TRuchOsi;
  struct TWyjscie;

  // ---- Moving along the network (the steps of PrzesunOs) ----
  // Takes the axle off the network where it stands: its circuit loses it (reported when it
  // becomes free) and it becomes an off-track axle.
  void ZdejmijOsZSieci(TOs& os);
  // The slopes, retarders or radar of track tor felt by train n (one axle's share).
  void SpadkiToru(int32_t n, int32_t tor, bool odwrotnie);
  // The derailers passed by a move from t by dT (curve parameter; de metres in the track's
  // direction, d in the train's): a derailer on the rail derails the axle, reports the passage
  // and may be knocked. True when the axle derailed (and has been moved on off the track).
  bool PrzejazdWykolejnic(TOs& os, int32_t n, int32_t nr, int32_t dt, float d, float de, float t,
                          float dT, int glebokosc);
  // The sensors of track tor passed by the same move: OnCzujnik per axle, OnJazda once per train
  // and direction.
  void PrzejazdCzujnikow(int32_t n, int32_t tor, float de, float t, float dT);
  // Wheels on a switch branch that the blade is not set for push the blade over (trailing).
  void PrzejazdPrzezIglice(const TOs& os);
  // The driver's reactions to the signs and signals his leading axle passed on track tor while
  // moving from t by d metres in the track's direction (l: the track's length).
  void MinieteSygnaly(int32_t n, int32_t tor, float t, float d, float l);
  // The items of the same move into r; false when a handler of a dark signal's report took the
  // train away.
  bool ZbierzMiniete(int32_t n, int32_t tor, float t, float d, float l, TSigRec& r);

  // ---- Light and arm signals (the passes of the step) ----
  // Arm signals' lamp timers and pending indications.
  void KrokLampSemaforow(int32_t dt);
  // Light signals' hold counters, lamp timers and pending indications.
  void KrokSygnalowSw(int32_t dt);
  // The loaded signals' lamps against their indications (PoWczytaniuStanu).
  void UzgodnijSygnalySw();
  void UzgodnijSygnalyKs();
  // Light signals with a timer running (a pending indication, a lamp dark after a change, a check
  // held after its condition ended), a bit each: the only ones KrokSygnalowSw visits. A signal
  // gets its bit when a timer of it is set or a held check is let go; the pass clears it once
  // nothing of the signal runs. Cleared as a whole when the table is read anew: then every
  // signal is visited once.
  std::vector<uint64_t> FOdliczaniaSw;
  void OznaczOdliczanieSw(size_t n);
  // The first signal from n on with its bit set; the table's size when none.
  size_t NastepnyOdliczajacySw(size_t n) const;
  // Arm motion towards the targets, with its contacts.
  void KrokRamionSemaforow(int32_t dt);

  // ---- State block ----
  // The staged copy of a read block, waiting for ZatwierdzStan.
  struct TStanWczytany;
  std::shared_ptr<TStanWczytany> FWczytany;
  // The light signals of the staged copy, or the running ones when none waits.
  const std::vector<TSygnalSw>& SygnalySwWczytane() const;
  // The longest delay of a signal's pending indication a block may hold: the callers' longest, or
  // the 1 of the engine's own permission.
  int32_t NajdluzszeOpoznienie() const;

  // ---- Clock and loop ----
  TZegarMs FZegar;
  int64_t FOstatniTick = 0;  // real ms at the previous step
  bool FKrokTrwa = false;
  bool FPetlaZablokowana = false;
  int32_t FPrzerwaRadia = 0;  // global gap between drivers' spontaneous radio reports, ms
};

}  // namespace lumo
