#!/usr/bin/env bash
# quit_name_resolution.sh MOSSGATE: the quit never waits on a network request. In a network and
# mount namespace of its own, the resolver asks a loopback peer that takes every query and never
# answers; the connectivity probes name hosts only it could resolve, so they are in name
# resolution when the run's frames end. The game must be gone about as soon as a run whose
# probes fail at once.
set -uo pipefail
game="$1"

if [[ "${EUID:-$(id -u)}" != 0 ]] || ! command -v unshare >/dev/null || ! command -v ip >/dev/null; then
  echo "skipped: needs root, unshare and ip for a network namespace"
  exit 77
fi
# A chroot or a container may refuse a mount namespace of its own.
if ! unshare --net --mount true 2>/dev/null; then
  echo "skipped: this system refuses a network and mount namespace"
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "nameserver 127.0.0.1" >"$work/resolv.conf"
mkdir "$work/data"

unshare --net --mount bash -s "$game" "$work" <<'INNER'
set -uo pipefail
game="$1"; work="$2"
ip link set lo up
mount --bind "$work/resolv.conf" /etc/resolv.conf
# The peer: takes each query and never answers (the resolver waits out its own time-out).
python3 -c '
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 53))
print("ready", flush=True)
while True:
    s.recvfrom(4096)
' >"$work/peer.out" 2>&1 &
peer=$!
for _ in $(seq 1 100); do grep -q ready "$work/peer.out" 2>/dev/null && break; sleep 0.05; done
grep -q ready "$work/peer.out" || { echo "FAIL: the holding peer did not start"; kill "$peer"; exit 1; }
# A long virtual latency keeps the probes' answers beyond the run's 60 frames: they are still in
# name resolution at the quit. The same run with probes that fail at once (a closed loopback port)
# is the measure of the run itself (a sanitized build starts slowly). A quit that waits on the
# resolver waits out its time-out (5 s per try); a loaded machine moves a run by a second or two,
# so the quickest of two held runs may take at most three seconds more.
run_ms() {
  local start end
  start=$(date +%s%N)
  timeout 600 "$game" --headless --seed 1 --frames 60 --data-dir "$work/data" --net.latency 30 \
    --connectivity.url1 "$1" --connectivity.url2 "$2" --connectivity.url3 "$3" >"$work/out" 2>"$work/err"
  code=$?
  end=$(date +%s%N)
  elapsed_ms=$(( (end - start) / 1000000 ))
  if [[ $code != 0 ]]; then echo "FAIL: exit code $code"; cat "$work/out" "$work/err"; kill "$peer"; exit 1; fi
}
run_ms http://127.0.0.1:9/ http://127.0.0.1:9/ http://127.0.0.1:9/
plain_ms=$elapsed_ms
run_ms http://probe-1.mossgate.test/ http://probe-2.mossgate.test/ http://probe-3.mossgate.test/
held_ms=$elapsed_ms
run_ms http://probe-1.mossgate.test/ http://probe-2.mossgate.test/ http://probe-3.mossgate.test/
(( elapsed_ms < held_ms )) || elapsed_ms=$held_ms
kill "$peer"
if (( elapsed_ms - plain_ms >= 3000 )); then
  echo "FAIL: the run took $elapsed_ms ms, $plain_ms ms with probes that fail at once"; cat "$work/err"; exit 1
fi
echo "quit in $elapsed_ms ms with the probes in name resolution ($plain_ms ms when they fail at once)"
INNER
