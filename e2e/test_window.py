#!/usr/bin/python3
"""End-to-end tests of one built calculator program in a real X server.

Each test starts its own Xvfb (1280 x 1024) on a free display, openbox and the
program under French settings, drives it with real xdotool input, and reads the result through X
properties (xprop, xwininfo) and the accessibility tree (AT-SPI, pyatspi).

    e2e/test_window.py vibrel build/release/vibrel/vibrel
    e2e/test_window.py zelor build/release/zelor/zelor [unittest options]

The whole run sits on a private D-Bus session with its own accessibility bus, so it
neither reads nor disturbs the desktop it is started from. Run it with Debian's
/usr/bin/python3, which is the Python that python3-pyatspi installs into.
"""

import itertools
import math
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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from xserver import XServer, end_with_parent, stop, wait_until  # noqa: E402
import xserver  # noqa: E402

# --- What each program shows --------------------------------------------------------

TITLE = "Calculs interactifs sur PC"
ICON_NAME = "CALCUL DE COMPOSANTS"
CLIENT_SIZE = (792, 566)
# The sizes of the window's icon, as the build tells them (e2e/CMakeLists.txt).
ICON_SIZES = sorted(int(size)
                    for size in os.environ.get("CALC_WINDOW_ICON_SIZES", "32").split(","))
SCREEN = (1280, 1024)

# Positions are the control's top-left corner in its parent's client area, the window
# or the page shown; texts are those the window must show.
PROGRAMS = {
    "vibrel": {
        "page_control": (11, 268, 767, 261),
        "start_page": "--  Résistance  --",
        # What must be drawn whole and crisp at every scale factor: the frames (left, top,
        # width, height, raised) of the window and of the start page, the picture, and
        # the tab buttons (how many, how wide).
        "crisp": {
            "window_frames": [(67, 4, 662, 41, False)],
            "page_frames": [(455, 152, 234, 37, True), (452, 16, 237, 57, False)],
            "picture": (145, 64, 507, 187),
            "tabs": (3, 252),
        },
        "other_page": "--  Fréquence  --",
        "start_texts": [
            # (parent, role, left, top, text)
            ("window", "label", 94, 12, "OSCILLATEUR ASTABLE AVEC UNE PORTE LOGIQUE A SEUIL"),
            ("window", "label", 12, 548, "CIRCUITIA"),
            ("page", "label", 51, 20, "- Donnez la fréquence voulue :"),
            # The digit row reads as one text, from its frame.
            ("page", "label", 452, 16, "001000,00 Hertz"),
            ("page", "combo box", 453, 88, " 100nF"),
            ("page", "label", 459, 156, "12500,0 ohms"),
        ],
        # One click on the upper arrow of an up-down of the start page, and what the
        # digit row reads as a whole afterwards.
        "step": {
            "updown": "Fréquence, chiffre des milliers", "at": (500, 40, 16, 29),
            "expect": [(452, 16, "002000,00 Hertz"), (459, 156, "6250,0 Ohms")],
            "row": ("001000,00 Hertz", "002000,00 Hertz"),
            "told": ["Résistance : 6250,0 Ohms"],
        },
        # What a screen reader hears of each page: the spin buttons in row order, and the
        # prompt of each selector and shown value (role, name, prompts).
        "spoken": {
            "--  Fréquence  --": ([], [
                ("combo box", "Multiplicateur", []),
                ("combo box", "Valeur de base de la résistance", []),
                ("combo box", "Valeur du condensateur",
                 ["- Sélectionnezez la valeur du condensateur :"]),
                ("label", "1000", ["- Sélectionnez la valeur de la résistance en ohms :"]),
                ("label", "12500,00 Hz", ["- FREQUENCE OBTENUE PAR CALCULS :"]),
            ]),
            "--  Résistance  --": ([
                "Fréquence, chiffre des centaines de milliers",
                "Fréquence, chiffre des dizaines de milliers", "Fréquence, chiffre des milliers",
                "Fréquence, chiffre des centaines", "Fréquence, chiffre des dizaines",
                "Fréquence, chiffre des unités", "Fréquence, chiffre des dixièmes",
                "Fréquence, chiffre des centièmes",
            ], [
                ("combo box", "Valeur du condensateur", ["- Entrez la valeur du condensateur :"]),
                ("label", "001000,00 Hertz", ["- Donnez la fréquence voulue :"]),
                ("label", "12500,0 ohms", ["- RESISTANCE OBTENUE PAR CALCULS :"]),
            ]),
            "--  Condensateur  --": ([
                "Fréquence, chiffre des centaines de milliers",
                "Fréquence, chiffre des dizaines de milliers", "Fréquence, chiffre des milliers",
                "Fréquence, chiffre des centaines", "Fréquence, chiffre des dizaines",
                "Fréquence, chiffre des unités", "Fréquence, chiffre des dixièmes",
                "Fréquence, chiffre des centièmes",
            ], [
                ("combo box", "Valeur de base de la résistance", []),
                ("combo box", "Multiplicateur", []),
                ("label", "001000,00 Hertz", ["- Donnez la fréquence voulue :"]),
                ("label", "1000", ["- Entrez la valeur de la résistance en ohms :"]),
                ("label", "1,25000 µF", ["- CONDENSATEUR OBTENU PAR CALCULS :"]),
            ]),
        },
        # One pick with the mouse from a selector, after clicking a tab if given.
        "pick": {
            "tab": None, "combo_at": (453, 88, 80, 24), "item": " 1nF",
            "before": [(459, 156, "12500,0 ohms")],
            "expect": [(453, 88, " 1nF"), (459, 156, "1250000,0 Ohms")],
            "told": ["Résistance : 1250000,0 Ohms"],
        },
    },
    "zelor": {
        "page_control": (15, 328, 767, 185),
        "start_page": "--  Résistance R1  --",
        "crisp": {
            "window_frames": [(207, 12, 385, 41, False)],
            "page_frames": [(512, 92, 176, 37, True), (512, 16, 177, 57, False)],
            "picture": (33, 68, 717, 237),
            "tabs": (2, 380),
        },
        "other_page": "--  Tension de sortie  --",
        "start_texts": [
            ("window", "label", 224, 20, "ALIMENTATION VARIABLE A ZELOR"),
            ("window", "label", 12, 540, "CIRCUITIA"),
            ("page", "label", 3, 40,
             "- Sélectionnez la tension de sortie voulue (de 1,26 à 29,99 V):"),
            ("page", "label", 512, 16, "05,00 Volts"),
            ("page", "label", 519, 96, "660,0 ohms"),
        ],
        "step": {
            "updown": "Tension, chiffre des unités", "at": (540, 40, 16, 28),
            "expect": [(512, 16, "06,00 Volts"), (519, 96, "836,00 ohms")],
            "row": ("05,00 Volts", "06,00 Volts"),
            "told": ["Résistance R1 : 836,00 ohms"],
        },
        "spoken": {
            "--  Tension de sortie  --": ([], [
                ("combo box", "Valeur de base de R1", []),
                ("combo box", "Multiplicateur", []),
                ("label", "10", ["- Sélectionnez la valeur de la résistance R1 en ohms :"]),
                ("label", "1,31 V", ["- TENSION DE SORTIE OBTENUE PAR CALCULS :"]),
            ]),
            "--  Résistance R1  --": ([
                "Tension, chiffre des dizaines", "Tension, chiffre des unités",
                "Tension, chiffre des dixièmes", "Tension, chiffre des centièmes",
            ], [
                ("label", "05,00 Volts",
                 ["- Sélectionnez la tension de sortie voulue (de 1,26 à 29,99 V):"]),
                ("label", "660,0 ohms", ["- RESISTANCE R1 OBTENUE PAR CALCULS :"]),
            ]),
        },
        "pick": {
            "tab": "--  Tension de sortie  --", "combo_at": (549, 40, 81, 24), "item": " x 10",
            "before": [(657, 40, "10"), (495, 96, "1,31 V"), (489, 40, " 10")],
            "expect": [(657, 40, "100"), (495, 96, "1,82 V"), (549, 40, " x 10")],
            "told": ["Résistance R1 : 100", "Tension de sortie : 1,82 V"],
        },
    },
}

# Bounded waits for something to appear; none of them is a measurement.
START_TIMEOUT = 30.0
CHANGE_TIMEOUT = 10.0
EXIT_TIMEOUT = 10.0

# For a program built with the sanitizers: leaks inside system libraries are not the
# program's, and what a sanitizer reports shows in the output; the table of suppressions
# used is not printed, so that the program's output stays its own.
LSAN_OPTIONS = "print_suppressions=0:suppressions=" + os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")

# What the program says when its display goes away, or is not there.
DISPLAY_LOST = "la connexion à l'affichage graphique a été perdue"
NO_DISPLAY = "aucun affichage graphique n'a été trouvé"

PROGRAM_NAME = None
PROGRAM_PATH = None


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
        args = [PROGRAM_PATH]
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
                  "^" + re.escape(TITLE) + "$", display=self.display)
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

    def __init__(self, nodes, window_rect, page_control_at):
        self.nodes = nodes
        self.window = window_rect
        wx, wy = window_rect[:2]
        left, top = page_control_at[:2]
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

    def text_at(self, parent, role, left, top):
        node = self.at(parent, role, left, top)
        return None if node is None else node.shown_text()

    def named(self, role, name):
        found = [n for n in self.nodes if n.role == role and n.name == name]
        return found[0] if len(found) == 1 else None


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


# --- The tests ----------------------------------------------------------------------

def new_workdir():
    return tempfile.mkdtemp(prefix=f"{PROGRAM_NAME}-", dir=os.environ.get("E2E_PRIVATE_SESSION"))


def how_it_ended(code):
    return f"killed by {signal.Signals(-code).name}" if code < 0 else f"exit code {code}"


def wait_for_end(program, way):
    """The exit code of the program once it ended after way."""
    return wait_until(f"the program to end after {way}", lambda: program.proc.poll() is not None
                      and ("ended", program.proc.returncode), EXIT_TIMEOUT)[1]


class ProgramOnDisplay(unittest.TestCase):
    """Starts a fresh X server, window manager and program for every test."""

    def setUp(self):
        self.config = PROGRAMS[PROGRAM_NAME]
        self.workdir = new_workdir()
        self.x = XServer(self.workdir, SCREEN + (24,))
        self.addCleanup(self.x.stop)
        self.x.start()
        self.program = Program(self.x.display, self.workdir)
        self.addCleanup(self.program.stop)


class ProgramTest(ProgramOnDisplay):
    """The window: what it shows, how it answers input, how it closes."""

    def screen(self, acc, until=None, what="the window"):
        """The window as shown once until(screen) holds; waits for it within a bound."""
        def probe():
            nodes = acc.snapshot()
            windows = [n for n in nodes if n.name == TITLE]
            if len(windows) != 1:
                return None
            s = Screen(nodes, windows[0].rect, self.config["page_control"])
            if s.page is None:
                return None
            return s if until is None or until(s) else None
        try:
            return wait_until(what, probe, CHANGE_TIMEOUT)
        except AssertionError:
            # Say what was there instead.
            nodes = acc.snapshot()
            shown = "\n  ".join(repr(n) for n in nodes if n.role in ("label", "combo box",
                                                                      "page tab", "spin button"))
            raise AssertionError(f"timed out waiting for {what}; shown:\n  {shown}") from None

    def wait_for_page_texts(self, acc, expected, what):
        """Waits for the page to show each (left, top, text): a label's or a selector's."""
        def shown(s):
            return [s.text_at("page", "label", left, top) or s.text_at("page", "combo box", left, top)
                    for left, top, _ in expected]
        want = [text for _, _, text in expected]
        s = self.screen(acc, lambda s: shown(s) == want, what=f"{what} {want}")
        self.assertEqual(shown(s), want)
        return s

    # The window's frame, as the window manager and a task bar see it.

    def test_window_properties(self):
        p = self.program
        w = p.window
        self.assertIn(f'_NET_WM_NAME(UTF8_STRING) = "{TITLE}"', p.xprop(w, "_NET_WM_NAME"))
        # The task-bar name, in the extended property and in the older one that some
        # panels read alone.
        self.assertIn(f'_NET_WM_ICON_NAME(UTF8_STRING) = "{ICON_NAME}"',
                      p.xprop(w, "_NET_WM_ICON_NAME"))
        self.assertIn(f'WM_ICON_NAME(STRING) = "{ICON_NAME}"', p.xprop(w, "WM_ICON_NAME"))

        # The icon: an image of each size the build gave the program (every size of the
        # icon theme, or the 32 px one alone), each with a transparent background and a
        # drawing on it.
        icons, data = {}, p.cardinals("_NET_WM_ICON")
        while len(data) >= 2:
            width, height = data[0], data[1]
            icons[(width, height)] = data[2:2 + width * height]
            data = data[2 + width * height:]
        self.assertEqual(sorted(icons), [(size, size) for size in ICON_SIZES])
        for (size, _), pixels in icons.items():
            with self.subTest(icon_size=size):
                self.assertEqual(len(pixels), size * size)
                alpha = [argb >> 24 for argb in pixels]
                for corner in (0, size - 1, size * (size - 1), size * size - 1):
                    self.assertEqual(alpha[corner], 0, f"corner pixel {corner} is not transparent")
                self.assertTrue(any(a == 255 for a in alpha), "the icon draws nothing")

        # Fixed size: the size hints pin it, and the client area has it.
        hints = p.xprop(w, "WM_NORMAL_HINTS")
        size = "%d by %d" % CLIENT_SIZE
        self.assertIn(f"program specified minimum size: {size}", hints)
        self.assertIn(f"program specified maximum size: {size}", hints)
        x, y, width, height = p.geometry()
        self.assertEqual((width, height), CLIENT_SIZE)

        # Motif hints: functions move and close only; decorations border, title, menu.
        flags, functions, decorations = p.cardinals("_MOTIF_WM_HINTS")[:3]
        self.assertTrue(flags & 0x1, "the functions field is not in force")
        self.assertEqual(functions, 0x24)
        self.assertTrue(flags & 0x2, "the decorations field is not in force")
        self.assertEqual(decorations, 0x1A)
        # ... and the window manager honours them: the window cannot be resized or
        # maximised, and can still be moved and closed.
        allowed = p.xprop(w, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                       "_NET_WM_ACTION_MAXIMIZE_VERT"):
            self.assertNotIn(action + ",", allowed + ",")
        for action in ("_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"):
            self.assertIn(action, allowed)
        self.assertNotIn("_NET_WM_STATE_MAXIMIZED", p.xprop(w, "_NET_WM_STATE"))

        # The outer frame is centred on the screen, halves rounded down.
        left, right, top, bottom = p.cardinals("_NET_FRAME_EXTENTS")
        outer_w, outer_h = width + left + right, height + top + bottom
        frame_x, frame_y = x - left, y - top
        self.assertLessEqual(abs(frame_x - (SCREEN[0] - outer_w) // 2), 1,
                             f"frame left {frame_x} for an outer width of {outer_w}")
        self.assertLessEqual(abs(frame_y - (SCREEN[1] - outer_h) // 2), 1,
                             f"frame top {frame_y} for an outer height of {outer_h}")

    # What the window shows at start.

    def test_start_texts(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        x, y, _, _ = self.program.geometry()
        self.assertEqual(s.window, (x, y) + CLIENT_SIZE)
        left, top, width, height = self.config["page_control"]
        self.assertEqual(s.page_control.rect, (x + left, y + top, width, height))
        self.assertIsNotNone(s.page, "no page is shown")

        # The start page is the current one, and the keyboard focus is on the tab row:
        # on the start page's tab, and on nothing else.
        self.assertEqual(s.shown_page, self.config["start_page"])
        focused = [n for n in s.nodes if n.focused]
        self.assertEqual([(n.role, n.name) for n in focused],
                         [("page tab", self.config["start_page"])])

        for parent, role, left, top, text in self.config["start_texts"]:
            with self.subTest(parent=parent, at=(left, top), text=text):
                self.assertEqual(s.text_at(parent, role, left, top), text)

    # One real click on an up-down arrow.

    def test_the_window_at_start_is_its_picture_in_docs(self):
        """Every pixel of the client area as docs/PROGRAM.png shows it, on every release
        the programs are built for: the arrows and frames that the toolkit's style would
        draw differently from one Qt version to the next are the class library's own."""
        p = self.program
        p.xdotool("mousemove", "0", "0")
        shot = Shot.settled(p)
        left, _, top, _ = p.cardinals("_NET_FRAME_EXTENTS")
        picture = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs",
                               PROGRAM_NAME + ".png")
        want = subprocess.run(["convert", picture, "-crop",
                               f"{shot.width}x{shot.height}+{left}+{top}", "+repage",
                               "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        differing = [(i // 3 % shot.width, i // 3 // shot.width)
                     for i in range(0, len(want), 3) if want[i:i + 3] != shot.pixels[i:i + 3]]
        self.assertEqual(len(want), len(shot.pixels))
        self.assertEqual(differing, [], f"{len(differing)} pixels differ from {picture}")

    def test_updown_click_steps_up_and_recomputes(self):
        step = self.config["step"]
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        updown = s.named("spin button", step["updown"])
        self.assertIsNotNone(updown, f"no up-down {step['updown']} is shown")
        px, py = s.origin("page")
        left, top, width, height = step["at"]
        self.assertEqual(updown.rect, (px + left, py + top, width, height))

        x, y, w, h = updown.rect
        self.program.click(x + w // 2, y + h // 4)  # the middle of the upper arrow
        self.wait_for_page_texts(acc, step["expect"], "the stepped digit and the new result")

    # One real pick from a selector's drop-down list.

    def test_selector_pick_with_mouse_recomputes(self):
        acc = Accessible(self.program.proc.pid)
        heard = acc.listen_told()
        self.addCleanup(acc.stop_listening)
        self.pick_with_mouse(acc)
        # Each result that the pick changed is told once, in the order the window shows them.
        self.assert_told(heard, self.config["pick"]["told"])

    def pick_with_mouse(self, acc):
        pick = self.config["pick"]
        s = self.screen(acc)
        if pick["tab"] is not None:
            tab = s.named("page tab", pick["tab"])
            self.assertIsNotNone(tab, f"no tab {pick['tab']!r}")
            self.program.click(*centre(tab.rect))
            self.screen(acc, lambda s: s.shown_page == pick["tab"],
                        what=f"the page {pick['tab']!r}")
        s = self.wait_for_page_texts(acc, pick["before"], "the page's texts")

        left, top, width, height = pick["combo_at"]
        combo = s.at("page", "combo box", left, top)
        self.assertIsNotNone(combo, f"no selector at {left}, {top}")
        self.assertEqual(combo.rect[2:], (width, height))
        x, y, w, h = combo.rect
        self.program.click(x + w - 8, y + h // 2)  # the drop-down arrow, at the field's right end

        def item_in_dropped_list(s):
            # The list drops under the field; Qt keeps closed lists' items in the tree too.
            lists = [n for n in s.nodes if n.role == "list" and n.rect[1] >= y + h - 2
                     and abs(n.rect[0] - x) <= 4]
            items = [n for n in s.nodes if n.role == "list item" and n.name == pick["item"]
                     and any(inside(n.rect, l.rect) for l in lists)]
            return items[0] if len(items) == 1 else None
        s = self.screen(acc, item_in_dropped_list, what=f"the drop-down list with {pick['item']!r}")
        item = item_in_dropped_list(s)
        self.assertEqual(item.rect[3], 16, "item height in the drop-down list")
        self.program.click(*centre(item.rect))
        self.wait_for_page_texts(acc, pick["expect"], "the picked item and the new results")

    # What a screen reader finds and hears.

    def test_screen_reader_hears_names_prompts_and_the_shown_page(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        spoken = self.config["spoken"]
        start = self.config["start_page"]
        self.assertEqual(sorted(t.name for t in s.tabs), sorted(spoken))
        for page in [start] + [p for p in spoken if p != start]:
            with self.subTest(page=page):
                if page != s.shown_page:
                    self.program.click(*centre(s.named("page tab", page).rect))
                    s = self.screen(acc, lambda s: s.shown_page == page, what=f"the page {page!r}")
                # The shown page's tab alone is selected, and it has the focus, not the row.
                self.assertEqual([t.name for t in s.tabs if t.selected], [page])
                self.assertEqual([t.name for t in s.tabs if t.focused], [page])
                self.assertFalse(s.tab_row.focused, "the tab row reports the focus too")

                spins, prompted = spoken[page]
                shown = sorted((n for n in s.nodes if n.role == "spin button"), key=lambda n: n.rect[0])
                self.assertEqual([n.name for n in shown], spins)
                for role, name, prompts in prompted:
                    node = s.named(role, name)
                    self.assertIsNotNone(node, f"no {role} named {name!r}")
                    self.assertEqual(node.prompts(), prompts, f"the prompts of {name!r}")
                    self.assertTrue(node.acc.description, f"{name!r} has no description")
                # Nothing goes by a name of the program's inside (FF26, RBASE1, ...).
                inside = [n for n in s.nodes if re.fullmatch(r"[A-Z]+[0-9][0-9A-Z]*", n.name or "")]
                self.assertEqual(inside, [])

    def test_a_changed_result_reaches_a_screen_reader(self):
        step = self.config["step"]
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        heard = acc.listen("object:text-changed:insert")
        self.addCleanup(acc.stop_listening)
        x, y, w, h = s.named("spin button", step["updown"]).rect
        self.program.click(x + w // 2, y + h // 4)
        # The result label and the digit row, neither of which has the focus, each tell
        # their new text.
        want = {("label", step["expect"][1][2]), ("label", step["row"][1])}
        got = wait_until(f"text changes {want}",
                         lambda: want <= {(role, text) for role, _, text in heard()} and heard(),
                         CHANGE_TIMEOUT)
        self.assertLessEqual(want, {(role, text) for role, _, text in got})

    def assert_told(self, heard, told):
        """What heard() gives comes to told, and nothing more for a while after."""
        wait_until(f"{told} told", lambda: len(heard()) >= len(told), CHANGE_TIMEOUT)
        time.sleep(0.5)
        self.assertEqual(heard(), told)

    def test_a_step_tells_the_new_result_once_with_its_prompt(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        heard = acc.listen_told()
        self.addCleanup(acc.stop_listening)
        x, y, w, h = s.named("spin button", self.config["step"]["updown"]).rect
        self.program.click(x + w // 2, y + h // 4)
        # The digit row changes too, and is not told: the stepped digit reads it.
        self.assert_told(heard, self.config["step"]["told"])

    # The digit row by keyboard alone.

    def focused(self, acc):
        """The focused object's role and name, once one of the window's has the focus."""
        s = self.screen(acc, lambda s: [n for n in s.nodes if n.focused and n.role != "text"],
                        what="a focused object")
        return [(n.role, n.name) for n in s.nodes if n.focused and n.role != "text"][0]

    def keys(self, *keys):
        self.program.xdotool("windowactivate", "--sync", self.program.window)
        if keys:
            self.program.xdotool("key", "--delay", "100", *keys)

    def test_the_digit_row_is_worked_by_keyboard_from_the_tab_row(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        start, step = self.config["start_page"], self.config["step"]
        digits = self.config["spoken"][start][0]
        lists = [name for role, name, _ in self.config["spoken"][start][1] if role == "combo box"]
        after_row = ("combo box", lists[-1]) if lists else ("page tab", start)
        self.assertEqual(self.focused(acc), ("page tab", start), "the focus at start")

        def after(keys, want, what):
            self.keys(*keys)
            got = wait_until(f"{want} focused after {' '.join(keys)}",
                             lambda: self.focused(acc) == want and want, CHANGE_TIMEOUT)
            self.assertEqual(got, want, what)

        first, last = ("spin button", digits[0]), ("spin button", digits[-1])
        after(["Down"], first, "Down on the tab row goes to the row's first digit")
        after(["Left"], first, "Left stops at the row's first digit")
        after(["Right"] * len(digits), last, "Right stops at the row's last digit")
        after(["Escape"], ("page tab", start), "Escape goes back to the tab row")
        after(["Down"], first, "Down enters the row again at its first digit")
        after(["Tab"], ("page tab", start), "Tab from the row goes on as from a clicked digit")
        after(["Down", "shift+Tab"], after_row, "Shift+Tab from the row goes back to its page")

        # Up steps the focused digit, exactly as a click on its upper arrow.
        at = digits.index(step["updown"])
        after(["Tab"] if lists else [], ("page tab", start), "Tab from the page's last list")
        after(["Down"] + ["Right"] * at, ("spin button", step["updown"]), "the digit to step")
        self.keys("Up")
        s = self.wait_for_page_texts(acc, step["expect"], "the digit stepped by Up and the new result")
        # What a screen reader reads of the stepped digit: the row's new value.
        spin = s.named("spin button", step["updown"]).acc.queryText()
        self.assertEqual(spin.getText(0, spin.characterCount), step["row"][1])
        self.keys("Down")
        self.wait_for_page_texts(acc, [(l, t, text) for (l, t, _), text in
                                       zip(step["expect"][:1], step["row"][:1])],
                                 "the digit stepped back by Down")

    def test_a_page_without_digits_ignores_down_and_a_tool_can_focus_a_digit(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        other = self.config["other_page"]
        towards = "Left" if s.named("page tab", other).rect[0] < s.page_tab().rect[0] else "Right"
        while s.shown_page != other:
            self.keys(towards)
            s = self.screen(acc, lambda t, was=s.shown_page: t.shown_page != was,
                            what="the next page")
        self.keys("Down")
        self.assertEqual(self.focused(acc), ("page tab", other))
        s = self.screen(acc, lambda t: t.shown_page == other)
        self.assertEqual(s.shown_page, other, "Down switched pages")
        # An assistive tool puts the focus on a digit of the start page by itself.
        start = self.config["start_page"]
        self.program.click(*centre(s.named("page tab", start).rect))
        s = self.screen(acc, lambda t: t.shown_page == start, what=f"the page {start!r}")
        digit = self.config["step"]["updown"]
        self.assertTrue(s.named("spin button", digit).acc.queryComponent().grabFocus())
        self.assertEqual(self.focused(acc), ("spin button", digit))

    # Fast clicks on the tab buttons.

    def test_every_click_on_a_tab_shows_its_page(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        other = self.config["other_page"]
        tab = s.named("page tab", other)
        self.assertIsNotNone(tab, f"no tab {other!r}")
        x, y = centre(tab.rect)
        # Click the tab, leave its page with Ctrl+Tab, and click it again at once: the
        # second click comes within the double-click interval, and must still switch.
        self.program.xdotool("mousemove", "--sync", str(x), str(y), "click", "1",
                             "key", "ctrl+Tab", "click", "1")
        s = self.screen(acc, lambda s: s.shown_page == other, what=f"the page {other!r}")
        self.assertEqual(s.shown_page, other)

    # Closing.

    def test_closing_ends_with_exit_code_0(self):
        ways = [
            # The window manager's shortcut, to the focused window.
            ("Alt+F4", lambda p: (p.xdotool("windowactivate", "--sync", p.window),
                                  p.xdotool("key", "--clearmodifiers", "alt+F4"))),
            ("the close button", lambda p: p.click(*centre(p.close_button()))),
            # Another client destroys the window (XDestroyWindow), as some session
            # managers do.
            ("xdotool windowclose", lambda p: p.xdotool("windowclose", p.window)),
        ]
        for i, (way, close) in enumerate(ways):
            with self.subTest(way=way):
                if i > 0:
                    self.program = Program(self.x.display, self.workdir)
                    self.addCleanup(self.program.stop)
                p = self.program
                close(p)
                code = wait_for_end(p, way)
                self.assertEqual(code, 0, f"{how_it_ended(code)} after {way}; output:\n" + p.log())


class DisplayLossTest(ProgramOnDisplay):
    """The display goes away under the running program: it ends with a clear message and
    a failure status, never a crash, under the sanitizers too."""

    def assert_ends_clearly(self, way):
        p = self.program
        code = wait_for_end(p, way)
        output = p.log()
        self.assertGreater(code, 0, f"{how_it_ended(code)} after {way}; output:\n{output}")
        # The program's own line alone: none of Qt's English ones before it.
        self.assertEqual(output.splitlines(), [f"{PROGRAM_NAME} : {DISPLAY_LOST} ; fin du programme."])

    def test_x_server_killed(self):
        self.x.xvfb.kill()
        self.assert_ends_clearly("the X server was killed")

    def test_connection_killed_with_xdotool_windowkill(self):
        # What xkill, or a session that ends, does: the server closes the connection.
        self.program.xdotool("windowkill", self.program.window)
        self.assert_ends_clearly("xdotool windowkill")


class CommandLineTest(unittest.TestCase):
    """The options, given as a user gives them in a terminal."""

    def run_program(self, *args, display=None, stdout=subprocess.PIPE, stderr_closed=False,
                    env_changes=None):
        env = program_environment()
        if display is not None:
            env["DISPLAY"] = display
        env.update(env_changes or {})
        return subprocess.run([PROGRAM_PATH, *args], env=env, stdout=stdout,
                              stderr=None if stderr_closed else subprocess.PIPE, text=True,
                              stdin=subprocess.DEVNULL, timeout=EXIT_TIMEOUT,
                              preexec_fn=without_stderr if stderr_closed else None)

    def assert_clean(self, result):
        for report in SANITIZER_REPORTS:
            self.assertNotIn(report, result.stderr)

    def test_help_and_version_need_no_display(self):
        version = f"{PROGRAM_NAME} {os.environ['CALC_VERSION']}\n"
        for args, start in [(["--help"], f"Utilisation : {PROGRAM_NAME} "), (["-h"], "Utilisation"),
                            (["--version"], version), (["-v"], version),
                            # Asked for with other options, help is still the answer.
                            (["-platform", "xcb", "--help"], "Utilisation")]:
            with self.subTest(args=args):
                r = self.run_program(*args)
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                self.assertTrue(r.stdout.startswith(start), r.stdout)
        help_text = self.run_program("--help").stdout
        for what in ("--help", "--version", "-platform", "Options :"):
            self.assertIn(what, help_text)

    def test_help_or_version_not_written_is_an_error(self):
        # As GNU tools: a text lost on a full device is no success.
        for args, what in [(["--help"], "l'aide"), (["--version"], "la version")]:
            with self.subTest(args=args), open("/dev/full", "w") as full:
                r = self.run_program(*args, stdout=full)
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertEqual(r.stderr.splitlines(), [
                    f"{PROGRAM_NAME} : impossible d'écrire {what} (plus de place sur le périphérique)."])
                self.assert_clean(r)

    # With no display at all: every error is found before one is needed.
    ERRORS = [(["--bogus"], "option inconnue « --bogus »"),
              (["-h2"], "option inconnue « -h2 »"),
              # Qt's options with and without values, then one that is nobody's.
              (["-platform", "xcb", "-reverse", "--style=windows", "-fn", "x", "--bogus"],
               "option inconnue « --bogus »"),
              (["-platform", "xcb", "extra"], "argument inattendu « extra »"),
              (["-reverse", "-display"], "l'option « -display » attend une valeur")]

    def test_anything_else_is_an_error_with_the_usage_and_status_2(self):
        for args, error in self.ERRORS:
            with self.subTest(args=args):
                r = self.run_program(*args)
                lines = r.stderr.splitlines()
                self.assertEqual((r.returncode, len(lines)), (2, 2), r.stderr)
                self.assertEqual(lines[0], f"{PROGRAM_NAME} : {error}")
                self.assertTrue(lines[1].startswith(f"Utilisation : {PROGRAM_NAME} "), r.stderr)
                self.assertEqual(r.stdout, "")
                self.assert_clean(r)

    def test_errors_end_with_status_2_when_stderr_is_closed(self):
        # On a display, as a terminal user has one: the connection must never take the
        # closed descriptor's number and receive the usage. A few runs each, since such a
        # hang came in some runs only.
        workdir = new_workdir()
        x = XServer(workdir, wm=False).start()
        self.addCleanup(x.stop)
        for (args, _), run in itertools.product(self.ERRORS, range(3)):
            with self.subTest(args=args, run=run):
                r = self.run_program(*args, display=x.display, stderr_closed=True)
                self.assertEqual((r.returncode, r.stdout), (2, ""))

    def test_no_display_is_one_clear_line_naming_it_and_status_1(self):
        for display, args, why in [
                (None, [], "la variable DISPLAY n'est pas définie"),
                (":65001", [], "l'affichage « :65001 » ne répond pas"),  # no server holds it
                # The display tried is the option's, not the variable's.
                (":65002", ["-display", ":65001"], "l'affichage « :65001 » ne répond pas")]:
            with self.subTest(display=display, args=args):
                r = self.run_program(*args, display=display)
                self.assertEqual(r.returncode, 1, f"{how_it_ended(r.returncode)}:\n{r.stderr}")
                self.assertEqual(r.stderr.splitlines(), [
                    f"{PROGRAM_NAME} : {NO_DISPLAY} ({why})."])

    def start_and_close(self, x, workdir, **how):
        """Starts the program, closes its window and returns what it wrote."""
        program = Program(x.display, workdir, **how)
        self.addCleanup(program.stop)
        # Closed through the window manager, as its close button does: a request that
        # does not depend on where the keyboard focus is on a loaded machine.
        run("wmctrl", "-i", "-c", program.window, display=x.display)
        code = wait_for_end(program, "the window manager's close")
        self.assertEqual(code, 0, f"{how_it_ended(code)}; output:\n" + program.log())
        return program.log()

    def test_qt_options_reach_qt(self):
        # With no DISPLAY at all, the window opens on the display that -display names.
        workdir = new_workdir()
        x = XServer(workdir, SCREEN + (24,)).start()
        self.addCleanup(x.stop)
        self.start_and_close(x, workdir, display_by_option=True)

    def test_qt_warnings_reach_the_terminal_only_when_asked_for(self):
        # With no runtime directory Qt 6.4 warns, in English, at every start; what else
        # Qt says depends on its version, but with every debug category turned on it
        # always says something.
        workdir = new_workdir()
        x = XServer(workdir, SCREEN + (24,)).start()
        self.addCleanup(x.stop)
        quiet = {"XDG_RUNTIME_DIR": None}
        for changes, said in [(quiet, False),
                              (dict(quiet, QT_LOGGING_RULES="*.debug=true"), True)]:
            with self.subTest(changes=changes):
                output = self.start_and_close(x, workdir, env_changes=changes)
                if said:
                    self.assertNotEqual(output, "")
                else:
                    self.assertEqual(output, "")

    def test_starts_and_closes_with_stderr_closed(self):
        # The warning above, whether the program or Qt writes it, then has no terminal to
        # go to, and must not go into the display's connection.
        workdir = new_workdir()
        x = XServer(workdir, SCREEN + (24,)).start()
        self.addCleanup(x.stop)
        quiet = {"XDG_RUNTIME_DIR": None}
        for changes, run in itertools.product(
                [quiet, dict(quiet, QT_MESSAGE_PATTERN="%{message}")], range(3)):
            with self.subTest(changes=changes, run=run):
                self.start_and_close(x, workdir, env_changes=changes, stderr_closed=True)


# --- Drawing at every scale factor -------------------------------------------------

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (128, 128, 128)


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


def device(v, scale):
    """The device pixel where logical pixel v begins: the window's grid at that scale."""
    return math.floor(v * scale + 0.5)


def find_outline(shot, left, top, right, bottom, scale, colour, slack_y=0, notched=False):
    """Whether the one-pixel outline through logical pixels left..right, top..bottom is
    drawn whole in colour, each side of it solid device pixels. A notched outline (the
    highlight of an etched groove) is crossed by the shadow one pixel before the ends of
    its top and left sides, and is checked up to there. A page's controls stand under a tab row whose height follows
    the font, so their row may be off by slack_y logical pixels either way."""
    x0, x1 = device(left, scale), device(right + 1, scale) - 1
    y0, y1 = device(top, scale), device(bottom + 1, scale) - 1
    top_end = device(right - 1, scale) - 1 if notched else x1
    left_end = device(bottom - 1, scale) - 1 if notched else y1
    reach = math.ceil(slack_y * scale)
    for dy in range(-reach, reach + 1):
        for dx0, dx1, dy1 in itertools.product((0, -1, 1), repeat=3):
            if (shot.row(y0 + dy, x0 + dx0, top_end + dx1, colour)
                    and shot.column(x0 + dx0, y0 + dy, left_end + dy + dy1, colour)
                    and shot.row(y1 + dy + dy1, x0 + dx0, x1 + dx1, colour)
                    and shot.column(x1 + dx1, y0 + dy, y1 + dy + dy1, colour)):
                return True
    return False


class ScalingTest(unittest.TestCase):
    """The window drawn at every scale factor from 1 to 3 in steps of 0.25: every frame
    line, tab edge and picture edge whole and crisp."""

    SCALES = [1 + step / 4 for step in range(9)]

    def test_frames_tabs_and_picture_are_whole_and_crisp_at_every_scale(self):
        config = PROGRAMS[PROGRAM_NAME]
        crisp = config["crisp"]
        workdir = new_workdir()
        # Room for the window at 3.
        x = XServer(workdir, (2600, 1900, 24)).start()
        self.addCleanup(x.stop)
        for scale in self.SCALES:
            with self.subTest(scale=scale):
                program = Program(x.display, workdir, scale=scale)
                try:
                    shot = Shot.settled(program)
                finally:
                    program.stop()
                self.assertEqual((shot.width, shot.height),
                                 (device(CLIENT_SIZE[0], scale), device(CLIENT_SIZE[1], scale)))
                # Frames: a lowered one shows its highlight one pixel in, crossed by the
                # shadow at two corners, a raised one at its outer edge (the shadow is the
                # window's own grey).
                pc_left, pc_top = config["page_control"][:2]
                frames = [(f, 0, 0, 0) for f in crisp["window_frames"]]
                # The pages start 4 pixels inside the page control, under the tab row
                # (35 pixels high in Liberation Sans, give or take what hinting does).
                frames += [(f, pc_left + 4, pc_top + 35 + 4, 3) for f in crisp["page_frames"]]
                for (left, top, width, height, raised), ox, oy, slack in frames:
                    inset = 0 if raised else 1
                    l, t = ox + left + inset, oy + top + inset
                    self.assertTrue(
                        find_outline(shot, l, t, l + width - 2, t + height - 2, scale, WHITE, slack,
                                     notched=not raised),
                        f"frame at {left}, {top} not whole at {scale}")
                # The picture's black border, and the window's grey right outside it.
                left, top, width, height = crisp["picture"]
                r, b = left + width - 1, top + height - 1
                self.assertTrue(shot.outline(device(left, scale), device(top, scale),
                                             device(r + 1, scale) - 1, device(b + 1, scale) - 1,
                                             BLACK), f"picture edge at {scale}")
                self.assertTrue(shot.outline(device(left, scale) - 1, device(top, scale) - 1,
                                             device(r + 1, scale), device(b + 1, scale), GREY),
                                f"picture edge blurred at {scale}")
                # Each tab button: its light top and left edges, its dark right edge.
                count, tab_width = crisp["tabs"]
                for i in range(count):
                    l = pc_left + i * (tab_width + 3)
                    x0, x1 = device(l, scale), device(l + tab_width, scale) - 1
                    y0 = device(pc_top, scale)
                    edge = device(pc_top + 20, scale)
                    # The shown page's button is pressed in: dark above, light below.
                    light, dark = (WHITE, BLACK) if shot.at(x0, y0) == WHITE else (BLACK, WHITE)
                    top_end = device(l + tab_width - 1, scale) - 1  # the last pixel is dark
                    self.assertTrue(shot.row(y0, x0, top_end, light), f"tab {i} top at {scale}")
                    self.assertTrue(shot.column(x0, y0, edge, light), f"tab {i} left at {scale}")
                    self.assertTrue(shot.column(x1, y0, edge, dark), f"tab {i} right at {scale}")


def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1]
            and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


# --- The private session ------------------------------------------------------------

def in_private_session(argv, unittest_argv, script=__file__):
    """Runs the tests of script (this one by default) on a private D-Bus session bus with
    its own accessibility bus."""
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


def main():
    global PROGRAM_NAME, PROGRAM_PATH
    if len(sys.argv) < 3 or sys.argv[1] not in PROGRAMS:
        sys.exit("usage: test_window.py vibrel|zelor PATH-TO-BINARY [unittest options]")
    PROGRAM_NAME, PROGRAM_PATH = sys.argv[1], os.path.abspath(sys.argv[2])
    if not os.access(PROGRAM_PATH, os.X_OK):
        sys.exit(f"not an executable program: {PROGRAM_PATH}")
    sys.exit(0 if in_private_session(sys.argv[1:], sys.argv[3:]) else 1)


if __name__ == "__main__":
    main()
