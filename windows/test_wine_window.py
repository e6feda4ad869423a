#!/usr/bin/python3
"""One run of a Windows program as a user makes it, under Wine on a private Xvfb.

    windows/test_wine_window.py PROGRAM PROGRAM.exe WORKDIR

starts PROGRAM.exe in a fresh Wine prefix in WORKDIR whose system colours are those the
Linux build uses (the classic palette) and whose theme is off, compares every pixel of
its client area with docs/PROGRAM.png, picks an item from a list with the mouse, clicks
the upper arrow of a digit, reads the field and the result back as a user copies them
(selected with the mouse, Ctrl+C, through the clipboard that Wine shares with X11),
closes the window through the window manager and wants exit status 0. What it does, and
the results it wants, are the program's expectations ([[wine]] in
PROGRAM/Expectations.toml), at the places its form gives the controls.
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from harness.facts import PROGRAMS, Facts, Pick, Step  # noqa: E402
from harness.pixels import Shot, picture_pixels  # noqa: E402
from harness.processes import CHANGE_TIMEOUT, wait_until  # noqa: E402
from harness.wine import EXIT_TIMEOUT, Failure, check, wine_on_display, wine_window  # noqa: E402

# Where a page's client area starts in its page control: 4 pixels in, under the tab row
# (36 pixels high in Liberation Sans); and the middle of a tab button's height.
PAGE_INSET = (4, 40)
TAB_MIDDLE = 17


def copied(window, keys):
    """The clipboard's text after the keys (Ctrl+C last), as Wine hands it to X11."""
    window.xdotool("key", "--clearmodifiers", *keys)
    time.sleep(0.3)
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                          env=dict(os.environ, DISPLAY=window.display),
                          capture_output=True, text=True).stdout


def select_and_copy(window, x0, y, x1):
    """Drags the mouse over a text of the client area from x0 to x1 and copies it."""
    left, top = window.geometry()[:2]
    window.xdotool("mousemove", "--sync", str(left + x0), str(top + y), "mousedown", "1",
                   "mousemove", "--sync", str(left + x1), str(top + y), "mouseup", "1")
    return copied(window, ["ctrl+c"])


def wait_for_copy(what, want, copy):
    last = []

    def probe():
        last.append(copy())
        return last[-1] == want
    try:
        wait_until(what, probe, CHANGE_TIMEOUT)
    except AssertionError:
        raise Failure(f"{what}: copied {last[-1]!r}, wanted {want!r}") from None


def compare_with_picture(window, facts):
    picture = facts.picture
    shot = Shot.settled(window)
    width, height = window.geometry()[2:]
    left, _, top, _ = window.frame_extents()
    want = picture_pixels(picture, left, top, width, height)
    check(len(want) == len(shot.pixels), f"the client area is not {width}x{height} as in {picture}")
    differing = len(shot.differing(want))
    check(differing == 0, f"{differing} pixels differ from {picture}")


def scenario(program, exe, workdir):
    facts = Facts(program)
    page_control = facts.page_control
    px, py = (a + b for a, b in zip(page_control.at, PAGE_INSET))
    with wine_on_display(workdir) as (server, wine, started):
        with open(os.path.join(workdir, "program.log"), "w") as log:
            proc = wine.start(exe, log)
            started.append(proc)
            window = wine_window(server.display, facts.title)
            compare_with_picture(window, facts)

            shown = facts.start_page
            pick, step = Pick(facts), Step(facts)
            for action in facts.expected["wine"]:
                done = action["do"]
                control = {"pick": pick.combo, "step": step.updown}[done]
                if control.ancestor("TTabSheet") is not shown:
                    # Its page shown by a click on the middle of its tab.
                    shown = control.ancestor("TTabSheet")
                    window.click_in(facts.tab_left(shown) + page_control["TabWidth"] // 2,
                                    page_control["Top"] + TAB_MIDDLE)
                    time.sleep(0.5)
                x, y, w, h = control.rect
                if done == "pick":
                    item = pick.item
                    row = control["Items"].index(item)
                    # The drop-down arrow at the field's right end opens the list below
                    # the field, rows of 16 px from the first item.
                    window.click_in(px + x + w - 8, py + y + h // 2)
                    time.sleep(0.5)
                    window.click_in(px + x + w // 2, py + y + h + 1 + 16 * row + 8)
                    wait_for_copy(f"the field after picking row {row}", item,
                                  lambda: copied(window, ["ctrl+a", "ctrl+c"]))
                else:
                    window.click_in(px + x + w // 2, py + y + h // 4)
                name, text = action["result"]
                rx, ry = facts.control(name).at
                result = (px + rx + 1, py + ry + 10, px + rx + action["drag"])
                wait_for_copy(f"the result after the {done}", text,
                              lambda: select_and_copy(window, *result))

            # Closed as the window manager's close button does.
            window.run("wmctrl", "-i", "-c", window.id)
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
