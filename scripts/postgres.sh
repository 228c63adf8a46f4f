# Starts and stops a throwaway PostgreSQL cluster on a free loopback port. Sourced by the
# test and benchmark scripts; sets SOSTITUTO_TEST_PG_URL.

postgres_start() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -x "$bin/initdb" ] || { echo "PostgreSQL server not installed" >&2; return 1; }
  PG_TMP=$(mktemp -d /tmp/sostituto-pg.XXXXXX)
  local run=()
  if [ "$(id -u)" -eq 0 ]; then
    # initdb refuses to run as root: the cluster belongs to the unprivileged postgres user.
    chown postgres "$PG_TMP"
    run=(runuser -u postgres --)
  fi
  local port
  for port in $(seq 55432 55532); do
    (exec 3<>/dev/tcp/127.0.0.1/"$port") 2>/dev/null || break
  done
  "${run[@]}" "$bin/initdb" -D "$PG_TMP/data" -A trust -U sostituto --no-sync -E UTF8 >/dev/null
  "${run[@]}" "$bin/pg_ctl" -D "$PG_TMP/data" -l "$PG_TMP/log" -w \
    -o "-p $port -k $PG_TMP -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" \
    start >/dev/null
  PG_RUN=("${run[@]}")
  PG_BIN=$bin
  export SOSTITUTO_TEST_PG_URL="postgresql://sostituto@127.0.0.1:$port/postgres"
}

postgres_stop() {
  if [ -n "${PG_TMP:-}" ] && [ -d "$PG_TMP" ]; then
    "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$PG_TMP/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$PG_TMP"
  fi
}
