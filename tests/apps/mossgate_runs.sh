#!/usr/bin/env bash
# tests/apps/mossgate_runs.sh CASE MOSSGATE SAVEDATA: runs of the game binary where the exit code
# and what is left on disk matter. Each case works in a fresh folder of its own.
set -uo pipefail
case_name="$1"
game="$2"
savedata="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir data

fail() {
  echo "FAIL: $*"
  for f in out err; do [[ -f "$work/$f" ]] && { echo "--- $f"; cat "$work/$f"; }; done
  exit 1
}

# Runs the game with a time limit; sets $code. A played level takes about 15 s of one core, so the
# limit leaves room for a machine busy with parallel builds and tests.
# A whole level under the sanitizers on a loaded machine takes minutes: the bound only catches a hang.
run() {
  timeout 600 "$game" "$@" >out 2>err
  code=$?
}

expect_code() { [[ "$code" == "$1" ]] || fail "exit code $code, not $1"; }
expect_in() { grep -qF -- "$2" "$1" || fail "$1 does not say: $2"; }

# Waits until the file holds the text (a running game says it has started).
wait_for() {
  for _ in $(seq 1 200); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "$1 never said: $2"
}

case "$case_name" in
  unknown_option)
    run --frame 100 --data-dir data
    expect_code 2
    expect_in err "unknown option --frame (did you mean --frames?)"
    [[ ! -s out ]] || fail "something ran"
    run --headless=maybe --data-dir data
    expect_code 2
    expect_in err "--headless takes true/false, yes/no, on/off or 1/0"
    run --headless --frames 4294967301 --data-dir data
    expect_code 2
    expect_in err "from 0 to 2147483647"
    ;;

  help)
    for flag in --help -h; do
      run "$flag"
      expect_code 0
      expect_in out "usage: mossgate"
      expect_in out "--screenshot-dir DIR"
    done
    ;;

  headless_start)
    # SDL2 and SDL_ttf (some fifty libraries with what they need) are opened when first needed: a
    # headless start that draws and measures nothing loads none of them, a screenshot loads both.
    echo '{"net.offline": true}' >data/settings.json
    LD_DEBUG=files run --headless --frames 1 --data-dir data
    expect_code 0
    expect_in err "file=libc.so.6"
    ! grep -qE "file=libSDL2(_ttf)?-2\.0\.so" err || fail "a headless start loaded SDL"
    LD_DEBUG=files run --headless --frames 1 --data-dir data --screenshot shot.png
    expect_code 0
    [[ -s shot.png ]] || fail "no screenshot"
    expect_in err "file=libSDL2-2.0.so.0"
    expect_in err "file=libSDL2_ttf-2.0.so.0"
    ;;

  sigterm_headless)
    # Open-ended: told on start, stopped by SIGTERM through the quit path, exit 0. Offline, so
    # the connection probes send nothing off the machine.
    mkdir -p data && echo '{"net.offline": true}' >data/settings.json
    "$game" --headless --data-dir data >out 2>err &
    pid=$!
    wait_for err "runs until interrupted"
    kill -TERM "$pid"
    wait "$pid"
    code=$?
    expect_code 0
    expect_in err "Exit: stopped by SIGTERM (code 0)"
    expect_in data/log.txt "Exit: stopped by SIGTERM"
    # Every section whole and readable, no temporary file left.
    for section in AppData GameData PlayerData; do
      "$savedata" decrypt "data/datas/$section.json" >/dev/null 2>>err || fail "$section.json is not readable"
    done
    # (mossgate.lock stays: the lock is the flock on it, not the file.)
    # (the SDK stand-ins' call records, sdk/calls.jsonl, are kept output.)
    leftovers="$(find data -type f ! -name '*.json' ! -name '*.jsonl' ! -name 'log.txt' ! -name 'mossgate.lock')"
    [[ -z "$leftovers" ]] || fail "files left over: $leftovers"

    # A counted run cut short by SIGINT says so and exits 130, as an interrupted program does.
    "$game" --headless --frames 2000000000 --data-dir data >out 2>err &
    pid=$!
    wait_for err "Mossgate "
    sleep 0.2
    kill -INT "$pid"
    wait "$pid"
    code=$?
    expect_code 130
    expect_in err "Exit: stopped by SIGINT after"
    ;;

  screenshot_missing_folder)
    run --headless --frames 1 --data-dir data --screenshot "$work/missing/deeper/shot.png"
    expect_code 2
    expect_in err "--screenshot: the folder '$work/missing/deeper' does not exist"
    [[ ! -e missing ]] || fail "a folder was made"
    run --headless --scenario /dev/null --data-dir data --screenshot-dir "$work/nowhere"
    expect_code 2
    expect_in err "--screenshot-dir: the folder '$work/nowhere' does not exist"
    [[ ! -e nowhere ]] || fail "a folder was made"
    # An existing folder works.
    run --headless --frames 2 --data-dir data --screenshot "$work/shot.png"
    expect_code 0
    [[ -s shot.png ]] || fail "no screenshot"
    ;;

  scenario_screenshots)
    # A script's screenshots land under --screenshot-dir, else in the (kept) data folder; never
    # in the working folder.
    mkdir shots cwd
    printf 'scene UiDemo\nframes 2\nscreenshot sub/shot.png\n' >script.txt
    mkdir shots/sub
    (cd cwd && timeout 600 "$game" --headless --seed 1 --scenario ../script.txt --screenshot-dir ../shots >../out 2>../err)
    code=$?
    expect_code 0
    expect_in out "ok    screenshot sub/shot.png  (wrote sub/shot.png)"
    [[ -s shots/sub/shot.png ]] || fail "no screenshot under --screenshot-dir"
    [[ -z "$(ls -A cwd)" ]] || fail "the working folder got files: $(ls -A cwd)"
    (cd cwd && timeout 600 "$game" --headless --seed 1 --scenario ../script.txt --data-dir ../data >../out 2>../err)
    code=$?
    expect_code 0
    [[ -s data/sub/shot.png ]] || fail "no screenshot in the data folder"
    [[ -z "$(ls -A cwd)" ]] || fail "the working folder got files: $(ls -A cwd)"
    printf 'scene UiDemo\nscreenshot ../escape.png\n' >bad.txt
    run --headless --scenario bad.txt --data-dir data
    expect_code 1
    expect_in out "must be relative to the screenshot folder"
    ;;

  unreadable_scenario)
    mkfifo pipe
    for file in /dev/zero /dev/urandom pipe "$work"; do
      run --headless --scenario "$file" --data-dir data
      expect_code 1
      expect_in out "cannot read the scenario"
    done
    run --headless --scenario /dev/zero --data-dir data
    expect_in out "'/dev/zero': not a regular file"
    ;;

  battle_trace)
    # A played level traced twice with one seed gives the same bytes; another seed moves the
    # cells, so the trace differs. The last line closes it.
    script="$MOSSGATE_SOURCE_DIR/tests/scenarios/battle_level_win.txt"
    for seed in 5 5 6; do
      run --headless --seed "$seed" --scenario "$script" --battle-trace "trace_$seed.$RANDOM.jsonl"
      expect_code 0
    done
    traces=(trace_5.*.jsonl)
    [[ ${#traces[@]} == 2 ]] || fail "two traces of seed 5 expected"
    cmp -s "${traces[0]}" "${traces[1]}" || fail "one seed, two traces"
    cmp -s "${traces[0]}" trace_6.*.jsonl && fail "another seed, the same trace"
    head -n 1 "${traces[0]}" | grep -qx '{"battle":1,"level":1,"attempt":1}' || fail "no opening line"
    grep -q '"stage":0,"time":1.0,' "${traces[0]}" || fail "no line for the first second"
    tail -n 1 "${traces[0]}" | grep -q '"end":true' || fail "no end line"
    # A lost battle (its wall struck down) ends on the fallen wall, whatever the last second's
    # line showed.
    printf 'wait until text "PAUSE" visible within 8s\nwait 5s\ndebug battle.strike 100000\nwait 2s\n' >fallen_wall.txt
    run --headless --seed 7 --scenario fallen_wall.txt --battle-trace lost.jsonl
    expect_code 0
    tail -n 1 lost.jsonl | grep -q '"wall":0.0,.*"end":true' || fail "the end line of a lost battle: $(tail -n 1 lost.jsonl)"
    ;;

  autoplay)
    # The bot on a fresh data folder: level 1 won in 2-3 minutes of battle time, the first card
    # within 30-60 s; the same seed plays the same battle.
    for n in 1 2; do
      run --headless --autoplay --seed 7 --battle-trace "bot_$n.jsonl"
      expect_code 0
      grep '^level ' out >"levels_$n"
      # Standard output holds the level lines alone; the log goes to standard error.
      cmp -s out "levels_$n" || fail "standard output holds more than the level lines"
      mv out "out_$n"
      mv err "err_$n"
    done
    line="$(grep '^level 1 ' out_1)" || fail "no line for level 1"
    [[ "$line" == "level 1 (number 1): won, battle "* ]] || fail "level 1 was not won: $line"
    battle="$(sed -E 's/.*battle ([0-9.]+) s.*/\1/' <<<"$line")"
    first="$(sed -E 's/.*first card ([0-9.]+) s.*/\1/' <<<"$line")"
    awk -v b="$battle" -v f="$first" 'BEGIN { exit !(b >= 120 && b <= 180 && f >= 30 && f <= 60) }' ||
      fail "battle $battle s, first card $first s: $line"
    grep -qF "the bot played 1 of 1 levels, won 1" err_1 || fail "no summary"
    cmp -s bot_1.jsonl bot_2.jsonl || fail "one seed, two battles"
    # The kills only rise, also across the pause between one stage and the next.
    grep -o '"kills":[0-9]*' bot_1.jsonl | cut -d: -f2 | awk 'NR > 1 && $1 < last { exit 1 } { last = $1 }' ||
      fail "the traced kills went down"
    cmp -s levels_1 levels_2 || fail "one seed, two reports"
    # Levels one after another, through the menu; the trace holds every battle, each opened by
    # its line, and one seed gives the same bytes.
    for n in 1 2; do
      run --headless --autoplay-levels 3 --seed 7 --log-level error --battle-trace "three_$n.jsonl"
      expect_code 0
    done
    expect_in out "level 3 (number 3): "
    [[ "$(grep -c '^{"battle":' three_1.jsonl)" == 3 ]] || fail "three battles in the trace expected"
    grep -qx '{"battle":3,"level":3,"attempt":1}' three_1.jsonl || fail "no opening line of the third battle"
    [[ "$(grep -c '"end":true' three_1.jsonl)" == 3 ]] || fail "three end lines expected"
    cmp -s three_1.jsonl three_2.jsonl || fail "one seed, two traces of three battles"
    ;;

  autoplay_pack)
    # The bot plays the main pack's thirty levels on what it earns: each won at the first attempt,
    # a purchase after the first or second win, and one seed gives the same lines and trace. Asked
    # for a 31st, it finds the home screen reading "Soon" and ends there, short of its count.
    # Thirty levels take minutes in a sanitized build: the two runs play side by side, each with a
    # limit of its own.
    pids=()
    for n in 1 2; do
      timeout 1000 "$game" --headless --autoplay-levels 31 --seed 7 --log-level error --battle-trace "pack_$n.jsonl" \
        >"pack_out_$n" 2>"pack_err_$n" &
      pids+=($!)
    done
    for n in 1 2; do
      wait "${pids[$((n - 1))]}"
      code=$?
      [[ "$code" == 1 ]] || { cp "pack_out_$n" out; cp "pack_err_$n" err; fail "run $n: exit code $code, not 1 (short of 31)"; }
    done
    for level in $(seq 1 30); do
      grep -qE "^level $level \(number $level\): won, " pack_out_1 || fail "level $level was not won at its first attempt"
    done
    [[ "$(grep -c '^level ' pack_out_1)" == 30 ]] || fail "thirty level lines expected"
    [[ "$(tail -n 1 pack_out_1)" == "no more levels: the home screen reads Soon" ]] || fail "the run did not end at Soon"
    head -4 pack_out_1 | grep -q '^bought ' || fail "nothing bought after the first two wins"
    cmp -s pack_out_1 pack_out_2 || fail "one seed, two runs of the pack"
    cmp -s pack_1.jsonl pack_2.jsonl || fail "one seed, two traces of the pack"
    ;;

  level_damage)
    # The units' damage of a level file is what they strike the wall with: level 1's first stage
    # (level_0.json) at ten times its damage takes about ten times as much off the wall there.
    # The wall repairs between strikes, so the level's last line may well show the same wall.
    mkdir src
    cp -r "$MOSSGATE_SOURCE_DIR/content" src/
    stage_low() { grep -o '"stage":0,[^}]*"wall":[0-9.]*' "$1" | sed 's/.*"wall"://' | sort -g | head -n 1; }
    run --headless --autoplay --seed 7 --battle-trace plain.jsonl
    expect_code 0
    sed -i -E 's/"Damage": ?([0-9]+)/"Damage":\10/g' src/content/resources/Levels/main/level_0.json
    MOSSGATE_SOURCE_DIR="$work/src" run --headless --autoplay --seed 7 --battle-trace strong.jsonl
    expect_code 0
    plain="$(stage_low plain.jsonl)"
    strong="$(stage_low strong.jsonl)"
    full="$(grep -o '"wall":[0-9.]*' plain.jsonl | head -n 1 | cut -d: -f2)"
    awk -v f="$full" -v p="$plain" -v s="$strong" 'BEGIN { exit !(p < f && f - s >= 8 * (f - p)) }' ||
      fail "the first stage's lowest wall: $plain at the file's damage, $strong at ten times it (of $full)"
    ;;

  aim_trace)
    # A battle aimed by hand with the mouse, traced twice with one seed, gives the same bytes.
    script="$MOSSGATE_SOURCE_DIR/tests/scenarios/battle_aim.txt"
    for n in 1 2; do
      # Its screenshots go to this case's folder, so no kept data folder is left behind.
      run --headless --seed 5 --scenario "$script" --battle-trace "aim_$n.jsonl" --screenshot-dir "$work"
      expect_code 0
    done
    cmp -s aim_1.jsonl aim_2.jsonl || fail "one seed, two traces"
    ;;

  open_scene)
    # A module scene opened by name shows instead of the first module (a fresh start would go
    # straight into level 1); an unknown name is refused with the known ones.
    run --headless --open-scene Menu --frames 60 --data-dir data --screenshot "$work/menu.png"
    expect_code 0
    [[ -s menu.png ]] || fail "no screenshot of the menu"
    printf 'wait until text "PLAY" visible within 8s\nexpect object BattleCanvas absent\n' >menu.txt
    run --headless --open-scene Menu --scenario menu.txt
    expect_code 0
    printf 'expect text "Open" visible\nclick "Open"\nwait until text "Hello" visible within 2s\n' >demo.txt
    run --headless --open-scene UiDemo --scenario demo.txt
    expect_code 0
    run --headless --open-scene Nope --frames 1
    expect_code 2
    expect_in err "--open-scene: no scene 'Nope' (known: Menu, Game, MetaConstruction, UiDemo, BattleSandbox, PlantedWindow, TimedRewards)"
    ;;

  autoplay_stuck)
    # A window with no primary action, and a no-internet window whose Try again never helps:
    # the bot gives up after a minute of game time instead of waiting for ever.
    run --headless --open-scene PlantedWindow --autoplay
    expect_code 3
    expect_in out "The bot is stuck at CoreTestWindow"
    run --headless --autoplay --net.offline true
    expect_code 3
    expect_in out "The bot is stuck at NoInternetWindow"
    ;;

  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "ok: $case_name"
