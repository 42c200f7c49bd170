#pragma once
// The whole host, headless: the built-in data, a fixed seed, a fake clock and a settings file of
// the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>


#include "app/core/Autozapis.h"
#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "platform/Dzwiek.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"

namespace lumo {

namespace fs = std::filesystem;

class Stanowisko : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(20240611);
    // Other checkouts may run the same test at the same time: the folder carries the process too.
    // A parameterised test's name holds a "/", which would make the folder two deep and leave
    // its parent behind.
    std::string nazwa = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(nazwa.begin(), nazwa.end(), '/', '_');
    katalog_ = fs::temp_directory_path() /
               (std::string("lumo_stacja_") + nazwa + "_" + std::to_string(::getpid()));
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
  }
  void TearDown() override {
    stacja.reset();
    fs::remove_all(katalog_);
    ZwolnijLosowanie();
  }
  std::string PlikIni() const { return (katalog_ / "lumo.ini").string(); }
  void Ustawienia(const std::string& tresc) {
    std::ofstream f(PlikIni(), std::ios::binary);
    f << tresc;
  }
  TStacja& Utworz(bool formCreate = true) {
    TKonfiguracjaStacji k;
    k.Zasoby = zasoby ? zasoby : &zasoby_;
    k.DekodujObraz = dekoduj;
    k.PlikUstawien = PlikIni();
    k.FolderZapisow = folderZapisow ? *folderZapisow : katalog_.string();
    k.Zegar = [this] { return teraz; };
    k.Dzwiek = &dzwiek;
    k.ZapisWTle = zapisWTle;
    stacja = std::make_unique<TStacja>(std::move(k));
    if (formCreate) stacja->FormCreate();
    return *stacja;
  }
  // One 10 ms tick of real time. The fake clock runs the ticks far faster than the program's
  // real time, where the disk has seconds for an autosave: one still being written is given its
  // time a simulated minute before the next falls due (it would put the next off), so the files a
  // test sees never hang on the disk's speed. A test of a disk that stops answering turns it off.
  void Tick(int ms = 10) {
    if (czasDlaDysku && stacja->ZapisWToku() &&
        AutozapisNalezny(stacja->Ustawienia.ZapisujCo, (MinutaTygodnia(stacja->SRK1->Czas()) + 1) % MinutTygodnia,
                         stacja->MinutaAutozapisu))
      stacja->DokonczZapis();
    teraz += ms;
    stacja->Krok();
  }
  bool WLogu(const std::string& fragment) const {
    for (const std::string& l : stacja->LinieLogu)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
  static double Godzin(double h) { return h / 24.0; }

  fs::path Katalog() const { return katalog_; }

  int64_t teraz = 1000;
  bool czasDlaDysku = true;
  const IZasoby* zasoby = nullptr;  // the built-in data unless a test brings its own
  std::optional<std::string> folderZapisow;  // the saves folder; the test's folder unless given
  std::function<std::optional<Bitmap24>(std::span<const uint8_t>)> dekoduj;
  TCichaUslugaDzwieku dzwiek;
  TZapisWTle::TZapisujacy zapisWTle;  // the autosave's writer; ZapiszPlik unless a test brings its own
  std::unique_ptr<TStacja> stacja;

 private:
  TZasobyKatalogu zasoby_{LUMO_DATA_DIR};
  fs::path katalog_;
};

}  // namespace lumo
