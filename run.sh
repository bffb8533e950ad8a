#!/usr/bin/env bash
# Installs what is missing, builds, starts the monitor simulator and opens Varno connected to
# it. Without a display the same job runs through varno-cli and the reports are printed.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

varno_install_missing
varno_build

BIN="$VARNO_BUILD/bin"
SIM_OUT="$(mktemp)"
"$BIN/varno-sim" --tcp 0 --model "${VARNO_SIM_MODEL:-mmu}" >"$SIM_OUT" &
SIM_PID=$!
trap 'kill $SIM_PID 2>/dev/null || true; rm -f "$SIM_OUT"' EXIT

PORT=""
for _ in $(seq 1 100); do
  PORT="$(sed -n 's/^varno-sim listening on tcp [0-9.]*:\([0-9]*\).*/\1/p' "$SIM_OUT")"
  [ -n "$PORT" ] && break
  sleep 0.1
done
[ -n "$PORT" ] || { echo "varno-sim did not start"; exit 1; }
echo "varno-sim is listening on 127.0.0.1:$PORT"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$BIN/varno" ]; then
  "$BIN/varno" /ipad=127.0.0.1 /ippo="$PORT"
else
  echo "== varno-cli identify"
  "$BIN/varno-cli" --tcp "127.0.0.1:$PORT" identify
  echo "== varno-cli monitor-id"
  "$BIN/varno-cli" --tcp "127.0.0.1:$PORT" monitor-id
  echo "== varno-cli status"
  "$BIN/varno-cli" --tcp "127.0.0.1:$PORT" status
  echo "== varno-cli logs all"
  "$BIN/varno-cli" --tcp "127.0.0.1:$PORT" logs all
fi
