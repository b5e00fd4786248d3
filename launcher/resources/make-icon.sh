#!/usr/bin/env bash
# Draws splashlauncher.ico (16, 24, 32, 48 and 256 pixels) with ImageMagick: a round blue badge with a
# white start arrow. Run from anywhere; the icon is written beside this script and committed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 256x256 xc:none \
  \( -size 240x240 radial-gradient:'#4fa3ff-#1c4fa8' \) -geometry +8+8 -compose over -composite \
  \( -size 256x256 xc:none -fill white -stroke none -draw 'circle 128,128 128,8' \) \
  -compose dst-in -composite \
  -fill white -stroke none -draw 'polygon 100,72 100,184 190,128' \
  -depth 8 "PNG32:$work/badge.png"

for size in 16 24 32 48; do
  convert "$work/badge.png" -resize "${size}x${size}" "$work/badge-$size.png"
done
convert "$work/badge-16.png" "$work/badge-24.png" "$work/badge-32.png" "$work/badge-48.png" \
  "$work/badge.png" "$here/splashlauncher.ico"
