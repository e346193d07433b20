#!/usr/bin/env bash
# Installs the build tree given as $1 into a scratch prefix and checks what a desktop needs:
# both programs, their launchers, icons and AppStream metadata, each launcher and metadata
# file naming things that exist, and the validators' verdicts. A missing validator fails the
# check: scripts/deps.sh installs them.
set -uo pipefail
build="${1:?usage: check_install.sh BUILD_DIR}"
prefix="$(mktemp -d)"
log="$(mktemp)"
trap 'rm -rf "$prefix" "$log"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" >"$log" 2>&1; then
  cat "$log"
  echo "FAIL: cmake --install"; exit 1
fi

# Width and height from a PNG's IHDR chunk, as "WxH".
png_size() {
  local hex
  hex="$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')"
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}

# The value of KEY in a desktop entry's [Desktop Entry] group.
desktop_value() {
  sed -n '/^\[Desktop Entry\]/,/^\[/p' "$1" | sed -n "s/^$2=//p" | head -n1
}

declare -A program=([org.orvalle.Tangora]=tangora [org.orvalle.Pelomi]=pelomi)
share="$prefix/share"
for id in "${!program[@]}"; do
  exe="$prefix/bin/${program[$id]}"
  [ -x "$exe" ] || fail "$exe missing or not executable"

  desktop="$share/applications/$id.desktop"
  metainfo="$share/metainfo/$id.metainfo.xml"
  svg="$share/icons/hicolor/scalable/apps/$id.svg"
  [ -f "$desktop" ] || { fail "$desktop missing"; continue; }
  [ -f "$metainfo" ] || { fail "$metainfo missing"; continue; }
  grep -q '<svg' "$svg" 2>/dev/null || fail "$svg missing or not SVG"
  for size in 16 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ ! -f "$png" ]; then
      fail "$png missing"
    elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
      fail "$png is $(png_size "$png"), not ${size}x${size}"
    fi
  done

  # The launcher starts the installed program and shows the installed icon.
  exec_line="$(desktop_value "$desktop" Exec)"
  [ "${exec_line##* }" = "${program[$id]}" ] || fail "$id: Exec '$exec_line' does not run ${program[$id]}"
  [ "$(desktop_value "$desktop" TryExec)" = "${program[$id]}" ] || fail "$id: TryExec"
  [ "$(desktop_value "$desktop" Icon)" = "$id" ] || fail "$id: Icon is not $id"
  case "$(desktop_value "$desktop" Categories)" in
    *Education\;*Languages\;*) ;;
    *) fail "$id: Categories lack Education;Languages;" ;;
  esac
  for key in 'Name\[zh_CN\]' 'Comment\[zh_CN\]' Name Comment; do
    [ -n "$(desktop_value "$desktop" "$key")" ] || fail "$id: no $key"
  done
  # Traditional Chinese for Taiwan and Hong Kong, the same for both and not the Simplified text;
  # plain zh (Simplified) for the other Chinese locales, such as zh_SG, which would otherwise
  # fall back to English.
  for key in Name GenericName Comment Keywords; do
    simplified="$(desktop_value "$desktop" "$key\\[zh_CN\\]")"
    traditional="$(desktop_value "$desktop" "$key\\[zh_TW\\]")"
    [ -n "$traditional" ] && [ "$traditional" != "$simplified" ] ||
      fail "$id: $key[zh_TW] missing or the Simplified text"
    [ "$(desktop_value "$desktop" "$key\\[zh_HK\\]")" = "$traditional" ] ||
      fail "$id: $key[zh_HK] is not $key[zh_TW]"
    [ "$(desktop_value "$desktop" "$key\\[zh\\]")" = "$simplified" ] ||
      fail "$id: $key[zh] is not $key[zh_CN]"
  done
  for lang in zh-CN zh-TW zh-HK zh; do
    for tag in name summary developer_name; do
      grep -q "<$tag xml:lang=\"$lang\">" "$metainfo" || fail "$id: metainfo $tag in $lang"
    done
  done

  # The metadata names this id, this launcher, this program and the content licence.
  grep -q "<id>$id</id>" "$metainfo" || fail "$id: metainfo id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$id: metainfo launchable"
  grep -q "<binary>${program[$id]}</binary>" "$metainfo" || fail "$id: metainfo binary"
  grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "$id: metadata licence"

  # A manual page, compressed as Debian wants it.
  man="$share/man/man1/${program[$id]}.1.gz"
  gzip -dc "$man" 2>/dev/null | grep -q "^\.TH ${program[$id]^^} 1 " ||
    fail "$man missing or not the manual page of ${program[$id]}"
done
gzip -dc "$share/doc/orvalle/changelog.gz" 2>/dev/null | head -n1 | grep -q '^orvalle (' ||
  fail "share/doc/orvalle/changelog.gz missing or not a Debian changelog"
grep -q '<project_license>MIT AND CC-BY-SA-4.0 AND CC-BY-4.0 AND OFL-1.1</project_license>' \
  "$share/metainfo/org.orvalle.Tangora.metainfo.xml" || fail "tangora: project licence"
grep -q '<project_license>MIT AND CC-BY-4.0 AND OFL-1.1 AND Arphic-1999</project_license>' \
  "$share/metainfo/org.orvalle.Pelomi.metainfo.xml" || fail "pelomi: project licence"
[ -f "$share/doc/orvalle/copyright" ] || fail "share/doc/orvalle/copyright missing"
# The licences of the built-in faces.
grep -q 'SIL OPEN FONT LICENSE Version 1.1' "$share/doc/orvalle/fonts/Noto-CJK-OFL.txt" 2>/dev/null ||
  fail "share/doc/orvalle/fonts/Noto-CJK-OFL.txt missing or not the OFL"
grep -q 'ARPHIC PUBLIC LICENSE' "$share/doc/orvalle/fonts/UKai-ARPHICPL.txt" 2>/dev/null ||
  fail "share/doc/orvalle/fonts/UKai-ARPHICPL.txt missing or not the Arphic licence"

# The installed pelomi runs without a sound server (on Qt's offscreen platform here).
if [ -x "$prefix/bin/pelomi" ]; then
  QT_QPA_PLATFORM=offscreen PULSE_SERVER="unix:/nonexistent/orvalle" "$prefix/bin/pelomi" \
    >"$log" 2>&1 &
  pid=$!
  sleep 3
  if ! kill "$pid" 2>/dev/null; then cat "$log"; fail "the installed pelomi ended without a sound server"; fi
  wait "$pid" 2>/dev/null || true
fi

# tangora's voice: installed unchanged with its licence notice and credited in the copyright
# file. The installed tangora then speaks a word by its key and its menus on a private sound
# server (tests/sound/tangora_sound.py), which it can only do having found the voice from where
# it is installed.
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
voice="$share/orvalle/voice/tohoku-f01-neutral.htsvoice"
if ! cmp -s "$voice" "$source_dir/vocab/speech/voice/tohoku-f01-neutral.htsvoice"; then
  fail "$voice missing or not the committed voice"
fi
grep -q 'Creative Commons Attribution 4.0' "$share/doc/orvalle/voice/COPYRIGHT.txt" 2>/dev/null ||
  fail "share/doc/orvalle/voice/COPYRIGHT.txt missing or without the voice's licence"
grep -q '^Files: vocab/speech/voice/\*' "$share/doc/orvalle/copyright" 2>/dev/null ||
  fail "the copyright file does not credit the voice"
if [ -x "$prefix/bin/tangora" ]; then
  artefacts="$build/packaging/artifacts/installed_tangora_speech"
  if ! PYTHONPATH="$source_dir/tests" PYTHONDONTWRITEBYTECODE=1 python3 "$source_dir/tests/sound/tangora_sound.py" "$prefix/bin/tangora" "$artefacts" speech pulseaudio \
    >"$log" 2>&1; then
    cat "$log"
    fail "the installed tangora did not speak (pictures and logs in $artefacts)"
  fi
fi

missing_tools=()
command -v desktop-file-validate >/dev/null || missing_tools+=("desktop-file-validate (package desktop-file-utils)")
command -v appstreamcli >/dev/null || missing_tools+=("appstreamcli (package appstream)")
if ((${#missing_tools[@]} == 0)); then
  for id in "${!program[@]}"; do
    desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate $id"
    appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml" ||
      fail "appstreamcli validate $id"
  done
  # The tree as a whole: each metadata file with its launcher and icons.
  appstreamcli validate-tree --no-net --explain "$prefix" || fail "appstreamcli validate-tree"
fi

if ((failures)); then
  echo "$failures check(s) failed"; exit 1
fi
if ((${#missing_tools[@]})); then
  printf 'FAIL: the validators are not installed: %s\n' \
    "$(IFS=';'; echo "${missing_tools[*]}" | sed 's/;/, /g')"
  exit 1
fi
echo "installed tree in order"
