#!/usr/bin/python3
"""End-to-end test of one built calculator program as a Wayland client.

The program runs under a headless weston of its own (on a private runtime directory and
socket, with no X server at all), as it runs on a GNOME or KDE desktop today. The test
reads the window as the compositor knows it (title, app id) through weston's debug
scene graph, reads and drives what the window shows through the accessibility tree
(AT-SPI), and closes it through the tests' weston module, which has the compositor ask
the window to close as a desktop's close button does.

    e2e/test_wayland.py vibrel build/release/vibrel/vibrel APP_ID WESTON_MODULE

Run it with Debian's /usr/bin/python3, which is the Python that python3-pyatspi serves.
"""

import os
import re
import subprocess
import tempfile
import unittest

from support import TESTED, main
from harness.accessibility import Accessible, shown_window
from harness.facts import Step
from harness.processes import (EXIT_TIMEOUT, START_TIMEOUT, how_it_ended, read_log, spawn, stop,
                               wait_for_exit, wait_until)
from harness.program import program_environment
from harness.session import private_folder


def headless_backend():
    """The name this weston gives its headless backend: weston 10 knows its backends by
    module file only, later releases by short name."""
    said = subprocess.run(["weston", "--help"], capture_output=True, text=True)
    return "headless-backend.so" if "headless-backend.so" in said.stdout + said.stderr \
        else "headless"


class Weston:
    """A headless weston on a runtime directory and socket of its own, with the tests'
    module that closes the windows when a byte is written into its pipe."""

    def __init__(self, workdir, weston_module):
        self.runtime = os.path.join(workdir, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.socket = f"calc-{TESTED.name}-{os.getpid()}"
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.close_pipe = os.path.join(workdir, "close")
        os.mkfifo(self.close_pipe, 0o600)
        self.env.update(XDG_RUNTIME_DIR=self.runtime, CALC_WESTON_CLOSE_PIPE=self.close_pipe)
        self.log_path = os.path.join(workdir, "weston.log")
        self.proc = spawn(["weston", "--backend=" + headless_backend(), "--socket=" + self.socket,
                           "--width=1280", "--height=1024", "--idle-time=0", "--debug",
                           "--modules=" + os.path.abspath(weston_module)], self.log_path, self.env)
        wait_until("weston", self._listening, START_TIMEOUT)
        self.client_env = dict(self.env, WAYLAND_DISPLAY=self.socket)

    def _listening(self):
        if self.proc.poll() is not None:
            raise AssertionError("weston ended at start: " + read_log(self.log_path))
        return os.path.exists(os.path.join(self.runtime, self.socket))

    def top_levels(self, pid):
        """The (title, app id) of each top-level window of process pid, as weston's scene
        graph shows them."""
        graph = subprocess.run(["weston-debug", "scene-graph"], env=self.client_env, check=True,
                               capture_output=True, text=True, timeout=EXIT_TIMEOUT).stdout
        return re.findall(rf"role xdg_toplevel, PID {pid}, .*top-level window '(.*)' of (\S+),",
                          graph)

    def close_windows(self):
        with open(self.close_pipe, "wb", buffering=0) as pipe:
            pipe.write(b"x")

    def stop(self):
        stop(self.proc)


class WaylandTest(unittest.TestCase):
    """The window under a Wayland compositor: title, size and app id, one input and its
    result, and the close."""

    def test_window_shows_its_title_size_and_app_id_recomputes_and_closes(self):
        app_id, weston_module = TESTED.more
        workdir = tempfile.mkdtemp(prefix=f"{TESTED.name}-wayland-", dir=private_folder())
        weston = Weston(workdir, weston_module)
        self.addCleanup(weston.stop)
        env = program_environment()
        env.update(XDG_RUNTIME_DIR=weston.runtime, WAYLAND_DISPLAY=weston.socket,
                   QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        log_path = os.path.join(workdir, "program.log")
        program = spawn([TESTED.path], log_path, env)
        self.addCleanup(stop, program)
        acc = Accessible(program.pid)

        def screen(until, what):
            return shown_window(acc, TESTED, until, what)

        # The window, at its client size; a Wayland client knows no place of its own on
        # the screen, so the tree shows it at 0, 0 and its controls from there.
        s = screen(lambda s: True, "the window")
        self.assertEqual(s.window[2:], TESTED.client_size)
        # The compositor knows it by its title and by the launcher's id.
        self.assertEqual(wait_until("the top-level window in weston",
                                    lambda: weston.top_levels(program.pid), START_TIMEOUT),
                         [(TESTED.title, app_id)])

        # One step up on a digit of the start page, as a screen reader's user does it,
        # and the new result.
        step = Step(TESTED)
        updown = s.named("spin button", step.name)
        self.assertIsNotNone(updown, f"no up-down {step.name} is shown")
        action = updown.acc.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        self.assertIn("Increase", names)
        action.doAction(names.index("Increase"))
        want = [text for _, text in step.expect]
        s = screen(lambda s: [s.text_of(control) for control, _ in step.expect] == want,
                   f"the stepped digit and the new result {want}")

        # The compositor asks the window to close: the program ends, with status 0.
        weston.close_windows()
        code = wait_for_exit(program, "the program to end after the close")
        self.assertEqual(code, 0, f"{how_it_ended(code)}; output:\n" + read_log(log_path))


if __name__ == "__main__":
    main(__file__, ["APP-ID", "WESTON-MODULE"])
