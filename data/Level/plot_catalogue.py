#!/usr/bin/env python3
"""Draws the catalogue: "minmove" over the level index for the three packs,
and the board's clusters per hardness with the part each pack takes.

    python3 plot_catalogue.py puzzles.json histogram.txt catalogue.png

histogram.txt is what `pelmora-levels enumerate` prints. Needs the Debian
package python3-matplotlib.
"""
import json
import sys

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt

PACK_COLOURS = [(20, 179, 43), (255, 198, 0), (224, 18, 15)]  # the game's pack colours


def colour(p):
    return tuple(c / 255 for c in PACK_COLOURS[p])


def board_histogram(path):
    """Clusters per hardness H, from the enumeration's table."""
    clusters = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) == 3 and fields[0].isdigit():
                clusters[int(fields[0])] = int(fields[1])
    return clusters


def main(catalogue, histogram, out):
    with open(catalogue, encoding="utf-8") as f:
        levels = json.load(f)
    packs = [[(i, int(level["minmove"])) for i, level in enumerate(levels) if level["pack"] == str(p + 1)] for p in range(3)]
    clusters = board_histogram(histogram)
    figure, (ramp, parts) = plt.subplots(2, 1, figsize=(10, 9), height_ratios=[1, 1.1])

    for p, pack in enumerate(packs):
        ramp.plot([i for i, _ in pack], [m for _, m in pack], color=colour(p), linewidth=1.5, label=f"pack {p + 1}")
    ramp.set_xlim(0, len(levels))
    ramp.set_xlabel("level index")
    ramp.set_ylabel('"minmove"')
    ramp.set_title("The catalogue: minmove over the level index")
    ramp.grid(alpha=0.3)
    ramp.legend(loc="upper left")
    # The start of pack 1, where every few levels bring a new minmove.
    start = ramp.inset_axes([0.32, 0.52, 0.3, 0.42])
    first = packs[0][:2000]
    start.plot([i for i, _ in first], [m for _, m in first], color=colour(0), linewidth=1.5)
    start.set_xscale("symlog", linthresh=10)
    start.set_title("pack 1, first 2,000 levels", fontsize=9)
    start.tick_params(labelsize=8)
    start.grid(alpha=0.3)

    hardness = sorted(h for h in clusters if h >= 2)
    parts.bar(hardness, [clusters[h] for h in hardness], color="0.82", width=0.9, label="clusters of the board")
    bottom = [0] * len(hardness)
    for p, pack in enumerate(packs):
        minmoves = [m for _, m in pack]
        taken = [minmoves.count(h) for h in hardness]
        parts.bar(hardness, taken, bottom=bottom, color=colour(p), width=0.6, label=f"pack {p + 1}")
        bottom = [b + t for b, t in zip(bottom, taken)]
    parts.set_yscale("log")
    parts.set_ylim(bottom=0.5)  # a single cluster still shows
    parts.set_xlabel("hardness H: the most moves any position of a cluster needs")
    parts.set_ylabel("clusters (log scale)")
    parts.set_title("The board's clusters per hardness, and the part each pack takes")
    parts.grid(alpha=0.3, axis="y")
    parts.legend(loc="upper right")

    figure.tight_layout()
    figure.savefig(out, dpi=80)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
