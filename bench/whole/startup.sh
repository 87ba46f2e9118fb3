#!/usr/bin/env bash
# Cold start: the wall time from the program's start to the first frame of the
# start page (the autoplay's line 'autoplay: playing "start"'), over a fresh
# data folder each time, headless at the game's own pace; the median of RUNS.
# The launch scene's loading screen stays at least 3 s by design, so the figure
# also says how much of the wait is that minimum.
#
#   bench/whole/startup.sh [RUNS, default 5] [GAME, default build/salon]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-5}"
game="${2:-build/salon}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$game" "$work" "$runs" <<'PY'
import statistics, subprocess, sys, time
game, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
times = []
for run in range(runs):
    start = time.monotonic()
    proc = subprocess.Popen([game, "--headless", "--autoplay", "--data-dir", f"{work}/data-{run}"],
                            stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
    seen = None
    for line in proc.stderr:
        if 'autoplay: playing "start"' in line:
            seen = time.monotonic() - start
            break
    proc.kill()
    proc.wait()
    if seen is None:
        sys.exit("startup: the start page never came up")
    times.append(seen)
print("startup: start page after " + ", ".join(f"{t:.2f}" for t in times) +
      f" s; median {statistics.median(times):.2f} s (goal: under 5 s; the loading screen's minimum is 3 s)")
PY
