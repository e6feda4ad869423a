"""Processes that the tests start and end, and the bounded waits for what they bring."""

import ctypes
import os
import signal
import subprocess
import time

POLL = 0.1
# Bounded waits, none of them a measurement: for something to start, and for a change to
# show.
START_TIMEOUT = 30.0
CHANGE_TIMEOUT = 10.0
# And for a program to end once asked to.
EXIT_TIMEOUT = 10.0


def wait_until(what, probe, timeout):
    """Calls probe until it returns something true, and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            value = probe()
        except Exception as e:  # something that is still coming up
            value, last = None, e
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}" + (f" ({last})" if last else ""))
        time.sleep(POLL)


def wait_for_exit(proc, what, timeout=EXIT_TIMEOUT):
    """The exit status of proc once it has ended; fails after timeout."""
    return wait_until(what, lambda: proc.poll() is not None and ("ended", proc.returncode),
                      timeout)[1]


def end_with_parent():
    """Asks the kernel to end the calling child when its parent ends, however it ends."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def spawn(args, log_path, env=None, pass_fds=()):
    """Starts a process with its output in a log file."""
    with open(log_path, "w") as log:
        return subprocess.Popen(args, env=env, stdout=log, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, pass_fds=pass_fds,
                                preexec_fn=end_with_parent)


def stop(proc):
    """Ends a process started here, and reaps it."""
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def read_text(path):
    """A file's whole text as it was written, or nothing while there is no such file."""
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def read_log(path):
    """What a process wrote to its log, for a message."""
    return read_text(path).strip()


def run(*args, display=None):
    """The output of a command, on display when given; fails when the command does."""
    env = dict(os.environ)
    if display is not None:
        env["DISPLAY"] = display
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout


def how_it_ended(code):
    return f"killed by {signal.Signals(-code).name}" if code < 0 else f"exit code {code}"
