// The stored form description: its syntax tree and the parser that builds it. It knows
// nothing about control classes; the form builder gives the properties their meaning.
//
// A description is one `object Name: Class ... end` block holding property lines and
// nested object blocks. A property is `Name = value`; several may share a line. A value
// is an integer, a quoted string ('it''s' doubles a quote), a name, a sequence of those
// (`Font = 13 bold clBlack`), or a parenthesised list of strings, which may span lines.
// `//` starts a comment that runs to the end of the line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "vcl/Types.h"

namespace vcl::detail {

struct Value {
  enum class Kind { Integer, Text, Name, List };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  String text;  // the string, or the name
  std::vector<String> list;
};

struct Property {
  String name;
  String file;
  int line = 0;
  std::vector<Value> values;

  // Typed readers: each throws EFormError naming the file, line and property when the
  // value is not of the expected shape.
  int Int() const;
  const String& Text() const;
  const String& Ident() const;
  // One or more names (`LabelledBy = Label1 Label8`).
  std::vector<String> Idents() const;
  const std::vector<String>& Strings() const;
  [[noreturn]] void Fail(const String& Why) const;
};

struct ObjectDescription {
  String name;
  String className;
  int line = 0;
  std::vector<Property> properties;
  std::vector<ObjectDescription> children;
};

// Parses a whole description; throws EFormError with "File:line: ..." on bad syntax.
ObjectDescription ParseFormDescription(const String& Text, const String& File);

}  // namespace vcl::detail
