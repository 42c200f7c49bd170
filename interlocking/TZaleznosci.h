#pragma once
// The station interlocking of Davorov Evuzadove: the relay logic of the main window. It holds the
// desk's buttons for their hold times, throws points and derailers, sets, locks and releases the
// 21 train routes, gives and ends substitute signals, commands every station signal's aspect and
// lights the desk's indications from the engine's reports. It works on the engine and the desk it
// is given and reaches everything else (line blocks, posts, sound, faults) through its events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interlocking/Rejestr.h"
#include "platform/Strumien.h"
#include "posts/UrzadzeniaBlokowe.h"

namespace lumo {

class TSRK;
class TPulpit;

// What the interlocking asks of a line-block device.
enum class TOperacjaBlokowa : int8_t {
  Po1, Ko1, Poz1, WcisnKo1, dKo1, WycKo1, PuscPwl1, NapnijPwl1, KasujPwl1, KasujPwl2, Wbl1,
  oWbl1, ZmObw1, UstawZ1
};

// A held or released desk button.
struct TTrzymanyPrzycisk {
  int32_t Id = 0;
  int32_t Odliczanie = 0;  // > 0 counts down, < 0 counts up; the action runs at 0
  bool Wyciagniety = false;
  bool Ponownie = false;   // re-armed by its own action; counts as held long enough
};

// A delayed pick-up or drop of one flag byte, named by its offset among the 174 bytes of the
// route and shunting flags.
struct TOpoznienieFlagi {
  int32_t Flaga = 0;
  int32_t Odliczanie = 0;
};

struct TElementStacji {
  int32_t Rodzaj = ElBrak;
  std::string Nazwa;
  int32_t Indeks = -1;
  int32_t Partner = -1;
  int32_t PozycjaNaLiscie = -1;
  bool PartnerWk = false;
};

// A position of a switch or a derailer that a condition asks for.
struct TPolozenie {
  bool Wk = false;  // a derailer
  int16_t N = 0;    // engine index
  bool Plus = true;
};
using TPolozenia = std::vector<TPolozenie>;

class TZaleznosci {
 public:
  static constexpr int LiczbaPrzebiegow = 21;
  static constexpr int LiczbaManewrowych = 30;
  static constexpr int BajtyFlag = LiczbaPrzebiegow * 4 + LiczbaManewrowych * 3;  // 174
  // A pulled Sz button lights its signal for this long (ms); pressed while lit, 1 ms is left.
  static constexpr int32_t CzasSz = 90000;
  // The flags of a route.
  enum : int { Ustawiony = 0, Zamkniety = 1, Wjechal = 2, Zwolnienie = 3 };
  // The block devices' auxiliary flags, by their buttons.
  enum : int { ZnBLC2Z_np = 0, ZnBLCO1L_np = 1, ZnEAPO2L_no = 2, ZnBLC1Z_no = 3 };

  TZaleznosci(TSRK& srk, TPulpit& pulpit);
  ~TZaleznosci();
  TZaleznosci(const TZaleznosci&) = delete;
  TZaleznosci& operator=(const TZaleznosci&) = delete;

  // ---- State --------------------------------------------------------------------------------
  std::array<std::array<uint8_t, 4>, LiczbaPrzebiegow> FlagiPrzebiegow{};
  std::array<std::array<uint8_t, 3>, LiczbaManewrowych> FlagiManewrowe{};
  std::array<int32_t, LiczbaPrzebiegow> CzasySz{};
  std::array<uint8_t, 4> ZnacznikiBlokad{};
  std::vector<TTrzymanyPrzycisk> ListaTrzymanych, ListaZwolnionych;
  std::vector<TOpoznienieFlagi> ListaOdpadan, ListaPrzyciagan;
  std::array<uint8_t, 8> ZadaniaDzwonka{}, ZadaniaLampki{};
  uint8_t StanDzwonka = 0, StanLampki = 0;
  uint8_t OdliczanieRozprucia = 0;
  // All four barriers of the crossing beyond the east exits are closed.
  uint8_t RogatkiZamkniete = 0;

  std::vector<TElementStacji> RejestrElementow;
  // The per-kind name lists: switches and derailers, circuits, signals, the rest.
  std::array<std::vector<std::string>, 4> ListyNazw;

  // The flag byte at an offset among the 174 (route flags, then shunting flags); the offset is
  // what a delayed change keeps. False for an offset outside them.
  static bool PoprawnaFlaga(int32_t offset) { return offset >= 0 && offset < BajtyFlag; }
  uint8_t& Flaga(int32_t offset);
  static int32_t OffsetFlagi(int przebieg, int flaga) { return przebieg * 4 + flaga; }
  // Whether an operation of the desk ever sets the flag at an offset: the four of a route the
  // route logic sets (never route O: its locking, entry and release follow only from its being
  // set), none of the shunting records (no operation sets them: they stay as reset). Of those only
  // a route's locking is ever changed with a delay.
  bool FlagaUstawiana(int32_t offset) const;
  bool FlagaOpozniana(int32_t offset) const;

  // ---- State file ----------------------------------------------------------------------------
  // The interlocking's parts of the main window's sections: in "usterki, przyciski" the bell and
  // lamp requests and the button and delay lists; in "USRK" the route and shunting flags, the Sz
  // countdowns and the block flags. A reader reads its part into a staged copy and changes
  // nothing of the running interlocking; a damaged part (a delayed change of a flag that does not
  // exist, a flag other than 0 or 1, padding that is not zero, a list longer than the bytes left, a
  // short read) is refused with `TBladStrumienia`; so is a set flag, or a delayed change of one,
  // that no operation of the desk makes: it would stand for good, with nothing on the desk to take
  // it back; and so is a Sz countdown the desk never sets, below 0 or above CzasSz.
  // The matching Zatwierdz... puts the staged copy in place once the whole file has been read
  // (nothing when no part is staged).
  void ZapiszPrzyciski(TZapisStrumienia& s) const;
  void WczytajPrzyciski(TOdczytStrumienia& s);
  void ZatwierdzPrzyciski();
  void ZapiszUSRK(TZapisStrumienia& s) const;
  void WczytajUSRK(TOdczytStrumienia& s);
  // Once the whole file is read, before anything is put in place: each row's staged Sz countdown
  // against the Sz of its signal in the engine's staged block. The desk lights a Sz only with its
  // countdown running, and puts it out as the countdown ends, so a countdown runs exactly while
  // its Sz is lit; either without the other is refused with `TBladStrumienia`.
  void SprawdzCzasySz() const;
  void ZatwierdzUSRK();
  // Once a loaded state is in place (and the engine's own pass after a load made): what the
  // interlocking and the desk keep of the engine's reports is worked out again from the loaded
  // engine, not taken from the file: the barrier flag with the desk's barrier lamps, the desk's
  // point, derailer and circuit indications and the signals' repeater lamps; a trailing check
  // left counting by the simulation that ran before is dropped. Then the route logic, until
  // nothing more changes, and every signal's aspect, worked out from the loaded engine as a point
  // report would, so a route whose points or derailers lie in none of its variants, or whose
  // barriers are open, drops its signal as at a tick. The host switches off the desk's bulb trials
  // (TPulpit::ProbyZarowek) around the whole of its pass after a load, this and the engine's
  // before it. On a state that was consistent when saved it changes nothing.
  void PoWczytaniuStanu();

  // ---- Register and reset --------------------------------------------------------------------
  void ZerujZaleznosci();
  void DodajElement(int32_t rodzaj, const std::string& nazwa, int32_t indeks, int32_t partner,
                    bool partnerWk);
  bool JestElement(int32_t rodzaj, int32_t indeks) const;

  // ---- Buttons -------------------------------------------------------------------------------
  void PulpitWcisn(TPulpit* sender, int n);
  void PulpitWyc(TPulpit* sender, int n);
  void PulpitZwoln(TPulpit* sender, int n);
  void PulpitUsterka(TPulpit* sender);
  int32_t CzasTrzymania(int n, bool wyciagniety, bool zwolniony) const;
  bool PrzyciskWcisnietyDosc(int n) const;
  bool PrzyciskWyciagnietyDosc(int n) const;
  void OdswiezTrzymane(int n);
  void AkcjaZwolnienia(int n);
  void AkcjaWcisniecia(int n, int pozycja);
  void AkcjaWyciagniecia(int n, int pozycja);
  void Button43Click();  // 'wN'
  void Button48Click();  // 'oN'

  // ---- Routes, relays, tick -------------------------------------------------------------------
  // Whether any route's set flag changed.
  bool Przebiegi();
  // The variants (indexes into the route variants) route r lies in by its points now; all of
  // its variants when its points give it none.
  std::vector<int> WariantyTeraz(int r) const;
  // Routes r1 and r2 conflict in the variants their points give them now (the conflict table,
  // interlocking/TablicaKolizji.h).
  bool KolidujaTeraz(int r1, int r2) const;
  void UstawZOpoznieniem(int32_t flaga);
  void KasujZOpoznieniem(int32_t flaga, int32_t ms, bool mozeZawisnac);
  void KrokZaleznosci(int32_t dt);

  // ---- Indications and aspects ---------------------------------------------------------------
  void OdswiezKontroleZwrotnic(bool b);
  // The desk's lamps of the points, derailers and track circuits (OdswiezKontroleZwrotnic without
  // what it tells the line block).
  void KontroleZwrotnicIObwodow();
  // The desk's barrier lamps and RogatkiZamkniete, from the engine's barriers.
  void KontroleRogatek();
  // The desk's repeater lamps of signal n from its checks; of every signal from the engine's.
  void PowtarzaczSemafora(int32_t n, bool kcn, bool ko, bool kpz, bool kb, bool ksz);
  void PowtarzaczeSemaforow();
  void WykryjRozprucie(int n);
  void WskazaniaSemaforow();
  int32_t WskazanieNastepnego(int s) const;
  // The delays, ms, of the aspects the pass commands: a route's, a shunting white's, stop's; a
  // repeater's comes from its table.
  static constexpr int32_t OpoznienieWyprawienia = 1200, OpoznienieManewru = 300, OpoznienieStoj = 100;
  // The longest delay the pass gives any signal's aspect.
  int32_t NajdluzszeOpoznienie() const;

  // ---- Engine events -------------------------------------------------------------------------
  void SRK1ZmianaPN(TSRK* sender, int32_t n, int32_t i);
  void SRK1PrzecZw(TSRK* sender, int32_t n);
  void SRK1StopZw(TSRK* sender, int32_t n);
  void SRK1StopWk(TSRK* sender, int32_t n);
  void SRK1PrzejZw(TSRK* sender, int32_t n, float v);
  void SRK1KnZw(TSRK* sender, int32_t n, bool pl, bool mi, bool bkn);
  void SRK1KnWk(TSRK* sender, int32_t n, bool pl, bool mi, bool bkn);
  void SRK1KnZwM(TSRK* sender, int32_t n, bool pl, bool mi);
  void SRK1KnWkM(TSRK* sender, int32_t n, bool pl, bool mi);
  void SRK1ZmianaIt(TSRK* sender, int32_t n, bool wolny);
  void SRK1KnSygnSw(TSRK* sender, int32_t n, bool kcn, bool ko, bool kpz, bool kp, bool kz,
                    bool kb, bool ksz, bool kw24, bool kwz, bool kvm, bool kv100, bool kv60,
                    bool kv40);
  void SRK1KnRg(TSRK* sender, int32_t n, bool otw, bool zamkn);

  // The terrain view's own switch commands never act on the interlocked elements.
  static bool MoznaPrzestawicZwEl(int) { return false; }
  static bool MoznaPrzestawicWkEl(int) { return false; }
  static bool MoznaPrzestawicZw0(int) { return false; }
  static bool MoznaPrzestawicWk0(int) { return false; }

  // ---- What the interlocking asks of the host --------------------------------------------------
  // A line-block device's operation; its Boolean answer where it has one. Unassigned: no device,
  // nothing happens and the answer is False.
  std::function<bool(TUrzadzenieBlokowe, TOperacjaBlokowa)> OnBlokada;
  // The device's "exit route set" input.
  std::function<void(TUrzadzenieBlokowe, bool)> OnSemWyj1;
  // The device's permission for an exit route (unassigned: no device, no permission) and its
  // "line track free" answer for an entry route (unassigned: free).
  std::function<bool(TUrzadzenieBlokowe)> OnSprMO1;
  std::function<bool(TUrzadzenieBlokowe)> OnSprMP1;
  // The neighbouring station Wilamowice is told of the line block on its track (wbl) or of its
  // release.
  std::function<void(int tor, bool wbl)> OnBlokadaPosterunku;
  // A fault trial (unassigned: never), the faults lists, the waves, the "bell off" setting.
  std::function<bool(float p)> OnLosujUsterke;
  std::function<void()> OnOdswiezUsterki;
  std::function<void(int n)> OnGrajDzwiek;
  std::function<void(int n)> OnZatrzymajDzwiek;
  std::function<bool()> OnWylDzw;

 private:
  struct TTabele;
  // The parts of the state file read and not yet put in place.
  struct TWczytanePrzyciski {
    std::array<uint8_t, 8> ZadaniaDzwonka{}, ZadaniaLampki{};
    uint8_t StanDzwonka = 0, StanLampki = 0;
    std::vector<TTrzymanyPrzycisk> ListaTrzymanych, ListaZwolnionych;
    std::vector<TOpoznienieFlagi> ListaOdpadan, ListaPrzyciagan;
  };
  struct TWczytaneUSRK {
    std::array<std::array<uint8_t, 4>, LiczbaPrzebiegow> FlagiPrzebiegow{};
    std::array<std::array<uint8_t, 3>, LiczbaManewrowych> FlagiManewrowe{};
    std::array<int32_t, LiczbaPrzebiegow> CzasySz{};
    std::array<uint8_t, 4> ZnacznikiBlokad{};
  };
  std::unique_ptr<TWczytanePrzyciski> wczytanePrzyciski_;
  std::unique_ptr<TWczytaneUSRK> wczytaneUSRK_;
  void SprawdzPrzebieg(int r, bool& zmiana);
  bool WariantSpelniony(int w) const;
  void PoUstawieniu(int r);
  void PowiadomBlokady();
  bool Spelnione(const TPolozenia& p) const;
  bool JestZamkniety(int r) const { return FlagiPrzebiegow[r][Zamkniety] != 0; }
  bool JestUstawiony(int r) const { return FlagiPrzebiegow[r][Ustawiony] != 0; }
  bool Wolny(int obwod) const;
  bool Wolne(const std::vector<int>& obwody) const;
  bool Blokada(TUrzadzenieBlokowe u, TOperacjaBlokowa op);
  bool SprMO1(TUrzadzenieBlokowe u) const;
  bool SprMP1(TUrzadzenieBlokowe u) const;
  bool Losuj(float p) const;
  void OdswiezUsterki();
  bool WolnoZwrotnice(int przycisk) const;
  bool WPrzebiegu(int wiersz) const;
  void PrzelaczZwrotnice(int przycisk, int pozycja, bool naPlus);
  bool ResetRozprucia(int przycisk);
  void Sz(int wiersz);
  void ZwolnienieTorowe();
  void UstawSemafor(int s, bool v1, bool v100, bool v60, bool v40, bool n1, bool n100, bool n46,
                    bool man, bool w, int32_t opoznienie);
  void ZuzyjZnacznik(int znacznik);

  TSRK& SRK1;
  TPulpit& Pulpit;
  TTabele* T;  // the tables, compiled from their texts once
};

}  // namespace lumo
