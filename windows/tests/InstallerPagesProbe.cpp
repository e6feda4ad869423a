// The measuring half of windows/tests/InstallerPages.cpp, which runs inside the
// installer: a window's font belongs to the process that made it, so a text is measured
// with its control's font only there. InstallerPages.exe installs CallWndProc as a hook on
// the installer's thread, which loads this library into the installer, and sends the
// installer's window the message "InstallerPagesMeasure"; the hook then measures every
// visible text of the window and writes one line for each that does not fit (the size it
// needs, its control's and the text, in UTF-8) to the file beside this library named as it
// is with ".txt" added, before the message's sender goes on.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "InstallerWindows.h"

namespace {

HMODULE self = nullptr;

bool IsClass(HWND Window, const wchar_t* Name) {
  wchar_t name[64] = {};
  GetClassNameW(Window, name, 64);
  return CompareStringOrdinal(name, -1, Name, -1, TRUE) == CSTR_EQUAL;
}

// The size that Text needs when drawn with Flags in the control's font, at most Width
// wide where the text wraps.
SIZE Needed(HWND Control, const std::wstring& Text, UINT Flags, LONG Width) {
  HDC dc = GetDC(Control);
  auto font = reinterpret_cast<HFONT>(SendMessageW(Control, WM_GETFONT, 0, 0));
  HGDIOBJ before = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  RECT rect = {0, 0, Width, 0};
  DrawTextW(dc, Text.c_str(), static_cast<int>(Text.size()), &rect, Flags | DT_CALCRECT);
  SelectObject(dc, before);
  ReleaseDC(Control, dc);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Whether the control's text is drawn whole; a control that shows no text of its own (a
// picture, a field, the licence's rich text) fits by definition.
bool Fits(HWND Control, SIZE& Need, SIZE& Have) {
  const std::wstring text = TextOf(Control);
  const LONG style = GetWindowLongW(Control, GWL_STYLE);
  RECT client;
  GetClientRect(Control, &client);
  Have = {client.right, client.bottom};
  if (text.empty()) return true;
  if (IsClass(Control, L"Static")) {
    // As the static control draws each kind of text.
    UINT flags = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
      case SS_LEFT:
      case SS_CENTER:
      case SS_RIGHT:
        flags |= DT_WORDBREAK;
        break;
      case SS_LEFTNOWORDWRAP:
      case SS_SIMPLE:
        flags |= DT_SINGLELINE;
        break;
      default:
        return true;
    }
    if ((style & SS_NOPREFIX) != 0) flags |= DT_NOPREFIX;
    Need = Needed(Control, text, flags, Have.cx);
    return Need.cx <= Have.cx && Need.cy <= Have.cy;
  }
  if (IsClass(Control, L"Button")) {
    // A check box or a radio button draws its text beside its box, a push button inside
    // its edges; neither wraps.
    LONG room = Have.cx;
    switch (style & BS_TYPEMASK) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        room -= GetSystemMetrics(SM_CXMENUCHECK);
        break;
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON:
        room -= 2 * GetSystemMetrics(SM_CXEDGE);
        break;
      default:
        return true;
    }
    Need = Needed(Control, text, DT_SINGLELINE, room);
    Have.cx = room;
    return Need.cx <= Have.cx && Need.cy <= Have.cy;
  }
  return true;
}

void Measure(HWND Installer) {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(self, path.data(), MAX_PATH));
  FILE* out = _wfopen((path + L".txt").c_str(), L"wb");
  if (out == nullptr) return;
  for (HWND control : VisibleControls(Installer)) {
    SIZE need = {};
    SIZE have = {};
    if (!Fits(control, need, have))
      std::fprintf(out, "needs %ldx%ld pixels, its control has %ldx%ld: \"%s\"\n", need.cx, need.cy,
                   have.cx, have.cy, Utf8(TextOf(control)).c_str());
  }
  std::fclose(out);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK CallWndProc(int Code, WPARAM W, LPARAM L) {
  static const UINT measure = RegisterWindowMessageW(L"InstallerPagesMeasure");
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(L);
  if (Code == HC_ACTION && message->message == measure) Measure(message->hwnd);
  return CallNextHookEx(nullptr, Code, W, L);
}

BOOL WINAPI DllMain(HINSTANCE Instance, DWORD Reason, LPVOID) {
  if (Reason == DLL_PROCESS_ATTACH) self = Instance;
  return TRUE;
}
