#!/usr/bin/python3
"""End-to-end test of one built calculator program heard through Orca, the screen reader.

The program runs as in test_window.py (Xvfb, openbox, French settings, real key presses
from xdotool, on a private D-Bus session with its own accessibility bus), and Orca runs
headless beside it (e2e/orca.py): what Orca would say is read back from its debug file.

    e2e/test_orca.py vibrel build/release/vibrel/vibrel
    e2e/test_orca.py zelor build/release/zelor/zelor [unittest options]

Run it with Debian's /usr/bin/python3, which is the Python that Orca and python3-pyatspi
are installed for.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_window as window  # noqa: E402  (the module, so that its tests are not run here)
from orca import Orca, available  # noqa: E402


class HeardTest(window.ProgramOnDisplay):
    """What a blind user hears of the window with Orca."""

    screen = window.ProgramTest.screen

    def setUp(self):
        super().setUp()
        self.acc = window.Accessible(self.program.proc.pid)
        self.addCleanup(self.acc.stop_listening)
        started = time.monotonic()
        self.orca = Orca(self.x.display, self.workdir)
        self.addCleanup(self.orca.stop)
        print(f"\n  Orca listening after {time.monotonic() - started:.1f} s", file=sys.stderr)

    def press(self, key):
        self.program.xdotool("key", "--clearmodifiers", key)

    def test_page_names_and_list_names_are_spoken(self):
        started = time.monotonic()
        tabs_order = [t.name for t in self.screen(self.acc).tabs]
        # The window opens with the keyboard focus on the tab row, and Orca presents the
        # page tab it finds focused there.
        start_page = self.config["start_page"]
        self.orca.wait_spoken(f"the start page's name {start_page!r}",
                              lambda said: any(start_page in s for s in said))

        # Ctrl+Tab from the tab row shows the next page: its name is heard.
        mark = self.orca.mark()
        self.press("ctrl+Tab")
        following = tabs_order[(tabs_order.index(start_page) + 1) % len(tabs_order)]
        self.screen(self.acc, lambda s: s.shown_page == following, f"the page {following!r}")
        self.orca.wait_spoken(f"the page name {following!r}",
                              lambda said: any(following in s for s in said), mark)

        # Tab goes on to the page's first list: it is heard by its name or its prompt,
        # as the accessibility tree gives them.
        mark = self.orca.mark()
        self.press("Tab")
        focused = self.screen(
            self.acc, lambda s: any(n.focused and n.role == "combo box" for n in s.nodes),
            "a focused list").nodes
        lst = next(n for n in focused if n.focused and n.role == "combo box")
        names = [name for name in [lst.name] + lst.prompts() if name]
        self.orca.wait_spoken(f"the list's name, one of {names}",
                              lambda said: any(name in s for s in said for name in names), mark)
        print(f"  keys and speech heard in {time.monotonic() - started:.1f} s", file=sys.stderr)


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in window.PROGRAMS:
        sys.exit("usage: test_orca.py vibrel|zelor PATH-TO-BINARY [unittest options]")
    if not available():
        sys.exit("Orca is not installed (Debian's orca package)")
    window.PROGRAM_NAME, window.PROGRAM_PATH = sys.argv[1], os.path.abspath(sys.argv[2])
    if not os.access(window.PROGRAM_PATH, os.X_OK):
        sys.exit(f"not an executable program: {window.PROGRAM_PATH}")
    sys.exit(0 if window.in_private_session(sys.argv[1:], sys.argv[3:], __file__) else 1)


if __name__ == "__main__":
    main()
