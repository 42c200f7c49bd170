// Throughput of the text and number helpers that run over whole files (timetable, layout text,
// state file strings).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Liczby.h"
#include "platform/Tekst.h"

namespace {

// Appends whole repeats until at least n bytes are there, so no multi-byte letter is cut. The
// result can overshoot: the pattern has 61 bytes, so n = 64 gives 122.
std::string PolskiTekst(size_t n) {
  const std::string wzor = "Pociąg 12345 odjeżdża z toru 3, żółta tarcza ŚĆŹŁ; ";
  std::string s;
  while (s.size() < n) s += wzor;
  return s;
}

void BM_Utf8NaCp1250(benchmark::State& st) {
  const std::string s = PolskiTekst(size_t(st.range(0)));
  for (auto _ : st) benchmark::DoNotOptimize(lumo::Utf8NaCp1250(s));
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(s.size()));
}
BENCHMARK(BM_Utf8NaCp1250)->Arg(64)->Arg(64 << 10);

void BM_Cp1250NaUtf8(benchmark::State& st) {
  // Converted once, outside the timing. CP1250 takes one byte per letter, so the 122 bytes above
  // become 102, and the rate below counts these shorter bytes.
  const std::string s = lumo::Utf8NaCp1250(PolskiTekst(size_t(st.range(0))));
  for (auto _ : st) benchmark::DoNotOptimize(lumo::Cp1250NaUtf8(s));
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(s.size()));
}
BENCHMARK(BM_Cp1250NaUtf8)->Arg(64)->Arg(64 << 10);

void BM_RowneBezWielkosci(benchmark::State& st) {
  // The texts differ in case alone, Polish letters included, so no early mismatch can cut the
  // comparison short.
  const std::string a = "ODPRZĘG 12 ŁÓDŹ KALISKA", b = "odprzęg 12 łódź kaliska";
  for (auto _ : st) benchmark::DoNotOptimize(lumo::RowneBezWielkosci(a, b));
}
BENCHMARK(BM_RowneBezWielkosci);

void BM_TekstNaLiczbe(benchmark::State& st) {
  const std::vector<std::string> teksty = {"0,5", "12", " -3.25 ", "1e3", "abc", "1.2.3", "123456,789", "-0,0001"};
  size_t i = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(lumo::TekstNaLiczbe(teksty[i]));
    // The index wraps round the eight texts, so the time is an average over plain, padded,
    // exponent and malformed input.
    if (++i == teksty.size()) i = 0;
  }
  st.SetItemsProcessed(int64_t(st.iterations()));
}
BENCHMARK(BM_TekstNaLiczbe);

}  // namespace
