#!/usr/bin/python3
"""A bounded, seeded fuzz of what one built calculator program offers assistive
technology through AT-SPI: every action, value, text and selection call of every object
of its accessibility tree, with extreme arguments (the ends of an int, -1, -2, 0, the
text's length and one past it, 10^5, NaN and the infinities for values, every boundary
type). A local AT-SPI client may read and act, not stop the program: after every batch
of calls the window must still answer a call within a second, and at the end it must
take a click at once and show what the program's core computes from the inputs it shows
(the positions of its up-downs and the items of its selectors).

    e2e/test_accessibility_fuzz.py vibrel build/release/vibrel/vibrel \\
        build/release/vibrel/tests/vibrel_shown_results [unittest options]

The seeds are fixed, so that every run makes the same calls. For a longer hunt,
CALC_FUZZ_SEEDS=fresh:N takes N fresh seeds (printed, so that a failing one can be run
again as CALC_FUZZ_SEEDS=SEED), CALC_FUZZ_SEEDS=1,2,3 those seeds, and CALC_FUZZ_CALLS the
number of calls made with each seed. It runs as e2e/test_window.py does (support.py),
with Debian's /usr/bin/python3.
"""

import math
import os
import random
import subprocess
import time

from support import SCREEN, TESTED, ProgramOnDisplay, main, new_workdir
from harness.accessibility import Accessible, centre
from harness.processes import CHANGE_TIMEOUT, wait_until
from harness.program import SANITIZER_REPORTS
from harness.xserver import XServer

INT_MIN, INT_MAX = -2 ** 31, 2 ** 31 - 1
FIXED_SEEDS = [1, 2, 3, 4]
CALLS_PER_SEED = 500
BATCH = 25
# A call that has not come back within this time did not answer: the program is frozen.
# It is the bound of every call (libatspi's own time-out), so that a frozen program
# fails the test instead of hanging it.
ANSWER_MS = 1000
# The AT-SPI boundary types (character, word start and end, sentence start and end, line
# start and end) and granularities (character, word, sentence, line, paragraph).
BOUNDARIES = range(7)
GRANULARITIES = range(5)
COORDINATES = range(3)  # screen, window, parent


def seeds():
    """The seeds of this run: the fixed ones, or those that CALC_FUZZ_SEEDS names."""
    asked = os.environ.get("CALC_FUZZ_SEEDS", "").strip()
    if not asked:
        return FIXED_SEEDS
    if asked.startswith("fresh"):
        count = int(asked.partition(":")[2] or 1)
        return [int.from_bytes(os.urandom(4), "little") for _ in range(count)]
    return [int(seed) for seed in asked.split(",")]


def calls_per_seed():
    return int(os.environ.get("CALC_FUZZ_CALLS", CALLS_PER_SEED))


class Frozen(AssertionError):
    """The program did not answer a call within ANSWER_MS."""


class Calls:
    """The calls that can be made on one object of the tree, each with extreme arguments
    drawn from a seeded generator: (name, arguments, function) triples."""

    def __init__(self, atspi, rng):
        self.Atspi, self.rng = atspi, rng

    def offsets(self, length):
        return [INT_MIN, INT_MAX, -1, -2, 0, length, length + 1, 10 ** 5,
                self.rng.randint(0, max(length, 0))]

    # Qt's bridge answers GetRangeExtents by asking for the rectangle of every offset from
    # the start to the end it is given, a loop of the toolkit's own that no text interface
    # can cut short (docs/testing.md, "The accessibility fuzz"): its ends stay within 10^5
    # of the text.
    def range_offsets(self, length):
        return [-2, -1, 0, length, length + 1, 10 ** 5, self.rng.randint(0, max(length, 0))]

    def pick(self, values):
        return self.rng.choice(list(values))

    def of(self, objects):
        """One call of one of the interfaces that the objects offer, each interface as
        likely as the others (there are many more texts than values), on one of the
        objects that offer it: the object and the call."""
        kind = self.rng.choice(sorted({k for _, interfaces in objects for k in interfaces}))
        obj = self.rng.choice([o for o, interfaces in objects if kind in interfaces])
        return obj, getattr(self, kind.lower())(obj)

    def action(self, obj):
        A, r = self.Atspi.Action, self.rng
        count = A.get_n_actions(obj)
        index = self.pick(([r.randrange(count)] * 4 if count else [])
                          + [-1, count, INT_MAX, INT_MIN])
        name, fn = r.choice([("DoAction", A.do_action), ("DoAction", A.do_action),
                             ("GetName", A.get_action_name),
                             ("GetDescription", A.get_action_description),
                             ("GetLocalizedName", A.get_localized_name),
                             ("GetKeyBinding", A.get_key_binding)])
        return name, (index,), lambda: fn(obj, index)

    def value(self, obj):
        V, r = self.Atspi.Value, self.rng
        if r.random() < 0.3:
            name, fn = r.choice([("GetCurrentValue", V.get_current_value),
                                 ("GetMinimumValue", V.get_minimum_value),
                                 ("GetMaximumValue", V.get_maximum_value),
                                 ("GetMinimumIncrement", V.get_minimum_increment)])
            return name, (), lambda: fn(obj)
        low, high = V.get_minimum_value(obj), V.get_maximum_value(obj)
        value = self.pick([INT_MIN, INT_MAX, -1, -2, 0, 10 ** 5, math.nan, math.inf, -math.inf,
                           low - 1, low, high, high + 1, 0.5, r.uniform(low, high)])
        return "SetCurrentValue", (value,), lambda: V.set_current_value(obj, value)

    def text(self, obj):
        T, r = self.Atspi.Text, self.rng
        length = T.get_character_count(obj)
        o = self.pick(self.offsets(length))
        a, b = self.pick(self.offsets(length)), self.pick(self.offsets(length))
        ra, rb = self.pick(self.range_offsets(length)), self.pick(self.range_offsets(length))
        boundary, granularity = self.pick(BOUNDARIES), self.pick(GRANULARITIES)
        coords = self.pick(COORDINATES)
        x, y = self.pick([INT_MIN, INT_MAX, -1, 0, 10 ** 5]), self.pick([INT_MIN, INT_MAX, -1, 0])
        index = self.pick([INT_MIN, INT_MAX, -1, 0, 1])
        # Not GetBoundedRanges, which Qt 6.4's bridge never answers, whatever its
        # arguments, while the program goes on answering every other call.
        calls = [
            ("GetText", (a, b), lambda: T.get_text(obj, a, b)),
            ("GetTextAtOffset", (o, boundary), lambda: T.get_text_at_offset(obj, o, boundary)),
            ("GetTextBeforeOffset", (o, boundary),
             lambda: T.get_text_before_offset(obj, o, boundary)),
            ("GetTextAfterOffset", (o, boundary),
             lambda: T.get_text_after_offset(obj, o, boundary)),
            ("GetStringAtOffset", (o, granularity),
             lambda: T.get_string_at_offset(obj, o, granularity)),
            ("GetCharacterAtOffset", (o,), lambda: T.get_character_at_offset(obj, o)),
            ("GetCharacterExtents", (o, coords),
             lambda: T.get_character_extents(obj, o, coords)),
            ("GetRangeExtents", (ra, rb, coords),
             lambda: T.get_range_extents(obj, ra, rb, coords)),
            ("GetOffsetAtPoint", (x, y, coords), lambda: T.get_offset_at_point(obj, x, y, coords)),
            ("GetAttributes", (o,), lambda: T.get_text_attributes(obj, o)),
            ("GetAttributeRun", (o,), lambda: T.get_attribute_run(obj, o, True)),
            ("GetAttributeValue", (o,), lambda: T.get_text_attribute_value(obj, o, "fg-color")),
            ("GetDefaultAttributes", (), lambda: T.get_default_attributes(obj)),
            ("GetCaretOffset", (), lambda: T.get_caret_offset(obj)),
            ("SetCaretOffset", (o,), lambda: T.set_caret_offset(obj, o)),
            ("GetNSelections", (), lambda: T.get_n_selections(obj)),
            ("GetSelection", (index,), lambda: T.get_selection(obj, index)),
            ("AddSelection", (a, b), lambda: T.add_selection(obj, a, b)),
            ("RemoveSelection", (index,), lambda: T.remove_selection(obj, index)),
            ("SetSelection", (index, a, b), lambda: T.set_selection(obj, index, a, b)),
            ("ScrollSubstringTo", (a, b), lambda: T.scroll_substring_to(obj, a, b, 0)),
        ]
        return r.choice(calls)

    def selection(self, obj):
        S, r = self.Atspi.Selection, self.rng
        index = self.pick([INT_MIN, INT_MAX, -1, 0, 1, 2, 10 ** 5])
        calls = [
            ("SelectChild", (index,), lambda: S.select_child(obj, index)),
            ("DeselectChild", (index,), lambda: S.deselect_child(obj, index)),
            ("IsChildSelected", (index,), lambda: S.is_child_selected(obj, index)),
            ("GetSelectedChild", (index,), lambda: S.get_selected_child(obj, index)),
            ("DeselectSelectedChild", (index,), lambda: S.deselect_selected_child(obj, index)),
            ("GetNSelectedChildren", (), lambda: S.get_n_selected_children(obj)),
            ("SelectAll", (), lambda: S.select_all(obj)),
            ("ClearSelection", (), lambda: S.clear_selection(obj)),
        ]
        return r.choice(calls)


def describe(obj):
    try:
        return f"{obj.getRoleName()} {obj.name!r}"
    except Exception:  # an object gone since it was listed
        return "an object"


# libatspi lets go of the reply it never got when a call times out, which libdbus takes
# for a caller's mistake and, by default, ends the process for: the test must live on to
# say which call was not answered. The program under test keeps libdbus's default.
os.environ["DBUS_FATAL_WARNINGS"] = "0"
PROGRAM_ENV = {"DBUS_FATAL_WARNINGS": None}


class AccessibilityFuzzTest(ProgramOnDisplay):
    """Every call of every accessible object, with extreme arguments."""

    def setUp(self):
        self.workdir = new_workdir()
        self.x = XServer(self.workdir, SCREEN + (24,))
        self.addCleanup(self.x.stop)
        self.x.start()
        self.program = None
        from gi.repository import Atspi, GLib
        self.Atspi, self.GLib = Atspi, GLib
        # Each call's bound, also in the first seconds of the program (libatspi's start-up
        # time), so that none waits longer for a program that does not answer.
        Atspi.set_timeout(ANSWER_MS, ANSWER_MS)
        self.addCleanup(Atspi.set_timeout, 25000, 15000)

    def test_every_call_is_answered_and_the_window_shows_what_the_core_computes(self):
        chosen = seeds()
        for seed in chosen:
            with self.subTest(seed=seed):
                if chosen != FIXED_SEEDS:
                    print(f"seed {seed}", flush=True)
                self.fuzz(seed)

    # The fuzz.

    def fuzz(self, seed):
        # A fresh program for each seed, so that a seed's calls can be made again alone.
        if self.program is not None:
            self.program.stop()
        self.program = TESTED.start(self.x.display, self.workdir, env_changes=PROGRAM_ENV)
        self.addCleanup(self.program.stop)
        acc = Accessible(self.program.proc.pid)
        self.screen(acc)  # the window shown before any call
        rng = random.Random(seed)
        calls = Calls(self.Atspi, rng)
        made = 0
        while made < calls_per_seed():
            objects = self.objects(acc)
            for _ in range(BATCH):
                try:
                    obj, (name, args, call) = calls.of(objects)
                except Exception:  # the object went away (a list closed) since it was listed
                    continue
                made += 1
                self.answered(lambda: call(), f"seed {seed}, call {made}: {name}{args} on "
                              f"{describe(obj)}")
            self.alive(acc, f"seed {seed}, after call {made}")
        self.close_lists(acc)
        self.check_shown(acc, seed)

    def objects(self, acc):
        """Every object of the program's tree that offers one of the fuzzed interfaces,
        with the interfaces it offers, in the tree's order."""
        found = []

        def walk(obj, depth):
            try:
                interfaces = set(obj.get_interfaces()) & {"Action", "Value", "Text", "Selection"}
                children = [obj.getChildAtIndex(i) for i in range(obj.childCount)]
            except self.GLib.Error:  # gone while the tree was read: a told result's notification
                return
            if interfaces:
                found.append((obj, interfaces))
            if depth < 20:
                for child in children:
                    if child is not None:
                        walk(child, depth + 1)
        self.answered(lambda: walk(acc.app, 0), "reading the accessibility tree")
        return found

    def answered(self, call, what):
        """Makes call; a call that does not come back within ANSWER_MS fails the test, and
        one that ends the program too. An error that the program answers is an answer."""
        started = time.monotonic()
        error = None
        try:
            call()
        except Exception as e:  # an error reply, or no reply within the bound
            error = e
        took = time.monotonic() - started
        if self.program.proc.poll() is not None:
            raise AssertionError(f"the program ended after {what}:\n" + self.program.log())
        if took * 1000 >= ANSWER_MS:
            raise Frozen(f"no answer within {ANSWER_MS} ms to {what} ({error})")

    def alive(self, acc, what):
        """The window answers the next call within a second: its extents, which libatspi
        asks the program for every time."""
        window = self.window(acc)
        self.answered(lambda: self.Atspi.Component.get_extents(window, 0),
                      f"the window's extents, {what}")
        log = self.program.log()
        for report in SANITIZER_REPORTS:
            self.assertNotIn(report, log, f"{what}:\n{log}")

    def window(self, acc):
        for i in range(acc.app.childCount):
            child = acc.app.getChildAtIndex(i)
            if child is not None and child.name == TESTED.title:
                return child
        raise AssertionError("the window is not in the accessibility tree")

    def close_lists(self, acc):
        """Closes the drop-down lists that the fuzz left open, through their selectors'
        own action, so that the next click reaches the window."""
        Atspi = self.Atspi

        def expanded(obj):
            try:
                return obj.getRoleName() == "combo box" and obj.getState().contains(
                    Atspi.StateType.EXPANDED)
            except self.GLib.Error:  # gone since the tree was read
                return False
        for obj, _ in self.objects(acc):
            if expanded(obj):
                self.answered(lambda: Atspi.Action.do_action(obj, 0), "closing a list")
        wait_until("every list closed",
                   lambda: not any(expanded(o) for o, _ in self.objects(acc)), CHANGE_TIMEOUT)

    # What the window shows afterwards.

    def check_shown(self, acc, seed):
        """Takes a click on each page's tab at once, and shows on every page what the core
        computes from the inputs shown."""
        inputs, shown = {}, {}
        start = self.screen(acc).shown_page
        others = [p["Caption"] for p in TESTED.pages if p["Caption"] != start]
        for page in others + [start]:
            s = self.screen(acc)
            # From elsewhere: xdotool's synchronous move waits long for a pointer that is
            # already where it is sent, as it is after the last seed's last click.
            self.program.window.xdotool("mousemove", "0", "0")
            self.program.window.click(*centre(s.named("page tab", page).rect))
            s = self.screen(acc, lambda s: s.shown_page == page, what=f"the page {page!r} "
                            "after a click on its tab")
            form_page = next(p for p in TESTED.pages if p["Caption"] == page)
            for control in form_page.all():
                if control.cls == "TUpDown":
                    node = s.control(control)
                    self.assertIsNotNone(node, f"no up-down {control.name} at its place")
                    inputs[control.name] = str(int(self.Atspi.Value.get_current_value(node.acc)))
                elif control.cls == "TComboBox":
                    inputs[control.name] = s.text_of(control)
                elif control.cls in ("TLabel", "TBevel"):
                    shown[control.name] = s.text_of(control)
        arguments = [f"{name}={value}" for name, value in sorted(inputs.items())]
        computed = subprocess.run([TESTED.more[0]] + arguments, capture_output=True, text=True)
        self.assertEqual(computed.returncode, 0, f"seed {seed}: {computed.stderr}")
        want = dict(line.split("=", 1) for line in computed.stdout.splitlines())
        read = {label for frame in TESTED.form.all("TBevel") for label in frame.values("Reads")}
        expected, got = {}, {}
        for name, text in want.items():
            if name not in read:
                expected[name], got[name] = text, shown.get(name)
        # A digit row reads its labels as one text: each caption the program writes, the
        # others (the comma, the unit) as the form has them.
        for frame in TESTED.form.all("TBevel"):
            if "Reads" in frame.props:
                text = ""
                for label in frame.values("Reads"):
                    caption = want.get(label, TESTED.control(label).get("Caption"))
                    text += (" " if text and len(caption) > 1 else "") + caption
                expected[frame.name], got[frame.name] = text, shown.get(frame.name)
        self.assertEqual(got, expected, f"seed {seed}: the window's texts for the inputs "
                         f"{inputs}")


if __name__ == "__main__":
    main(__file__, more=("SHOWN-RESULTS",))
