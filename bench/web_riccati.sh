#!/usr/bin/env bash
# The Riccati sweep natively and in WebAssembly under node, and the ratio of the two
# fastest runs (the aim: WebAssembly at most twice the native time). Builds what
# it needs: the native build in build/, the WebAssembly build in build-web/.
#   bash bench/web_riccati.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DOSTREL_WITH_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)" --target riccati_timing >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
bash scripts/web --build >"$log" 2>&1 || { cat "$log"; exit 1; }
native=$(./build/bench/riccati_timing "$runs")
web=$(node build-web/src/web/riccati_timing.js "$runs")
echo "native: $native"
echo "wasm:   $web"
ms() { sed -E 's/.* runs ([0-9.]+) ms.*/\1/' <<<"$1"; }
awk -v n="$(ms "$native")" -v w="$(ms "$web")" 'BEGIN { printf "wasm / native: %.2f\n", w / n }'
size=$(( $(stat -c %s build-web/site/ostrel.wasm) + $(stat -c %s build-web/site/ostrel.js) ))
echo "site .wasm + .js: $size bytes"
