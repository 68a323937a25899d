#!/usr/bin/env bash
# The program's command line as a user in a terminal meets it: --help and --version answer
# without a display, an unknown option is refused in one line, "--" lets a file whose name
# begins with "-" be shown while Qt takes its own option -display; and the bash completion
# offers the options and object files.
set -euo pipefail

program=${1:?usage: command_line.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS SOURCE-DIR}
colours=${2:?usage: command_line.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS SOURCE-DIR}
source_dir=${3:?usage: command_line.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS SOURCE-DIR}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
fail() { echo "FAIL $*"; exit 1; }

# Runs the program with no display of any kind; sets $status, $out and $err.
run_without_display() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
        >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

run_without_display --help
[[ $status -eq 0 ]] || fail "--help: exit status $status ($err)"
[[ -z $err ]] || fail "--help wrote to standard error: $err"
[[ $(head -n1 <<<"$out") == "Aufruf: gralon [OPTION …] [--] [DATEI]" ]] ||
    fail "--help begins: $(head -n1 <<<"$out")"
for option in --help --version; do
    grep -q -- "$option" <<<"$out" || fail "--help does not tell $option"
done
echo "ok   --help: $(wc -l <<<"$out") lines, exit status 0"

run_without_display --version
[[ $status -eq 0 && $out == "gralon 1.0" && -z $err ]] ||
    fail "--version: status $status, '$out', '$err'"
echo "ok   --version: $out"

run_without_display --bogus
[[ $status -eq 2 ]] || fail "--bogus: exit status $status"
[[ -z $out ]] || fail "--bogus wrote to standard output: $out"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "--bogus: not one line: $err"
[[ $err == "gralon: unbekannte Option „--bogus“ (gralon --help zeigt die Optionen)" ]] ||
    fail "--bogus: $err"
echo "ok   --bogus: exit status 2, $err"

# The completion, in a folder of an object file, another file and a subfolder.
completions=$work/completions
mkdir -p "$completions/Objekte"
touch "$completions/-würfel.obj" "$completions/haus.OBJ" "$completions/notiz.txt"
complete_words() {
    (cd "$completions" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        _gralon; printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort' - \
        "$source_dir/packaging/gralon.bash-completion" "$@")
}
check_completion() {
    local expected=$1 got
    shift
    got=$(complete_words "$@" | paste -sd' ')
    [[ $got == "$expected" ]] || fail "completion of '$*': '$got', expected '$expected'"
    echo "ok   completion of '$*': $got"
}
check_completion "--version" gralon --v
check_completion "-- --help --version" gralon -
check_completion "-würfel.obj Objekte haus.OBJ" gralon ""
check_completion "-würfel.obj" gralon -- -

# "--" and a Qt option: the display is given to Qt alone, the file after "--".
start_virtual_display
display=$DISPLAY
cp "$source_dir/examples/icosahedron.obj" "$work/-würfel.obj"
cd "$work"
start_program env -u DISPLAY "$program" -display "$display" -- -würfel.obj
green_rows() { "$colours" "$1" 00ff00 3 2>>"$work/colours.log" | wc -l; }
shown() { (($(green_rows "$window") > 20)); }
wait_for 20 shown || { cat "$work/program.log"; fail "-würfel.obj is not shown"; }
if find_named '^(Gralon|Meldungsfenster|Warnung|3D Editor)$'; then
    fail "a box or the editor opened over -würfel.obj"
fi
echo "ok   -display and -- -würfel.obj: $(green_rows "$window") rows of the object colour"
