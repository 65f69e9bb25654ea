#!/bin/sh
# zid-cli fleet write and zid-sim --count from the outside.
set -u
CLI="$1"
SIM="$2"
DIR=$(mktemp -d)
export XDG_DATA_HOME="$DIR/data"
SIM_PID=""
FLEET_PID=""
trap '[ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null; [ -n "$FLEET_PID" ] && kill "$FLEET_PID" 2>/dev/null; rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$CLI" new -o "$DIR/t.dat" || fail "new"
TEXT="Optional Features: Power On Text"
printf '%s,port\nCAR1,\nCAR2,\nCAR3,nowhere\n' "$TEXT" > "$DIR/ids.csv"

# Two radios of zid-sim, the second of another model.
"$SIM" --count 2 --record 2:513031333008F00000F0 > "$DIR/sim.out" &
SIM_PID=$!
for _ in $(seq 100); do [ "$(wc -l < "$DIR/sim.out")" -eq 2 ] && break; sleep 0.1; done
P1=$(sed -n 1p "$DIR/sim.out"); P2=$(sed -n 2p "$DIR/sim.out")
[ -n "$P1" ] && [ -n "$P2" ] && [ "$P1" != "$P2" ] || fail "zid-sim --count 2 printed two ports: $(cat "$DIR/sim.out")"
"$CLI" fleet write "$DIR/t.dat" --ports "$P1,$P2" --identities "$DIR/ids.csv" --report "$DIR/r.csv" \
  > "$DIR/out" 2>"$DIR/err"
[ $? -eq 7 ] || fail "a skipped radio exits 7: $(cat "$DIR/err")"
grep -q "^$P1 *LX-120 *line 2 *written" "$DIR/out" || fail "summary, written: $(cat "$DIR/out")"
grep -q "^$P2 *LX-130 *line 3 *skipped" "$DIR/out" || fail "summary, skipped: $(cat "$DIR/out")"
grep -q "^CAR1,,$P1,written," "$DIR/r.csv" || fail "report, written: $(cat "$DIR/r.csv")"
grep -q "^CAR2,,$P2,skipped,another model" "$DIR/r.csv" || fail "report, skipped: $(cat "$DIR/r.csv")"
grep -q "^CAR3,nowhere,,not done," "$DIR/r.csv" || fail "report, not done: $(cat "$DIR/r.csv")"
kill "$SIM_PID"; wait "$SIM_PID" 2>/dev/null; SIM_PID=""

# The report resumes the run: only the rows not written go out.
"$CLI" fleet write "$DIR/t.dat" --ports sim --identities "$DIR/r.csv" --report "$DIR/r2.csv" \
  >/dev/null 2>"$DIR/err" || fail "resumed run: $(cat "$DIR/err")"
grep -q "^CAR1,,$P1,written," "$DIR/r2.csv" && grep -q "^CAR2,,sim,written," "$DIR/r2.csv" \
  || fail "resumed report: $(cat "$DIR/r2.csv")"

# Each radio of zid-sim has its own faults: the second falls silent, only it fails.
# A file of its own: the first run's ports must not be read before this one truncates it.
"$SIM" --count 2 --silence-after 2:300 > "$DIR/silent.out" &
SIM_PID=$!
for _ in $(seq 300); do [ "$(wc -l < "$DIR/silent.out")" -eq 2 ] && break; sleep 0.1; done
P1=$(sed -n 1p "$DIR/silent.out"); P2=$(sed -n 2p "$DIR/silent.out")
[ -n "$P1" ] && [ -n "$P2" ] || fail "zid-sim --count 2 printed two ports: $(cat "$DIR/silent.out")"
"$CLI" fleet write "$DIR/t.dat" --ports "$P1,$P2" --retries 0 > "$DIR/out" 2>"$DIR/err"
[ $? -eq 7 ] || fail "a failed radio exits 7: $(cat "$DIR/err")"
grep -q "^$P1 .* written" "$DIR/out" && grep -q "^$P2 .* failed" "$DIR/out" \
  || fail "only the silent radio failed: $(cat "$DIR/out")"
kill "$SIM_PID"; wait "$SIM_PID" 2>/dev/null; SIM_PID=""

# Refusals before anything is sent.
"$CLI" fleet write "$DIR/t.dat" --ports sim,sim 2>"$DIR/err"; [ $? -eq 4 ] || fail "a port given twice exits 4"
"$CLI" fleet write "$DIR/t.dat" --ports "" >"$DIR/out" 2>"$DIR/err"; [ $? -eq 1 ] || fail "an empty --ports exits 1"
grep -q 'empty port name' "$DIR/err" && [ ! -s "$DIR/out" ] || fail "an empty port is named: $(cat "$DIR/err")"
"$CLI" fleet write "$DIR/t.dat" --ports sim --report "$DIR/nofolder/r.csv" >"$DIR/out" 2>"$DIR/err"; [ $? -eq 2 ] \
  || fail "a report that cannot be written exits 2"
grep -q 'cannot write the report' "$DIR/err" && ! grep -q 'writing' "$DIR/err" && [ ! -s "$DIR/out" ] \
  || fail "the report is checked before any radio: $(cat "$DIR/err")"
# An identity file as a spreadsheet saves it: byte order mark, empty cells after the last
# column, a row of nothing but commas; that row is no radio.
printf '\357\273\277%s,,\r\nCAR9,,\r\n,,\r\n' "$TEXT" > "$DIR/sheet.csv"
"$CLI" fleet write "$DIR/t.dat" --ports sim,sim2 --identities "$DIR/sheet.csv" >"$DIR/out" 2>"$DIR/err"
[ $? -eq 7 ] || fail "one row for two radios exits 7: $(cat "$DIR/err")"
grep -q '^sim .*line 2 *written' "$DIR/out" && ! grep -q '^sim2 .*written' "$DIR/out" \
  || fail "only the real row is a radio: $(cat "$DIR/out")"
# Cells are read as set reads values: the quoted form settings prints gives blanks at the
# edges, a broken one refuses the file; what a row moves beside its columns is said.
printf '%s,%s\n""" CAR1""",8\n' "$TEXT" "Optional Features: Group Text Size" > "$DIR/quoted.csv"
"$CLI" fleet write "$DIR/t.dat" --ports sim --identities "$DIR/quoted.csv" >"$DIR/out" 2>"$DIR/err" \
  || fail "a quoted cell is written: $(cat "$DIR/err")"
grep -q 'quoted.csv, line 2: also changed: Optional Features: Channel Text Size = None (was 8)' "$DIR/err" \
  || fail "the moved setting is said: $(cat "$DIR/err")"
printf '%s\n"""A"" B"""\n' "$TEXT" > "$DIR/broken.csv"
"$CLI" fleet write "$DIR/t.dat" --ports sim --identities "$DIR/broken.csv" 2>"$DIR/err"; [ $? -eq 2 ] \
  && grep -q 'line 2, column "Optional Features: Power On Text"' "$DIR/err" || fail "a broken quoted cell exits 2: $(cat "$DIR/err")"
printf 'Nothing: Here\nX\n' > "$DIR/bad.csv"
"$CLI" fleet write "$DIR/t.dat" --ports sim --identities "$DIR/bad.csv" 2>"$DIR/err"; [ $? -eq 2 ] \
  && grep -q 'no setting "Nothing: Here"' "$DIR/err" || fail "an unknown column exits 2: $(cat "$DIR/err")"
"$SIM" --count 2 --silence-after 3:5 >/dev/null 2>"$DIR/err"; [ $? -eq 1 ] \
  && grep -q 'only 2 radios' "$DIR/err" || fail "zid-sim: a radio beyond --count exits 1"

# Ctrl+C stops a production line cleanly, with the summary.
"$CLI" fleet write "$DIR/t.dat" --ports sim,sim2 --continuous --poll-ms 50 > "$DIR/cont.out" 2>"$DIR/cont.err" &
FLEET_PID=$!
# Both radios written first, however slow the machine is today.
for _ in $(seq 300); do
  [ "$(tr '\r' '\n' < "$DIR/cont.err" | grep -c '^sim2\?: written$')" -eq 2 ] && break
  sleep 0.1
done
kill -INT "$FLEET_PID"
wait "$FLEET_PID"; CODE=$?; FLEET_PID=""
[ "$CODE" -eq 0 ] || [ "$CODE" -eq 7 ] || fail "Ctrl+C ends the run with its summary (exit $CODE)"
[ "$(grep -c '^sim2\? .*written' "$DIR/cont.out")" -eq 2 ] || fail "continuous: $(cat "$DIR/cont.out")"
echo "fleet end to end: passed"
