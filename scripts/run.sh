#!/usr/bin/env bash
# Installs what is missing, builds, and starts tangora (or pelomi: scripts/run.sh pelomi).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-tangora}"
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release
case "$program" in
  tangora) exe="$here/build/vocab/tangora" ;;
  pelomi) exe="$here/build/kana/pelomi" ;;
  *) echo "usage: scripts/run.sh [tangora|pelomi]" >&2; exit 2 ;;
esac
exec "$exe"
