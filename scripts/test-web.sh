#!/usr/bin/env bash
# The browser edition's tests: builds the bundle against the WebAssembly core already built
# in build-wasm/ (cmake --build --preset wasm), then runs the headless Chromium tests
# (web/tests/run.mjs) with Debian's chromium. KX_DESKTOP_DIR may name the desktop's layout
# dump and pictures (kx_dump_layout) to set beside the browser's screens.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The core first, unless the wasm build has it already (test.sh builds and tests it before).
if grep -q '"name": "wasm"' "$root/CMakePresets.json" &&
   [ ! -f "$root/build-wasm/src/web/kalvirotexen_core.wasm" ]; then
  (cd "$root" && cmake --preset wasm >/dev/null && cmake --build --preset wasm)
fi
# Paths given relative to where the script was started, before it moves into web/.
if [ -n "${KX_DESKTOP_DIR:-}" ]; then KX_DESKTOP_DIR="$(realpath -m "$KX_DESKTOP_DIR")"; export KX_DESKTOP_DIR; fi
cd "$root/web"
npm ci --no-audit --no-fund --loglevel=error
npx --no-install tsc --noEmit
node build.mjs
KX_WEB_OUT="${KX_WEB_OUT:-$root/build-web}" node tests/run.mjs "$@"
