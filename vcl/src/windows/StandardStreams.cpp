// A Windows program of the graphical subsystem starts with no console: started from
// Explorer it shows none, and from a console, without this, its --help and --version would
// go nowhere. So it writes to the console that started it, when there is one and the
// output is not already sent elsewhere (a file or a pipe). A console is given characters
// (WriteConsoleW): the C library would hand it bytes, which the console reads in its own
// code page, and "entrées" would show as "entrÃ©es" where that is not UTF-8. A file or a
// pipe gets the UTF-8 bytes.
#include "StandardStreams.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>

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
  // from a descriptor opened on /dev/null. The console is opened for reading too ("r+",
  // which also opens only what exists): GetConsoleMode, by which WriteText tells a console,
  // answers only on a handle with read access, as Windows and Wine 10 check.
  const bool console = (!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS);
  const char* const to = console ? "CONOUT$" : "NUL";
  const char* const mode = console ? "r+" : "w";
  if (!out) (void)std::freopen(to, mode, stdout);
  if (!err) (void)std::freopen(to, mode, stderr);
  if (!Leads(STD_INPUT_HANDLE)) (void)std::freopen("NUL", "r", stdin);
}

bool WriteText(std::FILE* Stream, std::string_view Text) {
  // The stream's own handle: the console's when the stream was opened on it above, which
  // the process's standard handles do not become.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(Stream)));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    const bool written = std::fwrite(Text.data(), 1, Text.size(), Stream) == Text.size();
    return std::fflush(Stream) == 0 && written && std::ferror(Stream) == 0;
  }
  // What the stream holds still goes first.
  if (std::fflush(Stream) != 0) return false;
  const int length = static_cast<int>(Text.size());
  std::wstring wide(
      static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, Text.data(), length, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), length, wide.data(), static_cast<int>(wide.size()));
  for (size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    if (!WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written,
                       nullptr) ||
        written == 0) {
      errno = EIO;
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace vcl::detail
