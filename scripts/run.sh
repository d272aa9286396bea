#!/usr/bin/env bash
# Installs the dependencies, builds the program, prepares the working folder run/ with its
# Sessions folder and starts the program there. Arguments go to the program: "s" starts
# supervisor mode.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target kalvirotexen -j "$(nproc)"

mkdir -p "$root/run/Sessions"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Built $root/build/src/app/kalvirotexen, but there is no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)."
  echo "Run this command from a desktop session, or under a virtual display:"
  echo "  apt-get install xvfb && xvfb-run $0 $*"
  exit 1
fi
cd "$root/run"
exec "$root/build/src/app/kalvirotexen" "$@"
