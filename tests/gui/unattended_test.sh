#!/bin/sh
# zid where nobody can answer a message box (offscreen, --screenshot): a message that would
# need a click goes to stderr and the program ends non-zero, within a bound, never waiting.
set -u
ZID="$1"
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Settings and data of this run stay in the scratch folder.
export HOME="$DIR/home" XDG_CONFIG_HOME="$DIR/config" XDG_DATA_HOME="$DIR/data"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$DIR/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
BIN=$(dirname "$ZID")

# zid copied beside a language file of our making (or none), run from a folder without one.
install_copy() {
  mkdir -p "$DIR/$1/languages"
  cp "$ZID" "$DIR/$1/zid"
  [ -n "$2" ] && cp "$2" "$DIR/$1/vrt58m.lng"
}
install_copy good "$BIN/vrt58m.lng"
head -c 300 "$BIN/vrt58m.lng" > "$DIR/good/languages/xx.lng"
install_copy none ""
head -c 3000 "$BIN/vrt58m.lng" > "$DIR/cut.lng"
install_copy damaged "$DIR/cut.lng"
cd "$DIR" || exit 1

# run NAME EXPECTED-TEXT ARGS...: ends within 60 s, non-zero, saying EXPECTED-TEXT on stderr.
run() {
  what="$1"; text="$2"; shift 2
  timeout 60 "$@" >"$DIR/out" 2>"$DIR/err" </dev/null
  rc=$?
  [ $rc -ne 124 ] || fail "$what: still waiting after 60 s"
  [ $rc -ne 0 ] || fail "$what: exit 0"
  grep -qF "zid: $text" "$DIR/err" || fail "$what: stderr says: $(cat "$DIR/err")"
  [ ! -e "$DIR/shots/Channel Information.png" ] || fail "$what: screenshots were drawn"
}
run "--screenshot, a language not installed" "The language file $DIR/good/languages/zz.lng cannot be found" \
  "$DIR/good/zid" --screenshot "$DIR/shots" --language zz
run "--screenshot, a damaged language" "The language file $DIR/good/languages/xx.lng has been damaged" \
  "$DIR/good/zid" --screenshot "$DIR/shots" --language xx
run "offscreen, a language not installed" "The language file $DIR/good/languages/zz.lng cannot be found" \
  "$DIR/good/zid" --exit-when-shown --language zz
run "--screenshot, no language file" "Can't read language file." \
  "$DIR/none/zid" --screenshot "$DIR/shots"
run "--screenshot, a damaged language file" "Language file has been damaged." \
  "$DIR/damaged/zid" --screenshot "$DIR/shots"

# Nothing to say: the start goes through.
timeout 60 "$DIR/good/zid" --exit-when-shown --language en >"$DIR/out" 2>"$DIR/err" </dev/null \
  || fail "a start with nothing to say: exit $?: $(cat "$DIR/err")"
! grep -q '^zid: ' "$DIR/err" || fail "a start with nothing to say said: $(cat "$DIR/err")"
echo "unattended: all passed"
