#!/usr/bin/env bash
# Fails when a C or C++ source of the project is not formatted as .clang-format says, listing
# what clang-format would change. `clang-format -i <file>` formats a file.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
mapfile -t files < <(find common vocab kana tools bench fuzz tests \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files as .clang-format says"
