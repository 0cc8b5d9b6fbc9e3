#!/usr/bin/env bash
# Kills inside the character tab's purchases lose nothing: a gun grade bought in its popup and
# killed between its payment and its grade, or after its grade, restarts with the grade held and
# paid once; a reset killed at the same points restarts with the progress gone and the refund
# credited exactly once.
# usage: equipment_kills.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-equipment-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/killed_then.sh"

# The first win (the talents and hero tabs' tutorials recorded, as a player who passed it would have it), then
# the rusty rifle's popup in the guns window.
to_popup='
wait until text "PAUSE" visible within 8s
debug tutorial.record UpgradeTreeTutorial
debug tutorial.record UpgradeGunTutorial
debug battle.win
wait until text "CLAIM" visible within 5s
click text "CLAIM"
wait until text "PLAY" visible within 5s
wait until object SystemPanelsRoot/SceneTransitionPanel absent within 2s'
open_popup='
click text "Hero"
wait until text "Scout" visible within 2s
click text "Guns"
wait until text "Rusty rifle" visible within 2s
frames 2
click text "ENHANCE"
wait until text "LEVEL UP" visible within 2s
wait 0.5s'
after_restart='
wait until text "PLAY" visible within 8s
expect json datas/CurrenciesData.json PendingGrant == null'

for point in wallet.after-debit wallet.after-grant; do
  killed_then "$point" "$to_popup
debug economy.set coins 1000
$open_popup
click text \"LEVEL UP\"
frames 10" "$after_restart
debug economy.progress gun gun_01 0
debug economy.balance coins 750"

  killed_then "$point" "$to_popup
debug meta.progress gun gun_01 1
debug economy.set coins 900
$open_popup
click text \"RESET\"
wait until text \"CANCEL\" visible within 2s
wait 0.5s
click text \"OK\"
frames 10" "$after_restart
debug economy.progress gun gun_01 -1
debug economy.balance coins 1500"
done
echo "killed inside a grade purchase and a reset from the popup: nothing lost, nothing paid or refunded twice"
