#pragma once
// A neighbouring station or the siding post at the far end of the station's line tracks: an
// automaton without a timer or a window. The host steps it with the simulated clock, hands it its
// timetable lines and the notices from the station, and learns everything it does from its events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "posts/PowtTel.h"

namespace lumo {

class ICanvas;
class TPostR;
class TZapisStrumienia;
class TOdczytStrumienia;
struct TStanPostR;

// The five per-train flags of the departure dialogue.
enum TFlagaPoc : int { F1 = 0, F2, F3, F4, F5 };

// One train of the post: in the timetable, the waiting list, the list of trains handed over and a
// track's train list.
struct TPoc {
  std::vector<int32_t> ListaTorow;  // slots the train may use, in order of preference
  bool Szl = false;                 // a run to a kilometre of the line and back
  bool ZMK = false;                 // runs only on a closed track
  std::string Dni;                  // ",1,2,3," (days of the week, 1 = Monday)
  double CzasStartu = 0;            // time of day at which the post takes the train up
  int32_t ProcKurs = 0, ProcWczesniej = 0, ProcPozniej = 0;
  int32_t Odchylka = 0;             // the largest early deviation, minutes, negative
  int32_t Pole9 = 0;                // the largest late deviation, minutes
  int32_t Kategoria = 0;
  int32_t VWyj = 40;                // km/h at which the train enters the station's layout
  int32_t Dzien = -1;
  std::string Numer;
  std::string ZSkladu;              // the arriving train whose consist this one takes; "0" none
  int32_t Pole13 = 0;               // least turnaround in minutes after that train's arrival
  std::string Zestaw;
  std::string Stops, Wait4, Odj2;
  int32_t Licznik = 0;              // ms; negative while not yet due
  bool PoPolnocy = false;           // timetable: taken up the day before; lists: to be removed;
                                    // a track's list: departed
  std::array<bool, 5> Flagi{};      // F1 .. F5
};

// One line track of the post towards the station (a slot of the track table).
struct TTor {
  bool Uzyty = false;
  std::string Nazwa;
  int32_t Lods = 0;
  bool Kw = false, Kn = false, Bl = false, Rodzaj36 = false, Rodzaj456 = false, LodsZero = false,
       Rodzaj14 = false;
  bool R2K = false, TZP = false, ZMK = false, WWP = false;
  std::vector<TPoc> Pociagi;
  std::string NrUser, NrAI, NrNaSzlaku;
  std::vector<std::string> Zgloszone;
  int32_t CzasTrybu = 0, Tryb = 0, CzasPoz = 0, TrybPoz = 0, CzasMO = 0, LicznikSZ = 0, CzasCoZ = 0;
  bool SemWj = false, SemWyj = false, UtwWj = false, UtwWyj = false;
  bool SemWjZgl = false, SemWyjZgl = false, UtwWjZgl = false, UtwWyjZgl = false;
  bool EON = false, ZadSemWyj = false, ZadUtwWyj = false;
  bool MW = false, MO = false, SZ = false, MK = false;
  bool Rez1 = false;
  std::string Wyp;
  bool Szl = false;
  std::string Poz;
  bool Wbl = false;
  std::array<std::string, 7> Txt;  // Txt1 .. Txt7 as Txt[0] .. Txt[6]
  std::vector<std::string> Historia;
};

// One pending action of the post.
struct TZdarzenie {
  int32_t Rodzaj = 0;
  int32_t Opoznienie = 0;  // ms left
  std::string S1, S2, S3;
};

// A speed restriction announced for a faulty automatic level crossing.
struct TOgrSSP {
  std::string Przejazd;
  std::string TorySSP;
};

// A timetable line the post cannot read; the trains read before it stay.
class TBladRozkladuPosterunku : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A description of the tracks that cannot be read; the tracks before the faulty entry stay.
class TBladToru : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TOnLogPostR = std::function<void(TPostR*, const std::string& msg)>;
using TNotifyPostR = std::function<void(TPostR*)>;
using TOnTelOpoznienie = std::function<void(TPostR*, const std::string& numer, int32_t t)>;
using TOnOpoznienie = std::function<void(TPostR*, const std::string& numer, int32_t d, int32_t t)>;
using TOnKursowanie = std::function<void(TPostR*, const std::string& numer, int32_t d, bool k)>;
using TOnTelZPoz =
    std::function<void(TPostR*, const std::string& numer, const std::string& tor, bool dokm)>;
using TOnTelDPoz = std::function<void(TPostR*, const std::string& numer, const std::string& pmtor)>;
using TOnTelNrNr = std::function<void(TPostR*, const std::string& numer, const std::string& numerbd)>;
using TOnTelZatrzymany = std::function<void(TPostR*, const std::string& numer)>;
using TOnNr = std::function<void(TPostR*, const std::string& numer)>;
using TOnTelOdjazd = std::function<void(TPostR*, const std::string& numer, bool dokm,
                                        const std::string& godz, const std::string& pmtor)>;
using TOnTelPrzyjazd = std::function<void(TPostR*, const std::string& numer,
                                          const std::string& godz, const std::string& pmtor)>;
using TOnTelPrzejazd = std::function<void(TPostR*, const std::string& numer, const std::string& godz)>;
using TOnTelZBlok = std::function<void(TPostR*, const std::string& tor)>;
using TOnTelNMPWyj = std::function<void(TPostR*, const std::string& numer)>;
using TOnUstawR2K = std::function<void(TPostR*, const std::string& tor, bool wpr, bool dwutor,
                                       const std::string& numer, const std::string& godz)>;
using TOnSprBL = std::function<bool(TPostR*, int32_t n)>;
using TOnSprBLN = std::function<int32_t(TPostR*, int32_t n)>;
using TOnPrzebNum = std::function<void(TPostR*, int32_t nt, const std::string& numer, bool s)>;
using TOnPrzeb = std::function<void(TPostR*, int32_t n, bool s)>;
using TOnBL = std::function<void(TPostR*, int32_t n)>;
using TOnWyjazd = std::function<void(TPostR*, int32_t nt, int32_t vwyj, const std::string& numer,
                                     const std::string& zestaw, const std::string& stops,
                                     const std::string& wait4, const std::string& ogr, bool unsbl,
                                     bool pc2, float odj2)>;

class TPostR {
 public:
  // How many surnames the post's table of operators on duty holds.
  static constexpr int32_t LiczbaDyzurnych = 296;

  TPostR();
  // The host's handlers hold on to the post they were given: a post is never copied.
  TPostR(const TPostR&) = delete;
  TPostR& operator=(const TPostR&) = delete;

  // ---- Properties ------------------------------------------------------------------------
  int32_t PrOp = 100;   // % applied to the chances of running early and late
  int32_t PrDod = 100;  // % applied to the running chance of trains that do not always run
  // The tracks: entries "name,slot,sections,direction,kind" separated by ";". Writing rebuilds
  // the track table; an unreadable entry raises TBladToru after the entries before it were built.
  const std::string& Tory() const { return tory_; }
  void UstawTory(const std::string& tory);
  bool ZZPoz = false;
  bool ZZPozT = false;
  int32_t CzasPrzej = 0;  // minutes over the line section
  int32_t Pojemnosc = 0;
  int32_t WyprzZPoz = 5;  // minutes before its time a train may start its departure

  // ---- Events ----------------------------------------------------------------------------
  TOnLogPostR OnLog;
  TNotifyPostR OnTelZglos, OnTelZrozum, OnTelKoniec, OnTelJakiNr, OnTelJakiTor, OnTelCoWyjechalo;
  TOnTelOpoznienie OnTelOpoznienie;
  TOnOpoznienie OnOpoznienie;
  TOnKursowanie OnKursowanie;
  TOnTelZPoz OnTelZPoz;
  TOnTelDPoz OnTelDPoz;
  TOnTelNrNr OnTelStoj, OnTelNMWypBD, OnTelZatrzymac;
  TOnTelZatrzymany OnTelZatrzymany, OnTelZatrzymanySn;
  TOnNr OnTelCoZ;
  TNotifyPostR OnDzwSn, OnTelPrzedstSn;
  TOnTelOdjazd OnTelOdjazdSn;
  TNotifyPostR OnTelKoniecSn;
  TOnTelOdjazd OnTelOdjazd, OnTelOdjedzie;
  TOnTelPrzyjazd OnTelPrzyjazd;
  TOnTelPrzejazd OnTelPrzejazd;
  TOnTelZBlok OnTelZBlok;
  TOnTelNMPWyj OnTelNMPWyj;
  TOnUstawR2K OnUstawR2K;
  TOnSprBL OnSprMW, OnSprMO, OnSprOP;
  TOnSprBLN OnSprMP;
  TOnSprBL OnSprSZ, OnSprMK;
  TOnPrzebNum OnSemWj;
  TOnPrzeb OnSemWyj, OnUtwWj, OnUtwWyj;
  TOnBL OnBLPo, OnBLKo, OnBLPoz, OnBLWbl, OnBLoWbl, OnBLZwbl, OnBLAZK;
  TOnWyjazd OnWyjazd;

  // ---- State -----------------------------------------------------------------------------
  double FOstatniCzas = 0;
  int32_t FDyzurny = 0;
  std::vector<TPoc> FPociagi;
  std::vector<TPoc> FPrzyjete;
  std::vector<TPoc> FOczekujace;
  std::vector<TTor> FTorySzlaku;
  std::vector<TZdarzenie> FZdarzenia;
  std::vector<TOgrSSP> FOgrSSP;
  int16_t FPrzerwaCoWyj = 0;
  int32_t FKoniec = -2;
  std::vector<TPowtTel> FPowtTel;

  // ---- Clock and step --------------------------------------------------------------------
  void UstawCzas(double czas) { FOstatniCzas = czas; }
  // The step driver: runs the automaton over the time since the previous step, cut into
  // windows of at most a second.
  void Krok(double teraz);

  // ---- Timetable -------------------------------------------------------------------------
  // Adds the trains of the timetable lines (of the section etykieta; all when it is empty).
  void WczytajRozklad(const std::vector<std::string>& linie, const std::string& etykieta);
  // The trains the lines make for this post, as WczytajRozklad would make them for a post that
  // had none, built aside: the post is not touched and nothing is logged. Throws
  // TBladRozkladuPosterunku on a line it cannot read.
  std::vector<TPoc> RozkladZLinii(const std::vector<std::string>& linie) const;

  // ---- Queue and telephone line ----------------------------------------------------------
  void DodajZdarzenie(int32_t rodzaj, int32_t opoznienie, const std::string& s1 = {},
                      const std::string& s2 = {}, const std::string& s3 = {});
  void RozpocznijRozmowe();
  void PodtrzymajLinie();
  void ZajmijLinie(bool otwiera);
  void TelKoniec();
  void Dzwon();
  void ZglosZatrzymanie(const std::string& numer);
  void DodajPowtTel(const std::string& klucz, const std::string& znacznik);
  void UsunPowtTel(const std::string& znacznik);
  std::string TekstPowtTel() const;
  void CzyscPowtTel() { FPowtTel.clear(); }
  std::string NazwiskoDyzurnego() const;
  void NowyDyzurny();

  // ---- What the dispatcher says on the telephone ----------------------------------------
  void TelPrzyjalem();
  void TelZPoz(const std::string& numer, const std::string& tor, bool dokm);
  void TelDPoz(const std::string& numer, bool odpowiedz = true);
  void TelStoj(const std::string& numer);
  void TelOdjazd(const std::string& numer, const std::string& tor, bool odpowiedz = true);
  void TelPrzyjazd(const std::string& numer, bool odpowiedz = true);
  void TelPrzejazd();
  void TelZatrzymac(const std::string& numer);
  void TelZatrzymany(const std::string& numer);
  void TelWWP(const std::string& tor, bool wpr, float czas);
  void TelTZP(const std::string& tor, bool wpr, float czas);
  void TelR2K(const std::string& tor, bool wpr, float czas, bool p, bool dwutor);
  void TelWOgrSSP(const std::string& przejazd, const std::string& tory);
  void TelOOgrSSP(const std::string& przejazd, const std::string& tory);
  void TelZMK(const std::string& tor, bool wpr, float czas);
  // The closed, telephone-announcement and two-way flags of the track of that name (an empty
  // name: the only used track); false when there is none.
  bool ZnajdzTor(const std::string& tor) const;
  bool ZnajdzTorTZP(const std::string& tor) const;
  bool ZnajdzTorR2K(const std::string& tor) const;

  // ---- Notices from the station ----------------------------------------------------------
  bool StanSemWj(int32_t n) const;
  void BlokadaWbl(int32_t n);
  void BlokadaOWbl(int32_t n);
  void ZmianaEON(int32_t n, bool wolny);
  void PrzyjazdPociagu(const std::string& numer, int32_t n);
  void ZblizaniePociagu(const std::string& numer, int32_t n);
  void ZapowiedzPociagu(const std::string& numer, int32_t n, bool zblizanie);

  // ---- Queries and helpers ---------------------------------------------------------------
  std::string NazwaToru(int32_t n) const;
  void Loguj(const std::string& msg);
  bool SprMW(int32_t n);
  bool SprMO(int32_t n);
  bool SprOP(int32_t n);
  bool SprMK(int32_t n);
  bool SprSZ(int32_t n, int32_t dt);
  bool MoznaPuscic(int32_t t, int32_t kat, int32_t licznik) const;
  static std::string NormalizujTekst(const std::string& s);
  // n is the slot of a track in use.
  bool TorUzyty(int32_t n) const {
    return n >= 0 && n < static_cast<int32_t>(FTorySzlaku.size()) && FTorySzlaku[n].Uzyty;
  }

  // ---- State file ----------------------------------------------------------------------
  // The run-time state as one block; the tracks' description, the timetable and the properties
  // other than PrOp and PrDod come from the post's creation.
  void ZapiszStan(TZapisStrumienia& s) const;
  // Reads a block into a copy kept aside; the live post is not touched. False (and no copy kept)
  // when the block was written by a post with another timetable length or track count, holds a
  // value no post writes, or ends early.
  bool WczytajStan(TOdczytStrumienia& s);
  // The same for a block that may have been written with a timetable the post does not hold: a
  // train called in at the station reaches its neighbour as a timetable line, and a state file
  // carries those lines only in the station's timetable, which comes after the posts' blocks.
  // The copy waits for RozkladStanu to name the timetable it was written with.
  bool WczytajStanDowolnegoRozkladu(TOdczytStrumienia& s);
  // The timetable of the copy read last: the post's own (nullptr), or the trains of these lines,
  // which take the place of the post's timetable when the copy is committed. False, and the copy
  // dropped, when the block counted another number of trains or a line cannot be read.
  bool RozkladStanu(const std::vector<std::string>* linie);
  // Puts the copy of the last accepted block in place.
  void ZatwierdzStan();

  // ---- Debug panel -----------------------------------------------------------------------
  void RysujStan(ICanvas& kanwa, const std::string& tytul);

  // The automaton over one window of the clock (prev < now within a day of the week).
  void KrokAutomatu(double prev, double now);

 private:
  // Stages of one automaton step.
  void ZmianaDyzuru(double prev, double now);
  void KrokLinii(int32_t dt);
  void PrzebiegRozkladu(int32_t dt, double prev, double now);
  void PrzebiegOczekujacych(int32_t dt);
  void PrzebiegPrzyjetych(int32_t dt);
  void PrzebiegKolejki(int32_t dt, double now);
  void WykonajZdarzenie(TZdarzenie& z, double now);
  void PrzebiegToru(int32_t i, int32_t dt, double now);

  // Track pass pieces.
  void PrzesunZamkniete(int32_t i);
  void ZapytajBlokade(int32_t i, int32_t dt, bool& staroSZ);
  void StanySemaforow(int32_t i);
  void ObserwujBlokade(int32_t i, bool staroSZ, double now);
  void Odjazdy(int32_t i, double now);
  void RozmowaOdjazdu(int32_t i, double now, bool& otwarte);
  void StartOdjazdu(int32_t i);
  void Odjedz(int32_t i, TPoc& p, double now);
  void KoniecCzasuTrybu(int32_t i, double now);
  void KoniecCzasuPoz(int32_t i);
  bool WarunekWjazdu(int32_t i, bool tryb8);

  // Train pass pieces.
  int32_t LosujOpoznienie(const TPoc& p) const;
  void Zglos(TPoc& p, int32_t d, int32_t opoznienie);
  int32_t PociagiNaTorach() const;

  // Queue kinds with a longer action.
  void CoWyjechalo(const TZdarzenie& z);
  void RuchDwukierunkowy(TZdarzenie& z);
  void PytaniePozwolenia(const TZdarzenie& z);
  void WycofanieWjazdu(const TZdarzenie& z);
  void CiszaTrybu(TTor& t);
  void ZerujCicheOdjazdy(TTor& t);
  void CofnijPociagi(int32_t i);

  // The telephone inputs' pieces.
  const TTor* TorOGlosie(const std::string& tor) const;
  int32_t WybierzTor(const std::string& tor, const std::function<bool(const TTor&)>& warunek) const;
  bool PociagPosterunku(const std::string& numer) const;
  void UsunZdarzenia(const std::function<bool(const TZdarzenie&)>& ktore);
  bool SprawdzTorOdjazdu(int32_t i, std::string& zajmujacy);
  // A measure on track i (none: -1, the post asks which track) taking effect after czas minutes.
  void ZmianaNaTorze(int32_t i, int32_t rodzaj, bool wpr, float czas);

  void ZapowiedzNaTorze(int32_t n, const std::string& numer, bool zblizanie);
  // Two-way running introduced on a track whose block works both ways.
  static bool R2K456(const TTor& t) { return t.R2K && t.Rodzaj456; }
  static std::string CzasTekstu(double czas);
  // Queue kinds that hand the slot in S1 to the host's line block.
  static bool ZdarzenieBlokady(int32_t rodzaj);
  // The timetable reader over any list of trains; the lines that name no track of the post are
  // skipped and said in `bledy`.
  void DopiszRozklad(std::vector<TPoc>& pociagi, const std::vector<std::string>& linie, const std::string& etykieta,
                     std::vector<std::string>& bledy) const;
  bool WczytajStan(TOdczytStrumienia& s, bool dowolnyRozklad);

  std::string tory_;
  // The state of an accepted block until the host commits it.
  struct TUsunStan {
    void operator()(TStanPostR* w) const noexcept;
  };
  std::unique_ptr<TStanPostR, TUsunStan> wczytany_;
};

}  // namespace lumo
