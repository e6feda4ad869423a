"""The reader of the programs' window descriptions (vibrel/Unit1.form, zelor/Unit1.form).

    form = read_form("vibrel/Unit1.form")
    form["Caption"]                  # a property of the window
    form.find("RES2").rect           # a control's place in its parent's client area
    form.find("Bevel2").text()       # what it shows at start

A description is one object, `object Name: TClass` ... `end`, holding properties and
the objects inside it. A property is `Name = value` on one line, several to a line
allowed; its value is one or more integers, names and quoted strings ('' for a quote in
one), or a list of strings in parentheses, which may span lines. `//` starts a comment.
It reads what the class library's reader reads (vcl/src/FormReader.cpp), as a test
checks on both forms (harness/tests/test_form.py): a name's value is a Name, a string's
a str.
"""

import re

TOKEN = re.compile(r"""[ \t\r]+|//[^\n]*              # blanks and comments, skipped
                       |(?P<newline>\n)
                       |'(?P<text>(?:[^'\n]|'')*)'
                       |(?P<integer>-?[0-9]+)
                       |(?P<name>[A-Za-z_][A-Za-z0-9_.]*)
                       |(?P<symbol>[=:()])""", re.X)


# The longest integer a description may hold, in characters, its minus sign included.
INTEGER_LENGTH = 10


class Name(str):
    """A value written as a name (bsRaised, Label4), not as a quoted string."""


class FormObject:
    """One object of a description: the window or a control, with its properties (a value,
    or a tuple of the values given one after the other) and the objects inside it."""

    def __init__(self, name, cls, parent, line):
        self.name, self.cls, self.parent, self.line = name, cls, parent, line
        self.props, self.children = {}, []

    def __getitem__(self, prop):
        return self.props[prop]

    def get(self, prop, default=None):
        return self.props.get(prop, default)

    def values(self, prop):
        """A property's values as a tuple, however many it has; none if it is not set."""
        value = self.props.get(prop, ())
        return value if isinstance(value, tuple) else (value,)

    def ancestor(self, cls):
        """The nearest object of class cls that holds this one, or None."""
        on = self.parent
        while on is not None and on.cls != cls:
            on = on.parent
        return on

    def all(self, cls=None):
        """Every object inside this one, at any depth, in the order written; of a class
        if asked."""
        for child in self.children:
            if cls is None or child.cls == cls:
                yield child
            yield from child.all(cls)

    def find(self, name):
        found = [o for o in self.all() if o.name == name]
        if len(found) != 1:
            raise KeyError(f"{len(found)} objects named {name!r} in {self.name}")
        return found[0]

    def root(self):
        return self if self.parent is None else self.parent.root()

    @property
    def at(self):
        return self["Left"], self["Top"]

    @property
    def rect(self):
        return self["Left"], self["Top"], self["Width"], self["Height"]

    def text(self):
        """What the control shows at start: a label's caption, a selector's text, or the
        captions of the labels a frame reads, as one text (each caption of more than one
        character set off from the one before by a space)."""
        if "Reads" not in self.props:
            return self.get("Caption", self.get("Text"))
        text = ""
        for name in self.values("Reads"):
            caption = self.root().find(name)["Caption"]
            text += (" " if text and len(caption) > 1 else "") + caption
        return text

    def __repr__(self):
        return f"{self.name}: {self.cls}"


class Reader:
    def __init__(self, text, path):
        self.path, self.tokens, line = path, [], 1
        at = 0
        while at < len(text):
            m = TOKEN.match(text, at)
            if m is None:
                self.fail(line, "unterminated string" if text[at] == "'"
                          else f"unexpected character {text[at]!r}")
            kind = m.lastgroup
            if kind == "text":
                self.tokens.append((kind, m["text"].replace("''", "'"), line))
            elif kind == "integer":
                if len(m["integer"]) > INTEGER_LENGTH:
                    self.fail(line, f"number out of range {m['integer']}")
                self.tokens.append((kind, int(m["integer"]), line))
            elif kind == "name":
                self.tokens.append((kind, Name(m["name"]), line))
            elif kind is not None:
                self.tokens.append((kind, m[kind], line))
            line += kind == "newline"
            at = m.end()
        self.tokens.append(("end of file", None, line))
        self.pos = 0

    def fail(self, line, why):
        raise ValueError(f"{self.path}:{line}: {why}")

    def peek(self, ahead=0):
        return self.tokens[min(self.pos + ahead, len(self.tokens) - 1)]

    def next(self):
        token = self.peek()
        self.pos += 1
        return token

    def expect(self, kind, value=None):
        token = self.next()
        if token[0] != kind or value is not None and token[1] != value:
            self.fail(token[2], f"expected {value or kind}, found {token[1]!r}")
        return token[1]

    def skip_lines(self):
        while self.peek()[0] == "newline":
            self.pos += 1

    def starts_property(self):
        return self.peek()[0] == "name" and self.peek(1)[:2] == ("symbol", "=")

    def read_object(self, parent=None):
        line = self.peek()[2]
        self.expect("name", "object")
        name = self.expect("name")
        self.expect("symbol", ":")
        obj = FormObject(name, self.expect("name"), parent, line)
        while True:
            self.skip_lines()
            kind, value, line = self.peek()
            if (kind, value) == ("name", "end"):
                self.pos += 1
                return obj
            if (kind, value) == ("name", "object"):
                obj.children.append(self.read_object(obj))
                continue
            if kind == "end of file":
                self.fail(line, f"no end of {name}")
            while self.peek()[0] not in ("newline", "end of file"):
                self.read_property(obj)

    def read_property(self, obj):
        line = self.peek()[2]
        if not self.starts_property():
            self.fail(line, "expected a property 'Name = value'")
        prop = self.next()[1]
        self.next()
        values = []
        while not self.starts_property() and self.peek()[0] not in ("newline", "end of file"):
            kind, value, line = self.next()
            if (kind, value) == ("symbol", "("):
                value = []
                self.skip_lines()
                while self.peek()[:2] != ("symbol", ")"):
                    value.append(self.expect("text"))
                    self.skip_lines()
                self.pos += 1
            elif kind == "symbol":
                self.fail(line, f"unexpected {value!r} in {prop}")
            values.append(value)
        if not values:
            self.fail(line, f"no value for {prop}")
        obj.props[prop] = values[0] if len(values) == 1 else tuple(values)


def read_form(path):
    """The window that a description file describes, with every object inside it."""
    # Read as written: a carriage return is a blank, or a character of a string.
    with open(path, encoding="utf-8", newline="") as f:
        reader = Reader(f.read(), path)
    reader.skip_lines()
    form = reader.read_object()
    reader.skip_lines()
    if reader.peek()[0] != "end of file":
        reader.fail(reader.peek()[2], "text after the window's end")
    return form
