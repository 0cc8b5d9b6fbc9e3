#!/usr/bin/env bash
# The game's data folder as a user meets it: a headless run without --data-dir writes nothing
# into the player's folder and lives on today's calendar; a second game on a folder in use is
# refused with a clear message and a non-zero exit.
# usage: data_folder.sh <mossgate> <savedata>
set -u
# The games run offline: their connectivity probes never leave the machine.
game="$1"
tool="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-runs-XXXXXX")"
first=""
cleanup() {
  if [ -n "$first" ]; then kill "$first" 2>/dev/null; wait "$first" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# 1. A plain headless run: a fresh temporary folder, named on start and gone at exit.
mkdir -p "$work/home"
HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$game" --net.offline true --headless --seed 1 --frames 30 >"$work/plain.out" 2>&1 \
  || fail "a plain headless run failed: $(cat "$work/plain.out")"
[ -z "$(ls -A "$work/home")" ] || fail "a plain headless run wrote into the home folder: $(find "$work/home")"
folder="$(sed -n 's/.*data folder \([^ ,]*mossgate-run-[A-Za-z0-9]*\).*/\1/p' "$work/plain.out" | head -n 1)"
[ -n "$folder" ] || fail "a plain headless run did not name its temporary folder: $(head -n 3 "$work/plain.out")"
[ -n "$folder" ] && [ -e "$folder" ] && fail "the temporary folder $folder is still there"

# 2. Its calendar is today's: the first start is stamped with the real date.
before="$(date -u +%Y-%m-%d)"
"$game" --net.offline true --headless --seed 1 --frames 30 --data-dir "$work/data" >"$work/dated.out" 2>&1 \
  || fail "a headless run on --data-dir failed: $(cat "$work/dated.out")"
after="$(date -u +%Y-%m-%d)"
"$tool" decrypt "$work/data/datas/AppData.json" >"$work/app.json" 2>&1 || fail "AppData.json: $(cat "$work/app.json")"
stamp="$(sed -n 's/.*"FirstOpen": *"\([0-9-]*\)T.*/\1/p' "$work/app.json")"
[ "$stamp" = "$before" ] || [ "$stamp" = "$after" ] || fail "FirstOpen is '$stamp', not today ($before)"

# 3. One game per data folder.
"$game" --net.offline true --headless --seed 1 --data-dir "$work/data" >"$work/first.out" 2>&1 &
first=$!
for _ in $(seq 1 100); do
  [ -s "$work/data/mossgate.lock" ] && grep -q "^$first\$" "$work/data/mossgate.lock" && break
  sleep 0.1
done
grep -q "^$first\$" "$work/data/mossgate.lock" 2>/dev/null || fail "the first game did not take the folder's lock"
"$game" --net.offline true --headless --seed 1 --frames 5 --data-dir "$work/data" >"$work/second.out" 2>"$work/second.err"
code=$?
[ "$code" -ne 0 ] || fail "a second game on a folder in use exited 0"
grep -q "is in use by another game (process $first)" "$work/second.err" \
  || fail "the second game did not say the folder is in use: $(cat "$work/second.err")"
kill -0 "$first" 2>/dev/null || fail "the first game did not survive the second one's start"
kill "$first"; wait "$first" 2>/dev/null; first=""
"$game" --net.offline true --headless --seed 1 --frames 5 --data-dir "$work/data" >"$work/third.out" 2>&1 \
  || fail "a game after the first one ended was refused: $(cat "$work/third.out")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "data folder runs: all passed"
