#!/bin/sh
# zid-cli from the outside: exit codes, messages on stderr, data on stdout.
set -u
CLI="$1"
SIM="$2"
DIR=$(mktemp -d)
# Backups of reads go to the scratch folder, never the real home.
export XDG_DATA_HOME="$DIR/data"
SIM_PID=""
trap '[ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null; rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$CLI" >/dev/null 2>&1; [ $? -eq 1 ] || fail "no arguments should exit 1"
"$CLI" frobnicate >/dev/null 2>"$DIR/err"; [ $? -eq 1 ] || fail "unknown command should exit 1"
tail -n 1 "$DIR/err" | grep -q '^zid-cli: ' && ! grep -qi 'usage\|options' "$DIR/err" || fail "an error ends with its message: $(cat "$DIR/err")"
"$CLI" new >/dev/null 2>&1; [ $? -eq 1 ] || fail "new without -o should exit 1"
"$CLI" --help > "$DIR/help.txt" || fail "--help"
for line in '0  success' '1  bad arguments' '2  a file' '3  the radio link' '4  refused' '5  channels import'; do
  grep -q "^  $line" "$DIR/help.txt" || fail "--help lists exit code: $line"
done
for prog in "$CLI" "$SIM"; do
  "$prog" --version > "$DIR/version.txt" || fail "$prog --version"
  grep -Eq '^zid-(cli|sim) [0-9]+\.[0-9]+\.[0-9]+$' "$DIR/version.txt" || fail "version line: $(cat "$DIR/version.txt")"
done
"$SIM" --record 5130 >/dev/null 2>&1; [ $? -eq 1 ] || fail "zid-sim: a bad record exits 1"
"$SIM" --speed 1234 >/dev/null 2>&1; [ $? -eq 1 ] || fail "zid-sim: a bad option exits 1"
"$SIM" --file "$DIR/missing.dat" >/dev/null 2>&1; [ $? -eq 2 ] || fail "zid-sim: a missing file exits 2"

"$CLI" new -o "$DIR/a.dat" || fail "new with defaults"
[ "$(wc -c < "$DIR/a.dat")" -eq 24800 ] || fail "data file size"
"$CLI" info "$DIR/a.dat" > "$DIR/info.txt" || fail "info"
grep -q '^model: \[ LX-120 VHF : 143-179 MHz (R) \]$' "$DIR/info.txt" || fail "info model line: $(cat "$DIR/info.txt")"
grep -q '^channels: 0$' "$DIR/info.txt" || fail "info channels"
grep -q '^free area: 2560 bytes$' "$DIR/info.txt" || fail "info free area"
grep -q '^version: V2.10$' "$DIR/info.txt" || fail "info version"

"$CLI" new -o "$DIR/b.dat" --record 51303133300700400 >/dev/null 2>"$DIR/err"; [ $? -eq 1 ] || fail "short record"
"$CLI" new -o "$DIR/b.dat" --record 5130313430070040FFF0 2>"$DIR/err"; [ $? -eq 1 ] || fail "unknown model code"
grep -q 'not a valid model record' "$DIR/err" || fail "message for an invalid record"
[ ! -e "$DIR/b.dat" ] || fail "nothing written for an invalid record"

"$CLI" new -o "$DIR/c.dat" --record 5130313330070050047F || fail "dual band record"
"$CLI" info "$DIR/c.dat" | grep -q '^model: \[ LX-130 UHF : 475-517 MHz (R2) \] \[ LX-120 VHF : 143-179 MHz (R) \]$' \
  || fail "dual band description"
"$CLI" new -o "$DIR/d.dat" --model LX-110 --type 2 --second-head --head2-type 1 || fail "friendly options"
"$CLI" info "$DIR/d.dat" | grep -q 'LX-110 Low : 30.0-48.0 MHz (R2)' || fail "friendly model"
"$CLI" new -o "$DIR/e.dat" --model LX-110 --type 5 2>/dev/null; [ $? -eq 1 ] || fail "type of another band"

"$CLI" info "$DIR/missing.dat" 2>"$DIR/err"; [ $? -eq 2 ] || fail "missing file exits 2"
grep -q 'cannot open' "$DIR/err" || fail "message for a missing file"
printf 'not a data file' > "$DIR/junk.dat"
"$CLI" info "$DIR/junk.dat" 2>"$DIR/err" >"$DIR/out"; [ $? -eq 2 ] || fail "junk exits 2"
[ ! -s "$DIR/out" ] || fail "nothing on stdout for junk"
"$CLI" new -o "$DIR/nofolder/x.dat" 2>"$DIR/err"; [ $? -eq 2 ] || fail "unwritable output exits 2"
grep -q "cannot write $DIR/nofolder/x.dat: No such file or directory" "$DIR/err" || fail "the system's reason: $(cat "$DIR/err")"
# Cut before the end of the main image: refused, naming the lengths; cut later: a warning.
head -c 10000 "$DIR/a.dat" > "$DIR/cut.dat"
"$CLI" info "$DIR/cut.dat" 2>"$DIR/err" >/dev/null; [ $? -eq 2 ] || fail "a file cut in the main image exits 2"
grep -q "cut.dat is cut short: 10000 bytes where a data file has 24800" "$DIR/err" || fail "cut file message: $(cat "$DIR/err")"
head -c 20000 "$DIR/a.dat" > "$DIR/cut2.dat"
"$CLI" info "$DIR/cut2.dat" 2>"$DIR/err" >/dev/null || fail "a file cut in the name memory opens"
grep -q "warning: .*cut2.dat is cut short: 20000 bytes" "$DIR/err" || fail "cut name memory warns: $(cat "$DIR/err")"
# The radio link through the built-in simulated radio.
"$CLI" ports | grep -q '^sim' || fail "ports lists the simulated radio"
"$CLI" read --port sim -o "$DIR/read.dat" 2>"$DIR/err" || fail "read from sim: $(cat "$DIR/err")"
grep -q 'completed' "$DIR/err" || fail "read reports completion"
"$CLI" info "$DIR/read.dat" > "$DIR/info.txt"
grep -q 'LX-120' "$DIR/info.txt" || fail "read file describes the radio"
# The simulated radio holds a sample: three groups of named channels.
grep -q '^groups: 3$' "$DIR/info.txt" && grep -q '^channels: 9$' "$DIR/info.txt" || fail "sim sample: $(cat "$DIR/info.txt")"
# An output that cannot be written is refused before the transfer starts.
"$CLI" read --port sim --trace "$DIR/early.log" -o "$DIR/nofolder/r.dat" 2>"$DIR/err"; [ $? -eq 2 ] || fail "unwritable read output exits 2"
grep -q 'nofolder/r.dat: No such file or directory' "$DIR/err" || fail "read output reason: $(cat "$DIR/err")"
! grep -q 'PC>' "$DIR/early.log" 2>/dev/null || fail "nothing sent when the output cannot be written"
"$CLI" write --port sim --trace "$DIR/trace.log" "$DIR/c.dat" 2>"$DIR/err" || fail "write to sim: $(cat "$DIR/err")"
grep -q 'PC> 50 52 4F 47 52 41 4D' "$DIR/trace.log" || fail "trace shows PROGRAM"
grep -q '<RX 06' "$DIR/trace.log" || fail "trace shows the radio's answers"
"$CLI" write --port sim --sim-record 513031313001F00000F0 "$DIR/c.dat" 2>"$DIR/err"; [ $? -eq 3 ] || fail "other model without --yes exits 3"
grep -q 'use --yes' "$DIR/err" || fail "says how to go on"
"$CLI" write --port sim --sim-record 513031313001F00000F0 --yes "$DIR/c.dat" 2>/dev/null || fail "--yes goes on"
# A write the pre-write check refuses asks nothing about channels outside the band first.
"$CLI" new -o "$DIR/refused.dat" >/dev/null
printf 'Group,Channel,RX Freq.\n1,1,150.0\n' > "$DIR/one.csv"
"$CLI" channels import "$DIR/refused.dat" "$DIR/one.csv" >/dev/null 2>&1 || fail "import one channel"
"$CLI" memory "$DIR/refused.dat" --set 0x1800=00000019 -o "$DIR/refused.dat" >/dev/null 2>&1  # 190 MHz
"$CLI" write --port sim "$DIR/refused.dat" >/dev/null 2>"$DIR/err"
grep -q 'outside' "$DIR/err" || fail "a channel outside the band is asked about: $(cat "$DIR/err")"
"$CLI" set "$DIR/refused.dat" "Operator Selectable Tone: CH 1: Name=BASE" || fail "set OST name"
for cmd in "write --port sim" "fleet write --ports sim"; do
    # shellcheck disable=SC2086
    "$CLI" $cmd "$DIR/refused.dat" >/dev/null 2>"$DIR/err"; [ $? -eq 4 ] || fail "$cmd of a refused configuration exits 4"
    grep -q 'has a name but no tones' "$DIR/err" || fail "$cmd names the refusal: $(cat "$DIR/err")"
    ! grep -q 'outside' "$DIR/err" || fail "$cmd asked about the band before refusing"
done
"$CLI" read --port /nonexistent/port -o "$DIR/x.dat" 2>"$DIR/err"; [ $? -eq 3 ] || fail "missing port exits 3"
grep -q 'does not exist' "$DIR/err" || fail "missing port message: $(cat "$DIR/err")"
[ ! -e "$DIR/x.dat" ] || fail "no file from a failed read"
"$CLI" write --port sim "$DIR/missing.dat" 2>/dev/null; [ $? -eq 2 ] || fail "write of a missing file exits 2"

# An operator selectable tone with a name and no tones: refused before a byte is sent.
cp "$DIR/a.dat" "$DIR/ost.dat"
printf 'A' | dd of="$DIR/ost.dat" bs=1 seek=$((64 + 16384 + 160 + 6656)) conv=notrunc 2>/dev/null
"$CLI" write --port sim --trace "$DIR/refused.log" "$DIR/ost.dat" 2>"$DIR/err"; [ $? -eq 4 ] || fail "refused write exits 4"
! grep -q 'PC>' "$DIR/refused.log" 2>/dev/null || fail "nothing sent for a refused write"
# Channels as CSV: export, import into a new configuration, the same channels again.
# The base is a new configuration: the simulated radio's sample channels would mix in.
cp "$DIR/a.dat" "$DIR/base.dat"
cat > "$DIR/in.csv" <<'CSV'
Group,Channel,RX Freq.,TX Freq.,Decode,Encode,Channel Name,Group Add,TX Power,Voice Scrambler,PTT ID
1,1,150.0,151.0,67.0,D023N,abc,Add,High,Off,Off
1,2,999,,,,,,,,
2,5,"146,0025",,88.5,,,add,low,3,on
CSV
"$CLI" channels import "$DIR/base.dat" "$DIR/in.csv" -o "$DIR/ch.dat" 2>"$DIR/err"; [ $? -eq 5 ] || fail "import with a refused row exits 5"
grep -q 'in.csv:3: RX Freq.: "999" is outside the band' "$DIR/err" || fail "refused row reported: $(cat "$DIR/err")"
grep -q '^2 rows applied (2 new channels, 0 changed, 0 unchanged), 1 row refused$' "$DIR/err" || fail "import summary: $(cat "$DIR/err")"
"$CLI" channels export "$DIR/ch.dat" -o "$DIR/out.csv" || fail "export"
[ "$(wc -l < "$DIR/out.csv")" -eq 3 ] || fail "two channels exported: $(cat "$DIR/out.csv")"
grep -q '^1,1,150.00000,151.00000,67.0,D023N,ABC,' "$DIR/out.csv" || fail "name upper-cased: $(cat "$DIR/out.csv")"
grep -q '^2,5,146.00250,' "$DIR/out.csv" || fail "decimal comma read as a point: $(cat "$DIR/out.csv")"
"$CLI" channels import "$DIR/base.dat" "$DIR/out.csv" -o "$DIR/again.dat" 2>/dev/null || fail "re-import"
cmp -s "$DIR/ch.dat" "$DIR/again.dat" || fail "export then import reproduces the file"
cp "$DIR/ch.dat" "$DIR/same.dat"
"$CLI" channels import "$DIR/same.dat" "$DIR/out.csv" 2>/dev/null || fail "import into the same file"
cmp -s "$DIR/ch.dat" "$DIR/same.dat" || fail "export then import into the same file changes no byte"
printf 'Channel,Group,TX Freq.,RX Freq.\n1,1,152.0,150.0\n' > "$DIR/change.csv"
"$CLI" channels import "$DIR/same.dat" "$DIR/change.csv" --dry-run > "$DIR/out" 2>"$DIR/err" || fail "dry run"
grep -q '^line 2: group 1, channel 1: TX Freq. 151.00000 -> 152.00000$' "$DIR/out" || fail "dry run lists the change: $(cat "$DIR/out")"
grep -q '^Dry run, nothing written: 1 row would apply' "$DIR/err" || fail "dry run summary: $(cat "$DIR/err")"
cmp -s "$DIR/ch.dat" "$DIR/same.dat" || fail "a dry run writes nothing"
printf 'x,y\n' > "$DIR/bad.csv"
cp "$DIR/ch.dat" "$DIR/keep.dat"
"$CLI" channels import "$DIR/keep.dat" "$DIR/bad.csv" 2>"$DIR/err"; [ $? -eq 1 ] || fail "wrong columns refused"
grep -q 'bad.csv: the first line is not a header' "$DIR/err" || fail "not a header said: $(cat "$DIR/err")"
printf 'Group;Channel;RX Freq.\n' > "$DIR/semi.csv"
"$CLI" channels import "$DIR/keep.dat" "$DIR/semi.csv" 2>"$DIR/err"; [ $? -eq 1 ] || fail "semicolons refused"
grep -q 'semi.csv: the first line uses semicolons' "$DIR/err" || fail "semicolons said: $(cat "$DIR/err")"
: > "$DIR/empty.csv"
"$CLI" channels import "$DIR/keep.dat" "$DIR/empty.csv" 2>"$DIR/err"; [ $? -eq 2 ] || fail "an empty CSV is an error"
grep -q 'empty.csv is empty' "$DIR/err" || fail "empty file named: $(cat "$DIR/err")"
mkdir -p "$DIR/folder.csv"
"$CLI" channels import "$DIR/keep.dat" "$DIR/folder.csv" 2>"$DIR/err"; [ $? -eq 2 ] || fail "a folder as CSV is an error"
grep -q 'folder.csv is a folder' "$DIR/err" || fail "folder named: $(cat "$DIR/err")"
cmp -s "$DIR/ch.dat" "$DIR/keep.dat" || fail "a refused CSV leaves the data file alone"

# Feature settings and the model from the terminal.
"$CLI" settings "$DIR/a.dat" | grep -q '^Optional Features: Squelch Level = 1$' || fail "settings lists Squelch Level"
"$CLI" set "$DIR/a.dat" "Optional Features: Squelch Level=7" -o "$DIR/set.dat" || fail "set"
"$CLI" settings "$DIR/set.dat" | grep -q '^Optional Features: Squelch Level = 7$' || fail "set stored the value"
"$CLI" set "$DIR/set.dat" "Optional Features: Squelch Level=3" "Optional Features: Roll Over / Dead End=Upside" 2>"$DIR/err"
[ $? -eq 4 ] || fail "a refused assignment exits 4"
grep -q 'Roll Over / Dead End' "$DIR/err" || fail "the refused assignment is named"
"$CLI" settings "$DIR/set.dat" | grep -q 'Squelch Level = 7$' || fail "nothing written when one is refused"
# Values typed as into the windows: a malformed number exits 1, other refusals 4.
"$CLI" set "$DIR/a.dat" "Optional Features: Squelch Level=3abc" 2>"$DIR/err"; [ $? -eq 1 ] || fail "3abc exits 1"
grep -q 'Squelch Level: "3abc" is not a number' "$DIR/err" || fail "malformed number named: $(cat "$DIR/err")"
"$CLI" set "$DIR/a.dat" "Optional Features: Power On Text=hello!~" 2>/dev/null; [ $? -eq 4 ] || fail "a refused character exits 4"
"$CLI" set "$DIR/a.dat" "Optional Features: Squelch Level=99" -o "$DIR/clamp.dat" 2>"$DIR/err" || fail "a clamped number is stored"
grep -q 'Squelch Level: "99" stored as "15"' "$DIR/err" || fail "the clamp is said: $(cat "$DIR/err")"
# A tone of the second 2-tone code and an auto-dial number: their bytes, worked out by hand.
"$CLI" set "$DIR/a.dat" "2-Tone: Code 2: B Tone [Hz]=1000.0" "DTMF: Auto Dial: CH 1: Dial Number=1*2#" -o "$DIR/tone.dat" || fail "set a tone and an auto-dial number"
"$CLI" memory "$DIR/tone.dat" --at 0x00B8 --length 3 | grep -q '^00B8  00 00 01' || fail "1000.0 Hz stored as 00 00 01"
"$CLI" settings "$DIR/tone.dat" | grep -q '^DTMF: Auto Dial: CH 1: Dial Number = 1\*2#$' || fail "the auto-dial number reads back"
"$CLI" set "$DIR/a.dat" "DTMF: Auto Dial: CH 2: Dial Number=1 2" 2>/dev/null; [ $? -eq 4 ] || fail "a number with a space exits 4"
# A value is kept exactly as given: blanks at its ends are typed like any other character.
"$CLI" set "$DIR/a.dat" "DTMF: Auto Dial: CH 2: Dial Number=   " 2>/dev/null; [ $? -eq 4 ] || fail "an all-blank number exits 4"
"$CLI" set "$DIR/a.dat" "Embedded Message: Embedded Message (2)=  HI" -o "$DIR/blank.dat" || fail "a message with leading blanks"
"$CLI" memory "$DIR/blank.dat" --at 0x3EA0 --length 4 | grep -q '^3EA0  20 20 48 49 ' || fail "leading blanks are stored"
"$CLI" set "$DIR/a.dat" 'Embedded Message: Embedded Message (2)=" A' 2>"$DIR/err"; [ $? -eq 1 ] || fail "an unclosed quote exits 1"
grep -q 'closing double quote' "$DIR/err" || fail "an unclosed quote is named: $(cat "$DIR/err")"
"$CLI" set --help | tr '\n' ' ' | grep -q 'double quote inside written twice' || fail "set --help gives the quoted form"
# A Zendral fleet rebuilds the identity frames; an OST tone and name; a message line.
"$CLI" set "$DIR/a.dat" "Zendral: Fleet(Own)=50" "Operator Selectable Tone: CH 3: Decode=D023I" \
  "Operator Selectable Tone: CH 3: Name=BASE" "Embedded Message: Embedded Message (2)=HELLO" -o "$DIR/id.dat" || fail "set identity"
"$CLI" settings "$DIR/id.dat" > "$DIR/id.txt"
grep -q '^Zendral: Fleet(Own) = 100$' "$DIR/id.txt" || fail "fleet below the range is 100"
grep -q '^Operator Selectable Tone: CH 3: Decode = D023I$' "$DIR/id.txt" || fail "OST tone"
grep -q '^Operator Selectable Tone: CH 3: Name = BASE$' "$DIR/id.txt" || fail "OST name"
"$CLI" memory "$DIR/id.dat" --at 0x0348 --length 16 | grep -q '^0348  AA AA AA AA 23 EB FE 80 01 00 10 01 22 8C' || fail "frame record with its check word"
"$CLI" memory "$DIR/id.dat" --at 0x3EA0 --length 16 | grep -q '^3EA0  48 45 4C 4C 4F 20 20 ' || fail "a message line is blank-padded"

# Every line of settings given back to set leaves the file as it was: LX-130 type 9 holds
# factory test channels outside its band, and disabled lines come back unchanged.
"$CLI" new -o "$DIR/t9.dat" --model LX-130 --type 9 || fail "new LX-130 type 9"
"$CLI" settings "$DIR/t9.dat" > "$DIR/t9.txt" || fail "settings of type 9"
grep -q '(disabled)$' "$DIR/t9.txt" || fail "type 9 has disabled lines"
set --
while IFS= read -r line; do
  line="${line%  (disabled)}"
  set -- "$@" "$(printf '%s' "$line" | sed 's/ = /=/')"
done < "$DIR/t9.txt"
"$CLI" set "$DIR/t9.dat" "$@" -o "$DIR/t9b.dat" 2>"$DIR/err" || fail "every line given back: $(cat "$DIR/err")"
cmp -s "$DIR/t9.dat" "$DIR/t9b.dat" || fail "settings -> set is exact"
[ ! -s "$DIR/err" ] || fail "nothing said when nothing moved: $(cat "$DIR/err")"
# Escapes: a control byte is listed escaped on its one line, and set reads escapes back.
"$CLI" set "$DIR/a.dat" 'Embedded Message: Embedded Message=" \x41\\B"' -o "$DIR/esc.dat" || fail "set an escaped value"
"$CLI" settings "$DIR/esc.dat" | grep -qxF 'Embedded Message: Embedded Message = " A\\B"' || fail "escaped value listed: $("$CLI" settings "$DIR/esc.dat" | grep '^Embedded')"
# A rule of the page that moves another setting is said; cutting stored names needs --yes.
"$CLI" set "$DIR/a.dat" "Optional Features: Group Text Size=8" -o "$DIR/moved.dat" 2>"$DIR/err" || fail "group text size 8"
grep -q 'also changed: Optional Features: Channel Text Size = None (was 8)' "$DIR/err" || fail "the moved setting is said: $(cat "$DIR/err")"
cp "$DIR/ch.dat" "$DIR/named.dat"
"$CLI" set "$DIR/named.dat" "Optional Features: Group Text Size=8" 2>"$DIR/err"; [ $? -eq 4 ] || fail "cutting a stored name exits 4"
grep -q 'would cut [0-9]* channel names* when saved' "$DIR/err" || fail "the cut is said: $(cat "$DIR/err")"
cmp -s "$DIR/ch.dat" "$DIR/named.dat" || fail "nothing written when names would be cut"
"$CLI" set "$DIR/named.dat" "Optional Features: Group Text Size=8" --yes 2>/dev/null || fail "--yes cuts the names"
# Group edit fields of the groups in use, settings -> set on another copy.
"$CLI" set "$DIR/read.dat" "Group 2: Time Out Timer(TOT) [sec]=120" "Group 2: Group Add=off" -o "$DIR/grp.dat" || fail "set group fields"
"$CLI" settings "$DIR/grp.dat" | grep '^Group ' > "$DIR/groups.txt"
grep -q '^Group 2: Time Out Timer(TOT) \[sec\] = 120$' "$DIR/groups.txt" || fail "group field listed: $(cat "$DIR/groups.txt")"
[ "$(grep -c '^Group 4:' "$DIR/groups.txt")" -eq 0 ] || fail "groups not in use have no lines"
"$CLI" set "$DIR/read.dat" "Group 4: Group Name=X" 2>"$DIR/err"; [ $? -eq 4 ] || fail "a group not in use is refused"
grep -q 'group 4 is not in use' "$DIR/err" || fail "reason for a group not in use"
set --
while IFS= read -r line; do set -- "$@" "$(printf '%s' "$line" | sed 's/ = /=/')"; done < "$DIR/groups.txt"
"$CLI" set "$DIR/read.dat" "$@" -o "$DIR/grp2.dat" || fail "settings lines given back to set"
"$CLI" settings "$DIR/grp2.dat" | grep '^Group ' | cmp -s - "$DIR/groups.txt" || fail "group settings round trip"
# A function port, test frequencies of each deck and remote entries.
"$CLI" set "$DIR/a.dat" "Function Port: Output: Deck 1 Option Port 2: Function=Light Output" \
  "Test Frequency: Deck 1: CH 9: RX Frequency=150.5" -o "$DIR/fp.dat" || fail "set a port and a test frequency"
"$CLI" memory "$DIR/fp.dat" --at 0x0334 --length 1 | grep -q '^0334  03' || fail "output function 4 on port 3"
"$CLI" settings "$DIR/fp.dat" | grep -q '^Test Frequency: Deck 1: CH 9: RX Frequency = 150.50000$' || fail "test frequency listed"
"$CLI" set "$DIR/a.dat" "Test Frequency: Deck 1: CH 9: TX Frequency=150.5" 2>/dev/null; [ $? -eq 4 ] || fail "transmit before receive exits 4"
"$CLI" new -o "$DIR/dual.dat" --record 513031323004F04006F0 || fail "new dual deck"
"$CLI" set "$DIR/dual.dat" "Test Frequency: Deck 2: CH 16: RX Frequency=460.5" -o "$DIR/dual2.dat" || fail "set a deck 2 test frequency"
"$CLI" memory "$DIR/dual2.dat" --at 0x3E78 --length 4 | grep -q '^3E78  00 00 05 46' || fail "deck 2 test frequency bytes"
"$CLI" memory "$DIR/read.dat" --set 0x3EE7=A3 -o "$DIR/rem.dat" || fail "remote option flags"
"$CLI" set "$DIR/rem.dat" "Remote Channel List: CH 1: Group=2" || fail "remote group"
"$CLI" set "$DIR/rem.dat" "Remote Channel List: CH 1: Channel=1" "Remote Channel List: CH 2: Group=2" || fail "remote channel"
"$CLI" set "$DIR/rem.dat" "Remote Channel List: CH 2: Channel=1" 2>"$DIR/err"; [ $? -eq 4 ] || fail "the same pair twice exits 4"
grep -q 'already in the Remote Channel List' "$DIR/err" || fail "the pair refusal is said: $(cat "$DIR/err")"
"$CLI" model "$DIR/a.dat" --model LX-110 2>/dev/null; [ $? -eq 4 ] || fail "re-initialising model change needs --yes"
"$CLI" model "$DIR/a.dat" --model LX-110 --yes -o "$DIR/low.dat" >/dev/null 2>&1 || fail "model change with --yes"
"$CLI" info "$DIR/low.dat" | grep -q 'LX-110 Low' || fail "model changed"

# Test mode and the memory from the terminal.
"$CLI" test-mode --port sim "$DIR/a.dat" --channel 3 --signalling 2 --spacing narrow --nudge 8:2=-3 \
  >"$DIR/tm.out" 2>"$DIR/err" || fail "test-mode: $(cat "$DIR/err")"
grep -q '^channel 3 ' "$DIR/tm.out" || fail "test-mode shows the selected channel"
# The simulated radio's values are 0x80 + their index: item 8 point 2 is byte 7 (0x87 - 3).
grep -q '^8 .* 2/4 .* 132$' "$DIR/tm.out" || fail "test-mode nudged item 8 point 2: $(cat "$DIR/tm.out")"
"$CLI" test-mode --port sim "$DIR/a.dat" --nudge 8:5=+1 2>/dev/null; [ $? -eq 1 ] || fail "a point the item lacks exits 1"
"$CLI" test-mode --port sim "$DIR/a.dat" --noise-blanker on 2>/dev/null; [ $? -eq 1 ] || fail "noise blanker on a VHF model exits 1"
"$CLI" memory "$DIR/a.dat" --set 0x3F01=55 -o "$DIR/tf.dat" || fail "memory --set"
"$CLI" test-mode --port sim --sim-file "$DIR/tf.dat" "$DIR/a.dat" 2>"$DIR/err"; [ $? -eq 3 ] || fail "other test frequencies exit 3"
grep -q 'test frequencies' "$DIR/err" || fail "other test frequencies are named"
# Every catchable way the process is told to end switches the transmitter off and sends End,
# one signal per run (a background job starts with SIGINT and SIGQUIT ignored; the command
# installs its own handlers all the same).
for SIG in INT TERM HUP QUIT PIPE; do
  rm -f "$DIR/tx.log" "$DIR/tx.err"
  "$CLI" test-mode --port sim "$DIR/a.dat" --transmit 10 --trace "$DIR/tx.log" >/dev/null 2>"$DIR/tx.err" &
  TM_PID=$!
  for _ in $(seq 150); do grep -q Transmitting "$DIR/tx.err" 2>/dev/null && break; sleep 0.2; done
  kill -"$SIG" "$TM_PID"; wait "$TM_PID"; [ $? -eq 3 ] || fail "SIG$SIG: an interrupted transmission exits 3"
  tail -n 6 "$DIR/tx.log" | tr -d '\n' | grep -q 'PC> 08.*PC> 0E.*<RX 06.*PC> 45' || fail "SIG$SIG: transmit off and End: $(tail -n 8 "$DIR/tx.log")"
done
"$CLI" test-mode --help | tr '\n' ' ' | grep -q 'SIGKILL or a power loss .* cannot be handled' || fail "test-mode --help says what cannot be handled"
# While transmitting the link is polled: every second a read of the test-mode data (05).
"$CLI" test-mode --port sim "$DIR/a.dat" --transmit 3 --trace "$DIR/poll.log" >/dev/null 2>&1 || fail "a 3 s transmission"
POLLS=$(awk '{b=$NF} a=="08" && p=="0F" && b=="0D" {on=1} on && b=="05" {n++} {a=p; p=b} END {print n+0}' "$DIR/poll.log")
[ "$POLLS" -ge 2 ] || fail "the link is polled while transmitting: $POLLS reads"
# Only a test channel in use is selected, as the window's channel edit does.
"$CLI" test-mode --port sim "$DIR/a.dat" --channel 16 --transmit 1 --trace "$DIR/ch16.log" >/dev/null 2>"$DIR/err"; [ $? -eq 4 ] || fail "a test channel not in use exits 4"
grep -q 'channels in use: 1, 2, 3, 4, 5, 6$' "$DIR/err" || fail "the channels in use are named: $(cat "$DIR/err")"
[ ! -s "$DIR/ch16.log" ] || fail "nothing is sent for a test channel not in use"
"$CLI" memory "$DIR/a.dat" --at 0x3EE0 --length 5 | grep -qx '3EE0  51 30 31 32 30 *Q0120' || fail "memory dump line"
"$CLI" memory "$DIR/tf.dat" --at 0x3F00 --length 2 | grep -q '^3F00  .. 55 ' || fail "memory --set patched the byte"
"$CLI" memory "$DIR/a.dat" --names --set 0x1FFF=0102 -o "$DIR/x.dat" 2>"$DIR/err"; [ $? -eq 1 ] || fail "a patch past the name memory exits 1"
[ ! -e "$DIR/x.dat" ] || fail "nothing written for a refused patch"
"$CLI" memory "$DIR/a.dat" --names --at 0x2000 2>/dev/null; [ $? -eq 1 ] || fail "an address past the name memory exits 1"
"$CLI" memory "$DIR/a.dat" --length -5 2>"$DIR/err"; [ $? -eq 1 ] && grep -q -- '--length' "$DIR/err" && ! grep -q -- '--at' "$DIR/err" \
  || fail "a negative length names --length: $(cat "$DIR/err")"
"$CLI" backups --folder "$DIR/no-such-folder" >/dev/null 2>"$DIR/err"; [ $? -eq 2 ] && grep -q 'does not exist' "$DIR/err" \
  || fail "a missing backups folder is an error: $(cat "$DIR/err")"
# A refused character beyond ASCII is named whole, in the terminal's set and the CSV import.
"$CLI" set "$DIR/a.dat" "Optional Features: Power On Text=$(printf 'A\303\211B')" 2>"$DIR/err"
grep -q "$(printf '"\303\211" cannot be typed')" "$DIR/err" || fail "set names É whole: $(cat "$DIR/err")"
printf 'Group,Channel,RX Freq.,Channel Name\n1,1,150.0,A\303\211B\n' > "$DIR/e.csv"
"$CLI" channels import "$DIR/a.dat" "$DIR/e.csv" --dry-run >/dev/null 2>"$DIR/err"
grep -q "$(printf 'the character "\303\211" is not accepted')" "$DIR/err" || fail "import names É whole: $(cat "$DIR/err")"

# zid-sim as its own program: prints its port, serves a read at 19200, dumps on End.
"$SIM" --file "$DIR/c.dat" --speed 19200 --dump "$DIR/dump-" > "$DIR/sim.out" &
SIM_PID=$!
for _ in $(seq 100); do [ -s "$DIR/sim.out" ] && break; sleep 0.1; done
PORT=$(head -n 1 "$DIR/sim.out")
[ -n "$PORT" ] || fail "zid-sim printed no port"
"$CLI" read --port "$PORT" -o "$DIR/fromsim.dat" 2>"$DIR/err" || fail "read from zid-sim: $(cat "$DIR/err")"
"$CLI" info "$DIR/fromsim.dat" | grep -q 'LX-130 UHF : 475-517 MHz (R2) \] \[ LX-120' || fail "zid-sim served the file"
[ "$(wc -c < "$DIR/dump-deck1.bin")" -eq 16544 ] || fail "zid-sim dumped deck 1 on End"
kill "$SIM_PID"; wait "$SIM_PID" 2>/dev/null; SIM_PID=""

# A radio that goes away while transmitting is noticed within seconds, not at the end, and
# the message says what it means.
"$SIM" --file "$DIR/a.dat" > "$DIR/vanish.out" &
SIM_PID=$!
for _ in $(seq 100); do [ -s "$DIR/vanish.out" ] && break; sleep 0.1; done
PORT=$(head -n 1 "$DIR/vanish.out")
[ -n "$PORT" ] || fail "zid-sim printed no port"
"$CLI" test-mode --port "$PORT" "$DIR/a.dat" --transmit 60 >/dev/null 2>"$DIR/lost.err" &
TM_PID=$!
for _ in $(seq 150); do grep -q Transmitting "$DIR/lost.err" 2>/dev/null && break; sleep 0.2; done
kill "$SIM_PID"; wait "$SIM_PID" 2>/dev/null; SIM_PID=""
for _ in $(seq 100); do kill -0 "$TM_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$TM_PID" 2>/dev/null && { kill "$TM_PID"; fail "a vanished radio is not noticed within 10 s"; }
wait "$TM_PID"; [ $? -eq 3 ] || fail "a vanished radio exits 3"
grep -q 'failed while transmitting' "$DIR/lost.err" && grep -q 'may still be on: switch the radio off' "$DIR/lost.err" || fail "the lost link is said: $(cat "$DIR/lost.err")"
echo "cli tests passed"
