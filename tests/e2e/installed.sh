#!/usr/bin/env bash
# Checks a Gralon installed into PREFIX as a desktop user meets it: every file of the install
# layout, the menu entry and AppStream data valid, the icons at their sizes; then starts
# PREFIX/bin/gralon on a virtual X server and checks that the editor's Open dialog starts in
# PREFIX/share/gralon/examples, and ends the program with "&Beenden".
set -euo pipefail

prefix=${1:?usage: installed.sh PREFIX}
prefix=$(cd "$prefix" && pwd)
for tool in Xvfb xdotool desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

id=de.gralon.gralon
fail() { echo "$*"; exit 1; }

[[ -x $prefix/bin/gralon ]] || fail "no bin/gralon"
examples=$prefix/share/gralon/examples
for name in cube tetrahedron octahedron pyramid house star letter-g limits; do
    [[ -f $examples/$name.obj ]] || fail "no share/gralon/examples/$name.obj"
done

# The width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $png ]] || fail "no ${size}x${size} icon"
    [[ $(png_size "$png") == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $(png_size "$png")"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
[[ -f $prefix/share/bash-completion/completions/gralon ]] || fail "no bash completion"

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
grep -qx 'Exec=gralon %f' "$desktop" || fail "the menu entry does not start 'gralon %f'"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry names another icon"
# The AppStream data alone, and with the menu entry and the icons it refers to.
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate: $prefix/share/metainfo/$id.metainfo.xml"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree: $prefix"
# The manual page in English and in German, as man shows it, without a warning from groff.
for page in man1 de/man1; do
    page=$prefix/share/man/$page/gralon.1.gz
    [[ -f $page ]] || fail "no ${page#"$prefix"/}"
    warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null) ||
        fail "man -l ${page#"$prefix"/}: $warnings"
    [[ -z $warnings ]] || fail "man -l ${page#"$prefix"/} warns: $warnings"
    shown=$(LC_ALL=C.UTF-8 man -l "$page")
    for option in --help --version; do
        [[ $shown == *"$option"* ]] || fail "${page#"$prefix"/} does not tell of $option"
    done
done
echo "install layout, menu entry, AppStream data, icons and manual pages valid"

source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display

# A sample that exists only in this prefix: the Open dialog finds it by its bare name only
# when it starts in this prefix's examples folder.
probe=only-in-this-prefix.obj
cp "$examples/cube.obj" "$examples/$probe"

start_program "$prefix/bin/gralon"
xdotool mousemove --window "$window" 44 $((13 + menu)) click 1 # "3D Editor"
wait_for 10 find_named '^3D Editor$' || fail "no editor"
editor=$found
xdotool mousemove --window "$editor" 37 13 click 1 # Open
wait_for 10 find_named 'ffnen' || fail "no Open dialog"
# Without a window manager nothing gives a new window the keyboard: give it, and let the
# dialog settle before typing.
focus_window "$found"
sleep 0.5
xdotool type --delay 20 "$probe"
xdotool key Return
dialog_gone() { ! find_named 'ffnen'; }
wait_for 10 dialog_gone || fail "the Open dialog did not start in $examples"
echo "the Open dialog starts in $examples"

focus_window "$editor"
xdotool key Escape
editor_gone() { ! find_named '^3D Editor$'; }
wait_for 10 editor_gone || fail "Escape did not close the editor"
visible_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
shown=$(visible_windows)
focus_window "$window"
xdotool key alt+d
wait_for 10 eval '(($(visible_windows) > shown))' || fail "Alt+D opened no menu"
xdotool key b
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for 20 ended || fail "the program did not end after Beenden"
wait "$program_pid" && status=0 || status=$?
[[ $status -eq 0 ]] || { echo "exit status $status"; cat "$work/program.log"; exit 1; }
echo "ended by Beenden"
