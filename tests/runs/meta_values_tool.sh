#!/usr/bin/env bash
# The abilities tool reads a saved player as the battle does: after the meta values scenario (two
# gun grades, the first talent, a FireBall grade), `abilities --player` on the decrypted save shows
# the FireBall and the critical values the battle showed.
# usage: meta_values_tool.sh <mossgate> <savedata> <abilities> <scenario>
set -u
game="$1"
savedata="$2"
abilities="$3"
script="$4"
work="$(mktemp -d "${TMPDIR:-/tmp}/mossgate-meta-values-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

timeout 600 "$game" --headless --seed 1 --data-dir "$work/data" --scenario "$script" >"$work/run.out" 2>&1 \
  || fail "the scenario: $(grep -v ' ok ' "$work/run.out" | tail -n 20)"
"$savedata" decrypt "$work/data/datas/PlayerData.json" >"$work/player.json" 2>"$work/decrypt.err" || fail "decrypt: $(cat "$work/decrypt.err")"
"$abilities" --player "$work/player.json" --script "fireball 1" >"$work/tool.out" 2>&1 || fail "the tool: $(cat "$work/tool.out")"
for line in "talents 1/0" "fireball (grade 0): damage 48, near 18, radius 2, cooldown 7.5" "critical_damage (grade 0): critical_damage 0.55" \
  "critical_damage_chance (grade 0): chance 0.12"; do
  grep -qF "$line" "$work/tool.out" || fail "the tool does not show \"$line\": $(cat "$work/tool.out")"
done
echo "the abilities tool agrees with the battle on the saved player"
