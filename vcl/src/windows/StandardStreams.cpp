// A Windows program of the graphical subsystem starts with no console: started from
// Explorer it shows none, and from a console, without this, its --help and --version would
// go nowhere. So it writes to the console that started it, when there is one and the
// output is not already sent elsewhere (a file or a pipe), in UTF-8.
#include "StandardStreams.h"

#include <windows.h>

#include <cstdio>

namespace vcl::detail {

namespace {

// Whether the standard handle Which leads somewhere (a file, a pipe or a console).
bool Leads(DWORD Which) {
  const HANDLE handle = GetStdHandle(Which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void OpenClosedStandardDescriptors() {
  const bool out = Leads(STD_OUTPUT_HANDLE);
  const bool err = Leads(STD_ERROR_HANDLE);
  // Without a console to write to, what would have gone there goes nowhere, as it does
  // from a descriptor opened on /dev/null.
  const bool console = (!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS);
  const char* const to = console ? "CONOUT$" : "NUL";
  if (!out) (void)std::freopen(to, "w", stdout);
  if (!err) (void)std::freopen(to, "w", stderr);
  if (!Leads(STD_INPUT_HANDLE)) (void)std::freopen("NUL", "r", stdin);
  // The program's texts are UTF-8 (the manifest makes it the process's code page), and so
  // is what the console is to show.
  if (console) SetConsoleOutputCP(CP_UTF8);
}

}  // namespace vcl::detail
