// A UI Automation client that answers questions about one program's window, as a Windows
// screen reader asks them: the tree of its elements with their names and control types,
// the element that has the keyboard focus, and the notifications that the client
// received. It reads one command a line from its standard input and answers each in
// lines of JSON, the last one "end"; it takes no decision of its own, the test that
// drives it does (windows/test_wine_uia.py).
//
//   tree           one line per element under the window, depth first:
//                  {"depth":1,"type":50020,"name":"...","rect":[l,t,r,b],"focus":false}
//   focus          each element that UI Automation said got the focus since the last
//                  question, as such lines, in order
//   notifications  the texts of the notifications received since the last question, one
//                  line each, after a line that says whether the client could listen
//   quit           ends the probe
//
//   uia_probe.exe "WINDOW TITLE"
#include <initguid.h>
// After initguid.h, so that the interfaces' and the class's identifiers are defined here.
#include <uiautomation.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Utf8(const wchar_t* Text, int Length) {
  if (Text == nullptr || Length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, Text, Length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text, Length, out.data(), size, nullptr, nullptr);
  return out;
}

std::string FromBstr(BSTR Text) {
  return Text == nullptr ? std::string() : Utf8(Text, static_cast<int>(SysStringLen(Text)));
}

std::string Json(const std::string& Text) {
  std::string out = "\"";
  for (const char c : Text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// One element as a line: its control type, name, rectangle and focus.
std::string Describe(IUIAutomationElement* E, int Depth) {
  CONTROLTYPEID type = 0;
  BSTR name = nullptr;
  RECT r{};
  BOOL focused = FALSE;
  E->get_CurrentControlType(&type);
  E->get_CurrentName(&name);
  E->get_CurrentBoundingRectangle(&r);
  E->get_CurrentHasKeyboardFocus(&focused);
  const std::string line =
      "{\"depth\":" + std::to_string(Depth) + ",\"type\":" + std::to_string(type) +
      ",\"name\":" + Json(FromBstr(name)) + ",\"rect\":[" + std::to_string(r.left) + "," +
      std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom) +
      "],\"focus\":" + (focused ? "true" : "false") + "}";
  SysFreeString(name);
  return line;
}

void Walk(IUIAutomationTreeWalker* Walker, IUIAutomationElement* E, int Depth) {
  std::cout << Describe(E, Depth) << '\n';
  IUIAutomationElement* child = nullptr;
  Walker->GetFirstChildElement(E, &child);
  while (child != nullptr) {
    Walk(Walker, child, Depth + 1);
    IUIAutomationElement* next = nullptr;
    Walker->GetNextSiblingElement(child, &next);
    child->Release();
    child = next;
  }
}

// What a UI Automation event handler received, kept until it is asked for. The handler
// is called on a thread of UI Automation's own.
template <class Handler, const IID& HandlerId>
class Received : public Handler {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&refs_); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Out) override {
    if (Id == IID_IUnknown || Id == HandlerId) {
      *Out = static_cast<Handler*>(this);
      AddRef();
      return S_OK;
    }
    *Out = nullptr;
    return E_NOINTERFACE;
  }
  std::vector<std::string> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(received_);
    return taken;
  }

 protected:
  void Keep(std::string Line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(std::move(Line));
  }

 private:
  LONG refs_ = 1;
  std::mutex mutex_;
  std::vector<std::string> received_;
};

// The notifications' texts.
class Notifications : public Received<IUIAutomationNotificationEventHandler,
                                      IID_IUIAutomationNotificationEventHandler> {
 public:
  HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement*, NotificationKind,
                                                    NotificationProcessing, BSTR Text,
                                                    BSTR) override {
    Keep(FromBstr(Text));
    return S_OK;
  }
};

// The elements that got the focus, as UI Automation tells a client of each move: Wine
// answers GetFocusedElement with the desktop, but raises the focus events.
class FocusMoves : public Received<IUIAutomationFocusChangedEventHandler,
                                   IID_IUIAutomationFocusChangedEventHandler> {
 public:
  HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* Sender) override {
    Keep(Describe(Sender, 0));
    return S_OK;
  }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::cerr << "usage: uia_probe \"WINDOW TITLE\"\n";
    return 2;
  }
  // A free-threaded client: UI Automation calls the handlers on its own threads, and the
  // commands are read on this one.
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  IUIAutomation* uia = nullptr;
  if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                              reinterpret_cast<void**>(&uia)))) {
    std::cerr << "no UI Automation client\n";
    return 1;
  }
  const HWND window = FindWindowW(nullptr, argv[1]);
  IUIAutomationElement* root = nullptr;
  if (window == nullptr || FAILED(uia->ElementFromHandle(window, &root)) || root == nullptr) {
    std::cerr << "no window of that title\n";
    return 1;
  }
  // The whole tree, as a screen reader walks it.
  IUIAutomationCondition* everything = nullptr;
  IUIAutomationTreeWalker* walker = nullptr;
  if (FAILED(uia->CreateTrueCondition(&everything)) ||
      FAILED(uia->CreateTreeWalker(everything, &walker)) || walker == nullptr) {
    std::cerr << "no tree walker\n";
    return 1;
  }

  FocusMoves focus;
  if (FAILED(uia->AddFocusChangedEventHandler(nullptr, &focus))) {
    std::cerr << "no focus events\n";
    return 1;
  }
  Notifications notifications;
  IUIAutomation5* uia5 = nullptr;
  bool listening = false;
  if (SUCCEEDED(uia->QueryInterface(IID_IUIAutomation5, reinterpret_cast<void**>(&uia5))))
    listening = SUCCEEDED(
        uia5->AddNotificationEventHandler(root, TreeScope_Subtree, nullptr, &notifications));

  std::string command;
  while (std::getline(std::cin, command)) {
    if (!command.empty() && command.back() == '\r') command.pop_back();
    if (command == "quit") break;
    if (command == "tree") {
      Walk(walker, root, 0);
    } else if (command == "focus") {
      for (const std::string& line : focus.Take()) std::cout << line << '\n';
    } else if (command == "notifications") {
      std::cout << "{\"listening\":" << (listening ? "true" : "false") << "}\n";
      for (const std::string& text : notifications.Take()) std::cout << Json(text) << '\n';
    } else {
      std::cout << "{\"error\":" << Json(command) << "}\n";
    }
    std::cout << "end" << std::endl;
  }
  if (listening) uia5->RemoveNotificationEventHandler(root, &notifications);
  if (uia5 != nullptr) uia5->Release();
  uia->RemoveFocusChangedEventHandler(&focus);
  walker->Release();
  everything->Release();
  root->Release();
  uia->Release();
  CoUninitialize();
  return 0;
}
