#!/usr/bin/env bash
# Makes the pictures of README.md with the built wavco from the shipped data in data/:
#   tools/make_readme_pictures.sh [BUILD_DIR]     (default: build)
# The moment and frequency are fixed so that the pictures change only when the program or the
# data do. The bytes depend on the Cairo, zlib and font versions of the machine as well.
set -euo pipefail
cd "$(dirname "$0")/.."
wavco="${1:-build}/bin/wavco"
if [ ! -x "$wavco" ]; then
  echo "make_readme_pictures: no $wavco; build first (cmake --build ${1:-build})" >&2
  exit 1
fi
moment=(--data data --date 2026-12-22 --time 14:30 --freq 14.1)
"$wavco" plot LONDON "${moment[@]}" -o doc/plot.png
"$wavco" bands LONDON "${moment[@]}" -o doc/bands.png
"$wavco" map "${moment[@]}" --to LONDON -o doc/map.png
"$wavco" map "${moment[@]}" --to city:TOKYO --projection azimuthal --theme dark --size 900x600 \
  -o doc/map_azimuthal.png
echo "wrote doc/plot.png, doc/bands.png, doc/map.png and doc/map_azimuthal.png"
