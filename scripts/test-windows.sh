#!/bin/sh
# Cross-builds the core, zid-cli and the core and link tests for 64-bit Windows, runs the
# tests under Wine, then zid-cli.exe in a fresh Wine prefix against zid-sim on
# pseudo-terminals that the prefix sees as COM ports.
#   test-windows.sh [LINUX_BUILD_DIR]   (its zid-cli and zid-sim serve as the reference)
# Installs MinGW-w64 and Wine from Debian when missing (as root; otherwise prints the line).
set -eu
SRC=$(cd "$(dirname "$0")/.." && pwd)
LINUX_BUILD=$(cd "${1:-$SRC/build}" && pwd)
BUILD="${ZID_WINDOWS_BUILD_DIR:-$LINUX_BUILD-windows}"
CLI="$LINUX_BUILD/cli/zid-cli"
SIM="$LINUX_BUILD/sim/zid-sim"

PACKAGES="g++-mingw-w64-x86-64-posix wine wine64"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages for the Windows build. Run as root:" >&2
        echo "  apt-get install -y --no-install-recommends$missing" >&2
        exit 1
    fi
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

cmake -S "$SRC" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$SRC/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DZID_WERROR=ON >/dev/null
cmake --build "$BUILD" -j2 --target zid-cli zid-core-tests zid-link-tests
EXE="$BUILD/cli/zid-cli.exe"
ZIP="$BUILD/zid-cli-$(sed -n 's/^project(zid VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")-windows-x64.zip"
rm -f "$ZIP"
(cd "$BUILD" && cpack -G ZIP >/dev/null) || fail "cpack -G ZIP"

WORK=$(mktemp -d)
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: nothing here needs them, and asking for them would wait for a click.
export WINEDLLOVERRIDES="mscoree,mshtml="
export XDG_DATA_HOME="$WORK/linux-data"
SIM_PIDS=""
cleanup() {
    for pid in $SIM_PIDS; do kill "$pid" 2>/dev/null || true; done
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() { echo "FAIL (Windows): $*" >&2; exit 1; }
# Every Windows program gets a bound; Wine's own start-up is part of it.
win() { timeout "${WIN_TIMEOUT:-120}" wine "$@"; }

timeout 120 wineboot -i >/dev/null 2>&1 || fail "wineboot -i did not finish"

echo "Windows: core tests"
(cd "$BUILD/tests" && WIN_TIMEOUT=900 win ./zid-core-tests.exe --gtest_brief=1) ||
    fail "core tests"
echo "Windows: link tests"
(cd "$BUILD/tests" && WIN_TIMEOUT=900 win ./zid-link-tests.exe --gtest_brief=1) ||
    fail "link tests"

cd "$WORK"
# start_sim PORTS OPTIONS...: zid-sim with the options, serving PORTS radios; their
# pseudo-terminals are the lines of sim-N.out.
SIMS=0
start_sim() {
    count=$1
    shift
    SIMS=$((SIMS + 1))
    "$SIM" --count "$count" "$@" > "$WORK/sim-$SIMS.out" &
    SIM_PIDS="$SIM_PIDS $!"
    for _ in $(seq 100); do
        [ "$(wc -l < "$WORK/sim-$SIMS.out")" -ge "$count" ] && return 0
        sleep 0.1
    done
    fail "zid-sim $* printed no port"
}
# COM port N of the prefix is the pseudo-terminal $2.
map_com() { ln -sf "$2" "$WINEPREFIX/dosdevices/com$1"; }

"$CLI" new -o a.dat || fail "new (Linux)"

# A read, byte for byte what the Linux program reads from the same simulated radio; COM12
# needs the \\.\ form of its name.
start_sim 1 --file a.dat
P=$(sed -n 1p sim-$SIMS.out)
map_com 12 "$P"
win "$EXE" read --port COM12 -o win.dat 2>err || fail "read on COM12: $(cat err)"
"$CLI" read --port "$P" -o linux.dat 2>err || fail "read (Linux): $(cat err)"
cmp win.dat linux.dat || fail "the Windows read differs from the Linux read"
# The list holds the ports the prefix announces (its links made later are not announced),
# each by its Windows name, and the simulated radio.
win "$EXE" ports > ports.out || fail "ports"
grep -q '^sim' ports.out || fail "the simulated radio listed: $(cat ports.out)"
! grep -v '^sim' ports.out | grep -qv '^COM[0-9]' || fail "ports by their COM names: $(cat ports.out)"

# Write with verify: a clean radio, then one that stores a byte wrong.
win "$EXE" write --port COM12 --verify a.dat 2>err || fail "write --verify to a clean radio: $(cat err)"
start_sim 1 --file a.dat --wrong-byte 4660
map_com 5 "$(sed -n 1p sim-$SIMS.out)"
set +e
win "$EXE" write --port COM5 --verify a.dat 2>err
code=$?
set -e
[ "$code" -eq 3 ] || fail "a wrong byte exits 3, not $code: $(cat err)"

# Test mode: Ctrl+C while transmitting switches the transmitter off and sends End.
# (timeout passes the signal on to the program.)
timeout 120 wine "$EXE" test-mode --port COM12 a.dat --transmit 5 --trace tx.log >/dev/null 2>tx.err &
TM_PID=$!
for _ in $(seq 100); do grep -q Transmitting tx.err 2>/dev/null && break; sleep 0.1; done
grep -q Transmitting tx.err || fail "test mode did not transmit: $(cat tx.err)"
kill -INT "$TM_PID"
set +e
wait "$TM_PID"
code=$?
set -e
[ "$code" -eq 3 ] || fail "an interrupted transmission exits 3, not $code: $(cat tx.err)"
tail -n 6 tx.log | tr -d '\n' | grep -q 'PC> 08.*PC> 0E.*<RX 06.*PC> 45' ||
    fail "transmitter off, then End after Ctrl+C: $(tail -n 8 tx.log)"

# Fleet: two COM ports at once.
start_sim 2
map_com 7 "$(sed -n 1p sim-$SIMS.out)"
map_com 8 "$(sed -n 2p sim-$SIMS.out)"
win "$EXE" fleet write a.dat --ports COM7,COM8 --report fleet.csv >fleet.out 2>err ||
    fail "fleet write to COM7 and COM8: $(cat err)"
grep -q '^COM7 .*written' fleet.out && grep -q '^COM8 .*written' fleet.out ||
    fail "both radios written: $(cat fleet.out)"

# Paths with letters beyond ASCII.
mkdir "Prüfung"
cp a.dat "Prüfung/Kanäle.dat"
win "$EXE" set "Prüfung/Kanäle.dat" "Optional Features: Squelch Level=7" 2>err || fail "set: $(cat err)"
"$CLI" settings "Prüfung/Kanäle.dat" | grep -q '^Optional Features: Squelch Level = 7$' ||
    fail "set stored the value in Prüfung/Kanäle.dat"
printf 'Group,Channel,RX Freq.,TX Freq.\n1,1,150.0,151.0\n' > "Prüfung/Kanäle.csv"
win "$EXE" channels import "Prüfung/Kanäle.dat" "Prüfung/Kanäle.csv" -o "Prüfung/Größe.dat" 2>err ||
    fail "channels import: $(cat err)"
"$CLI" channels export "Prüfung/Größe.dat" | grep -q '^1,1,150.00000,151.00000,' ||
    fail "import wrote Prüfung/Größe.dat"
set +e
win "$EXE" diff "Prüfung/Kanäle.dat" "Prüfung/Größe.dat" >diff.out 2>err
code=$?
set -e
[ "$code" -eq 6 ] || fail "diff of two different files exits 6, not $code: $(cat err)"
win "$EXE" diff "Prüfung/Kanäle.dat" "Prüfung/Kanäle.dat" >/dev/null 2>err || fail "diff of a file with itself"

# A save killed at any moment leaves the old file or the new one, never a mix.
cp a.dat old.dat
"$CLI" set a.dat "Optional Features: Squelch Level=9" -o new.dat
for delay in 0.05 0.1 0.15 0.2 0.25 0.3 0.35 0.4 0.5 0.6; do
    cp old.dat kill.dat
    timeout -s KILL "$delay" wine "$EXE" set kill.dat "Optional Features: Squelch Level=9" \
        2>/dev/null || true
    cmp -s kill.dat old.dat || cmp -s kill.dat new.dat || fail "a save killed after $delay s left neither file"
done
win "$EXE" set kill.dat "Optional Features: Squelch Level=9" 2>/dev/null || fail "a save after killed ones"
[ -z "$(ls -A . | grep '^\.zidsave-' || true)" ] || fail "temporaries of killed saves are left"

# The zip on its own, unpacked on drive C: the program finds its texts beside it.
mkdir -p "$WINEPREFIX/drive_c/zid"
(cd "$WINEPREFIX/drive_c/zid" && cmake -E tar xf "$ZIP") || fail "unpacking $ZIP"
UNPACKED="$WINEPREFIX/drive_c/zid/$(basename "$ZIP" .zip)"
for f in zid-cli.exe vrt58m.lng README-Windows.txt help/100.html; do
    [ -f "$UNPACKED/$f" ] || fail "$f in the zip"
done
(cd "$WINEPREFIX/drive_c" && win "C:\\zid\\$(basename "$ZIP" .zip)\\zid-cli.exe" read --port sim \
    -o "C:\\zid\\sample.dat" 2>/dev/null) || fail "the zip's zid-cli read from sim"
(cd "$WINEPREFIX/drive_c" && win "C:\\zid\\$(basename "$ZIP" .zip)\\zid-cli.exe" info \
    "C:\\zid\\sample.dat" >info.out 2>&1) || fail "the zip's zid-cli info: $(cat "$WINEPREFIX/drive_c/info.out")"
set +e
win "$EXE" print a.dat -o a.pdf 2>err
code=$?
set -e
[ "$code" -eq 1 ] && grep -q "needs Qt" err || fail "print without Qt says so and exits 1 ($code): $(cat err)"

echo "Windows tests passed"
