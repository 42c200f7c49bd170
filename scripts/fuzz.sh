#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ (or $LUMO_FUZZ_BUILD_DIR) and runs them.
#   scripts/fuzz.sh                 every target, 60 s each, one after the other
#   scripts/fuzz.sh sklad 1800      one target for half an hour
# New inputs go to build-fuzz/korpus/<target>/ (the seeds in fuzz/korpus/ stay as they are), a
# crashing input to build-fuzz/artefakty/<target>/. Extra libFuzzer options: $LUMO_FUZZ_OPCJE; the
# time one input may take: $LUMO_FUZZ_TIMEOUT seconds (30; more on a loaded machine).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMO_FUZZ_BUILD_DIR:-$top/build-fuzz}
cel=${1:-}
sekundy=${2:-60}

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (apt-get install clang)" >&2; exit 1; }
mkdir -p "$build"
# Several runs may be started side by side: one configures and builds at a time.
CC=clang CXX=clang++ flock "$build/.budowanie" cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_FUZZ=ON -DLUMO_GUI=OFF -DLUMO_TESTS=OFF -DLUMO_BENCH=OFF >/dev/null

if [ -n "$cel" ]; then
  cele=("$cel")
else
  mapfile -t cele < <(cd "$top/fuzz/korpus" && ls)
fi
for c in "${cele[@]}"; do
  [ -d "$top/fuzz/korpus/$c" ] || { echo "fuzz.sh: no target $c (see fuzz/korpus/)" >&2; exit 1; }
done
flock "$build/.budowanie" cmake --build "$build" -j "${LUMO_JOBS:-4}" --target "${cele[@]/#/fuzz_}"

for c in "${cele[@]}"; do
  mkdir -p "$build/korpus/$c" "$build/artefakty/$c"
  echo "== $c: $sekundy s"
  # shellcheck disable=SC2086
  "$build/fuzz/fuzz_$c" -max_total_time="$sekundy" -timeout="${LUMO_FUZZ_TIMEOUT:-30}" -rss_limit_mb=2048 \
    -artifact_prefix="$build/artefakty/$c/" ${LUMO_FUZZ_OPCJE:-} \
    "$build/korpus/$c" "$top/fuzz/korpus/$c"
done
