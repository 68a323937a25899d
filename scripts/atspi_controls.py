#!/usr/bin/python3
"""Finds Gralon's windows and controls on the accessibility bus (AT-SPI), as a screen reader
sees them: by their names, with the places the program reports for them.

As a program:
    atspi_controls.py PID wait WINDOW            waits until the window shows
    atspi_controls.py PID centre WINDOW CONTROL  prints the control's centre on the screen, "X Y"
    atspi_controls.py PID settext WINDOW TEXT    puts TEXT into the window's focused text field

The program runs on the session bus in DBUS_SESSION_BUS_ADDRESS with accessibility on
(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1). Debian's python3-gi and gir1.2-atspi-2.0 provide Atspi.
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT_SECONDS = 30


def wait_for(what, find, seconds=WAIT_SECONDS):
    """Polls find() (pumping bus events meanwhile) until it gives something, or fails."""
    end = time.monotonic() + seconds
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() > end:
            raise LookupError(f"not found on the accessibility bus: {what}")
        pump_events(0.1)


def pump_events(seconds):
    """Lets the bus deliver what it has for this long."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def application(pid):
    """The program with this process id, once it is on the bus."""

    def find():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    # Read everything afresh: the program changes as it is used.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            except GLib.Error:
                continue  # an application that left meanwhile
        return None

    return wait_for(f"the program (process {pid})", find)


def is_showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def window(app, title, seconds=WAIT_SECONDS):
    """The shown top-level window of that title."""

    def find():
        for i in range(app.get_child_count()):
            child = app.get_child_at_index(i)
            if child is not None and child.get_name() == title and is_showing(child):
                return child
        return None

    return wait_for(f"the window '{title}'", find, seconds)


def descendants(root):
    """Everything below root, breadth first; a table's cells are left out (a table answers
    for them by row and column)."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        if node is not root:
            yield node
        if node.get_role() == Atspi.Role.TABLE:
            continue
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                queue.append(child)


def control(root, name, role=None):
    """The first shown control below root with this name (and role). A label is no control:
    its text is the name of the control it labels."""
    for node in descendants(root):
        if node.get_name() != name or node.get_role() == Atspi.Role.LABEL:
            continue
        if (role is None or node.get_role() == role) and is_showing(node):
            return node
    raise LookupError(f"no control named '{name}' in '{root.get_name()}'")


def focused_text_field(root):
    """The text field below root that has the keyboard."""

    def find():
        for node in descendants(root):
            if ("EditableText" in node.get_interfaces()
                    and node.get_state_set().contains(Atspi.StateType.FOCUSED)):
                return node
        return None

    return wait_for(f"a focused text field in '{root.get_name()}'", find)


def centre(accessible):
    """The centre of the control on the screen, where the program says it is."""
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    if box.width <= 0 or box.height <= 0:
        raise LookupError(f"'{accessible.get_name()}' has no place on the screen")
    return box.x + box.width // 2, box.y + box.height // 2


def main(argv):
    if len(argv) < 4 or argv[2] not in ("wait", "centre", "settext"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        app = application(int(argv[1]))
        found = window(app, argv[3])
        if argv[2] == "centre":
            x, y = centre(control(found, argv[4]))
            print(x, y)
        elif argv[2] == "settext":
            # As an assistive tool enters text: all at once, with no completion while typing.
            if not Atspi.EditableText.set_text_contents(focused_text_field(found), argv[4]):
                raise LookupError(f"the text field in '{argv[3]}' took no text")
    except (LookupError, IndexError) as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
