#!/usr/bin/env bash
# A process killed at a kill point right after a frame that saved a section three times finds,
# on its next start, the section with all three changes: the frame's one write reached the disk.
# usage: kill_point.sh <mossgate> <first-run scenario>
set -u
game="$1"
first_script="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}
mkdir -p "$work/data"

timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$first_script" \
  --kill-at core.after-save-frame >"$work/first.out" 2>&1
code=$?
[ "$code" = 137 ] || fail "the first run ended with $code, not killed (137)"
grep -q "killed at kill point core.after-save-frame" "$work/first.out" || fail "not killed at the kill point"
# Without the option the same point passes: a run that is not killed.
cat >"$work/second.txt" <<SCRIPT
expect json datas/AppData.json RewardedAdCount.Value == 3
expect json datas/AppData.json Session.Value == 1
debug core.save_in_frame 1
frames 3
expect json datas/AppData.json RewardedAdCount.Value == 4
SCRIPT
timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/second.txt" >"$work/second.out" 2>&1 \
  || fail "the second run"
echo "killed after the frame; its three saves survived"
