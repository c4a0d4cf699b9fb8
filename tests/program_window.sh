# Sourced by the scripts that drive the program on a virtual X display. start_program <program> <diagram> starts
# the program on the diagram in the background (stopped should the script end first), waits for the main window
# once it shows the diagram (the splash comes first) and gives it the focus; pid and window name them.
start_program() {
    "$1" "$2" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Tezoma Bracket Outliner - \\[$(basename "$2")" |
        head -n 1)
    xdotool windowfocus --sync "$window"
}
