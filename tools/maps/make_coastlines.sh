#!/usr/bin/env bash
# Makes the coastline file of the map program (resources/coastlines.vmc) from the GSHHG low
# resolution shorelines that GMT reads (Debian packages gmt, gmt-gshhg-low): a land mask of
# 0.1 degree cells and the shorelines as lines. One-off: the file is kept in resources/; nothing
# of GMT is needed at run time. The format is described in pack_coastlines.py.
# Usage: tools/maps/make_coastlines.sh [output file]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../resources/coastlines.vmc}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# Features under 1000 square kilometres are left out, as in make_maps.sh; lakes count as water.
gmt grdlandmask -R-180/180/-90/90 -I6m -r -Dl -A1000 -Gmask.nc
gmt grd2xyz mask.nc -ZTLc > mask.raw
gmt coast -R-180/180/-90/90 -Dl -A1000 -W1 -M > shore.txt
python3 "$here/pack_coastlines.py" mask.raw shore.txt "$out"
