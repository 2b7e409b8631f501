#!/usr/bin/env bash
# pg-test-cluster.sh start | stop DIR | run COMMAND...
#
# A private PostgreSQL cluster for the store's tests: made in a new
# temporary folder, listening only on a Unix socket in that folder (no TCP
# port), trusting local connections but those of the members of the role
# "quorla_passworded", which give their password. start prints the
# folder (give it to the tests as QUORLA_PG_SOCKET, and to stop); stop ends
# the server and removes the folder. run starts one, runs the command with
# QUORLA_PG_SOCKET set, stops it whatever the command did, and exits with
# the command's status. The cluster neither syncs nor waits for its commits
# unless QUORLA_PG_DURABLE=1 (the benchmark's figures of a real server).
#
# The server refuses to run as root: as root it runs as the system user
# "postgres" (made by the postgresql package), which owns the folder.
set -euo pipefail
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "PostgreSQL server not installed (scripts/deps.sh)" >&2; exit 1; }

as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "${1:-}" in
start)
  dir=$(mktemp -d /tmp/quorla-pg.XXXXXX)
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  as_server "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  hba="$dir/data/pg_hba.conf"
  as_server sh -c "{ echo 'local all +quorla_passworded scram-sha-256'; cat '$hba'; } > '$hba.new' && mv '$hba.new' '$hba'"
  # Durability is of no use to a cluster that is thrown away.
  durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  [ "${QUORLA_PG_DURABLE:-0}" = 1 ] && durability=""
  as_server "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-k $dir -c listen_addresses='' $durability" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  echo "$dir"
  ;;
stop)
  dir=${2:?"usage: $0 stop DIR"}
  case "$dir" in /tmp/quorla-pg.*) ;; *) echo "not a test cluster: $dir" >&2; exit 1 ;; esac
  if [ -d "$dir/data" ]; then
    as_server "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir"
  ;;
run)
  shift
  [ $# -gt 0 ] || { echo "usage: $0 run COMMAND..." >&2; exit 2; }
  dir=$(bash "$0" start)
  trap 'bash "$0" stop "$dir"' EXIT
  status=0
  QUORLA_PG_SOCKET="$dir" "$@" || status=$?
  exit "$status"
  ;;
*)
  echo "usage: $0 start | stop DIR | run COMMAND..." >&2
  exit 2
  ;;
esac
