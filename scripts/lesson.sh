#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine (run as root):
#   scripts/lesson.sh run   installs what is missing, builds and starts the lesson
#   scripts/lesson.sh test  installs what is missing, builds and runs every test
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
jobs=$(nproc 2>/dev/null || echo 2)

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev qt6-multimedia-dev libgl-dev
  qt6-qpa-plugins libqt6svg6 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-liberation
  xvfb xauth openbox xdotool x11-utils
  desktop-file-utils appstream
  # Used directly, so named even where another package pulls them in: fontconfig's headers for the
  # build; for the Debian package's test, `file` (cpack reads file types with it; a minimal Debian
  # lacks it) and dpkg-shlibdeps (dpkg-dev), which reads the binaries with objdump (binutils).
  libfontconfig-dev file dpkg-dev binutils
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
      echo "These Debian packages are missing; run this script as root to install them." >&2
      exit 1
    fi
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

build_in() { # dir, extra cmake args...
  local dir=$1
  shift
  cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

case "${1:-}" in
run)
  install_missing
  build_in "$build" -DLESSON_TESTS=OFF -DLESSON_BENCH=OFF
  cd "$build" # the wave files are found in the current folder
  # Without a display the program says so and how to get one.
  exec ./norvela-seance2
  ;;
test)
  install_missing
  build_in "$build"
  # The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
  build_in "$here/build-asan" -DLESSON_SANITIZE=ON -DLESSON_BENCH=OFF
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions="$here/tests/lsan.supp":print_suppressions=0
  # Real-window tests need an X server; the others run offscreen. Both runs go to their end, so
  # a failure in the first does not hide what the sanitizers would find.
  failed=0
  for dir in "$build" "$here/build-asan"; do
    echo "== tests in ${dir##*/}"
    (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$jobs") ||
      failed=1
  done
  exit "$failed"
  ;;
*)
  echo "usage: $0 run|test" >&2
  exit 2
  ;;
esac
