#include "StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vcl::detail {

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Every lower descriptor is open by now, so the lowest free number is this one.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

// A terminal takes the bytes as they are: its own encoding is the locale's, UTF-8.
bool WriteText(std::FILE* Stream, std::string_view Text) {
  const bool written =
      std::fprintf(Stream, "%.*s", static_cast<int>(Text.size()), Text.data()) >= 0;
  return std::fflush(Stream) == 0 && written && std::ferror(Stream) == 0;
}

}  // namespace vcl::detail
