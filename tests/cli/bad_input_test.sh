#!/bin/sh
# zid-cli against a lost or damaged language file and against channel lists beyond reason.
set -u
CLI="$1"
DIR=$(mktemp -d)
export XDG_DATA_HOME="$DIR/data"
trap 'rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
LNG="$(dirname "$CLI")/vrt58m.lng"
[ -f "$LNG" ] || fail "no language file beside $CLI"

"$CLI" new -o "$DIR/a.dat" || fail "new"
"$CLI" set "$DIR/a.dat" "Optional Features: Squelch Level=9" -o "$DIR/b.dat" 2>/dev/null || fail "set"
"$CLI" settings "$DIR/a.dat" > "$DIR/settings.txt" 2>"$DIR/err" || fail "settings"
[ ! -s "$DIR/err" ] || fail "settings with its language file said: $(cat "$DIR/err")"

# zid-cli copied beside a language file of our making (or none), run from a folder without one.
install_copy() {
  mkdir -p "$DIR/$1"
  cp "$CLI" "$DIR/$1/zid-cli"
  [ -n "$2" ] && cp "$2" "$DIR/$1/vrt58m.lng"
}
install_copy none ""
head -c 5000 "$LNG" > "$DIR/cut.lng"
install_copy cut "$DIR/cut.lng"
# One zero byte lost: every later ordered text would stand one place early.
python3 -c "
import sys
d = open(sys.argv[1], 'rb').read()
at = d.index(b'\n398 \x00') + 5
open(sys.argv[2], 'wb').write(d[:at] + d[at + 1:])" "$LNG" "$DIR/shifted.lng" || fail "python3"
install_copy shifted "$DIR/shifted.lng"
head -c -1 "$LNG" > "$DIR/nonewline.lng"
install_copy nonewline "$DIR/nonewline.lng"
cd "$DIR" || exit 1

# Every command goes on in the built-in English, says so once, naming the file, and keeps its
# exit codes.
for copy in none cut shifted; do
  Z="$DIR/$copy/zid-cli"
  case $copy in
    none) said="warning: the language file vrt58m.lng was not found (looked in $DIR/$copy, " ;;
    *) said="warning: the language file $DIR/$copy/vrt58m.lng has been damaged; going on in the built-in English texts" ;;
  esac
  "$Z" settings "$DIR/a.dat" > "$DIR/out" 2>"$DIR/err" || fail "$copy: settings exit $?: $(cat "$DIR/err")"
  cmp -s "$DIR/out" "$DIR/settings.txt" || fail "$copy: settings differ from those with the file"
  grep -qF "zid-cli: $said" "$DIR/err" || fail "$copy: settings said: $(cat "$DIR/err")"
  [ "$(wc -l < "$DIR/err")" -eq 1 ] || fail "$copy: more than the warning: $(cat "$DIR/err")"
  "$Z" set "$DIR/a.dat" "Optional Features: Squelch Level=7" -o "$DIR/c.dat" 2>"$DIR/err" || fail "$copy: set exit $?"
  "$Z" set "$DIR/a.dat" "Optional Features: Nonsense=7" -o "$DIR/d.dat" 2>"$DIR/err"; rc=$?
  [ $rc -ne 0 ] && [ ! -e "$DIR/d.dat" ] || fail "$copy: an unknown setting went through"
  "$CLI" set "$DIR/a.dat" "Optional Features: Nonsense=7" -o "$DIR/d.dat" 2>/dev/null
  [ $? -eq $rc ] || fail "$copy: an unknown setting exits $rc, with the file otherwise"
  "$Z" diff "$DIR/a.dat" "$DIR/a.dat" >/dev/null 2>&1 || fail "$copy: diff of equal files exit $?"
  "$Z" diff "$DIR/a.dat" "$DIR/b.dat" >/dev/null 2>&1; [ $? -eq 6 ] || fail "$copy: diff of different files"
  "$Z" channels export "$DIR/a.dat" > /dev/null 2>&1 || fail "$copy: channels export"
  "$Z" print --language en "$DIR/a.dat" -o "$DIR/a.pdf" >/dev/null 2>&1; rc=$?
  [ $rc -eq 0 ] || fail "$copy: print --language en exit $rc"
done
"$DIR/none/zid-cli" print --language de "$DIR/a.dat" -o "$DIR/a.pdf" 2>"$DIR/err"
[ $? -ne 0 ] && grep -q 'de.*is not installed' "$DIR/err" || fail "print --language de without files: $(cat "$DIR/err")"
# A file saved without its last line break is whole: nothing to say.
"$DIR/nonewline/zid-cli" settings "$DIR/a.dat" > "$DIR/out" 2>"$DIR/err" || fail "no final line break: settings"
[ ! -s "$DIR/err" ] || fail "a file without final line break was refused: $(cat "$DIR/err")"
cmp -s "$DIR/out" "$DIR/settings.txt" || fail "no final line break: settings differ"

# Channel lists: empty is empty, however it came (exit 2, one message).
for bytes in '' '\357\273\277' '\357\273\277\r\n' ',,,\n'; do
  printf "$bytes" > "$DIR/empty.csv"
  "$CLI" channels import "$DIR/a.dat" "$DIR/empty.csv" -o "$DIR/e.dat" 2>"$DIR/err"; rc=$?
  [ $rc -eq 2 ] || fail "empty CSV ($bytes) exits $rc"
  grep -qx "zid-cli: $DIR/empty.csv is empty" "$DIR/err" || fail "empty CSV ($bytes): $(cat "$DIR/err")"
  [ ! -e "$DIR/e.dat" ] || fail "empty CSV wrote a file"
done
# A 50 MB line of commas is refused at once, without being echoed.
head -c 52428800 /dev/zero | tr '\0' ',' > "$DIR/commas.csv"
timeout 20 "$CLI" channels import "$DIR/a.dat" "$DIR/commas.csv" -o "$DIR/e.dat" 2>"$DIR/err"; rc=$?
[ $rc -eq 2 ] || fail "a 50 MB line exits $rc"
grep -qx "zid-cli: $DIR/commas.csv: line 1 is longer than 65536 bytes" "$DIR/err" || fail "a 50 MB line: $(head -c 300 "$DIR/err")"
# A cell too long to be any value is quoted by its first 40 characters.
{ echo "Group,Channel,RX Freq.,Channel Name"; printf '1,1,150.0,'; head -c 5000 /dev/zero | tr '\0' 'N'; echo; } > "$DIR/cell.csv"
"$CLI" channels import "$DIR/a.dat" "$DIR/cell.csv" -o "$DIR/e.dat" 2>"$DIR/err"; rc=$?
[ $rc -eq 1 ] || fail "a 5000-byte cell exits $rc"
grep -qx "zid-cli: $DIR/cell.csv: line 2: the cell \"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN...\" is longer than 1024 bytes" "$DIR/err" \
  || fail "a 5000-byte cell: $(head -c 300 "$DIR/err")"
# A frequency off the channel step is said to be rounded, in the dry run and the import.
printf 'Group,Channel,RX Freq.\n1,1,160.1249\n' > "$DIR/round.csv"
"$CLI" channels import "$DIR/a.dat" "$DIR/round.csv" --dry-run > "$DIR/out" 2>"$DIR/err" || fail "rounded dry run exit $?"
grep -qx 'line 2: group 1, channel 1: new channel: RX Freq. 160.1249 rounded to 160.12000, .*' "$DIR/out" || fail "dry run: $(cat "$DIR/out")"
grep -qx "$DIR/round.csv:2: RX Freq.: 160.1249 rounded to 160.12000" "$DIR/err" || fail "dry run report: $(cat "$DIR/err")"
"$CLI" channels import "$DIR/a.dat" "$DIR/round.csv" -o "$DIR/r.dat" 2>"$DIR/err" || fail "rounded import exit $?"
grep -qx "$DIR/round.csv:2: RX Freq.: 160.1249 rounded to 160.12000" "$DIR/err" || fail "import report: $(cat "$DIR/err")"
"$CLI" channels export "$DIR/r.dat" | grep -q '^1,1,160.12000,' || fail "the stored value"
echo "bad input: all passed"
