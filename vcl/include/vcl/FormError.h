// The one error of everything read from a description, forms and pictures alike: the
// file, the line and the name at fault, formatted in one place. It is only thrown while a
// form is loaded or a picture rendered, never by a handler's work.
#pragma once

#include <stdexcept>

#include "vcl/Types.h"

namespace vcl {

class EFormError : public std::runtime_error {
 public:
  // "File:Line: What 'Name'"; without the line when Line is 0, without the name when it
  // is empty.
  EFormError(String File, int Line, String What, String Name = {});

  const String& File() const { return file_; }
  int Line() const { return line_; }
  const String& What() const { return what_; }
  const String& Name() const { return name_; }

 private:
  String file_;
  int line_;
  String what_;
  String name_;
};

}  // namespace vcl
