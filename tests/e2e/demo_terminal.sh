#!/usr/bin/env bash
# End-to-end: the console demo in a real terminal (tmux): box characters, decoded keys,
# a window that is too small and then grows, monochrome, and TERM=dumb.
set -u
build=$1
demo="$build/sxdemo"
run=0
sock="sxe2e-$$-$run"
. "$(dirname "$0")/lib/terminal.sh"
start() {  # start [env...]: the demo in a fresh 80 x 25 window, on a tmux server of its own
    t kill-server 2>/dev/null
    run=$((run + 1))
    sock="sxe2e-$$-$run"
    t new-session -d -s e2e -x 80 -y 25 "env $* TERM=xterm-256color $demo; echo EXIT=\$?; sleep 30"
}

start
screen_has "╔════" || fail "box characters not shown"
screen_has "Console demo" || fail "title not shown"
t send-keys -t e2e F1
screen_has "Key: F1   codes: 0 59" || fail "F1 not decoded"
t send-keys -t e2e M-x
screen_has "Key: Alt-X   codes: 0 45" || fail "Alt-X not decoded"
t send-keys -t e2e C-F1
screen_has "Key: Ctrl-F1   codes: 0 94" || fail "Ctrl-F1 not decoded"
t send-keys -t e2e é
screen_has "Key: é   codes: 130" || fail "typed UTF-8 not turned into CP437"

t resize-window -t e2e -x 40 -y 10
screen_has "Please make this window" || fail "no message in a 40 x 10 window"
t resize-window -t e2e -x 80 -y 25
screen_has "╔════" || fail "screen did not come back after the resize"
screen_has "Key: é" || fail "screen content lost after the resize"
t send-keys -t e2e F10
screen_has "EXIT=0" || fail "F10 did not end the demo cleanly"

# Monochrome: the title bar and the field must stay visible as reverse video.
start NO_COLOR=1
screen_has "Console demo" || fail "monochrome start"
t send-keys -t e2e A b
screen_has "Ab" || fail "typing in monochrome"
t capture-pane -t e2e -p -e | grep "Ab" | grep -q $'\e\\[7m' || fail "field not in reverse video in monochrome"
t capture-pane -t e2e -p -e | grep "Console demo" | grep -q $'\e\\[7m' || fail "title bar not highlighted in monochrome"
t send-keys -t e2e F10
screen_has "EXIT=0" || fail "monochrome end"
t kill-server 2>/dev/null

# A fatal signal restores the terminal: normal screen, echo and line mode back.
t kill-server 2>/dev/null
run=$((run + 1))
sock="sxe2e-$$-$run"
t new-session -d -s e2e -x 80 -y 25 "bash -c 'TERM=xterm-256color $demo; echo EXIT=\$?; stty -a; sleep 30'"
screen_has "Console demo" || fail "demo for the signal check did not start"
shell=$(t display-message -p -t e2e '#{pane_pid}')
kill -TERM "$(pgrep -P "$shell" -x sxdemo)"
screen_has "EXIT=143" || fail "SIGTERM did not end the demo"
t capture-pane -t e2e -p | grep -q "Console demo" && fail "the demo screen stayed after SIGTERM"
t capture-pane -t e2e -p | grep -Eq "(^| )icanon " || fail "line mode not restored after SIGTERM"
t capture-pane -t e2e -p | grep -Eq "(^| )echo " || fail "echo not restored after SIGTERM"

# TERM=dumb: a clear message and a clean exit.
run=$((run + 1))
sock="sxe2e-$$-$run"
t new-session -d -s e2e -x 80 -y 25 "TERM=dumb $demo > /tmp/$sock.out 2>&1; echo \$? > /tmp/$sock.rc; sleep 30"
for _ in $(seq 150); do [ -s /tmp/$sock.rc ] && break; sleep 0.1; done
out="$(cat /tmp/$sock.out; cat /tmp/$sock.rc)"
rm -f /tmp/$sock.rc
t kill-server 2>/dev/null
rm -f /tmp/$sock.out
echo "$out" | grep -q "needs a full-screen terminal" || { echo "FAIL: TERM=dumb message: $out"; exit 1; }
echo "$out" | tail -1 | grep -qx 1 || { echo "FAIL: TERM=dumb exit code: $out"; exit 1; }
echo "PASS"
