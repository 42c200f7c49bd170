#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to a running lumo: packages, build, start. Only the
# program is built (not the tests and benchmarks); arguments go to lumo (lumo --help).
# LUMO_JOBS=n builds with n compilers at a time (default: every core), as scripts/build.sh does.
# lumo keeps its settings and saves in the user's folders (~/.config/lumo, ~/.local/share/lumo),
# as an installed one does: run from the build folder it would keep them there, and a clean
# rebuild would delete them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" lumo
export LUMO_FOLDERY=xdg
exec "${LUMO_BUILD_DIR:-$top/build}/app/ui/lumo" "$@"
