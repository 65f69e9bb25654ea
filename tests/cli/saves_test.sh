#!/bin/sh
# zid-cli's saves and outputs: links, devices and pipes written through, never replaced;
# saves in a folder that takes no new file; inputs that would block; two changes at once.
set -u
CLI="$1"
DIR=$(mktemp -d)
chmod 755 "$DIR"
HOLD_PID=""
trap '[ -n "$HOLD_PID" ] && kill "$HOLD_PID" 2>/dev/null; chmod -R u+w "$DIR" 2>/dev/null; rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Runs a command as a user who may not make files in a folder closed with chmod 555 (root
# passes every permission check).
as_user() { if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi; }

"$CLI" new -o "$DIR/a.dat" || fail "new"
printf 'Group,Channel,RX Freq.,Channel Name\n1,1,150.0,ABCDEFGH\n1,2,151.0,MNOPQRST\n' > "$DIR/names.csv"
"$CLI" channels import "$DIR/a.dat" "$DIR/names.csv" 2>/dev/null || fail "import names"

# A name length made shorter: the bytes beyond it become blanks in the file, as the window's
# Save writes them.
"$CLI" set "$DIR/a.dat" "Optional Features: Channel Text Size=4" --yes -o "$DIR/short.dat" 2>"$DIR/err" \
  || fail "shorter names: $(cat "$DIR/err")"
NAMES=$((64 + 16384 + 160))
name_of() { dd if="$1" bs=1 skip=$((NAMES + (160 + $2) * 16)) count=16 2>/dev/null; }
[ "$(name_of "$DIR/short.dat" 0)" = "ABCD            " ] || fail "name padded: '$(name_of "$DIR/short.dat" 0)'"
[ "$(name_of "$DIR/short.dat" 1)" = "MNOP            " ] || fail "second name padded: '$(name_of "$DIR/short.dat" 1)'"

# Outputs: a link's file is replaced and the link stays; a link to nothing is refused.
cp "$DIR/a.dat" "$DIR/target.dat"
ln -s "$DIR/target.dat" "$DIR/link.dat"
"$CLI" set "$DIR/a.dat" "Optional Features: Squelch Level=9" -o "$DIR/link.dat" || fail "set -o link"
[ -L "$DIR/link.dat" ] || fail "the link stays a link"
cmp -s "$DIR/a.dat" "$DIR/target.dat" && fail "the link's file took the save"
ln -s "$DIR/nowhere.dat" "$DIR/dangling.dat"
"$CLI" set "$DIR/a.dat" "Optional Features: Squelch Level=9" -o "$DIR/dangling.dat" 2>"$DIR/err"; [ $? -eq 2 ] || fail "set -o dangling link exits 2"
grep -q "cannot write $DIR/dangling.dat: it is a link to $DIR/nowhere.dat, which does not exist" "$DIR/err" || fail "dangling link message: $(cat "$DIR/err")"
"$CLI" channels export "$DIR/a.dat" -o "$DIR/dangling.dat" 2>"$DIR/err"; [ $? -eq 2 ] || fail "export -o dangling link exits 2"
[ -L "$DIR/dangling.dat" ] && [ ! -e "$DIR/nowhere.dat" ] || fail "nothing made for a dangling link"

# A pipe is written through and stays a pipe; /dev/stdout behind ">>" keeps what was there.
mkfifo "$DIR/pipe"
cat "$DIR/pipe" > "$DIR/piped.csv" &
"$CLI" channels export "$DIR/a.dat" -o "$DIR/pipe" || fail "export into a pipe"
wait
[ -p "$DIR/pipe" ] || fail "the pipe stays a pipe"
"$CLI" channels export "$DIR/a.dat" > "$DIR/stdout.csv" || fail "export to standard output"
cmp -s "$DIR/piped.csv" "$DIR/stdout.csv" || fail "the pipe got the CSV"
{ echo head; "$CLI" channels export "$DIR/a.dat" -o /dev/stdout; } >> "$DIR/appended.csv" || fail "export -o /dev/stdout"
[ "$(head -n 1 "$DIR/appended.csv")" = head ] || fail "-o /dev/stdout replaced the shell's file"
[ "$(tail -n +2 "$DIR/appended.csv")" = "$(cat "$DIR/stdout.csv")" ] || fail "-o /dev/stdout wrote the CSV"
"$CLI" set "$DIR/a.dat" "Optional Features: Squelch Level=9" -o /dev/null || fail "set -o /dev/null"
[ -c /dev/null ] || fail "/dev/null stays a device"

# Export over a read-only CSV keeps its mode; a failure gives the system's reason.
"$CLI" channels export "$DIR/a.dat" -o "$DIR/ro.csv" || fail "export"
chmod 444 "$DIR/ro.csv"
mkdir "$DIR/rof"
"$CLI" channels export "$DIR/a.dat" -o "$DIR/rof/x.csv" || fail "export into rof"
chmod 444 "$DIR/rof/x.csv"
if [ "$(id -u)" -eq 0 ]; then
  "$CLI" channels export "$DIR/a.dat" -o "$DIR/ro.csv" || fail "root exports over a read-only CSV"
  [ "$(stat -c %a "$DIR/ro.csv")" = 444 ] || fail "read-only CSV became $(stat -c %a "$DIR/ro.csv")"
  chown 65534 "$DIR/rof"
fi
as_user "$CLI" channels export "$DIR/a.dat" -o "$DIR/rof/x.csv" 2>"$DIR/err"; [ $? -eq 2 ] || fail "read-only CSV refused"
grep -q "cannot write $DIR/rof/x.csv: Permission denied" "$DIR/err" || fail "export failure reason: $(cat "$DIR/err")"
[ "$(stat -c %a "$DIR/rof/x.csv")" = 444 ] || fail "refused CSV keeps its mode"
"$CLI" channels export "$DIR/a.dat" -o "$DIR/nofolder/x.csv" 2>"$DIR/err"; [ $? -eq 2 ] || fail "export into no folder"
grep -q "cannot write $DIR/nofolder/x.csv: No such file or directory" "$DIR/err" || fail "no folder reason: $(cat "$DIR/err")"

# Inputs that are not regular files are refused at once, never waited on.
mkfifo "$DIR/in.dat" "$DIR/in.csv"
timeout 10 "$CLI" info "$DIR/in.dat" 2>"$DIR/err"; [ $? -eq 2 ] || fail "a pipe as data file exits 2"
grep -q "$DIR/in.dat is not a regular file" "$DIR/err" || fail "pipe as data file: $(cat "$DIR/err")"
timeout 10 "$CLI" channels import "$DIR/a.dat" "$DIR/in.csv" 2>"$DIR/err"; [ $? -eq 2 ] || fail "a pipe as CSV exits 2"
grep -q "$DIR/in.csv is not a regular file" "$DIR/err" || fail "pipe as CSV: $(cat "$DIR/err")"

# A folder that takes no new file: saved in place over a file of the same length, and a
# save killed at any moment leaves the old bytes or the new, never a shorter file.
mkdir "$DIR/closed"
cp "$DIR/a.dat" "$DIR/closed/k.dat"
printf 'short' > "$DIR/closed/short.dat"
chmod 666 "$DIR/closed/k.dat" "$DIR/closed/short.dat"
chmod 555 "$DIR/closed"
as_user "$CLI" set "$DIR/closed/k.dat" "Optional Features: Squelch Level=9" || fail "save in place"
cp "$DIR/closed/k.dat" "$DIR/new.dat"
as_user "$CLI" set "$DIR/closed/k.dat" "Optional Features: Squelch Level=2" || fail "save in place again"
cp "$DIR/closed/k.dat" "$DIR/old.dat"
for delay in 0.001 0.002 0.003 0.005 0.007 0.01 0.012 0.015 0.02 0.025 0.03 0.04 0.05 0.06 0.08 0.1; do
  as_user timeout -s KILL "$delay" "$CLI" set "$DIR/closed/k.dat" "Optional Features: Squelch Level=9" >/dev/null 2>&1
  [ "$(wc -c < "$DIR/closed/k.dat")" -eq 24800 ] || fail "a save in place killed after $delay s left $(wc -c < "$DIR/closed/k.dat") bytes"
  cmp -s "$DIR/closed/k.dat" "$DIR/old.dat" || cmp -s "$DIR/closed/k.dat" "$DIR/new.dat" || fail "a save in place killed after $delay s left neither file"
done
as_user "$CLI" channels export "$DIR/a.dat" -o "$DIR/closed/short.dat" 2>"$DIR/err"; [ $? -eq 2 ] || fail "in place over another length exits 2"
grep -q "overwriting it in place would not be safe" "$DIR/err" || fail "not safe in place: $(cat "$DIR/err")"
[ "$(cat "$DIR/closed/short.dat")" = short ] || fail "the file of another length is left alone"
chmod 755 "$DIR/closed"

# Two changes of one file at once: each waits for the other, neither is lost.
for round in 1 2 3 4 5 6 7 8; do
  cp "$DIR/a.dat" "$DIR/both.dat"
  "$CLI" set "$DIR/both.dat" "Optional Features: Squelch Level=3" 2>"$DIR/err1" &
  P1=$!
  "$CLI" set "$DIR/both.dat" "Optional Features: Channel Text Size=4" --yes 2>"$DIR/err2" &
  P2=$!
  wait $P1 || fail "first set of round $round: $(cat "$DIR/err1")"
  wait $P2 || fail "second set of round $round: $(cat "$DIR/err2")"
  "$CLI" settings "$DIR/both.dat" > "$DIR/both.txt"
  grep -q '^Optional Features: Squelch Level = 3$' "$DIR/both.txt" || fail "round $round lost the squelch level"
  grep -q '^Optional Features: Channel Text Size = 4' "$DIR/both.txt" || fail "round $round lost the text size"
done
# Held by another program for longer than the wait: said, and nothing written.
cp "$DIR/a.dat" "$DIR/held.dat"
flock -o "$DIR/held.dat" sleep 8 &
HOLD_PID=$!
sleep 0.3
"$CLI" set "$DIR/held.dat" "Optional Features: Squelch Level=9" 2>"$DIR/err"; [ $? -eq 2 ] || fail "a held file exits 2"
grep -q "$DIR/held.dat is being changed by another program" "$DIR/err" || fail "held message: $(cat "$DIR/err")"
cmp -s "$DIR/a.dat" "$DIR/held.dat" || fail "nothing written to a held file"
kill "$HOLD_PID"; HOLD_PID=""
echo "saves: ok"
