#!/usr/bin/env bash
# The picture leaves the real program: a box given to it is saved as PNG and as PDF by
# "Bild speichern unter ..." (Ctrl+S), and put on worksheets by "&Arbeitsblatt ...", with its
# views drawn and as an "Aufgabe". pdftotext reads the worksheets' texts, pdftoppm draws the
# pages, and PdfPictureCheck looks for each view's lines where its projection puts them.
set -euo pipefail

program=${1:?usage: picture_files.sh PATH-TO-GRALON PATH-TO-PDF-PICTURE-CHECK}
check=${2:?usage: picture_files.sh PATH-TO-GRALON PATH-TO-PDF-PICTURE-CHECK}
for tool in Xvfb xdotool dbus-daemon pdftotext pdftoppm pdfinfo; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
require_atspi
start_virtual_display
start_accessibility_bus

# A box of 80 by 50 by 40 off the origin: each view shows a rectangle of its own size.
points="20,10,30;100,10,30;100,60,30;20,60,30;20,10,70;100,10,70;100,60,70;20,60,70"
lines="1-2;2-3;3-4;4-1;5-6;6-7;7-8;8-5;1-5;2-6;3-7;4-8"
column() { tr ';' '\n' <<<"$1" | cut -d"$2" -f"$3"; echo; }
{
    printf '4\n10\n3\n14\n'
    for c in 1 2 3; do column "$points" , "$c"; done
    for c in 1 2; do column "$lines" - "$c"; done
} >"$work/Quader.obj"

start_program env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$work/Quader.obj"
sleep 2

# Types the name into the save dialog that opens, and waits for the file.
save_as() {
    if ! wait_for 10 find_named 'Speichern|speichern'; then
        echo "no save dialog for $1; the windows shown:"
        for shown in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            xdotool getwindowname "$shown"
        done
        exit 1
    fi
    local dialog=$found
    focus_window "$dialog"
    "$python" "$(dirname "$0")/../../scripts/atspi_controls.py" "$program_pid" settext \
        "$(xdotool getwindowname "$dialog")" "$1" ||
        { echo "the file name could not be entered"; exit 1; }
    xdotool key Return
    wait_for 30 test -s "$1" || { echo "$1 was not written"; cat "$work/program.log"; exit 1; }
    wait_for 10 eval '! xdotool search --onlyvisible --name Speichern >/dev/null 2>&1'
    sleep 0.5
}

focus_window "$window"
xdotool key ctrl+s
save_as "$work/bild.png"
focus_window "$window"
xdotool key ctrl+s
save_as "$work/bild.pdf"

# Datei, Arbeitsblatt; "Als PDF speichern" is the dialog's default button.
worksheet() {
    focus_window "$window"
    xdotool key alt+d
    sleep 0.5
    xdotool key a
    wait_for 10 find_named '^Arbeitsblatt$' || { echo "no worksheet dialog"; exit 1; }
    focus_window "$found"
    if [[ $2 == 1 ]]; then
        xdotool key alt+a
        sleep 0.3
    fi
    xdotool key Return
    save_as "$1"
}
worksheet "$work/blatt.pdf" 0
worksheet "$work/aufgabe.pdf" 1

text=$(pdftotext -layout "$work/blatt.pdf" -)
for wanted in "Arbeitsblatt: Dreitafelprojektion" "Aufriss (Vorderansicht)" \
    "Grundriss (Draufsicht)" "Seitenriss" "Perspektive" "Punkttabelle" "Linientabelle" \
    "Quader.obj" "8 Punkte, 12 Linien" "Datum: $(date +%d.%m.%Y)" "P1, P5" "P2, P3"; do
    grep -qF -- "$wanted" <<<"$text" || { echo "the worksheet lacks \"$wanted\""; exit 1; }
done
grep -qE 'P7 +100 +60 +70' <<<"$text" || { echo "the point table lacks P7"; exit 1; }
grep -qE 'L12 +4 +8' <<<"$text" || { echo "the line table lacks L12"; exit 1; }
task=$(pdftotext -layout "$work/aufgabe.pdf" -)
grep -qF "Aufgabe:" <<<"$task" || { echo "the Aufgabe lacks its task"; exit 1; }
grep -qF "P1, P5" <<<"$task" && { echo "the Aufgabe names points in its views"; exit 1; }
echo "worksheet texts: headings, file, date, point numbers and both tables"

dpi=150
pdftoppm -png -r $dpi -singlefile "$work/blatt.pdf" "$work/blatt"
pdftoppm -png -r $dpi -singlefile "$work/aufgabe.pdf" "$work/aufgabe"
"$check" worksheet "$work/blatt.png" $dpi 0 "$points" "$lines" ||
    { echo "a view's lines are not where its projection puts them"; exit 1; }
"$check" worksheet "$work/aufgabe.png" $dpi 1 "$points" "$lines" ||
    { echo "the Aufgabe's views are not empty"; exit 1; }

if pdfinfo "$work/bild.pdf" 2>&1 | grep -qi 'error'; then
    echo "poppler finds errors in the picture PDF"
    exit 1
fi
pdftoppm -png -r 72 -aa no -aaVector no -singlefile "$work/bild.pdf" "$work/bild-pdf"
"$check" picture "$work/bild-pdf.png" "$work/bild.png" ||
    { echo "the PDF picture is not the saved picture"; exit 1; }
echo "picture files and worksheets as they should be"
