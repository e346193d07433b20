#!/usr/bin/env bash
# Builds a Release tree and prints one table of figures for both programs:
#   - start-up: process start to its first window mapped and painted, under Xvfb with no window
#     manager, median of RUNS runs after one warm-up (tools/startup_time);
#   - peak memory: the largest resident size of those runs (wait4's rusage, as time -v shows),
#     and for tangora also with the largest search open (level 1, "あ"), read from /proc;
#   - the Google Benchmark figures: bank load, step and show, search, search window, click to
#     sound.
# Needs what scripts/deps.sh installs (the start-up tool needs the X11, Xdamage and Xext headers).
#   BENCH_BUILD_DIR  the Release build folder (default: build-release)
#   RUNS             counted start-up runs (default: 7)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$here/build-release}"
runs="${RUNS:-7}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALLE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
for exe in vocab/tangora kana/pelomi tools/startup_time/startup_time bench/tangora_bench; do
  if [ ! -x "$build/$exe" ]; then
    echo "bench: $build/$exe was not built (is libx11-dev / libbenchmark-dev installed?)" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A private X server without a window manager: windows map straight onto the root window.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp -br -noreset >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$display_fd" display_number
exec {display_fd}>&-
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" QT_LOGGING_RULES="qt.multimedia*=false"
unset QT_SCALE_FACTOR WAYLAND_DISPLAY

startup() { # program -> "mapped_ms painted_ms peak_rss_kib"
  "$build/tools/startup_time/startup_time" -n "$runs" -w 1 -- "$1" 2>"$work/$(basename "$1").runs" | tail -n 1
}
read -r t_map t_paint t_rss < <(startup "$build/vocab/tangora")
read -r p_map p_paint p_rss < <(startup "$build/kana/pelomi")

# tangora's peak with the largest result list on screen: Enter, level 1, 查询 (lists every
# level-1 word with あ). Positions are client coordinates of the windows.
busy_peak=""
if command -v xdotool >/dev/null; then
  "$build/vocab/tangora" >/dev/null 2>&1 &
  app_pid=$!
  window_at() { # name width height -> "x y" of the visible window, waiting up to 20 s
    local deadline=$((SECONDS + 20)) w info
    while ((SECONDS < deadline)); do
      for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        info="$(xwininfo -id "$w")"
        if grep -q "Width: $2\$" <<<"$info" && grep -q "Height: $3\$" <<<"$info"; then
          awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}' <<<"$info"
          return 0
        fi
      done
      sleep 0.1
    done
    return 1
  }
  click() { xdotool mousemove --sync "$1" "$2" click 1; }
  if read -r sx sy < <(window_at start 681 217) && click $((sx + 637)) $((sy + 123)) &&
     read -r bx by < <(window_at browse 776 304) && click $((bx + 8 + 88 + 7)) $((by + 232 + 16 + 8)) &&
     sleep 0.5 && click $((bx + 8 + 665 + 22)) $((by + 232 + 13 + 11)) &&
     window_at search 801 257 >/dev/null; then
    sleep 0.5
    busy_peak="$(awk '/VmHWM/ {print $2}' "/proc/$app_pid/status")"
  fi
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
fi

# Google Benchmark figures.
QT_QPA_PLATFORM=offscreen "$build/bench/tangora_bench" --benchmark_format=json \
  --benchmark_filter='^(BM_LoadLevel1Store|BM_StepAndShow|BM_SearchA_Level1|BM_ShowSearchWindow_Level1)$' \
  >"$work/tangora.json" 2>/dev/null
if [ -x "$build/bench/pelomi_bench" ]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/pelomi_bench" --benchmark_format=json \
    --benchmark_filter='^BM_ClickToPlayerStart' >"$work/pelomi.json" 2>/dev/null
else
  echo '{"benchmarks": []}' >"$work/pelomi.json"
fi

python3 - "$work" "$runs" "$t_map" "$t_paint" "$t_rss" "$p_map" "$p_paint" "$p_rss" "$busy_peak" <<'EOF'
import json, os, sys
work, runs, t_map, t_paint, t_rss, p_map, p_paint, p_rss, busy = sys.argv[1:]
figures = {}
for name in ("tangora", "pelomi"):
    with open(os.path.join(work, name + ".json")) as f:
        for b in json.load(f)["benchmarks"]:
            figures[b["name"].split("/")[0]] = (b["real_time"], b["time_unit"])

def fig(name):
    if name not in figures:
        return "not measured"
    value, unit = figures[name]
    ns = value * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[unit]
    for scale, shown in ((1e9, "s"), (1e6, "ms"), (1e3, "µs"), (1, "ns")):
        if ns >= scale:
            return f"{ns / scale:.3g} {shown}"
    return f"{ns:.3g} ns"

mib = lambda kib: f"{int(kib) / 1024:.1f} MiB" if kib else "not measured"
rows = [
    (f"tangora: start to start window mapped / painted (Xvfb, no WM, median of {runs})", f"{t_map} / {t_paint} ms"),
    (f"pelomi: start to chart window mapped / painted (Xvfb, no WM, median of {runs})", f"{p_map} / {p_paint} ms"),
    ("tangora: peak memory, start window up and closed (max RSS)", mib(t_rss)),
    ("tangora: peak memory with the level-1 search for あ open (VmHWM)", mib(busy)),
    ("pelomi: peak memory, chart window up and closed (max RSS)", mib(p_rss)),
    ("bank load: level 1 (8774 entries) into the store (BM_LoadLevel1Store)", fig("BM_LoadLevel1Store")),
    ("one auto-browse step shown in the browsing window (BM_StepAndShow)", fig("BM_StepAndShow")),
    ("search あ across level 1 (BM_SearchA_Level1)", fig("BM_SearchA_Level1")),
    ("show the search window on level 1 (BM_ShowSearchWindow_Level1)", fig("BM_ShowSearchWindow_Level1")),
    ("click on a kana to the clip started, real player (BM_ClickToPlayerStart_RealPlayer)",
     fig("BM_ClickToPlayerStart_RealPlayer")),
    ("click on a kana to the clip handed on, no sound (BM_ClickToPlayerStart_Recorder)",
     fig("BM_ClickToPlayerStart_Recorder")),
]
width = max(len(r[0]) for r in rows)
print(f"| {'what'.ljust(width)} | figure |")
print(f"|{'-' * (width + 2)}|--------|")
for what, value in rows:
    print(f"| {what.ljust(width)} | {value} |")
EOF
