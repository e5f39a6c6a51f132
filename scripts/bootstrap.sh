#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are there.
# --fuzz: also clang and its libFuzzer runtime, for the fuzz preset. --web, --web-test: see below.
set -euo pipefail
packages=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core libgl1-mesa-dri libegl1 libegl-mesa0)
case "${1:-}" in
  --fuzz) packages+=(clang libclang-rt-14-dev) ;;
  # The browser build (scripts/web.sh) and its test in a real browser: emscripten, the hosts'
  # tools that make the SQLite amalgamation, Debian's source tools; Chromium and npm.
  --web) packages=(build-essential cmake python3 dpkg-dev tcl emscripten nlohmann-json3-dev fonts-dejavu-core) ;;
  --web-test)
    packages=(chromium)
    command -v npm >/dev/null || packages+=(nodejs npm)
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "bootstrap: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
