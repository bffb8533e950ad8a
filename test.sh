#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

varno_install_missing
varno_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$VARNO_BUILD" --output-on-failure -j2 --timeout 300

# Further gates (sanitizer build, fuzz smoke) live in scripts/ and run when present.
for gate in "$VARNO_ROOT"/scripts/gate-*.sh; do
  [ -x "$gate" ] || continue
  echo "== $(basename "$gate")"
  "$gate"
done
echo "All tests passed."
