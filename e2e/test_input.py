#!/usr/bin/python3
"""End-to-end tests of one built calculator program in a real X server: the input a user
gives it, with the mouse (an up-down's arrow, a pick from a drop-down list, the tab
buttons) and with the keyboard alone (the digit row from the tab row), and what the
window shows afterwards.

    e2e/test_input.py vibrel build/release/vibrel/vibrel [unittest options]

It runs as e2e/test_window.py does (support.py), with Debian's /usr/bin/python3.
"""

from support import TESTED, ProgramOnDisplay, main
from harness.accessibility import Accessible, centre
from harness.facts import Pick, Step, digits
from harness.processes import CHANGE_TIMEOUT, wait_until


def other_page():
    """The first page of the window with no digit row."""
    return next(p["Caption"] for p in TESTED.pages if not digits(p))


def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1]
            and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


class InputTest(ProgramOnDisplay):
    """Real clicks and key presses, and the window's answer to each."""

    # One real click on an up-down arrow.

    def test_updown_click_steps_up_and_recomputes(self):
        step = Step(TESTED)
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        updown = s.named("spin button", step.name)
        self.assertIsNotNone(updown, f"no up-down {step.name} is shown")
        px, py = s.origin("page")
        left, top, width, height = step.updown.rect
        self.assertEqual(updown.rect, (px + left, py + top, width, height))

        x, y, w, h = updown.rect
        self.program.window.click(x + w // 2, y + h // 4)  # the middle of the upper arrow
        self.wait_for_page_texts(acc, step.expect, "the stepped digit and the new result")

    # One real pick from a selector's drop-down list.

    def test_selector_pick_with_mouse_recomputes(self):
        acc = Accessible(self.program.proc.pid)
        heard = acc.listen_told()
        self.addCleanup(acc.stop_listening)
        pick = Pick(TESTED)
        self.pick_with_mouse(acc, pick)
        # Each result that the pick changed is told once, in the order the window shows them.
        self.assert_told(heard, pick.told)

    def pick_with_mouse(self, acc, pick):
        s = self.screen(acc)
        page = pick.combo.parent["Caption"]
        if page != s.shown_page:
            tab = s.named("page tab", page)
            self.assertIsNotNone(tab, f"no tab {page!r}")
            self.program.window.click(*centre(tab.rect))
            self.screen(acc, lambda s: s.shown_page == page, what=f"the page {page!r}")
        s = self.wait_for_page_texts(acc, pick.before, "the page's texts")

        combo = s.control(pick.combo)
        self.assertIsNotNone(combo, f"no selector at {pick.combo.at}")
        self.assertEqual(combo.rect[2:], pick.combo.rect[2:])
        x, y, w, h = combo.rect
        # The drop-down arrow, at the field's right end.
        self.program.window.click(x + w - 8, y + h // 2)

        def item_in_dropped_list(s):
            # The list drops under the field; Qt keeps closed lists' items in the tree too.
            lists = [n for n in s.nodes if n.role == "list" and n.rect[1] >= y + h - 2
                     and abs(n.rect[0] - x) <= 4]
            items = [n for n in s.nodes if n.role == "list item" and n.name == pick.item
                     and any(inside(n.rect, l.rect) for l in lists)]
            return items[0] if len(items) == 1 else None
        s = self.screen(acc, item_in_dropped_list, what=f"the drop-down list with {pick.item!r}")
        item = item_in_dropped_list(s)
        self.assertEqual(item.rect[3], 16, "item height in the drop-down list")
        self.program.window.click(*centre(item.rect))
        self.wait_for_page_texts(acc, pick.expect, "the picked item and the new results")

    # Typed text, every character of it, after a pick.

    def test_typing_after_a_pick_keeps_every_character(self):
        acc = Accessible(self.program.proc.pid)
        pick = Pick(TESTED)
        self.pick_with_mouse(acc, pick)
        # A text that is no item, whose first character already leaves the picked item:
        # the selector's results stay those of the pick, and the field shows all of it.
        typed = pick.typed
        x, y, w, h = self.screen(acc).control(pick.combo).rect
        self.program.window.click(x + 4, y + h // 2)
        self.program.window.xdotool("key", "--delay", "100", "ctrl+a")
        self.program.window.xdotool("type", "--delay", "100", typed)
        self.wait_for_page_texts(acc, pick.results + [(pick.combo, typed)],
                                 "the typed text, whole, and the pick's results")
    # The digit row by keyboard alone.

    def focused(self, acc):
        """The focused object's role and name, once one of the window's has the focus."""
        s = self.screen(acc, lambda s: [n for n in s.nodes if n.focused and n.role != "text"],
                        what="a focused object")
        return [(n.role, n.name) for n in s.nodes if n.focused and n.role != "text"][0]

    def keys(self, *keys):
        self.program.window.xdotool("windowactivate", "--sync", self.program.window.id)
        if keys:
            self.program.window.xdotool("key", "--delay", "100", *keys)

    def test_the_digit_row_is_worked_by_keyboard_from_the_tab_row(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        start, step = TESTED.start_page["Caption"], Step(TESTED)
        row = digits(TESTED.start_page)
        lists = [c["AccessibleName"] for c in sorted(TESTED.start_page.all("TComboBox"),
                                                     key=lambda c: c["TabOrder"])]
        after_row = ("combo box", lists[-1]) if lists else ("page tab", start)
        self.assertEqual(self.focused(acc), ("page tab", start), "the focus at start")

        def after(keys, want, what):
            self.keys(*keys)
            got = wait_until(f"{want} focused after {' '.join(keys)}",
                             lambda: self.focused(acc) == want and want, CHANGE_TIMEOUT)
            self.assertEqual(got, want, what)

        first, last = ("spin button", row[0]), ("spin button", row[-1])
        after(["Down"], first, "Down on the tab row goes to the row's first digit")
        after(["Left"], first, "Left stops at the row's first digit")
        after(["Right"] * len(row), last, "Right stops at the row's last digit")
        after(["Escape"], ("page tab", start), "Escape goes back to the tab row")
        after(["Down"], first, "Down enters the row again at its first digit")
        after(["Tab"], ("page tab", start), "Tab from the row goes on as from a clicked digit")
        after(["Down", "shift+Tab"], after_row, "Shift+Tab from the row goes back to its page")

        # Up steps the focused digit, exactly as a click on its upper arrow.
        at = row.index(step.name)
        after(["Tab"] if lists else [], ("page tab", start), "Tab from the page's last list")
        after(["Down"] + ["Right"] * at, ("spin button", step.name), "the digit to step")
        self.keys("Up")
        s = self.wait_for_page_texts(acc, step.expect, "the digit stepped by Up and the new result")
        # What a screen reader reads of the stepped digit: the row's new value.
        spin = s.named("spin button", step.name).acc.queryText()
        self.assertEqual(spin.getText(0, spin.characterCount), step.row_texts[1])
        self.keys("Down")
        self.wait_for_page_texts(acc, [(step.row, step.row_texts[0])],
                                 "the digit stepped back by Down")

    def test_a_page_without_digits_ignores_down_and_a_tool_can_focus_a_digit(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        other = other_page()
        towards = "Left" if s.named("page tab", other).rect[0] < s.page_tab().rect[0] else "Right"
        while s.shown_page != other:
            self.keys(towards)
            s = self.screen(acc, lambda t, was=s.shown_page: t.shown_page != was,
                            what="the next page")
        self.keys("Down")
        self.assertEqual(self.focused(acc), ("page tab", other))
        s = self.screen(acc, lambda t: t.shown_page == other)
        self.assertEqual(s.shown_page, other, "Down switched pages")
        # An assistive tool puts the focus on a digit of the start page by itself.
        start = TESTED.start_page["Caption"]
        self.program.window.click(*centre(s.named("page tab", start).rect))
        s = self.screen(acc, lambda t: t.shown_page == start, what=f"the page {start!r}")
        digit = Step(TESTED).name
        self.assertTrue(s.named("spin button", digit).acc.queryComponent().grabFocus())
        self.assertEqual(self.focused(acc), ("spin button", digit))

    # Fast clicks on the tab buttons.

    def test_every_click_on_a_tab_shows_its_page(self):
        acc = Accessible(self.program.proc.pid)
        s = self.screen(acc)
        other = other_page()
        tab = s.named("page tab", other)
        self.assertIsNotNone(tab, f"no tab {other!r}")
        x, y = centre(tab.rect)
        # Click the tab, leave its page with Ctrl+Tab, and click it again at once: the
        # second click comes within the double-click interval, and must still switch.
        self.program.window.xdotool("mousemove", "--sync", str(x), str(y), "click", "1",
                             "key", "ctrl+Tab", "click", "1")
        s = self.screen(acc, lambda s: s.shown_page == other, what=f"the page {other!r}")
        self.assertEqual(s.shown_page, other)


if __name__ == "__main__":
    main(__file__)
