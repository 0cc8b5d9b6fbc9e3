#!/usr/bin/env bash
# A battle whose app is killed while a level-up window is open comes back with the same abilities,
# the saved experience and the level-up still owed, whose window opens again.
# usage: levelup_resume.sh <mossgate> <savedata> <scenario of the first run>
set -u
game="$1"
tool="$2"
first_script="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-levelup-XXXXXX")"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}

mkdir -p "$work/data"
"$game" --headless --seed 3 --data-dir "$work/data" --scenario "$first_script" >"$work/first.out" 2>&1 &
pid=$!
for _ in $(seq 1 2400); do
  [ -f "$work/data/killed_here.txt" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the first run ended before the mark"
  sleep 0.05
done
[ -f "$work/data/killed_here.txt" ] || fail "the first run never opened the second window"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=""

# The collectors' answer as the first run printed it: "... debug battle.collectors ... ok  (VALUES)".
values=$(grep 'debug battle.collectors' "$work/first.out" | sed -n 's/.*debug battle.collectors  (\(.*\))$/\1/p' | tail -n 1)
[ -n "$values" ] || fail "no collector values in the first run"
[ "$values" != "no abilities" ] || fail "the first run took no card"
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
expect json datas/LevelProgressData.json ExperienceState.StageNumber == $level
expect json datas/LevelProgressData.json ExperienceState.ExpCount == $exp
expect json datas/LevelProgressData.json ExperienceState.PendingLevelUps == 1
SCRIPT
timeout 120 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/resumed.txt" >"$work/second.out" 2>&1 \
  || fail "the resumed run"
echo "resumed with level $level ($exp) owed and: $values"
