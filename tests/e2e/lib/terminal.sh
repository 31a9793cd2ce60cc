# Shared by the end-to-end checks that drive a program in tmux. The caller sets `sock`
# (its own tmux server) and may set `sess` (the session, default e2e) and `work` (a
# directory removed at the end).
sess=${sess:-e2e}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
t() { tmux -L "$sock" -u "$@"; }
e2e_cleanup() {
    t kill-server 2>/dev/null
    if [ -n "${work:-}" ]; then rm -rf "$work"; fi
}
trap e2e_cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- screen:"; t capture-pane -t "$sess" -p 2>/dev/null; exit 1; }
screen_has() {  # text: waits up to 30 s for it on the screen
    for _ in $(seq 300); do
        t capture-pane -t "$sess" -p 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
