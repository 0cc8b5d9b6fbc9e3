#!/usr/bin/env bash
# A battle whose app is killed while a level-up window is open comes back with the same abilities,
# the saved experience and the level-up still owed, whose window opens again.
# usage: levelup_resume.sh <mossgate> <savedata> <scenario of the first run>
set -u
game="$1"
tool="$2"
first_script="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-levelup-XXXXXX")"
source "$(dirname "$0")/killed_run.sh"
run_until_killed 2400 "opened the second window"

# The collectors' answer as the first run printed it: "... debug battle.collectors ... ok  (VALUES)".
values=$(run_answer battle.collectors)
[ -n "$values" ] || fail "no collector values in the first run"
[ "$values" != "no abilities" ] || fail "the first run took no card"
cards=$(run_answer battle.cards)
[ -n "$cards" ] || fail "no cards in the first run"
"$tool" decrypt "$work/data/datas/LevelProgressData.json" >"$work/saved.json" 2>&1 || fail "$(cat "$work/saved.json")"
read -r stage level exp pending < <(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
e = d["ExperienceState"]
print(d["CurrentStage"], e["StageNumber"], e["ExpCount"], e["PendingLevelUps"])' "$work/saved.json") \
  || fail "saved state: $(cat "$work/saved.json")"
[ "$stage" = 1 ] || fail "saved stage $stage, not 1"
[ "$pending" = 1 ] || fail "saved $pending level-ups owed, not 1"

# The second start: the window again, over the same owned abilities, and the state saved again
# as it was.
escaped=${values//\\/\\\\}
escaped=${escaped//\"/\\\"}
cat >"$work/resumed.txt" <<SCRIPT
wait until text "Choose an ability" visible within 10s
expect text "Wave 2/3" visible
debug battle.collectors "$escaped"
debug battle.cards
expect json datas/LevelProgressData.json ExperienceState.StageNumber == $level
expect json datas/LevelProgressData.json ExperienceState.ExpCount == $exp
expect json datas/LevelProgressData.json ExperienceState.PendingLevelUps == 1
SCRIPT
timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/resumed.txt" >"$work/second.out" 2>&1 \
  || fail "the resumed run"
# The same cards as the killed run showed, not a new deal.
again=$(run_answer battle.cards second.out)
[ "$again" = "$cards" ] || fail "the restart deals \"$again\", the killed run showed \"$cards\""
echo "resumed with level $level ($exp) owed, the cards $cards again, and: $values"
