"""A program's top-level window on an X display: found by its title (and its process,
where the process that made it is known), read through its X properties (xprop,
xwininfo) and driven by xdotool, as a window manager and a user see it."""

import re

from .processes import run


class Window:
    """One top-level window, by its id ("0x..."), on a display (":N")."""

    def __init__(self, display, wid):
        self.display, self.id = display, wid

    @classmethod
    def find(cls, display, title, pid=None, framed=True):
        """The window of that exact title, of process pid if given, or None: once the
        window manager manages it (framed and in the normal state) if framed, else once
        it is mapped, as on a display without a window manager."""
        args = ["xdotool", "search", "--all"] + (["--pid", str(pid)] if pid is not None else [])
        if not framed:
            args.append("--onlyvisible")
        for wid in run(*args, "--name", "^" + re.escape(title) + "$", display=display).split():
            window = cls(display, wid)
            if not framed:
                return window
            props = window.xprop("WM_STATE", "_NET_FRAME_EXTENTS")
            if "Normal" in props and "_NET_FRAME_EXTENTS(CARDINAL) =" in props:
                return window
        return None

    def run(self, *args):
        """A command's output, run on the window's display."""
        return run(*args, display=self.display)

    def xdotool(self, *args):
        self.run("xdotool", *args)

    def xprop(self, *names, fmt=None):
        args = ["xprop", "-id", self.id]
        if fmt:
            # The whole value: xprop cuts longer ones, such as the icon's largest sizes.
            args += ["-notype", "-len", "16000000", "-f", names[0], fmt]
        return self.run(*args, *names)

    def cardinals(self, name):
        """The 32-bit values of a window property, as numbers."""
        out = self.xprop(name, fmt="32c")
        if "=" not in out:
            return []
        return [int(v, 0) for v in out.split("=", 1)[1].replace(" ", "").split(",") if v]

    def geometry(self):
        """The client area's top-left corner on the screen, its width and its height."""
        out = self.run("xwininfo", "-id", self.id)
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def frame_extents(self):
        """The widths of the frame's left, right, top and bottom borders."""
        return self.cardinals("_NET_FRAME_EXTENTS")

    def frame_rect(self):
        """The outer frame's place on the screen and size: the client area and its frame."""
        x, y, width, height = self.geometry()
        left, right, top, bottom = self.frame_extents()
        return x - left, y - top, width + left + right, height + top + bottom

    def close_button(self):
        """The screen rectangle of the close button on the window's title bar.

        Openbox draws each title-bar button as a small square window inside the frame,
        above the client; its default layout puts the close button rightmost.
        """
        tree = self.run("xwininfo", "-children", "-id", self.id)
        frame = re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)
        tree = self.run("xwininfo", "-tree", "-id", frame)
        _, client_y, _, _ = self.geometry()
        squares = []
        for w, h, x, y in re.findall(r"(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)", tree):
            w, h, x, y = int(w), int(h), int(x), int(y)
            if w == h and w >= 8 and y + h <= client_y:
                squares.append((x, y, w, h))
        if not squares:
            raise AssertionError("no title-bar buttons found in:\n" + tree)
        return max(squares)

    def click(self, x, y):
        """A click of the first button at a place on the screen."""
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    def click_in(self, x, y):
        """A click of the first button at a place in the client area."""
        left, top = self.geometry()[:2]
        self.click(left + x, top + y)
