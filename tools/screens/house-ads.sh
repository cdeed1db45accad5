#!/usr/bin/env bash
# Runs the hint and ad screenshot scripts on the house ad network: scripted runs use the scripted
# ads by default (data/ads.json, "scriptNetwork"), so this runs them on a copy of the built assets
# whose setting says "house". Writes the PNGs into docs/screens.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/dev}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -rs "$(realpath "$build/assets")" "$work/assets"
rm "$work/assets/data/ads.json"
sed 's/"scriptNetwork": *"scripted"/"scriptNetwork": "house"/' assets/data/ads.json >"$work/assets/data/ads.json"
for run in "hints Japanese" "hints_en English"; do
  set -- $run
  mkdir -p "$work/save-$1"
  "$build/midnight-ward" --headless --assets "$work/assets" --lang "$2" --save-dir "$work/save-$1" \
    --screenshot-dir docs/screens --script "tools/screens/$1.mws"
done
