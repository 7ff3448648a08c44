#!/usr/bin/env bash
# Runs every built fuzz target for a bounded time, starting from its seeds.
set -euo pipefail
build=$1
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
status=0
for bin in "$build"/fuzz/fuzz_*; do
  [[ -x $bin ]] || continue
  name=$(basename "$bin"); name=${name#fuzz_}
  corpus=$(mktemp -d)
  [[ -d $here/seeds/$name ]] && cp -r "$here/seeds/$name/." "$corpus/"
  echo "fuzzing $name for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -max_len=8192 -print_final_stats=0 "$corpus" \
        >"$corpus.log" 2>&1; then
    tail -40 "$corpus.log"
    status=1
  fi
  rm -rf "$corpus" "$corpus.log"
done
exit $status
