#!/usr/bin/env bash
# End-to-end: sxbox4 in a real terminal (tmux) on the demo data set: the menu, B, a
# married person found by name, the chart on the screen viewer (Right, End, Esc; the demo
# chart has one section, so no S), then the same chart regular to a file, Stop. The screen must show
# boxes drawn with line characters and the file the chart in line characters. TERM is
# tmux's own, so that Home and End arrive as the sequences tmux sends.
set -u
build=$1
src=$2
work=$(mktemp -d)
sock="sxbox4e2e-$$"
. "$(dirname "$0")/lib/terminal.sh"
bash "$src/scripts/prepare-demo.sh" "$build" "$work" || fail "demo directory not prepared"
t new-session -d -s e2e -x 80 -y 25 "cd $work && SX_LPT1=$work/lpt1.out TERM=tmux-256color $build/sxbox4; echo EXIT=\$?; sleep 60"

screen_has "SXBOX4 version 5.0" || fail "menu not shown"
screen_has "38 persons in the data files" || fail "person count not shown"
t send-keys -t e2e F9
screen_has "SCREEN DISPLAY" || fail "F9 did not change the destination to the screen"

# The chart on the screen.
chart_answers() {
    screen_has "Type the name of a married person" || fail "no person prompt"
    t send-keys -t e2e "Heinrich Müller" Enter
    screen_has "25 Heinrich Müller" || fail "candidate not shown"
    t send-keys -t e2e F1
    screen_has "Width of each box" || fail "no width prompt"
    t send-keys -t e2e Enter
    screen_has "Show descendant's names as UPPERCASE" || fail "no case prompt"
    t send-keys -t e2e Y N N 4
}
t send-keys -t e2e b
chart_answers
screen_has "You have more people than what will fit on the chart" || fail "the missing mother of the wife was not announced"
t send-keys -t e2e Enter
screen_has "Use ARROW keys to move." || fail "viewer not shown"
screen_has "HEINRICH MüLLER" || fail "the husband's box is not on the screen"
screen_has "└───────┬───────┘" || fail "boxes are not drawn with line characters"
t send-keys -t e2e Right
screen_has "│KARL H. MüLLER │" || fail "Right did not move the window"
t send-keys -t e2e End
sleep 0.5
screen_has "Use ARROW keys to move." || fail "End left the viewer"
t send-keys -t e2e Escape
screen_has "Push F9 to change output" || fail "Esc did not end the viewer"

# The same chart regular to a file.
t send-keys -t e2e F9
screen_has "DISK" || fail "F9 did not change the destination to a file"
t send-keys -t e2e b
screen_has "Output will go to file:" || fail "no file name prompt"
t send-keys -t e2e Escape
sleep 0.5  # Esc alone, not the prefix of an Alt key
t send-keys -t e2e "chart.txt" Enter
chart_answers
screen_has "You have more people than what will fit on the chart" || fail "message missing on the second run"
t send-keys -t e2e Enter
screen_has "Output with IBM graphic lines?" || fail "no graphic-lines question"
t send-keys -t e2e y Enter
screen_has "(R)egular print" || fail "no output question"
t send-keys -t e2e r Enter
screen_has "Choose a letter" || fail "no size menu"
t send-keys -t e2e n Enter
screen_has "Push F9 to change output" || fail "did not come back to the menu after printing"
t send-keys -t e2e s
screen_has "EXIT=0" || fail "Stop did not end the program cleanly"
[ -s "$work/chart.txt" ] || fail "no chart file"
grep -q "HEINRICH M" "$work/chart.txt" || fail "the chart file lacks the husband"
grep -q $'\xda\xc4' "$work/chart.txt" || fail "the chart file has no line characters"
[ "$(grep -c $'\f' "$work/chart.txt")" -ge 2 ] || fail "no form feeds between the pages"
echo PASS
