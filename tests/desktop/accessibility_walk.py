"""Reads one window of a running program through the desktop's accessibility bus (AT-SPI), as
a screen reader does, and checks that a student who cannot see the screen can tell its
controls apart: every control the keyboard can reach (enabled now or not) and every drawing
is read with a name, and no two of them with the same one.

    accessibility_walk.py --ready SECONDS
        waits up to SECONDS for the accessibility bus of the session bus in
        DBUS_SESSION_BUS_ADDRESS to answer; exits 0 when it does, 77 with the reason when the
        reader side (GObject introspection and its Atspi library) is missing or the bus never
        answers;
    accessibility_walk.py PID CAPTION [SECONDS]
        waits up to SECONDS (10) for the program with process id PID to show a window titled
        CAPTION on the accessibility bus, prints its tree with each control's role, name and
        states, then every control that is read without a name or with another's name. Exits
        0 when there is none, 1 when there is, 2 when the window never came.

Run it with the system's Python (Debian's python3-gi and gir1.2-atspi-2.0), with DISPLAY and
DBUS_SESSION_BUS_ADDRESS of the desktop whose accessibility bus is to be read.
"""

import sys
import time

UNAVAILABLE = 77
# The states worth printing; the others (sensitive, visible, read-only, ...) follow from them.
PRINTED_STATES = ("focusable", "enabled", "showing", "checked")


def load_atspi():
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    return Atspi


def states_of(node):
    return [state.value_nick for state in node.get_state_set().get_states()]


def wait_for_bus(seconds):
    """None when the accessibility bus answers within `seconds`, else why not."""
    from gi.repository import Gio, GLib

    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    except GLib.Error as error:
        return "no session bus: %s" % error.message
    deadline = time.monotonic() + seconds
    while True:
        try:
            # Asked without starting it: the bus launcher the test started must answer.
            reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                      "GetAddress", None, GLib.VariantType("(s)"),
                                      Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
            if reply.unpack()[0]:
                return None
            problem = "the bus launcher gives no address"
        except GLib.Error as error:
            problem = error.message
        if time.monotonic() >= deadline:
            return "the accessibility bus did not answer: %s" % problem
        time.sleep(0.05)


def find_window(atspi, pid, caption, seconds):
    """The window titled `caption` of the program `pid`, or None and what was seen instead."""
    deadline = time.monotonic() + seconds
    while True:
        seen = []
        desktop = atspi.get_desktop(0)
        for a in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(a)
            try:
                if application is None or application.get_process_id() != pid:
                    continue
                for w in range(application.get_child_count()):
                    window = application.get_child_at_index(w)
                    if window is None:
                        continue
                    shown = "showing" in states_of(window)
                    seen.append('"%s"%s' % (window.get_name(), "" if shown else " (hidden)"))
                    if shown and window.get_name() == caption:
                        return window, seen
            except Exception as error:  # an application that went away meanwhile
                seen.append("(unreadable: %s)" % error)
        if time.monotonic() >= deadline:
            return None, seen
        time.sleep(0.1)


def labels_of(node, atspi):
    """The texts of the labels that label `node` (a label's buddy), in order."""
    texts = []
    for relation in node.get_relation_set() or []:
        if relation.get_relation_type() == atspi.RelationType.LABELLED_BY:
            for t in range(relation.get_n_targets()):
                target = relation.get_target(t)
                if target is not None and target.get_name():
                    texts.append(target.get_name())
    return texts


def read_name(node, atspi, role):
    """What a screen reader says the control is: its name, or its labels' text; and, when it
    has neither, a note on what it is read as instead."""
    name = (node.get_name() or "").strip()
    if role == "combo box":
        # Qt (6.4) names a list box after its current choice, even when it was given an
        # accessible name: that tells the choice, not what is chosen. Only a label whose buddy
        # it is names it for a screen reader.
        choices = set()
        for c in range(node.get_child_count()):
            popup = node.get_child_at_index(c)
            for i in range(popup.get_child_count() if popup is not None else 0):
                item = popup.get_child_at_index(i)
                if item is not None:
                    choices.add((item.get_name() or "").strip())
        if name in choices:
            labels = labels_of(node, atspi)
            return (" / ".join(labels), "") if labels else ("", 'read as its choice "%s"' % name)
    if not name:
        name = " / ".join(labels_of(node, atspi))
    return name, ""


def place_of(node, atspi):
    try:
        box = node.get_extents(atspi.CoordType.WINDOW)
        return "at %d,%d size %dx%d" % (box.x, box.y, box.width, box.height)
    except Exception:
        return "at an unknown place"


def one_line(text):
    return text.replace("\n", " / ")


class Walk:
    """The printed tree of a window and the controls a student reads on it."""

    def __init__(self, atspi):
        self.atspi = atspi
        self.lines = []
        # (role, name read, note, place, the nearest label before it)
        self.controls = []
        self.last_label = ""

    def visit(self, node, depth):
        atspi = self.atspi
        role = node.get_role_name()
        states = states_of(node)
        # A drawing is a graphic that is not a picture label: Qt makes labels read-only.
        drawing = role == "image" and "read-only" not in states
        read = "focusable" in states or drawing
        name, note = read_name(node, atspi, role) if read else ((node.get_name() or ""), "")
        description = node.get_description() or ""
        self.lines.append("%s%s%s \"%s\"%s [%s]" % (
            "  " * depth, "* " if read else "", role, one_line(name),
            " (%s)" % one_line(description) if description else "",
            ", ".join(s for s in states if s in PRINTED_STATES)))
        if read:
            self.controls.append((role, name, note, place_of(node, atspi), self.last_label))
        if role == "label" and name.strip():
            self.last_label = one_line(name.strip())
        if role == "combo box":
            return  # its choices are read as the list's items, not as controls of the screen
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                self.visit(child, depth + 1)


def main(argv):
    try:
        atspi = load_atspi()
    except (ImportError, ValueError) as error:
        print("the AT-SPI reader is missing (python3-gi, gir1.2-atspi-2.0): %s" % error)
        return UNAVAILABLE
    if len(argv) == 3 and argv[1] == "--ready":
        problem = wait_for_bus(float(argv[2]))
        if problem:
            print(problem)
            return UNAVAILABLE
        return 0
    if len(argv) not in (3, 4):
        print(__doc__)
        return 2
    pid, caption = int(argv[1]), argv[2]
    seconds = float(argv[3]) if len(argv) == 4 else 10.0

    window, seen = find_window(atspi, pid, caption, seconds)
    if window is None:
        print('no window "%s" of process %d on the accessibility bus; seen: %s'
              % (caption, pid, ", ".join(seen) or "nothing"))
        return 2

    walk = Walk(atspi)
    walk.visit(window, 0)
    print("\n".join(walk.lines))
    unnamed = [c for c in walk.controls if not c[1].strip()]
    owners = {}
    for role, name, _, place, _ in walk.controls:
        if name.strip():
            owners.setdefault(name.strip(), []).append("%s %s" % (role, place))
    shared = sorted((name, places) for name, places in owners.items() if len(places) > 1)
    print('"%s": %d controls read (* above), %d unnamed, %d names shared'
          % (caption, len(walk.controls), len(unnamed), len(shared)))
    for role, _, note, place, label in unnamed:
        print("unnamed: %s %s, after \"%s\"%s"
              % (role, place, label, " (%s)" % note if note else ""))
    for name, places in shared:
        print('named "%s" %d times: %s' % (one_line(name), len(places), "; ".join(places)))
    return 1 if unnamed or shared else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
