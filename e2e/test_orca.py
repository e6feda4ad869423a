#!/usr/bin/python3
"""End-to-end test of one built calculator program heard through Orca, the screen reader.

The program runs as in test_window.py (Xvfb, openbox, French settings, real key presses
from xdotool, on a private D-Bus session with its own accessibility bus), and Orca runs
headless beside it (e2e/orca.py): what Orca would say is read back from its debug file.

    e2e/test_orca.py vibrel build/release/vibrel/vibrel
    e2e/test_orca.py zelor build/release/zelor/zelor [unittest options]

Run it with Debian's /usr/bin/python3, which is the Python that Orca and python3-pyatspi
are installed for.
"""

import re
import sys
import time

from orca import Orca, available, repeats_spin_button_context
from support import TESTED, ProgramOnDisplay, main
from harness.accessibility import Accessible
from harness.facts import digits, pressed


# How long after the last thing waited for anything told late would be heard.
SETTLE = 1.5


def in_order(said, items, text=lambda item: item):
    """Whether each item's text is heard after the one before it."""
    whole, at = "\n".join(said), 0
    for item in items:
        item = text(item)
        at = whole.find(item, at)
        if at < 0:
            return False
        at += len(item)
    return True


def expected():
    """What Orca must say in the program's window, as its expectations give it
    (PROGRAM/Expectations.toml, [orca])."""
    return TESTED.expected["orca"]


class HeardTest(ProgramOnDisplay):
    """What a blind user hears of the window with Orca."""

    def setUp(self):
        super().setUp()
        self.acc = Accessible(self.program.proc.pid)
        self.addCleanup(self.acc.stop_listening)
        started = time.monotonic()
        self.orca = Orca(self.x.display, self.workdir)
        self.addCleanup(self.orca.stop)
        print(f"\n  Orca listening after {time.monotonic() - started:.1f} s", file=sys.stderr)

    def press(self, key):
        self.program.window.xdotool("key", "--clearmodifiers", key)

    def keys(self, command, keys):
        """xdotool's command (key, type) with keys ("Name*N" pressed N times), 0.4 s apart,
        as a user listens."""
        self.program.window.xdotool(command, "--clearmodifiers", "--delay", "400",
                                    *pressed(keys))

    def hear_start_page(self):
        """Waits for the window and for Orca to present the start page's name; returns it."""
        self.screen(self.acc)
        start_page = TESTED.start_page["Caption"]
        self.orca.wait_spoken(f"the start page's name {start_page!r}",
                              lambda said: any(start_page in s for s in said))
        return start_page

    def test_page_names_and_list_names_are_spoken(self):
        started = time.monotonic()
        tabs_order = [t.name for t in self.screen(self.acc).tabs]
        # The window opens with the keyboard focus on the tab row, and Orca presents the
        # page tab it finds focused there.
        start_page = TESTED.start_page["Caption"]
        self.orca.wait_spoken(f"the start page's name {start_page!r}",
                              lambda said: any(start_page in s for s in said))

        # Ctrl+Tab from the tab row shows the next page: its name is heard.
        mark = self.orca.mark()
        self.press("ctrl+Tab")
        following = tabs_order[(tabs_order.index(start_page) + 1) % len(tabs_order)]
        self.screen(self.acc, lambda s: s.shown_page == following, f"the page {following!r}")
        self.orca.wait_spoken(f"the page name {following!r}",
                              lambda said: any(following in s for s in said), mark)

        # Tab goes on to the page's first list: it is heard by its name or its prompt,
        # as the accessibility tree gives them.
        mark = self.orca.mark()
        self.press("Tab")
        focused = self.screen(
            self.acc, lambda s: any(n.focused and n.role == "combo box" for n in s.nodes),
            "a focused list").nodes
        lst = next(n for n in focused if n.focused and n.role == "combo box")
        names = [name for name in [lst.name] + lst.prompts() if name]
        self.orca.wait_spoken(f"the list's name, one of {names}",
                              lambda said: any(name in s for s in said for name in names), mark)
        # Its value too, the text its field shows, after the name.
        value = lst.shown_text()

        def name_then_value(said):
            whole = "\n".join(said)
            at = min((whole.find(name) for name in names if name in whole), default=-1)
            return at >= 0 and whole.find(value, at) >= 0
        self.orca.wait_spoken(f"the list's value {value!r} after its name", name_then_value, mark)
        # The page's prompt above its lists, heard with the list, and its name said once.
        prompt = expected()["list_prompt"]
        self.orca.wait_spoken(f"the list's prompt {prompt!r}",
                              lambda said: any(prompt in s for s in said), mark)
        time.sleep(SETTLE)  # anything told late would be heard by now
        whole = "\n".join(self.orca.spoken_since(mark))
        self.assertEqual(whole.count(lst.name), 1, f"{lst.name!r} said once in {whole!r}")
        print(f"  keys and speech heard in {time.monotonic() - started:.1f} s", file=sys.stderr)


    def test_a_digit_reached_from_the_tab_row_tells_its_page_once(self):
        start_page = self.hear_start_page()
        mark = self.orca.mark()
        self.press("Down")
        first = digits(TESTED.start_page)[0]
        self.orca.wait_spoken(f"the digit {first!r}", lambda said: any(first in s for s in said),
                              mark)
        time.sleep(SETTLE)  # anything told late would be heard by now
        said = self.orca.spoken_since(mark)
        # The page's context comes before the digit, once; Orca 48 repeats it itself.
        times = 2 if repeats_spin_button_context() else 1
        self.assertEqual(sum(s.count(start_page) for s in said), times, f"in {said}")

    def test_list_steps_make_no_remark_on_a_selection(self):
        keys, last = expected()["list_steps"]["keys"], expected()["list_steps"]["last"]
        self.hear_start_page()
        mark = self.orca.mark()
        self.keys("key", keys)
        self.orca.wait_spoken(f"the last item {last!r}",
                              lambda said: any(s.rstrip(".").endswith(last) for s in said), mark)
        time.sleep(SETTLE)  # anything told late would be heard by now
        said = self.orca.spoken_since(mark)
        # "sélectionné", "désélectionné", "La sélection a été supprimée"; not a prompt's
        # "Sélectionnez".
        remark = re.compile(r"sélection(?:née?)?\b", re.IGNORECASE)
        self.assertEqual([s for s in said if remark.search(s)], [], f"remarks in {said}")

    def test_a_message_that_stays_is_told_once(self):
        kept = expected()["kept_message"]
        brings, keeps, message, last = kept["brings"], kept["keeps"], kept["message"], kept["last"]
        self.hear_start_page()
        mark = self.orca.mark()
        for command in brings:
            self.keys(command[0], command[1:])
        self.orca.wait_spoken(f"{message!r}", lambda said: any(message in s for s in said), mark)
        for command in keeps:
            self.keys(command[0], command[1:])
        self.orca.wait_spoken(f"the last item {last!r}",
                              lambda said: any(s.rstrip(".").endswith(last) for s in said), mark)
        time.sleep(SETTLE)  # anything told late would be heard by now
        said = self.orca.spoken_since(mark)
        self.assertEqual(sum(message in s for s in said), 1, f"{message!r} told once in {said}")

    def test_a_floor_under_the_focused_digit_tells_the_new_row(self):
        if "floor_under_the_focus" not in expected():
            self.skipTest("no floor sets the stepped digit back to its own value")
        floor = expected()["floor_under_the_focus"]
        before, keys, heard = floor["before"], floor["keys"], floor["heard"]
        self.hear_start_page()
        self.keys("key", before)
        time.sleep(SETTLE)  # what the keys before it make Orca say is said by now
        mark = self.orca.mark()
        self.keys("key", keys)
        self.orca.wait_spoken(f"{heard} in this order", lambda said: in_order(said, heard), mark)
        time.sleep(SETTLE)  # anything told late would be heard by now
        said = self.orca.spoken_since(mark)
        for item in heard:
            self.assertEqual(sum(item in s for s in said), 1, f"{item!r} said once in {said}")

    def told_text(self, item):
        """What is heard of an item of a task: a result as "prompt : its text now"."""
        if not isinstance(item, dict):
            return item
        return f"{item['prompt']} : {self.result_text(item['result'])}"

    def result_text(self, description):
        """The text of the shown label that the description names."""
        found = [n for n in self.acc.snapshot() if n.role == "label"
                 and n.acc.description == description]
        self.assertEqual(len(found), 1, f"the labels described {description!r}")
        return found[0].name

    def test_whole_tasks_by_keys_alone_end_with_their_results_spoken(self):
        self.hear_start_page()
        prompts = {heard["prompt"] for _, step in expected()["tasks"] for heard in step
                   if isinstance(heard, dict)}
        told = [s for s in self.orca.spoken_since(0)
                if any(p + " :" in s for p in prompts)]
        self.assertEqual(told, [], "results told at start, before any input")
        for keys, heard in expected()["tasks"]:
            keys = pressed(keys)
            with self.subTest(keys=" ".join(keys)):
                mark = self.orca.mark()
                # A key at a time, each heard before the next, as a user listens.
                self.keys("key", keys)
                # Each thing heard after the one before it, results by their text now.
                said = self.orca.wait_spoken(
                    f"{heard} after {keys}",
                    lambda said: in_order(said, heard, self.told_text), mark)
                for item in heard:
                    if isinstance(item, dict):
                        want = self.told_text(item)
                        self.assertEqual(sum(s.endswith(want) or s.endswith(want + ".")
                                             for s in said), 1, f"{want!r} said once in {said}")


if __name__ == "__main__":
    if not available():
        sys.exit("Orca is not installed (Debian's orca package)")
    main(__file__)
