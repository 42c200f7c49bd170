#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The names in a folder, sorted.
inline std::vector<std::string> PlikiW(const std::string& katalog) {
  std::vector<std::string> w;
  for (const auto& e : std::filesystem::directory_iterator(katalog)) w.push_back(e.path().filename().string());
  std::sort(w.begin(), w.end());
  return w;
}

}  // namespace lumo
