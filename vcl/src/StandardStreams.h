// The process's standard descriptors, made safe to write before anything else runs, and
// the one way the programs write their texts to them.
#pragma once

#include <cstdio>
#include <string_view>

namespace vcl::detail {

// Opens each of the descriptors 0, 1 and 2 that the program was started without on
// /dev/null. Otherwise the first file or connection opened would take the number, and
// whatever is written to the standard error (a message of Qt's, an error of the command
// line) would go into it: into the display's connection, which then hangs.
void OpenClosedStandardDescriptors();

// Writes Text, in UTF-8, whole to Stream (stdout or stderr) and flushes it: to a file or a
// pipe as its UTF-8 bytes, and to a console, where the system has one, as the characters
// that the console is to show, whatever its code page. Returns whether all of it was
// written; when not, errno tells why, as after the C library's own writes.
bool WriteText(std::FILE* Stream, std::string_view Text);

}  // namespace vcl::detail
