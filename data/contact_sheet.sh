#!/bin/sh
# Renders every image of the data set into one PNG, each with its name and size under
# it, plus two previews that put the pieces together as the game draws them: the cart
# with its gold load, and a board inside its frame. Used to review the art at a glance.
#   contact_sheet.sh <stage folder> <output.png> <image entry>...
set -eu
stage=$1 out=$2
shift 2
sheet=$stage/contact_sheet.svg   # must lie above the images: rsvg loads only files below it
cell_w=300 cell_h=250 label_h=40 columns=5
count=$(( $# + 2 ))
rows=$(( (count + columns - 1) / columns ))
width=$(( columns * cell_w ))
height=$(( rows * (cell_h + label_h) + 20 ))

png_size() {  # width and height from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

cell() {  # cell index, label, SVG content drawn in a cell_w x cell_h box
  x=$(( ($1 % columns) * cell_w )) y=$(( ($1 / columns) * (cell_h + label_h) + 10 ))
  printf '<g transform="translate(%d %d)">\n' "$x" "$y"
  printf '<rect x="6" y="0" width="%d" height="%d" rx="10" fill="#2a1708" stroke="#4a2a12"/>\n' $(( cell_w - 12 )) "$cell_h"
  printf '%s\n' "$3"
  printf '<text x="%d" y="%d" text-anchor="middle" font-family="DejaVu Sans" font-size="17" fill="#ffc600">%s</text>\n' \
    $(( cell_w / 2 )) $(( cell_h + 26 )) "$2"
  printf '</g>\n'
}

{
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">\n' "$width" "$height"
  printf '<rect width="100%%" height="100%%" fill="#170b03"/>\n'
  index=0
  for entry in "$@"; do
    set -- $(png_size "$stage/$entry")
    cell "$index" "${entry#Data/} ($1 x $2)" \
      "<image x=\"16\" y=\"10\" width=\"$(( cell_w - 32 ))\" height=\"$(( cell_h - 20 ))\" href=\"$entry\"/>"
    index=$(( index + 1 ))
  done
  # The cart as played: the frame scaled 1.4, centred at (120, 40) of the cart, y up.
  cell "$index" "cart + gold load, as played" \
    "<g transform=\"translate(50 75)\"><image width=\"200\" height=\"100\" href=\"Data/pelmora.png\"/>
     <image x=\"8.7\" y=\"-3\" width=\"222.6\" height=\"126\" href=\"Data/gold0015.png\"/></g>"
  index=$(( index + 1 ))
  # Level 0 on its board: frame at 1.38 (690 px) around the 600 px board, shown at a third.
  cell "$index" "board of level 0 in its frame" \
    "<g transform=\"translate(35 10) scale(0.333)\"><image width=\"690\" height=\"690\" href=\"Data/game_bg2.png\"/>
     <g transform=\"translate(45 50)\">
     <image x=\"0\" y=\"200\" width=\"200\" height=\"100\" href=\"Data/pelmora.png\"/>
     <image x=\"8.7\" y=\"197\" width=\"222.6\" height=\"126\" href=\"Data/gold0015.png\"/>
     <image x=\"300\" y=\"0\" width=\"100\" height=\"300\" href=\"Data/vertical_3.png\"/>
     <image x=\"100\" y=\"400\" width=\"300\" height=\"100\" href=\"Data/horizzontal_3.png\"/>
     <image x=\"500\" y=\"300\" width=\"100\" height=\"200\" href=\"Data/vertical_2.png\"/>
     <image x=\"0\" y=\"0\" width=\"200\" height=\"100\" href=\"Data/horizzontal_2.png\"/></g></g>"
  printf '</svg>\n'
} > "$sheet"
rsvg-convert --format=png -o "$out" "$sheet"
