#include "WindowHints.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstring>

namespace vcl::detail {

namespace {

// The Motif window-manager hints, as window managers read them.
constexpr std::uint32_t kHintsFunctions = 1U << 0;
constexpr std::uint32_t kHintsDecorations = 1U << 1;
constexpr std::uint32_t kFuncMove = 1U << 2;
constexpr std::uint32_t kFuncClose = 1U << 5;
constexpr std::uint32_t kDecorBorder = 1U << 1;
constexpr std::uint32_t kDecorTitle = 1U << 3;
constexpr std::uint32_t kDecorMenu = 1U << 4;

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

// Watches the X events for the destruction of one window. Owned by the window, so it
// watches no longer than the window lives.
class DestroyWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit DestroyWatch(QWidget& Window) : QObject(&Window), window_(Window) {
    qGuiApp->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
    if (Type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    // The window that Qt itself replaces (when it makes it anew) has another id by the
    // time the event arrives, and a window already closed is not closed again.
    if (destroyed->window != static_cast<xcb_window_t>(window_.internalWinId()) ||
        !window_.isVisible())
      return false;
    // Closed once Qt is done with this event, not from inside its handling.
    const auto close = [w = &window_] { w->close(); };
    QMetaObject::invokeMethod(&window_, close, Qt::QueuedConnection);
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void CloseWhenDestroyedByOthers(QWidget& Window) { new DestroyWatch(Window); }

// Qt's own hints for a fixed-size window still offer resizing; a dialog frame offers
// moving and closing only, so the property is written here after Qt has written its own.
void SetMoveCloseOnlyHints(QWidget& Window) {
  xcb_connection_t* conn = Connection();
  if (conn == nullptr) return;
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      conn, xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(std::strlen(kName)), kName),
      nullptr);
  if (reply == nullptr) return;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  const std::array<std::uint32_t, 5> hints{kHintsFunctions | kHintsDecorations,
                                           kFuncMove | kFuncClose,
                                           kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(Window.winId()), atom,
                      atom, 32, static_cast<std::uint32_t>(hints.size()), hints.data());
  xcb_flush(conn);
}

void SetIconNameProperty(QWidget& Window) {
  xcb_connection_t* conn = Connection();
  if (conn == nullptr) return;
  // The property's type STRING is Latin-1; a character outside it shows as '?'.
  const QByteArray name = Window.windowIconText().toLatin1();
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(Window.winId()),
                      XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(name.size()), name.constData());
  xcb_flush(conn);
}

}  // namespace vcl::detail
