#!/usr/bin/env bash
# The talents tutorial killed inside its purchase, between the talent's grant and the end of the
# purchase: the next start holds the talent once and paid once, records the tutorial at its check
# without showing it, and opens the talents tab.
# usage: talents_tutorial_kill.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-tutorial-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/killed_then.sh"

to_purchase='
wait until text "PAUSE" visible within 8s
debug battle.win
wait until text "CLAIM" visible within 5s
debug economy.set coins 0
click text "CLAIM"
wait until object UpgradeTreeTutorial/TapHandRoot/TapHand active within 8s
click path UpgradeTreeTutorial/TapHandRoot/TapHand
wait until object UpgradeTreeTutorial/TapHandRoot/TapHand active within 3s
click path UpgradeTreeTutorial/TapHandRoot/TapHand
wait until object UpgradeTreeTutorial/TapHandRoot/TapHand active within 3s
click path UpgradeTreeTutorial/TapHandRoot/TapHand
frames 10'
after='
wait until text "PLAY" visible within 8s
wait 1s
expect object UpgradeTreeTutorial absent
expect json datas/PlayerData.json DefaultTalentsProgress.Value == 1
expect json datas/CurrenciesData.json PendingGrant == null
debug economy.balance coins 0
wait until json datas/TutorialData.json CompletedTutorials.0 == 2 within 1s
expect object MenuCanvas/MenuTabsPanel/TalentsTab/Lock inactive'
killed_then wallet.after-grant "$to_purchase" "$after"
echo "the talents tutorial killed inside its purchase: the talent held and paid once, the tutorial recorded"
