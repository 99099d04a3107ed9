#!/usr/bin/env bash
# Sourced by test.sh: starts a throw-away PostgreSQL cluster on loopback for the test run and
# exports its admin connection in KESTRIN_TEST_PG; the cluster is stopped and removed when the
# calling shell exits. Where PostgreSQL cannot start, says so and leaves KESTRIN_TEST_PG unset,
# so the ".pg" test runs skip with their own message.

kestrin_pg_stop() {
  if [ -n "${KESTRIN_PG_DIR:-}" ] && [ -d "$KESTRIN_PG_DIR" ]; then
    if [ -f "$KESTRIN_PG_DIR/data/postmaster.pid" ]; then
      kestrin_pg_as_owner "$KESTRIN_PG_BIN/pg_ctl" -D "$KESTRIN_PG_DIR/data" -m fast -w stop \
        >/dev/null 2>&1 || true
    fi
    rm -rf "$KESTRIN_PG_DIR"
  fi
}

# The server refuses to run as root: as root, run it as the postgres system user.
kestrin_pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

kestrin_pg_start() {
  unset KESTRIN_TEST_PG
  KESTRIN_PG_BIN="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
  if [ -z "$KESTRIN_PG_BIN" ] || [ ! -x "$KESTRIN_PG_BIN/initdb" ]; then
    echo "PostgreSQL is not installed: the .pg test runs will be skipped" >&2
    return 0
  fi
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    echo "No postgres system user to run the server as: the .pg test runs will be skipped" >&2
    return 0
  fi
  KESTRIN_PG_DIR="$(mktemp -d /tmp/kestrin-pg.XXXXXX)"
  trap kestrin_pg_stop EXIT
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$KESTRIN_PG_DIR"; fi
  if ! kestrin_pg_as_owner "$KESTRIN_PG_BIN/initdb" -D "$KESTRIN_PG_DIR/data" -U postgres \
      -A trust --encoding=UTF8 --locale=C >"$KESTRIN_PG_DIR/initdb.log" 2>&1; then
    echo "PostgreSQL initdb failed (see below): the .pg test runs will be skipped" >&2
    cat "$KESTRIN_PG_DIR/initdb.log" >&2
    return 0
  fi
  local attempt port
  for attempt in 1 2 3 4 5; do
    port=$(( 20000 + RANDOM % 40000 ))
    if kestrin_pg_as_owner "$KESTRIN_PG_BIN/pg_ctl" -D "$KESTRIN_PG_DIR/data" -w -t 30 \
        -l "$KESTRIN_PG_DIR/server.log" \
        -o "-h 127.0.0.1 -p $port -k $KESTRIN_PG_DIR -c fsync=off -c max_connections=200" \
        start >/dev/null 2>&1; then
      export KESTRIN_TEST_PG="host=127.0.0.1 port=$port user=postgres dbname=postgres"
      echo "PostgreSQL test server on 127.0.0.1:$port ($KESTRIN_PG_BIN)"
      return 0
    fi
  done
  echo "PostgreSQL could not start (server log below): the .pg test runs will be skipped" >&2
  tail -n 20 "$KESTRIN_PG_DIR/server.log" >&2 || true
  return 0
}
