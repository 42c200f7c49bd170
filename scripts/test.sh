#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to every test run: packages, build, tests.
# LUMO_GUI=OFF builds and tests the GUI-free core alone. Fails when a test fails or none ran.
# LUMO_SANITIZE=ON runs the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/); the first fault either finds fails its test. With CXX=clang++ the same runs
# built by clang (build-sanitize-clang/).
# LUMO_TESTY="engine_tests app_core_tests ..." builds and runs those test programs alone (each
# test program is a CTest label of its name): CI's sanitized slice.
# The sound device tests play on a sound server of the run's own (PulseAudio with a null sink, in
# a temporary runtime folder, stopped afterwards); where none can start they skip and say why.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "${LUMO_SANITIZE:-OFF}" = "ON" ]; then
  case "${CXX:-}" in
    *clang*) build=${LUMO_BUILD_DIR:-$top/build-sanitize-clang} ;;
    *) build=${LUMO_BUILD_DIR:-$top/build-sanitize} ;;
  esac
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  build=${LUMO_BUILD_DIR:-$top/build}
fi
export LUMO_BUILD_DIR=$build
"$top/scripts/deps.sh"
etykiety=()
if [ -n "${LUMO_TESTY:-}" ]; then
  read -r -a testy <<<"$LUMO_TESTY"
  "$top/scripts/build.sh" "${testy[@]}"
  etykiety=(-L "^($(IFS='|'; echo "${testy[*]}"))\$")
else
  "$top/scripts/build.sh"
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# The sound server for the device tests, as this user's own, gone with the run.
serwer=
czyszczenie() {
  [ -n "$serwer" ] && kill "$serwer" 2>/dev/null && wait "$serwer" 2>/dev/null
  [ -n "${LUMO_DZWIEK_KATALOG:-}" ] && rm -rf "$LUMO_DZWIEK_KATALOG"
  return 0
}
trap czyszczenie EXIT
uruchom_dzwiek() {
  if [ "${LUMO_GUI:-ON}" = "OFF" ]; then echo "lumo: no sound server: the core alone has no sound device tests"; return; fi
  if ! command -v pulseaudio >/dev/null; then
    echo "lumo: the sound device tests will skip: PulseAudio is not installed (apt-get install pulseaudio)"
    return
  fi
  LUMO_DZWIEK_KATALOG=$(mktemp -d "${TMPDIR:-/tmp}/lumo_dzwiek_XXXXXX")
  local k=$LUMO_DZWIEK_KATALOG
  # No configuration of the machine's or the user's: a null sink and the socket, nothing more.
  XDG_RUNTIME_DIR=$k HOME=$k XDG_CONFIG_HOME=$k/config DBUS_SESSION_BUS_ADDRESS=disabled: \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no --high-priority=no \
    --disable-shm=yes -L "module-null-sink sink_name=lumo_cisza" \
    -L "module-native-protocol-unix socket=$k/pulse.sock auth-anonymous=1" >"$k/pulseaudio.log" 2>&1 &
  serwer=$!
  for _ in $(seq 100); do
    [ -S "$k/pulse.sock" ] && break
    kill -0 "$serwer" 2>/dev/null || break
    sleep 0.1
  done
  if [ -S "$k/pulse.sock" ]; then
    export PULSE_SERVER=unix:$k/pulse.sock
    echo "lumo: sound server with a null sink for the device tests ($PULSE_SERVER)"
  else
    echo "lumo: the sound device tests will skip: PulseAudio did not start: $(tail -n 1 "$k/pulseaudio.log")"
    kill "$serwer" 2>/dev/null || true
    serwer=
  fi
}
uruchom_dzwiek
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 600 "${etykiety[@]}"
