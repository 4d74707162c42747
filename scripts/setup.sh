#!/usr/bin/env bash
# Installs the Debian 12 packages that the game, its tests and its tools need; skips what is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libglfw3-dev libglew-dev libglm-dev libbullet-dev libassimp-dev libfreeimage-dev libfreetype-dev
  libinih-dev libtomlplusplus-dev libx11-dev libgl1-mesa-dri libglx-mesa0
  libopenal-dev libsndfile1-dev libasound2-dev sox
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev clang-format
)
# Installing and packaging: the Debian package's computed dependencies (dpkg-shlibdeps), the
# launcher's and the menu entry's linters, Debian's package checker, the AppStream validator and
# catalogue, and man with groff for the manual page.
packages+=(dpkg-dev shellcheck desktop-file-utils lintian appstream man-db groff-base)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
