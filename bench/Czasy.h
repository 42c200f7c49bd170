#pragma once
// Times of single ticks gathered over a run: the processor time of the calling thread, and the
// median, 99th percentile and maximum as a benchmark's counters.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace lumo::bench {

// The processor time this thread has used, in nanoseconds: unlike the clock on the wall, it does
// not count the time the thread waited for a processor on a loaded machine.
inline int64_t CzasWatku() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The page faults this thread has taken: memory touched for the first time costs one a page, and
// on a virtual machine each is tens of microseconds, which a thread's processor time counts.
inline int64_t BledyStronWatku() {
  rusage r{};
  getrusage(RUSAGE_THREAD, &r);
  return r.ru_minflt + r.ru_majflt;
}

// The times this thread gave up the processor: waiting of its own accord (a lock, a read from the
// disk) and taken off it by the scheduler (another process's turn). A tick long on the wall but
// short in processor time was off the processor, and these tell which way.
struct TPrzelaczenia {
  int64_t Dobrowolne = 0, Wymuszone = 0;
};
inline TPrzelaczenia PrzelaczeniaWatku() {
  rusage r{};
  getrusage(RUSAGE_THREAD, &r);
  return {r.ru_nvcsw, r.ru_nivcsw};
}

// The median, the 99th percentile and the maximum of the times, in milliseconds, as counters
// named after `nazwa`.
inline void Percentyle(benchmark::State& stan, const std::string& nazwa, std::vector<int64_t> ns) {
  if (ns.empty()) return;
  std::sort(ns.begin(), ns.end());
  auto ms = [&](double q) { return ns[std::min(ns.size() - 1, static_cast<size_t>(q * ns.size()))] / 1e6; };
  stan.counters[nazwa + "_p50_ms"] = ms(0.5);
  stan.counters[nazwa + "_p99_ms"] = ms(0.99);
  stan.counters[nazwa + "_max_ms"] = ns.back() / 1e6;
}

}  // namespace lumo::bench
