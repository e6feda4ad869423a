"""The web page of both calculators in Debian's chromium, headless, as people use it: each
page of each window the Linux program's to the pixel, a pick, a step and a typed value
giving the Linux program's texts, a result copied with the mouse and Ctrl+C, the separator of the browser's language, a phone's
narrow screen showing the whole window scaled and taking taps, offline reloads through
the service worker, a browser without WebAssembly told what is needed, what screen
readers see (the controls' French names, and each new result told once through a live
region), and a failing handler's error box.

    e2e/web/test_web.py SITE PAGES PROBE [unittest options]

SITE is the unpacked web folder (scripts/package-web), PAGES the Linux programs' page
pictures (scripts/screenshots --pages: PROGRAM-0.png at start, then PROGRAM-1.png ...
for each page reached by the keys), PROBE a folder holding error_probe.html and its
files (scripts/test-cross makes it).
"""

import json
import os
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
from browser import Browser, Site  # noqa: E402
from support import PROGRAMS, TESTED  # noqa: E402
from harness.facts import Pick, Step, digit_row  # noqa: E402

SITE = PAGES = PROBE = None
WAIT = 20.0

# The accessibility elements that Qt keeps for the window in the page, each as its tag,
# ARIA label, text, hidden state, live state and box in the window's pixels.
ELEMENTS = """(() => {
  const host = [...document.getElementById("screen").children].find((e) => e.shadowRoot);
  if (!host) return [];
  return [...host.shadowRoot.querySelectorAll(".qt-window-a11y-container *")].map((e) => ({
    tag: e.tagName, label: e.getAttribute("aria-label"), text: e.textContent,
    value: e.value === undefined ? null : String(e.value),
    hidden: e.getAttribute("aria-hidden") === "true", live: e.getAttribute("aria-live"),
    x: parseFloat(e.style.left), y: parseFloat(e.style.top),
    w: parseFloat(e.style.width), h: parseFloat(e.style.height)}));
})()"""

# Every message told through the window's live regions, in order, from now on.
WATCH_LIVE = """(() => {
  window.toldTexts = [];
  const host = [...document.getElementById("screen").children].find((e) => e.shadowRoot);
  new MutationObserver((records) => {
    for (const r of records)
      for (const added of r.addedNodes)
        if (added.parentElement && added.parentElement.getAttribute("aria-live"))
          window.toldTexts.push(added.textContent);
  }).observe(host.shadowRoot, {subtree: true, childList: true});
})()"""


def differing_pixels(a, b):
    """How many pixels of the two pictures differ (ImageMagick's absolute error count)."""
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                       text=True)
    if r.returncode not in (0, 1):
        raise RuntimeError(f"compare {a} {b}: {r.stderr}")
    return int(float(r.stderr.split()[0]))


class Page:
    """One calculator's page open in a browser, its window found in the page."""

    def __init__(self, browser, url=None):
        """Opens URL in the browser's page, or loads the page shown again."""
        self.b = browser
        if url is None:
            self.b.send("Page.reload", ignoreCache=False)
            time.sleep(0.5)
        else:
            self.b.send("Page.navigate", url=url)
        self.b.wait_for("document.getElementById('status').hidden", 60)
        # The window is there for screen readers once the page has turned them on.
        self.wait(lambda: len(self.elements()) > 3, "the window's accessibility elements")
        self.left, self.top, self.width, self.height = self.b.rect("#window")
        # What a screenshot's pixels are worth in the page's: a phone shows the whole page
        # scaled down.
        self.scale = self.b.evaluate("window.visualViewport.scale")

    def elements(self):
        return self.b.evaluate(ELEMENTS) or []

    def wait(self, condition, what, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"never saw {what}; the window's elements: "
                                     + json.dumps([(e["tag"], e["label"], e["text"][:40])
                                                   for e in self.elements()
                                                   if not e["hidden"]], ensure_ascii=False))
            time.sleep(0.05)

    def shown(self, label, tag=None):
        """The shown element labelled LABEL (of the tag TAG if given), or None."""
        return next((e for e in self.elements() if e["label"] == label and not e["hidden"]
                     and tag in (None, e["tag"])), None)

    def point(self, x, y):
        """The page's pixel of the window's pixel (x, y)."""
        return self.left + x, self.top + y

    def click(self, x, y):
        self.b.click(*self.point(x, y))

    def drag(self, x0, y0, x1, y1):
        self.b.drag(*self.point(x0, y0), *self.point(x1, y1))

    def tap(self, x, y):
        """A touch of the window's pixel (x, y), however the screen scales the page (the
        protocol's touches are in the page's pixels)."""
        self.b.tap(*self.point(x, y))

    def element_centre(self, label, dy=0.5):
        e = self.shown(label)
        if e is None:
            raise AssertionError(f"no shown element labelled {label!r}")
        return e["x"] + e["w"] / 2, e["y"] + e["h"] * dy

    def settled_shot(self, path, unlike=None):
        """The window's pixels, as the screen shows them, once two pictures in a row are the
        same (and not UNLIKE's)."""
        previous = None
        for _ in range(100):
            self.b.screenshot(self.left, self.top, self.width, self.height, path, self.scale)
            with open(path, "rb") as f:
                current = f.read()
            if current == previous and (unlike is None or differing_pixels(path, unlike)):
                return path
            previous = current
            time.sleep(0.1)
        return path


class BrowserTest(unittest.TestCase):
    language = "fr-FR"
    viewport = (1024, 768, False)
    more = ()

    @classmethod
    def setUpClass(cls):
        cls.site = Site(SITE)
        width, height, mobile = cls.viewport
        cls.browser = Browser(cls.language, width, height, mobile, cls.more)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.stop()

    def setUp(self):
        # The pictures taken stay beside the Linux ones, to be looked at after a failure.
        self.work = os.path.join(os.path.dirname(PAGES), "shots", self.id().split(".")[-1])
        os.makedirs(self.work, exist_ok=True)

    def open(self, program):
        TESTED.choose(program, None, [])
        return Page(self.browser, self.site.url(f"{program}.html"))


class WindowTest(BrowserTest):
    def test_every_page_is_the_linux_programs_to_the_pixel(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                p = self.open(program)
                self.assertEqual(self.browser.evaluate("document.title"), TESTED.title)
                self.assertEqual(self.browser.evaluate("document.documentElement.lang"), "fr")
                width, height = TESTED.client_size
                self.assertEqual((p.width, p.height), (width, height))
                # Centred in the page.
                self.assertAlmostEqual(p.left, (self.viewport[0] - width) / 2, delta=1)
                shot = p.settled_shot(os.path.join(self.work, f"{program}-0.png"))
                want = os.path.join(PAGES, f"{program}-0.png")
                self.assertEqual(differing_pixels(shot, want), 0, f"{shot} against {want}")
                # The pages as the keys reach them from the tab row, which has the focus
                # at start; a click on the window's own background gives the page's keys
                # to the window and moves no focus.
                p.click(4, height - 4)
                count = len(TESTED.pages)
                for _ in range(count - 1):
                    self.browser.key("ArrowLeft")
                before = shot
                for page in range(1, count + 1):
                    if page > 1:
                        self.browser.key("ArrowRight")
                    shot = p.settled_shot(os.path.join(self.work, f"{program}-{page}.png"),
                                          unlike=before)
                    want = os.path.join(PAGES, f"{program}-{page}.png")
                    self.assertEqual(differing_pixels(shot, want), 0,
                                     f"page {page}: {shot} against {want}")
                    before = shot


class InputTest(BrowserTest):
    def test_a_step_a_pick_and_a_typed_value_give_the_linux_programs_texts(self):
        for program in PROGRAMS:
            with self.subTest(program=program, action="step"):
                p = self.open(program)
                self.browser.evaluate(WATCH_LIVE)
                step = Step(TESTED)
                # The upper arrow of the up-down.
                p.click(*p.element_centre(step.name, dy=0.25))
                for control, text in step.expect:
                    p.wait(lambda: p.shown(text) is not None, f"{control.name} showing {text!r}")
                # The row's new value, since the page gives the up-down as its digit alone,
                # then each result, once.
                told = [step.row_texts[1]] + step.told
                p.wait(lambda: self.browser.evaluate("window.toldTexts") == told,
                       f"the row and the results told once each: {told}")
                # A result copied as on the desktop: selected with the mouse, then Ctrl+C.
                control, text = step.results[0]
                label = p.shown(text)
                # From its first pixel to beyond its end, as a hand does.
                p.drag(label["x"] + 1, label["y"] + label["h"] / 2,
                       label["x"] + label["w"] + 10, label["y"] + label["h"] / 2)
                self.browser.copy()
                origin = self.site.url().rstrip("/")
                p.wait(lambda: self.browser.clipboard_text(origin) == text, f"{text!r} copied")

            pick = Pick(TESTED)
            combo = pick.combo
            with self.subTest(program=program, action="pick"):
                p = self.open(program)
                self.show_page_of(p, combo)
                self.pick_with_the_mouse(p, combo, pick.item)
                for control, text in pick.results:
                    p.wait(lambda: p.shown(text) is not None, f"{control.name} showing {text!r}")

            with self.subTest(program=program, action="typed"):
                # Into the field, everything selected, then typed: every character kept.
                p = self.open(program)
                self.show_page_of(p, combo)
                field = next(e for e in p.elements() if e["tag"] == "INPUT" and
                             e["label"] == combo["AccessibleName"] and not e["hidden"])
                p.click(field["x"] + field["w"] / 2, field["y"] + field["h"] / 2)
                self.browser.key("a", modifiers=2)
                self.browser.type(pick.typed)
                p.wait(lambda: any(e["tag"] == "INPUT" and e["text"] == pick.typed
                                   for e in p.elements()), f"the field showing {pick.typed!r}")

    @staticmethod
    def show_page_of(p, control):
        page = control.ancestor("TTabSheet")
        if page is not TESTED.start_page:
            p.click(*p.element_centre(page["Caption"]))
            p.wait(lambda: p.shown(control["AccessibleName"]) is not None,
                   f"the page {page['Caption']!r}")

    def pick_with_the_mouse(self, p, combo, item):
        """Opens the list with its button and clicks ITEM's row."""
        box = p.shown(combo["AccessibleName"], "DIV")
        p.click(box["x"] + box["w"] - 8, box["y"] + box["h"] / 2)
        items = combo["Items"]
        p.wait(lambda: self.opened_list(p, box) is not None, "the opened list")
        frame = self.opened_list(p, box)
        row = frame["h"] / min(len(items), 8)
        index = items.index(item)
        self.assertLess(index, 8, "the item is in the list's first view")
        p.click(frame["x"] + 20, frame["y"] + row * (index + 0.5))

    @staticmethod
    def opened_list(p, box):
        """The opened list's frame: the largest element that the field's place does not
        hold, beside the field (above or under it, from its left), and taller than it."""
        frames = [e for e in p.elements() if not e["hidden"] and e["tag"] == "DIV" and
                  e["y"] is not None and e["h"] > box["h"] and e["w"] < 2 * box["w"] and
                  abs(e["x"] - box["x"]) <= 8 and
                  (abs(e["y"] - (box["y"] + box["h"])) <= 4 or
                   abs(e["y"] + e["h"] - box["y"]) <= 4)]
        return max(frames, key=lambda e: e["w"] * e["h"], default=None)


class EnglishTest(BrowserTest):
    language = "en-US"

    def test_an_english_browser_shows_the_decimal_point(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                p = self.open(program)
                step = Step(TESTED)
                p.click(*p.element_centre(step.name, dy=0.25))
                # The results; the row's comma is a label of the window's own.
                for control, text in step.results:
                    text = text.replace(",", ".")
                    p.wait(lambda: p.shown(text) is not None, f"{control.name} showing {text!r}")


class PhoneTest(BrowserTest):
    viewport = (390, 844, True)

    def test_a_narrow_screen_shows_the_whole_window_scaled_and_takes_taps(self):
        program = "vibrel"
        p = self.open(program)
        # The page as wide as the window and its margins, shown whole on the screen.
        width, height = TESTED.client_size
        screen = self.viewport[0]
        self.assertEqual((p.width, p.height), (width, height))
        self.assertAlmostEqual(p.scale, screen / (width + 16), delta=0.01)
        page_width = self.browser.evaluate("document.documentElement.scrollWidth")
        self.assertLessEqual(page_width * p.scale, screen + 0.5)
        # The whole window, scaled: the Linux picture scaled the same way, give or take the
        # resampling of each.
        shot = os.path.join(self.work, "phone.png")
        p.settled_shot(shot)
        small = os.path.join(self.work, "phone-want.png")
        subprocess.run(["convert", os.path.join(PAGES, f"{program}-0.png"), "-resize",
                        f"{round(width * p.scale)}x{round(height * p.scale)}!", small],
                       check=True)
        r = subprocess.run(["compare", "-metric", "RMSE", shot, small, "null:"],
                           capture_output=True, text=True)
        self.assertLess(float(r.stderr.split("(")[1].rstrip(")")), 0.1, r.stderr)

        # A tap on a tab shows its page; a tap on an arrow steps its digit.
        first = next(pg for pg in TESTED.pages
                     if pg is not TESTED.start_page and any(pg.all("TUpDown")))
        p.tap(*p.element_centre(first["Caption"]))
        updown = next(first.all("TUpDown"))
        p.wait(lambda: p.shown(updown["AccessibleName"]) is not None,
               f"the page {first['Caption']!r} after a tap on its tab")
        row = digit_row(first)
        before = row.text()
        p.wait(lambda: p.shown(before) is not None, f"the row showing {before!r}")
        p.tap(*p.element_centre(updown["AccessibleName"], dy=0.25))
        p.wait(lambda: p.shown(before) is None, "the row changed by a tap on an arrow")

        # A tap on a list's button opens it; a swipe scrolls it; a tap picks the item.
        combo = next(c for c in first.all("TComboBox"))
        box = p.shown(combo["AccessibleName"], "DIV")
        p.tap(box["x"] + box["w"] - 8, box["y"] + box["h"] / 2)
        p.wait(lambda: InputTest.opened_list(p, box) is not None, "the list opened by a tap")
        frame = InputTest.opened_list(p, box)
        opened = p.settled_shot(os.path.join(self.work, "opened.png"))
        start = p.point(frame["x"] + 20, frame["y"] + frame["h"] - 10)
        end = p.point(frame["x"] + 20, frame["y"] + 10)
        self.browser.swipe(*start, *end)
        scrolled = p.settled_shot(os.path.join(self.work, "scrolled.png"), unlike=opened)
        self.assertGreater(differing_pixels(opened, scrolled), 0, "the list never scrolled")
        p.tap(frame["x"] + 20, frame["y"] + 10)
        p.wait(lambda: InputTest.opened_list(p, box) is None, "the list closed by a tap")


class OfflineTest(BrowserTest):
    def test_a_page_loaded_once_opens_and_calculates_without_the_network(self):
        program = "vibrel"
        self.open(program)
        self.browser.wait_for("navigator.serviceWorker.controller !== null", 30)
        self.site.stop()
        try:
            p = Page(self.browser)
            step = Step(TESTED)
            p.click(*p.element_centre(step.name, dy=0.25))
            for control, text in step.expect:
                p.wait(lambda: p.shown(text) is not None, f"{control.name} showing {text!r}")
        finally:
            self.site.start()


class ScreenReaderTest(BrowserTest):
    def test_the_controls_have_their_french_names_and_a_new_result_is_told(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                p = self.open(program)
                names = {name for _, name, _ in self.browser.accessible_nodes()}
                page = TESTED.start_page
                wanted = [TESTED.title] + [pg["Caption"] for pg in TESTED.pages]
                # A digit row's labels are read as one text, its frame's.
                read = {name for frame in page.all("TBevel") for name in frame.values("Reads")}
                for control in page.all():
                    if "AccessibleName" in control.props:
                        wanted.append(control["AccessibleName"])
                    elif control.cls == "TLabel" and control.name not in read:
                        wanted.append(control["Caption"])
                    elif "Reads" in control.props:
                        wanted.append(control.text())
                # Chromium gives names with runs of spaces as one.
                squeeze = (lambda s: " ".join(s.split()))
                self.assertEqual([w for w in wanted if squeeze(w) not in
                                  {squeeze(n) for n in names}], [])
                step = Step(TESTED)
                p.click(*p.element_centre(step.name, dy=0.25))
                for message in step.told:
                    p.wait(lambda: any(squeeze(n) == squeeze(message) for _, n, _ in
                                       self.browser.accessible_nodes()),
                           f"{message!r} in the accessibility tree")


class NoWebAssemblyTest(BrowserTest):
    def test_a_browser_without_webassembly_is_told_what_is_needed(self):
        # A browser whose JavaScript has no WebAssembly: V8's own, as an older browser's
        # or one where it is turned off.
        self.browser.send("Page.addScriptToEvaluateOnNewDocument",
                          source="delete globalThis.WebAssembly;")
        self.browser.send("Page.navigate", url=self.site.url("vibrel.html"))
        self.browser.wait_for("typeof WebAssembly === 'undefined' && "
                              "document.getElementById('status').textContent.includes("
                              "'WebAssembly')")
        status = self.browser.evaluate("document.getElementById('status').textContent")
        self.assertTrue(status.startswith("Ce calculateur a besoin d’un navigateur"), status)


class ErrorTest(unittest.TestCase):
    def test_a_failing_handler_shows_its_error_and_the_window_goes_on(self):
        site = Site(PROBE)
        browser = Browser()
        self.addCleanup(site.stop)
        self.addCleanup(browser.close)
        p = Page(browser, site.url("error_probe.html"))
        box = next(e for e in p.elements() if e["tag"] == "INPUT")
        p.click(box["x"] + box["w"] / 2, box["y"] + box["h"] / 2)
        browser.key("ArrowDown")
        p.wait(lambda: p.shown("after") is not None, "the handler's end after ' ok'")
        browser.key("ArrowDown")
        p.wait(lambda: any(e["label"] == "Valeur refusee." and not e["hidden"]
                           for e in p.elements()), "the error box")
        self.assertTrue(browser.evaluate("document.getElementById('status').hidden"),
                        "the page shows the program as ended")
        p.wait(lambda: p.shown("before") is not None, "what the handler did before the error")
        browser.key("Enter")
        p.wait(lambda: not any(e["label"] == "Valeur refusee." and not e["hidden"]
                               for e in p.elements()), "the error box closed")
        p.click(box["x"] + box["w"] / 2, box["y"] + box["h"] / 2)
        browser.key("ArrowUp")
        p.wait(lambda: p.shown("after") is not None, "the window working after the error")


if __name__ == "__main__":
    SITE, PAGES, PROBE = (os.path.abspath(a) for a in sys.argv[1:4])
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:])
