# Sourced: starts a throw-away PostgreSQL 15 server on a free local port and removes it on exit.
# Sets PG_TEMP_URL to a connection URL for the superuser "zelvorin".
pgbin=/usr/lib/postgresql/15/bin
pg_work=$(mktemp -d /tmp/zelvorin-pg.XXXXXX)
pg_as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  # initdb refuses to run as root: the cluster belongs to the postgres system user.
  chown postgres: "$pg_work"
  pg_as_owner=(runuser -u postgres --)
fi

pg_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null \
          || shuf -i 20000-60000 -n 1)

pg_temp_stop() {
  "${pg_as_owner[@]}" "$pgbin/pg_ctl" -D "$pg_work/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_work"
}
trap pg_temp_stop EXIT

"${pg_as_owner[@]}" "$pgbin/initdb" -D "$pg_work/data" -U zelvorin -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
"${pg_as_owner[@]}" "$pgbin/pg_ctl" -D "$pg_work/data" -l "$pg_work/server.log" -w -o \
  "-p $pg_port -k $pg_work -c listen_addresses=127.0.0.1 ${PG_TEMP_OPTIONS:-}" start >/dev/null
PG_TEMP_URL="postgresql://zelvorin@127.0.0.1:$pg_port/postgres"
echo "PostgreSQL temporal en 127.0.0.1:$pg_port"
