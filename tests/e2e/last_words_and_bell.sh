#!/usr/bin/env bash
# End-to-end: the terminal bell and a program's last words. sxaa5 on the demo data set is
# given a person number it does not hold: the raw pane output must carry the bell. Then
# sxaa5 starts beside a 150-byte language file: its message must stay readable on the
# restored terminal and the exit status must be 1.
set -u
build=$1
src=$2
work=$(mktemp -d)
sock="sxbell-$$"
. "$(dirname "$0")/lib/terminal.sh"
bash "$src/scripts/prepare-demo.sh" "$build" "$work/demo" || fail "demo directory not prepared"
t new-session -d -s e2e -x 80 -y 25 "cd $work/demo && SX_LPT1=$work/lpt1.out TERM=xterm-256color $build/sxaa5; echo EXIT=\$?; sleep 60"
screen_has "L - ahnentafeL report" || fail "menu not shown"
t send-keys -t e2e F9 F9
screen_has "DISK (text file)" || fail "F9 did not change the destination to a file"
t send-keys -t e2e l
screen_has "Output will go to file:" || fail "no file name prompt"
t send-keys -t e2e Escape
sleep 0.5
t send-keys -t e2e "report.txt" Enter
screen_has "Print ancestors of:" || fail "no person prompt"
sleep 0.5  # a bell before this point must not count
t pipe-pane -t e2e -o "cat > $work/pane.out"
t send-keys -t e2e "999" Enter
screen_has "Push Enter or a letter to run" || fail "a wrong person number did not lead back to the menu"
sleep 0.5
t pipe-pane -t e2e
grep -q $'\a' "$work/pane.out" || fail "no bell in the pane output after a wrong person number"
t send-keys -t e2e s
screen_has "EXIT=0" || fail "Stop did not end the program cleanly"
t kill-session -t e2e

mkdir -p "$work/short"
head -c 150 "$src/assets/LANGUAGE.SXR" > "$work/short/LANGUAGE.SXR"
t new-session -d -s e2e -x 80 -y 25 "cd $work/short && TERM=xterm-256color $build/sxaa5; echo EXIT=\$?; sleep 60"
screen_has "EXIT=1" || fail "the program did not end with status 1 beside a short language file"
screen_has "sxaa5: Invalid LANGUAGE.SXR  file - use VA5RARUR.EXE" || fail "the message did not stay on the terminal"
echo PASS
