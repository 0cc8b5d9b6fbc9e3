#!/usr/bin/env bash
# A game killed right after the fail window credited the lose rewards (level 2, the countdown run
# out) starts in the menu with the rewards in once: no level state is offered to continue, none is
# resumed, and the loss is counted once.
# usage: fail_lose_credit_kill.sh <mossgate> <savedata>
set -u
game="$1"
tool="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-losecredit-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}
coins() {
  "$tool" decrypt "$work/data/datas/CurrenciesData.json" | python3 -c '
import json, sys
d = json.load(sys.stdin)
print(int(next(c["Value"]["Value"] for c in d["Currencies"] if c["Name"] == "coins")))'
}

# Level 1 won by the bot: the next start is level 2, from the menu.
"$game" --headless --seed 7 --autoplay-levels 1 --data-dir "$work/data" >/dev/null 2>&1 || fail "level 1"
before="$(coins)" || fail "no coins after level 1"
# The bot stopped at the talents tutorial's first step: passed, as a player who went through it.
printf '{"CompletedTutorials":[2]}' >"$work/data/datas/TutorialData.json"
cat >"$work/fall.txt" <<'SCRIPT'
wait until text "PLAY" visible within 10s
wait until object SystemPanelsRoot/SceneTransitionPanel absent within 3s
wait 1s
click path MenuCanvas/MainScreenPanel/PlayButton
wait until text "PAUSE" visible within 5s
wait 3s
debug battle.fail
wait until text "The wall has fallen" visible within 2s
wait 10s
SCRIPT
"$game" --headless --seed 7 --data-dir "$work/data" --kill-at fail.after-lose-credit --scenario "$work/fall.txt" \
  >"$work/first.out" 2>&1
[ $? -eq 137 ] || fail "fail.after-lose-credit was not reached"

cat >"$work/after.txt" <<SCRIPT
wait until text "PLAY" visible within 10s
wait 2s
expect text "Unfinished level" hidden
expect text "PAUSE" hidden
expect json datas/LevelProgressData.json CurrentStage == null
expect json datas/LevelEndData.json Outcome == 0
expect json datas/AppData.json LevelsGroupsPackDatas.main.LevelsGroupAttempts.Value == 2
expect json datas/GameData.json MainLevelsCompleted == 1
debug economy.balance coins $((before + 50))
SCRIPT
"$game" --headless --seed 7 --data-dir "$work/data" --scenario "$work/after.txt" >"$work/second.out" 2>&1 \
  || fail "the run after the kill"
echo "killed after the lose credit: the menu, the rewards in once ($before + 50 coins), nothing to resume"
