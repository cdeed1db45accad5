#!/usr/bin/env bash
# Checks the picture rules of assets/images.cmake on small throwaway asset folders: the names it
# must refuse at configure time (each message must name the files involved) and a broken SVG,
# which must stop the build naming the file and leave no PNG behind.
#
#   tools/atlas/check-images-rules.sh <images.cmake> <render-svg> [cmake] [ninja]
set -uo pipefail

[ $# -ge 2 ] || { echo "usage: check-images-rules.sh <images.cmake> <render-svg> [cmake] [ninja]" >&2; exit 2; }
rules="$(realpath "$1")"
render="$(realpath "$2")"
cmake="${3:-cmake}"
ninja="${4:-ninja}"
work="$(mktemp -d "${TMPDIR:-/tmp}/mw-images-rules.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

svg='<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8"><rect width="8" height="8" fill="#4FB7A8"/></svg>'

# Lays out a project around images.cmake with the given SVG files (paths under assets/).
project() {
    local dir="$1"
    shift
    mkdir -p "$dir/assets" "$dir/tools"
    ln -s "$render" "$dir/tools/render-svg"
    cp "$rules" "$dir/assets/images.cmake"
    cat >"$dir/CMakeLists.txt" <<'CML'
cmake_minimum_required(VERSION 3.25)
project(ImagesRules LANGUAGES NONE)
set(MW_ASSET_OUT ${CMAKE_BINARY_DIR}/out)
add_subdirectory(assets)
CML
    cat >"$dir/assets/CMakeLists.txt" <<'CML'
add_custom_target(mw_assets)
include(${CMAKE_CURRENT_SOURCE_DIR}/images.cmake)
CML
    for f in "$@"; do
        mkdir -p "$dir/assets/$(dirname "$f")"
        printf '%s\n' "$svg" >"$dir/assets/$f"
    done
}

# refuse LABEL "FILES..." "EXPECTED TEXT..." : configure must fail, and say every expected text.
refuse() {
    local label="$1" files="$2" expected="$3" dir="$work/$1"
    # shellcheck disable=SC2086
    project "$dir" $files
    local out
    if out="$("$cmake" -S "$dir" -B "$dir/build" -G Ninja 2>&1)"; then
        echo "FAIL $label: configure accepted: $files"
        failures=$((failures + 1))
        return
    fi
    out="$(printf '%s' "$out" | tr -s ' \n' ' ')"
    for e in $expected; do
        if [[ "$out" != *"$e"* ]]; then
            echo "FAIL $label: the message does not name $e:"
            printf '%s\n' "$out"
            failures=$((failures + 1))
            return
        fi
    done
    echo "ok   $label"
    passed=$((passed + 1))
}

refuse case-only-clash "Images/A/Door.svg Images/A/door.svg" "Images/A/Door.svg Images/A/door.svg"
refuse extension-case "Images/A/Door.svg Images/A/Door.SVG" "Images/A/Door.svg Images/A/Door.SVG"
refuse dot-in-name "Images/A/Door.open.svg" "Images/A/Door.open.svg"
refuse odd-character-in-name "Images/A/Big_Door.svg Images/A/Door%20x.svg" "Images/A/Door%20x.svg"
refuse folder-case-clash "Images/Rooms/A.svg Images/rooms/B.svg" "Images/Rooms Images/rooms"
refuse bad-folder-name "Images/My.Texture/A.svg" "Images/My.Texture/A.svg"

# Accepted layout: nested atlas folders, the same sprite name in two atlases; then a broken SVG.
dir="$work/broken-svg"
project "$dir" Images/A/Door.svg Images/Overseas/B/Door.svg
printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">' >"$dir/assets/Images/A/Torn.svg"
if ! out="$("$cmake" -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" 2>&1)"; then
    echo "FAIL broken-svg: configure refused a good layout:"
    printf '%s\n' "$out"
    failures=$((failures + 1))
else
    good="$dir/build/svg-cache/Images/Overseas/B/Door.png"
    torn="$dir/build/svg-cache/Images/A/Torn.png"
    "$ninja" -C "$dir/build" "$good" >/dev/null 2>&1
    out="$("$ninja" -C "$dir/build" "$torn" 2>&1)"
    rc=$?
    if [ ! -s "$good" ]; then
        echo "FAIL broken-svg: a good SVG in a nested atlas was not rendered to $good"
        failures=$((failures + 1))
    elif [ $rc -eq 0 ] || [[ "$out" != *"FAILED to render"*"assets/Images/A/Torn.svg"* ]] || [ -e "$torn" ]; then
        echo "FAIL broken-svg: the build must stop naming Torn.svg and leave no PNG (exit $rc):"
        printf '%s\n' "$out"
        failures=$((failures + 1))
    else
        echo "ok   broken-svg"
        passed=$((passed + 1))
    fi
fi

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
