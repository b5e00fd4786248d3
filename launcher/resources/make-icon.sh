#!/usr/bin/env bash
# Draws splashlauncher.ico (16, 24, 32, 48 and 256 pixels) with ImageMagick: a round blue badge with a
# white start arrow. The 16 and 32 pixel images, which the launcher itself loads for its window at 100 %
# scale, are bitmaps, read at once; the others are PNG (Windows reads PNG icon images of any size since
# Vista; the shell and other scales use them), squeezed by zopflipng without a change to a pixel: a
# third of the bytes of bitmaps, in every exe that carries the icon. Needs Debian's imagemagick, zopfli
# and icoutils (scripts/setup installs them). Run from anywhere; the icon is written beside this script
# and committed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 256x256 xc:none \
  \( -size 240x240 radial-gradient:'#4fa3ff-#1c4fa8' \) -geometry +8+8 -compose over -composite \
  \( -size 256x256 xc:none -fill white -stroke none -draw 'circle 128,128 128,8' \) \
  -compose dst-in -composite \
  -fill white -stroke none -draw 'polygon 100,72 100,184 190,128' \
  -depth 8 "PNG32:$work/badge-256.png"

for size in 16 24 32 48; do
  convert "$work/badge-256.png" -resize "${size}x${size}" "PNG32:$work/badge-$size.png"
done
images=()
for size in 16 24 32 48 256; do
  case $size in
  16 | 32) images+=("$work/badge-$size.png") ;;
  *)
    zopflipng -m -y "$work/badge-$size.png" "$work/small-$size.png" >/dev/null
    images+=("--raw=$work/small-$size.png")
    ;;
  esac
done
icotool -c -o "$here/splashlauncher.ico" "${images[@]}"
