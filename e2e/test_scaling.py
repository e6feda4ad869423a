#!/usr/bin/python3
"""End-to-end test of one built calculator program in a real X server: its window drawn
at every scale factor, read back pixel by pixel (ImageMagick's import).

    e2e/test_scaling.py vibrel build/release/vibrel/vibrel [unittest options]

It runs as e2e/test_window.py does (support.py), with Debian's /usr/bin/python3.
"""

import itertools
import math
import unittest

from support import TESTED, main, new_workdir
from harness.pixels import Shot
from harness.xserver import XServer

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (128, 128, 128)


def device(v, scale):
    """The device pixel where logical pixel v begins: the window's grid at that scale."""
    return math.floor(v * scale + 0.5)


def find_outline(shot, left, top, right, bottom, scale, colour, slack_y=0, notched=False):
    """Whether the one-pixel outline through logical pixels left..right, top..bottom is
    drawn whole in colour, each side of it solid device pixels. A notched outline (the
    highlight of an etched groove) is crossed by the shadow one pixel before the ends of
    its top and left sides, and is checked up to there. A page's controls stand under a tab
    row whose height follows the font, so their row may be off by slack_y logical pixels
    either way."""
    x0, x1 = device(left, scale), device(right + 1, scale) - 1
    y0, y1 = device(top, scale), device(bottom + 1, scale) - 1
    top_end = device(right - 1, scale) - 1 if notched else x1
    left_end = device(bottom - 1, scale) - 1 if notched else y1
    reach = math.ceil(slack_y * scale)
    for dy in range(-reach, reach + 1):
        for dx0, dx1, dy1 in itertools.product((0, -1, 1), repeat=3):
            if (shot.row(y0 + dy, x0 + dx0, top_end + dx1, colour)
                    and shot.column(x0 + dx0, y0 + dy, left_end + dy + dy1, colour)
                    and shot.row(y1 + dy + dy1, x0 + dx0, x1 + dx1, colour)
                    and shot.column(x1 + dx1, y0 + dy, y1 + dy + dy1, colour)):
                return True
    return False


def frames_in(parent):
    """The frames drawn right on the window or a page: the frames to be whole and crisp."""
    return [c for c in parent.children if c.cls == "TBevel"]


class ScalingTest(unittest.TestCase):
    """The window drawn at every scale factor from 1 to 3 in steps of 0.25: every frame
    line, tab edge and picture edge whole and crisp."""

    SCALES = [1 + step / 4 for step in range(9)]

    def test_frames_tabs_and_picture_are_whole_and_crisp_at_every_scale(self):
        workdir = new_workdir()
        # Room for the window at 3.
        x = XServer(workdir, (2600, 1900, 24)).start()
        self.addCleanup(x.stop)
        for scale in self.SCALES:
            with self.subTest(scale=scale):
                program = TESTED.start(x.display, workdir, scale=scale)
                try:
                    shot = Shot.settled(program.window)
                finally:
                    program.stop()
                self.assertEqual((shot.width, shot.height),
                                 tuple(device(v, scale) for v in TESTED.client_size))
                # Frames: a lowered one shows its highlight one pixel in, crossed by the
                # shadow at two corners, a raised one at its outer edge (the shadow is the
                # window's own grey).
                pc_left, pc_top = TESTED.page_control.at
                frames = [(f, 0, 0, 0) for f in frames_in(TESTED.form)]
                # The pages start 4 pixels inside the page control, under the tab row
                # (35 pixels high in Liberation Sans, give or take what hinting does).
                frames += [(f, pc_left + 4, pc_top + 35 + 4, 3)
                           for f in frames_in(TESTED.start_page)]
                for frame, ox, oy, slack in frames:
                    left, top, width, height = frame.rect
                    raised = frame.get("Style") == "bsRaised"
                    inset = 0 if raised else 1
                    l, t = ox + left + inset, oy + top + inset
                    self.assertTrue(
                        find_outline(shot, l, t, l + width - 2, t + height - 2, scale, WHITE, slack,
                                     notched=not raised),
                        f"frame at {left}, {top} not whole at {scale}")
                # The picture's black border, and the window's grey right outside it.
                left, top, width, height = next(TESTED.form.all("TImage")).rect
                r, b = left + width - 1, top + height - 1
                self.assertTrue(shot.outline(device(left, scale), device(top, scale),
                                             device(r + 1, scale) - 1, device(b + 1, scale) - 1,
                                             BLACK), f"picture edge at {scale}")
                self.assertTrue(shot.outline(device(left, scale) - 1, device(top, scale) - 1,
                                             device(r + 1, scale), device(b + 1, scale), GREY),
                                f"picture edge blurred at {scale}")
                # Each tab button: its light top and left edges, its dark right edge.
                tab_width = TESTED.page_control["TabWidth"]
                for i, page in enumerate(TESTED.pages):
                    l = TESTED.tab_left(page)
                    x0, x1 = device(l, scale), device(l + tab_width, scale) - 1
                    y0 = device(pc_top, scale)
                    edge = device(pc_top + 20, scale)
                    # The shown page's button is pressed in: dark above, light below.
                    light, dark = (WHITE, BLACK) if shot.at(x0, y0) == WHITE else (BLACK, WHITE)
                    top_end = device(l + tab_width - 1, scale) - 1  # the last pixel is dark
                    self.assertTrue(shot.row(y0, x0, top_end, light), f"tab {i} top at {scale}")
                    self.assertTrue(shot.column(x0, y0, edge, light), f"tab {i} left at {scale}")
                    self.assertTrue(shot.column(x1, y0, edge, dark), f"tab {i} right at {scale}")


if __name__ == "__main__":
    main(__file__)
