# Shared by run.sh and test.sh: install what is missing, configure and build.
# shellcheck shell=bash

VARNO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VARNO_BUILD="${VARNO_BUILD:-$VARNO_ROOT/build}"

VARNO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
  libgtest-dev
  clang libclang-rt-14-dev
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
