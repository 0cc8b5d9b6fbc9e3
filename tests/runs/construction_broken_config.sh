#!/usr/bin/env bash
# An unplayable construction config stops only the construction scene: opened with a location
# priced 0, the scene fails with its reason and the game goes on to the menu.
# usage: construction_broken_config.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-construction-config-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/run.out" ] && tail -n 40 "$work/run.out"
  exit 1
}

# The shipped content with the camp's first construction free.
mkdir -p "$work/src"
cp -r "$MOSSGATE_SOURCE_DIR/content" "$work/src/content"
config="$work/src/content/configs/meta_locations_config.json"
python3 - "$config" <<'PY' || fail "the config could not be broken"
import json, sys
path = sys.argv[1]
data = json.load(open(path))
data["_locationConfigs"][0]["ConstructionSettings"][0]["Price"] = 0
json.dump(data, open(path, "w"))
PY

printf '%s\n' 'wait until text "PLAY" visible within 10s' 'frames 10' >"$work/menu.txt"
MOSSGATE_SOURCE_DIR="$work/src" timeout 600 "$game" --headless --seed 1 --data-dir "$work/data" --open-scene MetaConstruction \
  --scenario "$work/menu.txt" >"$work/run.out" 2>&1 || fail "the run after the failed scene"
grep -q "Module MetaConstruction failed: The locations config is unplayable: location_1 construction_1 costs 0" "$work/run.out" \
  || fail "the scene's failure and its reason are not logged"
echo "a broken construction config: the scene fails with its reason, the menu follows"
