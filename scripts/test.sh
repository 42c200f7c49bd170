#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to every test run: packages, build, tests.
# LUMO_GUI=OFF builds and tests the GUI-free core alone. Fails when a test fails or none ran.
# LUMO_SANITIZE=ON runs the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/); the first fault either finds fails its test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "${LUMO_SANITIZE:-OFF}" = "ON" ]; then
  build=${LUMO_BUILD_DIR:-$top/build-sanitize}
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  build=${LUMO_BUILD_DIR:-$top/build}
fi
export LUMO_BUILD_DIR=$build
"$top/scripts/deps.sh"
"$top/scripts/build.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 600
