#!/usr/bin/env bash
# The memory of a long headless bot run: samples the game's resident set after each level the bot
# reports and prints it at levels 10, 100, 250, 500 and the last, with the growth since level 10
# (a headless run keeps bounded records, so it stays within a few MB however long it plays).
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
echo "exit $? after $n levels"
