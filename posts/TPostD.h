#pragma once
// The crossing-keeper post: a keeper on the line beside the station who keeps two lists of the
// trains announced to him (direction P and direction N), works the barrier groups and road signals
// of his level crossing, gives the block signals of his line tracks, asks for line-block actions and
// talks with the dispatcher by telephone. The post has no timer and no window: the host steps it
// with the elapsed simulated milliseconds and the clock, calls its telephone inputs when the
// dispatcher speaks to it, hands it the changes of the crossing's detectors, and learns everything
// the post does from its events. The keeper never acts at once: every answer and action goes
// through the queue of pending actions with a delay.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "posts/PowtTel.h"

namespace lumo {

class ICanvas;
class TPostD;
class TZapisStrumienia;
class TOdczytStrumienia;
struct TStanPostD;

// A train expected at the crossing.
struct TPocD {
  std::string Numer;  // up to 64 characters; "nieznany" for an unknown train
  int32_t Tor = -1;   // track index; -1 when no track was given
  // Approach countdown, ms: above 0 counting; 0 reached and counted on every group; -1 reached on a
  // block-signal track (first stage counted only); -2 passed on a block-signal track, awaiting
  // confirmation.
  int32_t CzasDojazdu = 0;
  int32_t CzasOkna = 0;  // window countdown, ms, 0 off: at its end the train is given up
  int32_t CzasCoZ = 0;   // question countdown, ms, 0 off: at its end the keeper asks about it
  bool Nieznany = false;
  bool operator==(const TPocD&) const = default;
};

// One pending action of the keeper.
struct TZdarzenieD {
  int32_t Rodzaj = 0;      // 1..20
  int32_t Opoznienie = 0;  // ms left
  std::string S1, S2;      // up to 64 characters each
  bool operator==(const TZdarzenieD&) const = default;
};


// One of the post's line tracks.
struct TTorD {
  std::string Nazwa;
  bool SemOds = false;     // block signals worked by the keeper ("*")
  uint8_t StanSemOds = 0;  // 0 none, 1 given for P, 255 given for N
  bool BlokP = false, BlokN = false;
  bool TZP = false;  // trains announced by telephone ("**")
  bool R2K = false, ZMK = false, SKP = false;
  bool ZadanieBL = false;  // a line-block request is out and not yet met
  bool SZP = false, SZN = false;
  std::string Potwierdzony;  // the last train whose arrival the line block confirmed
};

// The kinds of the keeper's pending actions.
enum TRodzajZdarzeniaD : int32_t {
  ZdTelZglos = 1,
  ZdTelZrozum = 2,
  ZdTelJakiNr = 3,
  ZdTelJakiTor = 4,
  ZdBLPoKo = 5,
  ZdoWbl = 6,
  ZdTelZBlok = 7,
  ZdSemOds = 8,
  ZdRozkazS = 9,
  ZdAwariaRgSD = 10,
  ZdAwariaSem = 11,
  ZdTZP = 12,
  ZdR2K = 13,
  ZdZMK = 14,
  ZdSKPToru = 15,
  ZdSKP = 16,
  ZdZwolnijZatrzymany = 17,
  ZdTelNiePrzejechal = 18,
  ZdBLSKPP = 19,
  ZdBLSKPN = 20,
};

// The number of keeper surnames; the table is scenario data (NazwiskaDroznikow.cpp).
inline constexpr int32_t LiczbaDroznikow = 294;
extern const std::array<const char*, LiczbaDroznikow> NazwiskaDroznikow;

class TPostD {
 public:
  using TOnLog = std::function<void(TPostD*, const std::string& msg)>;
  using TNotifyEvent = std::function<void(TPostD*)>;
  using TOnTelPrzejechal = std::function<void(TPostD*, const std::string& numer, const std::string& pmtor)>;
  using TOnTelZBlok = std::function<void(TPostD*, const std::string& tor)>;
  using TOnNr = std::function<void(TPostD*, const std::string& numer)>;
  using TOnN = std::function<void(TPostD*, int32_t n)>;
  using TOnSter = std::function<void(TPostD*, int32_t n, bool zmk)>;
  using TOnSpr = std::function<bool(TPostD*, int32_t n)>;
  using TOnSemOds = std::function<void(TPostD*, int32_t n, bool w)>;
  using TOnRozkazS = std::function<void(TPostD*, const std::string& numer, int32_t nroz, int32_t nt)>;

  TPostD();

  // ---- Properties. The four texts are kept as given (the group texts after their ";;" mending)
  // and parsed into the per-track and per-group data by their setters.
  float OpoznienieP = 0;  // minutes from a P train's announcement to the crossing
  float OpoznienieN = 0;
  int32_t NumGl = 0;        // the barrier group at the block signals
  float CzasPracyRg = 8.0f;  // barrier working time, s
  std::string DomyslnyTorP, DomyslnyTorN;
  bool WymogPodaniaToru = false;
  const std::string& Tory() const { return FTory; }
  const std::string& RogatkiL() const { return FRogatkiLTekst; }
  const std::string& RogatkiP() const { return FRogatkiPTekst; }
  const std::string& SygnD() const { return FSygnDTekst; }
  void SetTory(const std::string& tekst);
  void SetRogatkiL(const std::string& tekst);
  void SetRogatkiP(const std::string& tekst);
  void SetSygnD(const std::string& tekst);

  // ---- Events (raised only when assigned; the post first). An unassigned query answers as the
  // operation that asks it says.
  TOnLog OnLog;
  TNotifyEvent OnTelZglos, OnTelZrozum, OnTelKoniec, OnTelJakiNr, OnTelJakiTor;
  TOnTelPrzejechal OnTelPrzejechalP, OnTelPrzejechalN;
  TOnTelPrzejechal OnBLSKPP, OnBLSKPN;
  TOnTelZBlok OnTelZBlok;
  TOnNr OnTelNiePrzejechal;
  TOnNr OnTelCoZ;
  TOnN OnTelZamkniety;
  TOnSter OnSterRg, OnSterSD;
  TOnSpr OnSprUtw;
  TOnSpr OnSprMPP, OnSprMKP, OnSprSZP, OnSprMPN, OnSprMKN, OnSprSZN;
  TOnN OnBLPoKoP, OnBLPoKoN;
  TOnN OnBLdPoKoP, OnBLdPoKoN;
  TOnN OnoWblP, OnoWblN;
  TOnSemOds OnSemOdsP, OnSemOdsN;
  TOnRozkazS OnRozkazSP, OnRozkazSN;
  TOnSpr OnSprAwrRgSD;
  TOnN OnTelAwrRgSD;
  TOnSpr OnSprAwrSemP, OnSprAwrSemN;
  TOnN OnTelAwrSemP, OnTelAwrSemN;

  // ---- The step: dt elapsed simulated ms, teraz the simulated clock (days, 0 to 7).
  void Krok(int32_t dt, double teraz);

  // ---- Telephone line.
  void RozpocznijRozmowe();
  void PodtrzymajLinie();
  void ZajmijLinie(bool otwiera);
  void TelPrzyjalem();
  void TelKoniec();

  // ---- Telephone inputs (what the dispatcher says).
  void Dzwon();
  void DodajPociagP(const std::string& numer, const std::string& tor, float dodatek, bool odp);
  void DodajPociagN(const std::string& numer, const std::string& tor, float dodatek, bool odp);
  void TelOdjazd();
  void TelZatrzymac(const std::string& numer);
  void TelDPoz(const std::string& numer);
  void TelPrzyjazd(const std::string& numer, bool odp);
  void TelZatrzymany(const std::string& numer);
  void TelTZP(const std::string& tor, bool wl, float czas);
  void TelR2K(const std::string& tor, bool wl, float czas);
  void TelZMK(const std::string& tor, bool wl, float czas);
  void TelSKP(const std::string& tor, bool wl, float czas);
  void KorektaToru(const std::string& numer, int32_t tor);

  // ---- The crossing: the dispatcher's orders and the detector.
  void ZamknijPrzejazd();
  void ZamknijPrzejazdManewr(const std::string& maska, int32_t n);
  void OtworzPrzejazd();
  void ZmianaEON(int32_t gr, int32_t tor, int32_t kier, bool pw1, bool pw2, bool w1, bool w2,
                 const std::string& numer);

  // ---- Queue and repeat-back telegrams.
  void DodajZdarzenie(int32_t rodzaj, int32_t opoznienie, const std::string& s1, const std::string& s2);
  void DodajPowtTel(const std::string& klucz, const std::string& znacznik);
  void UsunPowtTel(const std::string& znacznik);
  std::string TekstPowtTel() const;
  void CzyscPowtTel() { FPowtTel.clear(); }

  // ---- Small operations.
  bool SprMPP(int32_t n) { return Pytaj(OnSprMPP, n, false); }
  bool SprMKP(int32_t n) { return Pytaj(OnSprMKP, n, true); }
  bool SprSZP(int32_t n) { return Pytaj(OnSprSZP, n, false); }
  bool SprMPN(int32_t n) { return Pytaj(OnSprMPN, n, false); }
  bool SprMKN(int32_t n) { return Pytaj(OnSprMKN, n, false); }
  bool SprSZN(int32_t n) { return Pytaj(OnSprSZN, n, false); }
  void Loguj(const std::string& tekst);
  static std::string NormalizujTekst(const std::string& tekst);
  void UsunNieznane();
  void ZapamietajPociag(const std::string& numer);
  std::string NazwiskoDyzurnego() const;
  void NowyDyzurny();
  void UstawCzas(double t) { FOstatniCzas = t; }
  bool ZnajdzTor(const std::string& tor) const;
  bool ZnajdzTorTZP(const std::string& tor) const;
  bool ZnajdzTorR2K(const std::string& tor) const;

  // ---- State file. The block opens with the configuration it was written with (delays, barrier
  // and road-signal totals, tracks); only a post configured the same way takes it.
  void ZapiszStan(TZapisStrumienia& s) const;
  // Reads a block into a copy kept aside; the live post is not touched. False (and no copy kept)
  // when the configuration differs, a value is one no post writes, or the block ends early.
  bool WczytajStan(TOdczytStrumienia& s);
  // Puts the copy of the last accepted block in place.
  void ZatwierdzStan();
  // The barriers the keeper holds commanded down in the copy kept aside (the live post's when none
  // is kept), for the checks that hold a whole file together: he lowers a group's right barriers
  // as its state passes T1 and its left ones as it passes T2, and raises them only once it falls
  // below T1 again.
  std::vector<int32_t> RogatkiOpuszczoneWczytane() const;

  // The debug view: groups, tracks, the two lists and the queue.
  void RysujStan(ICanvas& kanwa, const std::string& napis) const;

  // ---- State, open to the host's state block and to the debug view.
  std::vector<TTorD> ListaTorow;
  std::vector<std::vector<int32_t>> FRogatkiL, FRogatkiP, FSygnD;
  std::vector<int32_t> FLPoc, FStanRg;
  bool FJestSemOds = false;
  std::array<std::string, 20> FHistoria;
  std::vector<TPocD> FListaP, FListaN;
  std::vector<TZdarzenieD> FZdarzenia;
  int32_t FNieznany = 0;
  bool FNieznanyDodany = false;
  int32_t FNrRozkazu = 0;
  double FOstatniCzas = 0;
  int32_t FDyzurny = 0;
  std::string FZatrzymane;  // held trains: "," before each number, at most 64 characters
  bool FSKP = false;
  bool FAwariaZgloszona = false;
  int32_t FKoniec = -2;
  std::vector<TPowtTel> FPowtTel;

  // The barrier timer's thresholds, ms.
  int32_t T1() const;
  int32_t T2() const;
  bool JestZatrzymany(const std::string& numer) const;

 private:
  static bool Pytaj(const TOnSpr& f, TPostD* p, int32_t n, bool domyslna) { return f ? f(p, n) : domyslna; }
  bool Pytaj(const TOnSpr& f, int32_t n, bool domyslna) { return Pytaj(f, this, n, domyslna); }
  void SetRogatki(const std::string& tekst, std::string& zapisany, std::vector<std::vector<int32_t>>& grupy);
  void PrzeliczRogatki();
  int32_t IndeksToru(const std::string& tor, bool jedynyGdyPusty) const;
  const TTorD* TorPoNazwie(const std::string& tor) const;
  void ObnizLPoc();
  void DodajLPoc(int32_t od, int32_t doWl);
  void Potwierdz();
  static int32_t LosoweOpoznienie();
  // A record leaves its list; the last record takes its place.
  static void UsunRekord(std::vector<TPocD>& lista, size_t i) {
    lista[i] = lista.back();
    lista.pop_back();
  }
  void DodajPociag(std::vector<TPocD>& lista, std::vector<TPocD>& druga, const std::string& numer,
                   std::string tor, float dodatek, bool odp, bool kierunekP);
  void RozkazToru(int32_t rodzaj, const std::string& tor, bool wl, float czas);

  // Stages of the step.
  void ZmianaDyzuru(double teraz);
  void KrokLinii(int32_t dt);
  void KrokNieznanego(int32_t dt);
  void KrokKolejki(int32_t dt);
  void Wykonaj(size_t i);
  void SemaforOdstepowy(size_t i, int32_t tor, bool p, const std::string& numer);
  void RozkazS(int32_t tor, bool p, const std::string& numer);
  void KrokDojazdu(int32_t dt);
  void KrokOkna(int32_t dt);
  void KrokCoZ(int32_t dt);
  void KrokGrup(int32_t dt);
  void CofnijSemafory();
  void UsunPrzejechane();
  void PotwierdzeniaBlokady();
  void ZadaniaSemaforow(bool p);
  void Przejazd(bool p, int32_t tor, const std::string& numer);

  std::string FTory, FRogatkiLTekst, FRogatkiPTekst, FSygnDTekst;
  // The state of an accepted block until the host commits it.
  struct TUsunStan {
    void operator()(TStanPostD* w) const noexcept;
  };
  std::unique_ptr<TStanPostD, TUsunStan> wczytany_;
};

}  // namespace lumo
