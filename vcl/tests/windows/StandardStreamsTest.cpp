// The programs' texts on Windows: a file or a pipe gets their UTF-8 bytes, and a console
// the characters it is to show, whatever its code page.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "StandardStreams.h"

namespace {

// Accented letters, the guillemets and a sign of more than two UTF-8 bytes.
const char kText[] = "entrées « --inconnue » 0,8 × R × C ≥ 1\n";
const wchar_t kShown[] = L"entrées « --inconnue » 0,8 × R × C ≥ 1";

std::string Read(int Fd) {
  std::string bytes;
  char chunk[256];
  for (int got; (got = _read(Fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, got);
  return bytes;
}

TEST(StandardStreams, FileGetsTheUtf8Bytes) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(vcl::detail::WriteText(file, kText));
  std::rewind(file);
  std::string bytes(sizeof kText, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  EXPECT_EQ(bytes, kText);
}

TEST(StandardStreams, PipeGetsTheUtf8Bytes) {
  int ends[2];
  ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
  std::FILE* writer = _fdopen(ends[1], "wb");
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(vcl::detail::WriteText(writer, kText));
  std::fclose(writer);
  EXPECT_EQ(Read(ends[0]), kText);
  _close(ends[0]);
}

TEST(StandardStreams, ConsoleShowsTheCharacters) {
  // A console of the test's own, whose code page is not UTF-8, as a user's often is not.
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  SetConsoleOutputCP(850);
  // Opened to be read too, so that the test reads back what the console shows.
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  std::FILE* console = _fdopen(_open_osfhandle(reinterpret_cast<intptr_t>(screen), 0), "w");
  ASSERT_NE(console, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO before = {};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &before));
  const bool written = vcl::detail::WriteText(console, kText);
  std::wstring shown(std::size(kShown) - 1, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()),
                              before.dwCursorPosition, &read);
  std::fclose(console);
  FreeConsole();
  EXPECT_TRUE(written);
  EXPECT_EQ(shown, kShown);
}

}  // namespace
