#!/usr/bin/env bash
# A battle whose app is killed mid-stage resumes at the saved stage with its health and time.
# usage: battle_resume.sh <mossgate> <savedata> <scenario of the first run>
set -u
game="$1"
tool="$2"
first_script="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-resume-XXXXXX")"
source "$(dirname "$0")/killed_run.sh"
run_until_killed 1200 "reached the second stage"

"$tool" decrypt "$work/data/datas/LevelProgressData.json" >"$work/saved.json" 2>&1 || fail "$(cat "$work/saved.json")"
read -r stage elapsed health < <(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
print(d["CurrentStage"], d["ElapsedTime"], d["Health"])' "$work/saved.json") || fail "saved state: $(cat "$work/saved.json")"
[ "$stage" = 1 ] || fail "saved stage $stage, not 1"
# The second start finds the saved state: the second stage's panel, the clock going on from the
# saved time (two seconds on, since the battle starts within them) and the saved health, saved
# again as the stage starts over. A level-up dealt just before the kill comes back with its cards
# and holds the clock, so its first card is taken (the autokill's long interval kills nothing).
later=$(python3 -c 'import sys; t = int(float(sys.argv[1])) + 2; print("%02d:%02d" % (t // 60, t % 60))' "$elapsed")
cat >"$work/resumed.txt" <<SCRIPT
wait until text "Wave 2/3" visible within 8s
debug battle.autokill 30 cards
wait until text "$later" visible within 12s
expect json datas/LevelProgressData.json CurrentStage == 1
expect json datas/LevelProgressData.json Health == $health
SCRIPT
timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/resumed.txt" >"$work/second.out" 2>&1 \
  || fail "the resumed run"
echo "resumed at stage $stage, health $health, time $elapsed"
