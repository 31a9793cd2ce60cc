#!/usr/bin/env bash
# End-to-end: sxaa5 in a real terminal (tmux) on the demo data set: the start-up, L, a
# person found by name through the candidate dialogue, the ahnentafel report to a file,
# Stop. The file must match the golden copy for the demo data.
set -u
build=$1
src=$2
work=$(mktemp -d)
sock="sxaa5e2e-$$"
. "$(dirname "$0")/lib/terminal.sh"
bash "$src/scripts/prepare-demo.sh" "$build" "$work" || fail "demo directory not prepared"
t new-session -d -s e2e -x 80 -y 25 "cd $work && SX_LPT1=$work/lpt1.out TERM=xterm-256color $build/sxaa5; echo EXIT=\$?; sleep 60"

screen_has "L - ahnentafeL report" || fail "menu not shown"
screen_has "38 persons in the data files" || fail "person count not shown"
t send-keys -t e2e F9 F9
screen_has "DISK (text file)" || fail "F9 did not change the destination to a file"
t send-keys -t e2e l
screen_has "Output will go to file:" || fail "no file name prompt"
t send-keys -t e2e Escape
sleep 0.5  # Esc alone, not the prefix of an Alt key
t send-keys -t e2e "report.txt" Enter
screen_has "Print ancestors of:" || fail "no person prompt"
t send-keys -t e2e "Johann Müller" Enter
screen_has "1 Johann Friedrich Müller" || fail "first candidate not shown"
t send-keys -t e2e Tab
screen_has "Johann Müller Jr." || fail "Tab did not show the next candidate"
t send-keys -t e2e F1
for question in "relationships shown" "Include which message lines" "Regular size printing" \
                "left margin" "characters per line" "lines per page" "page numbers?" \
                "first page, page number" "code numbers" "Show Occupation"; do
    screen_has "$question" || fail "question '$question' not asked"
    t send-keys -t e2e Enter
done
screen_has "Push Enter or a letter to run" || fail "did not come back to the menu"
t send-keys -t e2e s
screen_has "EXIT=0" || fail "Stop did not end the program cleanly"
cmp "$work/report.txt" "$src/tests/fixtures/golden/demo_ahnentafel.txt" || fail "report differs from the golden copy"
echo PASS
