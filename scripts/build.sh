#!/usr/bin/env bash
# Configures and builds lumo into build/ (or $LUMO_BUILD_DIR): everything, or only the targets
# named as arguments (scripts/run.sh builds the program alone).
# LUMO_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (the benchmarks are left out there: their figures would mean nothing).
# LUMO_JOBS=n compiles n files at a time (default: every core); fewer on a machine with little
# memory, where each compiler takes some hundreds of MiB.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
gui=${LUMO_GUI:-ON}
sanitize=${LUMO_SANITIZE:-OFF}
jobs=${LUMO_JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "lumo: LUMO_JOBS musi być dodatnią liczbą całkowitą (jest: \"$jobs\")" >&2
  exit 2
fi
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
  cmake --build "$build" -j "$jobs" --target "$@"
else
  cmake --build "$build" -j "$jobs"
fi
