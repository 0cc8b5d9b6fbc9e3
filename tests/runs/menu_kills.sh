#!/usr/bin/env bash
# A level dropped at the continue offer stays dropped: killed right after Close's clear was written,
# the next start offers nothing and the saved level is empty.
# usage: menu_kills.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-menu-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}

mkdir -p "$work/data"
cat >"$work/first.txt" <<'SCRIPT'
wait until text "PAUSE" visible within 8s
debug battle.win
wait until text "CLAIM" visible within 5s
click text "CLAIM"
wait until text "PLAY" visible within 5s
wait until object SystemPanelsRoot/SceneTransitionPanel absent within 2s
click path MenuCanvas/MainScreenPanel/PlayButton
wait until text "PAUSE" visible within 8s
wait 3s
expect json datas/LevelProgressData.json CurrentStage == 0
restart
wait until text "Unfinished level" visible within 8s
click text "CLOSE"
frames 10
SCRIPT
cat >"$work/second.txt" <<'SCRIPT'
wait until text "PLAY" visible within 8s
wait 1s
expect text "Unfinished level" hidden
expect json datas/LevelProgressData.json CurrentStage == null
expect text "Level 2" visible
SCRIPT
# In a subshell, so that the shell does not report the kill.
{ timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/first.txt" --kill-at menu.after-close >"$work/first.out" 2>&1; } 2>/dev/null
code=$?
[ "$code" = 137 ] || fail "the first run ended with $code, not killed (137)"
grep -q "killed at kill point menu.after-close" "$work/first.out" || fail "not killed at the kill point"
timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/second.txt" >"$work/second.out" 2>&1 \
  || fail "the run after the kill"
echo "menu kill runs: the dropped level stays dropped"
