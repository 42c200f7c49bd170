#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to a running lumo: packages, build, start.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh"
exec "${LUMO_BUILD_DIR:-$top/build}/app/ui/lumo" "$@"
