#!/usr/bin/env bash
# Draws the sample splash.png (480 x 300) with ImageMagick: a night-blue gradient card with rounded,
# fully transparent corners, a translucent lower-right corner band and the words "Starting...".
# Transparent and translucent pixels show the window's background colour through them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 480x300 gradient:'#10305f-#3d7bd9' \
  \( -size 480x300 radial-gradient:'#ffffff40-#ffffff00' \) -compose over -composite \
  -font "$font" -fill white -pointsize 46 -gravity northwest -annotate +36+92 'Starting...' \
  -font "$font" -fill '#cfe0ff' -pointsize 18 -annotate +40+160 'splash launcher sample picture' \
  -fill '#ffffff' -draw 'rectangle 40,200 300,206' \
  -fill '#9fc3ff' -draw 'rectangle 40,200 180,206' \
  "$work/card.png"

# Alpha: rounded corners cut away, a band in the lower-right corner half transparent.
convert -size 480x300 xc:black -fill white -draw 'roundrectangle 0,0 479,299 28,28' \
  -fill gray50 -draw 'polygon 330,299 479,150 479,299' "$work/alpha.png"

convert "$work/card.png" "$work/alpha.png" -alpha off -compose copy-opacity -composite \
  -depth 8 -strip "PNG32:$here/splash.png"
