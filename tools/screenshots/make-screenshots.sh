#!/usr/bin/env bash
# Renders every page of the main window with the example projects offscreen at 1280x800 into
# docs/screenshots/, and the directions page again at device pixel ratio 2.
#   tools/screenshots/make-screenshots.sh [build-dir]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
OUT=$ROOT/docs/screenshots
cmake --build "$BUILD" -j2 --target sfk-screenshots cml_models examples >/dev/null
mkdir -p "$OUT"
export QT_QPA_PLATFORM=offscreen
"$BUILD/tools/sfk-screenshots" --out "$OUT"
QT_SCALE_FACTOR=2 "$BUILD/tools/sfk-screenshots" --out "$OUT" --only tsTrends --suffix @2x
