"""What a program shows through AT-SPI, as a screen reader reads it (pyatspi, run
inside a private session, see session.py), and the window that it shows there, with the
places of its parts as the program's form describes them."""

from .processes import CHANGE_TIMEOUT, START_TIMEOUT, wait_until

# The role in the accessibility tree of each class of control.
ROLES = {"TLabel": "label", "TBevel": "label", "TComboBox": "combo box",
         "TUpDown": "spin button"}


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


def application(pid):
    """The accessible application of process pid, or None while it is not there."""
    import pyatspi  # only inside the private session, once its buses are up
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


class Node:
    """One object of the tree as it was when read: role, name, screen rectangle, and
    whether it was focused and selected."""

    def __init__(self, acc, role, name, rect, focused=False, selected=False):
        self.acc, self.role, self.name, self.rect = acc, role, name, rect
        self.focused, self.selected = focused, selected

    def shown_text(self):
        """What the object shows: a selector's field text, else its name."""
        if self.role == "combo box":
            for i in range(self.acc.childCount):
                field = self.acc.getChildAtIndex(i)
                if field is not None and field.getRoleName() == "text":
                    return field.queryText().getText(0, -1)
            return None
        return self.name

    def prompts(self):
        """The names of the objects this one is labelled by."""
        names = []
        for relation in self.acc.getRelationSet():
            if relation.getRelationType() == relation.getRelationType().LABELLED_BY:
                names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        return names

    def __repr__(self):
        return f"{self.role} {self.name!r} at {self.rect}"


def snapshot(app):
    """Every object of an application shown on screen, read afresh."""
    import pyatspi
    app.clearCache()
    nodes = []

    def walk(acc):
        states = acc.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        rect = (e.x, e.y, e.width, e.height)
        if rect[2] <= 0 or rect[3] <= 0:
            return  # shown by its state only, as an item of a closed list
        nodes.append(Node(acc, acc.getRoleName(), acc.name, rect,
                          states.contains(pyatspi.STATE_FOCUSED),
                          states.contains(pyatspi.STATE_SELECTED)))
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                walk(child)

    for i in range(app.childCount):
        walk(app.getChildAtIndex(i))
    return nodes


class Accessible:
    """Reads what a program shows through AT-SPI."""

    def __init__(self, pid):
        import pyatspi
        self.pyatspi = pyatspi
        self.listening = []
        self.app = wait_until("the program in the accessibility tree",
                              lambda: application(pid), START_TIMEOUT)

    def listen_told(self):
        """Starts recording what the program tells screen readers apart from the focus:
        announcements, where Qt makes them, else notifications shown; returns a function
        that gives the messages told so far."""
        shown = self.listen("object:state-changed:showing")
        announced = self.listen("object:announcement")

        def so_far():
            return ([name for role, name, data in shown() if role == "notification" and data]
                    + [str(data) for _, _, data in announced()])
        return so_far

    def stop_listening(self):
        for record, event_type in self.listening:
            self.pyatspi.Registry.deregisterEventListener(record, event_type)
        self.listening = []

    def listen(self, event_type):
        """Starts recording events of a type ("object:text-changed:insert"); returns a
        function that gives the events heard so far, as (role, name, text) triples."""
        from gi.repository import GLib
        heard = []

        def record(event):
            source = event.source
            heard.append((source.getRoleName() if source else None, source.name if source else None,
                          event.any_data))
        self.pyatspi.Registry.registerEventListener(record, event_type)
        self.listening.append((record, event_type))
        context = GLib.MainContext.default()

        def so_far():
            while context.pending():
                context.iteration(False)
            return list(heard)
        return so_far

    def snapshot(self):
        """Every object shown on screen, read afresh."""
        return snapshot(self.app)


class Screen:
    """The window as the accessibility tree shows it, with the places of its parts: the
    controls that the program's form describes (facts.Facts)."""

    def __init__(self, nodes, window_rect, facts):
        self.nodes = nodes
        self.window = window_rect
        self.facts = facts
        wx, wy = window_rect[:2]
        left, top = facts.page_control.at
        self.page_control = self._one(
            "the page control",
            [n for n in nodes if n.rect[:2] == (wx + left, wy + top) and n.role == "filler"])
        self.tab_row = self._one("the tab row", [n for n in nodes if n.role == "page tab list"])
        self.tabs = [n for n in nodes if n.role == "page tab"]
        # The page shown is the one whose tab is selected.
        selected = [n.name for n in self.tabs if n.selected]
        self.shown_page = selected[0] if len(selected) == 1 else None
        # The page shown: the panel named as its tab.
        pages = [n for n in nodes if n.role == "panel" and n.name == self.shown_page]
        self.page = pages[0] if len(pages) == 1 else None

    def page_tab(self):
        """The shown page's tab."""
        return self.named("page tab", self.shown_page)

    @staticmethod
    def _one(what, found):
        if len(found) != 1:
            raise AssertionError(f"expected one {what}, found {found}")
        return found[0]

    def origin(self, parent):
        if parent == "window":
            return self.window[:2]
        if self.page is None:
            raise AssertionError("no page is shown")
        return self.page.rect[:2]

    def at(self, parent, role, left, top):
        """The object of that role whose top-left corner is at that place, or None."""
        ox, oy = self.origin(parent)
        found = [n for n in self.nodes if n.role == role and n.rect[:2] == (ox + left, oy + top)]
        return found[0] if len(found) == 1 else None

    def control(self, control):
        """The object that shows a control of the form, found at the control's place."""
        parent = "window" if control.parent is self.facts.form else "page"
        return self.at(parent, ROLES[control.cls], *control.at)

    def text_of(self, control):
        node = self.control(control)
        return None if node is None else node.shown_text()

    def named(self, role, name):
        found = [n for n in self.nodes if n.role == role and n.name == name]
        return found[0] if len(found) == 1 else None


def shown_window(acc, facts, until=None, what="the window"):
    """The window as the accessibility tree shows it, once until(screen) holds; waits for
    it within a bound, and says what was shown instead when it never comes."""
    def probe():
        nodes = acc.snapshot()
        windows = [n for n in nodes if n.name == facts.title]
        if len(windows) != 1:
            return None
        s = Screen(nodes, windows[0].rect, facts)
        if s.page is None:
            return None
        return s if until is None or until(s) else None
    try:
        return wait_until(what, probe, CHANGE_TIMEOUT)
    except AssertionError:
        nodes = acc.snapshot()
        shown = "\n  ".join(repr(n) for n in nodes if n.role in ("label", "combo box",
                                                                  "page tab", "spin button"))
        raise AssertionError(f"timed out waiting for {what}; shown:\n  {shown}") from None
