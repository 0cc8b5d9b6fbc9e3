#!/usr/bin/env bash
# Kills in the meta-construction host lose nothing and spend nothing twice: killed right after a
# point was spent mid-hold, the next start holds every awarded point (unspent or in the camp);
# killed as the camp was completed, the frame's writes went together (the camp one point short,
# that point unspent); a saved camp with every construction full opens at the mill.
# usage: construction_kill.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-construction-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}
run() {
  timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --open-scene MetaConstruction "$@"
}

# usage: killed_then KILL_POINT FIRST_SCRIPT SECOND_SCRIPT
killed_then() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf '%s\n' "$2" >"$work/first.txt"
  printf '%s\n' "$3" >"$work/second.txt"
  # In a subshell, so that the shell does not report the kill.
  { run --scenario "$work/first.txt" --kill-at "$1" >"$work/first.out" 2>&1; } 2>/dev/null
  code=$?
  [ "$code" = 137 ] || fail "$1: the first run ended with $code, not killed (137)"
  grep -q "killed at kill point $1" "$work/first.out" || fail "$1: not killed at the kill point"
  run --scenario "$work/second.txt" >"$work/second.out" 2>&1 || fail "$1: the run after the kill"
}

killed_then construction.after-spend '
wait until text "Camp" visible within 8s
wait until object SystemPanelsRoot/ApplicationSplashPanel inactive within 3s
debug construction.points 12
hold path MetaCanvas/BottomBar/BuildButton for 2s' '
wait until text "Camp" visible within 8s
debug construction.expect location location_1
debug construction.expect total 12
debug construction.expect negative 0'

killed_then construction.after-location '
wait until text "Camp" visible within 8s
wait until object SystemPanelsRoot/ApplicationSplashPanel inactive within 3s
debug construction.points 25
hold path MetaCanvas/BottomBar/BuildButton for 3s' '
wait until text "Camp" visible within 8s
debug construction.expect location location_1
debug construction.expect current construction_2
debug construction.expect fullness 14
debug construction.expect points 1
expect text "1" visible'

# Every camp construction full, the location not moved on (a price lowered since): the mill.
rm -rf "$work/data" && mkdir -p "$work/data/datas"
printf '%s' '{"CurrentLocation":{"Item1":1,"Item2":[{"ConstructionType":1,"Fullness":10},{"ConstructionType":2,"Fullness":15}]},"CompletedLocations":[],"LocationRepeatChain":[],"RepeatModeEnabled":false,"BuildingPoints":{"Value":4}}' \
  >"$work/data/datas/LocationsData.json"
printf '%s\n' '
wait until text "Mill" visible within 8s
debug construction.expect location location_2
debug construction.expect completed 1
debug construction.expect points 4
expect log containing "the location is completed"' >"$work/second.txt"
run --scenario "$work/second.txt" >"$work/second.out" 2>&1 || fail "a full camp does not open at the mill"
echo "killed after a spend and at a location's end: nothing lost, nothing spent twice; a full camp opens at the mill"
