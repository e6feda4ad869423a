"""A private D-Bus session bus with its own accessibility bus, for a test script that reads
the accessibility tree: it neither reads nor disturbs the desktop it is started from, and
two runs side by side keep apart."""

import os
import shutil
import subprocess
import tempfile
import warnings

from .processes import START_TIMEOUT, end_with_parent, stop, wait_until

# Set in the script's run inside the session: the session's own folder.
SESSION = "CALC_PRIVATE_SESSION"


def private_folder():
    """The folder of the session the script runs in, for its work files (None outside)."""
    return os.environ.get(SESSION)


def in_private_session(script, argv, body):
    """Runs body() in a private session and returns whether it succeeded.

    Called outside one, it runs script again with argv on a private session bus
    (dbus-run-session) with a runtime folder of its own, and returns whether that run
    ended with 0; in that run, it starts the accessibility bus, and returns what body()
    returns. Run with Debian's /usr/bin/python3, the Python that python3-pyatspi serves.
    """
    if private_folder() is None:
        # The accessibility bus puts its socket in the runtime directory: a private one
        # keeps two runs side by side, and the desktop's own bus, apart.
        private = tempfile.mkdtemp(prefix="calc-session-")
        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY")}
        env.update({SESSION: private}, XDG_RUNTIME_DIR=os.path.join(private, "runtime"),
                   XDG_CACHE_HOME=os.path.join(private, "cache"))
        os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
        try:
            return subprocess.call(["dbus-run-session", "--", "/usr/bin/python3",
                                    os.path.abspath(script)] + argv, env=env) == 0
        finally:
            shutil.rmtree(private, ignore_errors=True)
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=end_with_parent)
    try:
        # The accessibility bus is up when the launcher owns its name on the session bus;
        # asking the name itself earlier would have D-Bus start a second launcher.
        wait_until("the accessibility bus", lambda: "boolean true" in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.a11y.Bus"], capture_output=True, text=True).stdout, START_TIMEOUT)
        # pyatspi and the bindings under it warn about their own deprecated calls.
        warnings.filterwarnings("ignore", category=DeprecationWarning)
        warnings.filterwarnings("ignore", category=ImportWarning)
        return body()
    finally:
        stop(launcher)
