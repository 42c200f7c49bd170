#pragma once
// The phone box: the dispatcher's side of a conversation. Its fields (number, time, reason,
// track) as plain data the view mirrors, its twenty reply buttons, and the telephonograms they
// make for the post of the one switched-in line: the sentence worded and written with the
// dispatcher's label, the post's input called, and what the post must repeat back registered.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

class TTelefon;
class TPostR;
class TPostD;
struct TLiniaTel;

// The reply buttons, in the order of their codes.
inline constexpr std::array<const char*, 20> NapisyPrzyciskowTel = {
    "Słucham", "Przyjąłem", "Żądanie poz.", "Żądanie poz. szl. ...", "Danie poz.", "Stój", "Odjazd",
    "Przyjazd", "Zatrzymać", "Zatrzymany", "Wstrzymanie wypr.", "Odwołaj", "Zapowiadanie tel.", "Odwołaj",
    "Ruch dwukierunkowy", "Odwołaj", "Usterka SSP", "Odwołaj", "Zamknij", "Otwórz"};
// The train kinds of the box's list (no telephonogram reads them).
inline constexpr std::array<const char*, 8> RodzajePociagowTel = {
    " ", "luzem", "2 luzem", "popych", "w. ciężki", "p. skr.", "TWR", "inne..."};

// What each line's post is told with: the station names (ours ";" the neighbour's; the
// neighbouring stations in the genitive, the station's own name and the siding's as they stand),
// the line's track pairs, and the kilometre of its crossing with a device.
struct TArgumentyLinii {
  int Linia;
  const char* Stacje;
  const char* ParyTorow;
  const char* Km;
};
inline constexpr std::array<TArgumentyLinii, 4> ArgumentyLinii = {{
    {0, "Davorov Evuzadove;VEZUZU", "", "1,044"},
    {5, "Davorov Evuzadove;Testowa Wschodniego", "", "1,044"},
    {6, "Davorov Evuzadove;Testowa Zachodniego", "2,1", ""},
    {9, "Davorov Evuzadove;Wilamowic", "1,2", ""},
}};

// A train asked for as running to a kilometre of the line and back.
struct TKmPowrotu {
  std::string Numer;
  std::string Km;
  int32_t Czas = 0;  // ms left
};

// What the box needs of the station; the host answers.
class IStacjaSkrzynki {
 public:
  virtual ~IStacjaSkrzynki() = default;
  virtual double Czas() = 0;
  virtual bool PotwTel() = 0;
  virtual bool BezPowtTel() = 0;
  virtual std::string Nazwisko() = 0;
  // The post on the line (nullptr: none the box can talk to).
  virtual TPostR* PostLinii(int linia) = 0;
  // The crossing keeper's post on the line (nullptr: none).
  virtual TPostD* PostDLinii(int linia) { (void)linia; return nullptr; }
  // What the line's post is told with (nullptr: a line without a post of its own); the built-in
  // lines' arguments unless the station gives others.
  virtual const TArgumentyLinii* Argumenty(int linia) {
    for (const TArgumentyLinii& a : ArgumentyLinii)
      if (a.Linia == linia) return &a;
    return nullptr;
  }
};

class TSkrzynkaTel {
 public:
  TSkrzynkaTel(TTelefon& telefon, IStacjaSkrzynki& stacja) : tel_(telefon), stacja_(stacja) {}

  // The fields besides the number (which the telephone keeps, as its sentences fill it).
  std::string Edit2, Edit3, Edit4;  // time, reason, track
  bool Edit2Fokus = false;
  bool Edit2Zmieniony = false;
  int32_t ComboBox2 = 0;
  std::vector<TKmPowrotu> KmPowrotu;

  // The telephonogram's confirmation: true goes on. Unassigned, every text is confirmed.
  std::function<bool(const std::string& tekst)> OnPotwierdz;
  // The destination of a run to a kilometre ("Jazda do:"), given the proposed text; unassigned,
  // the proposal stays.
  std::function<std::string(const std::string& propozycja)> OnJazdaDo;
  // The kilometre of an SSP telephonogram, chosen from the line's several ("Usterka SSP"): the
  // index of the chosen one, or -1 when none was. Unassigned, none is chosen.
  std::function<int(const std::vector<std::string>& kilometry)> OnWyborKmSSP;

  // A reply button.
  void PrzyciskTel(int kod);
  // The time field follows the clock until the user edits it (every tick).
  void OdswiezGodzine();
  // The kilometre runs count down (every tick).
  void KrokKmPowrotu(int32_t dt);

  static bool ParsujNumerTel(const std::string& tekst, bool tor);

 private:
  // The press's prepared fields.
  struct TNacisk {
    int Kod = 0, Linia = -1;
    std::string Numer, Godz, Powod, Tor, Od, Do, Km;
    float Minuty = 0;
    bool Zamiana = false;
    bool Anulowany = false;
  };
  // A reply to a post R reads as its row of the table of reply buttons: the check of the press,
  // the sentence, its confirmation and the deed.
  void MowiDoPostR(TNacisk& n, TPostR& post, const TArgumentyLinii& a);
  struct TRozmowaR;
  struct TOdpowiedzR;
  // The row of the reply button kod (nullptr: none of a post R's).
  static const TOdpowiedzR* OdpowiedzR(int kod);
  // "Słucham": the answer, the introduction, or the end of the conversation.
  void SluchamPostR(TNacisk& n, TPostR& post, TLiniaTel& linia);
  // The sentences' own work beyond the fields taken as they stand; false: nothing is said.
  bool ZdanieManewru(TRozmowaR& r);
  bool ZdanieZPoz(TRozmowaR& r);
  bool ZdanieOdj(TRozmowaR& r);
  bool ZdanieKierunku(TRozmowaR& r);
  bool ZdanieR2K(TRozmowaR& r);
  bool ZdanieOR2K(TRozmowaR& r);
  bool ZdanieSSP(TRozmowaR& r);
  // The deeds the post is given once the sentence (zdanie) has been said.
  void CzynZPoz(TRozmowaR& r, const std::string& zdanie);
  void CzynDPoz(TRozmowaR& r, const std::string& zdanie);
  void CzynStoj(TRozmowaR& r, const std::string& zdanie);
  void CzynOdj(TRozmowaR& r, const std::string& zdanie);
  void CzynPrzyj(TRozmowaR& r, const std::string& zdanie);
  void CzynZatrzymac(TRozmowaR& r, const std::string& zdanie);
  void CzynZatrzymany(TRozmowaR& r, const std::string& zdanie);
  void CzynWWP(TRozmowaR& r, const std::string& zdanie);
  void CzynTZP(TRozmowaR& r, const std::string& zdanie);
  void CzynZMK(TRozmowaR& r, const std::string& zdanie);
  void CzynR2K(TRozmowaR& r, const std::string& zdanie);
  void CzynSSP(TRozmowaR& r, const std::string& zdanie);
  void MowiDoPostD(TNacisk& n, TPostD& post);
  std::string UstalKierunek(TNacisk& n, const std::string& stacje, const std::string& pary) const;
  bool Potwierdz(TNacisk& n, const std::string& tekst, bool zawsze);
  void Mow(const std::string& tekst);
  void PowtorzeniePosterunku(TPostR& post, const std::string& zdanie, const std::string& kod,
                             const std::string& numer);

  TTelefon& tel_;
  IStacjaSkrzynki& stacja_;
};

}  // namespace lumo
