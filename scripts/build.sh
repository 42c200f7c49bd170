#!/usr/bin/env bash
# Configures and builds lumo into build/ (or $LUMO_BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMO_BUILD_DIR:-$top/build}
gui=${LUMO_GUI:-ON}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_GUI="$gui" >/dev/null
cmake --build "$build" -j "$(nproc)"
