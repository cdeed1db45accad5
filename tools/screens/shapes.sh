#!/bin/sh
# The title and the game scene at the three screen shapes, with and without a notch or bars,
# into docs/screens/shape_<shape>_{title,game}.png. Run from the repository root after building
# the dev preset. The part outside a simulated safe area is tinted red.
set -e
game=build/dev/midnight-ward
out=docs/screens
shot() {
    name=$1
    shift
    shots=$(mktemp -d)
    "$game" --headless --save-dir "$(mktemp -d)" --screenshot-dir "$shots" "$@" \
        --script tools/screens/shapes.mws
    for f in "$shots"/*.png; do cp "$f" "$out/shape_${name}_$(basename "$f")"; done
    rm -r "$shots"
}
shot tall --screen 1080x2340
shot tall_notch --screen 1170x2532 --safe-area 0,102,1170,2289
shot 916 --screen 1080x1920
shot 916_bars --screen 1080x1920 --safe-area 0,0,1080,1830
shot tablet --screen 1536x2048
shot tablet_bars --screen 1668x2388 --safe-area 0,40,1668,2308
