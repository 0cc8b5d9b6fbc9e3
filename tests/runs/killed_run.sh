# Shared by the killed-run tests: sourced with game, work and first_script set. Starts the game on
# a scenario, waits until the scenario writes killed_here.txt into its data folder (or gives up after
# WAIT_TICKS x 0.05 s), then kills it with SIGKILL, as a phone's system would.
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}

# usage: run_until_killed TICKS "what the mark means"
run_until_killed() {
  mkdir -p "$work/data"
  "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$first_script" >"$work/first.out" 2>&1 &
  pid=$!
  for _ in $(seq 1 "$1"); do
    [ -f "$work/data/killed_here.txt" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the first run ended before the mark"
    sleep 0.05
  done
  [ -f "$work/data/killed_here.txt" ] || fail "the first run never $2"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=""
}

# usage: run_answer NAME [OUT]: the last answer a run printed for "debug NAME" (its "(...)"), from
# OUT (first.out unless named).
run_answer() {
  grep "debug $1" "$work/${2:-first.out}" | sed -n "s/.*debug $1  (\(.*\))\$/\1/p" | tail -n 1
}
