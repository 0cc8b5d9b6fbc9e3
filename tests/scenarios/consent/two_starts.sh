#!/bin/bash
# Two starts of the game over one data folder: two_starts.sh MOSSGATE FIRST SECOND
set -euo pipefail
game=$1; first=$2; second=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$game" --headless --seed 1 --data-dir "$folder" --scenario "$first"
"$game" --headless --seed 1 --data-dir "$folder" --scenario "$second"
