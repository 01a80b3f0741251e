#!/usr/bin/env bash
# Runs the client on the bundled demo for a bounded time and says what happened.
set -euo pipefail
build=${1:-build/dev}
root=$(cd "$(dirname "$0")/.." && pwd)
run="$root/build/demo-run"
mkdir -p "$run"
"$root/$build/app/kestro_client" --app-package "$root/demo/app" --persistent "$run/data" --cache "$run/cache" \
    --frames "${DEMO_FRAMES:-90}"
