#!/usr/bin/env bash
# The demo against the AlpineBits HotelData stand-in (scripts/demo.sh --alpinebits runs it once
# Kestrin is built): demo-alpinebits.sh DEMO-FOLDER HTTPS-PORT
set -euo pipefail
cd "$(dirname "$0")/.."
DEMO="$1"
PORT="$2"
STANDIN=./build/tools/alpinebits/alpinebits-standin
if [ ! -x "$STANDIN" ]; then
    echo "The AlpineBits stand-in was not built (Qt HttpServer missing)." >&2
    exit 1
fi
./build/tools/demohotel/kestrin-demo-hotel --workdir "$DEMO" \
    --service-url "https://localhost:$PORT/alpinebits" --protocol alpinebits \
    --ca-certificates "$(pwd)/tools/simulator/certs/ca.pem"

"$STANDIN" --state "$DEMO/alpinebits" --https-port "$PORT" --http-port 0 \
    --user demo --password demo --hotel DEMO01 > "$DEMO/alpinebits.log" 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    grep -q '^https-port' "$DEMO/alpinebits.log" 2>/dev/null && break
    sleep 0.1
done

# The first download: the handshake, nothing to read yet, and the hotel's free rooms told.
./build/app/kestrin download --workdir "$DEMO" || true
echo "Web sales at the AlpineBits stand-in:"
"$STANDIN" --state "$DEMO/alpinebits" --sell-random 8 --seed 7 || true
FIRST=$(ls "$DEMO/alpinebits/offered" | head -n 1 | sed 's/^sale-//; s/\.xml$//')
if [ -n "$FIRST" ]; then
    "$STANDIN" --state "$DEMO/alpinebits" --cancel "$FIRST" && echo "$FIRST cancelled by the guest"
fi

echo "Demo hotel in $DEMO; AlpineBits stand-in on https://localhost:$PORT/alpinebits"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    ./build/app/kestrin --workdir "$DEMO"
else
    ./build/app/kestrin run --now --workdir "$DEMO"
fi
