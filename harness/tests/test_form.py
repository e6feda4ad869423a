#!/usr/bin/python3
"""The tests' reader of the window descriptions (harness/form.py) against the class
library's own (vcl/src/FormReader.cpp), through a tool that prints what the latter
parsed (vcl/tests/FormDump.cpp):

    harness/tests/test_form.py form_dump [unittest options]

Both must read both programs' forms alike, object by object and value by value, its kind
included; and a table of small descriptions, each of one turn of the syntax, alike, or
refuse it on the same line.
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, ROOT)
from harness.facts import PROGRAMS  # noqa: E402
from harness.form import Name, read_form  # noqa: E402

DUMP = None  # the tool, from the command line

# Descriptions both readers read alike.
READ = {
    "comments and blank lines": "// a form\n\nobject A: T // its class\n  P = 1 // one\n\nend\n",
    "several properties on a line":
        "object A: T\n  Left = 1  Top = -2  Font = 13 bold clBlack\nend\n",
    "doubled quotes": "object A: T\n  P = 'it''s'  Q = ''  R = ''''\nend\n",
    "a list over lines": "object A: T\n  Items = ('a'\n    'b'\n\n    'c')  N = x\nend\n",
    "objects inside objects": "object A: T\n  object B: U\n    object C: V\n    end\n  end\n"
                              "  object D: U P = 1\n  end\nend\n",
    "names with dots and underscores": "object A: T\n  P = a.b_c _d  X.Y = 1\nend\n",
    "an integer and a name run together": "object A: T\n  P = 12abc\nend\n",
    "a property given twice": "object A: T\n  P = 1\n  P = 2\nend\n",
    "the longest integers": "object A: T\n  P = 1234567890  Q = -123456789\nend\n",
    "words of the syntax as values": "object A: T\n  P = end object\nend\n",
    "a carriage return in a string and as a blank": "object A: T\r\n  P = 'é\r' \r\nend\n",
}

# Descriptions both refuse, and the line they refuse them on.
REFUSED = {
    "an integer too long": ("object A: T\n  P = 12345678901\nend\n", 2),
    "a negative integer too long": ("object A: T\n  P = -1234567890\nend\n", 2),
    "an unterminated string": ("object A: T\n  P = 'abc\nend\n", 2),
    "a letter outside ASCII in a name": ("object A: T\n  P = é\nend\n", 2),
    "a digit outside ASCII": ("object A: T\n  P = \u0663\nend\n", 2),
    "a minus sign alone": ("object A: T\n  P = - 1\nend\n", 2),
    "no end": ("object A: T\n  P = 1\n", 3),
    "text after the end": ("object A: T\nend\nx\n", 3),
    "no value": ("object A: T\n  P =\nend\n", 2),
    "no colon": ("object A T\nend\n", 1),
    "a symbol as a value": ("object A: T\n  P = 1 :\nend\n", 2),
    "a name in a list": ("object A: T\n  P = ('a' b)\nend\n", 2),
    "a list never closed": ("object A: T\n  P = ('a'\n", 3),
    "a property without a name": ("object A: T\n  = 1\nend\n", 2),
    "no object": ("P = 1\n", 1),
    "nothing": ("", 1),
}


def value(v):
    """A value of the Python reader as the tool prints one: its kind and what it holds."""
    if isinstance(v, Name):
        return ["name", str(v)]
    if isinstance(v, str):
        return ["text", v]
    if isinstance(v, list):
        return ["list", v]
    return ["integer", v]


def python_tree(obj):
    return {"name": obj.name, "class": obj.cls, "line": obj.line,
            "properties": {name: [value(v) for v in obj.values(name)] for name in obj.props},
            "children": [python_tree(c) for c in obj.children]}


def cpp_tree(printed):
    """The tool's tree, each object's properties as the form applies them: a property
    given twice has its last value."""
    return dict(printed, properties=dict((name, values) for name, values in printed["properties"]),
                children=[cpp_tree(c) for c in printed["children"]])


def read_both(path):
    """Each reader's tree of a file, or the line it refuses it on."""
    try:
        python = python_tree(read_form(path))
    except ValueError as e:
        python = refused_on(path, str(e))
    # The tool's message names a refused byte as it is, which may be half a character.
    done = subprocess.run([DUMP, path], capture_output=True, text=True, errors="replace")
    cpp = cpp_tree(json.loads(done.stdout)) if done.returncode == 0 \
        else refused_on(path, done.stderr)
    return python, cpp


def refused_on(path, message):
    m = re.match(re.escape(path) + r":([0-9]+):", message)
    if m is None:
        raise AssertionError(f"a refusal without its line: {message!r}")
    return int(m[1])


class FormReaderTest(unittest.TestCase):
    def test_both_forms_are_read_alike(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                python, cpp = read_both(os.path.join(ROOT, program, "Unit1.form"))
                self.assertIsInstance(cpp, dict, f"the class library refuses {program}'s form")
                self.assertEqual(python, cpp)

    def test_each_turn_of_the_syntax_is_read_alike(self):
        for case, text in READ.items():
            with self.subTest(case=case):
                python, cpp = read_both(self.written(text))
                self.assertIsInstance(cpp, dict, "the class library refuses it")
                self.assertEqual(python, cpp)

    def test_what_one_refuses_the_other_refuses_on_the_same_line(self):
        for case, (text, line) in REFUSED.items():
            with self.subTest(case=case):
                self.assertEqual(read_both(self.written(text)), (line, line))

    def written(self, text):
        folder = tempfile.mkdtemp(prefix="form-")
        self.addCleanup(lambda: [os.remove(os.path.join(folder, "Test.form")), os.rmdir(folder)])
        path = os.path.join(folder, "Test.form")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: harness/tests/test_form.py FORM_DUMP [unittest options]")
    DUMP = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])
