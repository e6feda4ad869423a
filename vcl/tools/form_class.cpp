// Makes, when the program is built, the part of a form class that its stored description
// already says: one member for each control, named and typed as the description declares
// it, the form's variable, and the table that binds the controls and the handlers that
// its events name. The programmer writes the form class's handlers and derives it from
// the struct made here; the form is still checked against the table at every load.
//
//   form_class UNIT.form RESOURCE HEADER.h SOURCE.cpp UNIT.h
//
// RESOURCE is the name the program reads the description under (":/vibrel/Unit1.form"),
// UNIT.h the header that declares the form class. Every line made from the description is
// marked with the description's line (#line), so that a handler the class lacks is a
// compiler error at the line that names it. The events are the properties whose names
// begin with "On", as every control class names them.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "vcl/FormError.h"

namespace {

using vcl::String;
using vcl::detail::ObjectDescription;

struct Member {
  String name, className, page;
  int line;
};

struct Handler {
  String name;
  int line;
};

// The controls in the order the description declares them, each with the page it is on
// (the caption of its tab sheet), and every handler once, where an event first names it.
void Collect(const ObjectDescription& O, const String& Page, std::vector<Member>& Members,
             std::vector<Handler>& Handlers) {
  for (const auto& p : O.properties) {
    if (p.name.rfind("On", 0) != 0) continue;
    const String& handler = p.Ident();
    bool known = false;
    for (const Handler& h : Handlers) known = known || h.name == handler;
    if (!known) Handlers.push_back({handler, p.line});
  }
  for (const ObjectDescription& child : O.children) {
    String page = Page;
    if (child.className == "TTabSheet") {
      page = child.name;
      for (const auto& p : child.properties)
        if (p.name == "Caption") page = p.Text() + " (" + child.name + ")";
    }
    Members.push_back({child.name, child.className, page, child.line});
    Collect(child, page, Members, Handlers);
  }
}

String Quoted(const String& Text) {
  String out = "\"";
  for (const char c : Text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

String LineMark(int Line, const String& File) {
  return "#line " + std::to_string(Line) + " " + Quoted(File) + "\n";
}

// Ends what the description's lines mark: the lines after it are Path's own again.
void BackTo(String& Out, const String& Path) {
  int lines = 1;
  for (const char c : Out) lines += c == '\n';
  Out += "#line " + std::to_string(lines + 1) + " " + Quoted(Path) + "\n";
}

bool Write(const String& Path, const String& Text) {
  std::ofstream out(Path, std::ios::binary);
  out << Text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s UNIT.form RESOURCE HEADER.h SOURCE.cpp UNIT.h\n", argv[0]);
    return EXIT_FAILURE;
  }
  const String file = argv[1], resource = argv[2], header = argv[3], source = argv[4],
               unit = argv[5];
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", file.c_str());
    return EXIT_FAILURE;
  }

  ObjectDescription form;
  std::vector<Member> members;
  std::vector<Handler> handlers;
  try {
    form = vcl::detail::ParseFormDescription(text.str(), file);
    Collect(form, "", members, handlers);
  } catch (const vcl::EFormError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return EXIT_FAILURE;
  }

  const String base = form.className + "Controls";
  String h = "// Made from " + file + " by form_class when the program was built: edit the\n";
  h += "// description, not this file.\n#pragma once\n\n#include \"vcl/Vcl.h\"\n\n";
  h += "class " + form.className + ";\n\n";
  h += "// The controls of " + form.className + ", as its description declares them.\n";
  h += "struct " + base + " {\n";
  h += "  static const vcl::TFormTable<" + form.className + ">& FormTable();\n";
  String page;
  for (const Member& m : members) {
    if (m.page != page) {
      page = m.page;
      h += "\n  // " + page + "\n";
    }
    h += LineMark(m.line, file) + "  vcl::" + m.className + "* " + m.name + " = nullptr;\n";
  }
  BackTo(h, header);
  h += "};\n\n" + LineMark(form.line, file) + "extern " + form.className + "* " + form.name + ";\n";

  String s = "// Made from " + file + " by form_class when the program was built: edit the\n";
  s += "// description, not this file.\n#include " + Quoted(unit) + "\n\n";
  s += LineMark(form.line, file) + form.className + "* " + form.name + " = nullptr;\n";
  BackTo(s, source);
  s += "\n";
  s += "const vcl::TFormTable<" + form.className + ">& " + base + "::FormTable() {\n";
  s += "  static const vcl::TFormTable<" + form.className + "> table =\n";
  s += "      vcl::TFormTable<" + form.className + ">(" + Quoted(form.className) + ", " +
       Quoted(resource) + ")\n";
  for (const Member& m : members)
    s += LineMark(m.line, file) + "          .Control(" + Quoted(m.name) + ", &" + form.className +
         "::" + m.name + ")\n";
  for (const Handler& handler : handlers)
    s += LineMark(handler.line, file) + "          .Handler(" + Quoted(handler.name) + ", &" +
         form.className + "::" + handler.name + ")\n";
  BackTo(s, source);
  s += "          ;\n  return table;\n}\n";

  if (!Write(header, h) || !Write(source, s)) {
    std::fprintf(stderr, "%s: cannot write %s and %s\n", argv[0], header.c_str(), source.c_str());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
