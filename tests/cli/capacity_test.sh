#!/bin/sh
# zid-cli and the larger channel capacity: a configuration made with it is refused by every
# command without --large-capacity (exit 4, nothing written, the count of what the standard
# capacity would delete said), and taken whole with it.
set -u
CLI="$1"
DIR=$(mktemp -d)
# Backups go to the scratch folder, never the real home.
export XDG_DATA_HOME="$DIR/data"
BACKUPS="$XDG_DATA_HOME/zid/backups"
trap 'rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The fixture, made by the terminal with the larger capacity: group 1 holds channels 1 to
# 170, group 2 channels 1 to 5. The standard capacity deletes channels 161 to 170 of group 1,
# then group 2's five, which then lie in slots 160 to 164: 15 channels in 2 groups.
"$CLI" new -o "$DIR/large.dat" || fail "new"
{
    echo "Group,Channel,RX Freq."
    c=1; while [ $c -le 170 ]; do echo "1,$c,150.00000"; c=$((c + 1)); done
    c=1; while [ $c -le 5 ]; do echo "2,$c,151.00000"; c=$((c + 1)); done
} > "$DIR/many.csv"
"$CLI" channels import --large-capacity "$DIR/large.dat" "$DIR/many.csv" 2>"$DIR/err" ||
    fail "import with the larger capacity: $(cat "$DIR/err")"
cp "$DIR/large.dat" "$DIR/orig.dat"

# info describes the file whole and says which capacity it needs.
"$CLI" info "$DIR/large.dat" > "$DIR/info" || fail "info"
grep -q '^channels: 175$' "$DIR/info" || fail "info counts every channel: $(cat "$DIR/info")"
grep -q "^free area: 1280 bytes$" "$DIR/info" || fail "info: the free area of the larger capacity: $(cat "$DIR/info")"
grep -q '^capacity: larger (needs --large-capacity; the standard capacity would delete 15 channels in 2 groups and reset 0 settings)$' "$DIR/info" ||
    fail "info names the capacity: $(cat "$DIR/info")"
"$CLI" new -o "$DIR/small.dat" || fail "new"
"$CLI" info "$DIR/small.dat" | grep -q '^capacity: standard$' || fail "a standard file"

# Without the option every command that opens the file or reads the radio refuses it.
refused() {
    what="$1"; shift
    "$@" >"$DIR/out" 2>"$DIR/err"; code=$?
    [ $code -eq 4 ] || fail "$what: exit 4, not $code: $(cat "$DIR/err")"
    grep -q 'would delete 15 of its channels, in 2 groups' "$DIR/err" || fail "$what: the count: $(cat "$DIR/err")"
    grep -q -- '--large-capacity' "$DIR/err" || fail "$what: the option: $(cat "$DIR/err")"
    cmp -s "$DIR/large.dat" "$DIR/orig.dat" || fail "$what: the file changed"
}
F="$DIR/large.dat"
printf 'Group,Channel,RX Freq.\n1,170,150.10000\n' > "$DIR/one.csv"
refused "settings" "$CLI" settings "$F"
refused "set" "$CLI" set "$F" "Optional Features: Squelch Level=9"
refused "set -o" "$CLI" set "$F" "Optional Features: Squelch Level=9" -o "$DIR/set.dat"
refused "channels export" "$CLI" channels export "$F" -o "$DIR/out.csv"
refused "channels import" "$CLI" channels import "$F" "$DIR/one.csv"
refused "diff" "$CLI" diff "$F" "$DIR/orig.dat"
refused "model" "$CLI" model "$F"
refused "model change" "$CLI" model "$F" --heads 2
refused "memory" "$CLI" memory "$F" --at 0 --length 16
refused "memory --set" "$CLI" memory "$F" --set 0x100=00 -o "$DIR/mem.dat"
refused "print" "$CLI" print "$F" -o "$DIR/out.pdf"
refused "write" "$CLI" write --port sim --verify --trace "$DIR/trace" "$F"
refused "test-mode" "$CLI" test-mode --port sim "$F"
refused "fleet write" "$CLI" fleet write "$F" --ports sim
for f in set.dat out.csv mem.dat out.pdf trace; do
    [ ! -e "$DIR/$f" ] || fail "$f was written"
done
[ ! -s "$DIR/out" ] || fail "nothing on stdout: $(cat "$DIR/out")"

# A read without the option: the backup holds the radio's whole configuration, the output
# file is not written.
"$CLI" read --port sim --sim-file "$F" -o "$DIR/read.dat" 2>"$DIR/err"; code=$?
[ $code -eq 4 ] || fail "read: exit 4, not $code: $(cat "$DIR/err")"
grep -q "^zid-cli: The radio's configuration was made with the larger channel capacity.*would delete 15 of its channels, in 2 groups.*Give --large-capacity to keep them; $DIR/read.dat was not written. The backup of the read holds the radio's whole configuration.$" "$DIR/err" ||
    fail "read names option, count and backup: $(cat "$DIR/err")"
[ ! -e "$DIR/read.dat" ] || fail "the read's output was written"
BACKUP=$(ls "$BACKUPS"/*.dat) || fail "no backup"
"$CLI" info "$BACKUP" | grep -q '^channels: 175$' || fail "the backup holds every channel"
"$CLI" diff --large-capacity "$F" "$BACKUP" >"$DIR/diff" || fail "the backup is the radio's configuration: $(cat "$DIR/diff")"

# With the option everything is taken whole, and only what was asked changes.
"$CLI" set --large-capacity "$F" "Optional Features: Squelch Level=9" -o "$DIR/set.dat" 2>"$DIR/err" ||
    fail "set: $(cat "$DIR/err")"
"$CLI" diff --large-capacity "$DIR/orig.dat" "$DIR/set.dat" > "$DIR/diff"; [ $? -eq 6 ] || fail "set differs"
echo 'Optional Features: Squelch Level = "1" -> "9"' | diff - "$DIR/diff" >&2 || fail "set: only the setting"
"$CLI" channels import --large-capacity "$F" "$DIR/one.csv" -o "$DIR/imp.dat" 2>"$DIR/err" ||
    fail "import: $(cat "$DIR/err")"
"$CLI" diff --large-capacity "$DIR/orig.dat" "$DIR/imp.dat" > "$DIR/diff"; [ $? -eq 6 ] || fail "import differs"
[ "$(wc -l < "$DIR/diff")" -eq 1 ] && grep -q '^Group 1, Channel 170: .*"150.00000" -> "150.10000"$' "$DIR/diff" ||
    fail "import: only channel 170: $(cat "$DIR/diff")"
[ "$("$CLI" channels export --large-capacity "$F" | wc -l)" -eq 176 ] || fail "export: every channel"
"$CLI" settings --large-capacity "$F" >/dev/null || fail "settings"
"$CLI" model --large-capacity "$F" >/dev/null || fail "model"
"$CLI" memory --large-capacity "$F" --at 0x1F --length 1 | grep -q '^001F *01' || fail "memory: the mark of the larger capacity"
"$CLI" print --large-capacity "$F" -o "$DIR/out.pdf" >/dev/null || fail "print"
"$CLI" write --large-capacity --port sim --verify "$F" 2>"$DIR/err" || fail "write: $(cat "$DIR/err")"
grep -q 'holds what was written' "$DIR/err" || fail "write verified: $(cat "$DIR/err")"
"$CLI" test-mode --large-capacity --port sim "$F" >/dev/null 2>"$DIR/err" || fail "test-mode: $(cat "$DIR/err")"
"$CLI" fleet write --large-capacity "$F" --ports sim >/dev/null 2>"$DIR/err" || fail "fleet write: $(cat "$DIR/err")"
"$CLI" read --large-capacity --port sim --sim-file "$F" -o "$DIR/read.dat" 2>"$DIR/err" || fail "read: $(cat "$DIR/err")"
"$CLI" diff --large-capacity "$F" "$DIR/read.dat" >"$DIR/diff" || fail "read: the radio's whole configuration: $(cat "$DIR/diff")"
cmp -s "$DIR/large.dat" "$DIR/orig.dat" || fail "the file changed"

# A standard file needs no option, and the option is no refusal of it.
"$CLI" set "$DIR/small.dat" "Optional Features: Squelch Level=9" || fail "a standard file"
echo "capacity tests passed"
