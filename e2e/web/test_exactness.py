"""The web page's calculations are the Linux program's to the last digit: for a slice of
the windows' inputs (every up-down at a position of its range, every list at one of its
items, drawn with fixed seeds), the texts that the WebAssembly build computes under node
equal the native build's.

    e2e/web/test_exactness.py NATIVE_BUILD WASM_BUILD [unittest options]

Both builds hold PROGRAM/tests/PROGRAM_shown_results (the WebAssembly one as .js)."""

import os
import random
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", ".."))
from harness.facts import PROGRAMS, Facts  # noqa: E402

NATIVE = WASM = None
INPUTS = int(os.environ.get("CALC_WEB_EXACT_INPUTS", "60"))


def inputs(form, rng):
    """One input of every up-down and list of the window."""
    args = []
    for c in form.all():
        if c.cls == "TUpDown":
            args.append(f"{c.name}={rng.randint(c['Min'], c['Max'])}")
        elif c.cls == "TComboBox":
            args.append(f"{c.name}={rng.choice(c['Items'])}")
    return args


class ExactnessTest(unittest.TestCase):
    def test_the_webassembly_texts_are_the_native_ones(self):
        for program in PROGRAMS:
            form = Facts(program).form
            native = os.path.join(NATIVE, program, "tests", f"{program}_shown_results")
            wasm = os.path.join(WASM, program, "tests", f"{program}_shown_results.js")
            rng = random.Random(f"{program}-1")
            for i in range(INPUTS):
                args = inputs(form, rng)
                want = subprocess.run([native] + args, capture_output=True, text=True)
                got = subprocess.run(["node", wasm] + args, capture_output=True, text=True)
                with self.subTest(program=program, input=i):
                    self.assertEqual(want.returncode, 0, want.stderr)
                    self.assertEqual((got.returncode, got.stdout), (0, want.stdout),
                                     f"{' '.join(args)}\n{got.stderr}")


if __name__ == "__main__":
    NATIVE, WASM = (os.path.abspath(a) for a in sys.argv[1:3])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
