#!/usr/bin/env bash
# End-to-end: sxaa5 in a real terminal (tmux) on the demo data set: M, the multi-page
# ancestor chart for a person found by name through the candidate dialogue, to a file,
# then Stop. The file must match the golden copy for the demo data.
set -u
build=$1
src=$2
work=$(mktemp -d)
sock="sxaa5pedigree-$$"
. "$(dirname "$0")/lib/terminal.sh"
bash "$src/scripts/prepare-demo.sh" "$build" "$work" || fail "demo directory not prepared"
t new-session -d -s e2e -x 80 -y 25 "cd $work && SX_LPT1=$work/lpt1.out TERM=xterm-256color $build/sxaa5; echo EXIT=\$?; sleep 60"

screen_has "M - Multi page ancestor" || fail "menu not shown"
t send-keys -t e2e F9 F9
screen_has "DISK (text file)" || fail "F9 did not change the destination to a file"
t send-keys -t e2e m
screen_has "Output will go to file:" || fail "no file name prompt"
t send-keys -t e2e Escape
sleep 0.5  # Esc alone, not the prefix of an Alt key
t send-keys -t e2e "chart.txt" Enter
screen_has "Multiple page ANCESTOR PRINT" || fail "no chart title"
screen_has "Print ancestors of:" || fail "no person prompt"
t send-keys -t e2e "Karl Otto Müller" Enter
screen_has "10 Karl Heinrich Müller" || fail "first candidate not shown"
t send-keys -t e2e Tab
screen_has "31 Karl Otto Müller" || fail "Tab did not show the next candidate"
t send-keys -t e2e F1
screen_has "Push Enter or a letter to run" || fail "did not come back to the menu"
t send-keys -t e2e s
screen_has "EXIT=0" || fail "Stop did not end the program cleanly"
[ "$(tr -cd '\f' < "$work/chart.txt" | wc -c)" -ge 2 ] || fail "no continuation page printed"
golden="$src/tests/fixtures/golden/demo_pedigree.txt"
[ -z "${SX_UPDATE_GOLDEN:-}" ] || cp "$work/chart.txt" "$golden"  # then review it by eye
cmp "$work/chart.txt" "$golden" || fail "chart differs from the golden copy"
[ ! -e "$work/lpt1.out" ] || fail "the printer port was written"
echo PASS
