#!/usr/bin/env bash
# Kills the bot's battles with SIGKILL at random moments, again and again over one data folder,
# and checks each kill and the start that follows it:
# - lost / doubled: a level end found written on disk is completed by the next start to exactly
#   its targets (coins, won levels), and a win counted never comes without its coins;
# - split: the won levels equal the packs' completed groups;
# - stale: a level whose end was written keeps no saved stage for the next battle.
# usage: bench/kill_loop.sh <mossgate> <savedata> [kills (200)]
set -u
game="$1"
tool="$2"
kills="${3:-200}"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-kills-XXXXXX")"
trap 'rm -rf "$work"' EXIT
data="$work/data"
lost=0; doubled=0; split=0; stale=0; pending=0

# won levels, the packs' completed groups, coins, saved stage, and the record: outcome, its coins
# target, its won-levels target, whether it clears the stage.
state() {
  for s in AppData GameData CurrenciesData LevelProgressData LevelEndData; do
    "$tool" decrypt "$data/datas/$s.json" >"$work/$s.json" 2>/dev/null || echo '{}' >"$work/$s.json"
  done
  python3 - "$work" <<'PY'
import json, os, sys
w = sys.argv[1]
load = lambda n: json.load(open(os.path.join(w, n + ".json")))
app, game, cur, prog, end = load("AppData"), load("GameData"), load("CurrenciesData"), load("LevelProgressData"), load("LevelEndData")
packs = [p for p in app.get("LevelsGroupsPackDatas", {}).values() if p]
completed = sum(p["CompletedLevelsGroupsCount"]["Value"] for p in packs)
coins = next((c["Value"]["Value"] for c in cur.get("Currencies", []) if c.get("Name") == "coins"), 0)
stage = prog.get("CurrentStage")
target = next((b["Balance"] for b in end.get("Balances", []) if b.get("Type") == 100), "-")
won = end.get("LevelsCompleted")
print(game.get("MainLevelsCompleted", 0), completed, int(float(coins)), "none" if stage is None else stage,
      end.get("Outcome", 0), target if target == "-" else int(float(target)), "-" if won is None else won,
      int(bool(end.get("ClearProgress"))))
PY
}

"$game" --headless --seed 1 --autoplay-levels 1 --data-dir "$data" >/dev/null 2>&1
read -r won0 completed0 coins0 _ < <(state)
for i in $(seq 1 "$kills"); do
  "$game" --headless --seed "$i" --autoplay-levels 3 --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%02d' $(( RANDOM % 95 + 3 )))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  read -r wonK _ coinsK _ outcome target wonTarget clears < <(state)
  # The start after the kill completes what it interrupted.
  "$game" --headless --seed "$i" --frames 30 --data-dir "$data" >/dev/null 2>&1
  read -r won completed coins stage _ < <(state)
  [ "$won" = "$completed" ] || split=$((split + 1))
  if [ "$outcome" = 1 ] || [ "$outcome" = 2 ] || [ "$outcome" = 4 ]; then
    pending=$((pending + 1))
    if [ "$target" != "-" ]; then
      [ "$coins" -lt "$target" ] && lost=$((lost + 1))
      [ "$coins" -gt "$target" ] && doubled=$((doubled + 1))
    fi
    [ "$wonTarget" = "-" ] || [ "$won" = "$wonTarget" ] || lost=$((lost + 1))
    [ "$clears" = 1 ] && [ "$stage" != none ] && stale=$((stale + 1))
  else
    [ "$coins" = "$coinsK" ] || doubled=$((doubled + 1))
    [ "$won" = "$wonK" ] || doubled=$((doubled + 1))
  fi
  # A win counted comes with its coins.
  if [ "$won" -gt "$won0" ] && [ "$coins" -le "$coins0" ]; then lost=$((lost + 1)); fi
  won0=$won; coins0=$coins
done
echo "$kills kills: $pending found a level end written and not yet applied; lost $lost, doubled $doubled," \
     "split counters $split, stale stages $stale; won levels $won, coins $coins"
