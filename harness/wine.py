"""A fresh Wine prefix of its own for the Windows programs, on a private X server: the
prefix of a French user's Windows, with the system colours of the Linux build and no
visual style, and the commands run in it."""

import contextlib
import os
import shutil
import subprocess

from .processes import wait_until
from .window import Window
from .xserver import XServer

# Bounded waits under Wine, which starts and ends a program more slowly than Linux: for
# its window, and for its end.
WINDOW_TIMEOUT = 60.0
EXIT_TIMEOUT = 20.0


class Failure(Exception):
    """What a Wine test found wrong."""


def check(condition, message):
    if not condition:
        raise Failure(message)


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
        server.stop()


def wine_window(display, title):
    """A Windows program's window, once the window manager has framed it. Wine's
    processes are not the one started, so the window is found by its title alone."""
    return wait_until("the window", lambda: Window.find(display, title), WINDOW_TIMEOUT)
