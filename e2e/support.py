"""What the end-to-end tests of a built calculator program share: the program under test
and its window as its form describes it, the program started in an X server, the
accessibility tree read back, and the private D-Bus session the tests run in.

Each test script runs as

    e2e/test_window.py vibrel build/release/vibrel/vibrel [unittest options]

and calls main() here, which reruns it on a private D-Bus session with its own
accessibility bus, so that it neither reads nor disturbs the desktop it is started from.
Run it with Debian's /usr/bin/python3, which is the Python that python3-pyatspi installs
into.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts"))
from form import read_form  # noqa: E402
from xserver import XServer, end_with_parent, stop, wait_until  # noqa: E402
import xserver  # noqa: E402

# --- The program under test -----------------------------------------------------------

ICON_NAME = "CALCUL DE COMPOSANTS"
# The sizes of the window's icon, as the build tells them (e2e/CMakeLists.txt).
ICON_SIZES = sorted(int(size)
                    for size in os.environ.get("CALC_WINDOW_ICON_SIZES", "32").split(","))
SCREEN = (1280, 1024)

# What the tests do in each window, by the names of its form's controls, and what the
# window must show afterwards: what its form cannot tell.
PROGRAMS = {
    "vibrel": {
        # What the window shows at start, at the control's place: its text in the form.
        "start_texts": ["Label5", "Label13", "Label6", "Bevel2", "CBASE2", "RES2"],
        # One click on the upper arrow of an up-down of the start page: what the digit row
        # reads as a whole afterwards, and each new result.
        "step": {"updown": "FF24", "row": "002000,00 Hertz",
                 "results": [("RES2", "6250,0 Ohms")]},
        # One pick with the mouse from a selector, on its page: the texts that the page
        # shows before, as its form has them, and each new result.
        "pick": {"combo": "CBASE2", "item": " 1nF", "before": ["RES2"],
                 "results": [("RES2", "1250000,0 Ohms")], "typed": "4,7"},
    },
    "zelor": {
        "start_texts": ["Label5", "Label3", "Label26", "Bevel8", "RES2"],
        "step": {"updown": "FF21", "row": "06,00 Volts",
                 "results": [("RES2", "836,00 ohms")]},
        "pick": {"combo": "RMULT1", "item": " x 10", "before": ["RES", "USORTIE", "RBASE1"],
                 "results": [("RES", "100"), ("USORTIE", "1,82 V")], "typed": "47"},
    },
}

# The role in the accessibility tree of each class of control.
ROLES = {"TLabel": "label", "TBevel": "label", "TComboBox": "combo box",
         "TUpDown": "spin button"}


class Tested:
    """The program under test, as the command line names it, and its window as its form
    describes it: each control's place in its parent's client area (the window, or the
    page shown), its texts and its names."""

    name = path = form = None
    more = []  # what the test script takes after the program's path

    def choose(self, name, path, more):
        self.name, self.path, self.more = name, path, more
        self.form = read_form(os.path.join(HERE, "..", name, "Unit1.form"))

    @property
    def title(self):
        return self.form["Caption"]

    @property
    def client_size(self):
        return self.form["ClientWidth"], self.form["ClientHeight"]

    @property
    def page_control(self):
        return next(self.form.all("TPageControl"))

    @property
    def pages(self):
        return list(self.page_control.all("TTabSheet"))

    @property
    def start_page(self):
        return self.form.find(self.page_control["ActivePage"])

    def control(self, name):
        return self.form.find(name)


TESTED = Tested()


def digits(page):
    """The names of a page's up-downs, in the digit row's order."""
    return [u["AccessibleName"] for u in sorted(page.all("TUpDown"), key=lambda u: u["Left"])]


def told(results):
    """What a screen reader is told of results that changed, in order: each one's prompt
    and new text."""
    return [f"{control['AccessibleAnnounce']} : {text}" for control, text in results]


class Step:
    """The step that PROGRAMS gives, on the controls of the form."""

    def __init__(self):
        config = PROGRAMS[TESTED.name]["step"]
        self.updown = TESTED.control(config["updown"])
        self.name = self.updown["AccessibleName"]
        # The digit row: the frame on the up-down's page that reads its labels.
        self.row = next(c for c in self.updown.parent.children if "Reads" in c.props)
        self.row_texts = (self.row.text(), config["row"])
        self.results = [(TESTED.control(name), text) for name, text in config["results"]]
        self.expect = [(self.row, config["row"])] + self.results
        self.told = told(self.results)


# Bounded waits for something to appear; none of them is a measurement.
START_TIMEOUT = 30.0
CHANGE_TIMEOUT = 10.0
EXIT_TIMEOUT = 10.0

# For a program built with the sanitizers: leaks inside system libraries are not the
# program's, and what a sanitizer reports shows in the output; the table of suppressions
# used is not printed, so that the program's output stays its own.
LSAN_OPTIONS = "print_suppressions=0:suppressions=" + os.path.join(HERE, "lsan.supp")
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


def run(*args, display=None):
    env = dict(os.environ)
    if display is not None:
        env["DISPLAY"] = display
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout


# --- The program and its X window ---------------------------------------------------

def without_stderr():
    """In the child: ends with the parent, and starts with no standard error at all, as
    `program 2>&-` does in a shell (DEVNULL would be an open descriptor)."""
    end_with_parent()
    os.close(2)


def spawn(args, log_path, env, close_stderr=False):
    """Starts the program with its output in a log file, its standard error closed if asked."""
    if not close_stderr:
        return xserver.spawn(args, log_path, env)
    with open(log_path, "w") as log:
        return subprocess.Popen(args, env=env, stdout=log, stdin=subprocess.DEVNULL,
                                preexec_fn=without_stderr)


def program_environment():
    """The environment the program runs in: French settings, X11, no display yet."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANGUAGE", "QT_QPA_PLATFORM", "DISPLAY")}
    env.update(LANG="fr_FR.UTF-8", QT_QPA_PLATFORM="xcb", LSAN_OPTIONS=LSAN_OPTIONS)
    return env


class Program:
    """The program under test, started on a display with French settings."""

    def __init__(self, display, workdir, display_by_option=False, scale=None, env_changes=None,
                 stderr_closed=False):
        self.display = display
        self.workdir = workdir
        env = program_environment()
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for name, value in (env_changes or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        if scale is not None:
            env.update(QT_SCALE_FACTOR=str(scale))
        args = [TESTED.path]
        if display_by_option:
            args += ["-display", display]  # Qt's own option, in place of the variable
        else:
            env.update(DISPLAY=display)
        self.log_path = os.path.join(workdir, "program.log")
        self.proc = spawn(args, self.log_path, env, close_stderr=stderr_closed)
        self.window = wait_until("the program's window", self._mapped_window, START_TIMEOUT)

    def _mapped_window(self):
        if self.proc.poll() is not None:
            raise AssertionError("the program ended at start: " + self.log())
        out = run("xdotool", "search", "--all", "--pid", str(self.proc.pid), "--name",
                  "^" + re.escape(TESTED.title) + "$", display=self.display)
        for wid in out.split():
            # Managed by the window manager: framed and in the normal state.
            props = self.xprop(wid, "WM_STATE", "_NET_FRAME_EXTENTS")
            if "Normal" in props and "_NET_FRAME_EXTENTS(CARDINAL) =" in props:
                return wid
        return None

    def xprop(self, wid, *names, fmt=None):
        args = ["xprop", "-id", wid]
        if fmt:
            # The whole value: xprop cuts longer ones, such as the icon's largest sizes.
            args += ["-notype", "-len", "16000000", "-f", names[0], fmt]
        return run(*args, *names, display=self.display)

    def cardinals(self, name):
        """The 32-bit values of a window property, as numbers."""
        out = self.xprop(self.window, name, fmt="32c")
        if "=" not in out:
            return []
        return [int(v, 0) for v in out.split("=", 1)[1].replace(" ", "").split(",") if v]

    def geometry(self):
        out = run("xwininfo", "-id", self.window, display=self.display)
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def close_button(self):
        """The screen rectangle of the close button on the window's title bar.

        Openbox draws each title-bar button as a small square window inside the frame,
        above the client; its default layout puts the close button rightmost.
        """
        tree = run("xwininfo", "-children", "-id", self.window, display=self.display)
        frame = re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)
        tree = run("xwininfo", "-tree", "-id", frame, display=self.display)
        _, client_y, _, _ = self.geometry()
        squares = []
        for w, h, x, y in re.findall(r"(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)", tree):
            w, h, x, y = int(w), int(h), int(x), int(y)
            if w == h and w >= 8 and y + h <= client_y:
                squares.append((x, y, w, h))
        if not squares:
            raise AssertionError("no title-bar buttons found in:\n" + tree)
        return max(squares)

    def xdotool(self, *args):
        run("xdotool", *args, display=self.display)

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    def log(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def stop(self):
        stop(self.proc)


# --- The accessibility tree ---------------------------------------------------------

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


class Accessible:
    """Reads what a program shows through AT-SPI."""

    def __init__(self, pid):
        import pyatspi  # only inside the private session, once its buses are up
        self.pyatspi = pyatspi
        self.pid = pid
        self.listening = []
        self.app = wait_until("the program in the accessibility tree", self._find_app,
                              START_TIMEOUT)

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

    def _find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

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
        self.app.clearCache()
        nodes = []

        def walk(acc):
            states = acc.getState()
            if not states.contains(self.pyatspi.STATE_SHOWING):
                return
            e = acc.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
            rect = (e.x, e.y, e.width, e.height)
            if rect[2] <= 0 or rect[3] <= 0:
                return  # shown by its state only, as an item of a closed list
            nodes.append(Node(acc, acc.getRoleName(), acc.name, rect,
                              states.contains(self.pyatspi.STATE_FOCUSED),
                              states.contains(self.pyatspi.STATE_SELECTED)))
            for i in range(acc.childCount):
                child = acc.getChildAtIndex(i)
                if child is not None:
                    walk(child)

        for i in range(self.app.childCount):
            walk(self.app.getChildAtIndex(i))
        return nodes


class Screen:
    """The window as the accessibility tree shows it, with the places of its parts."""

    def __init__(self, nodes, window_rect):
        self.nodes = nodes
        self.window = window_rect
        wx, wy = window_rect[:2]
        left, top = TESTED.page_control.at
        self.page_control = self._one(
            "the page control",
            [n for n in nodes if n.rect[:2] == (wx + left, wy + top) and n.role == "filler"])
        tabs = self._one("the tab row", [n for n in nodes if n.role == "page tab list"])
        self.tab_row = tabs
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
        parent = "window" if control.parent is TESTED.form else "page"
        return self.at(parent, ROLES[control.cls], *control.at)

    def text_of(self, control):
        node = self.control(control)
        return None if node is None else node.shown_text()

    def named(self, role, name):
        found = [n for n in self.nodes if n.role == role and n.name == name]
        return found[0] if len(found) == 1 else None


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


# --- The tests' window -----------------------------------------------------------------

def new_workdir():
    return tempfile.mkdtemp(prefix=f"{TESTED.name}-", dir=os.environ.get("E2E_PRIVATE_SESSION"))


def how_it_ended(code):
    return f"killed by {signal.Signals(-code).name}" if code < 0 else f"exit code {code}"


def wait_for_end(program, way):
    """The exit code of the program once it ended after way."""
    return wait_until(f"the program to end after {way}", lambda: program.proc.poll() is not None
                      and ("ended", program.proc.returncode), EXIT_TIMEOUT)[1]


def shown_window(acc, until=None, what="the window"):
    """The window as the accessibility tree shows it, once until(screen) holds; waits for
    it within a bound, and says what was shown instead when it never comes."""
    def probe():
        nodes = acc.snapshot()
        windows = [n for n in nodes if n.name == TESTED.title]
        if len(windows) != 1:
            return None
        s = Screen(nodes, windows[0].rect)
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


class ProgramOnDisplay(unittest.TestCase):
    """Starts a fresh X server, window manager and program for every test."""

    def setUp(self):
        self.workdir = new_workdir()
        self.x = XServer(self.workdir, SCREEN + (24,))
        self.addCleanup(self.x.stop)
        self.x.start()
        self.program = Program(self.x.display, self.workdir)
        self.addCleanup(self.program.stop)

    def screen(self, acc, until=None, what="the window"):
        """The window as shown once until(screen) holds; waits for it within a bound."""
        return shown_window(acc, until, what)

    def wait_for_page_texts(self, acc, expected, what):
        """Waits for the page to show each (control, text) of the form, at the control's
        place: a label's or a selector's."""
        def shown(s):
            return [s.text_of(control) for control, _ in expected]
        want = [text for _, text in expected]
        s = self.screen(acc, lambda s: shown(s) == want, what=f"{what} {want}")
        self.assertEqual(shown(s), want)
        return s

    def assert_told(self, heard, told):
        """What heard() gives comes to told, and nothing more for a while after."""
        wait_until(f"{told} told", lambda: len(heard()) >= len(told), CHANGE_TIMEOUT)
        time.sleep(0.5)
        self.assertEqual(heard(), told)


class Shot:
    """The pixels of a window, read as an 8-bit PPM from ImageMagick's import."""

    def __init__(self, program):
        data = subprocess.run(["import", "-window", program.window, "-depth", "8", "ppm:-"],
                              check=True,
                              capture_output=True, env=dict(os.environ, DISPLAY=program.display)
                              ).stdout
        fields, at = [], 0
        while len(fields) < 4:  # magic, width, height, maximum, then one whitespace
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        self.width, self.height = int(fields[1]), int(fields[2])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise AssertionError(f"not an 8-bit PPM: {fields}")
        self.pixels = data[at + 1:]

    @staticmethod
    def settled(program):
        """The window once two shots in a row agree: drawn, and done drawing."""
        last = []

        def probe():
            shot = Shot(program)
            same = bool(last) and shot.pixels == last[-1].pixels and shot.width == last[-1].width
            last.append(shot)
            return shot if same else None
        return wait_until("the window drawn", probe, CHANGE_TIMEOUT)

    def at(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def row(self, y, x0, x1, colour):
        return all(self.at(x, y) == colour for x in range(x0, x1 + 1))

    def column(self, x, y0, y1, colour):
        return all(self.at(x, y) == colour for y in range(y0, y1 + 1))

    def outline(self, x0, y0, x1, y1, colour):
        return (self.row(y0, x0, x1, colour) and self.row(y1, x0, x1, colour)
                and self.column(x0, y0, y1, colour) and self.column(x1, y0, y1, colour))


# --- The private session ------------------------------------------------------------

def in_private_session(argv, unittest_argv, script):
    """Runs the tests of script on a private D-Bus session bus with its own accessibility
    bus."""
    if os.environ.get("E2E_PRIVATE_SESSION") is None:
        # The accessibility bus puts its socket in the runtime directory: a private one
        # keeps two runs side by side, and the desktop's own bus, apart.
        private = tempfile.mkdtemp(prefix="e2e-session-")
        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY")}
        env.update(E2E_PRIVATE_SESSION=private, XDG_RUNTIME_DIR=os.path.join(private, "runtime"),
                   XDG_CACHE_HOME=os.path.join(private, "cache"))
        os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
        code = subprocess.call(["dbus-run-session", "--", "/usr/bin/python3",
                                os.path.abspath(script)] + argv, env=env)
        shutil.rmtree(private, ignore_errors=True)
        return code == 0
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=end_with_parent)
    try:
        # The accessibility bus is up when the launcher owns its name on the session bus;
        # asking the name itself earlier would have D-Bus start a second launcher.
        wait_until("the accessibility bus", lambda: "boolean true" in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.a11y.Bus"], capture_output=True, text=True).stdout, START_TIMEOUT)
        # pyatspi and the bindings under it warn about their own deprecated calls.
        warnings.filterwarnings("ignore", category=DeprecationWarning)
        warnings.filterwarnings("ignore", category=ImportWarning)
        return unittest.main(argv=[sys.argv[0]] + unittest_argv, exit=False,
                             warnings="ignore").result.wasSuccessful()
    finally:
        stop(launcher)


def main(script, more=()):
    """Runs the tests of script on the program its command line names:
    script vibrel|zelor PATH-TO-BINARY, then the values that more names (TESTED.more),
    then unittest's options."""
    given = 3 + len(more)
    if len(sys.argv) < given or sys.argv[1] not in PROGRAMS:
        sys.exit(f"usage: {os.path.basename(script)} vibrel|zelor PATH-TO-BINARY "
                 + "".join(name + " " for name in more) + "[unittest options]")
    path = os.path.abspath(sys.argv[2])
    if not os.access(path, os.X_OK):
        sys.exit(f"not an executable program: {path}")
    TESTED.choose(sys.argv[1], path, sys.argv[3:given])
    sys.exit(0 if in_private_session(sys.argv[1:], sys.argv[given:], script) else 1)
