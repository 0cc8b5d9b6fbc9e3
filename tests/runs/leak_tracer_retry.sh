#!/usr/bin/env bash
# Runs a windowed game under the sanitizers. LeakSanitizer's own tracer now and then dies with
# signal 11 while it checks for leaks at the exit of a run that loaded the GL driver, after the run
# itself passed. That is the tool failing, not the game: such a run is played again, twice at most,
# and when the tracer dies every time the test is reported skipped (77) rather than passed.
# Any other failure, or a leak, fails at once.
# usage: leak_tracer_retry.sh <command> [arguments...]
set -u
out="$(mktemp "${TMPDIR:-/tmp}/mossgate-leak-check-XXXXXX")"
trap 'rm -f "$out"' EXIT
for attempt in 1 2 3; do
  "$@" >"$out" 2>&1
  code=$?
  cat "$out"
  if ! grep -q '^Tracer caught signal' "$out" || ! grep -q 'LeakSanitizer has encountered a fatal error' "$out"; then
    exit "$code"
  fi
  echo "leak_tracer_retry: attempt $attempt: LeakSanitizer's tracer died at exit"
done
echo "leak_tracer_retry: the leak check could not run in three tries; skipped"
exit 77
