#!/usr/bin/env bash
# Draws the map pictures of the map window (worlddx.bmp, eudx.bmp, dldx.bmp) from the GSHHG
# coastlines and borders that GMT reads (Debian packages gmt, gmt-gshhg-low, ghostscript), in
# the projections the map position conversion expects; see resources/README. One-off: the
# pictures are kept in resources/, which becomes the program folder.
# Usage: tools/maps/make_maps.sh [output folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../resources}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
out="$(cd "$out" && pwd)"
cd "$work"

# Land, sea, borders, coasts and the graticule in the colours project_maps.py keeps.
# GMT keeps one session per calling process, so every call runs from this shell, in $work.
draw() {  # name region width_in height_in [grid_degrees]
  gmt begin "$1" bmp E100
  gmt set PS_MEDIA "$3ix$4i" MAP_FRAME_PEN 0p MAP_GRID_PEN_PRIMARY 0.25p,150/150/150
  gmt coast -R"$2" -JX"$3i/$4i" -Dl -A1000 -G230/220/170 -S170/210/240 \
    -N1/0.6p,120/90/60 -W0.5p,40/80/140 ${5:+-Bg$5} -B+n -X0 -Y0
  gmt end
}

# The world picture: drawn plain (about 2.22 pixels per degree across, 2.2 up, from 168 degrees
# west) and bent to the world projection by project_maps.py.
draw world_plain -168/192/-90/90 8 3.96
draw eudx -25/45/33/72 8 6 10
draw dldx 2.5/19/46.5/55.5 8 6 2
python3 "$here/project_maps.py" "$work" "$out"
