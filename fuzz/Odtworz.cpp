// The fuzz targets' own main where libFuzzer is not used: every file named on the command line,
// and every file inside a folder named there, goes once through the target. Options (arguments
// beginning with "-") are libFuzzer's and are ignored here.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar);

namespace {

int Uruchom(const std::filesystem::path& plik) {
  std::ifstream f(plik, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "Nie można odczytać %s\n", plik.c_str());
    return 1;
  }
  const std::vector<char> bajty{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  // A copy of its own, so reading past the end shows under a sanitizer as it would in libFuzzer.
  std::vector<uint8_t> dane(bajty.begin(), bajty.end());
  LLVMFuzzerTestOneInput(dane.data(), dane.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int pliki = 0, bledy = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("-")) continue;
    const std::filesystem::path p(arg);
    if (std::filesystem::is_directory(p)) {
      std::vector<std::filesystem::path> lista;
      for (const auto& w : std::filesystem::recursive_directory_iterator(p))
        if (w.is_regular_file()) lista.push_back(w.path());
      std::sort(lista.begin(), lista.end());
      for (const auto& plik : lista) {
        bledy += Uruchom(plik);
        ++pliki;
      }
    } else {
      bledy += Uruchom(p);
      ++pliki;
    }
  }
  std::printf("Odtworzono %d plików\n", pliki);
  if (pliki == 0) {
    std::fprintf(stderr, "Nie podano żadnego pliku\n");
    return 1;
  }
  return bledy == 0 ? 0 : 1;
}
