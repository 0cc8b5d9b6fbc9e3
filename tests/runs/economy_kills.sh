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
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}

# usage: killed_then KILL_POINT FIRST_SCRIPT SECOND_SCRIPT (a point of "-" is armed by the first
# script itself, with its kill-at step)
killed_then() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf '%s\n' "$2" >"$work/first.txt"
  printf '%s\n' "$3" >"$work/second.txt"
  # In a subshell, so that the shell does not report the kill.
  local armed=(--kill-at "$1")
  [ "$1" = - ] && armed=()
  { timeout 120 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/first.txt" "${armed[@]}" >"$work/first.out" 2>&1; } 2>/dev/null
  code=$?
  [ "$code" = 137 ] || fail "$1: the first run ended with $code, not killed (137)"
  grep -q "killed at kill point" "$work/first.out" || fail "$1: not killed at a kill point"
  timeout 120 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/second.txt" >"$work/second.out" 2>&1 \
    || fail "$1: the run after the kill"
}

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
