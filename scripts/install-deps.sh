#!/usr/bin/env bash
# Installs what Ostrel needs to build, test and run on Debian 12; with --web also
# what the WebAssembly build needs (scripts/web).
set -euo pipefail

packages=(
  cmake g++ make nlohmann-json3-dev
  # Generates the core's catalogue of English texts at build time.
  python3
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev
  # The translations: Qt's LinguistTools CMake package, lupdate and lrelease, and
  # Qt's own texts in Polish.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  xvfb xauth xdotool openbox
  # pdftoppm, which opens the PDF pictures in the tests.
  poppler-utils
  # The fuzz targets (scripts/fuzz): clang and libFuzzer's runtime, which clang-14
  # only recommends.
  clang-14 libclang-rt-14-dev
)
if [ "${1:-}" = "--web" ]; then
  # Debian's emscripten runs on the machine's node once node-acorn is there; the
  # browser tests drive Debian's Chromium.
  packages+=(emscripten node-acorn nlohmann-json3-dev chromium)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -o DPkg::Lock::Timeout=600 >/dev/null
$sudo apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
