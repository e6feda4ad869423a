"""What the tests of the built programs share, and the screenshots with them: each
program as its form and its expectations describe it (facts, form), a private X server
(xserver) and the program's window on it (window, program), its pixels (pixels), its
accessibility tree (accessibility), the private D-Bus session the tests read that tree
in (session), a Wine prefix on the X server for the Windows programs (wine), and the
processes they start and the bounded waits for them (processes).

The end-to-end and Orca tests (e2e/), the Wine tests (windows/), the package's own test
(debian/tests/) and scripts/screenshots import it from the source tree; a command that
needs a private X server runs under `/usr/bin/python3 -m harness.xserver` from the
tree's top (scripts/bench, scripts/check-package).
"""
