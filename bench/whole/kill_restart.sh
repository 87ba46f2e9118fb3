#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of the autoplay and starts it
# again on the same data folder, many times in a row, the way a phone kills a
# game in the background. Every start must open cleanly (the start page comes
# up, no store is set aside as damaged) and the diamonds in prefs.db must never
# go down from one round to the next.
#
#   bench/whole/kill_restart.sh [ROUNDS, default 40] [GAME, default build/salon]
#
# Each round runs the autoplay headless with --fast and kills it after a
# random moment of wall time within a whole play-through, timed first on a
# folder of its own (a few seconds on a desktop, more under load).
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds="${1:-40}"
game="${2:-build/salon}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"

diamonds() {
  local db="$data/prefs.db"
  [ -f "$db" ] || { echo 0; return; }
  python3 - "$db" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
row = db.execute("SELECT int_value FROM prefs WHERE key = 'diamondNum'").fetchone()
print(row[0] if row and row[0] is not None else 0)
PY
}

start="$(date +%s.%N)"
"$game" --headless --fast --autoplay --data-dir "$work/timing" >"$work/timing.log" 2>&1 || true
whole="$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.2f", e - s }')"
echo "kill_restart: a whole play-through takes $whole s here; each round is killed within that"

before="$(diamonds)"
killed=0
for round in $(seq 1 "$rounds"); do
  log="$work/round-$round.log"
  "$game" --headless --fast --autoplay --data-dir "$data" >"$log" 2>&1 &
  pid=$!
  sleep "$(awk -v seed="$RANDOM" -v w="$whole" 'BEGIN { srand(seed); printf "%.2f", 0.2 + rand() * (w - 0.2) }')"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true
  # Whatever moment the last round was killed at, the store opens as it was left.
  if grep -q "key-value store:" "$log"; then
    echo "kill_restart: round $round: the store did not open cleanly:" >&2
    grep "key-value store:" "$log" >&2
    exit 1
  fi
  now="$(diamonds)"
  if [ "$now" -lt "$before" ]; then
    echo "kill_restart: round $round: the diamonds went down from $before to $now" >&2
    exit 1
  fi
  before="$now"
done

# A last start, left to play to its end, must open cleanly and keep every diamond.
last="$work/last.log"
status=0
"$game" --headless --fast --autoplay --data-dir "$data" >"$last" 2>&1 || status=$?
now="$(diamonds)"
if ! grep -q 'autoplay: playing "start"' "$last" || grep -q "key-value store:" "$last" || [ "$now" -lt "$before" ]; then
  echo "kill_restart: the last start did not open cleanly or lost diamonds ($before to $now):" >&2
  tail -n 20 "$last" >&2
  exit 1
fi
echo "kill_restart: $rounds rounds ($killed killed mid-run), diamonds never went down (now $now); the last run ended with status $status"
