#!/usr/bin/env bash
# database-options.sh <program>: the command line's database options as a
# user gives them, against the test cluster (QUORLA_PG_SOCKET, see
# scripts/pg-test-cluster.sh): a setting is written once it connects, or
# when the user insists; one that cannot work is told in words and leaves
# the setting before with its password; a password goes with the setting
# in either order, from a pipe or typed on a terminal without echo; libpq's
# defaults and the local file each have their form; settings copied from
# another machine, and a password a hand-edited file keeps in clear, are
# told as they are.
set -uo pipefail
exe=$1
if [ -z "${QUORLA_PG_SOCKET:-}" ]; then
  echo "QUORLA_PG_SOCKET is not set: these cases need a cluster (scripts/pg-test-cluster.sh run ...)"
  case "${CI:-}" in "" | false | 0) exit 77 ;; *) exit 1 ;; esac
fi
psql=$(ls -d /usr/lib/postgresql/*/bin/psql 2>/dev/null | sort -V | tail -n 1)
[ -x "$psql" ] || psql=$(command -v psql)
home=$(mktemp -d)
role="quorla_cli_$$"
sql() { "$psql" -qAt -h "$QUORLA_PG_SOCKET" -U postgres -d postgres -c "$1" > /dev/null; }
trap 'sql "DROP ROLE IF EXISTS $role"; rm -rf "$home"' EXIT
# Only what each case sets of libpq's environment.
unset PGHOST PGHOSTADDR PGPORT PGDATABASE PGUSER PGSERVICE PGPASSWORD PGPASSFILE PGCONNECT_TIMEOUT
use_home() {
  export HOME="$home/$1" XDG_CONFIG_HOME="$home/$1/config" XDG_DATA_HOME="$home/$1/data" XDG_RUNTIME_DIR="$home/$1/run"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  settings="$XDG_CONFIG_HOME/quorla/registry-user.txt"
}
source "$(dirname "$0")/helpers.sh"
# The program's output in $home/out, its exit code returned.
run() { "$exe" "$@" > "$home/out" 2>&1; }
shows() { grep -qsF -- "$1" "$home/out"; }
# The program on a terminal (script(1)): the line is typed once the
# program has asked with the text.
type_on_terminal() {
  local asked=$1 line=$2 cmd pid
  shift 2
  rm -f "$home/keys"
  mkfifo "$home/keys"
  printf -v cmd '%q ' "$exe" "$@"
  script -qec "$cmd" /dev/null < "$home/keys" > "$home/out" 2>&1 &
  pid=$!
  exec 3> "$home/keys"
  if ! within_a_minute shows "$asked"; then
    kill "$pid"
    exec 3>&-
    fail "not asked \"$asked\" within a minute"
  fi
  printf '%s\n' "$line" >&3
  exec 3>&-
  wait "$pid"
}

# A role that must give its password (see the cluster's script).
sql "DO \$\$ BEGIN CREATE ROLE quorla_passworded; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END \$\$" ||
  fail "the group of roles with a password could not be made"
sql "CREATE ROLE $role LOGIN PASSWORD 'pw s3cret' IN ROLE quorla_passworded" || fail "the test role could not be made"
server="host=$QUORLA_PG_SOCKET user=$role dbname=postgres"

use_home laptop
run --database "$server" < /dev/null && fail "a setting the server refuses without its password was written"
shows "refuses the connection" && shows "no password supplied" || fail "the refusal was not told"
[ -e "$settings" ] && grep -qs "Connection" "$settings" && fail "the refused setting was written"
printf 'pw s3cret\n' | run --database-password --database "$server" || fail "password first: not written (exit code $?)"
shows "password: stored sealed" || fail "password first: the password was not stored"
grep -qs "s3cret" "$settings" && fail "the password stands in clear"
sql "ALTER ROLE $role PASSWORD 'pw other'"
printf 'pw other\n' | run --database "$server" --database-password || fail "password last: not written (exit code $?)"
shows "password: stored sealed" || fail "password last: the password was not stored"
echo "a setting is written once it connects, with the password given before or after it"

before=$(cat "$settings")
while IFS='|' read -r value headline words; do
  run --database "$value" < /dev/null && fail "$value was written"
  shows "$headline" && shows "$words" && shows "not written: the one before stays" || fail "$value: not told why"
  [ "$(cat "$settings")" = "$before" ] || fail "$value changed the settings"
done << EOF
port=abc|libpq cannot use this connection string|invalid integer value "abc" for connection option "port"
service=nosuch|libpq cannot use this connection string|definition of service "nosuch" not found
host='unclosed|libpq cannot read this connection string|unterminated quoted string
host=/nonexistent/quorla|no database server can be reached where it points|/nonexistent/quorla
EOF
run --database "port=abc" --force < /dev/null || fail "--force did not write the setting (exit code $?)"
shows 'connection: "port=abc"' || fail "--force wrote another setting"
echo "a setting that cannot work is told and leaves the one before, unless forced"

printf 'pw other\n' | run --database-password --database "$server" || fail "the setting did not come back (exit code $?)"
type_on_terminal "not shown" "pw other" --database-password --database "$server" || fail "on a terminal: not written"
shows "password: stored sealed" || fail "on a terminal: the password was not stored"
shows "pw other" && fail "on a terminal: the password was shown as it was typed"
type_on_terminal "[y/N]" "" --database "port=abc" && fail "on a terminal: written without a yes"
shows "not written: the one before stays" || fail "on a terminal: the refusal was not told"
type_on_terminal "[y/N]" "y" --database "port=abc" || fail "on a terminal: not written after a yes"
shows 'connection: "port=abc"' || fail "on a terminal: a yes wrote another setting"
echo "on a terminal the password is typed unseen, and a setting that cannot work is written after a yes"

PGHOST="$QUORLA_PG_SOCKET" PGUSER=postgres PGDATABASE=postgres run --database "" < /dev/null ||
  fail "libpq's environment: not written (exit code $?)"
shows "connection: the defaults of libpq" || fail "libpq's environment: another setting shown"
PGHOST=/nonexistent/quorla run --database "" < /dev/null && fail "libpq's environment without a server was written"
run --database local < /dev/null || fail "the local file was not chosen (exit code $?)"
shows "database: the local file" || fail "the local file: another setting shown"
run --database < /dev/null
shows "database: the local file" || fail "the local file was not kept"
echo "libpq's defaults and the local file are chosen each by its form"

printf 'pw other\n' | run --database-password --database "$server" || fail "the setting did not come back (exit code $?)"
use_home other
mkdir -p "$(dirname "$settings")"
cp "$home/laptop/config/quorla/registry-user.txt" "$settings"
run --database < /dev/null
shows "password: sealed on another machine: type it again" || fail "a password sealed elsewhere was not told"
run --database "$server" < /dev/null && fail "a setting without a password that opens was written"
shows "sealed on another machine" || fail "the refusal did not say the password was sealed elsewhere"
use_home edited
mkdir -p "$(dirname "$settings")"
sed 's/^\(V\t1\tPassword\t\).*/\1pw other%00/' "$home/laptop/config/quorla/registry-user.txt" > "$settings"
grep -qs "pw other" "$settings" || fail "the password in clear was not put into the settings"
run --database < /dev/null
shows "password: stored sealed" || fail "a password in clear was not sealed"
grep -qs "pw other" "$settings" && fail "a password in clear stayed in clear"
run --database "$server" < /dev/null || fail "the sealed password does not connect (exit code $?)"
echo "a password sealed on another machine is told, one in clear is sealed at once"

use_home linked
run --database local < /dev/null || fail "linked: the local file was not chosen (exit code $?)"
mkdir -p "$home/linked/dotfiles"
mv "$settings" "$home/linked/dotfiles/registry-user.txt"
ln -s ../../dotfiles/registry-user.txt "$settings"
run --database "port=abc" --force < /dev/null || fail "behind a link: --force did not write the setting (exit code $?)"
[ -L "$settings" ] || fail "behind a link: the link was replaced by a file"
grep -qs "abc" "$home/linked/dotfiles/registry-user.txt" || fail "behind a link: the file it points to was not written"
echo "settings behind a link are written to the file it points to, and the link stays"
