#!/usr/bin/env bash
# Sanitizer gate: the engine, varno-sim, varno-cli and every non-window test built with ASan and
# UBSan (clang) and run; any finding fails.
set -euo pipefail
source "$(dirname "$0")/common.sh"

varno_build_sanitized
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$VARNO_SAN_BUILD" --output-on-failure -j2 --timeout 600
