#pragma once
// A day at the station, headless: the whole host on the built-in data with a fixed seed and a
// fake clock, worked by the scripted dispatcher and watched by the observer. Shared by the tests
// and the benchmarks.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/core/PociagiDodatkowe.h"
#include "app/core/TStacja.h"
#include "platform/Zasoby.h"

namespace lumo {

class TDyspozytor;
class TObserwator;

// The levels (0..10) of the settings dialog a run takes: the random faults off unless asked for,
// the extra traffic the program's own unless asked for (-1).
struct TPoziomyDnia {
  int Usterki = 0;
  int RuchDod = -1;
};

class TDzien {
 public:
  // dane: the folder of the built-in data; katalog: a folder of the run's own for its settings
  // file and its saves; start: the day and the time the run starts at ("1 05:00" Monday, five
  // o'clock); ustawienia: further lines of the settings' section "Debugowanie" ("Zapis=1 06:00").
  TDzien(const std::string& dane, const std::filesystem::path& katalog, uint32_t ziarno,
         const std::string& start, const std::string& ustawienia = "", const TPoziomyDnia& poziomy = {});
  // A run that starts from a start state ("START1" .. "START4") of the built-in data; the
  // dispatcher and the observer take over the station as the state left it. Throws
  // std::runtime_error with the reader's report when the state is refused.
  static std::unique_ptr<TDzien> ZeStanu(const std::string& dane, const std::filesystem::path& katalog,
                                         uint32_t ziarno, const std::string& stan,
                                         const TPoziomyDnia& poziomy = {});
  ~TDzien();
  TDzien(const TDzien&) = delete;
  TDzien& operator=(const TDzien&) = delete;

  TStacja& S() { return *stacja_; }
  const std::filesystem::path& Katalog() const { return katalog_; }
  TDyspozytor& Dyspozytor() { return *dyspozytor_; }
  TObserwator& Obserwator() { return *obserwator_; }

  // One 10 ms tick of the fake real clock, the dispatcher's look and the observer's after it.
  void Tik();
  // How long the last tick's main procedure (the host's Krok alone) took, in nanoseconds.
  int64_t NsKroku() const { return nsKroku_; }
  // The dispatcher's hands off the desk and the telephone (a test that sets a scene for the
  // observer alone), or back on them.
  void DyspozytorCzynny(bool czynny) { dyspozytorCzynny_ = czynny; }
  // Runs at x100 until `minut` simulated minutes have passed.
  void Uruchom(double minut);
  // The simulated minutes since the start.
  double Minuty() const;
  // The observer's report of the run, one line a train.
  std::string Raport() const;
  // The index of the train of that number when all its axles stand on plain track of the
  // circuit; -1 otherwise.
  int32_t CalyNaObwodzie(const std::string& numer, const char* obwod);
  // A light engine of that name, its only driving vehicle defective, standing halfway along the
  // engine track that lies on the circuit; its index (-1 none).
  int32_t PostawNiesprawny(const std::string& numer, std::string_view obwod);

 private:
  // Made without the dispatcher and the observer until Obserwuj.
  TDzien(const std::string& dane, const std::filesystem::path& katalog, uint32_t ziarno,
         const std::string& start, const std::string& ustawienia, const TPoziomyDnia& poziomy, bool obserwuj);
  void Zacznij(const std::string& start, const std::string& ustawienia, const TPoziomyDnia& poziomy, bool obserwuj);
  void Obserwuj();
  // Ends the run and removes its folder.
  void Zwolnij();

  std::filesystem::path katalog_;
  int64_t teraz_ = 1000;
  int64_t nsKroku_ = 0;
  double poprzedni_ = 0, minuty_ = 0;
  bool dyspozytorCzynny_ = true;
  TZasobyKatalogu zasoby_;
  std::unique_ptr<TStacja> stacja_;
  std::unique_ptr<TDyspozytor> dyspozytor_;
  std::unique_ptr<TObserwator> obserwator_;
};

// The n-th train called in through "Narzędzia"'s "Przyślij…" entries, cycling them: kind n % 4 from
// direction n / 4 % 3, with the dialog's proposals but the arrival, `godzina` ("HH:MM"). The runs
// call trains in to arrive past their end, so that the neighbours carry them through every save
// after without the scripted dispatcher meeting them (the timetable gives them no station track).
// False when the dialog refuses the values.
bool WezwijDodatkowy(TStacja& s, int n, const std::string& godzina);

// Loads the file into a program started afresh with its defaults (its settings and saves in
// `katalog`), aside from the run: the random generator's course is put back after it. The
// reader's report, "" when the file was taken.
std::string WczytajWNowym(const std::string& dane, const std::filesystem::path& katalog, const std::string& plik);

}  // namespace lumo
