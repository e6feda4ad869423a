// The programs' --help and --version typed in a console: a program of the graphical
// subsystem attaches to the console it was started from and writes its text there as
// characters, so that the console shows "entrées" whatever its code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

struct Case {
  const char* name;
  const wchar_t* command;
  const wchar_t* shown;
};

const Case kCases[] = {
    {"vibrel_help", L"\"" VIBREL_EXE L"\" --help", L"Les options standard de Qt sont acceptées"},
    {"zelor_help", L"\"" ZELOR_EXE L"\" --help", L"Les options standard de Qt sont acceptées"},
    {"vibrel_unknown_option", L"\"" VIBREL_EXE L"\" --inconnue", L"option inconnue « --inconnue »"},
};

// Everything the console's screen buffer holds, row after row.
std::wstring ConsoleText() {
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info = {};
  GetConsoleScreenBufferInfo(screen, &info);
  std::wstring text(static_cast<size_t>(info.dwSize.X) * static_cast<size_t>(info.dwSize.Y), L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(text.size()), {0, 0}, &read);
  CloseHandle(screen);
  text.resize(read);
  return text;
}

class Console : public testing::TestWithParam<Case> {};

TEST_P(Console, ShowsTheProgramsTextAsCharacters) {
  // A console of the test's own, as the one a user types in, which the program finds
  // through its parent; the program gets no standard handles of it.
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  std::wstring command = GetParam().command;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const std::wstring shown = ConsoleText();
  FreeConsole();
  EXPECT_NE(shown.find(GetParam().shown), std::wstring::npos)
      << "the console shows: " << testing::PrintToString(shown);
}

INSTANTIATE_TEST_SUITE_P(Programs, Console, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& Info) { return Info.param.name; });

}  // namespace
