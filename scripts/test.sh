#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the format check, the test
# suite (unit, window, end-to-end on a private Xvfb, install and soak tests), then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a minute.
# Between them it builds and checks the Debian package (scripts/package.sh), with CMake's default
# generator where the suite's build uses Ninja. ORVALLE_QUICK=1 stops after the test suite.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# The two sound servers of Debian's desktops, each started privately by the sound tests, and a
# Wayland compositor with Xwayland for the test of the bar on XWayland; only the test command
# installs them, since a desktop runs its own.
bash "$here/scripts/deps.sh" pulseaudio pipewire pipewire-pulse wireplumber dbus-daemon \
  weston xwayland
bash "$here/scripts/check-format.sh"
bash "$here/scripts/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo
(
  cd "${BUILD_DIR:-$here/build}"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j "$(nproc)"
)
if [ "${ORVALLE_QUICK:-0}" != 1 ]; then
  bash "$here/scripts/package.sh" >/dev/null
  bash "$here/scripts/test-sanitize.sh"
  bash "$here/scripts/test-fuzz.sh"
fi
