#!/usr/bin/env bash
# Builds and runs the wire benchmark against varno-sim. Arguments go to wire_bench, e.g.
#   bench/run.sh --identity 200 --bulk 20      (the full run: about half an hour at 9600 baud)
#   bench/run.sh --identity 50 --bulk 1        (a quick look)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

varno_install_missing
varno_build
exec "$VARNO_BUILD/bin/wire_bench" "$@"
