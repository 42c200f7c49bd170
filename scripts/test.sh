#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to every test run: packages, build, tests.
# LUMO_GUI=OFF builds and tests the GUI-free core alone. Fails when a test fails or none ran.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMO_BUILD_DIR:-$top/build}
"$top/scripts/deps.sh"
"$top/scripts/build.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 600
