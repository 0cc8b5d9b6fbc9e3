#!/usr/bin/env bash
# A save killed inside its swap is settled by the editor's next Open: killed before the swap, the
# pack opens as it was; killed between the two renames, as it was saved; no staging is left.
# usage: editor_save_kills.sh <level-editor> <scenario that saves the pack "one">
set -u
editor="$1"
first="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-editor-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

timeout 600 "$editor" --headless --data-dir "$work/base" --scenario "$first" >"$work/first.out" 2>&1 \
  || { echo "FAIL: the first save: $(grep -v ' ok ' "$work/first.out" | tail -n 20)"; exit 1; }

# Opens "one" and saves it with its first entry's count 7.
cat >"$work/change.txt" <<'SCRIPT'
click path EditorCanvas/Toolbar/Folder
type "one"
key Return
click path EditorCanvas/Toolbar/OpenButton
click "Level_1"
click path EditorCanvas/Entries/Content/Entry1/Count
key Backspace
type "7"
key Return
click path EditorCanvas/Toolbar/SaveButton
frames 10
SCRIPT

for case in "editor.save.before-swap 4" "editor.save.mid-swap 7"; do
  read -r point count <<<"$case"
  data="$work/$point"
  cp -r "$work/base" "$data"
  { timeout 600 "$editor" --headless --data-dir "$data" --scenario "$work/change.txt" --kill-at "$point" >"$work/killed.out" 2>&1; } 2>/dev/null
  code=$?
  [ "$code" = 137 ] || { fail "$point: the save ended with $code, not killed (137)"; continue; }
  grep -q "killed at kill point $point" "$work/killed.out" || fail "$point: not killed at the kill point"
  cat >"$work/reopen.txt" <<SCRIPT
click path EditorCanvas/Toolbar/Folder
type "one"
key Return
click path EditorCanvas/Toolbar/OpenButton
expect text "Level_1"
expect json packs/one/level_0.json UnitSettings[0].Count == $count
expect json packs/one/level_0.json UnitSettings[1].Count == 2
SCRIPT
  timeout 600 "$editor" --headless --data-dir "$data" --scenario "$work/reopen.txt" >"$work/reopen.out" 2>&1 \
    || fail "$point: reopened: $(grep -v ' ok ' "$work/reopen.out" | tail -n 20)"
  left="$(find "$data/packs" -mindepth 1 -maxdepth 1 -name '.*')"
  [ -z "$left" ] || fail "$point: left behind: $left"
done

[ "$failures" -eq 0 ] && echo "editor save kills: ok"
exit "$failures"
