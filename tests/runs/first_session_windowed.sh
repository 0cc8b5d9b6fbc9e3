#!/usr/bin/env bash
# The first session played twice, headless and in a window under SDL's offscreen driver (the SDK
# stand-ins answering from the script in both, so consent and the ad need no desktop face): both
# pass and their transcripts, step by step, are the same. The window's screenshots are kept in
# the folder given (every screen a new player meets).
# usage: first_session_windowed.sh <mossgate> <scenario> <screenshot folder>
set -u
game="$1"
script="$2"
shots="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-first-session-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/headless" "$shots"
steps() { grep -E '^ +[0-9]+ ' "$1"; }
env -u SDL_VIDEODRIVER "$game" --headless --scenario "$script" --screenshot-dir "$work/headless" >"$work/headless.out" 2>&1 \
  || { echo "FAIL: the headless run"; grep FAIL "$work/headless.out" | head -n 20; exit 1; }
SDL_VIDEODRIVER=offscreen "$game" --sdk.faces off --scenario "$script" --screenshot-dir "$shots" >"$work/window.out" 2>&1 \
  || { echo "FAIL: the windowed run"; grep FAIL "$work/window.out" | head -n 20; exit 1; }
if ! diff <(steps "$work/headless.out") <(steps "$work/window.out") >"$work/diff"; then
  echo "FAIL: the transcripts differ"
  head -n 40 "$work/diff"
  exit 1
fi
echo "the first session headless and windowed: $(steps "$work/window.out" | wc -l) steps alike"
