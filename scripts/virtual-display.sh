# Sourced by the scripts that run the real program on a virtual X server.
# Gives: $work (a scratch folder), wait_for SECONDS COMMAND..., stop_at_exit PID,
# start_virtual_display, which starts Xvfb on a free display and exports DISPLAY,
# find_named REGEX, which sets $found to a visible window of that title,
# start_program COMMAND..., which starts the program and waits for its main window, setting
# $program_pid, $window and $menu (the menu bar's height above the client area), and
# start_accessibility_bus, which gives what is started after it a session bus of its own with
# the accessibility bus on it, and focus_window WINDOW, which gives WINDOW the keyboard;
# require_atspi sets $python to Debian's Python and ends the script unless it reads the bus.
# Everything started is stopped, and waited for, and $work removed when the script exits.

work=$(mktemp -d)

# Debian's Python, for which python3-gi and gir1.2-atspi-2.0 are built.
require_atspi() {
    python=/usr/bin/python3
    "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
        { echo "missing Atspi for $python: run scripts/install-deps.sh"; exit 1; }
}
started_pids=()
stop_at_exit() { started_pids+=("$1"); }
# Waits for what it stops: an X server still going down when the next script starts its own
# can take that one's display from under it.
cleanup_virtual_display() {
    local pid tries
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started_pids[@]}"; do
        tries=50
        while kill -0 "$pid" 2>/dev/null && ((tries-- > 0)); do
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup_virtual_display EXIT

# Polls the command every 0.1 s for at most SECONDS (of the clock: a poll itself takes time).
wait_for() {
    local end=$((SECONDS + $1))
    shift
    while ((SECONDS <= end)); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display and writes its number once it accepts clients. Arguments go to
# Xvfb as further options. Without -noreset the server resets whenever its last client leaves
# (each xdotool call is one) and drops a client that connects during the reset.
start_virtual_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$work/display" 2>"$work/xvfb.log" &
    stop_at_exit $!
    if ! wait_for 20 test -s "$work/display"; then
        echo "Xvfb did not start"
        cat "$work/xvfb.log"
        exit 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
    if ! wait_for 20 xdotool getdisplaygeometry >/dev/null 2>&1; then
        echo "Xvfb on $DISPLAY takes no clients"
        cat "$work/xvfb.log"
        exit 1
    fi
}

# A session D-Bus of this script's own (dbus), on which the accessibility bus of at-spi2-core
# starts when first asked for, as on a desktop. Exports DBUS_SESSION_BUS_ADDRESS and a private
# XDG_RUNTIME_DIR, where that bus keeps its socket; both buses end with the session bus. A Qt
# program started afterwards with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 shows itself there.
start_accessibility_bus() {
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
    dbus-daemon --session --nofork --print-address=3 3>"$work/session-bus" 2>"$work/dbus.log" &
    stop_at_exit $!
    if ! wait_for 20 test -s "$work/session-bus"; then
        echo "the session bus did not start"
        cat "$work/dbus.log"
        exit 1
    fi
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/session-bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# Without a window manager, a focus request can be lost while a window is still being
# mapped; so it is repeated until it holds, with a limit, where --sync would wait forever.
is_focused() {
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] || {
        xdotool windowfocus "$1" 2>/dev/null
        false
    }
}
focus_window() {
    wait_for 10 is_focused "$1" || { echo "window $1 did not get the keyboard"; exit 1; }
}

find_named() {
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [[ -n $found ]]
}

# The main window's client area is 434 pixels high below the menu bar.
start_program() {
    "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    stop_at_exit "$program_pid"
    if ! wait_for 60 find_named '^3D Gralon V1\.0 $'; then
        echo "no main window"
        cat "$work/program.log"
        echo "--- the X server on $DISPLAY"
        cat "$work/xvfb.log"
        exit 1
    fi
    window=$found
    menu=$(($(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x//p') - 434))
}
