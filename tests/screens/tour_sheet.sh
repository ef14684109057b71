#!/bin/sh
# Lays the tour's screenshots out on one PNG, in name order, each with its name
# under it, at a third of their size: every screen of the game at a glance.
#   tour_sheet.sh <folder with the screenshots> <output.png>
set -eu
folder=$1 out=$2
sheet=$folder/tour_sheet.svg   # beside the images: rsvg loads only files below it
cell_w=240 cell_h=394 label_h=34 columns=4
set -- $(cd "$folder" && ls [0-9]*.png)
[ $# -gt 0 ] || { echo "tour_sheet.sh: no screenshots in $folder" >&2; exit 1; }
rows=$(( ($# + columns - 1) / columns ))
{
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">\n' \
    $(( columns * cell_w )) $(( rows * (cell_h + label_h) + 10 ))
  printf '<rect width="100%%" height="100%%" fill="#170b03"/>\n'
  index=0
  for shot in "$@"; do
    x=$(( (index % columns) * cell_w )) y=$(( (index / columns) * (cell_h + label_h) + 10 ))
    printf '<image x="%d" y="%d" width="%d" height="%d" href="%s"/>\n' $(( x + 3 )) "$y" $(( cell_w - 6 )) "$cell_h" "$shot"
    printf '<text x="%d" y="%d" text-anchor="middle" font-family="DejaVu Sans" font-size="15" fill="#ffc600">%s</text>\n' \
      $(( x + cell_w / 2 )) $(( y + cell_h + 22 )) "${shot%.png}"
    index=$(( index + 1 ))
  done
  printf '</svg>\n'
} > "$sheet"
rsvg-convert --format=png -o "$out" "$sheet"
