#!/bin/sh
# zid-cli print: a PDF of the chosen areas, pages as the plan packs them, errors that write
# nothing. Usage: print_test.sh ZID_CLI
set -u
CLI="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILED=0
fail() { echo "FAIL: $*"; FAILED=1; }

# The pages of a PDF: one page object each.
pages() { grep -a -c '/Type /Page$\|/Type /Page[^s]' "$1"; }

"$CLI" new -o "$WORK/a.dat" --second-head >/dev/null || fail "new"
printf 'Group,Channel,RX Freq.\n1,1,150.0\n1,2,150.1\n1,3,150.2\n1,4,150.3\n2,1,151.0\n' >"$WORK/a.csv"
"$CLI" channels import "$WORK/a.dat" "$WORK/a.csv" >/dev/null 2>&1 || fail "import"

# args | expected pages
while IFS='|' read -r args expected; do
    rm -f "$WORK/out.pdf"
    # shellcheck disable=SC2086
    said=$("$CLI" print "$WORK/a.dat" -o "$WORK/out.pdf" $args 2>"$WORK/err") || fail "print $args"
    [ -s "$WORK/err" ] && fail "print $args said on stderr: $(cat "$WORK/err")"
    head -c 5 "$WORK/out.pdf" | grep -q '%PDF-' || fail "print $args: not a PDF"
    [ "$(pages "$WORK/out.pdf")" = "$expected" ] ||
        fail "print $args: $(pages "$WORK/out.pdf") pages, expected $expected"
    [ "$said" = "$WORK/out.pdf: $expected pages" ] || fail "print $args said: $said"
done <<'CASES'
|17
--landscape|20
--areas channels|3
--areas channels --landscape|4
--areas channels --channels 2-2|1
--areas channels --channels 3-160|1
--areas model,message|1
--areas keys,model|2
--areas optional,repeater|2
CASES

# Refusals: nothing written, the reason said.
while IFS='|' read -r args code; do
    rm -f "$WORK/out.pdf"
    # shellcheck disable=SC2086
    "$CLI" print "$WORK/a.dat" -o "$WORK/out.pdf" $args 2>"$WORK/err"
    got=$?
    [ "$got" = "$code" ] || fail "print $args: exit $got, expected $code"
    [ -e "$WORK/out.pdf" ] && fail "print $args wrote a file"
    [ -s "$WORK/err" ] || fail "print $args said nothing"
done <<'CASES'
--areas keys,kyes|1
--channels 9-3|1
--channels 0-3|1
CASES
# The paper: as named, else the locale's (LC_ALL, LC_PAPER, LANG): US Letter in the US and
# Canada, A4 elsewhere. PDF points: A4 595 x 842, US Letter 612 x 792.
while IFS='|' read -r all paper lang args box; do
    # shellcheck disable=SC2086
    LC_ALL="$all" LC_PAPER="$paper" LANG="$lang" "$CLI" print "$WORK/a.dat" -o "$WORK/paper.pdf" \
        --areas model $args >/dev/null || fail "print $args with $all/$paper/$lang"
    grep -a -q "/MediaBox \[0 0 $box\]" "$WORK/paper.pdf" ||
        fail "$all/$paper/$lang $args: $(grep -a -o '/MediaBox [^]]*' "$WORK/paper.pdf" | head -1)"
done <<'CASES'
||en_US.UTF-8||612.000000 792.000000
|de_DE.UTF-8|en_US.UTF-8||595.000000 842.000000
en_CA.UTF-8|de_DE.UTF-8|de_DE.UTF-8||612.000000 792.000000
||C||595.000000 842.000000
||en_US.UTF-8|--paper a4|595.000000 842.000000
||de_DE.UTF-8|--paper Letter --landscape|792.000000 612.000000
CASES
for bad in a5 ""; do
    "$CLI" print "$WORK/a.dat" -o "$WORK/out.pdf" --paper "$bad" 2>/dev/null
    [ $? = 1 ] || fail "print --paper \"$bad\" should exit 1"
done
rm -f "$WORK/out.pdf"
"$CLI" print "$WORK/a.dat" -o "$WORK/out.pdf" --areas "" 2>"$WORK/err"
[ $? = 1 ] || fail "print --areas \"\" should exit 1"
[ -e "$WORK/out.pdf" ] && fail "print --areas \"\" wrote a file"
grep -q 'no area ""' "$WORK/err" || fail "print --areas \"\" said: $(cat "$WORK/err")"
"$CLI" print "$WORK/a.dat" -o "$WORK/no/such/folder/out.pdf" 2>/dev/null
[ $? = 2 ] || fail "print into a missing folder should exit 2"
"$CLI" print "$WORK/missing.dat" -o "$WORK/out.pdf" 2>/dev/null
[ $? = 2 ] || fail "print of a missing data file should exit 2"
[ -e "$WORK/out.pdf" ] && fail "print of a missing data file wrote a PDF"

# --language: the print-out's texts from a language file in languages/ beside the English one
# (here beside a copy of the program). One caption changed shows in its place.
mkdir -p "$WORK/bin/languages"
cp "$CLI" "$WORK/bin/zid-cli"
cp "$(dirname "$CLI")/vrt58m.lng" "$WORK/bin/vrt58m.lng"
LANGCLI="$WORK/bin/zid-cli"
sed 's/^1000\x00English$/1000\x00Xxisch/; s/^401 *\x00Squelch Level$/401\x00Xx Squelch/' \
    "$WORK/bin/vrt58m.lng" >"$WORK/bin/languages/xx.lng"
head -c 300 "$WORK/bin/vrt58m.lng" >"$WORK/bin/languages/broken.lng"
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is needed"
for language in "" "--language en" "--language xx"; do
    rm -f "$WORK/lang.pdf"
    # shellcheck disable=SC2086
    "$LANGCLI" print "$WORK/a.dat" -o "$WORK/lang.pdf" --areas optional $language >/dev/null ||
        fail "print $language"
    [ "$(pages "$WORK/lang.pdf")" = 2 ] || fail "print $language: $(pages "$WORK/lang.pdf") pages"
    pdftotext "$WORK/lang.pdf" "$WORK/lang.txt" || fail "pdftotext $language"
    case "$language" in
        *xx) want="Xx Squelch" unwanted="Squelch Level" ;;
        *) want="Squelch Level" unwanted="Xx Squelch" ;;
    esac
    grep -q "^$want\$" "$WORK/lang.txt" || fail "print $language: no \"$want\""
    grep -q "$unwanted" "$WORK/lang.txt" && fail "print $language: \"$unwanted\""
    grep -q "^Minimum Volume\$" "$WORK/lang.txt" || fail "print $language: English stands in"
done
# args | exit | what stderr says
while IFS='|' read -r code exit said; do
    rm -f "$WORK/out.pdf"
    "$LANGCLI" print "$WORK/a.dat" -o "$WORK/out.pdf" --language "$code" 2>"$WORK/err"
    got=$?
    [ "$got" = "$exit" ] || fail "print --language \"$code\": exit $got, expected $exit"
    [ -e "$WORK/out.pdf" ] && fail "print --language \"$code\" wrote a file"
    grep -q -- "$said" "$WORK/err" || fail "print --language \"$code\" said: $(cat "$WORK/err")"
done <<'CASES'
zz|1|"zz" is not installed; installed: en, xx$
de|1|"de" is not installed; installed: en, xx$
|1|"" is not installed; installed: en, xx$
broken|2|languages/broken.lng has been damaged; installed: en, xx$
../vrt58m|1|"../vrt58m" is not installed
CASES
"$CLI" print --help | grep -q -- '--language' || fail "print --help names --language"

# The terminal tool draws without the widget library.
if command -v ldd >/dev/null && ldd "$CLI" | grep -q 'libQt6Widgets'; then
    fail "zid-cli links Qt Widgets"
fi
exit $FAILED
