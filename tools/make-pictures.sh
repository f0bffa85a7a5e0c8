#!/usr/bin/env bash
# Draws the window's decorative pictures (our own art: sky, clouds and a
# simple aircraft silhouette) into src/look/pictures/, and the desktop icon
# into packaging/icons/. Needs ImageMagick.
# Run again after changing a picture; the results are committed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/src/look/pictures"
mkdir -p "$out"
# PNGs without date chunks: an unchanged drawing gives unchanged files.
png_plain=(-depth 8 -strip -define png:exclude-chunk=date,time)

# An aircraft seen from above-side, in a 100x40 box, scaled and placed by the caller.
plane() { # scale x y colour
  local s=$1 x=$2 y=$3 c=$4
  local pts="0,18 40,16 52,2 60,2 56,16 92,17 100,12 100,22 92,23 56,24 60,38 52,38 40,24 0,22"
  local moved=""
  for p in $pts; do
    local px=${p%,*} py=${p#*,}
    moved+="$(( x + px * s / 100 )),$(( y + py * s / 100 )) "
  done
  echo "fill $c polygon $moved"
}

# Each picture has the size of the inside of its sunken panel (the panel less
# its one-pixel frame), so that it is drawn without scaling.
make_picture() { # name w h top bottom seed draw...
  local name=$1 w=$2 h=$3 top=$4 bottom=$5 seed=$6; shift 6
  local args=()
  for d in "$@"; do args+=(-draw "$d"); done
  convert -size "${w}x${h}" "gradient:$top-$bottom" \
    \( -size "${w}x${h}" -seed "$seed" plasma:fractal -colorspace Gray -blur 0x6 -level 60%,100% \) \
    -compose screen -composite "${args[@]}" -quality 85 "$out/$name"
}

make_picture banner.jpg 575 279 '#2f5f9e' '#d8e8f6' 7 \
  "$(plane 260 150 90 '#20262e')" \
  "fill #1d2a3a font-size 28 text 20,250 'Halvane'"
make_picture clouds.jpg 226 167 '#5b86c0' '#f0f4f8' 11 "$(plane 90 120 40 '#2a2f36')"
make_picture horizon.jpg 572 147 '#3d6fae' '#e9d9b8' 23 "$(plane 120 380 30 '#23282e')" "$(plane 70 470 80 '#2b3037')"
make_picture climb.jpg 270 421 '#1f4f8f' '#cfe0f0' 31 "$(plane 160 50 180 '#22272d')"
make_picture formation.jpg 479 295 '#34679f' '#dfeaf4' 43 \
  "$(plane 110 180 100 '#1f242a')" "$(plane 80 80 150 '#262b31')" "$(plane 80 300 150 '#262b31')"

convert -size 32x32 gradient:'#3f78c0'-'#cde2f5' -draw "$(plane 30 1 10 '#1a1f25')" "${png_plain[@]}" "$out/icon.png"

# The desktop icon, drawn once at 128 pixels and scaled down for 64: an
# aircraft over clouds on a rounded sky tile.
icons="$root/packaging/icons"
mkdir -p "$icons"
convert -size 128x128 gradient:'#245aa5'-'#d4e6f7' \
  -fill '#eef4fb' -draw 'ellipse 34,92 26,9 0,360' -draw 'ellipse 58,86 20,10 0,360' \
  -draw 'ellipse 96,100 22,7 0,360' \
  -draw "$(plane 112 8 41 '#161b22')" \
  \( -size 128x128 xc:black -fill white -draw 'roundrectangle 0,0 127,127 22,22' \) \
  -alpha off -compose copy_opacity -composite "${png_plain[@]}" "$icons/halvane-128.png"
convert "$icons/halvane-128.png" -resize 64x64 "${png_plain[@]}" "$icons/halvane-64.png"
convert -size 16x16 xc:none -fill '#2d5f9a' -draw 'rectangle 1,1 14,14' -fill '#e8eef5' \
  -draw 'rectangle 4,2 11,7' -fill '#1b2430' -draw 'rectangle 5,10 10,14' "${png_plain[@]}" "$out/save.png"

cat > "$out/pictures.qrc" <<QRC
<RCC>
  <qresource prefix="/pictures">
    <file>banner.jpg</file>
    <file>clouds.jpg</file>
    <file>horizon.jpg</file>
    <file>climb.jpg</file>
    <file>formation.jpg</file>
    <file>icon.png</file>
    <file>save.png</file>
  </qresource>
</RCC>
QRC
echo "pictures written to $out"
