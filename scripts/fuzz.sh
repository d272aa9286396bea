#!/usr/bin/env bash
# Builds the session record fuzzer with clang (the core library only: no Qt widgets, no
# tests) in build-fuzz/ and runs it on the committed seed corpus for the given number of
# seconds (60 unless told). Any crash, hang (10 s for one input) or runaway memory fails
# the run; the input that caused it is left in build-fuzz/ as crash-*, timeout-* or oom-*
# and replays with: build-fuzz/fuzz/session_record_fuzz build-fuzz/crash-...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"

# -O1 and line tables only: the lightest build whose sanitizers still catch every fault and
# whose reports still name the line; the checks of assert() stay on.
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++ -DKX_FUZZ=ON -DKX_BUILD_TESTS=OFF -DKX_BUILD_BENCH=OFF \
  -DKX_PRECOMPILED_HEADERS=ON >/dev/null
cmake --build "$root/build-fuzz" -j "$(nproc)" --target session_record_fuzz

# New inputs go to a corpus of the build, so the checkout stays as it is.
mkdir -p "$root/build-fuzz/corpus"
cd "$root/build-fuzz"
./fuzz/session_record_fuzz corpus "$root/fuzz/corpus" -max_total_time="$seconds" \
  -max_len=512 -len_control=0 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -print_final_stats=1
