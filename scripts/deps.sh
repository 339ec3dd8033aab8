#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config lld
  # The layout check (clang-format) and the fuzz targets (clang with libFuzzer), in the version
  # that the layout was made with.
  clang-14 clang-format-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-multimedia-dev qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools
  libqt6svg6 qt6-qpa-plugins qt6-image-formats-plugins
  qt6-pdf-dev
  libgl-dev libxkbcommon-dev
  libx11-dev libxcb1-dev libxcb-xfixes0-dev libxcb-randr0-dev libxcb-res0-dev libxcb-xinput-dev libxcb-image0-dev libxcb-shm0-dev libx11-xcb-dev zlib1g-dev libpng-dev libfontconfig-dev
  libpulse-dev libsm-dev libice-dev
  xvfb xauth xdotool wmctrl x11-apps x11-utils x11-xserver-utils x11-xkb-utils openbox twm xcompmgr xclip
  # The end-to-end tests' pauses (bash's loadable sleep), many a second, start no process.
  bash-builtins
  imagemagick sox dbus-x11 dbus-daemon fonts-dejavu-core procps python3 openssl iproute2
  pulseaudio pulseaudio-utils
  qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
