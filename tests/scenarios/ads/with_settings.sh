#!/bin/bash
# A scenario over a data folder whose settings.json holds the given settings:
# with_settings.sh MOSSGATE '{"sdk.ads.load": "hang"}' SCENARIO
set -euo pipefail
game=$1; settings=$2; scenario=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
printf '%s\n' "$settings" >"$folder/settings.json"
"$game" --headless --seed 1 --data-dir "$folder" --scenario "$scenario"
