#!/usr/bin/env bash
# Checks that a build with nothing changed does no work: builds the targets once (normally
# nothing to do, as the tree was just built), then again, and fails when the second build still
# runs a step, printing ninja's explanation of why it thought the step was out of date.
#
#   tools/check-noop-build.sh <build-dir> [target...]     (default target: mw_assets)
#
# NINJA names the ninja binary (default: ninja).
#
# Why real builds and not `ninja -n`: CMake's CONFIGURE_DEPENDS globs add a glob check that
# runs on every build; in a dry run ninja cannot run it, assumes CMake must re-run and stops
# there without looking at the targets at all.
set -uo pipefail

if [ $# -lt 1 ] || [ ! -f "$1/build.ninja" ]; then
    echo "usage: tools/check-noop-build.sh <ninja build dir> [target...]" >&2
    [ $# -ge 1 ] && echo "check-noop-build: $1 holds no build.ninja" >&2
    exit 2
fi
build="$1"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(mw_assets)
ninja="${NINJA:-ninja}"

if ! first="$("$ninja" -C "$build" "${targets[@]}" 2>&1)"; then
    printf '%s\n' "$first"
    echo "check-noop-build: the build of ${targets[*]} failed" >&2
    exit 1
fi
second="$("$ninja" -C "$build" -d explain "${targets[@]}" 2>&1)"
rc=$?
# The glob check is CMake's and runs on every build by design; it changes nothing.
work="$(printf '%s\n' "$second" | grep -E '^\[[0-9]+/[0-9]+\]' | grep -v 'Re-checking globbed directories' || true)"
if [ $rc -ne 0 ] || [ -n "$work" ] || ! printf '%s\n' "$second" | grep -q 'no work to do'; then
    printf '%s\n' "$second"
    echo "check-noop-build: FAILED: a second build of ${targets[*]} with nothing changed still did the work above" >&2
    exit 1
fi
echo "check-noop-build: ${targets[*]}: second build did no work"
