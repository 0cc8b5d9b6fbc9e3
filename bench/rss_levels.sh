#!/usr/bin/env bash
# The memory of a long headless bot run: samples the game's resident set after each level the bot
# reports and prints it at levels 10, 100, 250, 500 and the last, with the growth since level 10.
# A headless run keeps bounded records and every battle's windows go with the battle, so it stays
# within 5 MB of its tenth level however long it plays; the last line says whether it did (exit 1
# when not). Run from the source folder (the game reads content/ there).
# usage: bench/rss_levels.sh <mossgate> [levels (1000)] [seed (7)]
set -u
game="$1"
levels="${2:-1000}"
seed="${3:-7}"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-rss-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkfifo "$work/lines"
"$game" --headless --seed "$seed" --autoplay-levels "$levels" --data-dir "$work/data" >"$work/lines" 2>"$work/err" &
pid=$!
n=0
at10=""
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }
while IFS= read -r line; do
  case "$line" in
    level\ *) ;;
    *) continue ;;
  esac
  n=$((n + 1))
  kb="$(rss)"
  [ -n "$kb" ] || break
  [ "$n" -eq 10 ] && at10="$kb"
  case "$n" in
    1 | 10 | 100 | 250 | 500 | 750 | "$levels")
      awk -v n="$n" -v kb="$kb" -v base="$at10" 'BEGIN {
        if (base == "") printf "level %5d: RSS %7.1f MB\n", n, kb / 1024
        else printf "level %5d: RSS %7.1f MB (%+.1f MB since level 10)\n", n, kb / 1024, (kb - base) / 1024 }' 
      ;;
  esac
done <"$work/lines"
wait "$pid"
code=$?
echo "exit $code after $n levels"
[ -n "$at10" ] && [ -n "${kb:-}" ] || exit 1
awk -v kb="$kb" -v base="$at10" 'BEGIN {
  growth = (kb - base) / 1024
  printf "growth since level 10: %+.1f MB (goal: within 5 MB): %s\n", growth, growth <= 5 ? "met" : "missed"
  exit growth <= 5 ? 0 : 1 }' || exit 1
exit "$code"
