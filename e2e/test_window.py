#!/usr/bin/python3
"""End-to-end tests of one built calculator program in a real X server: its window as
the window manager and a task bar see it, what it shows at start, how it closes, how it
ends when its display goes away, and its command line.

Each test starts its own Xvfb (1280 x 1024) on a free display, openbox and the program
under French settings, drives it with real xdotool input, and reads the result through X
properties (xprop, xwininfo) and the accessibility tree (AT-SPI, pyatspi).

    e2e/test_window.py vibrel build/release/vibrel/vibrel
    e2e/test_window.py zelor build/release/zelor/zelor [unittest options]

It runs on a private D-Bus session (support.py, harness/), with Debian's /usr/bin/python3.
"""

import itertools
import os
import subprocess
import unittest

from support import (ICON_NAME, ICON_SIZES, SCREEN, TESTED, ProgramOnDisplay, main,
                     new_workdir, wait_for_end)
from harness.accessibility import Accessible, centre
from harness.pixels import Shot, picture_pixels
from harness.processes import EXIT_TIMEOUT, how_it_ended
from harness.program import SANITIZER_REPORTS, program_environment, without_stderr
from harness.xserver import XServer

# What the program says when its display goes away, or is not there.
DISPLAY_LOST = "la connexion à l'affichage graphique a été perdue"
NO_DISPLAY = "aucun affichage graphique n'a été trouvé"
# What it says when its window cannot be shown at the scale asked for.
NO_SCALE = "la fenêtre ne peut pas être affichée à l'échelle"


class WindowTest(ProgramOnDisplay):
    """The window: its frame, what it shows at start, how it closes."""

    # The window's frame, as the window manager and a task bar see it.

    def test_window_properties(self):
        w = self.program.window
        self.assertIn(f'_NET_WM_NAME(UTF8_STRING) = "{TESTED.title}"', w.xprop("_NET_WM_NAME"))
        # The task-bar name, in the extended property and in the older one that some
        # panels read alone.
        self.assertIn(f'_NET_WM_ICON_NAME(UTF8_STRING) = "{ICON_NAME}"',
                      w.xprop("_NET_WM_ICON_NAME"))
        self.assertIn(f'WM_ICON_NAME(STRING) = "{ICON_NAME}"', w.xprop("WM_ICON_NAME"))

        # The icon: an image of each size the build gave the program (every size of the
        # icon theme, or the 32 px one alone), each with a transparent background and a
        # drawing on it.
        icons, data = {}, w.cardinals("_NET_WM_ICON")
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
        hints = w.xprop("WM_NORMAL_HINTS")
        size = "%d by %d" % TESTED.client_size
        self.assertIn(f"program specified minimum size: {size}", hints)
        self.assertIn(f"program specified maximum size: {size}", hints)
        x, y, width, height = w.geometry()
        self.assertEqual((width, height), TESTED.client_size)

        # Motif hints: functions move and close only; decorations border, title, menu.
        flags, functions, decorations = w.cardinals("_MOTIF_WM_HINTS")[:3]
        self.assertTrue(flags & 0x1, "the functions field is not in force")
        self.assertEqual(functions, 0x24)
        self.assertTrue(flags & 0x2, "the decorations field is not in force")
        self.assertEqual(decorations, 0x1A)
        # ... and the window manager honours them: the window cannot be resized or
        # maximised, and can still be moved and closed.
        allowed = w.xprop("_NET_WM_ALLOWED_ACTIONS")
        for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                       "_NET_WM_ACTION_MAXIMIZE_VERT"):
            self.assertNotIn(action + ",", allowed + ",")
        for action in ("_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"):
            self.assertIn(action, allowed)
        self.assertNotIn("_NET_WM_STATE_MAXIMIZED", w.xprop("_NET_WM_STATE"))

        # The outer frame is centred on the screen, halves rounded down.
        left, right, top, bottom = w.frame_extents()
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
        x, y, _, _ = self.program.window.geometry()
        self.assertEqual(s.window, (x, y) + TESTED.client_size)
        left, top, width, height = TESTED.page_control.rect
        self.assertEqual(s.page_control.rect, (x + left, y + top, width, height))
        self.assertIsNotNone(s.page, "no page is shown")

        # The start page is the current one, and the keyboard focus is on the tab row:
        # on the start page's tab, and on nothing else.
        start = TESTED.start_page["Caption"]
        self.assertEqual(s.shown_page, start)
        focused = [n for n in s.nodes if n.focused]
        self.assertEqual([(n.role, n.name) for n in focused], [("page tab", start)])

        for name in TESTED.expected["start_texts"]:
            control = TESTED.control(name)
            with self.subTest(control=name, at=control.at, text=control.text()):
                self.assertEqual(s.text_of(control), control.text())

    # Its picture.

    def test_the_window_at_start_is_its_picture_in_docs(self):
        """Every pixel of the client area as docs/PROGRAM.png shows it, on every release
        the programs are built for: the arrows and frames that the toolkit's style would
        draw differently from one Qt version to the next are the class library's own."""
        w = self.program.window
        w.xdotool("mousemove", "0", "0")
        shot = Shot.settled(w)
        left, _, top, _ = w.frame_extents()
        picture = TESTED.picture
        want = picture_pixels(picture, left, top, shot.width, shot.height)
        self.assertEqual(len(want), len(shot.pixels))
        differing = shot.differing(want)
        self.assertEqual(differing, [], f"{len(differing)} pixels differ from {picture}")

    # Closing.

    def test_closing_ends_with_exit_code_0(self):
        ways = [
            # The window manager's shortcut, to the focused window.
            ("Alt+F4", lambda w: (w.xdotool("windowactivate", "--sync", w.id),
                                  w.xdotool("key", "--clearmodifiers", "alt+F4"))),
            ("the close button", lambda w: w.click(*centre(w.close_button()))),
            # Another client destroys the window (XDestroyWindow), as some session
            # managers do.
            ("xdotool windowclose", lambda w: w.xdotool("windowclose", w.id)),
        ]
        for i, (way, close) in enumerate(ways):
            with self.subTest(way=way):
                if i > 0:
                    self.program = TESTED.start(self.x.display, self.workdir)
                    self.addCleanup(self.program.stop)
                p = self.program
                close(p.window)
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
        self.assertEqual(output.splitlines(),
                         [f"{TESTED.name} : {DISPLAY_LOST} ; fin du programme."])

    def test_x_server_killed(self):
        self.x.xvfb.kill()
        self.assert_ends_clearly("the X server was killed")

    def test_connection_killed_with_xdotool_windowkill(self):
        # What xkill, or a session that ends, does: the server closes the connection.
        self.program.window.xdotool("windowkill", self.program.window.id)
        self.assert_ends_clearly("xdotool windowkill")


class CommandLineTest(unittest.TestCase):
    """The options, given as a user gives them in a terminal."""

    def run_program(self, *args, display=None, stdout=subprocess.PIPE, stderr_closed=False,
                    env_changes=None):
        env = program_environment()
        if display is not None:
            env["DISPLAY"] = display
        env.update(env_changes or {})
        return subprocess.run([TESTED.path, *args], env=env, stdout=stdout,
                              stderr=None if stderr_closed else subprocess.PIPE, text=True,
                              stdin=subprocess.DEVNULL, timeout=EXIT_TIMEOUT,
                              preexec_fn=without_stderr if stderr_closed else None)

    def assert_clean(self, result):
        for report in SANITIZER_REPORTS:
            self.assertNotIn(report, result.stderr)

    def test_help_and_version_need_no_display(self):
        version = f"{TESTED.name} {os.environ['CALC_VERSION']}\n"
        for args, start in [(["--help"], f"Utilisation : {TESTED.name} "), (["-h"], "Utilisation"),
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
                    f"{TESTED.name} : impossible d'écrire {what} "
                    "(plus de place sur le périphérique)."])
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
                self.assertEqual(lines[0], f"{TESTED.name} : {error}")
                self.assertTrue(lines[1].startswith(f"Utilisation : {TESTED.name} "), r.stderr)
                self.assertEqual(r.stdout, "")
                self.assert_clean(r)

    def test_errors_end_with_status_2_when_stderr_is_closed(self):
        # On a display, as a terminal user has one: the connection must never take the
        # closed descriptor's number and receive the usage. A few runs each, since such a
        # hang came in some runs only.
        workdir = new_workdir()
        x = XServer(workdir, wm=False).start()
        self.addCleanup(x.stop)
        for (args, _), attempt in itertools.product(self.ERRORS, range(3)):
            with self.subTest(args=args, run=attempt):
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
                    f"{TESTED.name} : {NO_DISPLAY} ({why})."])

    def test_a_scale_that_shows_no_window_is_one_clear_line_and_status_1(self):
        # At these scales Qt would show nothing and wait for ever; a scale as small as
        # 1e-9 makes the window smaller than a pixel, 1e9 larger than Qt makes one.
        workdir = new_workdir()
        x = XServer(workdir, wm=False).start()
        self.addCleanup(x.stop)
        for scale in ["0", "nan", "inf", "-1", "1e-9", "1e9"]:
            with self.subTest(scale=scale):
                r = self.run_program(display=x.display, env_changes={"QT_SCALE_FACTOR": scale})
                self.assertEqual(r.returncode, 1, f"{how_it_ended(r.returncode)}:\n{r.stderr}")
                self.assertEqual(r.stderr.splitlines(), [
                    f"{TESTED.name} : {NO_SCALE} « {scale} » (QT_SCALE_FACTOR)."])

    def start_and_close(self, x, workdir, **how):
        """Starts the program, closes its window and returns what it wrote."""
        program = TESTED.start(x.display, workdir, **how)
        self.addCleanup(program.stop)
        # Closed through the window manager, as its close button does: a request that
        # does not depend on where the keyboard focus is on a loaded machine.
        program.window.run("wmctrl", "-i", "-c", program.window.id)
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
        for changes, attempt in itertools.product(
                [quiet, dict(quiet, QT_MESSAGE_PATTERN="%{message}")], range(3)):
            with self.subTest(changes=changes, run=attempt):
                self.start_and_close(x, workdir, env_changes=changes, stderr_closed=True)


if __name__ == "__main__":
    main(__file__)
