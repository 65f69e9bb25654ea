#!/bin/sh
# zid-cli test-mode against real signals: whatever would end or stop the program while it
# transmits first switches the transmitter off and ends test mode (the trace ends with
# transmit off, acknowledged, then End); a reader of the report gone changes no result.
set -u
CLI="$1"
DIR=$(mktemp -d)
export XDG_DATA_HOME="$DIR/data"
trap 'for f in "$DIR"/*.pid; do [ -f "$f" ] && kill -s KILL "$(cat "$f")" 2>/dev/null; done; rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$CLI" new -o "$DIR/a.dat" || fail "new"

# Run $1: a 60 s transmission in the background.
start() {
  "$CLI" test-mode --port sim "$DIR/a.dat" --transmit 60 --trace "$DIR/$1.log" >"$DIR/$1.out" 2>"$DIR/$1.err" &
  echo $! >"$DIR/$1.pid"
}
transmitting() {
  for _ in $(seq 600); do grep -q Transmitting "$DIR/$1.err" 2>/dev/null && return 0; sleep 0.1; done
  fail "$1: never transmitted: $(cat "$DIR/$1.err")"
}
# Transmit off (08 0F 0E) acknowledged, then End (45): the last frames on the line.
leftSafely() {
  tail -n 6 "$DIR/$1.log" | tr -d '\n' | grep -q 'PC> 08.*PC> 0E.*<RX 06.*PC> 45' ||
    fail "SIG$1: transmit off and End: $(tail -n 8 "$DIR/$1.log")"
}

# Every signal whose default action ends the program, the faults sent by another process
# included, all at once (a background job starts with SIGINT and SIGQUIT ignored; the command
# installs its own handlers all the same).
ENDING="INT TERM HUP QUIT PIPE USR1 USR2 ALRM VTALRM PROF XCPU XFSZ IO PWR RTMIN RTMAX ABRT SEGV BUS ILL FPE SYS TRAP"
for SIG in $ENDING; do start "$SIG"; done
for SIG in $ENDING; do transmitting "$SIG"; kill -s "$SIG" "$(cat "$DIR/$SIG.pid")"; done
for SIG in $ENDING; do
  wait "$(cat "$DIR/$SIG.pid")"; CODE=$?; rm -f "$DIR/$SIG.pid"
  [ "$CODE" -eq 3 ] || fail "SIG$SIG: an interrupted transmission exits 3, not $CODE"
  leftSafely "$SIG"
  grep -q 'Interrupted: transmitter off, test mode ended' "$DIR/$SIG.err" || fail "SIG$SIG: $(cat "$DIR/$SIG.err")"
done

# Stops (Ctrl+Z, a background job touching the terminal): the transmitter goes off and test
# mode ends before the program stops; continued, it ends (exit 3) without keying again. Where
# the system discards a stop (an orphaned process group) the program ends at once.
PAUSING="TSTP TTIN TTOU"
for SIG in $PAUSING; do start "$SIG"; done
for SIG in $PAUSING; do
  transmitting "$SIG"
  PID=$(cat "$DIR/$SIG.pid")
  kill -s "$SIG" "$PID"
  STOPPED=no
  for _ in $(seq 300); do
    STATE=$(awk '{print $3}' "/proc/$PID/stat" 2>/dev/null)
    [ "$STATE" = T ] && { STOPPED=yes; break; }
    [ -z "$STATE" ] || [ "$STATE" = Z ] && break
    sleep 0.05
  done
  grep -q 'Stopped: transmitter off, test mode ended' "$DIR/$SIG.err" || fail "SIG$SIG: the stop is said: $(cat "$DIR/$SIG.err")"
  leftSafely "$SIG"
  LINES=$(wc -l <"$DIR/$SIG.log")
  [ "$STOPPED" = yes ] && kill -s CONT "$PID"
  wait "$PID"; CODE=$?; rm -f "$DIR/$SIG.pid"
  [ "$CODE" -eq 3 ] || fail "SIG$SIG: continued after a stop exits 3, not $CODE"
  [ "$(wc -l <"$DIR/$SIG.log")" -eq "$LINES" ] || fail "SIG$SIG: nothing is sent after continuing: $(tail -n 4 "$DIR/$SIG.log")"
  grep -q 'ended when the program was stopped' "$DIR/$SIG.err" || fail "SIG$SIG: continuing says why: $(cat "$DIR/$SIG.err")"
done

# The report's reader gone before it is printed: the radio was already left, the result holds.
{ "$CLI" test-mode --port sim "$DIR/a.dat" --transmit 1 --trace "$DIR/pipe.log" 2>"$DIR/pipe.err"; echo $? >"$DIR/pipe.code"; } | true
[ "$(cat "$DIR/pipe.code")" -eq 0 ] || fail "a report nobody reads keeps exit 0, not $(cat "$DIR/pipe.code"): $(cat "$DIR/pipe.err")"
tail -n 2 "$DIR/pipe.log" | tr -d '\n' | grep -q 'PC> 45.*<RX 06' || fail "the run ended test mode: $(tail -n 4 "$DIR/pipe.log")"
! grep -q 'Interrupted' "$DIR/pipe.err" || fail "no interruption is reported: $(cat "$DIR/pipe.err")"
echo "test-mode signal tests passed"
