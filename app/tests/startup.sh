#!/usr/bin/env bash
# startup.sh <program>: the program as a user starts it, offscreen and with
# a new user's folders. Its release notes, help pages and the billing
# values' filter stand beside it, and what it ships is readable by every
# user. It starts, under umask 000 too, and logs its start; a termination
# signal then shuts it down as its last window's closing would: the
# shut-down logged, the main window's place saved, exit code 0; the folders
# it made are the user's alone. As root,
# another user (nobody) starts the same program. Then a copy of the program
# whose class descriptions are missing: it names the file and does not
# start. Last, the database setting as a user writes and shows it on the
# command line, with no window and its password sealed (the command line's
# database options against a server: database-options.sh); as root, also
# into a settings file of two names on a nearly full disk, which stays
# whole.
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

# What the Help menu opens stands beside the program, and the filter of
# the billing values, in the data folder a new user's program reads.
from=$(dirname "$exe")
for shipped in Quorla_ReadMe.txt Quorla.help/index.html; do
  [ -s "$from/$shipped" ] || fail "no $shipped beside the program (Help)"
done
[ -s "$from/DDObjectBillingFilter.ofp" ] || fail "no DDObjectBillingFilter.ofp beside the program (billing values)"
echo "the release notes, the help pages and the billing values' filter stand beside the program"

# What it ships is for every user who runs it, whatever the build's umask.
unreadable=$(find "$from/Profiles" "$from"/*.str "$from"/*.td "$from"/*.txt "$from"/*.ofp "$from"/en "$from"/Quorla.help \
  \( -type f ! -perm -0444 \) -o \( -type d ! -perm -0555 \) 2>/dev/null)
[ -z "$unreadable" ] || fail "not readable by every user: $unreadable"
ls "$from"/Profiles/*.mcp > /dev/null 2>&1 || fail "no profiles beside the program"
echo "what the program ships is readable by every user"

# Under umask 000 as well: what it makes for the user is the user's alone.
(umask 000; exec "$exe") > "$home/out" 2>&1 &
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
open=$(find "$home" -mindepth 1 -type d -perm /077 ! -path "$home/run")
[ -z "$open" ] || fail "folders the program made are open to others under umask 000: $open"
echo "the folders it made are the user's alone under umask 000"

# Another user starts the same build: as root, nobody.
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: another user's start needs root, to start the program as nobody"
elif ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$(dirname "$from")"; then
  echo "skipped: another user's start: nobody may not enter $(dirname "$from"), where the build lies"
else
  other=$(mktemp -d)
  chown nobody:nogroup "$other"
  otherlog="$other/data/quorla/eventlog-application.txt"
  setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$other" XDG_CONFIG_HOME="$other/config" \
    XDG_DATA_HOME="$other/data" XDG_RUNTIME_DIR="$other" "$exe" > "$home/out" 2>&1 &
  pid=$!
  other_started() { grep -qs "Application start up" "$otherlog" || ! kill -0 "$pid" 2>/dev/null; }
  within_a_minute other_started || { kill -KILL "$pid"; rm -rf "$other"; fail "nobody: no start logged within a minute"; }
  ended && { wait "$pid"; rm -rf "$other"; fail "nobody: the program ended during its start (exit code $?)"; }
  kill -TERM "$pid"
  within_a_minute ended || { kill -KILL "$pid"; rm -rf "$other"; fail "nobody: still running a minute after the termination signal"; }
  wait "$pid"
  code=$?
  rm -rf "$other"
  [ "$code" -eq 0 ] || fail "nobody: exit code $code after the termination signal"
  echo "another user (nobody) started the same build and shut it down with exit code 0"
fi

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

# As root: the settings file of two names on a nearly full disk (a small
# ext2 image, which has no fallocate). A setting that grows it past its
# last block finds no room: it is not written, says why, and the file stays
# whole under both names; the next run shows the setting before.
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the settings on a full disk need root, to mount a small ext2 image"
  exit 0
fi
small="$home/small"
mkdir "$small"
truncate -s 256K "$home/small.img"
if ! { mkfs.ext2 -q -F -b 1024 -m 0 "$home/small.img" && mount -o loop "$home/small.img" "$small"; } > /dev/null 2>&1; then
  echo "skipped: the settings on a full disk: no ext2 image can be made and mounted here (mkfs.ext2, a loop device)"
  exit 0
fi
trap 'umount -l "$small" 2>/dev/null; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$small/config"
settings="$small/config/quorla/registry-user.txt"
"$exe" --database "host=/nonexistent/one dbname=quorla" --force < /dev/null > "$home/out" 2>&1 ||
  fail "the setting on the small disk was not written (exit code $?)"
[ -d "$home/data/quorla/saves" ] || fail "the command line keeps no records of its saves"
# Settings of another part pad the file to just below a 4 KiB end.
pad=$(printf 'p%.0s' $(seq 1 900))
{
  head -c -5 "$settings"
  printf 'K\tPadding\r\n'
  for i in 1 2 3; do printf 'V\t1\tPad%s\t%s%%00\r\n' "$i" "$pad"; done
  printf 'V\t1\tPad4\t%s%%00\r\nEnd\r\n' "${pad:0:$(( 4000 - $(stat -c %s "$settings") - 2800 - 60 ))}"
} > "$home/padded"
cat "$home/padded" > "$settings"
[ "$(stat -c %s "$settings")" -lt 4096 ] || fail "the padded settings file takes more than four blocks"
ln "$settings" "$small/settings copy.txt"
cp "$settings" "$home/before"
# Room for the new file beside it (five blocks), not for the file's own
# growth: a filler of its own takes the rest, block by block at the end.
free() { stat -f -c '%a' "$small"; }
head -c $(( ($(free) - 8) * 1024 )) /dev/zero > "$small/filler"
while [ "$(free)" -gt 5 ]; do head -c 1024 /dev/zero >> "$small/filler"; done
[ "$(free)" -eq 5 ] || fail "the small disk could not be filled to five free blocks"
"$exe" --database "host=/nonexistent/two dbname=quorla_$(printf 'n%.0s' $(seq 1 200))" --force < /dev/null > "$home/out" 2>&1 &&
  fail "a setting was written on a full disk"
shows() { grep -qsF -- "$1" "$home/out"; }
shows "no space left on the disk of $settings" || fail "the full disk was not told"
shows "damaged" && fail "the settings were damaged"
cmp -s "$settings" "$home/before" || fail "the settings file changed"
cmp -s "$small/settings copy.txt" "$home/before" || fail "the settings' other name changed"
ls "$small/config/quorla" | grep -q "quorla-tmp" && fail "a temporary file was left beside the settings"
rm -f "$small/filler"
"$exe" --database > "$home/out" 2>&1 || fail "--database did not show the setting (exit code $?)"
shows "host=/nonexistent/one" || fail "the setting before is gone"
echo "a setting on a full disk was not written, and the settings file of two names stayed whole"
