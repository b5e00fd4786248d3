#!/usr/bin/env bash
# Draws the icons the branding tests use, in tests/fixtures, with ImageMagick and Python: brand.ico
# (16 and 32 pixel DIB images and a 256 pixel PNG image, all unlike the launcher's icon), and two
# damaged copies: one whose directory ends past the file, one whose last image lies past its end.
set -euo pipefail
here=$(cd "$(dirname "$0")/../fixtures" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 256x256 xc:'#c8102e' -fill '#ffd100' -draw 'rectangle 64,64 191,191' "PNG32:$work/square.png"
for size in 16 32; do
  convert "$work/square.png" -resize "${size}x${size}" "PNG32:$work/square-$size.png"
done
convert "$work/square-16.png" "$work/square-32.png" "$work/square.png" "$here/brand.ico"
python3 - "$here" <<'PY'
import sys
from pathlib import Path
here = Path(sys.argv[1])
icon = (here / "brand.ico").read_bytes()
(here / "brand-short-directory.ico").write_bytes(icon[:6 + 16 * 2])
(here / "brand-image-past-end.ico").write_bytes(icon[:-10])
PY
