#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and
# runs each for $FUZZ_SECONDS seconds (60 unless set), starting from its seed corpus in
# fuzz/corpus/<target>/, as many at a time as there are cores. Fails when any target crashes,
# breaks one of its rules, leaks, or runs out of time or memory on an input; the input is kept
# as <build>/artifacts/<target>-crash-... (replay it with <build>/fuzz/<target> <file>).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"

# clang, then the package of its runtime libraries that holds libFuzzer, named by its version.
bash "$here/scripts/deps.sh" clang
clang_major="$(clang++ -dumpversion | cut -d. -f1)"
bash "$here/scripts/deps.sh" "libclang-rt-${clang_major}-dev"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVALLE_FUZZ=ON -DORVALLE_BUILD_TESTS=OFF -DORVALLE_BUILD_BENCH=OFF
cmake --build "$build" --target orvalle_fuzz --parallel "$(nproc)"

targets=()
for dir in "$here"/fuzz/corpus/*/; do
  targets+=("$(basename "$dir")")
done

mkdir -p "$build/artifacts" "$build/logs"
run_target() {
  local t="$1"
  # The corpus grown by earlier runs is kept in the build folder; the seeds are never written.
  mkdir -p "$build/corpus/$t"
  "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1024 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
    "$build/corpus/$t" "$here/fuzz/corpus/$t" >"$build/logs/$t.log" 2>&1
}

failed=()
pids=()
names=()
jobs_at_once="$(nproc)"
wait_first() {
  if ! wait "${pids[0]}"; then
    failed+=("${names[0]}")
  fi
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
}
for t in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/$t" ]; then
    echo "fuzz: no target $t for the corpus fuzz/corpus/$t" >&2
    failed+=("$t")
    continue
  fi
  echo "fuzz: running $t for ${seconds}s"
  run_target "$t" &
  pids+=("$!")
  names+=("$t")
  if ((${#pids[@]} >= jobs_at_once)); then
    wait_first
  fi
done
while ((${#pids[@]})); do
  wait_first
done

for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  [ -f "$log" ] || continue
  runs="$(grep -Eo '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || true)"
  cov="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | grep -Eo 'cov: [0-9]+' || true)"
  echo "fuzz: $t: ${runs:-?} runs, ${cov:-no coverage line}"
done
passed=$((${#targets[@]} - ${#failed[@]}))
if ((${#failed[@]})); then
  for t in "${failed[@]}"; do
    echo "fuzz: $t FAILED; the end of its log:" >&2
    tail -n 40 "$build/logs/$t.log" >&2 || true
  done
fi
echo "fuzz: ${passed} passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
