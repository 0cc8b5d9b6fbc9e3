#!/usr/bin/env bash
# A win, and a fail left from its window, killed at each write of its level end, then started
# again and played one level more, leave the same won levels, pack counters, attempts, level state
# and balances as without a kill. (A kill with the fail window open: fail_window_resume.sh.)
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
# One outcome's end killed at each of its points: the next start completes it and plays one more
# level, and everything (the next level's result line too) is as after the same two runs without a
# kill. usage: points <name> <folder the level starts from> <point>...
points() {
  local name="$1" from="$2"
  shift 2
  cp -r "$from" "$work/$name-ref"
  "$game" --headless --seed 7 --autoplay-levels 1 --data-dir "$work/$name-ref" >/dev/null 2>&1
  local next ref got
  next="$("$game" --headless --seed 7 --autoplay-levels 1 --data-dir "$work/$name-ref" 2>/dev/null)"
  ref="$(snap "$work/$name-ref") $next"
  for point in "$@"; do
    cp -r "$from" "$work/$name-$point"
    "$game" --headless --seed 7 --autoplay-levels 1 --kill-at "$point" --data-dir "$work/$name-$point" >/dev/null 2>&1
    [ $? -eq 137 ] || { echo "FAIL: $name: $point was not reached"; failures=$((failures + 1)); continue; }
    next="$("$game" --headless --seed 7 --autoplay-levels 1 --data-dir "$work/$name-$point" 2>/dev/null)"
    got="$(snap "$work/$name-$point") $next"
    [ "$got" = "$ref" ] || { echo "FAIL: $name killed at $point: $got, not $ref"; failures=$((failures + 1)); }
  done
  echo "$name: every point as without a kill ($ref)"
}

# A new player's first level is won; with seed 7 the bot wins levels 1 to 10 and loses the 11th.
mkdir -p "$work/new"
points win "$work/new" level-end.recorded level-end.levels level-end.pack level-end.progress level-end.wallet level-end.cleared
"$game" --headless --seed 7 --autoplay-levels 10 --data-dir "$work/ten" >/dev/null 2>&1
points fail "$work/ten" level-end.recorded level-end.pack level-end.progress level-end.wallet level-end.cleared
[ "$failures" -eq 0 ] || exit 1
