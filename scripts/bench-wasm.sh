#!/usr/bin/env bash
# The browser's core beside the desktop's: the photon counter's tick at the highest rate and
# the fit over the full range, as medians and ratios, and the module's download size. Builds
# kx_core_timings in the native tree given (build/ by default, as scripts/test.sh makes it)
# and in build-wasm/ first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${1:-$root/build}"
cmake --build "$native" --target kx_core_timings
cd "$root"
cmake --build --preset wasm --target kx_core_timings kalvirotexen_core
node --no-experimental-fetch bench/wasm/compare.mjs "$native/bench/kx_core_timings" \
  build-wasm/bench/wasm/kx_core_timings.js build-wasm/src/web/kalvirotexen_core.js "${2:-5}"
