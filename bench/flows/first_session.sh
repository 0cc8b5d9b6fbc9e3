#!/usr/bin/env bash
# A new player's first session (tests/scenarios/first_15_minutes.txt: about 15 minutes of game
# time, screenshots included) played headless on one core, as CI would on every change: prints
# the whole-process wall and CPU time of each run and the slowest, and exits 1 when a run fails
# or the slowest takes 20 s or more. Run from the source folder (the game reads content/ there).
# usage: bench/flows/first_session.sh <mossgate> [runs (3)]
set -u
game="$1"
runs="${2:-3}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
script="$root/tests/scenarios/first_15_minutes.txt"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-first-session-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export MOSSGATE_SOURCE_DIR="${MOSSGATE_SOURCE_DIR:-$root}"
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')")
slowest=0
TIMEFORMAT='%R %U %S'
for i in $(seq 1 "$runs"); do
  mkdir -p "$work/shots$i"
  { time "${pin[@]}" "$game" --headless --scenario "$script" --screenshot-dir "$work/shots$i" >"$work/out$i" 2>&1; } 2>"$work/time$i"
  code=$(grep -c "Exit: scenario passed" "$work/out$i")
  if [ "$code" = 0 ]; then
    echo "run $i failed:"
    grep -E "FAIL" "$work/out$i" | head -n 10
    exit 1
  fi
  read -r wall user sys <"$work/time$i"
  printf 'run %d: %s s wall, %s s CPU, %s\n' "$i" "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')" \
    "$(grep -E '^[0-9]+ passed' "$work/out$i")"
  slowest=$(awk -v a="$wall" -v b="$slowest" 'BEGIN { print (a > b) ? a : b }')
done
if awk -v s="$slowest" 'BEGIN { exit !(s < 20) }'; then
  echo "first session headless on one core: $slowest s at most (goal: under 20 s)"
else
  echo "first session headless on one core: $slowest s, over the 20 s goal"
  exit 1
fi
