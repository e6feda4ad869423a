/*
 * Turns the place, reason and name of a form failure into one message text.
 */
#include "vcl/FormError.h"

namespace vcl {

namespace {

String Format(const String& File, int Line, const String& What, const String& Name) {
  String text = File + ":";
  if (Line > 0) text += std::to_string(Line) + ":";
  text += " " + What;
  if (!Name.empty()) text += " '" + Name + "'";
  return text;
}

}  // namespace

// The base class is initialised first, so Format reads the strings before the members move them
// away.
EFormError::EFormError(String File, int Line, String What, String Name)
    : std::runtime_error(Format(File, Line, What, Name)),
      file_(std::move(File)),
      line_(Line),
      what_(std::move(What)),
      name_(std::move(Name)) {}

}  // namespace vcl
