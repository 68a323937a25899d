#!/usr/bin/python3
"""Reads the running program over the accessibility bus, as a screen reader does: the names of
the buttons of both windows and the hints of the hold buttons, the tool bars, Drehwinkel's
arrows as one spin button worked by its actions, the About box's picture, then the editor's two
tables (sizes, headers, row labels, cells), the cell that has the focus as the cursor moves, and
a cell's text as it is typed.

Usage: accessibility_bus.py PID (the program runs with accessibility on, see
accessibility_bus.sh). Clicks and keys go to the real program through xdotool."""

import os
import subprocess
import sys
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import atspi_controls as bus  # noqa: E402
from gi.repository import Atspi  # noqa: E402

MAIN_WINDOW = "3D Gralon V1.0 "
EDITOR = "3D Editor"
ABOUT = "Info"
HOLD_BUTTONS = [
    "Y-Rotation links", "Y-Rotation rechts", "X-Rotation auf", "X-Rotation ab",
    "Z-Rotation links", "Z-Rotation rechts",
    "Schiebt das Objekt nach oben", "Schiebt das Objekt nach unten",
    "Schiebt das Objekt nach links", "Schiebt das Objekt nach rechts",
    "Zoom in das Objekt", "Zoom aus dem Objekt",
]

failures = []


def check(what, actual, expected):
    if actual == expected:
        print(f"ok   {what}: {actual!r}")
    else:
        print(f"FAIL {what}: {actual!r}, expected {expected!r}")
        failures.append(what)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def type_keys(*keys):
    """Types each text, or presses each key named in braces, as a hand does."""
    for key in keys:
        if key.startswith("{"):
            xdotool("key", "--delay", 50, key.strip("{}"))
        else:
            xdotool("type", "--delay", 50, "--", key)


def click(accessible):
    x, y = bus.centre(accessible)
    xdotool("mousemove", x, y, "click", 1)


def shown_buttons(root):
    return [node for node in bus.descendants(root)
            if node.get_role() == Atspi.Role.PUSH_BUTTON and bus.is_showing(node)]


def tool_bars(root):
    return [node.get_name() for node in bus.descendants(root)
            if node.get_role() == Atspi.Role.TOOL_BAR]


def actions(accessible):
    # Debian 12's Atspi reads an action's name with get_action_name only, and calls it
    # deprecated for get_name, which it lacks.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return [Atspi.Action.get_action_name(accessible, i)
                for i in range(Atspi.Action.get_n_actions(accessible))]


def do_action(accessible, name):
    if not Atspi.Action.do_action(accessible, actions(accessible).index(name)):
        raise LookupError(f"'{accessible.get_name()}' did not do '{name}'")


def text_of(field):
    return Atspi.Text.get_text(field, 0, Atspi.Text.get_character_count(field))


def spin_button(spin):
    return {
        "value": Atspi.Value.get_current_value(spin),
        "range": (Atspi.Value.get_minimum_value(spin), Atspi.Value.get_maximum_value(spin)),
        "step": Atspi.Value.get_minimum_increment(spin),
        "actions": actions(spin),
    }


def check_rotation_step_arrows(main_window):
    """Drehwinkel's arrows: one spin button whose actions are clicks on them, so that the
    field follows the step and a limit stops both."""
    spin = bus.control(main_window, "Drehwinkel", Atspi.Role.SPIN_BUTTON)
    field = bus.control(main_window, "Drehwinkel:", Atspi.Role.TEXT)
    check("Drehwinkel's arrows", spin_button(spin),
          {"value": 1.0, "range": (1.0, 90.0), "step": 1.0, "actions": ["Increase", "Decrease"]})
    do_action(spin, "Decrease")
    bus.pump_events(0.3)
    check("Decrease at 1", (Atspi.Value.get_current_value(spin), text_of(field)), (1.0, "1"))
    do_action(spin, "Increase")
    do_action(spin, "Increase")
    bus.wait_for("the field after two increases",
                 lambda: True if text_of(field) == "3" else None, 10)
    check("two increases", (Atspi.Value.get_current_value(spin), text_of(field)), (3.0, "3"))
    do_action(spin, "Decrease")
    bus.wait_for("the field after a decrease", lambda: True if text_of(field) == "2" else None, 10)
    check("a decrease", (Atspi.Value.get_current_value(spin), text_of(field)), (2.0, "2"))


def check_about_picture(app, main_window):
    """The About box's picture tells the program's name and version; the box is shown by the
    menu item "Info" and closed again."""
    # The item of the closed menu "Hilfe", which a reader presses without opening it.
    info = next(node for node in bus.descendants(main_window)
                if node.get_role() == Atspi.Role.MENU_ITEM and node.get_name() == "Info")
    do_action(info, "Press")
    about = bus.window(app, ABOUT)
    pictures = [node for node in bus.descendants(about) if node.get_role() == Atspi.Role.IMAGE]
    check("the About box's picture", [(p.get_name(), p.get_description()) for p in pictures],
          [("Gralon", "Version 1.0")])
    box = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{ABOUT}$"],
                         check=True, capture_output=True, text=True).stdout.split()[0]

    def focused():
        # Without a window manager a focus request can be lost while the window maps.
        now = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
        if now.stdout.strip() == box:
            return True
        xdotool("windowfocus", box)
        return None

    bus.wait_for("the keyboard in the About box", focused, 10)
    xdotool("key", "Escape")
    bus.wait_for("the About box closed",
                 lambda: True if not bus.is_showing(about) else None, 10)


def position(table, cell):
    """A cell's data row and column, from its place among the table's children (the cells on
    screen, header row and label column included, row by row: these tables show whole)."""
    row, column = divmod(cell.get_index_in_parent(), Atspi.Table.get_n_columns(table) + 1)
    return row - 1, column - 1


def read_table(table):
    rows = Atspi.Table.get_n_rows(table)
    columns = Atspi.Table.get_n_columns(table)
    return {
        "size": (rows, columns),
        "headers": [Atspi.Table.get_column_header(table, c).get_name() for c in range(columns)],
        "labels": [Atspi.Table.get_row_header(table, r).get_name() for r in range(rows)],
        "cells": [[Atspi.Table.get_accessible_at(table, r, c).get_name() for c in range(columns)]
                  for r in range(rows)],
    }


def main(pid):
    app = bus.application(pid)
    main_window = bus.window(app, MAIN_WINDOW)
    check("buttons of the main window", [b.get_name() for b in shown_buttons(main_window)], [
        "3D Editor",
        "Y-Rotation links", "Y-Rotation rechts", "X-Rotation auf", "X-Rotation ab",
        "Z-Rotation links", "Z-Rotation rechts",
        "Schiebt das Objekt nach oben", "Schiebt das Objekt nach unten",
        "Schiebt das Objekt nach links", "Schiebt das Objekt nach rechts",
        "Zoom in das Objekt", "Zoom aus dem Objekt",
        "X", "Y", "Z", "Demo", "Stop", "Reset",
    ])
    check("hints of the hold buttons", {b.get_name(): b.get_description()
                                        for b in shown_buttons(main_window)
                                        if b.get_name() in HOLD_BUTTONS},
          {name: name for name in HOLD_BUTTONS})
    check("tool bar of the main window", tool_bars(main_window), ["Werkzeugleiste"])
    check_rotation_step_arrows(main_window)
    check_about_picture(app, main_window)

    click(bus.control(main_window, "3D Editor", Atspi.Role.PUSH_BUTTON))
    editor = bus.window(app, EDITOR)
    buttons = shown_buttons(editor)
    check("buttons of the editor", sorted(b.get_name() for b in buttons),
          sorted(["Neu", "Öffnen", "Speichern", "Rückgängig", "Wiederholen", "Ok", "Abbrechen"]))
    check("hints of the tool bar", {b.get_name(): b.get_description() for b in buttons
                                     if b.get_name() in ("Neu", "Öffnen", "Speichern")},
          {"Neu": "Neues Objekt erzeugen", "Öffnen": "Objekt laden",
           "Speichern": "Objekt Speichern als"})
    check("tool bar of the editor", tool_bars(editor), ["Werkzeugleiste"])

    tables = {node.get_parent().get_name(): node for node in bus.descendants(editor)
              if node.get_role() == Atspi.Role.TABLE}
    check("tables of the editor", sorted(tables), ["Linien", "Punkt Koordinaten"])
    points, lines = tables["Punkt Koordinaten"], tables["Linien"]
    check("point table", read_table(points), {
        "size": (1, 3), "headers": ["X", "Y", "Z"], "labels": ["P1"], "cells": [["", "", ""]]})
    check("line table", read_table(lines), {
        "size": (1, 2), "headers": ["Pa", "Pb"], "labels": ["L1"], "cells": [["", ""]]})

    # Where the focus goes and what a cell comes to read, as the program reports it.
    focused = []
    renamed = []

    def on_focus(event):
        if event.detail1 == 1 and event.source.get_role() == Atspi.Role.TABLE_CELL:
            focused.append(position(event.source.get_parent(), event.source))

    def on_name(event):
        if event.source.get_role() == Atspi.Role.TABLE_CELL:
            renamed.append(position(event.source.get_parent(), event.source))

    focus_listener = Atspi.EventListener.new(on_focus)
    focus_listener.register("object:state-changed:focused")
    name_listener = Atspi.EventListener.new(on_name)
    name_listener.register("object:property-change:accessible-name")
    bus.pump_events(0.5)

    click(Atspi.Table.get_accessible_at(points, 0, 0))
    type_keys("12", "{Tab}", "-7", "{Tab}", "30", "{Return}")
    bus.wait_for("the focus in P2", lambda: True if focused and focused[-1] == (1, 0) else None, 10)
    # Enter puts the cursor into X of its row, then one row down.
    check("cells focused on the way", focused, [(0, 1), (0, 2), (0, 0), (1, 0)])
    check("changes of P1's X told as typed", renamed.count((0, 0)), 2)
    check("point table after Enter", read_table(points), {
        "size": (2, 3), "headers": ["X", "Y", "Z"], "labels": ["P1", "P2"],
        "cells": [["12", "-7", "30"], ["", "", ""]]})
    check("P2's X has the focus",
          Atspi.Table.get_accessible_at(points, 1, 0).get_state_set().contains(
              Atspi.StateType.FOCUSED), True)

    click(Atspi.Table.get_accessible_at(lines, 0, 0))
    type_keys("1")
    bus.pump_events(0.5)
    check("line table with L1's Pa typed", read_table(lines), {
        "size": (1, 2), "headers": ["Pa", "Pb"], "labels": ["L1"], "cells": [["1", ""]]})
    check("L1's Pa has the focus",
          Atspi.Table.get_accessible_at(lines, 0, 0).get_state_set().contains(
              Atspi.StateType.FOCUSED), True)

    focus_listener.deregister("object:state-changed:focused")
    name_listener.deregister("object:property-change:accessible-name")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1])))
