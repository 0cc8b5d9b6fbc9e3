#!/usr/bin/env bash
# Kills at the economy's kill points lose nothing: a play killed right after its energy was spent
# restarts at 4/5 without a refill; a gun grade killed between its payment and its grade, or
# between its grade and the end of the purchase, restarts with the grade held and paid once; a
# store pack killed after its credit is confirmed at the next start and paid once.
# usage: economy_kills.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-economy-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/killed_then.sh"

killed_then energy.after-spend '
wait until text "PAUSE" visible within 8s
debug battle.win
wait until text "CLAIM" visible within 5s
click text "CLAIM"
wait until text "PLAY" visible within 5s
wait until object SystemPanelsRoot/SceneTransitionPanel absent within 2s
click path MenuCanvas/MainScreenPanel/PlayButton
frames 10' '
wait until text "PLAY" visible within 8s
wait 1s
expect text "4/5" visible
debug economy.balance energy 4'

for point in wallet.after-debit wallet.after-grant; do
  killed_then "$point" '
wait until text "PAUSE" visible within 8s
debug economy.set coins 1000
debug economy.buy gun gun_01
frames 10' '
wait until text "PAUSE" visible within 8s
debug economy.progress gun gun_01 0
debug economy.balance coins 750
expect json datas/CurrenciesData.json PendingGrant == null'
done
# A store pack killed right after its credit was written: the restarted game finds the
# transaction still unconfirmed, confirms it and credits nothing twice.
killed_then purchase.after-credit '
store pending pack_1
wait 3s' '
wait 2s
expect sdk store.confirm product=pack_1
expect json sdk/store.json unconfirmed.0 absent
debug economy.balance coins 8150
debug economy.balance diamonds 140
debug purchase.expect_bought 1 pack_1'
# A FireBall grade bought through the support window's purchase, killed after its payment or
# after its grade: restarted, the grade is held once and paid once.
for point in wallet.after-debit wallet.after-grant; do
  killed_then "$point" '
wait until text "PAUSE" visible within 8s
debug economy.set coins 1000
debug economy.buy support fireball
frames 10' '
wait until text "PAUSE" visible within 8s
expect json datas/PlayerData.json SupportAbilityProgress.fireball == 0
debug economy.balance coins 600
expect json datas/CurrenciesData.json PendingGrant == null'
done

# A won level's frame writes the player level before the wallet that pays its experience: killed
# between the two, the restarted game's level matches its wallet again.
killed_then - '
wait until text "PAUSE" visible within 8s
kill-at data.after-write.PlayerData
debug battle.win
frames 10' '
wait until text "PLAY" visible within 8s
frames 5
debug economy.balance player_experience 110
expect json datas/PlayerData.json PlayerExperienceState.Value.StageNumber == 1
expect json datas/PlayerData.json PlayerExperienceState.Value.ExpCount == 110'
grep -q "killed at kill point data.after-write.PlayerData" "$work/first.out" || fail "not killed between the player level and the wallet"
echo "killed after the spend, inside a purchase and between a win's writes: nothing lost, nothing paid twice"
