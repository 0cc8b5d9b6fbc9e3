#!/usr/bin/env bash
# A won level killed right after its rewards are paid (the window not shown yet), and one killed
# right after a watched ad's extra is paid: started again, each holds its rewards once, the next
# level is level 2 and no interrupted level is offered. The clock is fixed so that the level's
# rewards roll the same every run (coins 373, experience 447 on 150 and 0).
# usage: win_kills.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-winkills-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
start='clock set 2026-01-01T09:00:00Z
wait until text "PAUSE" visible within 8s
wait until object SystemPanelsRoot/ApplicationSplashPanel inactive within 3s
debug battle.win
'
printf '%s' "$start" >"$work/claim.txt"
printf '%swait until text "x 2" visible within 6s\nad next shown\nclick text "x 2"\nwait 10s\n' "$start" >"$work/double.txt"
# After the restart: the menu's next level, nothing to continue, the balances.
check() {
  printf 'wait until text "PLAY" visible within 10s\nexpect text "Level 2" visible\nexpect text "RETURN" hidden\nexpect debug economy.balance coins %s\nexpect debug economy.balance experience %s\nexpect json datas/GameData.json MainLevelsCompleted == 1\n' "$1" "$2" >"$work/check.txt"
}
# usage: kill <name> <script> <point> <coins> <experience>
kill_at() {
  local name="$1" script="$2" point="$3"
  mkdir -p "$work/$name"
  "$game" --headless --seed 1 --data-dir "$work/$name" --scenario "$script" --kill-at "$point" >"$work/$name.out" 2>&1
  [ $? -eq 137 ] || { echo "FAIL: $name: $point was not reached"; failures=$((failures + 1)); return; }
  check "$4" "$5"
  if ! "$game" --headless --seed 1 --data-dir "$work/$name" --scenario "$work/check.txt" >"$work/$name.check" 2>&1; then
    echo "FAIL: $name killed at $point:"; grep FAIL "$work/$name.check"; failures=$((failures + 1)); return
  fi
  echo "$name: killed at $point, the rewards are in once"
}
kill_at credit "$work/claim.txt" win.after-credit 523 447
kill_at extra "$work/double.txt" win.after-extra 1269 1341
[ "$failures" -eq 0 ] || exit 1
