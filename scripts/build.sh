#!/usr/bin/env bash
# Configures and builds lumo into build/ (or $LUMO_BUILD_DIR): everything, or only the targets
# named as arguments (scripts/run.sh builds the program alone).
# LUMO_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (the benchmarks are left out there: their figures would mean nothing).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
gui=${LUMO_GUI:-ON}
sanitize=${LUMO_SANITIZE:-OFF}
if [ "$sanitize" = "ON" ]; then
  build=${LUMO_BUILD_DIR:-$top/build-sanitize}
  bench=OFF
else
  build=${LUMO_BUILD_DIR:-$top/build}
  bench=ON
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_GUI="$gui" \
  -DLUMO_SANITIZE="$sanitize" -DLUMO_BENCH="$bench" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$(nproc)" --target "$@"
else
  cmake --build "$build" -j "$(nproc)"
fi
