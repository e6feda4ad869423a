"""What the end-to-end tests of a built calculator program share: the program under
test, as the command line names it, and a fresh X server and program for every test.
The rest is the tests' package (harness/): the program's form and expectations, its
window, its pixels, its accessibility tree and the private D-Bus session.

Each test script runs as

    e2e/test_window.py vibrel build/release/vibrel/vibrel [unittest options]

and calls main() here, which reruns it on a private D-Bus session with its own
accessibility bus, so that it neither reads nor disturbs the desktop it is started from.
Run it with Debian's /usr/bin/python3, which is the Python that python3-pyatspi installs
into.
"""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.accessibility import shown_window  # noqa: E402
from harness.facts import PROGRAMS, Facts  # noqa: E402
from harness.processes import CHANGE_TIMEOUT, wait_for_exit, wait_until  # noqa: E402
from harness.program import Program  # noqa: E402
from harness.session import in_private_session, private_folder  # noqa: E402
from harness.xserver import XServer  # noqa: E402

ICON_NAME = "CALCUL DE COMPOSANTS"
# The sizes of the window's icon, as the build tells them (e2e/CMakeLists.txt).
ICON_SIZES = sorted(int(size)
                    for size in os.environ.get("CALC_WINDOW_ICON_SIZES", "32").split(","))
SCREEN = (1280, 1024)


class Tested(Facts):
    """The program under test, as the command line names it: its form and expectations,
    the path of its binary, and what the test script takes after that path."""

    path = None
    more = []

    def __init__(self):
        """Chosen by main()."""

    def choose(self, name, path, more):
        super().__init__(name)
        self.path, self.more = path, more

    def start(self, display, workdir, **how):
        """The program started on a display (harness.program.Program's options)."""
        return Program(self, self.path, display, workdir, **how)


TESTED = Tested()


def new_workdir():
    return tempfile.mkdtemp(prefix=f"{TESTED.name}-", dir=private_folder())


def wait_for_end(program, way):
    """The exit code of the program once it ended after way."""
    return wait_for_exit(program.proc, f"the program to end after {way}")


class ProgramOnDisplay(unittest.TestCase):
    """Starts a fresh X server, window manager and program for every test."""

    def setUp(self):
        self.workdir = new_workdir()
        self.x = XServer(self.workdir, SCREEN + (24,))
        self.addCleanup(self.x.stop)
        self.x.start()
        self.program = TESTED.start(self.x.display, self.workdir)
        self.addCleanup(self.program.stop)

    def screen(self, acc, until=None, what="the window"):
        """The window as shown once until(screen) holds; waits for it within a bound."""
        return shown_window(acc, TESTED, until, what)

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
    unittest_argv = sys.argv[given:]
    ok = in_private_session(script, sys.argv[1:], lambda: unittest.main(
        argv=[sys.argv[0]] + unittest_argv, exit=False, warnings="ignore").result.wasSuccessful())
    sys.exit(0 if ok else 1)
