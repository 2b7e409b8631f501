#!/usr/bin/env bash
# database-options.sh <program>: the command line's database options as a
# user gives them, against the test cluster (QUORLA_PG_SOCKET, see
# scripts/pg-test-cluster.sh): a setting is written once it connects, or
# when the user insists; one that cannot work is told in words and leaves
# the setting before with its password; a password goes with the setting
# in either order, from a pipe or typed on a terminal without echo; libpq's
# defaults and the local file each have their form; settings copied from
# another machine, and a password a hand-edited file keeps in clear, are
# told as they are. The password option alone tries the setting in force
# with the new password, and the end of the input changes nothing; a
# setting is tried as a user meets it: given back as shown, with a role
# that may not read the tables, with a silent host before the server, on a
# server that is starting up, on one that closes at once (the last three
# are small fakes on the loopback, in perl, which the PostgreSQL packages
# bring). The passphrase of the client's SSL key is kept as the password
# is, and goes to libpq with each connection; a key that does not open is
# told as the setting's, not as the server's refusal.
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
store="quorla_cli_store_$$"
fakes=()
sql() { "$psql" -qAt -h "$QUORLA_PG_SOCKET" -U postgres -d "${2:-postgres}" -c "$1" > /dev/null; }
trap 'for pid in "${fakes[@]}"; do kill "$pid" 2>/dev/null; done; sql "DROP DATABASE IF EXISTS $store"; sql "DROP ROLE IF EXISTS $role"; rm -rf "$home"' EXIT
# Only what each case sets of libpq's environment.
unset PGHOST PGHOSTADDR PGPORT PGDATABASE PGUSER PGSERVICE PGPASSWORD PGPASSFILE PGCONNECT_TIMEOUT
# libpq names the user of a setting without one after the system's list of
# users, and refuses every setting where that has no entry for this user
# (as in many containers): a user there gives it PGUSER, and so do the
# cases, a name that no role has, as the user's own elsewhere.
getent passwd "$(id -u)" > /dev/null || export PGUSER="uid$(id -u)"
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
host=127.0.0.1 port=5432 keepalives=abc|libpq cannot use this connection string|invalid integer value "abc" for connection option "keepalives"
service=nosuch|libpq cannot use this connection string|definition of service "nosuch" not found
host='unclosed|libpq cannot read this connection string|unterminated quoted string
host=/nonexistent/quorla|no database server can be reached where it points|/nonexistent/quorla
EOF
run --database "port=abc" --force < /dev/null && fail "--force wrote a value libpq can never use"
shows "libpq cannot use this connection string" && shows "not written: the one before stays" ||
  fail "--force with a value libpq can never use: not told why"
[ "$(cat "$settings")" = "$before" ] || fail "--force with a value libpq can never use changed the settings"
run --database "host=127.0.0.1 keepalives_count=-x" --force < /dev/null && fail "--force wrote keep-alives libpq can never use"
shows "libpq cannot use this connection string" && shows '"-x" for connection option "keepalives_count"' ||
  fail "--force with keep-alives libpq can never use: not told why"
run --database "host=/nonexistent/quorla" --force < /dev/null || fail "--force did not write the setting (exit code $?)"
shows 'connection: "host=/nonexistent/quorla"' && shows "written all the same" || fail "--force wrote another setting"
printf '[wrong]\nsslmode=sometimes\n' > "$home/services"
PGSERVICEFILE="$home/services" run --database "service=wrong" < /dev/null && fail "a service with a value libpq cannot use was written"
shows '"sometimes" (from the service "wrong")' || fail "the service's value was not told with where it comes from"
PGSERVICEFILE="$home/services" run --database "service=wrong" --force < /dev/null ||
  fail "--force did not write a service that may yet be mended (exit code $?)"
run --database "postgresql://kim:p@ss@127.0.0.1/q" --force < /dev/null && fail "--force wrote the rest of a password as a host"
shows "libpq cannot use this connection string" && shows '********@127.0.0.1' || fail "a host holding an @ was not told"
shows "ss@" && fail "the rest of the password was shown"
run --database "postgresql://kim:s3cret@[::1/q" < /dev/null && fail "a URI libpq cannot read was written"
shows "libpq cannot read this connection string" && shows "postgresql://kim:********@" || fail "the URI was not told"
shows "s3cret" && fail "the URI's password was shown"
echo "a setting that cannot work is told and leaves the one before, unless forced where it may yet work"

printf 'pw other\n' | run --database-password --database "$server" || fail "the setting did not come back (exit code $?)"
type_on_terminal "not shown" "pw other" --database-password --database "$server" || fail "on a terminal: not written"
shows "password: stored sealed" || fail "on a terminal: the password was not stored"
shows "pw other" && fail "on a terminal: the password was shown as it was typed"
type_on_terminal "[y/N]" "" --database "host=/nonexistent/quorla" && fail "on a terminal: written without a yes"
shows "not written: the one before stays" || fail "on a terminal: the refusal was not told"
type_on_terminal "[y/N]" "y" --database "host=/nonexistent/quorla" || fail "on a terminal: not written after a yes"
shows 'connection: "host=/nonexistent/quorla"' || fail "on a terminal: a yes wrote another setting"
echo "on a terminal the password is typed unseen, and a setting that cannot work is written after a yes"

# The password option alone, or beside the setting: the stored setting
# and its password after each, and whether a connection is made with them.
printf 'pw other\n' | run --database-password --database "$server" || fail "the setting did not come back (exit code $?)"
feed() {
  case $1 in
  right) printf 'pw other\n' ;;
  wrong) printf 'pw wrong\n' ;;
  empty) printf '\n' ;;
  end) ;;
  esac
}
while IFS='|' read -r what input options code words; do
  before=$(cat "$settings")
  # shellcheck disable=SC2086 # the options are words
  feed "$input" | run $options
  got=$?
  [ "$got" = "$code" ] || fail "$what: exit code $got, not $code"
  shows "$words" || fail "$what: not told \"$words\""
  [ "$code" = 0 ] || [ "$(cat "$settings")" = "$before" ] || fail "$what: the settings changed"
  run --database "$server" < /dev/null || fail "$what: the stored password no longer connects"
done << EOF
the right password alone|right|--database-password|0|password: stored sealed
a wrong password alone|wrong|--database-password|1|the password was not stored: the one before stays
an empty line alone|empty|--database-password|1|no password supplied
the end of the input alone|end|--database-password|1|no password was read: the input ended, and nothing was changed
a wrong password before the setting|wrong|--database-password --database $server|1|not written: the one before stays
a wrong password after the setting|wrong|--database $server --database-password|1|refuses the connection
the end of the input beside the setting|end|--database $server --database-password|1|nothing was changed
EOF
run --database-password < /dev/null && fail "an input that ends at once (/dev/null) changed the password"
shows "nothing was changed" || fail "an input that ends at once: not told"
type_on_terminal "not shown" $'\004' --database-password && fail "on a terminal: the end of the input changed the password"
shows "nothing was changed" || fail "on a terminal: the end of the input was not told"
feed empty | run --database-password --force || fail "an empty line, forced: the password was not removed (exit code $?)"
shows "password: none stored" || fail "an empty line, forced: the password was not removed"
run --database "$server" < /dev/null && fail "the removed password still connects"
printf 'pw other\n' | run --database-password || fail "the right password alone: not stored (exit code $?)"
run --database "$server" < /dev/null || fail "the right password alone does not connect"
echo "the password option alone is tried first, and the end of the input changes nothing"

# Settings as a user meets them, each given with the right password: the
# setting as --database shows it (keywords in libpq's order), a role that
# may not read the tables, a silent host before the server, a server that
# is starting up, one that closes at once. Then the setting before comes
# back and connects.
run --database < /dev/null
shown=$(sed -n 's/^connection: "\(.*\)"$/\1/p' "$home/out")
[ -n "$shown" ] && [ "$shown" != "$server" ] || fail "the setting is not shown in libpq's order: $shown"
sql "CREATE DATABASE $store" && sql "CREATE TABLE SchemaVersion (Version INTEGER NOT NULL); INSERT INTO SchemaVersion VALUES (3)" "$store" ||
  fail "the store without rights could not be made"
cat > "$home/fake-server.pl" << 'EOF'
# A server on the loopback that keeps silent (it takes connections and
# holds them), one that closes each connection at once, one that is
# starting up (it declines encryption, reads the startup packet and
# refuses it as a starting server does), or one that agrees to SSL and
# closes (libpq has loaded the client's key by then). Its port goes to the
# output.
use strict;
use warnings;
use IO::Socket::INET;
my $mode = shift;
my $listener = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 0, Listen => 16, ReuseAddr => 1)
  or die "listen: $!";
$| = 1;
print $listener->sockport, "\n";
close STDOUT;
my @held;
while (my $client = $listener->accept) {
  if ($mode eq "silent") {
    push @held, $client;
    next;
  }
  if ($mode eq "closing") {
    close $client;
    next;
  }
  while (read($client, my $length, 4) == 4) {
    read($client, my $body, unpack("N", $length) - 4);
    my $code = unpack("N", $body);
    last unless $code == 80877103 || $code == 80877104;
    print $client ($mode eq "tls" && $code == 80877103 ? "S" : "N");
    last if $mode eq "tls" && $code == 80877103;
  }
  if ($mode eq "tls") {
    close $client;
    next;
  }
  my $fields = "SFATAL\0VFATAL\0C57P03\0Mthe database system is starting up\0\0";
  print $client "E" . pack("N", 4 + length $fields) . $fields;
  close $client;
}
EOF
fake() {
  perl "$home/fake-server.pl" "$1" > "$home/$1.port" &
  fakes+=($!)
  within_a_minute test -s "$home/$1.port" || fail "the $1 server did not start"
}
fake silent
fake starting
fake closing
silent=$(cat "$home/silent.port")
starting=$(cat "$home/starting.port")
closing=$(cat "$home/closing.port")
while IFS='|' read -r what setting code headline words; do
  before=$(cat "$settings")
  printf 'pw other\n' | run --database "$setting" --database-password
  got=$?
  [ "$got" = "$code" ] || fail "$what: exit code $got, not $code"
  shows "$headline" && shows "$words" || fail "$what: not told \"$headline\" and \"$words\""
  [ "$code" = 0 ] || [ "$(cat "$settings")" = "$before" ] || fail "$what: the settings changed"
  printf 'pw other\n' | run --database "$server" --database-password || fail "$what: the setting before did not come back"
done << EOF
the setting as shown|$shown|0|password: stored sealed|connection: "$shown"
a role that may not read the tables|host=$QUORLA_PG_SOCKET user=$role dbname=$store|1|denies this role the store's tables|permission denied for table schemaversion
a silent host before the server|host=127.0.0.1,$QUORLA_PG_SOCKET port=$silent,5432 connect_timeout=2 user=$role dbname=postgres|0|password: stored sealed|,5432
a server that is starting up|host=127.0.0.1 port=$starting connect_timeout=2 user=$role dbname=postgres|1|the database server is starting up or shutting down|the database system is starting up
a server that closes at once|host=127.0.0.1 port=$closing connect_timeout=2 user=$role dbname=postgres|1|the database server closed the connection during the connect|server closed the connection unexpectedly
EOF
# Given back as shown without a password, the setting keeps its own.
run --database "$shown" < /dev/null || fail "the setting as shown, given back: not written (exit code $?)"
shows "password: stored sealed" || fail "the setting as shown, given back, lost its password"
echo "settings are tried as a user meets them: as shown, without rights, with a silent host, on a starting server, one that closes"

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
run --database "host=/nonexistent/quorla-linked" --force < /dev/null || fail "behind a link: --force did not write the setting (exit code $?)"
[ -L "$settings" ] || fail "behind a link: the link was replaced by a file"
grep -qs "quorla-linked" "$home/linked/dotfiles/registry-user.txt" || fail "behind a link: the file it points to was not written"
echo "settings behind a link are written to the file it points to, and the link stays"

# The passphrase of the client's SSL key, libpq's other secret: never in
# the settings in clear, kept as the password is, and given to libpq. A
# fake that agrees to SSL and closes makes libpq load the key, which opens
# only with the passphrase: a key that does not open is the setting's
# fault, not the server's, and named; once it opens, the server closed the
# connection. Run without a terminal (but where a terminal is the case),
# where OpenSSL might ask for the passphrase itself.
use_home keyed
fake tls
tls=$(cat "$home/tls.port")
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -keyout "$home/client.key" -out "$home/client.crt" \
  -days 2 -subj "/CN=$role" -passout 'pass:k3y phrase' > /dev/null 2>&1 || fail "the client's key could not be made"
chmod 600 "$home/client.key"
keyed="host=127.0.0.1 port=$tls connect_timeout=2 sslmode=require sslcert=$home/client.crt sslkey=$home/client.key"
run_alone() { setsid -w "$exe" "$@" > "$home/out" 2>&1; }
key_opens() {
  shows "written all the same" || fail "$1: not written with --force"
  shows "closed the connection during the connect" || fail "$1: the server's close after its yes to SSL was not told"
  shows "k3y" && fail "$1: the passphrase was shown"
  grep -qsF "k3y" "$settings" && fail "$1: the passphrase stands in the settings in clear"
  shows "could not load private key file" && fail "$1: libpq did not get the passphrase"
  shows "sslpassword: stored sealed" || fail "$1: the passphrase was not told stored sealed"
}
# On a terminal, the key encrypted and no passphrase given: not asked there.
rm -f "$home/keys"
mkfifo "$home/keys"
printf -v cmd '%q ' "$exe" --database "$keyed" --force
script -qec "$cmd" /dev/null < "$home/keys" > "$home/out" 2>&1 &
pid=$!
exec 3> "$home/keys"
ended() { ! kill -0 "$pid" 2> /dev/null; }
if ! within_a_minute ended; then
  kill "$pid"
  exec 3>&-
  fail "on a terminal, an encrypted key without its passphrase: the program waited a minute"
fi
exec 3>&-
wait "$pid"
shows "it is encrypted, and no sslpassword is given" || fail "on a terminal, no passphrase for an encrypted key: not told"
shows "pass phrase" && fail "on a terminal, the passphrase was asked for there"
before=$(cat "$settings")
run_alone --database "$keyed sslpassword=n0t-1t" < /dev/null && fail "a setting whose key does not open was written"
[ "$(cat "$settings")" = "$before" ] || fail "a setting whose key does not open changed the settings"
shows "libpq cannot use this connection string" &&
  shows "the client's key, sslkey \"$home/client.key\", cannot be used: it does not open with the sslpassword given" &&
  shows "could not load private key file" || fail "a wrong passphrase was not told as the key's"
shows "refuses" && fail "a key that does not open was told as the server's refusal"
shows "n0t-1t" && fail "the wrong passphrase was shown"
shows "(--force writes it all the same)" || fail "a key that may be mended was not offered to --force"
run_alone --database "$keyed sslpassword=n0t-1t" --force < /dev/null || fail "--force did not write a key that may be mended"
shows "written all the same" || fail "--force with a key that does not open: not told written"
run_alone --database "$keyed sslpassword='k3y phrase'" --force < /dev/null
key_opens "the keyword form"
run_alone --database "postgresql://127.0.0.1:$tls?connect_timeout=2&sslmode=require&sslcert=$home/client.crt&sslkey=$home/client.key&sslpassword=k3y%20phrase" --force < /dev/null
key_opens "a URI"
run_alone --database "$keyed" --force < /dev/null
key_opens "the same setting again"
run_alone --database local < /dev/null || fail "the local file was not chosen (exit code $?)"
run_alone --database "$keyed" --force < /dev/null
key_opens "the same setting after the local file"
printf 'pw other\n' | run_alone --database-password --force || fail "a password beside the passphrase: not stored (exit code $?)"
grep -qx "password: stored sealed" "$home/out" && shows "sslpassword: stored sealed" || fail "a password beside it lost the passphrase"
run_alone --database "host=/nonexistent/quorla" --force < /dev/null
shows "sslpassword" && fail "another setting kept the passphrase"
echo "the passphrase of the client's key is sealed, kept with its setting and given to libpq"

# An older version kept it in the connection string in clear: sealed the
# first time the settings are read.
sed "s|^\(V\t1\tConnection\t\).*|\1$keyed sslpassword='k3y phrase'%00|" "$settings" > "$home/older.txt"
mv "$home/older.txt" "$settings"
grep -qsF "k3y phrase" "$settings" || fail "the passphrase in clear was not put into the settings"
run_alone --database < /dev/null
shows "sslpassword: stored sealed" || fail "the passphrase of an older file was not sealed"
grep -qsF "k3y" "$settings" && fail "the passphrase of an older file stayed in clear"
run_alone --database "$keyed" --force < /dev/null
key_opens "the sealed passphrase of an older file"
echo "a passphrase an older version left in clear is sealed when the settings are read"
