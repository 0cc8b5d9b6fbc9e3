#!/usr/bin/env bash
# A game whose content is missing stops at its start with the missing file's name and a non-zero
# exit, rather than keep the splash up (and a headless run spinning) for ever.
# usage: missing_content.sh <mossgate>
set -u
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-runs-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A content tree with its resources folder and no configs.
mkdir -p "$work/tree/content/resources"
for run in "--autoplay-levels 1" "--frames 100000000"; do
  # shellcheck disable=SC2086
  MOSSGATE_SOURCE_DIR="$work/tree" timeout 120 "$game" --net.offline true --headless --seed 1 $run >"$work/out" 2>&1
  status=$?
  [ "$status" -eq 1 ] || fail "$run: exit $status, not 1: $(tail -n 3 "$work/out")"
  grep -q 'Exit: the start failed: .*content/configs/[a-z_]*\.json: the config file is missing' "$work/out" \
    || fail "$run: the last line does not name the missing file: $(tail -n 2 "$work/out")"
done

[ "$failures" -eq 0 ] && echo "missing content: ok"
exit $((failures > 0))
