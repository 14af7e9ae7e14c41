#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if missing.
set -euo pipefail
packages=(cmake ninja-build g++ ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  # the dense solver's matrix products: the optimised BLAS, single-threaded
  libopenblas-serial-dev
  # the rendering layer (nuvek_sre) and its tests under a virtual display
  libsdl2-dev libglew-dev libglm-dev libstb-dev libimgui-dev xvfb xauth libgl1-mesa-dri
  # another program's clipboard, read from its X11 owner
  libx11-dev
  # the program: its settings file and the font built into it
  picojson-dev fonts-dejavu-core
  # GDAL's tools read the engine's ARC/INFO and Surfer grids in the grid tests
  gdal-bin
  # the window tests type on the virtual display's keyboard and copy to its
  # clipboard, as a person does
  xdotool xclip
  # a test asks git whether the files the program writes are ignored
  git)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
