#!/usr/bin/env bash
# End-to-end: the sxdata binary imports GEDCOM files (the demo file and the sample files of
# other programs among the test fixtures), the data sets pass `sxdata check`, and
# import -> export -> import gives the same `sxdata dump`.
set -u
build=$1
src=$2
sxdata="$build/sxdata"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

files=("$src/assets/demo.ged")
samples=${SX_GEDCOM_SAMPLES:-$src/tests/fixtures/gedcom}
for name in willis.ged willis-ansel.ged gramps-sample.ged john_of_sea_20101009.ged; do
    [ -f "$samples/$name" ] && files+=("$samples/$name")
done

n=0
for f in "${files[@]}"; do
    n=$((n + 1))
    "$sxdata" import "$f" "$work/a$n" >"$work/out$n" 2>&1 || fail "import of $f: $(cat "$work/out$n")"
    grep -q "logged in" "$work/out$n" || fail "import of $f printed no counts"
    [ -f "$work/a$n/SXIMPORT.LOG" ] || fail "no import log for $f"
    "$sxdata" check "$work/a$n" >/dev/null || fail "check after importing $f: $("$sxdata" check "$work/a$n")"
    "$sxdata" export "$work/a$n" "$work/e$n.ged" >/dev/null || fail "export of $f"
    "$sxdata" import "$work/e$n.ged" "$work/b$n" >/dev/null || fail "second import of $f"
    "$sxdata" dump "$work/a$n" >"$work/dump-a$n" || fail "dump"
    "$sxdata" dump "$work/b$n" >"$work/dump-b$n" || fail "dump"
    cmp -s "$work/dump-a$n" "$work/dump-b$n" || fail "round trip of $f changed the records: $(diff "$work/dump-a$n" "$work/dump-b$n" | head)"
done

# A failed import leaves nothing: a directory that is not empty is refused as it is.
mkdir -p "$work/full" && echo keep >"$work/full/keep.txt"
"$sxdata" import "$src/assets/demo.ged" "$work/full" >/dev/null 2>&1 && fail "import into a full directory"
[ "$(ls "$work/full")" = "keep.txt" ] || fail "the full directory was changed"
"$sxdata" import "$src/assets/demo.ged" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing argument is not a usage error"
echo "ok: $n files"
