#!/usr/bin/env bash
# Times the four-arm passport built by sfkcfg against chmcmd alone on the same files, in one
# run, alternating, and prints the median of each and their ratio (goal: at most 1.3).
# Usage: bench/passport-build.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
bin=$build/bin
project=$bin/examples/four-arm.sfk
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same files chmcmd gets during a build: the pages folder and a project listing them.
"$bin/sfkcfg" passport "$project" --html "$work/pages"
{
  printf '[OPTIONS]\r\nCompiled file=Passport.chm\r\nDefault topic=index.htm\r\nTitle=x\r\n\r\n[FILES]\r\n'
  (cd "$work/pages" && ls | while read -r f; do printf '%s\r\n' "$f"; done)
  printf '\r\n[INFOTYPES]\r\n'
} > "$work/pages/Temp.Hhp"

now() { date +%s%N; }
full=() alone=()
for ((i = 0; i < runs; i++)); do
  t0=$(now)
  "$bin/sfkcfg" passport "$project" -o "$work/p.chm"
  t1=$(now)
  (cd "$work/pages" && chmcmd --no-html-scan Temp.Hhp > /dev/null)
  t2=$(now)
  full+=($(( (t1 - t0) / 1000 ))) alone+=($(( (t2 - t1) / 1000 )))
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
f=$(median "${full[@]}") a=$(median "${alone[@]}")
echo "sfkcfg passport (whole build, process start included): $((f / 1000)) ms"
echo "chmcmd alone on the same files:                        $((a / 1000)) ms"
awk -v f="$f" -v a="$a" 'BEGIN { printf "ratio %.2f (goal <= 1.30)\n", f / a }'
