# Sourced by the kill runs: `fail` and `killed_then` over "$game" (the game) and "$work" (a
# scratch folder the caller made and removes).
fail() {
  echo "FAIL: $*"
  for f in first.out second.out; do [ -f "$work/$f" ] && { echo "--- $f"; tail -n 40 "$work/$f"; }; done
  exit 1
}

# usage: killed_then KILL_POINT FIRST_SCRIPT SECOND_SCRIPT (a point of "-" is armed by the first
# script itself, with its kill-at step)
# The first script is killed at the point; the second runs on the same data folder and must pass.
killed_then() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf '%s\n' "$2" >"$work/first.txt"
  printf '%s\n' "$3" >"$work/second.txt"
  # In a subshell, so that the shell does not report the kill.
  local armed=(--kill-at "$1")
  [ "$1" = - ] && armed=()
  { timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/first.txt" "${armed[@]}" >"$work/first.out" 2>&1; } 2>/dev/null
  code=$?
  [ "$code" = 137 ] || fail "$1: the first run ended with $code, not killed (137)"
  if [ "$1" = - ]; then
    grep -q "killed at kill point" "$work/first.out" || fail "$1: not killed at a kill point"
  else
    grep -q "killed at kill point $1" "$work/first.out" || fail "$1: not killed at the kill point"
  fi
  timeout 600 "$game" --headless --seed 3 --data-dir "$work/data" --scenario "$work/second.txt" >"$work/second.out" 2>&1 \
    || fail "$1: the run after the kill"
}
