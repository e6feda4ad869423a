#!/usr/bin/python3
"""A Windows program read as a Windows screen reader reads it, through UI Automation, under
Wine 10 on a private Xvfb.

    windows/test_wine_uia.py PROGRAM PROGRAM.exe uia_probe.exe WORKDIR

starts PROGRAM.exe in a fresh Wine prefix (as test_wine_window.py does) and beside it a UI
Automation client of the tests (tests/UiaProbe.cpp), which answers what it reads. On
every page each control must show with its control type and the name that its form
gives it (vibrel/Unit1.form, zelor/Unit1.form); then keys pressed as a user does (xdotool)
must move the focus as the README's keyboard paragraph says, and each step of a task must
raise one notification for each text a screen reader is told (the digit row's new value,
the list's new item, then each changed result as "prompt : text", as Orca hears it): the
tasks of the program's expectations ([uia] in PROGRAM/Expectations.toml).
Wine 10's UiaRaiseNotificationEvent delivers nothing to a client: its calls are read from
Wine's own report of them (WINEDEBUG=fixme+uiautomation), where each one's text shows;
what the client receives is checked too, where Wine delivers it.
"""

import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from harness.facts import PROGRAMS, Facts  # noqa: E402
from harness.processes import CHANGE_TIMEOUT, wait_until  # noqa: E402
from harness.wine import EXIT_TIMEOUT, Failure, check, wine_on_display, wine_window  # noqa: E402

# UI Automation's control types, by the class of the form's control that shows as one.
WINDOW, GROUP, IMAGE, TEXT, COMBO, EDIT, SPINNER, TAB, TAB_ITEM, PANE = (
    50032, 50026, 50006, 50020, 50003, 50004, 50016, 50018, 50019, 50033)
TYPES = {"TLabel": TEXT, "TComboBox": COMBO, "TUpDown": SPINNER, "TImage": IMAGE}

# Wine's report of a call of UiaRaiseNotificationEvent: its provider, kind, processing,
# text and activity, the text as Wine writes a wide string (\\xxxx for a character past
# ASCII).
RAISED = re.compile(r'fixme:uiautomation:UiaRaiseNotificationEvent \(\w+, (\d+), (\d+), '
                    r'L"((?:[^"\\]|\\.)*)", L""\): stub')
ESCAPE = re.compile(r"\\([0-9a-fA-F]{4})|\\(.)")
NOTIFICATION_KIND_OTHER, NOTIFICATION_PROCESSING_ALL = 4, 2


def unescaped(text):
    plain = {"n": "\n", "r": "\r", "t": "\t"}
    return ESCAPE.sub(lambda m: chr(int(m[1], 16)) if m[1] else plain.get(m[2], m[2]), text)


class Probe:
    """The UI Automation client of the tests, asked one command at a time."""

    def __init__(self, wine, exe, title):
        self.proc = subprocess.Popen(["wine", exe, title], env=wine.env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, encoding="utf-8")

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        answer = []
        for line in self.proc.stdout:
            if line.strip() == "end":
                return answer
            answer.append(json.loads(line))
        raise Failure(f"the UI Automation client ended on {command!r}")

    def quit(self):
        self.proc.stdin.write("quit\n")
        self.proc.stdin.flush()
        check(self.proc.wait(EXIT_TIMEOUT) == 0, "the UI Automation client failed")


class Raised:
    """The notifications that the program raised, as Wine reports them in its log."""

    def __init__(self, log_path):
        self.log_path = log_path
        self.seen = 0

    def all(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            calls = RAISED.findall(f.read())
        for kind, processing, _ in calls:
            check((int(kind), int(processing)) == (NOTIFICATION_KIND_OTHER,
                                                   NOTIFICATION_PROCESSING_ALL),
                  f"a notification of kind {kind}, processing {processing}")
        return [unescaped(text) for _, _, text in calls]

    def new(self, count):
        """The next count notifications, once raised, and any more raised by then."""
        def unseen():
            return self.all()[self.seen:]

        def enough():
            got = unseen()
            return got if len(got) >= count else None

        got = wait_until(f"{count} notifications", enough, CHANGE_TIMEOUT) if count else unseen()
        self.seen += len(got)
        return got


def expected_tree(form, page):
    """The (control type, name) of what a screen reader finds in the window with page
    shown, as the form describes it; None for a frame's name, which it may not have."""
    read = {name for c in form.all() for name in c.values("Reads")}
    pages = list(form.all("TTabSheet"))
    want = []
    for c in form.all():
        on = c if c.cls == "TTabSheet" else c.ancestor("TTabSheet")
        if (on is not None and on is not page) or c.name in read:
            continue
        if c.cls == "TPageControl":
            # Its client holds the tab row and the page shown.
            want += [(GROUP, None), (TAB, c["AccessibleName"])]
            want += [(TAB_ITEM, p["Caption"]) for p in pages]
        elif c.cls == "TTabSheet":
            want.append((PANE, c["Caption"]))
        elif c.cls == "TBevel":
            want.append((TEXT, c.text()) if "Reads" in c.props else (GROUP, None))
        else:
            want.append((TYPES[c.cls], c.get("AccessibleName", c.text())))
    return sorted(want, key=repr)


def found_tree(elements, form):
    """What the client found under the window: the controls of the form, with the
    fields of the lists and the page control's client, which the form does not name."""
    check(elements[0]["type"] == WINDOW and elements[0]["name"] == form["Caption"],
          f"the tree's root is {elements[0]}")
    return sorted(((e["type"], None if e["type"] == GROUP else e["name"])
                   for e in elements[1:] if e["type"] != EDIT), key=repr)


def check_pages(probe, window, facts):
    """Each page's tree, from the start page on, then the next ones shown in turn by
    Ctrl+Tab, which comes back to the start page at the end."""
    form, pages = facts.form, facts.pages
    start = pages.index(facts.start_page)
    for turn in range(len(pages) + 1):
        page = pages[(start + turn) % len(pages)]
        if turn:
            window.xdotool("key", "--clearmodifiers", "ctrl+Tab")
        want = expected_tree(form, page)
        last = []

        def shown():
            last[:] = [found_tree(probe.ask("tree"), form)]
            return last[0] == want
        try:
            wait_until(f"the page {page['Caption']!r}", shown, CHANGE_TIMEOUT)
        except AssertionError:
            missing = [e for e in want if e not in last[0]]
            extra = [e for e in last[0] if e not in want]
            raise Failure(f"on the page {page['Caption']!r}: missing {missing}, "
                          f"unexpected {extra}") from None


def run_tasks(tasks, probe, window, raised):
    # The focus where the client last saw it move; a key that moves none leaves it.
    moves = probe.ask("focus")
    raised.new(0)
    for keys, focused, told in tasks:
        step = f"after {' '.join(keys)}"
        for key in keys:
            window.xdotool("key", "--clearmodifiers", key)

        def arrived():
            moves.extend(probe.ask("focus"))
            return moves and moves[-1]["name"] == focused
        try:
            wait_until(f"the focus on {focused!r}", arrived, CHANGE_TIMEOUT)
        except AssertionError:
            raise Failure(f"{step}: the focus moved to {[m['name'] for m in moves[-3:]]}, "
                          f"not to {focused!r}") from None
        got = raised.new(len(told))
        check(got == told, f"{step}: notifications {got}, wanted {told}")
    # Where Wine delivers notifications to a client, it gets the same.
    answer = probe.ask("notifications")
    if answer[0]["listening"]:
        everything = [t for keys, focused, told in tasks for t in told]
        check(answer[1:] == everything, f"the client received {answer[1:]}")
    return answer[0]["listening"]


def scenario(program, exe, probe_exe, workdir):
    facts = Facts(program)
    with wine_on_display(workdir) as (server, wine, started):
        log_path = os.path.join(workdir, "program.log")
        with open(log_path, "w") as log:
            # Wine reports every notification raised as the call of a stub.
            proc = wine.start(exe, log, WINEDEBUG="-all,fixme+uiautomation")
            started.append(proc)
            window = wine_window(server.display, facts.title)
            probe = Probe(wine, probe_exe, facts.title)
            started.append(probe.proc)
            check_pages(probe, window, facts)
            raised = Raised(log_path)
            check(raised.all() == [], f"notifications at start: {raised.all()}")
            listening = run_tasks(facts.expected["uia"]["tasks"], probe, window, raised)
            probe.quit()
            window.run("wmctrl", "-i", "-c", window.id)
            check(proc.wait(EXIT_TIMEOUT) == 0, "the program did not end with status 0")
            return listening


def main(argv):
    if len(argv) != 5 or argv[1] not in PROGRAMS:
        print(f"usage: {argv[0]} vibrel|zelor PROGRAM.exe uia_probe.exe WORKDIR", file=sys.stderr)
        return 2
    program, exe, probe, workdir = argv[1], *(os.path.abspath(a) for a in argv[2:])
    os.makedirs(workdir, exist_ok=True)
    try:
        listening = scenario(program, exe, probe, workdir)
    except (Failure, AssertionError) as e:
        print(f"{program} through UI Automation: {e}", file=sys.stderr)
        return 1
    print(f"{program} through UI Automation: every name and control type, the focus by keys, "
          f"each result raised once (read from Wine's report"
          f"{', and as the client received it' if listening else ''})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
