#!/usr/bin/python3
"""A point table of 1.6 M points read over the accessibility bus, as an accessibility explorer
or a screen reader reads it: all children of the table in one GetChildren, cells far down by
row and column, a walk over thousands of cells, then GetChildren again and again. Each answer
must come (within ANSWER_SECONDS, where a table that handed out every cell took minutes), the
children must be a screenful, the cells must read right, the program must grow by no more than
MOST_GROWTH_MB of resident memory and stay on the bus.

Usage:
    accessibility_big_table.py write FILE   writes the object file: 1.6 M points, no line
    accessibility_big_table.py read PID     reads the program, started with that file and with
                                            accessibility on (see accessibility_big_table.sh)
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import atspi_controls as bus  # noqa: E402
from gi.repository import Atspi, Gio, GLib  # noqa: E402

POINTS = 1_600_000
MAIN_WINDOW = "3D Gralon V1.0 "
EDITOR = "3D Editor"
# Generous against the few MB that a screenful of cells and a walk's worth of them cost.
MOST_GROWTH_MB = 50
ANSWER_SECONDS = 30
WALKED_CELLS = 2000
# More rows than the table shows at once: 175 pixels of 19 a row.
MOST_ROWS_ON_SCREEN = 20

failures = []


def check(what, actual, expected):
    if actual == expected:
        print(f"ok   {what}: {actual!r}")
    else:
        print(f"FAIL {what}: {actual!r}, expected {expected!r}")
        failures.append(what)


def coordinates(point):
    """X, Y and Z of point 1..POINTS: whole numbers in -200..200, not all alike."""
    return [(point * factor) % 401 - 200 for factor in (7, 13, 31)]


def write(path):
    columns = [[str(coordinates(point)[axis]) for point in range(1, POINTS + 1)] + [""]
               for axis in range(3)]
    lines = ["4", str(POINTS + 2), "3", "2", *columns[0], *columns[1], *columns[2], "", ""]
    with open(path, "w", newline="") as file:
        file.write("\r\n".join(lines) + "\r\n")


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise LookupError(f"no resident size for process {pid}")


def accessibility_bus():
    """The accessibility bus itself, for calls that libatspi does not offer."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1,
                                None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def children(connection, accessible):
    """The (bus name, path) of every child, in one GetChildren, as explorers ask."""
    return connection.call_sync(accessible.app.bus_name, accessible.path,
                                "org.a11y.atspi.Accessible", "GetChildren", None,
                                GLib.VariantType("(a(so))"), Gio.DBusCallFlags.NONE,
                                ANSWER_SECONDS * 1000, None).unpack()[0]


def name(connection, reference):
    bus_name, path = reference
    return connection.call_sync(bus_name, path, "org.freedesktop.DBus.Properties", "Get",
                                GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")),
                                GLib.VariantType("(v)"), Gio.DBusCallFlags.NONE,
                                ANSWER_SECONDS * 1000, None).unpack()[0]


def open_editor(app):
    """Clicks "3D Editor" until the editor shows: the window takes no click while the given
    file is being read and shown."""
    main_window = bus.window(app, MAIN_WINDOW)
    end = time.monotonic() + 240
    while True:
        x, y = bus.centre(bus.control(main_window, "3D Editor", Atspi.Role.PUSH_BUTTON))
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        try:
            return bus.window(app, EDITOR, 3)
        except LookupError:
            if time.monotonic() > end:
                raise


def read(pid):
    Atspi.set_timeout(ANSWER_SECONDS * 1000, -1)
    app = bus.application(pid)
    editor = open_editor(app)
    tables = {node.get_parent().get_name(): node for node in bus.descendants(editor)
              if node.get_role() == Atspi.Role.TABLE}
    points = tables["Punkt Koordinaten"]
    check("size of the point table",
          (Atspi.Table.get_n_rows(points), Atspi.Table.get_n_columns(points)), (POINTS + 1, 3))
    connection = accessibility_bus()
    before = resident_mb(pid)

    start = time.monotonic()
    shown = children(connection, points)
    print(f"GetChildren answered in {time.monotonic() - start:.3f} s with {len(shown)} children")
    rows = len(shown) // 4
    check("children: four columns of the rows on screen", len(shown) % 4 == 0
          and 2 <= rows <= MOST_ROWS_ON_SCREEN, True)
    check("first children: the header row and P1",
          [name(connection, child) for child in shown[:5]], ["", "X", "Y", "Z", "P1"])
    check("P2's Y among the children", name(connection, shown[10]), str(coordinates(2)[1]))

    check("the last point by row and column",
          [Atspi.Table.get_accessible_at(points, POINTS - 1, column).get_name()
           for column in range(3)], [str(value) for value in coordinates(POINTS)])
    check("its row header", Atspi.Table.get_row_header(points, POINTS - 1).get_name(),
          f"P{POINTS}")

    start = time.monotonic()
    wrong = []
    for i in range(WALKED_CELLS):
        row, column = (i * 7919 + 12345) % POINTS, i % 3
        cell = Atspi.Table.get_accessible_at(points, row, column)
        if cell.get_name() != str(coordinates(row + 1)[column]):
            wrong.append((row, column))
    print(f"{WALKED_CELLS} cells far apart read in {time.monotonic() - start:.1f} s")
    check("cells of the walk that read wrong", wrong, [])

    start = time.monotonic()
    again = [len(children(connection, points)) for _ in range(10)]
    print(f"GetChildren ten times more in {time.monotonic() - start:.3f} s")
    check("children each time", again, [len(shown)] * 10)
    bus.pump_events(0.5)

    after = resident_mb(pid)
    print(f"resident memory: {before:.1f} MB before the requests, {after:.1f} MB after")
    check(f"growth within {MOST_GROWTH_MB} MB", after - before < MOST_GROWTH_MB, True)
    check("still on the bus", bus.application(pid).get_process_id(), pid)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "write":
        write(sys.argv[2])
        sys.exit(0)
    if len(sys.argv) == 3 and sys.argv[1] == "read":
        sys.exit(read(int(sys.argv[2])))
    print(__doc__, file=sys.stderr)
    sys.exit(2)
