#!/usr/bin/python3
"""One run of a Windows program as a user makes it, under Wine on a private Xvfb.

    windows/test_wine_window.py PROGRAM PROGRAM.exe WORKDIR

starts PROGRAM.exe in a fresh Wine prefix in WORKDIR whose system colours are those the
Linux build uses (the classic palette) and whose theme is off, compares every pixel of
its client area with docs/PROGRAM.png, picks an item from a list with the mouse, clicks
the upper arrow of a digit, reads the field and the result back as a user copies them
(selected with the mouse, Ctrl+C, through the clipboard that Wine shares with X11),
closes the window through the window manager and wants exit status 0.
"""

import contextlib
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts"))
from xserver import XServer, stop, wait_until  # noqa: E402

TITLE = "Calculs interactifs sur PC"
START_TIMEOUT = 60.0
CHANGE_TIMEOUT = 10.0
EXIT_TIMEOUT = 20.0

# What is done in each window, in order, with positions in the page's client area (its
# origin in the window's given first): a pick of a row of a selector's list (the rect of
# the selector, the row, the field's text afterwards), a click on the upper arrow of a
# digit (its rect), a click on a page's tab (in the window's client area); after a pick or
# a step, the result label (left, top, width) must read the text given.
PROGRAMS = {
    "vibrel": {
        "page": (15, 308),
        "actions": [
            ("pick", (453, 88, 80, 24), 0, " 1nF", (459, 156, 220), "1250000,0 Ohms"),
            ("step", (500, 40, 16, 29), (459, 156, 220), "625000,0 Ohms"),
        ],
    },
    "zelor": {
        "page": (19, 368),
        "actions": [
            ("step", (540, 40, 16, 28), (519, 96, 160), "836,00 ohms"),
            ("tab", (205, 345)),
            ("pick", (549, 40, 81, 24), 1, " x 10", (495, 96, 160), "1,82 V"),
        ],
    },
}

# The classic palette of the Linux build (vcl/src/linux/SystemColors.cpp), by the names of
# Windows' registry, and no visual style: a fresh prefix's "Light" theme would override
# the registry's colours.
REGISTRY = r"""REGEDIT4

[HKEY_CURRENT_USER\Control Panel\Colors]
"Background"="0 128 128"
"InactiveTitle"="128 128 128"
"Window"="255 255 255"
"WindowText"="0 0 0"
"ButtonFace"="192 192 192"
"ButtonShadow"="128 128 128"
"ButtonHilight"="255 255 255"
"ButtonDkShadow"="0 0 0"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\ThemeManager]
"ThemeActive"="0"
"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Wine:
    """A fresh Wine prefix of its own and the commands run in it."""

    def __init__(self, workdir, display):
        self.prefix = os.path.join(workdir, "prefix")
        shutil.rmtree(self.prefix, ignore_errors=True)
        # Without the Mono and Gecko installers, and without Wine's menu builder, which
        # would copy menu entries and icons into the user's ~/.local/share.
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
                        WINEARCH="win64", DISPLAY=display)
        # A French user's Windows: Wine takes the user's locale from the Unix one.
        self.env.update(LANG="fr_FR.UTF-8", LC_ALL="fr_FR.UTF-8")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.run(["wine", "wineboot", "--init"])
        registry = os.path.join(workdir, "colours.reg")
        with open(registry, "w") as f:
            f.write(REGISTRY)
        self.run(["wine", "regedit", registry])
        self.run(["wineserver", "-w"])

    def run(self, args):
        subprocess.run(args, env=self.env, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def start(self, exe, log, **env):
        """Starts EXE with its output in LOG, the prefix's environment changed by ENV."""
        return subprocess.Popen(["wine", exe], env=dict(self.env, **env),
                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)


class Window:
    """The program's window on the X server, driven by xdotool."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)
        self.id = wait_until("the window", lambda: self.find(), START_TIMEOUT)

    def x(self, *args, text=True):
        return subprocess.run(args, env=self.env, check=True, capture_output=True,
                              text=text).stdout

    def find(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE],
                               env=self.env, capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def geometry(self):
        """The client area's top-left corner on the screen, its width and height."""
        values = {}
        for line in self.x("xwininfo", "-id", self.id).splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                              "Width", "Height"))

    def origin(self):
        return self.geometry()[:2]

    def frame_extents(self):
        out = self.x("xprop", "-id", self.id, "_NET_FRAME_EXTENTS")
        return [int(v) for v in out.split("=")[1].split(",")]

    def pixels(self):
        return self.x("import", "-window", self.id, "-depth", "8", "rgb:-", text=False)

    def settled_pixels(self):
        last = []

        def probe():
            shot = self.pixels()
            same = bool(last) and shot == last[-1]
            last.append(shot)
            return shot if same else None
        return wait_until("the window drawn", probe, CHANGE_TIMEOUT)

    def click(self, x, y):
        left, top = self.origin()
        self.x("xdotool", "mousemove", "--sync", str(left + x), str(top + y), "click", "1")

    def copied(self, keys):
        """The clipboard's text after the keys (Ctrl+C last), as Wine hands it to X11."""
        self.x("xdotool", "key", "--clearmodifiers", *keys)
        time.sleep(0.3)
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                              capture_output=True, text=True).stdout

    def select_and_copy(self, x0, y, x1):
        """Drags the mouse over a text from x0 to x1 and copies it."""
        left, top = self.origin()
        self.x("xdotool", "mousemove", "--sync", str(left + x0), str(top + y), "mousedown", "1",
               "mousemove", "--sync", str(left + x1), str(top + y), "mouseup", "1")
        return self.copied(["ctrl+c"])

    def wait_for_copy(self, what, want, copy):
        last = []

        def probe():
            last.append(copy())
            return last[-1] == want
        try:
            wait_until(what, probe, CHANGE_TIMEOUT)
        except AssertionError:
            raise Failure(f"{what}: copied {last[-1]!r}, wanted {want!r}") from None


def compare_with_picture(window, program):
    picture = os.path.join(HERE, "..", "docs", program + ".png")
    shot = window.settled_pixels()
    width, height = window.geometry()[2:]
    left, _, top, _ = window.frame_extents()
    want = subprocess.run(["convert", picture, "-crop", f"{width}x{height}+{left}+{top}",
                           "+repage", "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    check(len(want) == len(shot), f"the client area is not {width}x{height} as in {picture}")
    differing = sum(1 for i in range(0, len(want), 3) if want[i:i + 3] != shot[i:i + 3])
    check(differing == 0, f"{differing} pixels differ from {picture}")


@contextlib.contextmanager
def wine_on_display(workdir):
    """A private X server with openbox and a fresh Wine prefix on it, as (server, wine,
    started): at the end every process put in the list started is killed if it still runs,
    and then Wine and the server stop."""
    server = XServer(workdir).start()
    wine = None
    started = []
    try:
        wine = Wine(workdir, server.display)
        yield server, wine, started
    finally:
        for p in started:
            if p.poll() is None:
                p.kill()
                p.wait()
        if wine is not None:
            wine.stop()
        stop(server.wm)
        stop(server.xvfb)


def scenario(program, exe, workdir):
    config = PROGRAMS[program]
    with wine_on_display(workdir) as (server, wine, started):
        with open(os.path.join(workdir, "program.log"), "w") as log:
            proc = wine.start(exe, log)
            started.append(proc)
            window = Window(server.display)
            compare_with_picture(window, program)

            px, py = config["page"]
            for action in config["actions"]:
                if action[0] == "tab":
                    window.click(*action[1])
                    time.sleep(0.5)
                    continue
                if action[0] == "pick":
                    _, (x, y, w, h), row, field, (rx, ry, rw), text = action
                    # The drop-down arrow at the field's right end opens the list below
                    # the field, rows of 16 px from the first item.
                    window.click(px + x + w - 8, py + y + h // 2)
                    time.sleep(0.5)
                    window.click(px + x + w // 2, py + y + h + 1 + 16 * row + 8)
                    window.wait_for_copy(f"the field after picking row {row}", field,
                                         lambda: window.copied(["ctrl+a", "ctrl+c"]))
                else:
                    _, (x, y, w, h), (rx, ry, rw), text = action
                    window.click(px + x + w // 2, py + y + h // 4)
                result = (px + rx + 1, py + ry + 10, px + rx + rw)
                window.wait_for_copy(f"the result after the {action[0]}", text,
                                     lambda: window.select_and_copy(*result))

            # Closed as the window manager's close button does.
            window.x("wmctrl", "-i", "-c", window.id)
            try:
                status = proc.wait(EXIT_TIMEOUT)
            except subprocess.TimeoutExpired:
                raise Failure("the program did not end when its window was closed") from None
            check(status == 0, f"the program ended with status {status}")


def main(argv):
    if len(argv) != 4 or argv[1] not in PROGRAMS:
        print(f"usage: {argv[0]} vibrel|zelor PROGRAM.exe WORKDIR", file=sys.stderr)
        return 2
    program, exe, workdir = argv[1], os.path.abspath(argv[2]), os.path.abspath(argv[3])
    os.makedirs(workdir, exist_ok=True)
    try:
        scenario(program, exe, workdir)
    except (Failure, AssertionError) as e:
        print(f"{program} under Wine: {e}", file=sys.stderr)
        return 1
    print(f"{program} under Wine: its window is its picture, answers the mouse and closes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
