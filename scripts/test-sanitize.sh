#!/usr/bin/env bash
# Builds both programs and every test with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $ASAN_BUILD_DIR) and runs the whole test suite there. Any sanitizer
# report, a leak at exit included, fails the test (or the build step) that raised it.
#
# -O1 with debug information and Qt's assertions on: quick enough to build and run on two
# cores, with exact stack traces. No benchmarks.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ASAN_BUILD_DIR:-$here/build-asan}"

bash "$here/scripts/deps.sh"

# Set before building too: the bank compiler runs under the sanitizers during the build.
# (No strict_string_checks: it misreads a bounded strndup in libxkbcommon-x11 as an overflow.)
asan="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export ASAN_OPTIONS="$asan:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DORVALLE_SANITIZE=ON -DORVALLE_BUILD_BENCH=OFF -DORVALLE_BUILD_TESTS=ON
cmake --build "$build" --parallel "$(nproc)"

cd "$build"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
