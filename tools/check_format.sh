#!/usr/bin/env bash
# Checks that every C++ source of the checkout (src/, tests/, bench/) is laid out as the
# .clang-format at the top says, with the clang-format this machine has (clang-format-14 first,
# the version the layout was written with). Names each file that is not, with the command that
# lays it out; exits 1 then, 0 when all match.
#
# usage: tools/check_format.sh [CLANG_FORMAT]
set -euo pipefail
cd "$(dirname "$0")/.."

tool=${1:-}
if [ -z "$tool" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null; then
      tool=$candidate
      break
    fi
  done
fi
if [ -z "$tool" ]; then
  echo "check_format.sh: no clang-format found (Debian package clang-format)" >&2
  exit 1
fi

# The tracked sources in a checkout, every source below the folders otherwise (an export).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                                       'bench/*.cpp' 'bench/*.h')
else
  mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
fi

unformatted=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue  # deleted in the work tree, not yet in the index
  if ! "$tool" --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not laid out as .clang-format says (${#unformatted[@]} of ${#files[@]} files):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "Lay them out with: $tool -i ${unformatted[*]}" >&2
  exit 1
fi
echo "All ${#files[@]} C++ sources match .clang-format ($("$tool" --version | head -1))."
