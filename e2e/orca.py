#!/usr/bin/python3
"""Orca, Debian's screen reader, run headless beside a program under test.

    orca = Orca(display, workdir)   # starts it, and returns once it listens
    mark = orca.mark()
    ... keys pressed ...
    orca.wait_spoken("the result", lambda said: any("Ohms" in s for s in said), mark)
    orca.transcript_since(mark)     # the same, with INTERRUPTED where Orca cut itself short
    orca.stop()

It runs inside the tests' private session (its D-Bus session bus and accessibility bus,
see harness/session.py), on the test's X display, with a home, a data, a configuration
and a cache folder of its own and its desktop settings in memory: the
user's Orca settings are neither read nor changed, nor is the desktop's accessibility
switch, which Orca would otherwise turn on in the user's own desktop settings. It has no
speech server: the speech dispatcher it would talk to cannot be reached or started
(SPEECHD_ADDRESS names a socket nobody serves, SPEECHD_CMD a command that does not
exist), so Orca finds no synthesizer and goes on without one. What it would say it still
writes to its debug file, one "SPEECH OUTPUT: '...'" line per utterance: that file,
written line by line, is the record the tests read.

Orca refuses to start while another process of the same user is called "orca" (its
launcher asks pgrep), and renames its own process so. Here it is started through this
module's launcher, which runs Orca's own launcher without that check and without the
renaming: an Orca of the desktop, or of a test side by side, neither stops this one nor
is stopped by it. It is ended by the pid it was started with.

Works with Orca 43 (Debian 12) and Orca 48 (Debian 13).
"""

import os
import re
import signal
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.processes import read_log, read_text, spawn, stop, wait_until  # noqa: E402

ORCA = "/usr/bin/orca"
START_TIMEOUT = 60.0
SPEECH_TIMEOUT = 15.0

# One utterance in the debug file: the quoted text, then what Orca tells of the voice (a
# voice's name, its settings as a dictionary or a list of them), which Orca 43 writes
# right after the quote and Orca 48 after a space. The text may hold quotes itself: it
# ends at the quote that only the voice follows.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:voice=\S+?\s*)?(?:\[?\{.*\}\]?|None)?\s*$")
# What Orca writes when it stops speaking to present something new (Orca 43 and 48).
INTERRUPTION = "DEFAULT: Interrupting presentation"
INTERRUPTED = "<interrupted>"
# Orca is listening once it has presented the window it found focused and given the
# accessibility registry its main loop.
READY = ("ORCA: Starting registry", "ORCA: Starting Atspi main event loop")


def available():
    return os.access(ORCA, os.X_OK)


def repeats_spin_button_context():
    """Whether the installed Orca says a spin button's context twice when it reaches it:
    Orca 48's speech for a spin button adds the ancestors it has just said once more after
    the name (`... _generate_accessible_label_and_name(obj, **args) + result`)."""
    try:
        with open("/usr/lib/python3/dist-packages/orca/speech_generator.py") as f:
            source = f.read()
    except OSError:
        return False
    return re.search(r"_generate_accessible_label_and_name\(obj, \*\*args\) \+ result\b",
                     source) is not None


class Orca:
    """One Orca on a display, started at construction; stop() ends it."""

    def __init__(self, display, workdir, lang="fr_FR.UTF-8"):
        self.workdir = os.path.join(workdir, "orca")
        home = os.path.join(self.workdir, "home")
        for sub in ("", "data", "config", "cache", "prefs"):
            os.makedirs(os.path.join(home, sub), exist_ok=True)
        self.debug_path = os.path.join(self.workdir, "debug.out")
        self.log_path = os.path.join(self.workdir, "orca.log")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("LC_", "XDG_DATA", "XDG_CONFIG", "SPEECHD_"))
               and k not in ("LANGUAGE", "DISPLAY", "HOME", "XDG_CACHE_HOME")}
        env.update(DISPLAY=display, HOME=home, LANG=lang,
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"),
                   GSETTINGS_BACKEND="memory",
                   SPEECHD_ADDRESS="unix_socket:" + os.path.join(self.workdir, "no-speech.sock"),
                   SPEECHD_CMD=os.path.join(self.workdir, "no-speech-dispatcher"),
                   NO_AT_BRIDGE="1")
        self.proc = spawn(["/usr/bin/python3", os.path.abspath(__file__), "--launch",
                           self.debug_path, os.path.join(home, "prefs")], self.log_path, env)
        wait_until("Orca to listen", self._ready, START_TIMEOUT)

    def _ready(self):
        if self.proc.poll() is not None:
            raise AssertionError(f"Orca ended at start ({self.proc.returncode}): "
                                 + read_log(self.log_path) + "\n" + self.debug_tail())
        log = self.debug_log()
        return any(line in log for line in READY)

    def debug_log(self):
        return read_text(self.debug_path)

    def debug_tail(self, lines=40):
        return "\n".join(self.debug_log().splitlines()[-lines:])

    def transcript(self):
        """Everything Orca said since it started, in order, with INTERRUPTED where it cut
        short what it was saying (on a key press, a new focus): an utterance that follows
        another with no INTERRUPTED between them was queued after it."""
        said = []
        for line in self.debug_log().splitlines():
            m = UTTERANCE.search(line)
            if m:
                said.append(m.group(1))
            elif INTERRUPTION in line and said[-1:] != [INTERRUPTED]:
                said.append(INTERRUPTED)
        return said

    def utterances(self):
        """Everything Orca said since it started, in order."""
        return [s for s in self.transcript() if s is not INTERRUPTED]

    def mark(self):
        """A place in what Orca said, for spoken_since and transcript_since."""
        return len(self.utterances())

    def spoken_since(self, mark):
        return self.utterances()[mark:]

    def transcript_since(self, mark):
        """The transcript from the utterance at mark on (INTERRUPTED included)."""
        said, seen = self.transcript(), 0
        for i, s in enumerate(said):
            if seen == mark:
                return said[i:]
            seen += s is not INTERRUPTED
        return []

    def wait_spoken(self, what, holds, mark=0, timeout=SPEECH_TIMEOUT):
        """What Orca said since mark, once holds(said) is true; fails after timeout."""
        try:
            return wait_until(what, lambda: holds(self.spoken_since(mark))
                              and self.spoken_since(mark), timeout)
        except AssertionError as e:
            raise AssertionError(f"{e}; Orca said {self.spoken_since(mark)}") from None

    def stop(self):
        """Ends Orca by its pid: a termination request first, as a session's end does."""
        stop(self.proc)


def launch(debug_path, prefs_dir):
    """In the child: Orca's own launcher, with its debug file written line by line, and
    neither the look for another Orca nor the renaming of this process."""
    sys.argv = [ORCA, "--user-prefs", prefs_dir]
    # This file's folder would give this module for Orca's own package of the same name.
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path[:] = [p for p in sys.path if os.path.abspath(p or ".") != here]
    with open(ORCA) as f:
        code = compile(f.read(), ORCA, "exec")
    launcher = {"__name__": "orca_launcher", "__file__": ORCA}
    exec(code, launcher)
    from orca import debug
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_path, "w", buffering=1)
    if "otherOrcas" not in launcher or "main" not in launcher:
        sys.exit(f"{ORCA} is not the launcher of Orca 43 to 48 that this module knows")
    # Orca turns the desktop's accessibility on at start (org.a11y.Status.IsEnabled),
    # which the accessibility bus keeps in the user's own desktop settings; the programs
    # under test have theirs on already (QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
    from orca import settings_manager
    for name in ("setAccessibility", "set_accessibility"):  # Orca 43, Orca 48
        if hasattr(settings_manager.SettingsManager, name):
            setattr(settings_manager.SettingsManager, name, lambda manager, enable: None)
    launcher["otherOrcas"] = lambda: []
    launcher["setProcessName"] = lambda name: False
    # A termination request ends Orca through the handler it installs. Python runs a
    # handler only when it next runs code, and Orca waits in the accessibility library's
    # main loop, for seconds when nothing happens: the signal also writes to a pipe that
    # the loop watches, which wakes it at once.
    from gi.repository import GLib
    woken, wake = os.pipe2(os.O_NONBLOCK | os.O_CLOEXEC)
    signal.set_wakeup_fd(wake)
    GLib.io_add_watch(woken, GLib.PRIORITY_HIGH, GLib.IOCondition.IN,
                      lambda fd, condition: bool(os.read(fd, 64)) or True)
    return launcher["main"]()


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--launch":
        sys.exit(launch(sys.argv[2], sys.argv[3]))
    sys.exit("usage: orca.py --launch DEBUG-FILE PREFS-DIR (the tests' Orca launcher)")
