#!/bin/sh
# Synthesises the game's sounds with sox and encodes the MP3s with lame.
#   make_sounds.sh <output folder>
# Writes click.wav, cart.wav, solved.mp3, coin_sound.mp3 and main_theme.mp3.
set -eu
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rate=44100
synth() { sox -q -n -r $rate -c 1 -b 16 "$@"; }
mp3() { lame --quiet --noreplaygain -b 128 "$1" "$2"; }

# A soft wooden tap for every button.
synth "$work/click.wav" synth 0.07 sine 1400-700 fade q 0.002 0.07 0.06 gain -12
cp "$work/click.wav" "$out/click.wav"

# A block settling: a muffled knock of low noise and a short thump.
synth "$work/knock.wav" synth 0.16 brownnoise fade q 0.003 0.16 0.14 lowpass 700 gain -4
synth "$work/thump.wav" synth 0.16 sine 150-80 fade q 0.002 0.16 0.14 gain -8
sox -q -m "$work/knock.wav" "$work/thump.wav" -b 16 "$out/cart.wav" gain -n -9

# Level solved: a rising arpeggio that rings out.
notes=""
for n in C5 E5 G5 C6; do
  synth "$work/s_$n.wav" synth 0.9 pluck $n fade q 0.005 0.9 0.7 gain -6
  notes="$notes $work/s_$n.wav"
done
i=0 parts=""
for f in $notes; do
  sox -q "$f" "$work/d_$i.wav" pad $(awk "BEGIN { print $i * 0.12 }")
  parts="$parts $work/d_$i.wav" i=$((i + 1))
done
sox -q -m $parts "$work/solved.wav" reverb 30 gain -n -6 fade q 0 0 0.25
mp3 "$work/solved.wav" "$out/solved.mp3"

# A coin: two bright notes, the second a fourth higher.
synth "$work/c1.wav" synth 0.08 square B5 fade q 0.002 0.08 0.03 gain -18
synth "$work/c2.wav" synth 0.30 square E6 fade q 0.002 0.30 0.26 gain -18
sox -q "$work/c1.wav" "$work/c2.wav" "$work/coin.wav" lowpass 5000 reverb 15 gain -n -8
mp3 "$work/coin.wav" "$out/coin_sound.mp3"

# The title theme: 16 bars at 128 beats a minute, exactly 30 s. Arpeggios over
# C G Am F, a bass on the roots, a tune in the second half. The ringing tail that
# runs past 30 s is folded back onto the start, so the loop joins without a click.
eighth=0.234375
arp="" bass="" tune=""
for chord in "C4 E4 G4 C5 G4 E4 G4 E4:C2" "B3 D4 G4 B4 G4 D4 G4 D4:G2" \
             "A3 C4 E4 A4 E4 C4 E4 C4:A2" "A3 C4 F4 A4 F4 C4 F4 C4:F2"; do
  arp="$arp ${chord%%:*}" bass="$bass ${chord#*:}"
done
arp="$arp $arp $arp $arp"
bass="$bass $bass $bass $bass"
melody="E5 - G5 - C6 - B5 A5 G5 - - - D5 - G5 - A5 - G5 E5 C5 - - - F5 - E5 D5 C5 - - -"
melody="$melody E5 - G5 - C6 - D6 C6 B5 - - - G5 - A5 B5 C6 - B5 A5 E5 - - - F5 - A5 - G5 - - -"
layer() {  # output, seconds per note, sox synth type, gain, notes ("-" holds the previous one)
  file=$1 len=$2 kind=$3 level=$4
  shift 4
  args="" prev="" held=0
  flush() {
    [ -n "$prev" ] || return 0
    d=$(awk "BEGIN { print $len * $held }")
    args="$args synth $d $kind $prev fade q 0.01 $d 0.08 gain $level :"
  }
  for n in "$@"; do
    if [ "$n" = "-" ]; then held=$((held + 1)); continue; fi
    flush
    prev=$n held=1
  done
  flush
  eval "synth \"\$file\" ${args% :}"
}
layer "$work/arp.wav" $eighth pluck -14 $arp
layer "$work/bass.wav" 1.875 sine -12 $bass
sox -q -n -r $rate -c 1 -b 16 "$work/silence.wav" trim 0 15
layer "$work/tune2.wav" $eighth triangle -19 $melody
sox -q "$work/silence.wav" "$work/tune2.wav" "$work/tune.wav"
sox -q -m "$work/arp.wav" "$work/bass.wav" "$work/tune.wav" "$work/mix.wav" pad 0 3 reverb 25 50 80
sox -q "$work/mix.wav" "$work/body.wav" trim 0 30
sox -q "$work/mix.wav" "$work/tail.wav" trim 30
sox -q -m -v 1 "$work/body.wav" -v 1 "$work/tail.wav" "$work/loop.wav" trim 0 30 gain -n -4
mp3 "$work/loop.wav" "$out/main_theme.mp3"
