#!/bin/sh
# zid-cli around the radio's records: backups of reads, the read-back check after a write,
# channels outside the band before a write, and the comparison of two data files.
set -u
CLI="$1"
DIR=$(mktemp -d)
# Backups go to the scratch folder, never the real home.
export XDG_DATA_HOME="$DIR/data"
BACKUPS="$XDG_DATA_HOME/zid/backups"
trap 'rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Every read leaves a backup named by model and time; the list shows it newest first.
"$CLI" read --port sim -o "$DIR/r.dat" 2>"$DIR/err" || fail "read: $(cat "$DIR/err")"
grep -q "^backup: $BACKUPS/LX-120_[0-9]\{8\}-[0-9]\{6\}\.dat$" "$DIR/err" || fail "backup named: $(cat "$DIR/err")"
"$CLI" read --port sim -o "$DIR/r2.dat" 2>/dev/null || fail "second read"
"$CLI" backups > "$DIR/list" 2>"$DIR/err" || fail "backups"
[ "$(wc -l < "$DIR/list")" -eq 2 ] || fail "two backups: $(cat "$DIR/list")"
FIRST=$(sed -n 2p "$DIR/list" | cut -f3)
grep -q 'all are kept' "$DIR/err" || fail "unlimited by default: $(cat "$DIR/err")"
sed -n 1p "$DIR/list" | grep -q "^20[0-9-]* [0-9:]*	LX-120	$BACKUPS/" || fail "list line: $(cat "$DIR/list")"
"$CLI" info "$FIRST" >/dev/null || fail "a backup opens"
"$CLI" backups --limit 1 >/dev/null 2>"$DIR/err" || fail "set a limit"
grep -q 'the newest 1 are kept' "$DIR/err" || fail "limit shown: $(cat "$DIR/err")"
"$CLI" read --port sim -o "$DIR/r3.dat" 2>"$DIR/err" || fail "read with a limit"
[ "$(grep -c 'removed the oldest backup' "$DIR/err")" -eq 2 ] || fail "pruning is reported: $(cat "$DIR/err")"
[ "$(ls "$BACKUPS"/*.dat | wc -l)" -eq 1 ] || fail "one backup left"

# The read-back check: a clean write passes, a radio that stores a byte wrong fails the write.
"$CLI" write --port sim --verify "$DIR/r.dat" 2>"$DIR/err" || fail "verified write: $(cat "$DIR/err")"
grep -q 'holds what was written' "$DIR/err" || fail "verify passes: $(cat "$DIR/err")"
"$CLI" write --port sim --verify --sim-wrong-byte 4660 "$DIR/r.dat" 2>"$DIR/err"; [ $? -eq 3 ] || fail "a wrong byte exits 3"
grep -q '^deck 1, main image 0x1234$' "$DIR/err" || fail "the wrong byte is named: $(cat "$DIR/err")"
! grep -q 'has been completed' "$DIR/err" || fail "no success after a failed check"
# The check is the default; --no-verify skips it, and the write is then not proven.
"$CLI" write --port sim --sim-wrong-byte 4660 "$DIR/r.dat" 2>"$DIR/err"; [ $? -eq 3 ] || fail "checked by default: $(cat "$DIR/err")"
grep -q '^deck 1, main image 0x1234$' "$DIR/err" || fail "the default check names the byte: $(cat "$DIR/err")"
"$CLI" write --port sim --no-verify --sim-wrong-byte 4660 "$DIR/r.dat" 2>"$DIR/err" || fail "--no-verify: $(cat "$DIR/err")"
! grep -q 'holds what was written' "$DIR/err" || fail "--no-verify reads nothing back"
"$CLI" write --port sim --verify --no-verify "$DIR/r.dat" 2>/dev/null; [ $? -eq 1 ] || fail "--verify and --no-verify exclude each other"

# A read takes a second look at what no checksum covers (the name memory's 64 units at
# least), unless told not to.
"$CLI" read --port sim -o "$DIR/v.dat" 2>"$DIR/err" || fail "verified read: $(cat "$DIR/err")"
LAST=$(grep -o 'Block [0-9]* / [0-9]*' "$DIR/err" | tail -1)
TOTAL=${LAST##* / }
[ "$TOTAL" -ge 256 ] && [ "$LAST" = "Block $TOTAL / $TOTAL" ] || fail "verified read's progress: $LAST"
"$CLI" read --port sim --no-verify -o "$DIR/p.dat" 2>"$DIR/err" || fail "plain read: $(cat "$DIR/err")"
grep -q 'Block 192 / 192$' "$DIR/err" || fail "plain read's progress: $(cat "$DIR/err")"
cmp -s "$DIR/v.dat" "$DIR/p.dat" || fail "both reads give the same file on a clean line"

# A write that stops part-way says what the radio holds; so does one whose End is not confirmed.
"$CLI" write --port sim --retries 0 --sim-silence-after 40 "$DIR/r.dat" 2>"$DIR/err"; [ $? -eq 3 ] || fail "cut write exits 3"
grep -q 'radio now holds part of the new configuration' "$DIR/err" || fail "cut write says so: $(cat "$DIR/err")"
"$CLI" write --port sim --retries 0 --sim-silence-after 405 "$DIR/r.dat" 2>"$DIR/err"; [ $? -eq 3 ] || fail "unconfirmed End exits 3"
tail -1 "$DIR/err" | grep -q 'did not confirm the end of programming' || fail "unconfirmed End says so: $(cat "$DIR/err")"

# A channel outside the band (180 MHz on 143-179 MHz) is listed; the write needs --yes.
cp "$DIR/r.dat" "$DIR/out.dat"
printf '\000\000\000\030' | dd of="$DIR/out.dat" bs=1 seek=$((64 + 0x1800)) conv=notrunc 2>/dev/null
"$CLI" write --port sim "$DIR/out.dat" 2>"$DIR/err"; [ $? -eq 4 ] || fail "out of band exits 4: $(cat "$DIR/err")"
grep -q '^Group 1, Channel 1: RX 180.00000 MHz$' "$DIR/err" || fail "out-of-band line: $(cat "$DIR/err")"
[ "$(grep -c '^Group ' "$DIR/err")" -eq 1 ] || fail "only that channel"
"$CLI" write --port sim --yes "$DIR/out.dat" 2>"$DIR/err" || fail "--yes writes: $(cat "$DIR/err")"

# diff: nothing and 0 for equal files; one line per difference and 6 otherwise.
"$CLI" diff "$DIR/r.dat" "$DIR/r2.dat" > "$DIR/diff"; [ $? -eq 0 ] || fail "equal files exit 0"
[ ! -s "$DIR/diff" ] || fail "nothing for equal files"
"$CLI" set "$DIR/r.dat" "Optional Features: Squelch Level=9" -o "$DIR/b.dat" 2>/dev/null || fail "set"
printf 'Group,Channel,RX Freq.,Channel Name\n1,2,160.10000,SOUTH\n' > "$DIR/name.csv"
"$CLI" channels import "$DIR/b.dat" "$DIR/name.csv" 2>/dev/null || fail "import"
printf '\132' | dd of="$DIR/b.dat" bs=1 seek=$((64 + 16384 + 150)) conv=notrunc 2>/dev/null
"$CLI" diff "$DIR/r.dat" "$DIR/b.dat" > "$DIR/diff"; [ $? -eq 6 ] || fail "different files exit 6"
cat > "$DIR/expected" <<'END'
Optional Features: Squelch Level = "1" -> "9"
Group 1, Channel 2: Channel Name = "NORTH" -> "SOUTH"
record memory 0x0096: FF -> 5A
END
diff "$DIR/expected" "$DIR/diff" >&2 || fail "three lines"
"$CLI" diff "$DIR/r.dat" "$DIR/missing.dat" 2>/dev/null; [ $? -eq 2 ] || fail "a missing file exits 2"
echo "records tests passed"
