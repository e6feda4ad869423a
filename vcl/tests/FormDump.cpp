// Prints what the form reader parsed from a description file, as JSON: each object's
// name, class and line, its properties in the order written with the kind of each value,
// and the objects inside it. The tests' Python reader of the same files (harness/form.py)
// is checked against it (harness/tests/test_form.py). A description the reader refuses
// prints the reader's message ("file:line: ...") and ends with status 1.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "FormDescription.h"
#include "vcl/FormError.h"

namespace {

using vcl::String;
using vcl::detail::ObjectDescription;
using vcl::detail::Property;
using vcl::detail::Value;

void Quoted(std::ostream& Out, const String& Text) {
  Out << '"';
  for (const char c : Text) {
    if (c == '"' || c == '\\') {
      Out << '\\' << c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      Out << escaped;
    } else {
      Out << c;  // UTF-8 passes through whole
    }
  }
  Out << '"';
}

void Print(std::ostream& Out, const Value& V) {
  switch (V.kind) {
    case Value::Kind::Integer:
      Out << "[\"integer\", " << V.integer << "]";
      break;
    case Value::Kind::Text:
    case Value::Kind::Name:
      Out << (V.kind == Value::Kind::Text ? "[\"text\", " : "[\"name\", ");
      Quoted(Out, V.text);
      Out << "]";
      break;
    case Value::Kind::List:
      Out << "[\"list\", [";
      for (std::size_t i = 0; i < V.list.size(); ++i) {
        if (i > 0) Out << ", ";
        Quoted(Out, V.list[i]);
      }
      Out << "]]";
      break;
  }
}

void Print(std::ostream& Out, const ObjectDescription& O) {
  Out << "{\"name\": ";
  Quoted(Out, O.name);
  Out << ", \"class\": ";
  Quoted(Out, O.className);
  Out << ", \"line\": " << O.line << ", \"properties\": [";
  for (std::size_t i = 0; i < O.properties.size(); ++i) {
    const Property& p = O.properties[i];
    Out << (i > 0 ? ", [" : "[");
    Quoted(Out, p.name);
    Out << ", [";
    for (std::size_t k = 0; k < p.values.size(); ++k) {
      if (k > 0) Out << ", ";
      Print(Out, p.values[k]);
    }
    Out << "]]";
  }
  Out << "], \"children\": [";
  for (std::size_t i = 0; i < O.children.size(); ++i) {
    if (i > 0) Out << ", ";
    Print(Out, O.children[i]);
  }
  Out << "]}";
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc != 2) {
    std::cerr << "usage: form_dump FILE.form\n";
    return 2;
  }
  std::ifstream in(Argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "form_dump: cannot read " << Argv[1] << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    Print(std::cout, vcl::detail::ParseFormDescription(text.str(), Argv[1]));
  } catch (const vcl::EFormError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  std::cout << "\n";
  return 0;
}
