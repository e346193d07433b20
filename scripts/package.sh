#!/usr/bin/env bash
# Builds the Debian package of both programs (orvalle_<version>_<arch>.deb) into build/ (or
# $BUILD_DIR) and prints its path, the only line on standard output; progress goes to standard
# error. The Release build lives in build/deb-tree, without tests and benchmarks; extra
# arguments go to CMake. Installs what is missing first, with dpkg-dev and file, with which the
# package's shared-library dependencies are worked out.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${BUILD_DIR:-$here/build}"
tree="$out/deb-tree"

bash "$here/scripts/deps.sh" dpkg-dev file >&2

cmake -S "$here" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVALLE_BUILD_TESTS=OFF -DORVALLE_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$tree" --parallel "$(nproc)" >&2
log="$(cd "$tree" && cpack -G DEB -B "$out")" || { echo "$log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
# cpack's last word on it: "CPack: - package: <path> generated."
deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log" | tail -n1)"
[ -f "$deb" ] || { echo "$log" >&2; echo "no .deb was made" >&2; exit 1; }
echo "$deb"
