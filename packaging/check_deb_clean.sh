#!/usr/bin/env bash
# Optional, by hand (root, network to the Debian archive, ~10 minutes): installs the .deb on a
# fresh minimal Debian 12 made with debootstrap, with no recommended packages, so that only
# the package's own Depends bring in Qt and the font of typed text. Then starts both programs under Xvfb
# inside it, checks that their windows map with the right titles, and saves a screenshot of
# each next to the .deb (<deb>.tangora.xwd, <deb>.pelomi.xwd; `convert x.xwd x.png` to view).
#
#   bash packaging/check_deb_clean.sh build/orvalle_1.0_amd64.deb [ROOT_DIR]
#
# The archive is the one this machine's apt uses (MIRROR=... overrides). ROOT_DIR (default: a
# new temporary folder) is removed at the end unless KEEP_ROOT=1.
set -euo pipefail
deb="$(realpath "${1:?usage: check_deb_clean.sh PACKAGE.deb [ROOT_DIR]}")"
root="${2:-$(mktemp -d /var/tmp/orvalle-clean.XXXXXX)}"
[ "$(id -u)" = 0 ] || { echo "run as root" >&2; exit 2; }

if ! command -v debootstrap >/dev/null; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi
if [ -z "${MIRROR:-}" ]; then
  # The first Debian archive in this machine's apt sources (deb822 or one-line form).
  MIRROR="$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\/debian\)[[:space:]]*$/\1/p' | head -n1)"
  [ -n "$MIRROR" ] || MIRROR="$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\/debian\)[[:space:]].*/\2/p' \
    /etc/apt/sources.list 2>/dev/null | head -n1)"
fi
[ -n "${MIRROR:-}" ] || { echo "no Debian archive found in the apt sources; set MIRROR" >&2; exit 2; }

cleanup() {
  umount "$root/proc" 2>/dev/null || true
  if [ "${KEEP_ROOT:-0}" != 1 ]; then rm -rf "$root"; fi
}
trap cleanup EXIT

echo "== debootstrap bookworm (minbase) into $root" >&2
debootstrap --variant=minbase bookworm "$root" "$MIRROR" >"$root.debootstrap.log" 2>&1 ||
  { tail -n 30 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
apt_install() {
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o Dpkg::Use-Pty=0 \
    --no-install-recommends "$@" >/dev/null 2>&1 || in_root apt-get install -y --no-install-recommends "$@"
}

echo "== apt-get install ./$(basename "$deb") (no recommends)" >&2
in_root apt-get update -qq
apt_install "/tmp/$(basename "$deb")"
# Only the tools of this check, after the package: xvfb and x11 utilities.
apt_install xvfb xauth x11-utils x11-apps

failures=0
# The faces of the windows are built in; typed text is drawn in the installed Noto Sans CJK SC.
for family in "Noto Sans CJK SC"; do
  if ! in_root fc-list | grep -q "$family"; then echo "FAIL: font $family missing"; failures=$((failures + 1)); fi
done

in_root sh -c 'Xvfb :77 -screen 0 1280x800x24 -nolisten tcp >/tmp/xvfb.log 2>&1 & echo $! >/tmp/xvfb.pid'
sleep 2
check_program() { # program, window title
  in_root sh -c "DISPLAY=:77 QT_QPA_PLATFORM=xcb $1 >/tmp/$1.log 2>&1 & echo \$! >/tmp/$1.pid"
  local found=0
  for _ in $(seq 1 20); do
    if in_root env DISPLAY=:77 xwininfo -root -tree | grep -qF "\"$2\""; then found=1; break; fi
    sleep 0.5
  done
  if ((found)); then
    echo "ok: $1 mapped \"$2\""
    in_root env DISPLAY=:77 xwd -root -silent >"$deb.$1.xwd"
  else
    echo "FAIL: $1 showed no window \"$2\""; cat "$root/tmp/$1.log"; failures=$((failures + 1))
  fi
  in_root sh -c "kill \$(cat /tmp/$1.pid)" || true
  sleep 0.5
}
check_program tangora "Tangora 2005"
check_program pelomi "Pelomi （ Orvalle 1 ）"
in_root sh -c 'kill $(cat /tmp/xvfb.pid)' || true
sleep 0.5

if ((failures)); then echo "$failures check(s) failed"; exit 1; fi
echo "clean Debian 12: package installs and both programs start"
