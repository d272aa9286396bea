#!/usr/bin/env bash
# Builds the browser edition and serves it on http://localhost:8080 (another port as the first
# argument): the WebAssembly core (the wasm preset), the npm packages from the committed lock
# file, the bundled views into web/dist/. Ctrl+C ends the server. To host it elsewhere, copy
# web/dist/ to any web server (README, "The browser edition").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${1:-8080}"

cmake --preset wasm >/dev/null
cmake --build --preset wasm
cd "$root/web"
npm ci --no-audit --no-fund --loglevel=error
node build.mjs
echo "Open http://localhost:$port/ in a browser (http://localhost:$port/?mode=supervisor for supervisors)."
exec node serve.mjs "$port"
