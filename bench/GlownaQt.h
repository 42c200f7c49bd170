#pragma once
// The main of a benchmark that needs Qt's widgets: the offscreen platform unless another is asked
// for, one QApplication, then every benchmark asked for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

namespace lumo {

inline int GlownaBenchmarkuQt(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace lumo
