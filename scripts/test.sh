#!/usr/bin/env bash
# Installs the dependencies, then builds and runs every test twice: once in the normal
# build and once built with AddressSanitizer and UndefinedBehaviorSanitizer. The widget
# tests run on Qt's offscreen platform, so no display is needed. The normal build also
# writes the guide (build/guide/index.html), its pictures taken from the program under Xvfb,
# and checks it. Beside the normal build, the session record fuzzer runs for a minute on its
# seed corpus (scripts/fuzz.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local dir="$1"; shift
  echo "== $dir"
  cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$root/$dir" -j "$jobs"
  ctest --test-dir "$root/$dir" -j "$jobs" --output-on-failure --timeout 300
}

# Both builds are made from nothing on every CI run, so they are made for a quick build: the
# common Qt and GoogleTest headers precompiled, the tests' own files unoptimised without debug
# information, the program's code at its usual optimisation (-O2; -O1 with line tables under
# the sanitizers, which is enough for their reports).
quick=(-DKX_PRECOMPILED_HEADERS=ON "-DKX_TEST_COMPILE_OPTIONS=-O0;-g0")

# The fuzzer's minute runs on one core while the normal build keeps the others busy; its
# output is shown when it ends.
mkdir -p "$root/build-fuzz"
fuzz_log="$root/build-fuzz/fuzz.log"
echo "== build-fuzz (beside the normal build, output in build-fuzz/fuzz.log)"
"$root/scripts/fuzz.sh" 60 >"$fuzz_log" 2>&1 &
fuzz_pid=$!
trap 'kill "$fuzz_pid" 2>/dev/null || true' EXIT

run_suite build -DKX_SANITIZE=OFF -DKX_BUILD_TESTS=ON -DKX_BUILD_BENCH=ON "${quick[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"

echo "== build-fuzz"
if ! wait "$fuzz_pid"; then
  cat "$fuzz_log"
  echo "The session record fuzzer failed: see above."
  exit 1
fi
tail -n 12 "$fuzz_log"

# The guide is the same in both builds: the sanitizer build leaves it out.
run_suite build-asan -DKX_SANITIZE=ON -DKX_BUILD_TESTS=ON -DKX_BUILD_BENCH=OFF -DKX_BUILD_GUIDE=OFF \
  "${quick[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"

# The browser's core: kx_core and its bindings compiled to WebAssembly by Debian's emscripten
# (the wasm preset, build-wasm/), then its node tests, which take the whole experiment through
# the bindings and compare the files it writes with those the normal build's kx_web_reference
# writes for the same steps.
echo "== build-wasm"
wasm_started=$(date +%s)
wasm_launcher=()
command -v ccache >/dev/null || wasm_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
(
  cd "$root"
  cmake --preset wasm "${wasm_launcher[@]}" \
    -DKX_WEB_REFERENCE="$root/build/tests/wasm/kx_web_reference" >/dev/null
  cmake --build --preset wasm
  ctest --preset wasm
)
echo "build-wasm: built and tested in $(( $(date +%s) - wasm_started )) s"

# The browser edition: its headless Chromium tests run on the WebAssembly core built just
# above, beside the desktop's layout dump and pictures that the normal build's
# web.layout_in_step_with_desktop test writes, and its kx_replay and kx_sign_in.
echo "== web"
require_core=0
grep -q '"name": "wasm"' "$root/CMakePresets.json" && require_core=1
KX_WEB_REQUIRE_CORE="$require_core" KX_DESKTOP_DIR="$root/build/tests/web-layout" \
  "$root/scripts/test-web.sh"
