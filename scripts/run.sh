#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to a running lumo: packages, build, start. Only the
# program is built (not the tests and benchmarks); arguments go to lumo (lumo --help).
# LUMO_JOBS=n builds with n compilers at a time (default: every core), as scripts/build.sh does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" lumo
exec "${LUMO_BUILD_DIR:-$top/build}/app/ui/lumo" "$@"
