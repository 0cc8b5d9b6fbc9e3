#!/usr/bin/env bash
# A game killed with the fail window open neither escapes the loss nor loses the revive: the next
# battle start (a new player's first start goes straight into it) shows the window again with its
# offer as it was, and leaving then counts the attempt and pays the lose rewards once.
# usage: fail_window_resume.sh <mossgate> <savedata> <scenario of the first run>
set -u
game="$1"
tool="$2"
first_script="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-failopen-XXXXXX")"
source "$(dirname "$0")/killed_run.sh"
run_until_killed 1200 "opened the fail window"

"$tool" decrypt "$work/data/datas/CurrenciesData.json" >"$work/wallet.json" 2>&1 || fail "$(cat "$work/wallet.json")"
coins=$(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
print(int(next(c["Value"]["Value"] for c in d["Currencies"] if c["Name"] == "coins")))' "$work/wallet.json") || fail "no coins"
cat >"$work/resumed.txt" <<SCRIPT
wait until text "The wall has fallen" visible within 10s
expect json datas/AppData.json LevelsGroupsPackDatas.main.LevelsGroupAttempts.Value == 1
expect text "REVIVE 15" visible
wait until text "CLAIM" visible within 7s
click text "CLAIM"
wait until text "PLAY" visible within 5s
expect json datas/AppData.json LevelsGroupsPackDatas.main.LevelsGroupAttempts.Value == 2
expect json datas/LevelProgressData.json CurrentStage == null
expect json datas/LevelEndData.json Outcome == 0
expect json datas/CurrenciesData.json Currencies.0.Value.Value == $((coins + 50))
SCRIPT
timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/resumed.txt" >"$work/second.out" 2>&1 \
  || { cat "$work/second.out" | tail -n 30; fail "the resumed run"; }
echo "the fail window came back; one attempt and the lose rewards once"
