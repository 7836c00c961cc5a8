#!/usr/bin/env bash
# Installs the Debian packages VerUda needs to build, run and test, and only
# those that are missing, so it is cheap to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
    libqscintilla2-qt6-dev
    libsqlite3-dev sqlite3
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-translations-l10n
    # The fuzz build: clang, its libFuzzer and sanitizer runtimes, and
    # llvm-symbolizer for readable crash reports.
    clang libclang-rt-dev llvm
    clang-format socat p7zip-full iputils-ping fonts-noto-cjk fonts-dejavu-core g++-arm-linux-gnueabihf
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
