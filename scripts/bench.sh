#!/usr/bin/env bash
# Builds a Release tree and prints the figures of both programs beside those of a bare Qt window
# (bench/bare_window.cpp: one QWidget, shown), with each program's ratio to the bare window:
#   - start-up under Xvfb with no window manager and a private PulseAudio server (a null sink,
#     as a desktop has a sound server, so that the programs' sound starts as it would for a
#     learner), measured by tools/startup_time: from exec to the first window mapped, to its
#     first frame painted, and to quiet (the CPU time of the program's whole process tree,
#     sound helpers included, unchanged for 100 ms); the median of RUNS rounds after one
#     warm-up round, the three programs taking turns in each round, so that a change in the
#     machine's load falls on all three alike;
#   - peak memory of the whole process tree: the median of the runs' sum of the largest
#     resident size of each process in it (the program's from wait4's rusage, as time -v
#     shows, its children's from /proc), and for tangora also with the largest search open
#     (level 1, "あ"), from /proc;
#   - the Google Benchmark figures: bank load, step and show, search, search window, click to
#     sound, the first opening of a pelomi drill (which makes its controls), and tangora's
#     speech: key to the spoken word handed to the sound layer, cold and prepared, with the
#     longest stall of the UI thread meanwhile (needs Open JTalk);
#   - sound end to end (bench/sound_latency.py, whose head tells the method): an X click on a
#     pelomi kana (the release) and tangora's key S, on a prepared and on a cold word, to the
#     first sound in a private server's null sink, the capture's own delay taken out, median
#     and worst of SOUND_ROUNDS, on PulseAudio and on PipeWire with its pulse server.
# Ratios are what to compare from run to run: absolute times on a shared machine move by tens
# of percent. The load average is printed with the table; take figures at a load under 0.5.
# Needs what scripts/deps.sh installs (the start-up tool needs the X11, Xdamage and Xext headers)
# and the sound servers the test command adds (scripts/test.sh).
#   BENCH_BUILD_DIR  the Release build folder (default: build-release)
#   RUNS             counted start-up rounds (default: 7)
#   SOUND_ROUNDS     rounds of each end-to-end sound figure (default: 20; 0 leaves them out)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$here/build-release}"
runs="${RUNS:-7}"
sound_rounds="${SOUND_ROUNDS:-20}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALLE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
for exe in vocab/tangora kana/pelomi bench/bare_window tools/startup_time/startup_time \
  bench/tangora_bench; do
  if [ ! -x "$build/$exe" ]; then
    echo "bench: $build/$exe was not built (is libx11-dev / libbenchmark-dev installed?)" >&2
    exit 1
  fi
done
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
pulse_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; fi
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

# A private PulseAudio server with one null sink, in a folder of its own; clients never start
# one of their own.
mkdir -p "$work/pulse/run"
chmod 700 "$work/pulse/run"
printf 'autospawn = no\n' >"$work/pulse/client.conf"
HOME="$work/pulse" XDG_RUNTIME_DIR="$work/pulse/run" PULSE_RUNTIME_PATH="$work/pulse/run/pulse" \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  -L "module-null-sink sink_name=bench rate=22050 channels=1" \
  -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
  >"$work/pulse.log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER="unix:$work/pulse/native" PULSE_CLIENTCONFIG="$work/pulse/client.conf"
for _ in $(seq 100); do
  if pactl info >/dev/null 2>&1; then break; fi
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  cat "$work/pulse.log" >&2
  echo "bench: the private PulseAudio server did not start" >&2
  exit 1
fi

# Rounds of start-ups: one line "mapped_ms painted_ms quiet_ms peak_rss_kib" per counted run
# in $work/<name>.figures, the tool's report of every run in $work/<name>.runs.
declare -A program=([bare]="$build/bench/bare_window" [tangora]="$build/vocab/tangora"
                    [pelomi]="$build/kana/pelomi")
for round in $(seq 0 "$runs"); do
  for name in bare tangora pelomi; do
    if ! figures="$("$build/tools/startup_time/startup_time" -n 1 -w 0 -- "${program[$name]}" \
      2>>"$work/$name.runs" | tail -n 1)"; then
      cat "$work/$name.runs" >&2
      exit 1
    fi
    if ((round > 0)); then echo "$figures" >>"$work/$name.figures"; fi
  done
done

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
if ! QT_QPA_PLATFORM=offscreen "$build/bench/tangora_bench" --benchmark_format=json \
  --benchmark_filter='^(BM_SpeakKeyCold|BM_SpeakKeyWarm|BM_IdleStall)' >"$work/speech.json" 2>/dev/null; then
  echo '{"benchmarks": []}' >"$work/speech.json"
fi
if [ -x "$build/bench/pelomi_bench" ]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/pelomi_bench" --benchmark_format=json \
    --benchmark_filter='^(BM_ClickToPlayerStart.*|BM_FirstOpeningOfAnOverlay/3)$' \
    >"$work/pelomi.json" 2>/dev/null
else
  echo '{"benchmarks": []}' >"$work/pelomi.json"
fi

kill "$pulse_pid" 2>/dev/null || true
wait "$pulse_pid" 2>/dev/null || true
pulse_pid=""

python3 - "$work" "$runs" "$busy_peak" "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)" <<'EOF'
import json, os, statistics, sys
work, runs, busy, load_before, load_after = sys.argv[1:]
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

# Speech: each benchmark's counters (milliseconds), unless it was skipped.
speech = {}
with open(os.path.join(work, "speech.json")) as f:
    for b in json.load(f)["benchmarks"]:
        if not b.get("error_occurred"):
            speech[b["name"].split("/")[0]] = b

def spoken(name):
    b = speech.get(name)
    return f"{b['median_ms']:.3g} ms (max {b['max_ms']:.3g} ms)" if b else "not measured"

def stall():
    if "BM_SpeakKeyCold" not in speech or "BM_IdleStall" not in speech:
        return "not measured"
    during = max(speech[n]["longest_stall_ms"] for n in ("BM_SpeakKeyCold", "BM_SpeakKeyWarm")
                 if n in speech)
    return f"{during:.3g} ms (idle: {speech['BM_IdleStall']['longest_stall_ms']:.3g} ms)"

# Per program the medians of mapped, painted, quiet (ms) and peak resident size (KiB).
start = {}
for name in ("bare", "tangora", "pelomi"):
    with open(os.path.join(work, name + ".figures")) as f:
        rows = [[float(v) for v in line.split()] for line in f if line.strip()]
    start[name] = [statistics.median(column) for column in zip(*rows)]

# The goal: pelomi painted and quiet within 1.5x of the bare window, both programs' peak
# memory (the whole process tree) within 1.3x, tangora within 1.3x on every figure.
limits = {"tangora": (1.3, 1.3, 1.3, 1.3), "pelomi": (None, 1.5, 1.5, 1.3)}
columns = ("mapped", "painted", "quiet", "peak memory")
missed = []

def cell(name, i):
    value = start[name][i]
    shown = f"{value / 1024:.1f} MiB" if i == 3 else f"{value:.0f} ms"
    if name == "bare":
        return shown
    ratio = value / start["bare"][i]
    limit = limits[name][i]
    if limit is not None and ratio > limit:
        missed.append(f"{name} {columns[i]} {ratio:.2f}× (goal {limit}×)")
    return f"{shown} ({ratio:.2f}×)"

print(f"Start-up under Xvfb without a window manager, with a sound server, median of {runs} "
      f"rounds; quiet and peak memory of the whole process tree; load average {load_before} "
      f"before, {load_after} after.")
print()
print("| program | " + " | ".join(columns) + " |")
print("|---" * (len(columns) + 1) + "|")
for name, shown in (("bare", "bare Qt window"), ("tangora", "tangora"), ("pelomi", "pelomi")):
    print(f"| {shown} | " + " | ".join(cell(name, i) for i in range(len(columns))) + " |")
print()
print("Goal held." if not missed else "Goal missed: " + "; ".join(missed) + ".")
print()

mib = lambda kib: f"{int(kib) / 1024:.1f} MiB" if kib else "not measured"
rows = [
    ("tangora: peak memory with the level-1 search for あ open (VmHWM)", mib(busy)),
    ("bank load: level 1 (8774 entries) into the store (BM_LoadLevel1Store)", fig("BM_LoadLevel1Store")),
    ("one auto-browse step shown in the browsing window (BM_StepAndShow)", fig("BM_StepAndShow")),
    ("search あ across level 1 (BM_SearchA_Level1)", fig("BM_SearchA_Level1")),
    ("show the search window on level 1 (BM_ShowSearchWindow_Level1)", fig("BM_ShowSearchWindow_Level1")),
    ("click on a kana to the clip started, real player (BM_ClickToPlayerStart_RealPlayer)",
     fig("BM_ClickToPlayerStart_RealPlayer")),
    ("click on a kana to the clip handed on, no sound (BM_ClickToPlayerStart_Recorder)",
     fig("BM_ClickToPlayerStart_Recorder")),
    ("pelomi: first opening of a drill, click to the panel painted (BM_FirstOpeningOfAnOverlay/3)",
     fig("BM_FirstOpeningOfAnOverlay")),
    ("tangora: key S to the word handed to the sound layer, nothing prepared, median "
     "(BM_SpeakKeyCold)", spoken("BM_SpeakKeyCold")),
    ("tangora: key S to the word handed to the sound layer, word prepared, median "
     "(BM_SpeakKeyWarm)", spoken("BM_SpeakKeyWarm")),
    ("tangora: longest UI-thread stall while speaking (1 ms timer)", stall()),
]
width = max(len(r[0]) for r in rows)
print(f"| {'what'.ljust(width)} | figure |")
print(f"|{'-' * (width + 2)}|--------|")
for what, value in rows:
    print(f"| {what.ljust(width)} | {value} |")
EOF

# Sound end to end, on both servers.
if ((sound_rounds > 0)); then
  echo
  unset PULSE_SERVER PULSE_CLIENTCONFIG
  if ! PYTHONPATH="$here/tests" PYTHONDONTWRITEBYTECODE=1 python3 "$here/bench/sound_latency.py" --pelomi "$build/kana/pelomi" \
    --tangora "$build/vocab/tangora" --server pulseaudio --server pipewire \
    --rounds "$sound_rounds" --artefacts "$work/sound" 2>"$work/sound.log"; then
    tail -n 20 "$work/sound.log" >&2
  fi
fi
