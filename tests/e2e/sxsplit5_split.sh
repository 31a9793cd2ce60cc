#!/usr/bin/env bash
# End-to-end: sxsplit5 in a real terminal (tmux) on the demo data set: the descendants of
# person 1 copied into new files that the program creates, which must then pass
# `sxdata check`; the same directory typed twice is refused; a stop at the introduction
# hands over to the main program after the terminal is restored.
set -u
build=$1
src=$2
work=$(mktemp -d)
sock="sxsplit5e2e-$$"
sess=e2e0
. "$(dirname "$0")/lib/terminal.sh"
run() {  # starts sxsplit5 in a session of its own in the work directory, with the given environment
    sess="e2e$1"
    shift
    t new-session -d -s "$sess" -x 80 -y 25 "cd $work && $* TERM=xterm-256color $build/sxsplit5; echo EXIT=\$?; sleep 60"
}
bash "$src/scripts/prepare-demo.sh" "$build" "$work" || fail "demo directory not prepared"
mkdir -p "$work/new"

# A split of the descendants of person 1.
run 1 ""
screen_has "Type C to continue now or anything else to stop." || fail "no introduction"
t send-keys -t "$sess" c Enter
screen_has "Which drive\\directory contains the CURRENT files" || fail "no CURRENT prompt"
t send-keys -t "$sess" "data" Enter
screen_has "Which drive\\directory will contain the NEW files" || fail "no NEW prompt"
t send-keys -t "$sess" "new" Enter
screen_has "Do you want to create the new data files" || fail "no creation question"
t send-keys -t "$sess" Y Enter
screen_has "Choose a letter" || fail "no selection menu"
t send-keys -t "$sess" D
screen_has "Select DESCENDANTS of" || fail "no person prompt"
t send-keys -t "$sess" 1 Enter
screen_has "Choose a letter" || fail "did not come back to the menu"
t capture-pane -t "$sess" -p | grep -qE "Number of people selected so far is [1-9][0-9]* " || fail "no people selected"
t send-keys -t "$sess" C
screen_has "All done!" || fail "copy did not finish"
screen_has "EXIT=0" || fail "program did not end cleanly"
"$build/sxdata" check "$work/new" >/dev/null || fail "the written data set does not pass sxdata check"
"$build/sxdata" dump "$work/new" | grep -q "Johann Friedrich Müller" || fail "person 1 was not copied"

# The same directory in another spelling.
run 2 ""
screen_has "Type C to continue now or anything else to stop." || fail "no introduction (2)"
t send-keys -t "$sess" C Enter
screen_has "contains the CURRENT files" || fail "no CURRENT prompt (2)"
t send-keys -t "$sess" "data" Enter
screen_has "will contain the NEW files" || fail "no NEW prompt (2)"
t send-keys -t "$sess" "./data/" Enter
screen_has "NO - YOU MUST USE DIFFERENT DRIVES OR DIRECTORIES!" || fail "same directory not refused"
# A refusal is a failure: its message stays on the restored terminal, the status is 1.
screen_has "EXIT=1" || fail "program did not end with status 1 after the refusal"
screen_has "sxsplit5: NO - YOU MUST USE DIFFERENT DRIVES OR DIRECTORIES!" || fail "the refusal did not stay readable"
"$build/sxdata" check "$work/data" >/dev/null || fail "the CURRENT data set was changed"

# A stop at the introduction runs the main program.
printf '#!/bin/sh\necho MAIN PROGRAM RAN\n' > "$work/fake-main"
chmod +x "$work/fake-main"
run 3 "SX_MAIN_PROGRAM=$work/fake-main"
screen_has "Type C to continue now or anything else to stop." || fail "no introduction (3)"
t send-keys -t "$sess" x Enter
screen_has "MAIN PROGRAM RAN" || fail "the main program was not run"
screen_has "EXIT=0" || fail "the main program did not end"
echo PASS
