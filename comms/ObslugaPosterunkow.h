#pragma once
// The station's handlers of its four neighbouring posts: what each post says on the telephone,
// worded by the phrase builder and queued on its line with its introduction; its questions about
// the line answered from the line blocks and the engine; its signals shown on the station's
// repeaters and desk; its line-block actions; and its trains brought into the layout at its
// boundary. The family is mechanical: the tables of the unit are its content.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

class TSRK;
class TPulpit;
class TPostR;
class TBLC;
class TEap;
class TTelefon;

// The four neighbouring posts, in the order of their identity table.
enum class TPosterunek : uint8_t { TestowoW, TestowoZ, Wilamowice, VEZUZU };
inline constexpr int LiczbaPosterunkow = 4;

// How a post is known on the telephone: its line, its speaker label, its spoken name, and the
// track name its closed flag is looked up under (empty: the event's own track).
struct TTozsamoscPosterunku {
  int Linia;
  const char* Skrot;
  const char* Nazwa;
  const char* TorZamkniecia;
  const char* KategoriaLogu;
};

inline constexpr std::array<TTozsamoscPosterunku, LiczbaPosterunkow> TozsamosciPosterunkow = {{
    {5, "TW", "Testowo Wschodnie", "1", "TW"},
    {6, "TZ", "Testowo Zachodnie", "", "TZ"},
    {9, "Wi", "Wilamowice", "", "Wilamowice"},
    {0, "TM", "VEZUZU", "1", "TM"},
}};

// The delay of every indication the posts give the signals they show, ms.
inline constexpr int32_t OpoznienieSygnalowPosterunkow = 1;
// The one light signal a post gives a substitute-signal permission: Testowo Zachodnie's track 2
// sets that of signal K and keeps it for good, whatever the signal shows.
inline constexpr int32_t SygnalZezwoleniaPosterunku = 31;

// What the handlers need of the rest of the station; the host answers.
class IStacjaPosterunkow {
 public:
  virtual ~IStacjaPosterunkow() = default;
  virtual void DodajLog(const std::string& kategoria, const std::string& tekst) = 0;
  virtual void ObnizTempo() = 0;
  // The route signals the timetable index gives the train (its records of that number).
  virtual std::vector<std::string> SygnalyTrasy(const std::string& numer) = 0;
  virtual void UstawKursowanie(const std::string& numer, int32_t d, bool k) = 0;
  virtual void PotwierdzOpoznienie(const std::string& numer, int32_t d, int32_t t) = 0;
};

struct TUrzadzeniaLinii {
  TBLC& BLC1W;
  TBLC& BLC1Z;
  TBLC& BLC2Z;
  TBLC& BLC1L;
  TEap& EAP2L;
};

class TObslugaPosterunkow {
 public:
  TObslugaPosterunkow(TSRK& srk, TPulpit& pulpit, TTelefon& telefon, TUrzadzeniaLinii urzadzenia,
                      IStacjaPosterunkow& stacja)
      : srk_(srk), pulpit_(pulpit), tel_(telefon), u_(urzadzenia), stacja_(stacja) {}

  // Assigns every event the station's window wires for these posts.
  void Podlacz(TPostR& TestowoW, TPostR& TestowoZ, TPostR& Wilamowice, TPostR& VEZUZU);

  // ---- Queries of the line (the neighbour's end of its blocks).
  bool SprMK(TPosterunek p, int32_t n) const;
  bool SprMO(TPosterunek p, int32_t n) const;
  int32_t SprMP(TPosterunek p, int32_t n) const;
  bool SprMW(TPosterunek p, int32_t n) const;
  bool SprOP(TPosterunek p, int32_t n) const;
  bool SprSZ(TPosterunek p, int32_t n) const;

  // ---- The neighbour's signals.
  void SemWj(TPosterunek p, int32_t nt, const std::string& numer, bool s);
  void SemWyj(TPosterunek p, int32_t n, bool s);
  void SemaforWjazdowyPosterunku(int32_t sygnal, const std::array<int32_t, 4>& powtarzacze,
                                 const std::string& numer, const std::string& lista,
                                 const std::string& domyslny, bool s);

  // ---- Line-block actions of the neighbour: event kind and track.
  enum class TAkcjaBlokady : uint8_t { Po, Ko, Poz, Wbl, oWbl };
  void Blokada(TPosterunek p, TAkcjaBlokady a, int32_t n);

  // ---- A train sent towards the station; the engine's index of the new train or -1.
  int32_t Wyjazd(TPosterunek p, int32_t nt, int32_t vwyj, const std::string& numer,
                 const std::string& zestaw, const std::string& stops, const std::string& wait4,
                 const std::string& ogr, bool unsbl, bool pc2, float odj2);

  TPostR* Post(TPosterunek p) const { return posty_[static_cast<size_t>(p)]; }

 private:
  void PodlaczTelefon(TPosterunek p);
  void PodlaczLinie(TPosterunek p);
  // The family rule: the sentence worded and put on the post's line.
  void Powiedz(TPosterunek p, const std::string& kod, const std::string& numer,
               const std::string& tor, const std::string& godz, const std::string& brakDojscia,
               bool zamkniety, const std::string& x1, const std::string& x2, bool f1, bool f2,
               bool f3);
  bool Zamkniety(TPosterunek p, const std::string& torZdarzenia) const;
  bool ZgloszonaAwaria(TPosterunek p, int32_t n);

  TSRK& srk_;
  TPulpit& pulpit_;
  TTelefon& tel_;
  TUrzadzeniaLinii u_;
  IStacjaPosterunkow& stacja_;
  std::array<TPostR*, LiczbaPosterunkow> posty_{};
};

}  // namespace lumo
