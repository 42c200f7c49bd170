// A whole-file save beside many other files, as in the autosave folder after a week (one file a
// quarter of an hour of a day: 96) or a user's crowded folder: the look for temporary files that
// killed saves left, made before every save, alone and within the save it belongs to.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Pliki.h"

namespace {

std::filesystem::path Katalog(int64_t plikow) {
  const std::filesystem::path k = std::filesystem::temp_directory_path() /
                                  ("lumo_bench_zapis_" + std::to_string(::getpid()) + "_" + std::to_string(plikow));
  std::filesystem::create_directories(k);
  for (int64_t i = 0; i < plikow; ++i) lumo::ZapiszPlik((k / ("stan" + std::to_string(i) + ".sav")).string(), "x", 1);
  return k;
}

void BM_PorzuconeTymczasowe(benchmark::State& st) {
  const std::filesystem::path k = Katalog(st.range(0));
  for (auto _ : st) benchmark::DoNotOptimize(lumo::UsunPorzuconeTymczasowe(k.string(), "stan0015.sav"));
  std::filesystem::remove_all(k);
}

void BM_ZapiszPlikWKatalogu(benchmark::State& st) {
  const std::filesystem::path k = Katalog(st.range(0));
  const std::vector<uint8_t> dane(300 * 1024, 's');  // an autosave of a busy day
  for (auto _ : st) benchmark::DoNotOptimize(static_cast<bool>(lumo::ZapiszPlik((k / "stan0015.sav").string(), dane)));
  std::filesystem::remove_all(k);
}

BENCHMARK(BM_PorzuconeTymczasowe)->Arg(0)->Arg(96)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZapiszPlikWKatalogu)->Arg(0)->Arg(96)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
