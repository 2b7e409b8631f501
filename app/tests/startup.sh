#!/usr/bin/env bash
# startup.sh <program>: the program as a user starts it, offscreen and with
# a new user's folders. Its release notes and help pages stand beside it. It
# starts and logs its start; a termination signal then shuts it down as its
# last window's closing would: the shut-down logged, the main window's place
# saved, exit code 0. Then a copy of the program whose class descriptions
# are missing: it names the file and does not start. Last, the database
# setting as a user writes and shows it on the command line, with no window
# and its password sealed (the command line's database options against a
# server: database-options.sh).
set -uo pipefail
exe=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$home/run"
log="$home/data/quorla/eventlog-application.txt"
settings="$home/config/quorla/registry-user.txt"
source "$(dirname "$0")/helpers.sh"
started() { grep -qs "Application start up" "$log" || ! kill -0 "$pid" 2>/dev/null; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# What the Help menu opens stands beside the program.
from=$(dirname "$exe")
for shipped in Quorla_ReadMe.txt Quorla.help/index.html; do
  [ -s "$from/$shipped" ] || fail "no $shipped beside the program (Help)"
done
echo "the release notes and the help pages stand beside the program"

"$exe" > "$home/out" 2>&1 &
pid=$!
within_a_minute started || { kill -KILL "$pid"; fail "no start logged within a minute"; }
ended && { wait "$pid"; fail "the program ended during its start (exit code $?)"; }
kill -TERM "$pid"
within_a_minute ended || { kill -KILL "$pid"; fail "still running a minute after the termination signal"; }
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code after the termination signal"
grep -qs "Application shut down" "$log" || fail "no shut-down logged"
grep -qs "WindowPlacement.*MainFrame" "$settings" || fail "the main window's place was not saved"
echo "started, logged its start, shut down on the termination signal with exit code 0"

# The program and its data files, but for the class descriptions.
copy="$home/program"
mkdir -p "$copy"
cp "$exe" "$copy/"
for data in "$from"/*.str "$from"/*.txt "$from"/en "$from"/Profiles; do
  [ -e "$data" ] && cp -r "$data" "$copy/"
done
[ -e "$from/ClassDescriptions.td" ] || fail "no class descriptions beside the program"
rm -f "$home/data/quorla/eventlog-application.txt"
named() { grep -qs "ClassDescriptions.td: missing" "$home/out" || ! kill -0 "$pid" 2>/dev/null; }
"$copy/$(basename "$exe")" > "$home/out" 2>&1 &
pid=$!
within_a_minute named || { kill -KILL "$pid"; fail "the missing class descriptions were not named within a minute"; }
grep -qs "ClassDescriptions.td: missing" "$home/out" || { wait "$pid"; fail "ended (exit code $?) without naming the missing class descriptions"; }
grep -qs "Application start up" "$log" && fail "started without its class descriptions"
kill -TERM "$pid"
within_a_minute ended || { kill -KILL "$pid"; fail "still running a minute after the termination signal"; }
wait "$pid"
code=$?
[ "$code" -ne 0 ] || fail "exit code 0 without its class descriptions"
echo "without its class descriptions: named the file and did not start (exit code $code)"

"$exe" --database "host=/nonexistent/quorla dbname=quorla password=s3cret" < /dev/null > "$home/out" 2>&1 &&
  fail "a setting without a server was written"
grep -qs "not written" "$home/out" || fail "the setting without a server was not explained"
"$exe" --database "host=/nonexistent/quorla dbname=quorla password=s3cret" --force < /dev/null > "$home/out" 2>&1 ||
  fail "--database --force did not write the setting (exit code $?)"
grep -qs "dbname=quorla host=/nonexistent/quorla" "$settings" || fail "the connection is not in the settings file"
grep -qs "s3cret" "$settings" "$home/out" && fail "the password stands in clear"
"$exe" --database > "$home/out" 2>&1 || fail "--database did not show the setting (exit code $?)"
grep -qs 'connection: "dbname=quorla host=/nonexistent/quorla"' "$home/out" || fail "--database showed another setting"
grep -qs "password: stored sealed" "$home/out" || fail "the password was not sealed"
"$exe" --database "host='unclosed" --force < /dev/null > "$home/out" 2>&1 && fail "a connection string libpq cannot read was taken"
grep -qs "not written" "$home/out" || fail "the refused setting was not explained"
echo "the database setting written and shown on the command line, its password sealed"

