# Sourced by the scripts that run the real program on a virtual X server.
# Gives: $work (a scratch folder), wait_for SECONDS COMMAND..., stop_at_exit PID,
# start_virtual_display, which starts Xvfb on a free display and exports DISPLAY,
# find_named REGEX, which sets $found to a visible window of that title,
# start_program COMMAND..., which starts the program and waits for its main window, setting
# $program_pid, $window and $menu (the menu bar's height above the client area), and
# start_accessibility_bus, which gives what is started after it a session bus of its own with
# the accessibility bus on it.
# Everything started is stopped and $work removed when the script exits.

work=$(mktemp -d)
started_pids=()
stop_at_exit() { started_pids+=("$1"); }
cleanup_virtual_display() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup_virtual_display EXIT

# Polls the command every 0.1 s for at most SECONDS.
wait_for() {
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display and writes its number once it accepts clients.
start_virtual_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    stop_at_exit $!
    if ! wait_for 20 test -s "$work/display"; then
        echo "Xvfb did not start"
        cat "$work/xvfb.log"
        exit 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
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
        exit 1
    fi
    window=$found
    menu=$(($(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x//p') - 434))
}
