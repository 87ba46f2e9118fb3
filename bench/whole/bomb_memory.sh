#!/usr/bin/env bash
# Resident memory against a hostile catalogue server: a loopback server sends
# 24 games whose 48 pictures are PNG bombs (about 130 KB each, declaring
# 5792x5792, 134 MB each when decoded). Three runs, each one's peak resident
# memory read from its own rusage:
#   1. the autoplay's whole game with that server as its catalogue host;
#   2. the next launch on the same data folder with no server at all (--quit-after 15);
#   3. a launch on a data folder that an older game filled with the bombs and a
#      30 MB catalogue listing them (--quit-after 15, no server).
# It also says what each data folder holds afterwards. Goal: every peak under 150 MB.
#
#   bench/whole/bomb_memory.sh [GAME, default build/salon]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/salon}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$game" "$work" <<'PY'
import http.server, json, os, struct, subprocess, sys, threading, zlib

game, work = sys.argv[1], sys.argv[2]
SIDE = 5792

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

def bomb():
    # Clear RGBA rows, each with its filter byte, compressed as they go.
    packer = zlib.compressobj(9)
    row = bytes(1 + SIDE * 4)
    data = b"".join(packer.compress(row) for _ in range(SIDE)) + packer.flush()
    header = struct.pack(">IIBBBBB", SIDE, SIDE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")

picture = bomb()
ids = [f"bomb{i:02d}" for i in range(24)]
catalogue = json.dumps([{"Version": "bomb-1", "mainID": i, "EnglishInfo": "A game", "DownLoadPath": "com.x." + i}
                        for i in ids]).encode()

class Server(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/more/MoreGame/test2.php?platform=googleplay"):
            body, kind = catalogue, "application/json"
        elif self.path.startswith("/more/MoreGame/MoreImage/"):
            body, kind = picture, "image/png"
        else:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Server)
threading.Thread(target=server.serve_forever, daemon=True).start()
config = os.path.join(work, "bomb.ini")
with open(config, "w") as out:
    out.write(f"[game]\ncatalogue_host = http://127.0.0.1:{server.server_address[1]}\n")

def peak(label, data, *arguments):
    log = open(os.path.join(work, label.split()[0] + ".log"), "w")
    process = subprocess.Popen([game, "--headless", "--fast", "--data-dir", data, *arguments],
                               stdout=log, stderr=subprocess.STDOUT)
    _, status, usage = os.wait4(process.pid, 0)
    pictures = sum(len(files) for _, _, files in os.walk(os.path.join(data, "MoreImage")))
    stored = os.path.exists(os.path.join(data, "more_googleplay.txt"))
    print(f"{label}: peak {usage.ru_maxrss / 1024:.1f} MB, exit {os.waitstatus_to_exitcode(status)}; "
          f"afterwards {pictures} pictures and {'a' if stored else 'no'} catalogue in the data folder")

print(f"bomb_memory: {len(ids)} games, each picture {len(picture) / 1024:.0f} KB declaring {SIDE}x{SIDE}")
data = os.path.join(work, "data")
peak("1 receives the bomb catalogue (whole autoplay)", data, "--autoplay", "--config", config)
server.shutdown()
peak("2 next launch, no server (--quit-after 15)", data, "--quit-after", "15")

old = os.path.join(work, "old")
for kind in ("logo", "bg"):
    os.makedirs(os.path.join(old, "MoreImage", kind))
    for i in ids:
        with open(os.path.join(old, "MoreImage", kind, i + ".png"), "wb") as out:
            out.write(picture)
with open(os.path.join(old, "more_googleplay.txt"), "wb") as out:
    out.write(catalogue[:-1] + b"," + b" " * (30 << 20) + b"{}]")
peak("3 a folder an older game filled (--quit-after 15)", old, "--quit-after", "15")
PY
