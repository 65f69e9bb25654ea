#!/bin/sh
# A whole radio set up from the terminal alone: read a radio, fill every editor through
# `set` and the channels through a CSV, write it back, read it again: the same image.
set -u
CLI="$1"
SIM="$2"
DIR=$(mktemp -d)
export XDG_DATA_HOME="$DIR/data"
SIM_PID=""
trap '[ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null; rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Two decks, two heads, and the four remote-list flags of a radio that has the option.
"$SIM" --record 513031323004F0F306F0 > "$DIR/sim.out" &
SIM_PID=$!
for _ in $(seq 100); do [ -s "$DIR/sim.out" ] && break; sleep 0.1; done
PORT=$(head -n 1 "$DIR/sim.out")
[ -n "$PORT" ] || fail "zid-sim printed no port"
"$CLI" read --port "$PORT" -o "$DIR/radio.dat" 2>"$DIR/err" || fail "read: $(cat "$DIR/err")"

cat > "$DIR/ch.csv" <<'CSV'
Group,Channel,RX Freq.,TX Freq.,Decode,Channel Name
1,1,150.0,150.0,67.0,ALPHA
1,2,151.0,151.5,,BRAVO
2,1,450.0,455.0,D023N,CHARLIE
CSV
"$CLI" channels import "$DIR/radio.dat" "$DIR/ch.csv" -o "$DIR/ch.dat" 2>"$DIR/err" || fail "import: $(cat "$DIR/err")"

# First what opens other settings: the auto-dial list, and room for group names.
"$CLI" set "$DIR/ch.dat" "DTMF: Auto Dial=on" "Optional Features: Group Text Size=8" --yes -o "$DIR/step.dat" || fail "Auto Dial on"
"$CLI" set "$DIR/step.dat" \
  "Optional Features: Squelch Level=7" \
  "Key Assignment: Head 1: P1=Emergency" \
  "Scan Information: Priority 1=Fixed" \
  "2-Tone: Code 2: Decoder1 Call Format=A" \
  "2-Tone: Code 2: A Tone [Hz]=1000.0" \
  "DTMF: DTMF Speed [Digit/sec]=10" \
  "DTMF: Primary Code(Individual)=12" \
  "DTMF: Auto Dial: CH 1: Dial Number=1*2#" \
  "Zendral: Fleet(Own)=123" \
  "Zendral: ID(OWN)=2345" \
  "Emergency Information: Emergency Type=DTMF" \
  "Emergency Information: Emergency DTMF ID=911" \
  "Operator Selectable Tone: CH 3: Name=BASE" \
  "Operator Selectable Tone: CH 3: Decode=D023I" \
  "Function Port: Input: Head 1 Input Port 1: Function=Home Channel" \
  "Function Port: Output: Deck 1 Option Port 1: Function=Busy Output" \
  "Remote Channel List: CH 1: Group=1" \
  "Repeater Channel List: CH 1: Group=1" \
  "Repeater Channel List: CH 2: Group=2" \
  "Test Frequency: Deck 2: CH 2: RX Frequency=460.0" \
  "Embedded Message: Embedded Message=  \"FLEET\" 7" \
  "Group 1: Group Name= NORTH" \
  -o "$DIR/set.dat" 2>"$DIR/err" || fail "set every editor: $(cat "$DIR/err")"
# Cells that need the one before them set first (the repeater pair spans both decks).
"$CLI" set "$DIR/set.dat" \
  "Scan Information: Priority 1 Group/Channel=1" \
  "Scan Information: Priority 1 Group/Channel (2)=2" \
  "Emergency Information: Emergency Group/Channel=2" \
  "Emergency Information: Emergency Group/Channel (2)=1" \
  "Remote Channel List: CH 1: Channel=2" \
  "Repeater Channel List: CH 1: Channel=1" \
  "Repeater Channel List: CH 2: Channel=1" \
  "Optional Features: Home Group/Channel=1" \
  "Optional Features: Home Group/Channel (2)=2" \
  "Test Frequency: Deck 2: CH 2: TX Frequency=465.0" \
  -o "$DIR/full.dat" 2>"$DIR/err" || fail "set the dependent cells: $(cat "$DIR/err")"
"$CLI" settings "$DIR/full.dat" > "$DIR/full.txt"
for line in 'Remote Channel List: CH 1: Channel = 2' 'Emergency Information: Emergency DTMF ID = 911' \
  'Test Frequency: Deck 2: CH 2: TX Frequency = 465.00000' 'Zendral: ID(OWN) = 2345'; do
  grep -qxF "$line" "$DIR/full.txt" || fail "settings show: $line"
done

# Values with blanks at their ends, or with double quotes, are listed quoted.
for line in 'Embedded Message: Embedded Message = "  ""FLEET"" 7"' 'Group 1: Group Name = " NORTH  "'; do
  grep -qxF "$line" "$DIR/full.txt" || fail "settings show quoted: $line"
done
# The listing is a script: every line in use, fed back into the configuration before any
# setting was made, gives every byte again. Two passes, since a line may need one listed
# after it (a Home channel needs the key that offers it).
cp "$DIR/ch.dat" "$DIR/fedback.dat"
: > "$DIR/err"
for pass in 1 2; do
  grep -v '  (disabled)$' "$DIR/full.txt" | while IFS= read -r line; do
    "$CLI" set "$DIR/fedback.dat" --yes "${line%% = *}=${line#* = }" >/dev/null 2>>"$DIR/err"
  done
done
cmp -s "$DIR/full.dat" "$DIR/fedback.dat" || fail "the listing fed back differs: $("$CLI" diff "$DIR/full.dat" "$DIR/fedback.dat" | head -n 10)"

"$CLI" write --port "$PORT" --verify "$DIR/full.dat" 2>"$DIR/err" || fail "write: $(cat "$DIR/err")"
"$CLI" read --port "$PORT" -o "$DIR/back.dat" 2>"$DIR/err" || fail "read back: $(cat "$DIR/err")"
# Every setting reads back as it was set.
"$CLI" settings "$DIR/back.dat" > "$DIR/back.txt"
cmp -s "$DIR/full.txt" "$DIR/back.txt" || fail "settings read back differ: $(diff "$DIR/full.txt" "$DIR/back.txt" | head -n 20)"
# Byte for byte, the one difference is the record write's own rule: a record's 0x00 bytes go
# to the radio as 0xFF, here the padding after the four digits of the auto-dial entry.
"$CLI" diff "$DIR/full.dat" "$DIR/back.dat" > "$DIR/diff.txt"
printf '%s\n' 'record memory 0x0004-0x000F: 00 00 00 00 00 00 00 00 00 00 00 00 -> FF FF FF FF FF FF FF FF FF FF FF FF' > "$DIR/expected.txt"
cmp -s "$DIR/expected.txt" "$DIR/diff.txt" || fail "read back differs: $(head -n 20 "$DIR/diff.txt")"
# What the radio gave back goes out and comes back unchanged.
"$CLI" write --port "$PORT" --verify "$DIR/back.dat" 2>"$DIR/err" || fail "second write: $(cat "$DIR/err")"
"$CLI" read --port "$PORT" -o "$DIR/fedback.dat" 2>"$DIR/err" || fail "second read: $(cat "$DIR/err")"
"$CLI" diff "$DIR/back.dat" "$DIR/fedback.dat" > "$DIR/diff.txt" || fail "second read back differs: $(head -n 20 "$DIR/diff.txt")"
"$CLI" diff "$DIR/radio.dat" "$DIR/back.dat" > /dev/null; [ $? -eq 6 ] || fail "the radio changed"
echo "fixture test passed"
