#!/usr/bin/env bash
# End-to-end: sxmerge5 in a real terminal (tmux): a generated data set added to the demo
# data set, which must then pass `sxdata check` and hold both sets' people; a stop at the
# final question hands over to the main program after the terminal is restored and leaves
# the MASTER as it was; under a file-size limit the merge stops with its message, a
# non-zero exit and the MASTER as it was.
set -u
build=$1
src=$2
work=$(mktemp -d)
sock="sxmerge5e2e-$$"
sess=e2e0
. "$(dirname "$0")/lib/terminal.sh"
run() {  # starts sxmerge5 in a session of its own in the work directory, with the given environment
    sess="e2e$1"
    shift
    t new-session -d -s "$sess" -x 80 -y 25 "cd $work && $* TERM=xterm-256color $build/sxmerge5; echo EXIT=\$?; sleep 60"
}
people() { "$build/sxdata" dump "$1" | grep -c "^person "; }
bash "$src/scripts/prepare-demo.sh" "$build" "$work" || fail "demo directory not prepared"
"$build/sxdata" generate "$work/more" --people 150 --seed 5 >/dev/null || fail "READ FROM set not generated"
before=$(people "$work/data")
added=$(people "$work/more")
[ "$before" -gt 0 ] && [ "$added" -gt 0 ] || fail "cannot count people ($before, $added)"

# A stop at the final question runs the main program and writes nothing.
printf '#!/bin/sh\necho MAIN PROGRAM RAN\n' > "$work/fake-main"
chmod +x "$work/fake-main"
run 1 "SX_MAIN_PROGRAM=$work/fake-main"
screen_has "Type M to merge the files now or anything else to stop." || fail "no introduction"
t send-keys -t "$sess" M Enter
screen_has "Which drive\\directory contains the MASTER files" || fail "no MASTER prompt"
t send-keys -t "$sess" "data" Enter
screen_has "Which drive\\directory contains the READ FROM files" || fail "no READ FROM prompt"
t send-keys -t "$sess" "more" Enter
screen_has "Ready to add to master file?  Y or N" || fail "no question"
t send-keys -t "$sess" N Enter
screen_has "MAIN PROGRAM RAN" || fail "the main program was not run"
screen_has "EXIT=0" || fail "the main program did not end"
[ "$(people "$work/data")" -eq "$before" ] || fail "the MASTER changed without a merge"

# A file-size limit (128 blocks) that the copy's journal outgrows at the end of the copy.
master_before=$("$build/sxdata" dump "$work/data" | md5sum)
run 3 "ulimit -f 128 &&"
screen_has "Type M to merge the files now or anything else to stop." || fail "no introduction (limit)"
t send-keys -t "$sess" M Enter
screen_has "contains the MASTER files" || fail "no MASTER prompt (limit)"
t send-keys -t "$sess" "data" Enter
screen_has "contains the READ FROM files" || fail "no READ FROM prompt (limit)"
t send-keys -t "$sess" "more" Enter
screen_has "Ready to add to master file?  Y or N" || fail "no question (limit)"
t send-keys -t "$sess" Y Enter
screen_has "COPYING STOPPED - the MASTER files are as they were before." || fail "no message under the limit"
t send-keys -t "$sess" Space
screen_has "EXIT=1" || fail "no failure exit under the limit"
[ "$("$build/sxdata" dump "$work/data" | md5sum)" = "$master_before" ] || fail "the MASTER changed under the limit"
"$build/sxdata" check "$work/data" >/dev/null || fail "the MASTER does not pass sxdata check after the limit"

# The merge.
run 2 ""
screen_has "Type M to merge the files now or anything else to stop." || fail "no introduction (2)"
t send-keys -t "$sess" m Enter
screen_has "contains the MASTER files" || fail "no MASTER prompt (2)"
t send-keys -t "$sess" "data" Enter
screen_has "contains the READ FROM files" || fail "no READ FROM prompt (2)"
t send-keys -t "$sess" "more" Enter
screen_has "Ready to add to master file?  Y or N" || fail "no question (2)"
# A blank after the answer cuts every later wait short (so the end texts pass too quickly
# to be seen here; the data set shows the merge).
t send-keys -t "$sess" Y Enter Space
screen_has "EXIT=0" || fail "program did not end cleanly"
"$build/sxdata" check "$work/data" >/dev/null || fail "the merged data set does not pass sxdata check"
[ "$(people "$work/data")" -eq $((before + added)) ] || fail "people were not all added"
echo PASS
