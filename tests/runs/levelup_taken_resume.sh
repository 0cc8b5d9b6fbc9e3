#!/usr/bin/env bash
# A battle whose app is killed a frame after a card was taken, in the middle of a stage, comes back
# owning that card: the choice is saved when it is made, not at the next stage boundary.
# usage: levelup_taken_resume.sh <mossgate> <savedata> <scenario of the first run>
set -u
game="$1"
tool="$2"
first_script="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-taken-XXXXXX")"
source "$(dirname "$0")/killed_run.sh"
run_until_killed 1200 "took a card"

values=$(run_answer battle.collectors)
[ -n "$values" ] || fail "no collector values in the first run"
[ "$values" != "no abilities" ] || fail "the first run took no card"
"$tool" decrypt "$work/data/datas/LevelProgressData.json" >"$work/saved.json" 2>&1 || fail "$(cat "$work/saved.json")"
read -r stage pending offered < <(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
print(d["CurrentStage"], d["ExperienceState"]["PendingLevelUps"], d.get("OfferedAbilities"))' "$work/saved.json") \
  || fail "saved state: $(cat "$work/saved.json")"
[ "$stage" = 0 ] || fail "saved stage $stage, not 0"
[ "$pending" = 0 ] || fail "saved $pending level-ups owed, not 0"
[ "$offered" = None ] || fail "saved cards on screen: $offered"

escaped=${values//\\/\\\\}
escaped=${escaped//\"/\\\"}
cat >"$work/resumed.txt" <<SCRIPT
wait until text "Wave 1/3" visible within 8s
debug battle.collectors "$escaped"
expect text "Choose an ability" hidden
SCRIPT
timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/resumed.txt" >"$work/second.out" 2>&1 \
  || fail "the resumed run"
echo "resumed owning: $values"
