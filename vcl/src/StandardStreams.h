// The process's standard descriptors, made safe to write before anything else runs.
#pragma once

namespace vcl::detail {

// Opens each of the descriptors 0, 1 and 2 that the program was started without on
// /dev/null. Otherwise the first file or connection opened would take the number, and
// whatever is written to the standard error (a message of Qt's, an error of the command
// line) would go into it: into the display's connection, which then hangs.
void OpenClosedStandardDescriptors();

}  // namespace vcl::detail
