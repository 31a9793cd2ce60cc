#!/usr/bin/env bash
# End-to-end: sxaa5's ancestor box chart in a real terminal (tmux) on the demo data set: B,
# a person found by name, the default answers, both sections to a file, which must match
# the golden copy for the demo data; then B again with Esc pressed while the ancestors are
# gathered: back to the menu with nothing sent after the answers' printer codes.
set -u
build=$1
src=$2
work=$(mktemp -d)
sock="sxaa5box-$$"
. "$(dirname "$0")/lib/terminal.sh"
bash "$src/scripts/prepare-demo.sh" "$build" "$work" || fail "demo directory not prepared"
# The program's process id goes to a file (sh -c execs the program under its own id).
t new-session -d -s e2e -x 80 -y 25 \
    "cd $work && SX_LPT1=$work/lpt1.out TERM=xterm-256color sh -c 'echo \$\$ > $work/pid; exec $build/sxaa5'; echo EXIT=\$?; sleep 60"

screen_has "B - Box ancestor chart" || fail "menu not shown"
t send-keys -t e2e F9 F9
screen_has "DISK (text file)" || fail "F9 did not change the destination to a file"

# A file name for each run: the field is blanked with Esc, then the name typed.
file_name() {
    screen_has "Output will go to file:" || fail "no file name prompt"
    t send-keys -t e2e Escape
    sleep 0.5  # Esc alone, not the prefix of an Alt key
    t send-keys -t e2e "$1" Enter
}

t send-keys -t e2e b
file_name boxchart.txt
screen_has "Ancestor Box Chart" || fail "no introduction"
screen_has "Print ancestors of:" || fail "no person prompt"
t send-keys -t e2e "Hans-Jürgen Müller" Enter
screen_has "Hans-Jürgen Müller" || fail "candidate not shown"
t send-keys -t e2e F1
for question in "Include numbers?" "Is printer Epson/IBM compatible" "Can your printer print graphic boxes?" \
                "Do you want shadows under the boxes?" "Push Enter to print or S to skip to section 2" \
                "Push Enter to print section with last 3 generations" "Push Enter to reset the printer"; do
    screen_has "$question" || fail "question '$question' not asked"
    t send-keys -t e2e Enter
done
screen_has "Push Enter or a letter to run" || fail "did not come back to the menu"
# SX_UPDATE_GOLDEN=1 writes the golden copy anew (review it by eye before keeping it).
if [ -n "${SX_UPDATE_GOLDEN:-}" ]; then cp "$work/boxchart.txt" "$src/tests/fixtures/golden/demo_box_chart.txt"; fi
cmp "$work/boxchart.txt" "$src/tests/fixtures/golden/demo_box_chart.txt" || fail "chart differs from the golden copy"

# Esc while gathering: the program is held while the last answer and Esc are typed, so
# both wait when it reads the keyboard again; the gathering finds Esc at its first record.
t send-keys -t e2e b
file_name escaped.txt
screen_has "Print ancestors of:" || fail "no person prompt (second run)"
t send-keys -t e2e 1 Enter
for question in "Include numbers?" "Is printer Epson/IBM compatible" "Can your printer print graphic boxes?"; do
    screen_has "$question" || fail "question '$question' not asked (second run)"
    t send-keys -t e2e Enter
done
screen_has "Do you want shadows under the boxes?" || fail "no shadow question (second run)"
pid=$(cat "$work/pid") || fail "program id not written"
kill -STOP "$pid"
t send-keys -t e2e Enter Escape
sleep 0.5
kill -CONT "$pid"
screen_has "Push Enter or a letter to run" || fail "Esc did not bring back the menu"
printf '\017\0\0\0\0\0\0' | cmp - "$work/escaped.txt" || fail "something was sent after Esc"
if t capture-pane -t e2e -p | grep -qF "Push Enter to print or S"; then fail "section 1 offered after Esc"; fi

t send-keys -t e2e s
screen_has "EXIT=0" || fail "Stop did not end the program cleanly"
echo PASS
