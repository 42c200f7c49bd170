#pragma once
// The station's handlers of the crossing-keeper post "Posterunek SKP": the keeper's barriers and
// road signals driven in the engine, his questions answered from the engine and the interlocking,
// the end-of-train line-block action after a passage, and what the keeper says on telephone line 3
// chosen as a phrase with its inputs and handed to the telephone.
#include <cstdint>
#include <string>

namespace lumo {

class TSRK;
class TBLC;
class TEap;
class TPostD;

// The post's telephone identity.
inline constexpr int32_t LiniaPosterunkuD = 3;
inline constexpr const char* SkrotPosterunkuD = "SKPTW";
inline constexpr const char* NazwaPosterunkuD = "Posterunek SKP";

// One thing the keeper says: the phrase code and its inputs for the phrase builder, and how the
// telephone queues it (F1 repeat flag, F2 call flag, F3 at-once flag). `Otwiera`: the keeper answers
// the phone, so the conversation opens first. A repeat-back (`Powtorzenie`) carries the joined text
// in place of a phrase code.
struct TWypowiedzD {
  std::string Kod;
  std::string Numer, Tor;
  std::string Nazwa, Nazwisko;  // "sluch": the post's spoken name and the keeper's surname
  bool Powtorzenie = false;
  std::string TekstPowtorzenia;
  bool F1 = false, F2 = false, F3 = false;
  bool Otwiera = false;
  bool operator==(const TWypowiedzD&) const = default;
};

// What the handlers need of the rest of the station; the host answers.
class IStacjaPosterunkuD {
 public:
  virtual ~IStacjaPosterunkuD() = default;
  virtual void DodajLog(const std::string& kategoria, const std::string& tekst) = 0;
  // The interlocking's flag of the keeper's permission to keep the crossing closed.
  virtual bool FlagaUtwSKP() = 0;
  // The setting "no goodbye on the telephone".
  virtual bool BezTelKoniec() = 0;
  // The keeper speaks on his line: the telephone builds the sentence and queues it.
  virtual void PrzedstawSieD(const TWypowiedzD& w) = 0;
};

class TObslugaPosterunkuD {
 public:
  TObslugaPosterunkuD(TSRK& srk, TBLC& BLC1L, TEap& EAP2L, IStacjaPosterunkuD& stacja)
      : srk_(srk), BLC1L_(BLC1L), EAP2L_(EAP2L), stacja_(stacja) {}

  // Assigns every event the station's form wires for the post; the others stay unassigned and the
  // keeper stays silent in those cases.
  void Podlacz(TPostD& post);

  // ---- The crossing in the engine.
  void SterRg(int32_t n, bool zmk);
  void SterSD(int32_t n, bool zmk);
  bool SprAwrRgSD() const;
  bool SprUtw() const;
  void BLSKPN(const std::string& numer, const std::string& pmtor);

  // ---- What the keeper says.
  void TelZglos(TPostD& post);
  void TelZrozum(TPostD& post);
  void TelKoniec();
  void TelPrzejechalP(TPostD& post, const std::string& numer, const std::string& pmtor);
  void Mow(const char* kod, bool f1, bool f2, const std::string& numer = "");

 private:
  bool KoniecPociagu(const std::string& numer) const;

  TSRK& srk_;
  TBLC& BLC1L_;
  TEap& EAP2L_;
  IStacjaPosterunkuD& stacja_;
};

}  // namespace lumo
