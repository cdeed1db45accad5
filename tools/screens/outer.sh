#!/bin/sh
# Screenshots of the outer scenes in Japanese and English into docs/screens
# (English files end in _en). Run from the repository root after building the dev preset.
set -e
game=build/dev/midnight-ward
out=docs/screens
for lang in Japanese English; do
    shots=$(mktemp -d)
    for script in outer_opening outer_ending; do
        "$game" --headless --lang "$lang" --save-dir "$(mktemp -d)" --screenshot-dir "$shots" \
            --script "tools/screens/$script.mws"
    done
    for f in "$shots"/*.png; do
        name=$(basename "$f" .png)
        if [ "$lang" = English ]; then cp "$f" "$out/${name}_en.png"; else cp "$f" "$out/$name.png"; fi
    done
    rm -r "$shots"
done
