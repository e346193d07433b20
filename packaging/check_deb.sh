#!/usr/bin/env bash
# Checks a built orvalle .deb against Debian's rules: lintian reports no error (its warnings
# and notes are shown), and both programs carry the hardening that dpkg-buildflags asks for:
# position-independent, read-only relocations bound at start (BIND_NOW), the stack protector
# and _FORTIFY_SOURCE's checked functions. scripts/package.sh runs it on every package.
#
#   bash packaging/check_deb.sh build/orvalle_1.0_amd64.deb
set -uo pipefail
deb="$(realpath "${1:?usage: check_deb.sh PACKAGE.deb}")"
for tool in lintian readelf dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/deps.sh lintian binutils dpkg)"; exit 1; }
done
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# lintian as a user would run it on the package; root is refused by some of its checks' tools.
lintian --fail-on error --display-info "$deb" || fail "lintian reports errors (E: lines above)"

dpkg-deb -x "$deb" "$tree"
fortified=()
for program in tangora pelomi; do
  exe="$tree/usr/bin/$program"
  [ -f "$exe" ] || { fail "$program is not in the package"; continue; }
  header="$(readelf -h "$exe")" dynamic="$(readelf -d "$exe")" segments="$(readelf -lW "$exe")"
  symbols="$(readelf --dyn-syms -W "$exe")"
  grep -q 'Type:[[:space:]]*DYN' <<<"$header" || fail "$program is not position-independent"
  grep -q 'GNU_RELRO' <<<"$segments" || fail "$program has no read-only relocations (relro)"
  grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$program is not linked with -z now"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
  # _FORTIFY_SOURCE leaves a trace only where a call's buffer size is known at compile time,
  # which not every program has (pelomi has none), so across the package.
  if grep -Eq '__[a-z_]+_chk@' <<<"$symbols"; then fortified+=("$program"); fi
done
((${#fortified[@]})) || fail "no program calls a checked function: built without _FORTIFY_SOURCE"
if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the package follows Debian's rules: $(basename "$deb")"
