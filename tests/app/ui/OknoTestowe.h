#pragma once
// The main window made for a window test: its own settings file under /tmp, the built-in scenario
// from the data folder, and no message or surname dialog waiting for a person.
#include <QCoreApplication>
#include <filesystem>
#include <string>

#include "app/core/MenuSymulacji.h"
#include "app/core/TStacja.h"
#include "app/ui/TForm1.h"
#include "platform/Zasoby.h"

namespace lumo {

// Closing the window answers "OK" to "Na pewno chcesz zakończyć?" and "Nie" to saving the state.
inline void ZamykanieBezZapisu(TForm1& okno) {
  okno.Stacja().MenuSymulacji->Pytaj = [](const TPytanie& p) {
    return p.Przyciski == TPrzyciskiPytania::OkAnuluj ? TOdpowiedz::Ok : TOdpowiedz::Nie;
  };
}

class TOknoTestowe {
 public:
  // `nazwa` names the settings file; the process id keeps parallel runs apart.
  explicit TOknoTestowe(const std::string& nazwa)
      : ini_((std::filesystem::temp_directory_path() /
              (nazwa + "_" + std::to_string(QCoreApplication::applicationPid()) + ".ini"))
                 .string()) {
    std::filesystem::remove(ini_);
  }
  ~TOknoTestowe() { std::filesystem::remove(ini_); }

  TKonfiguracjaStacji Konfiguracja() {
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby_;
    k.PlikUstawien = ini_;
    return k;
  }
  // Messages are dropped; the surname is asked for and given, or refused; closing saves nothing.
  static void BezDialogow(TForm1& okno, bool podajNazwisko) {
    ZamykanieBezZapisu(okno);
    okno.Stacja().PokazKomunikat = [](const TKomunikat&) {};
    okno.Stacja().PytajONazwisko = [podajNazwisko](std::string& n) {
      if (podajNazwisko) n = "Testowy";
      return podajNazwisko;
    };
  }

 private:
  std::string ini_;
  TZasobyKatalogu zasoby_{LUMO_DATA_DIR};
};

}  // namespace lumo
