#!/usr/bin/python3
"""The installer's and the uninstaller's pages as a user clicks through them, under Wine.

    windows/test_installer_pages.py SETUP.exe InstallerPages.exe WORKDIR

on a private Xvfb with openbox, in a fresh Wine prefix in WORKDIR (as a user's, with Wine's
X11 driver): InstallerPages.exe (windows/tests/InstallerPages.cpp) runs the installer and
presses each page's default button, checking that every text of every page is shown
whole, and saves each page as WORKDIR/install/page-N.bmp; the programs must then be
installed; the same for the uninstaller (WORKDIR/uninstall/), after which they must be
gone.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from harness.wine import Failure, check, wine_on_display  # noqa: E402

# The installer waits for a page to change for at most this long itself; this is only
# for a Wine that hangs.
RUN_TIMEOUT = 300.0


def windows_path(path):
    """A Linux path as Wine's programs reach it, through drive Z:."""
    return "Z:" + path.replace("/", "\\")


def click_through(wine, pages, outdir, program):
    os.makedirs(outdir, exist_ok=True)
    said = subprocess.run(["wine", pages, windows_path(outdir), windows_path(program)],
                          env=wine.env, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=RUN_TIMEOUT)
    text = said.stdout.decode("utf-8", "replace").replace("\r", "")
    print(text, end="")
    check(said.returncode == 0,
          f"{os.path.basename(program)}: a page's text is cut, or a page did not come"
          f" (status {said.returncode}): {said.stderr.decode('utf-8', 'replace')}")


def scenario(setup, pages, workdir):
    with wine_on_display(workdir) as (_, wine, _):
        users = os.path.join(wine.prefix, "drive_c", "users")
        user = next(u for u in sorted(os.listdir(users)) if u != "Public")
        folder = os.path.join(users, user, "AppData", "Local", "Programs", "CALCUL DE COMPOSANTS")

        click_through(wine, pages, os.path.join(workdir, "install"), setup)
        for name in ("vibrel.exe", "zelor.exe", "desinstaller.exe"):
            check(os.path.isfile(os.path.join(folder, name)),
                  f"{name} was not installed through the pages")

        click_through(wine, pages, os.path.join(workdir, "uninstall"),
                      os.path.join(folder, "desinstaller.exe"))
        subprocess.run(["wineserver", "-w"], env=wine.env, timeout=RUN_TIMEOUT)
        check(not os.path.exists(folder), f"{folder} is still there after uninstalling")


def main(argv):
    if len(argv) != 4:
        print(f"usage: {argv[0]} SETUP.exe InstallerPages.exe WORKDIR", file=sys.stderr)
        return 2
    setup, pages, workdir = (os.path.abspath(a) for a in argv[1:])
    os.makedirs(workdir, exist_ok=True)
    try:
        scenario(setup, pages, workdir)
    except (Failure, AssertionError, subprocess.TimeoutExpired) as e:
        print(f"installer pages under Wine: {e}", file=sys.stderr)
        return 1
    print("installer pages under Wine: every text of every page shown whole")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
