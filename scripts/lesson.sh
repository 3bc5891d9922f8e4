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
  # The teacher's view: Qt Charts (whose CMake files ask for Qt OpenGL's) and SQLite's headers
  # (journals read on Qt SQL's connection); for its tests poppler to draw the PDF and Python's csv
  # module to read the CSV back.
  qt6-charts-dev libqt6opengl6-dev libsqlite3-dev poppler-utils python3
  # Qt's own words (standard buttons, the file dialog) in French, for the teacher's view.
  qt6-translations-l10n
  # Used directly, so named even where another package pulls them in: fontconfig's headers for the
  # build; for the Debian package's test, `file` (cpack reads file types with it; a minimal Debian
  # lacks it) and dpkg-shlibdeps (dpkg-dev), which reads the binaries with objdump (binutils).
  libfontconfig-dev file dpkg-dev binutils
  # The sound tests' second run plays on a PulseAudio server of their own.
  pulseaudio pulseaudio-utils
  # The X connection the program uses beside Qt (window-manager hints and frames, the primary
  # monitor through RandR), and xrandr and xrdb for the desktops tests (monitors, a scaling desktop).
  libxcb1-dev libxcb-randr0-dev x11-xserver-utils
  # The results journal is written through Qt SQL's SQLite driver; the statements' tests make a
  # school's certificate authority with openssl.
  libqt6sql6-sqlite openssl
  # A second window manager for the real-window tests; a Wayland session with XWayland, and Qt's
  # Wayland platform, which Qt would prefer there if the program did not choose X11 itself.
  icewm weston xwayland qt6-wayland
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

# Optimised, with line tables only (-g1): enough for a backtrace or a sanitizer's report to name
# files and lines, and a fifth quicker to compile than full debugging information.
# The sanitizers' build is optimised less (-O1, as their authors advise): it compiles a sixth faster.
build_in() { # dir, optimisation, extra cmake args...
  local dir=$1 optimise=$2
  shift 2
  cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimise -g1 -DNDEBUG" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

# A PulseAudio server of the tests' own, on a null sink, in a private folder: the sound tests run
# a second time against it (tests/testaudio.h). Root runs it as a plain per-user daemon (not
# --system), with its home and runtime folder in that private folder so that nothing of root's is
# touched; clients connect anonymously over its socket.
pulse_dir=
pulse_pid=
start_sound_server() {
  pulse_dir=$(mktemp -d /tmp/lesson-pulse.XXXXXX)
  local socket="$pulse_dir/native"
  # No display and a session bus that is not there: nothing is started on the desktop's behalf.
  env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS="unix:path=$pulse_dir/no-bus" \
    HOME="$pulse_dir" XDG_RUNTIME_DIR="$pulse_dir" XDG_CONFIG_HOME="$pulse_dir/config" \
    pulseaudio -n --daemonize=no --system=no --exit-idle-time=-1 --use-pid-file=no \
    --disable-shm=yes --high-priority=no --realtime=no --fail=yes \
    --log-target=file:"$pulse_dir/log" \
    -L "module-null-sink sink_name=lesson_null" \
    -L "module-native-protocol-unix socket=$socket auth-anonymous=1" </dev/null &
  pulse_pid=$!
  for _ in $(seq 100); do
    if PULSE_SERVER="unix:$socket" pactl info >/dev/null 2>&1; then
      export LESSON_PULSE_SERVER="unix:$socket"
      echo "== sound server on a null sink: $LESSON_PULSE_SERVER"
      return 0
    fi
    kill -0 "$pulse_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "The PulseAudio server for the sound tests did not start:" >&2
  cat "$pulse_dir/log" >&2 || true
  return 1
}

stop_sound_server() {
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null || true
    wait "$pulse_pid" 2>/dev/null || true
  fi
  [ -z "$pulse_dir" ] || rm -rf "$pulse_dir"
}

# The record store the statements' tests send to: Learning Locker's statement service, in memory
# on a loopback port, installed from the committed lock file. Node and npm come from Debian only
# where the machine has none, so an installed Node is left as it is.
install_node() {
  if command -v node >/dev/null && command -v npm >/dev/null; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Node.js and npm are missing; run this script as root to install them." >&2
    exit 1
  fi
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends nodejs npm
}

store_dir=
store_pid=
start_record_store() {
  local lrs="$here/tests/lrs"
  (cd "$lrs" && npm ci --no-audit --no-fund --loglevel=error)
  store_dir=$(mktemp -d /tmp/lesson-lrs.XXXXXX)
  local port
  port=$(node -e 'const s = require("net").createServer();
    s.listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });')
  # Its working folder is a private one: the service keeps its files there.
  (cd "$store_dir" && AUTH_REPO=test EVENTS_REPO=test MODELS_REPO=memory STORAGE_REPO=local \
    EXPRESS_PORT="$port" WINSTON_CONSOLE_LEVEL=warn \
    exec node -r "$lrs/loopback.js" "$lrs/node_modules/xapi-statements/dist/index.js" \
    >"$store_dir/log" 2>&1 </dev/null) &
  store_pid=$!
  for _ in $(seq 150); do
    if node -e 'require("http").get(process.argv[1], r => process.exit(r.statusCode === 200 ? 0 : 1))
        .on("error", () => process.exit(1));' "http://127.0.0.1:$port/xAPI/about" 2>/dev/null; then
      export LESSON_TEST_LRS="http://127.0.0.1:$port/xAPI/"
      echo "== record store: $LESSON_TEST_LRS"
      return 0
    fi
    kill -0 "$store_pid" 2>/dev/null || break
    sleep 0.2
  done
  echo "The record store for the statements' tests did not start:" >&2
  cat "$store_dir/log" >&2 || true
  return 1
}

stop_record_store() {
  if [ -n "$store_pid" ]; then
    kill "$store_pid" 2>/dev/null || true
    wait "$store_pid" 2>/dev/null || true
  fi
  [ -z "$store_dir" ] || rm -rf "$store_dir"
}

case "${1:-}" in
run)
  install_missing
  build_in "$build" -O2 -DLESSON_TESTS=OFF -DLESSON_BENCH=OFF
  cd "$build" # the wave files are found in the current folder
  # Without a display the program says so and how to get one.
  exec ./norvela-seance2
  ;;
test)
  install_missing
  build_in "$build" -O2
  # The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
  build_in "$here/build-asan" -O1 -DLESSON_SANITIZE=ON -DLESSON_BENCH=OFF
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions="$here/tests/lsan.supp":print_suppressions=0
  install_node
  # Stopped however the tests end.
  trap 'stop_sound_server; stop_record_store' EXIT
  trap 'exit 130' INT TERM
  start_sound_server
  start_record_store
  # Real-window tests need an X server; the others run offscreen. Both runs go to their end, so
  # a failure in the first does not hide what the sanitizers would find.
  # Under the sanitizers the desktops test runs on two of its screens (one scaled, two monitors):
  # what it finds on the others is the same code at another size; the screens test, a minute and a
  # half of real screens changed, runs in the normal build only.
  failed=0
  for dir in "$build" "$here/build-asan"; do
    echo "== tests in ${dir##*/}"
    skip=()
    # The Debian package is made of the normal build alone.
    [ "$dir" = "$build" ] ||
      skip=(-E 'tst_desktops_x11_(800x600|1024x768|1280x1024|3840x2160)|tst_screens_x11|debian_package')
    # Twice as many tests as processors at once: most of them wait on an X server, a window
    # manager or a child process for much of their time.
    (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --output-on-failure -j"$((2 * jobs))" "${skip[@]}") || failed=1
  done
  exit "$failed"
  ;;
*)
  echo "usage: $0 run|test" >&2
  exit 2
  ;;
esac
