#pragma once
// The dispatcher's telephone exchange: twenty lines, each with the queue of sentences its party
// wants to say, ringing and answering, the lamps and bells of the set, the conversation log as
// plain data, the introductions of calling posts and the repeat-back list. The main procedure
// speaks the queued sentences at the pace of their length.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "comms/ParyPowt.h"
#include "platform/LinieZapisu.h"
#include "comms/WzorTel.h"

namespace lumo {

class TPostR;
class TPostD;

inline constexpr int LiczbaLiniiTel = 20;
// The set's keys: two ringing keys, then the line keys of lines 0 .. 19.
inline constexpr int PrzyciskDzwonienia1 = 3, PrzyciskDzwonienia2 = 4, PierwszyKlawiszLinii = 5;
// The set's clips in the station's wave list.
inline constexpr int FalaDzwonka = 5, FalaKilkuLinii = 6, FalaPrzerywacza = 8;
// The dispatcher's speaker label and the station's name.
inline constexpr const char* MowcaDyzurnego = "TF";
inline constexpr const char* NazwaStacji = "Davorov Evuzadove";

struct TLiniaTel {
  std::string Nazwa;
  bool Wlaczona = false;
  bool Wywolanie = false;
  bool Rozmowa = false;
  std::vector<std::string> Mowca, Tekst, Numer, TekstPowt;
  std::vector<bool> DoPowt, Wzywa;
  int32_t CzasMowy = 0;
  int32_t CzasDzwonienia = 0;
  int32_t Kolejka() const { return static_cast<int32_t>(Tekst.size()); }
};

// One line of the conversation log: a bold lead ("[10:20] TW: ") and the plain rest, or a grey
// header, or an empty line.
struct TWierszRozmowy {
  std::string Pogrubione;  // the time stamp and the speaker
  std::string Tekst;
  bool Szary = false;      // the heading of a conversation, "Rozmowa z: "...
  friend bool operator==(const TWierszRozmowy&, const TWierszRozmowy&) = default;
};
inline constexpr std::string_view PoczatekRozmowy = "Rozmowa z: ";
// A line as the log's plain text keeps it (the state file), with its marks found again.
TWierszRozmowy WierszRozmowyZTekstu(std::string tekst);

// The phone box's number field as the view mirrors it.
struct TPoleNumeru {
  std::string Tekst;
  bool Fokus = false;
  bool Zmieniony = false;  // typed in since the last key of the set or button of the box
};

// What the telephone needs of the station; the host answers.
class IStacjaTelefonu {
 public:
  virtual ~IStacjaTelefonu() = default;
  virtual double Czas() = 0;
  // The speed comes down to real time when it is faster.
  virtual void ObnizTempo() = 0;
  virtual void GrajDzwiek(int n) = 0;
  virtual void ZatrzymajDzwiek(int n) = 0;
  // The set's line lamps (animations of the telephone panel).
  virtual void MigajLampka(int linia) = 0;
  virtual void ZapalLampke(int linia) = 0;
  virtual void ZgasLampke(int linia) = 0;
  // A call noticed in a message box when the sound is off and another page is shown.
  virtual bool PowiadomOWywolaniu() = 0;
  virtual void DodajKomunikat(const std::string& tytul, const std::string& tekst) = 0;
  // The dispatcher rings the party of the line.
  virtual void Dzwon(int linia) = 0;
  virtual bool BezPowtTel() = 0;
  virtual bool BezTelKoniec() = 0;
  virtual void DodajLog(const std::string& kategoria, const std::string& tekst) = 0;
};

class TTelefon {
 public:
  explicit TTelefon(IStacjaTelefonu& stacja);

  std::array<TLiniaTel, LiczbaLiniiTel> LinieTel;
  std::string OstatniaWypowiedz;
  bool DyzurnyMowil = false;
  bool PrzyciskKoniec = false;
  bool KilkaLinii = false;
  TParyPowt ParyPowt;
  TLinieZapisu<TWierszRozmowy> Rozmowy;  // the conversation log
  TPoleNumeru Edit1;
  // Track numbers whose line-block fault has been phoned already.
  std::vector<uint8_t> ZgloszoneAwrbl;

  // ---- The phrase builder with the station's clock and log.
  std::string WzorTel(const TPolaTel& pola) const;

  // ---- Lines and queue.
  void ZgloszenieTel(int linia);
  void PulpitTelWcisn(int n);
  void PulpitTelZwoln(int n);
  void OtworzRozmowe(int linia);
  void DodajWypowiedz(const std::string& mowca, const std::string& tekst);
  void KolejkujTel(int linia, const std::string& mowca, const std::string& tekst,
                   const std::string& numer, const std::string& tekstPowt, bool powt, bool wzywa,
                   bool odRazu);
  // The main procedure's section "łączność telefoniczna".
  void Krok(int32_t dt);
  // "Wyczyść okno rozmowy telefonu" after the user's OK.
  void WyczyscOkno();
  // The only switched-in line, or -1 when none or several are.
  int WlaczonaLinia() const;

  // ---- Introductions and repeat-back.
  void PrzedstawSie(int linia, const std::string& skrot, const std::string& nazwa, TPostR* post,
                    const std::string& tekst, const std::string& numer,
                    const std::string& tekstPowt, bool powt, bool wzywa, bool odRazu);
  // The crossing keeper's twin: his surname and his kept-open call come from the keeper's post.
  void PrzedstawSieD(int linia, const std::string& skrot, const std::string& nazwa, TPostD* post,
                     const std::string& tekst, const std::string& numer, const std::string& tekstPowt,
                     bool powt, bool wzywa, bool odRazu);
  void DodajParePowt(const std::string& klucz, const std::string& wartosc);
  std::string ZbierzPary() const;
  void WyczyscListe() { ParyPowt.Wyczysc(); }
  std::string Powtorzenie(const std::string& tekst) const;

  // ---- Line-block faults already phoned.
  bool DodajAwrbl(int tor);
  void UsunAwrbl(int tor);

  // The caption of the phone box's first button follows PrzyciskKoniec.
  const char* NapisPrzycisku0() const { return PrzyciskKoniec ? "Koniec" : "Słucham"; }

 private:
  bool LiniaPoprawna(int linia) const { return linia >= 0 && linia < LiczbaLiniiTel; }
  void RozlaczLinie(TLiniaTel& l);
  void OdswiezLampy();
  void UsunGlowe(TLiniaTel& l);
  // Queues the caller's introduction ahead of his first sentence on an idle line; true when it did.
  bool Przedstaw(int linia, const std::string& skrot, const std::string& nazwa, const std::string& nazwisko,
                 bool wzywa);

  IStacjaTelefonu& stacja_;
};

}  // namespace lumo
