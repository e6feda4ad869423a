"""A private X server (Xvfb) on a free display, with the openbox window manager if asked.

Every part of the project that needs a real X server starts it here: the tests and the
screenshots (as a module, one server per test or program), the benchmarks and the
package checks (as a command, from the tree's top):

    /usr/bin/python3 -m harness.xserver [--wm] [--screen 1280x1024x24] [--] COMMAND [ARG...]

runs COMMAND with DISPLAY set to the new server and returns its exit status; the
server and the window manager end with it. The display number is the server's own
choice (Xvfb -displayfd takes the first free one and tells which), so two runs side
by side, or a desktop already on :0, never clash.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from .processes import START_TIMEOUT, read_log, spawn, stop, wait_until

DEFAULT_SCREEN = (1280, 1024, 24)


class XServer:
    """One Xvfb on a display of its own choosing, and openbox on it when wm is true.

    start() returns once clients can connect (and the window manager manages windows);
    display is then ":N", xvfb and wm the processes, to end or kill as a test needs.
    """

    def __init__(self, workdir, screen=DEFAULT_SCREEN, wm=True):
        self.workdir = workdir
        self.screen = screen
        self.want_wm = wm
        self.xvfb = None
        self.wm = None
        self.display = None

    def start(self):
        # On a busy machine a fresh server and window manager now and then never come up
        # together; a new pair started in their place does.
        attempts = 3
        for attempt in range(1, attempts + 1):
            try:
                self._start_xvfb()
                if self.want_wm:
                    self._start_openbox()
                return self
            except AssertionError:
                self.stop()
                if attempt == attempts:
                    raise
        return self

    def _start_xvfb(self):
        # Xvfb writes the number of the display it took to this pipe once it accepts
        # clients; it closes the pipe without a number when it cannot start.
        ready, told = os.pipe()
        log_path = os.path.join(self.workdir, "xvfb.log")
        try:
            try:
                self.xvfb = spawn(["Xvfb", "-displayfd", str(told), "-screen", "0",
                                   "%dx%dx%d" % self.screen, "-nolisten", "tcp"],
                                  log_path, pass_fds=(told,))
            except OSError as e:
                raise AssertionError(f"cannot start Xvfb: {e.strerror}") from None
            os.close(told)
            told = None
            number = b""
            deadline = time.monotonic() + START_TIMEOUT
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([ready], [], [], left)[0]:
                    raise AssertionError("timed out waiting for Xvfb: " + read_log(log_path))
                chunk = os.read(ready, 16)
                if not chunk:
                    raise AssertionError("Xvfb did not start: " + read_log(log_path))
                number += chunk
            self.display = ":" + number.decode().strip()
        finally:
            os.close(ready)
            if told is not None:
                os.close(told)

    def _start_openbox(self):
        # Its configuration and its log in the server's folder, not the user's.
        env = dict(os.environ, DISPLAY=self.display,
                   XDG_CONFIG_HOME=os.path.join(self.workdir, "config"),
                   XDG_CACHE_HOME=os.path.join(self.workdir, "cache"))
        log_path = os.path.join(self.workdir, "openbox.log")
        try:
            self.wm = spawn(["openbox", "--sm-disable"], log_path, env)
        except OSError as e:
            raise AssertionError(f"cannot start openbox: {e.strerror}") from None

        def managing():
            if self.wm.poll() is not None:
                return False
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                 capture_output=True, text=True, check=True).stdout
            return "window id" in out

        try:
            wait_until("openbox", managing, START_TIMEOUT / 3)
        except AssertionError as e:
            said = read_log(log_path)
            raise AssertionError("%s on %s: %s" % (e, self.display, said or "it said nothing"))

    def stop(self):
        stop(self.wm)
        stop(self.xvfb)
        self.wm = self.xvfb = None


def main(argv):
    import argparse
    parser = argparse.ArgumentParser(
        description="Runs a command on a private Xvfb that picks a free display.")
    parser.add_argument("--wm", action="store_true", help="start openbox on it too")
    parser.add_argument("--screen", default="%dx%dx%d" % DEFAULT_SCREEN,
                        help="WIDTHxHEIGHTxDEPTH (default %(default)s)")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command given")
    screen = tuple(int(v) for v in args.screen.split("x"))

    # A termination request ends the command and the servers on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    workdir = tempfile.mkdtemp(prefix="xserver-")
    server = XServer(workdir, screen, args.wm)
    child = None
    try:
        try:
            server.start()
        except AssertionError as e:
            print(f"xserver: {e}", file=sys.stderr)
            return 1
        try:
            child = subprocess.Popen(command, env=dict(os.environ, DISPLAY=server.display))
        except OSError as e:
            print(f"xserver: cannot run {command[0]}: {e.strerror}", file=sys.stderr)
            return 127
        return child.wait()
    except KeyboardInterrupt:
        return 128 + signal.SIGINT
    finally:
        stop(child)
        server.stop()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
