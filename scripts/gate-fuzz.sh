#!/usr/bin/env bash
# Fuzz gate: every libFuzzer target runs for a short smoke (FUZZ_SECONDS each, default 30; set
# it higher for a long run by hand). Any crash, sanitizer finding, leak, time-out or broken
# invariant fails; the input that did it is left in the build folder's fuzz/artifacts.
set -euo pipefail
source "$(dirname "$0")/common.sh"

FUZZ_SECONDS="${FUZZ_SECONDS:-30}"
varno_build_sanitized

bin_dir="$VARNO_SAN_BUILD/fuzz/bin"
work_dir="$VARNO_SAN_BUILD/fuzz/work"
artifacts="$VARNO_SAN_BUILD/fuzz/artifacts"
mkdir -p "$artifacts"
found=0
for target in "$bin_dir"/*; do
  [ -x "$target" ] || continue
  found=1
  name="$(basename "$target")"
  # New inputs go to the work folder; the seeds in the source tree stay as they are.
  mkdir -p "$work_dir/$name"
  corpora=("$work_dir/$name")
  [ -d "$VARNO_ROOT/fuzz/corpus/$name" ] && corpora+=("$VARNO_ROOT/fuzz/corpus/$name")
  echo "-- $name for ${FUZZ_SECONDS}s"
  if ! "$target" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "${corpora[@]}" \
      >"$work_dir/$name.log" 2>&1; then
    tail -n 60 "$work_dir/$name.log"
    echo "FAILED: $name (log $work_dir/$name.log)"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$work_dir/$name.log" || true
done
[ "$found" -eq 1 ] || { echo "no fuzz targets built in $bin_dir"; exit 1; }
