#!/usr/bin/env bash
# A win killed at each write of its level end, then started again, leaves the same won levels,
# pack counters, level state and balances as a win without a kill.
# usage: level_end_kills.sh <mossgate> <savedata>
set -u
game="$1"
tool="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-levelend-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
snap() {
  python3 - "$1" "$tool" <<'PY'
import json, subprocess, sys
folder, tool = sys.argv[1], sys.argv[2]
load = lambda n: json.loads(subprocess.run([tool, "decrypt", folder + "/datas/" + n + ".json"], capture_output=True, text=True).stdout or "{}")
app, game, cur, prog, end = load("AppData"), load("GameData"), load("CurrenciesData"), load("LevelProgressData"), load("LevelEndData")
main = app["LevelsGroupsPackDatas"]["main"]
balances = {c["Name"]: c["Value"]["Value"] for c in cur["Currencies"]}
print(game["MainLevelsCompleted"], main["PassedLevelsGroups"]["Value"], main["CompletedLevelsGroupsCount"]["Value"],
      main["LevelsGroupAttempts"]["Value"], prog.get("CurrentStage"), end.get("Outcome"), sorted(balances.items()))
PY
}
"$game" --headless --seed 7 --autoplay-levels 1 --data-dir "$work/ref" >/dev/null 2>&1
"$game" --headless --seed 7 --frames 30 --data-dir "$work/ref" >/dev/null 2>&1
ref="$(snap "$work/ref")"
for point in level-end.recorded level-end.levels level-end.pack level-end.progress level-end.wallet level-end.cleared; do
  "$game" --headless --seed 7 --autoplay-levels 1 --kill-at "$point" --data-dir "$work/$point" >/dev/null 2>&1
  [ $? -eq 137 ] || { echo "FAIL: $point was not reached"; failures=$((failures + 1)); continue; }
  "$game" --headless --seed 7 --frames 30 --data-dir "$work/$point" >/dev/null 2>&1
  got="$(snap "$work/$point")"
  [ "$got" = "$ref" ] || { echo "FAIL: killed at $point: $got, not $ref"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
echo "level end kills: every point as without a kill ($ref)"
