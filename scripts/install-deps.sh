#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again.
set -euo pipefail

packages=(
  # compiler tools
  build-essential cmake ninja-build ccache pkg-config git python3 mold
  # fuzzing (scripts/fuzz): clang with the libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
  # tests
  libgtest-dev libgmock-dev xvfb xauth python3-olefile libgsf-bin poppler-utils openssl
  libbenchmark-dev python3-pyftpdlib python3-openssl libwmf-bin gsfonts stress-ng
  # an independent reader of the office files the office layer writes (the office-interop tests)
  libreoffice-impress libreoffice-writer libreoffice-calc
  # the main job's floor plan, written by a DXF writer that is not the project's
  python3-ezdxf
  # a strict reader of the word-processor documents the generator writes, besides LibreOffice
  python3-docx
  # libraries
  libboost-all-dev zlib1g-dev libdeflate-dev libminizip-dev libpugixml-dev libxslt1-dev
  libcairo2-dev libpango1.0-dev fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-crosextra-carlito fonts-crosextra-caladea
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libwebkit2gtk-4.0-dev libgtk-3-dev
  libcurl4-openssl-dev libssl-dev rapidjson-dev libsqlite3-dev
  liblua5.2-dev libluabind-dev libhunspell-dev hunspell-en-us
  libgraphicsmagick++1-dev libgeotranz3-dev libcups2-dev libexif-dev
  # cameras, and the USB arrivals and removals that make them come and go
  libgphoto2-dev libudev-dev
  # the desktop's secret store, and a Secret Service in a session of its own for its tests
  libsecret-1-dev gnome-keyring dbus
  # file types' names and icons as the desktop knows them
  shared-mime-info adwaita-icon-theme
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
