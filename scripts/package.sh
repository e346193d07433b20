#!/usr/bin/env bash
# Builds the Debian package of both programs (orvalle_<version>_<arch>.deb) into build/ (or
# $BUILD_DIR), checks it against Debian's rules (packaging/check_deb.sh: lintian without
# errors, the hardening flags in the binaries) and prints its path, the only line on standard
# output; progress goes to standard error. The build lives in build/deb-tree, without tests and
# benchmarks, with the compiler and linker flags dpkg-buildflags gives (all hardening features:
# stack protector, _FORTIFY_SOURCE, read-only relocations with BIND_NOW, PIE), as debhelper
# builds a CMake package; extra arguments go to CMake. Installs what is missing first, with
# dpkg-dev and file, with which the package's shared-library dependencies are worked out, and
# lintian. It builds with CMake's default generator (Unix Makefiles), as Debian's tools do, so
# the test command, which runs it, keeps that generator working.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${BUILD_DIR:-$here/build}"
tree="$out/deb-tree"

bash "$here/scripts/deps.sh" dpkg-dev file lintian >&2

export DEB_BUILD_MAINT_OPTIONS="${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}"
flag() { dpkg-buildflags --get "$1"; }
# Build type None: the optimisation and debugging flags are dpkg-buildflags' alone (-O2 -g;
# CPack strips the binaries), not CMake's Release -O3.
# A tree configured earlier with another generator is made again.
if [ -f "$tree/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$tree/CMakeCache.txt"; then
  rm -rf "$tree"
fi
cmake -S "$here" -B "$tree" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="$(flag CFLAGS) $(flag CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flag CXXFLAGS) $(flag CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(flag LDFLAGS)" \
  -DORVALLE_BUILD_TESTS=OFF -DORVALLE_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$tree" --parallel "$(nproc)" >&2
log="$(cd "$tree" && cpack -G DEB -B "$out")" || { echo "$log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
# cpack's last word on it: "CPack: - package: <path> generated."
deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log" | tail -n1)"
[ -f "$deb" ] || { echo "$log" >&2; echo "no .deb was made" >&2; exit 1; }
bash "$here/packaging/check_deb.sh" "$deb" >&2
echo "$deb"
