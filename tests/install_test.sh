#!/bin/sh
# Installing: into a scratch root under a prefix that exists nowhere else, the installed
# zid-cli runs and finds its language file there; then the Debian package is built.
set -u
BUILD="$1"
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

ROOT="$DIR/root"
PREFIX=/opt/zid-install-test
DESTDIR="$ROOT" cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install"
for f in bin/zid bin/zid-cli bin/zid-sim share/zid/vrt58m.lng share/zid/help/index.html \
         share/applications/zid.desktop share/icons/hicolor/scalable/apps/zid.svg \
         lib/udev/rules.d/60-zid-serial.rules; do
    [ -e "$ROOT$PREFIX/$f" ] || fail "not installed: $f"
done
# The languages folder, with every language of the source.
SRC=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$ROOT$PREFIX/share/zid/languages" ] || fail "not installed: share/zid/languages"
codes=en
for f in "$SRC"/res/languages/*.lng; do
    [ -e "$f" ] || continue
    cmp -s "$f" "$ROOT$PREFIX/share/zid/languages/${f##*/}" || fail "not installed: languages/${f##*/}"
    name=${f##*/}
    codes="$codes, ${name%.lng}"
done
CLI="$ROOT$PREFIX/bin/zid-cli"
# Nothing of the build folder: run from elsewhere, with PATH holding no language file.
cd "$DIR" || fail "cd"
PATH=/usr/bin:/bin "$CLI" --version > "$DIR/version" || fail "installed zid-cli --version"
grep -q '^zid-cli [0-9]' "$DIR/version" || fail "version text: $(cat "$DIR/version")"
PATH=/usr/bin:/bin XDG_DATA_HOME="$DIR/data" "$CLI" new -o "$DIR/a.dat" || fail "installed new"
PATH=/usr/bin:/bin "$CLI" diff "$DIR/a.dat" "$DIR/a.dat" 2>"$DIR/err" || fail "installed zid-cli finds its language file: $(cat "$DIR/err")"
PATH=/usr/bin:/bin "$CLI" print "$DIR/a.dat" -o "$DIR/a.pdf" --language zz 2>"$DIR/err"
grep -q "installed: $codes\$" "$DIR/err" || fail "installed zid-cli finds its languages: $(cat "$DIR/err")"

# The package, with its dependencies.
(cd "$BUILD" && cpack -G DEB -B "$DIR/pkg" >"$DIR/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$DIR/cpack.log")"
DEB=$(ls "$DIR"/pkg/*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || fail "no .deb made"
dpkg-deb -f "$DEB" Depends > "$DIR/depends"
grep -q 'libqt6widgets6' "$DIR/depends" && grep -q 'qt6-qpa-plugins' "$DIR/depends" \
    || fail "package dependencies: $(cat "$DIR/depends")"
dpkg-deb -f "$DEB" Recommends | grep -q 'qt6-translations-l10n' \
    || fail "package recommends Qt's translations: $(dpkg-deb -f "$DEB" Recommends)"
dpkg-deb -c "$DEB" | grep -q '\./usr/bin/zid-cli$' || fail "package holds /usr/bin/zid-cli"
echo "install tests passed"
