# Shared by run.sh and test.sh: install what is missing, configure and build.
# shellcheck shell=bash

VARNO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VARNO_BUILD="${VARNO_BUILD:-$VARNO_ROOT/build}"

VARNO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
  libgtest-dev
  clang libclang-rt-14-dev llvm-14
  xvfb xauth poppler-utils fonts-dejavu-core
)

varno_install_missing() {
  local missing=()
  local p
  for p in "${VARNO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

varno_build() {
  cmake -S "$VARNO_ROOT" -B "$VARNO_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$VARNO_BUILD" -j2
}

# The clang build with AddressSanitizer and UndefinedBehaviorSanitizer, shared by the sanitizer
# gate (unit and end-to-end tests) and the fuzz gate (libFuzzer targets).
VARNO_SAN_BUILD="${VARNO_SAN_BUILD:-$VARNO_ROOT/build-asan}"

varno_build_sanitized() {
  CC=clang CXX=clang++ cmake -S "$VARNO_ROOT" -B "$VARNO_SAN_BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNO_BUILD_UI=OFF -DVARNO_SANITIZE=ON -DVARNO_FUZZ=ON
  cmake --build "$VARNO_SAN_BUILD" -j2
}

# Any finding ends the run with an error; llvm-14's symbolizer gives the reports file and line.
[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ] &&
  export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-14/bin/llvm-symbolizer}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
