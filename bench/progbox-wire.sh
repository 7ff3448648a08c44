#!/usr/bin/env bash
# Wire speed of the programmer: a write with verification of a 2048-byte controller image
# against sfk-device-sim pacing the line at 10417 baud. Compares the time until
# "Программирование успешно завершено" with the wire time of all bytes of the session, as the
# simulator reports it; the goal is at most 1.15.
#   bench/progbox-wire.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
runs=${2:-3}
work=$(mktemp -d)
socat_pid=
sim_pid=
cleanup() {
  [[ -n $sim_pid ]] && kill "$sim_pid" 2>/dev/null || true
  [[ -n $socat_pid ]] && kill "$socat_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
export SFK_SETTINGS_FILE=$work/SFK-3.ini

# The device and the line run at real-time priority where allowed, as hardware would: the
# figures then show the host's own delays, not the simulator's.
rt=()
if chrt -f 10 true 2>/dev/null; then rt=(chrt -f 10); fi

"${rt[@]}" socat pty,raw,echo=0,link="$work/host" pty,raw,echo=0,link="$work/dev" &
socat_pid=$!
for _ in $(seq 100); do [[ -e $work/host && -e $work/dev ]] && break; sleep 0.05; done

"${rt[@]}" "$build/bin/sfk-device-sim" --kind controller --tty "$work/dev" --memory "$work/memory.bin" \
  --baud 10417 --pace --hello-interval 20 >"$work/sim.out" &
sim_pid=$!
sleep 0.2

printf '%-8s %4s %10s %10s %7s\n' mode run host_ms wire_ms ratio
worst=0
for mode in session dialog; do
  for run in $(seq "$runs"); do
    before=$(grep -c '^session' "$work/sim.out" || true)
    ms=$("$build/bench/progbox-wire" "$mode" "$work/host" "$build/bin/Progbox.so" "$work/log")
    for _ in $(seq 100); do
      (( $(grep -c '^session' "$work/sim.out" || true) > before )) && break; sleep 0.02
    done
    wire=$(grep '^session' "$work/sim.out" | tail -1 | sed -E 's/.*wire time ([0-9.]+) s.*/\1/')
    wire_ms=$(awk -v w="$wire" 'BEGIN { printf "%.0f", w * 1000 }')
    ratio=$(awk -v h="$ms" -v w="$wire_ms" 'BEGIN { printf "%.3f", h / w }')
    worst=$(awk -v a="$worst" -v b="$ratio" 'BEGIN { print (b > a) ? b : a }')
    printf '%-8s %4d %10d %10d %7s\n' "$mode" "$run" "$ms" "$wire_ms" "$ratio"
  done
done
kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true; sim_pid=
grep -E '^(session|summary|faults|wire)' "$work/sim.out"
echo "worst ratio $worst (goal <= 1.15); load average: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v w="$worst" 'BEGIN { exit (w <= 1.15) ? 0 : 1 }'
