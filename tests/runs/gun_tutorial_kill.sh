#!/usr/bin/env bash
# The gun tutorial killed inside its purchase, between the grade's grant and the end of the
# purchase: the next start holds the grade once and paid once, records the tutorial at its check
# without showing it, and opens the hero tab.
# usage: gun_tutorial_kill.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-gun-tutorial-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/killed_then.sh"

# Levels 1 and 2 won at once (the talents tutorial recorded as passed), every coin spent before
# the menu at level 3: the tutorial tops the coins up to the grade's price. The kill point is armed
# just before the level-up, so that no earlier grant passes it.
to_purchase='
wait until text "PAUSE" visible within 8s
debug tutorial.record UpgradeTreeTutorial
debug battle.win
wait until text "CLAIM" visible within 5s
click text "CLAIM"
wait until text "PLAY" visible within 5s
wait until object SystemPanelsRoot/SceneTransitionPanel absent within 2s
wait 0.5s
click text "PLAY"
wait until text "PAUSE" visible within 8s
debug battle.win
wait until text "CLAIM" visible within 5s
debug economy.set coins 0
click text "CLAIM"
wait until object UpgradeGunTutorial/TapHandRoot/TapHand active within 8s
expect debug economy.balance coins 250
click path UpgradeGunTutorial/TapHandRoot/TapHand
wait until object UpgradeGunTutorial/TapHandRoot/TapHand active within 3s
click path UpgradeGunTutorial/TapHandRoot/TapHand
wait until event analytics/first.jsonl upgrade_gun_tutorial_gun_screen_open within 3s
wait until object UpgradeGunTutorial/TapHandRoot/TapHand active within 1s
click path UpgradeGunTutorial/TapHandRoot/TapHand
wait until event analytics/first.jsonl upgrade_gun_tutorial_popup_open within 3s
wait until text "LEVEL UP" visible within 2s
wait 0.5s
kill-at wallet.after-grant
click path UpgradeGunTutorial/TapHandRoot/TapHand
frames 10'
after='
wait until text "PLAY" visible within 8s
wait 1s
expect object UpgradeGunTutorial absent
expect json datas/PlayerData.json GunsProgress.gun_01 == 0
expect json datas/CurrenciesData.json PendingGrant == null
expect debug economy.balance coins 0
expect json datas/TutorialData.json CompletedTutorials.0 == 2
wait until json datas/TutorialData.json CompletedTutorials.1 == 4 within 1s
debug analytics.expect_count analytics/first.jsonl upgrade_gun_tutorial_start 1
debug analytics.expect_count analytics/first.jsonl upgrade_gun_tutorial_completed 0
expect object MenuCanvas/MenuTabsPanel/HeroTab/Lock inactive
click text "Hero"
wait until event analytics/first.jsonl character_screen_open within 2s'
killed_then - "$to_purchase" "$after"
echo "the gun tutorial killed inside its purchase: the grade held and paid once, the tutorial recorded"
