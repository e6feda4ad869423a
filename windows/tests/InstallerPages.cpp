// Clicks through the pages of an NSIS installer or uninstaller as a user does, and checks
// that every text of every page fits its control: a label whose text needs more lines
// than its height holds shows only the top of the last one, and a word wider than its
// control is cut at its edge. Run under Wine on an X server (windows/
// test_installer_pages.py):
//   InstallerPages.exe OUTDIR PROGRAM [ARGUMENTS...]
// starts the program and, for each page it shows, waits until the page is drawn, saves a
// picture of the installer's window as OUTDIR\page-N.bmp, has each visible text measured
// with its control's font as the control draws it (by InstallerPagesProbe.dll, beside this
// program, inside the installer), unticks every check box (so that the last page starts
// nothing) and presses the page's default button ("Suivant", "J'accepte", "Installer",
// "Fermer"...). It ends with 0 when the installer's window is gone after at least one page
// and every text fitted, and with 1 naming each text that did not.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "InstallerWindows.h"

namespace {

// How long the installer may take to show its first page, and to go from one page to the
// next (the page that installs the files included). Only a failure waits that long.
constexpr DWORD kPageTimeoutMs = 120000;
constexpr DWORD kPollMs = 100;
// The default button of every page ("Suivant", "J'accepte", "Installer", "Fermer").
constexpr int kNextId = IDOK;
// NSIS's title in the band above a page.
constexpr int kHeadingId = 1037;

std::wstring ClassOf(HWND Window) {
  wchar_t name[64] = {};
  GetClassNameW(Window, name, 64);
  return name;
}

bool IsClass(HWND Window, const wchar_t* Name) {
  return CompareStringOrdinal(ClassOf(Window).c_str(), -1, Name, -1, TRUE) == CSTR_EQUAL;
}

// The page that the installer's window shows: a dialog of its own inside the window,
// made anew for each page.
HWND PageOf(HWND Installer) { return FindWindowExW(Installer, nullptr, L"#32770", nullptr); }

// The installer's window: the visible dialog that holds a page (a message box holds none).
HWND FindInstaller() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND Window, LPARAM Found) -> BOOL {
        if (IsWindowVisible(Window) && IsClass(Window, L"#32770") && PageOf(Window) != nullptr) {
          *reinterpret_cast<HWND*>(Found) = Window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// What the page is called: the title in the band above it, or on the pages without the
// band (welcome and finish) the first text of the page itself.
std::wstring PageName(HWND Installer) {
  const HWND heading = GetDlgItem(Installer, kHeadingId);
  if (heading != nullptr && IsWindowVisible(heading)) return TextOf(heading);
  for (HWND control : VisibleControls(PageOf(Installer)))
    if (IsClass(control, L"Static") && GetWindowTextLengthW(control) > 0) return TextOf(control);
  return std::wstring();
}

// Every visible control's text, so that a page is taken once it no longer changes.
std::wstring PageTexts(HWND Installer) {
  std::wstring all;
  for (HWND control : VisibleControls(Installer)) all += TextOf(control) + L'\n';
  return all;
}

// Saves the installer's window as it is on the screen, as a 24-bit BMP.
void SavePicture(HWND Installer, const std::wstring& Path) {
  RECT rect;
  GetWindowRect(Installer, &rect);
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  const LONG stride = (width * 3 + 3) & ~3L;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ before = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4d42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
  if (FILE* out = _wfopen(Path.c_str(), L"wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, static_cast<size_t>(stride * height), 1, out);
    std::fclose(out);
  }
  SelectObject(memory, before);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// Waits until Done() is true, for at most the page's time, and tells whether it is.
template <typename Condition>
bool WaitFor(Condition Done) {
  for (DWORD waited = 0; waited < kPageTimeoutMs; waited += kPollMs) {
    if (Done()) return true;
    Sleep(kPollMs);
  }
  return Done();
}

// The next page that the installer shows after Before: nothing when the installer's
// window is gone. Between two pages the window holds none for a moment.
HWND NextPage(HWND Installer, HWND Before) {
  WaitFor([&] {
    const HWND current = PageOf(Installer);
    return !IsWindow(Installer) || (current != nullptr && current != Before);
  });
  const HWND current = IsWindow(Installer) ? PageOf(Installer) : nullptr;
  return current != Before ? current : nullptr;
}

// Whether the page has been drawn and waits for the user: its texts stay the same from one
// look to the next and its default button can be pressed. A page that goes on by itself
// (the one that installs the files) is gone before that.
bool Settled(HWND Installer, HWND Page) {
  std::wstring last;
  return WaitFor([&] {
           if (!IsWindow(Installer) || PageOf(Installer) != Page) return true;
           const std::wstring now = PageTexts(Installer);
           const bool same = now == last;
           last = now;
           Sleep(3 * kPollMs);
           return same && IsWindowEnabled(GetDlgItem(Installer, kNextId)) != FALSE;
         }) &&
         IsWindow(Installer) && PageOf(Installer) == Page;
}

}  // namespace

int wmain(int Argc, wchar_t** Argv) {
  if (Argc < 3) {
    std::fputs("usage: InstallerPages.exe OUTDIR PROGRAM [ARGUMENTS...]\n", stderr);
    return 2;
  }
  const std::wstring outdir = Argv[1];
  std::wstring command;
  for (int i = 2; i < Argc; ++i) command += (i > 2 ? L" \"" : L"\"") + std::wstring(Argv[i]) + L'"';
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "InstallerPages: cannot start %s (error %lu)\n", Utf8(command).c_str(),
                 GetLastError());
    return 1;
  }
  CloseHandle(process.hThread);

  // An uninstaller copies itself away and runs the copy, so its window is looked for by
  // what it is rather than by the process started.
  HWND installer = nullptr;
  if (!WaitFor([&] { return (installer = FindInstaller()) != nullptr; })) {
    std::fputs("InstallerPages: no installer window appeared\n", stderr);
    return 1;
  }
  // The probe's hook on the installer's thread, and the file it answers in.
  std::wstring probe(MAX_PATH, L'\0');
  probe.resize(GetModuleFileNameW(nullptr, probe.data(), MAX_PATH));
  probe = probe.substr(0, probe.find_last_of(L'\\') + 1) + L"InstallerPagesProbe.dll";
  const std::wstring report = probe + L".txt";
  HMODULE library = LoadLibraryW(probe.c_str());
  const auto hook = library == nullptr ? nullptr
                                       : reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(
                                             GetProcAddress(library, "CallWndProc")));
  HHOOK hooked = hook == nullptr ? nullptr
                                 : SetWindowsHookExW(WH_CALLWNDPROC, hook, library,
                                                     GetWindowThreadProcessId(installer, nullptr));
  if (hooked == nullptr) {
    std::fprintf(stderr, "InstallerPages: cannot hook %s into the installer (error %lu)\n",
                 Utf8(probe).c_str(), GetLastError());
    return 1;
  }
  const UINT measure = RegisterWindowMessageW(L"InstallerPagesMeasure");
  int pages = 0;
  int cut = 0;
  for (HWND page = nullptr; (page = NextPage(installer, page)) != nullptr;) {
    if (!Settled(installer, page)) continue;
    ++pages;
    SavePicture(installer, outdir + L"\\page-" + std::to_wstring(pages) + L".bmp");
    std::printf("page %d: %s\n", pages, Utf8(PageName(installer)).c_str());
    DeleteFileW(report.c_str());
    SendMessageW(installer, measure, 0, 0);
    FILE* in = _wfopen(report.c_str(), L"rb");
    if (in == nullptr) {
      std::fputs("InstallerPages: the installer did not measure its texts\n", stderr);
      return 1;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, in) != nullptr) {
      ++cut;
      std::printf("page %d: cut: %s", pages, line);
    }
    std::fclose(in);
    for (HWND control : VisibleControls(installer)) {
      const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
      if (IsClass(control, L"Button") && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX))
        SendMessageW(control, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    PostMessageW(installer, WM_COMMAND, MAKEWPARAM(kNextId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(installer, kNextId)));
  }
  UnhookWindowsHookEx(hooked);
  // A page that never became ready, or stayed when its button was pressed.
  if (IsWindow(installer)) {
    std::fprintf(stderr, "InstallerPages: the installer stayed on a page: %s\n",
                 Utf8(PageName(installer)).c_str());
    return 1;
  }
  WaitForSingleObject(process.hProcess, kPageTimeoutMs);
  CloseHandle(process.hProcess);
  if (pages == 0) {
    std::fputs("InstallerPages: the installer showed no page\n", stderr);
    return 1;
  }
  std::printf("%d pages, %d texts cut\n", pages, cut);
  std::fflush(stdout);
  return cut == 0 ? 0 : 1;
}
