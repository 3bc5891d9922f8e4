#!/usr/bin/env bash
# Builds the lesson and its benchmarks in Release and prints the table of what they measure:
#   bench/run_benchmarks.sh [build-dir]        (default: build-bench beside the sources)
# Start-up is timed on a virtual X display (Xvfb) at 1024x768 (the lesson's design) and at
# 1920x1080 (the lesson enlarged), where its target is judged, and offscreen for information; page changes, check clicks and memory are measured offscreen with the
# lesson enlarged on a 1920x1080 and on a 3840x2160 screen, as the program enlarges it there. LAPS, STARTUP_RUNS and DETAIL (where the
# per-page table goes) may be set.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
laps=${LAPS:-15}
runs=${STARTUP_RUNS:-40}
detail=${DETAIL:-$build/pagechange-by-page.md}

for tool in cmake Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (Debian: apt-get install -y cmake xvfb)" >&2
    exit 1
  fi
done

log=$(mktemp)
fdfile=$(mktemp)
xvfb=
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -f "$log" "$fdfile"
}
trap cleanup EXIT

# An X server of the given size for the start-up runs, so that its own start is not timed; its
# display goes to $display.
start_xvfb() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  : >"$fdfile"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$fdfile" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 50); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  display=:$(head -n1 "$fdfile")
}

if ! { cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLESSON_BENCH=ON &&
  cmake --build "$build" -j"$(nproc)" --target lesson lessonsound bench_floor bench_startup \
    bench_pagechange bench_memory; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi


cd "$build" # the lesson finds its wave files in the current folder
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//');" \
  "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| figure | target | measured | met |"
echo "|---|---|---:|:-:|"
# The lesson's design screen first, then a screen it is enlarged on.
start_xvfb 1024x768
DISPLAY=$display QT_QPA_PLATFORM=xcb \
  bench/bench_startup bench/bench_floor ./norvela-seance2 --runs "$runs" --label "Xvfb 1024×768" \
  2>/dev/null
start_xvfb 1920x1080
DISPLAY=$display QT_QPA_PLATFORM=xcb \
  bench/bench_startup bench/bench_floor ./norvela-seance2 --runs "$runs" --label "Xvfb 1920×1080" \
  2>/dev/null
# The same display with a window manager mapping the windows, as on a desktop (for information).
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  DISPLAY=$display QT_QPA_PLATFORM=xcb \
    bench/bench_startup bench/bench_floor ./norvela-seance2 --runs "$runs" \
    --label "Xvfb + openbox" --no-target 2>/dev/null
  kill "$wm" 2>/dev/null
  wm=
fi
QT_QPA_PLATFORM=offscreen \
  bench/bench_startup bench/bench_floor ./norvela-seance2 --runs "$runs" --label offscreen --no-target \
  2>/dev/null
# Page changes and memory on the design screen and on the two screens the targets name, the
# lesson enlarged on each.
QT_QPA_PLATFORM=offscreen bench/bench_pagechange --laps "$laps" --screen 1024x768 \
  --detail "${detail%.md}-1024x768.md" 2>/dev/null
QT_QPA_PLATFORM=offscreen bench/bench_pagechange --laps "$laps" --screen 1920x1080 \
  --detail "$detail" 2>/dev/null
QT_QPA_PLATFORM=offscreen bench/bench_pagechange --laps "$laps" --screen 3840x2160 \
  --detail "${detail%.md}-3840x2160.md" 2>/dev/null
QT_QPA_PLATFORM=offscreen bench/bench_memory --screen 1024x768 --limit-mb 80 2>/dev/null
QT_QPA_PLATFORM=offscreen bench/bench_memory --screen 1920x1080 --limit-mb 80 2>/dev/null
QT_QPA_PLATFORM=offscreen bench/bench_memory --screen 3840x2160 --limit-mb 160 2>/dev/null
echo
echo "Per-page times: $detail"
