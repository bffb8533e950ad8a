#!/usr/bin/env bash
# Builds and runs the wire benchmark against varno-sim. Arguments go to wire_bench, e.g.
#   bench/run.sh --identity 200 --bulk 20      (the full run: about half an hour at 9600 baud)
#   bench/run.sh --identity 50 --bulk 1        (a quick look)
#   bench/run.sh logs [--models mmu,cmu2] [--modes normal,short]   (All Logs: about 10 minutes)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

varno_install_missing
varno_build
if [ "${1:-}" = logs ]; then shift; exec "$VARNO_BUILD/bin/logs_bench" "$@"; fi
exec "$VARNO_BUILD/bin/wire_bench" "$@"
