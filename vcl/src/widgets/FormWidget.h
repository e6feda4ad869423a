// The widget of a form: the window.
#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ControlPeer.h"
#include "Platform.h"
#include "WindowHints.h"

namespace vcl::detail {

// The window: a fixed client area in the form's colour; it centres its outer frame on
// the primary screen once the window manager has told the frame's size.
class FormWidget : public QWidget {
 public:
  FormWidget() {
    setAttribute(Qt::WA_QuitOnClose);
    if (const Qt::WindowFlags frame = detail::WindowFrameFlags())
      setWindowFlags(windowFlags() | frame);
    setAutoFillBackground(true);
    detail::CloseWhenDestroyedByOthers(*this);
  }
  bool centreOnScreen = false;

  void CentreFrame() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    const int left = std::max(0, (area.width() - outer.width()) / 2);
    const int top = std::max(0, (area.height() - outer.height()) / 2);
    move(area.x() + left, area.y() + top);
  }

 protected:
  bool event(QEvent* E) override {
    switch (E->type()) {
      case QEvent::Move:
      case QEvent::Show:
        // The first move after mapping carries the frame; place the frame then, once.
        if (centreOnScreen && isVisible() && frameGeometry().size() != size()) {
          centreOnScreen = false;
          CentreFrame();
        }
        break;
      case QEvent::LocaleChange:
        detail::ReadDecimalSeparator();
        break;
      case QEvent::WinIdChange:
        detail::SetMoveCloseOnlyHints(*this);
        detail::SetIconNameProperty(*this);
        break;
      case QEvent::IconTextChange:
        if (testAttribute(Qt::WA_WState_Created)) detail::SetIconNameProperty(*this);
        break;
      default:
        break;
    }
    return QWidget::event(E);
  }
  void showEvent(QShowEvent* E) override {
    QWidget::showEvent(E);
    detail::SetMoveCloseOnlyHints(*this);
    detail::SetIconNameProperty(*this);
  }
};

}  // namespace vcl::detail
