#!/usr/bin/env bash
# A level made in the editor is played by the game: the editor's scenario saves a one-level pack,
# its hash is the one the game computes (sha256 over the file's bytes and its position "0"), the
# export writes it into a fresh data folder, and the bot wins it with its 6 kills. An export into
# a data folder that holds saved games is refused.
# usage: editor_level_plays.sh <level-editor> <mossgate> <scenario>
set -u
editor="$1"
game="$2"
script="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-editor-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Every step is bounded: a run that hangs fails here instead of holding the suite.
timeout 600 "$editor" --headless --data-dir "$work/editor" --scenario "$script" >"$work/scenario.out" 2>&1 \
  || fail "the editor's scenario failed: $(grep -v ' ok ' "$work/scenario.out" | tail -n 20)"
pack="$work/editor/packs/one"
hash="$( (cat "$pack/level_0.json"; printf 0) | sha256sum | cut -c1-8)"
grep -q "\"LevelsGroups\":\[\[\"$hash\"\]\]" "$pack/main_levels_groups_info.json" \
  || fail "the index does not hold $hash: $(cat "$pack/main_levels_groups_info.json")"

timeout 600 "$editor" --export "$pack" --to "$work/data" >"$work/export.out" 2>&1 \
  || fail "the export failed: $(cat "$work/export.out")"
[ -f "$work/data/levels/main/$hash.json" ] || fail "no levels/main/$hash.json: $(find "$work/data")"
grep -q "no pacing: a unit every 2 s" "$work/export.out" || fail "no pacing warning: $(cat "$work/export.out")"

timeout 600 "$game" --headless --data-dir "$work/data" --autoplay-levels 1 --seed 7 --battle-trace "$work/trace.jsonl" \
  >"$work/game.out" 2>&1 || fail "the game's run failed: $(tail -n 20 "$work/game.out")"
grep -q "level 1 (number 1): won" "$work/game.out" || fail "the bot did not win the level: $(grep 'level 1' "$work/game.out")"
last="$(tail -n 1 "$work/trace.jsonl")"
case "$last" in
  *'"kills":6,'*'"end":true'*) ;;
  *) fail "the battle did not end with 6 kills: $last" ;;
esac

# The played folder now holds saved games: a second export there is refused.
timeout 600 "$editor" --export "$pack" --to "$work/data" >"$work/again.out" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "an export over saved games exited $code"
grep -q "saved games" "$work/again.out" || fail "the refusal does not say why: $(cat "$work/again.out")"

[ "$failures" -eq 0 ] && echo "editor level plays: ok"
exit "$failures"
