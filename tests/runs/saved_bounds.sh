#!/usr/bin/env bash
# Saved progress that is out of range, or a kept groups index that cannot give a level, never
# locks the battles: each is mended at the next start with a log line naming where it was, and the
# bot then plays its next battle to its end (past the main pack the hero without upgrades loses).
# Groups passed past the main pack read as the main pack done: the home screen says "Soon" and the
# bot's run ends there, short of its level (exit 1).
# usage: saved_bounds.sh <mossgate> <savedata>
set -u
game="$1"
tool="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-bounds-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# One won level makes the folder every case starts from.
timeout 600 "$game" --headless --seed 7 --autoplay-levels 1 --data-dir "$work/base" >"$work/base.out" 2>&1 \
  || { echo "FAIL: the first level: $(tail -n 5 "$work/base.out")"; exit 1; }

# usage: spoil SECTION 'python statement on d'
spoil() {
  "$tool" decrypt "$dir/datas/$1.json" >"$work/section.json" || return 1
  python3 -c "
import json, sys
d = json.load(open(sys.argv[1]))
main = d.get('LevelsGroupsPackDatas', {}).get('main')
loop = d.get('LevelsGroupsPackDatas', {}).get('loop')
$2
json.dump(d, open(sys.argv[1], 'w'))" "$work/section.json" || return 1
  "$tool" encrypt "$work/section.json" "$dir/datas/$1.json" >/dev/null
}

# usage: check NAME 'logged text' SECTION 'python statement on d' ...
check() {
  local name="$1" logged="$2"
  shift 2
  dir="$work/$(echo "$name" | tr -c 'a-z0-9' '_')"
  rm -rf "$dir"
  cp -r "$work/base" "$dir"
  rm -f "$dir/mossgate.lock"
  while [ $# -gt 0 ]; do
    case "$1" in
      AppData|GameData) spoil "$1" "$2" || fail "$name: could not spoil $1" ;;
      index) python3 -c "$2" "$dir/levels/main/main_levels_groups_info.json" || fail "$name: could not plant the index" ;;
    esac
    shift 2
  done
  timeout 600 "$game" --headless --seed 7 --autoplay-levels 1 --data-dir "$dir" >"$dir/run.out" 2>&1
  local code=$?
  if [ "${soon:-0}" -eq 1 ]; then
    [ "$code" -eq 1 ] || fail "$name: exit $code, not 1"
    grep -qx "no more levels: the home screen reads Soon" "$dir/run.out" || fail "$name: the run did not end at Soon"
  else
    [ "$code" -eq 0 ] || fail "$name: exit $code: $(grep -v 'Something wrong\|Inner message\|Default value' "$dir/run.out" | tail -n 5)"
    grep -Eq "^level [0-9]+ \(number [0-9]+\): (won|lost)," "$dir/run.out" || fail "$name: no battle was played to its end"
  fi
  grep -qF "$logged" "$dir/log.txt" || fail "$name: log.txt does not name $logged"
}

check "passed groups -7" "AppData.LevelsGroupsPackDatas[main].PassedLevelsGroups" \
  AppData "main['PassedLevelsGroups']['Value'] = -7"
soon=1 check "passed groups past the pack" "AppData.LevelsGroupsPackDatas[main].PassedLevelsGroups" \
  AppData "main['PassedLevelsGroups']['Value'] = 4000"
check "attempts 2^31-1" "AppData.LevelsGroupsPackDatas[main].LevelsGroupAttempts" \
  AppData "main['LevelsGroupAttempts']['Value'] = 2147483647"
check "a loop chain past the pack" "AppData.LevelsGroupsPackDatas[loop].RandomLevelsGroupsChain" \
  AppData "loop['RandomLevelsGroupsChain'] = [99, -1, 3]"
check "won levels -5" "GameData.MainLevelsCompleted" GameData "d['MainLevelsCompleted'] = -5"
check "won levels 2^31-1" "GameData.MainLevelsCompleted" GameData "d['MainLevelsCompleted'] = 2147483647"
check "won levels ahead of the packs" "GameData.MainLevelsCompleted" GameData "d['MainLevelsCompleted'] = 12"
check "a kept index with an empty group" "main_levels_groups_info.json" \
  index "import sys; open(sys.argv[1], 'w').write('{\"LevelsGroups\":[[],[\"6d3352ed\"]],\"Version\":\"9.0.0\"}')"
check "a kept index of no group" "main_levels_groups_info.json" \
  index "import sys; open(sys.argv[1], 'w').write('{\"LevelsGroups\":[],\"Version\":\"9.0.0\"}')"
check "a kept index of null" "main_levels_groups_info.json" \
  index "import sys; open(sys.argv[1], 'w').write('{\"LevelsGroups\":null,\"Version\":\"9.0.0\"}')"
check "a folder for the kept index" "main_levels_groups_info.json" \
  index "import os, sys; os.remove(sys.argv[1]); os.makedirs(sys.argv[1] + '/inside')"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "saved bounds runs: all passed"
