"""Each program as the tests know it: its window as its form describes it
(PROGRAM/Unit1.form, read by form.py), and what the tests do in it and expect of it
beyond what a form can tell (PROGRAM/Expectations.toml, beside the form), by the names of
the form's controls.

    facts = Facts("vibrel")
    facts.title, facts.start_page["Caption"], facts.control("RES2").text()
    facts.expected["step"]["updown"]       # "FF24"
"""

import os
import re
import tomllib

from .form import read_form

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PROGRAMS = ("vibrel", "zelor")

# A key written "Name*N" in the expectations is pressed N times.
REPEATED = re.compile(r"(.+)\*([0-9]+)")


def pressed(keys):
    """The keys of a list of the expectations, one by one: "Down*3" is Down, Down, Down."""
    out = []
    for key in keys:
        m = REPEATED.fullmatch(key)
        out += [m[1]] * int(m[2]) if m else [key]
    return out


class Facts:
    """One program's form and expectations."""

    def __init__(self, name):
        folder = os.path.join(ROOT, name)
        self.name = name
        self.form = read_form(os.path.join(folder, "Unit1.form"))
        with open(os.path.join(folder, "Expectations.toml"), "rb") as f:
            self.expected = tomllib.load(f)

    @property
    def title(self):
        return self.form["Caption"]

    @property
    def client_size(self):
        return self.form["ClientWidth"], self.form["ClientHeight"]

    @property
    def page_control(self):
        return next(self.form.all("TPageControl"))

    @property
    def pages(self):
        return list(self.page_control.all("TTabSheet"))

    @property
    def start_page(self):
        return self.form.find(self.page_control["ActivePage"])

    @property
    def start_result(self):
        """The result that the start page shows: its one label whose changes are told."""
        found = [c for c in self.start_page.children if "AccessibleAnnounce" in c.props]
        if len(found) != 1:
            raise KeyError(f"{len(found)} results on the start page of {self.name}")
        return found[0]

    def control(self, name):
        return self.form.find(name)

    @property
    def picture(self):
        """The window's picture at start, frame included (docs/PROGRAM.png)."""
        return os.path.join(ROOT, "docs", self.name + ".png")

    def tab_left(self, page):
        """Where a page's tab button starts in the window's client area: the buttons are
        the page control's TabWidth wide, 3 pixels apart, from its left edge."""
        return self.page_control["Left"] + self.pages.index(page) * (
            self.page_control["TabWidth"] + 3)

    def prompt_of(self, control):
        """The caption of the label that a control is labelled by."""
        return self.control(control["LabelledBy"])["Caption"]


def digit_row(page):
    """The frame on a page that reads its digit row's labels."""
    return next(c for c in page.children if "Reads" in c.props)


def told(results):
    """What a screen reader is told of results that changed, in order: each one's prompt
    and new text."""
    return [f"{control['AccessibleAnnounce']} : {text}" for control, text in results]


class Step:
    """The step that a program's expectations give, on the controls of its form."""

    def __init__(self, facts):
        config = facts.expected["step"]
        self.updown = facts.control(config["updown"])
        self.name = self.updown["AccessibleName"]
        self.row = digit_row(self.updown.parent)
        self.row_texts = (self.row.text(), config["row"])
        self.results = [(facts.control(name), text) for name, text in config["results"]]
        self.expect = [(self.row, config["row"])] + self.results
        self.told = told(self.results)


class Pick:
    """The pick that a program's expectations give, on the controls of its form, and the
    text then typed into the field that is no item."""

    def __init__(self, facts):
        config = facts.expected["pick"]
        self.combo = facts.control(config["combo"])
        self.item = config["item"]
        self.typed = config["typed"]
        self.before = [(c, c.text()) for c in map(facts.control, config["before"])]
        self.results = [(facts.control(name), text) for name, text in config["results"]]
        self.expect = self.results + [(self.combo, self.item)]
        self.told = told(self.results)


def digits(page):
    """The names of a page's up-downs, in the digit row's order."""
    return [u["AccessibleName"] for u in sorted(page.all("TUpDown"), key=lambda u: u["Left"])]
