// The installer's windows as its page tests read them: the controls shown, a window's
// text, and a wide text as UTF-8 for their reports.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

inline std::string Utf8(const std::wstring& Text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), static_cast<int>(Text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), static_cast<int>(Text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

inline std::wstring TextOf(HWND Window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(Window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The installer window's controls that are shown, in the order Windows lists them.
inline std::vector<HWND> VisibleControls(HWND Installer) {
  std::vector<HWND> controls;
  EnumChildWindows(
      Installer,
      [](HWND Window, LPARAM Controls) -> BOOL {
        if (IsWindowVisible(Window))
          reinterpret_cast<std::vector<HWND>*>(Controls)->push_back(Window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  return controls;
}
