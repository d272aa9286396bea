#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian's packages.
set -euo pipefail

# qt6-wayland is Qt's Wayland platform plugin, which the program needs to run on a Wayland
# desktop without an X server. xvfb, openbox and xdotool are for the desktop tests: a display,
# a window manager on it, and a mouse and a look at the windows from outside; x11-utils (xprop)
# reads the windows' properties, and weston is the Wayland desktop they also start the program
# on. desktop-file-utils and appstream check the desktop entry and the metainfo in the install
# test; dpkg-dev and file let CPack read the Debian package's library dependencies.
# python3-numpy and python3-scipy run the end-to-end test's second fit of the report; clang and
# its runtime build the fuzzer; clang-format checks that every file keeps the tree's format.
# dbus-daemon and at-spi2-core start the desktop's accessibility bus on the desktop tests'
# display (a session bus, then the AT-SPI bus launcher on it), and python3-gi with
# gir1.2-atspi-2.0 read the program's screens from that bus as a screen reader does.
# pandoc writes the guide's pages (doc/) to HTML at build time, without the network; the
# package build needs it too, since the package installs the guide.
# emscripten compiles the core to WebAssembly for the browser (the wasm preset), and nodejs
# runs that module's tests and benchmark.
packages=(build-essential cmake qt6-base-dev qt6-wayland libgl-dev libxkbcommon-dev libgtest-dev
          libgmock-dev libbenchmark-dev fonts-wine xvfb openbox xdotool x11-utils weston
          desktop-file-utils appstream dpkg-dev file python3-numpy python3-scipy clang clang-format
          libclang-rt-14-dev dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 pandoc
          emscripten nodejs)
# The browser edition: npm builds it (TypeScript and esbuild from the committed lock file),
# and its tests drive Debian's chromium headless through puppeteer-core.
packages+=(chromium)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm comes with the nodejs of some package sources and is a package of its own in Debian's,
# where the two conflict: it is installed only when nodejs brought none.
if ! command -v npm >/dev/null; then
  echo "Installing: npm"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
fi
