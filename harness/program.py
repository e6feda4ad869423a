"""A built program started on an X display under French settings, with its output in a
log file, and its window once the window manager has framed it."""

import os
import subprocess

from .processes import START_TIMEOUT, end_with_parent, read_text, spawn, stop, wait_until
from .window import Window

# For a program built with the sanitizers: leaks inside system libraries are not the
# program's, and what a sanitizer reports shows in the output; the table of suppressions
# used is not printed, so that the program's output stays its own.
LSAN_OPTIONS = "print_suppressions=0:suppressions=" + os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


def program_environment():
    """The environment the program runs in: French settings, X11, no display yet."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANGUAGE", "QT_QPA_PLATFORM", "DISPLAY")}
    env.update(LANG="fr_FR.UTF-8", QT_QPA_PLATFORM="xcb", LSAN_OPTIONS=LSAN_OPTIONS)
    return env


def without_stderr():
    """In the child: ends with the parent, and starts with no standard error at all, as
    `program 2>&-` does in a shell (DEVNULL would be an open descriptor)."""
    end_with_parent()
    os.close(2)


class Program:
    """A program (facts.Facts, and the path of its binary) started on a display, with its
    accessibility on, its standard error closed if asked; window is its framed window."""

    def __init__(self, facts, path, display, workdir, display_by_option=False, scale=None,
                 env_changes=None, stderr_closed=False):
        env = program_environment()
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for name, value in (env_changes or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        if scale is not None:
            env.update(QT_SCALE_FACTOR=str(scale))
        args = [path]
        if display_by_option:
            args += ["-display", display]  # Qt's own option, in place of the variable
        else:
            env.update(DISPLAY=display)
        self.log_path = os.path.join(workdir, "program.log")
        if stderr_closed:
            with open(self.log_path, "w") as log:
                self.proc = subprocess.Popen(args, env=env, stdout=log, stdin=subprocess.DEVNULL,
                                             preexec_fn=without_stderr)
        else:
            self.proc = spawn(args, self.log_path, env)

        def framed():
            if self.proc.poll() is not None:
                raise AssertionError("the program ended at start: " + self.log())
            return Window.find(display, facts.title, self.proc.pid)
        self.window = wait_until("the program's window", framed, START_TIMEOUT)

    def log(self):
        """Everything the program wrote, as it wrote it."""
        return read_text(self.log_path)

    def stop(self):
        stop(self.proc)
