#!/usr/bin/env bash
# Installs the Debian packages lumo needs to build and test, when any is missing.
# LUMO_GUI=OFF leaves Qt out (the core alone builds and tests without it).
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config libfmt-dev libsimpleini-dev libgtest-dev libgmock-dev libbenchmark-dev)
if [ "${LUMO_GUI:-ON}" != "OFF" ]; then
  # desktop-file-utils: the test of the menu entry runs desktop-file-validate.
  # qt6-translations-l10n: Qt's own texts (dialog buttons, the file dialogs) in Polish.
  # zlib1g-dev: the panel generator (tools/pulpity) packs its pictures itself.
  # pulseaudio: the sound server the device tests play on (scripts/test.sh starts one of its own).
  # fonts-liberation2: Liberation Sans, Serif and Mono, of Arial's, Times New Roman's and Courier
  # New's widths, which the written orders' blanks and the terrain's labels were laid out for.
  pkgs+=(qt6-base-dev qt6-multimedia-dev libgl-dev desktop-file-utils qt6-translations-l10n zlib1g-dev pulseaudio
    fonts-liberation2)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "lumo: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
