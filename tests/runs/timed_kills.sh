#!/usr/bin/env bash
# A daily claim killed right after it was written (before its reward is published) is kept: the
# restarted game shows the day claimed and refuses a second claim that day.
# usage: timed_kills.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-timed-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}
mkdir -p "$work/data"
cat >"$work/first.txt" <<'SCRIPT'
scene TimedRewards
wait until text "Время синхронизировано" visible within 15s
wait 1.5s
debug timed.daily.claim
frames 10
SCRIPT
cat >"$work/second.txt" <<'SCRIPT'
scene TimedRewards
wait until text "Время синхронизировано" visible within 15s
wait 1.5s
expect pref DailyRewardDataV2.currentStreak == 1
expect pref DailyRewardDataV2.claimedDays.0 == 1
expect text "Награда получена" visible
debug timed.daily.claim
expect log "Cannot claim reward: either already claimed today or time not validated"
wait 1s
expect pref DailyRewardDataV2.currentStreak == 1
expect pref DailyRewardDataV2.claimedDays.1 absent
SCRIPT
# In a subshell, so that the shell does not report the kill.
{ timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/first.txt" --kill-at timed.after-claim >"$work/first.out" 2>&1; } 2>/dev/null
code=$?
[ "$code" = 137 ] || fail "the first run ended with $code, not killed (137)"
grep -q "killed at kill point timed.after-claim" "$work/first.out" || fail "not killed at the kill point"
grep -q "Daily reward claimed" "$work/first.out" && fail "the reward was published before the kill"
timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/second.txt" >"$work/second.out" 2>&1 \
  || fail "the run after the kill"
echo "a claim killed after its write: kept, and not taken twice"
