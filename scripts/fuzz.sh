#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ (or $LUMO_FUZZ_BUILD_DIR) and runs them.
#   scripts/fuzz.sh                 every target this build can make, 60 s each, one after the other
#   scripts/fuzz.sh sklad 1800      one target for half an hour
# With no target named, a target the build cannot make (wiersz_polecen needs the Qt front:
# LUMO_GUI=ON, the default where Qt 6 is installed) is skipped with the reason, and the others
# run. New inputs go to build-fuzz/korpus/<target>/ (the seeds in fuzz/korpus/ stay as they are),
# a crashing input to build-fuzz/artefakty/<target>/. Extra libFuzzer options: $LUMO_FUZZ_OPCJE;
# the time one input may take: $LUMO_FUZZ_TIMEOUT seconds (30; more on a loaded machine).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMO_FUZZ_BUILD_DIR:-$top/build-fuzz}
cel=${1:-}
sekundy=${2:-60}

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (apt-get install clang)" >&2; exit 1; }
if [ -z "${LUMO_GUI:-}" ]; then
  if dpkg-query -W -f='${Status}' qt6-base-dev 2>/dev/null | grep -q "ok installed"; then LUMO_GUI=ON; else LUMO_GUI=OFF; fi
fi
mkdir -p "$build"
# Several runs may be started side by side: one configures and builds at a time.
CC=clang CXX=clang++ flock "$build/.budowanie" cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_FUZZ=ON -DLUMO_GUI="$LUMO_GUI" -DLUMO_TESTS=OFF -DLUMO_BENCH=OFF >/dev/null

# The targets this configuration makes; the others are listed with the reason in pominiete.txt.
budowane=$(cmake --build "$build" --target help)
mozliwy() { grep -qx "fuzz_$1: phony" <<<"$budowane"; }
cele=()
if [ -n "$cel" ]; then
  [ -d "$top/fuzz/korpus/$cel" ] || { echo "fuzz.sh: no target $cel (see fuzz/korpus/)" >&2; exit 1; }
  if ! mozliwy "$cel"; then
    echo "fuzz.sh: $cel is not built here: $(grep "^$cel:" "$build/fuzz/pominiete.txt" | cut -d' ' -f2- || echo "no such target in fuzz/CMakeLists.txt")" >&2
    exit 1
  fi
  cele=("$cel")
else
  for c in $(cd "$top/fuzz/korpus" && ls); do
    if mozliwy "$c"; then
      cele+=("$c")
    else
      powod=$(grep "^$c:" "$build/fuzz/pominiete.txt" | cut -d' ' -f2- || true)
      echo "== $c: skipped: ${powod:-no such target in fuzz/CMakeLists.txt}"
    fi
  done
fi
flock "$build/.budowanie" cmake --build "$build" -j "${LUMO_JOBS:-4}" --target "${cele[@]/#/fuzz_}"

for c in "${cele[@]}"; do
  mkdir -p "$build/korpus/$c" "$build/artefakty/$c"
  echo "== $c: $sekundy s"
  # shellcheck disable=SC2086
  "$build/fuzz/fuzz_$c" -max_total_time="$sekundy" -timeout="${LUMO_FUZZ_TIMEOUT:-30}" -rss_limit_mb=2048 \
    -artifact_prefix="$build/artefakty/$c/" ${LUMO_FUZZ_OPCJE:-} \
    "$build/korpus/$c" "$top/fuzz/korpus/$c"
done
