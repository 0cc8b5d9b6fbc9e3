#!/usr/bin/env bash
# The files the game writes in place never lead out of its data folder: a lock, a log and an SDK
# record that are links to a file outside (or a second name of it) are moved aside, named in the
# log, and the outside file stays as it was; a record folder that is a link gets nothing.
# usage: links.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-links-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/outside/records" "$work/data/sdk"
printf 'root:x:0:0:root:/root:/bin/bash\n' >"$work/outside/passwd"
printf 'kept\n' >"$work/outside/log"
cp "$work/outside/passwd" "$work/outside/passwd.before"
ln -s "$work/outside/passwd" "$work/data/mossgate.lock"
ln "$work/outside/log" "$work/data/log.txt"
ln -s "$work/outside/passwd" "$work/data/sdk/calls.jsonl"
ln -s "$work/outside/records" "$work/data/analytics"

"$game" --headless --seed 1 --frames 120 --data-dir "$work/data" >"$work/run.out" 2>&1 \
  || fail "the run over planted links failed: $(tail -n 20 "$work/run.out")"
cmp -s "$work/outside/passwd" "$work/outside/passwd.before" || fail "the link's target was changed: $(cat "$work/outside/passwd")"
[ "$(cat "$work/outside/log")" = "kept" ] || fail "the log's other name was written to"
[ -z "$(ls -A "$work/outside/records")" ] || fail "the analytics records went through the folder link: $(ls "$work/outside/records")"
for planted in mossgate.lock log.txt sdk/calls.jsonl; do
  grep -q "Refused to write through '$work/data/$planted'" "$work/run.out" || fail "no line names the planted $planted"
  ls "$work/data/$planted".bad-* >/dev/null 2>&1 || fail "the planted $planted was not moved aside"
  [ -f "$work/data/$planted" ] && [ ! -L "$work/data/$planted" ] || fail "the game's own $planted is not a plain file"
done
grep -q "Refused to write '$work/data/analytics/" "$work/run.out" || fail "the analytics folder link was not named"
grep -q '"event"\|"call"\|{' "$work/data/sdk/calls.jsonl" || fail "the SDK record was not written in the folder: $(head -c 200 "$work/data/sdk/calls.jsonl")"
[ -s "$work/data/log.txt" ] || fail "the game's log is empty"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "links runs: all passed"
