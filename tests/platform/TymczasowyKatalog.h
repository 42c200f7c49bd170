#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace lumo {

class TTymczasowyKatalog {
 public:
  TTymczasowyKatalog() {
    std::string wzor = (std::filesystem::temp_directory_path() / "lumo_test_XXXXXX").string();
    if (::mkdtemp(wzor.data())) sciezka_ = wzor;
  }
  ~TTymczasowyKatalog() {
    std::error_code ec;
    if (!sciezka_.empty()) std::filesystem::remove_all(sciezka_, ec);
  }
  const std::string& Sciezka() const { return sciezka_; }
  std::string operator/(const std::string& nazwa) const { return sciezka_ + "/" + nazwa; }

 private:
  std::string sciezka_;
};

}  // namespace lumo
