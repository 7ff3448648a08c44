#!/usr/bin/env bash
# Start-up in executed instructions (callgrind), which, unlike the wall time of startup.sh,
# does not depend on what else the machine is doing: the bare Qt window against
# sfk-configurator opening the four-arm example, both on the offscreen platform, ended once
# shown and once drawn. Prints the counts, their ratios and the configurator's top functions.
#   bench/startup-instructions.sh [build-dir]
# KEEP_OUT=folder keeps the callgrind files there for callgrind_annotate.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
cmake --build "$BUILD" -j2 --target sfk-configurator bare-window cml_models examples >/dev/null
OUT=$(mktemp -d)
INI=$BUILD/bin/SFK-3.ini
SAVED=$OUT/saved.ini
[[ -f $INI ]] && cp "$INI" "$SAVED"
restore() {
  if [[ -f $SAVED ]]; then mv "$SAVED" "$INI"; else rm -f "$INI"; fi
  if [[ -n ${KEEP_OUT:-} ]]; then cp "$OUT"/*.out "$KEEP_OUT"/ || true; fi
  rm -rf "$OUT"
}
trap restore EXIT
printf '[General]\nCheckAssociation=0\n' >"$INI"
export QT_QPA_PLATFORM=offscreen
command -v valgrind >/dev/null || { echo "valgrind is needed: apt-get install valgrind" >&2; exit 2; }
count() { # name, the end variable, command... -> instructions
  env "$2=1" valgrind --tool=callgrind --callgrind-out-file="$OUT/$1.out" "${@:3}" >/dev/null 2>&1 || true
  awk '/^summary:/ {print $2}' "$OUT/$1.out"
}
for end in shown drawn; do
  if [[ $end == shown ]]; then var=SFK_QUIT_WHEN_SHOWN args=(); else var=SFK_QUIT_WHEN_PAINTED args=(--painted); fi
  bare=$(count "bare-$end" "$var" "$BUILD/bench/bare-window" "${args[@]}")
  conf=$(count "conf-$end" "$var" "$BUILD/bin/sfk-configurator" "$BUILD/bin/examples/four-arm.sfk")
  echo "$end: bare window $bare, sfk-configurator $conf instructions"
  awk -v c="$conf" -v b="$bare" -v e="$end" 'BEGIN {printf "%s: ratio %.2f\n", e, c / b}'
done
callgrind_annotate --inclusive=yes "$OUT/conf-drawn.out" 2>/dev/null | grep 'sfk::' | head -25 |
  sed -E 's/ \[[^]]*\]$//'
