#!/usr/bin/env bash
# A talent bought through the talents tab and killed between its payment and its grant, or
# between its grant and the end of the purchase, restarts with the talent held once and paid once.
# usage: talents_kills.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-talents-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}

# The talents tab is locked until its tutorial is recorded: recorded as a player who passed it.
cat >"$work/first.txt" <<'SCRIPT'
wait until text "PAUSE" visible within 8s
debug tutorial.record UpgradeTreeTutorial
debug battle.win
wait until text "CLAIM" visible within 5s
click text "CLAIM"
wait until text "PLAY" visible within 5s
wait until object SystemPanelsRoot/SceneTransitionPanel absent within 2s
debug economy.set coins 1000
click text "Talents"
wait 0.5s
click 540,1145
wait until text "BUY" visible within 2s
click text "BUY"
frames 10
SCRIPT
cat >"$work/second.txt" <<'SCRIPT'
wait until text "PLAY" visible within 8s
expect json datas/PlayerData.json DefaultTalentsProgress.Value == 1
expect json datas/CurrenciesData.json PendingGrant == null
debug economy.balance coins 700
debug meta.values "gun damage 12"
SCRIPT

for point in wallet.after-debit wallet.after-grant; do
  rm -rf "$work/data" && mkdir -p "$work/data"
  # In a subshell, so that the shell does not report the kill.
  { timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/first.txt" --kill-at "$point" >"$work/first.out" 2>&1; } 2>/dev/null
  code=$?
  [ "$code" = 137 ] || fail "$point: the first run ended with $code, not killed (137)"
  grep -q "killed at kill point $point" "$work/first.out" || fail "$point: not killed at the kill point"
  timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/second.txt" >"$work/second.out" 2>&1 \
    || fail "$point: the run after the kill"
done
echo "a talent killed inside its purchase: held once, paid once"
