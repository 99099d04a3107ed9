#!/usr/bin/env bash
# Installs the packages, builds Kestrin, and runs the whole cycle on a demo hotel:
#   - demo/ gets a fresh demo hotel (hotel books, Kestrin's store, settings files);
#   - the booking-engine simulator serves a day of sample web reservations (new ones and a
#     cancellation) on 127.0.0.1:8930;
#   - Kestrin starts: the main window when a display is available (press "reservations With
#     Details" for a download now, or wait for minute 10, 30, 50 or 59), otherwise
#     "kestrin run --now" on the terminal, which downloads at once and asks for the rooms here.
# The reservations you register end up in demo/Kestrin.sqlite; stop with Ctrl+C (or "&Esci").
#
# With --alpinebits the booking engine is the AlpineBits HotelData stand-in (HTTPS on
# localhost:8931, its state in demo/alpinebits/): Kestrin shakes hands with it and tells it the
# hotel's free rooms, the stand-in sells eight rooms out of them and a guest cancels one, and
# Kestrin starts as above, reading the sales as guest requests and acknowledging them.
set -euo pipefail
cd "$(dirname "$0")/.."
PROTOCOL=velmora
if [ "${1:-}" = "--alpinebits" ]; then PROTOCOL=alpinebits; fi
bash scripts/install-deps.sh
bash scripts/build.sh

DEMO="$(pwd)/demo"
PORT="${KESTRIN_DEMO_PORT:-8930}"
rm -rf "$DEMO"
mkdir -p "$DEMO"
if [ "$PROTOCOL" = alpinebits ]; then
    exec bash scripts/demo-alpinebits.sh "$DEMO" "${KESTRIN_DEMO_ALPINEBITS_PORT:-8931}"
fi
./build/tools/answers/kestrin-answer-generator --reservations 12 --seed 7 \
    --created "$(date -d yesterday +%F)" --room-types DBL,SGL,TRP,SUI --fixtures "$DEMO/fixtures"
./build/tools/demohotel/kestrin-demo-hotel --workdir "$DEMO" \
    --service-url "http://127.0.0.1:$PORT/ota/reservations" --ota-base-url "http://127.0.0.1:$PORT"

./build/tools/simulator/velmora-simulator --http-port "$PORT" --https-port 0 \
    --fixtures "$DEMO/fixtures" --record "$DEMO/simulator-requests" > "$DEMO/simulator.log" 2>&1 &
SIMULATOR=$!
trap 'kill $SIMULATOR 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    grep -q '^http-port' "$DEMO/simulator.log" 2>/dev/null && break
    sleep 0.1
done

echo "Demo hotel in $DEMO; booking-engine simulator on http://127.0.0.1:$PORT"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    ./build/app/kestrin --workdir "$DEMO"
else
    ./build/app/kestrin run --now --workdir "$DEMO"
fi
