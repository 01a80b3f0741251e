#!/usr/bin/env bash
# Runs every fuzz target for a short while from its seed corpus (fuzz/corpus/<name>, when present).
# Targets run side by side, a few at a time, so the smoke run costs about one target's time per batch.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
shopt -s nullglob
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_target() {
  local target=$1 name=$2 corpus="$work/$2"
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1; then
    echo "fuzz: $name (${seconds}s) ok"
  else
    echo "fuzz: $name failed"
    tail -50 "$corpus.log"
    return 1
  fi
}

pids=() names=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$target" "$name" &
  pids+=($!) names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do wait "${pids[$i]}" || failed=1; done
exit $failed
