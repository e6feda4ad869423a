"""A window's pixels as the X server shows them, read through ImageMagick's import, and
compared with a picture of it."""

import os
import subprocess

from .processes import CHANGE_TIMEOUT, wait_until


class Shot:
    """The pixels of a window's client area, or of a rectangle of the screen (x, y, width,
    height) such as a window with its frame, read as an 8-bit PPM."""

    def __init__(self, window, screen_rect=None):
        if screen_rect is None:
            source = ["-window", window.id]
        else:
            x, y, width, height = screen_rect
            source = ["-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage"]
        self.data = subprocess.run(["import", *source, "-depth", "8", "ppm:-"], check=True,
                                   capture_output=True,
                                   env=dict(os.environ, DISPLAY=window.display)).stdout
        data = self.data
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
    def settled(window, screen_rect=None, unlike=None, timeout=CHANGE_TIMEOUT):
        """The shot once two in a row agree: drawn, and done drawing; and, with unlike (a
        shot taken before), once it shows something else."""
        last = []

        def probe():
            shot = Shot(window, screen_rect)
            same = bool(last) and shot.same_as(last[-1])
            last.append(shot)
            return shot if same and not (unlike is not None and shot.same_as(unlike)) else None
        return wait_until("the window drawn", probe, timeout)

    def same_as(self, other):
        return self.pixels == other.pixels and self.width == other.width

    def save(self, path):
        """Writes the shot as a picture file, of the type its name says (PNG)."""
        subprocess.run(["convert", "ppm:-", path], input=self.data, check=True)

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

    def differing(self, want):
        """The places (x, y) where the shot differs from want, pixels of its size."""
        return [(i // 3 % self.width, i // 3 // self.width)
                for i in range(0, len(want), 3) if want[i:i + 3] != self.pixels[i:i + 3]]


def picture_pixels(picture, left, top, width, height):
    """The 8-bit pixels of a picture file's rectangle: the client area of a window in a
    picture of it taken with its frame (scripts/screenshots)."""
    return subprocess.run(["convert", picture, "-crop", f"{width}x{height}+{left}+{top}",
                           "+repage", "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
