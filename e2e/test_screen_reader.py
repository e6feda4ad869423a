#!/usr/bin/python3
"""End-to-end tests of one built calculator program in a real X server, read as a screen
reader reads it through the accessibility tree (AT-SPI, pyatspi): the names and prompts
of each page, and the results told when they change.

    e2e/test_screen_reader.py vibrel build/release/vibrel/vibrel [unittest options]

It runs as e2e/test_window.py does (support.py), with Debian's /usr/bin/python3.
"""

import re

from support import TESTED, ProgramOnDisplay, main
from harness.accessibility import ROLES, Accessible, centre
from harness.facts import Step, digits
from harness.processes import CHANGE_TIMEOUT, wait_until


def described(c):
    """A control's description as its form gives it: the texts of the labels it is
    described by, then its own."""
    return " ".join([TESTED.control(label)["Caption"] for label in c.values("DescribedBy")]
                    + [c.get("AccessibleDescription", "")]).strip()


def spoken(page):
    """What a screen reader hears of a page as its form gives it: the spin buttons in row
    order, and the role, name, prompts and description of each selector and shown value
    (every control named or labelled, but the up-downs)."""
    prompted = [(ROLES[c.cls], c.get("AccessibleName", c.text()),
                 [TESTED.control(label)["Caption"] for label in c.values("LabelledBy")],
                 described(c))
                for c in page.children if c.cls != "TUpDown"
                and ("AccessibleName" in c.props or "LabelledBy" in c.props)]
    return digits(page), prompted


class ScreenReaderTest(ProgramOnDisplay):
    """What a screen reader finds and hears."""

    def test_screen_reader_hears_names_prompts_and_the_shown_page(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        pages = {p["Caption"]: p for p in TESTED.pages}
        start = TESTED.start_page["Caption"]
        self.assertEqual(sorted(t.name for t in s.tabs), sorted(pages))
        for page in [start] + [p for p in pages if p != start]:
            with self.subTest(page=page):
                if page != s.shown_page:
                    self.program.window.click(*centre(s.named("page tab", page).rect))
                    s = self.screen(acc, lambda s: s.shown_page == page, what=f"the page {page!r}")
                # The shown page's tab alone is selected, and it has the focus, not the row.
                self.assertEqual([t.name for t in s.tabs if t.selected], [page])
                self.assertEqual([t.name for t in s.tabs if t.focused], [page])
                self.assertFalse(s.tab_row.focused, "the tab row reports the focus too")

                spins, prompted = spoken(pages[page])
                shown = sorted((n for n in s.nodes if n.role == "spin button"),
                               key=lambda n: n.rect[0])
                self.assertEqual([n.name for n in shown], spins)
                for role, name, prompts, description in prompted:
                    node = s.named(role, name)
                    self.assertIsNotNone(node, f"no {role} named {name!r}")
                    self.assertEqual(node.prompts(), prompts, f"the prompts of {name!r}")
                    self.assertTrue(node.acc.description, f"{name!r} has no description")
                    if description:
                        self.assertEqual(node.acc.description, description,
                                         f"the description of {name!r}")
                # Nothing goes by a name of the program's inside (FF26, RBASE1, ...).
                inside = [n for n in s.nodes if re.fullmatch(r"[A-Z]+[0-9][0-9A-Z]*", n.name or "")]
                self.assertEqual(inside, [])

    def test_a_changed_result_reaches_a_screen_reader(self):
        step = Step(TESTED)
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        heard = acc.listen("object:text-changed:insert")
        self.addCleanup(acc.stop_listening)
        x, y, w, h = s.named("spin button", step.name).rect
        self.program.window.click(x + w // 2, y + h // 4)
        # The result label and the digit row, neither of which has the focus, each tell
        # their new text.
        want = {("label", text) for _, text in step.results} | {("label", step.row_texts[1])}
        got = wait_until(f"text changes {want}",
                         lambda: want <= {(role, text) for role, _, text in heard()} and heard(),
                         CHANGE_TIMEOUT)
        self.assertLessEqual(want, {(role, text) for role, _, text in got})

    def test_a_step_tells_the_new_result_once_with_its_prompt(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        heard = acc.listen_told()
        self.addCleanup(acc.stop_listening)
        step = Step(TESTED)
        x, y, w, h = s.named("spin button", step.name).rect
        self.program.window.click(x + w // 2, y + h // 4)
        # The digit row changes too, and is not told: the stepped digit reads it.
        self.assert_told(heard, step.told)


if __name__ == "__main__":
    main(__file__)
