# Shared by the play and test commands: installs missing Debian packages, builds.
set -euo pipefail

KALVORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Runs a command as root: as it is for root, through sudo for anyone else.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# Prints the project's version as CMake read it into a configured build folder.
project_version() {
  local version
  version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt" 2>/dev/null)"
  if [ -z "$version" ]; then
    echo "no project version in $1/CMakeCache.txt" >&2
    return 1
  fi
  echo "$version"
}

# Installs the named Debian packages that are not installed yet (through sudo when
# not root); runs apt-get update once, only when something is missing.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libpng-dev)

# Configures and builds a preset; extra arguments are build targets.
build_preset() {
  local preset="$1"
  shift
  cmake --preset "$preset" -S "$KALVORA_ROOT" >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" -j "$(nproc)" --target "$@"
  else
    cmake --build --preset "$preset" -j "$(nproc)"
  fi
}
