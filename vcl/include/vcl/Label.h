// A one-line text in its parent's colour that sizes itself to its text from its top-left
// corner. It never wraps, clips, takes the focus or raises an event. A Selectable label
// lets the mouse select its text and copies it (context menu, Ctrl+C).
#pragma once

#include "vcl/Control.h"

namespace vcl {

class TLabel : public TControl {
 public:
  TLabel();
  const String& Caption() const;
  void SetCaption(const String& Text);
  bool Selectable() const { return selectable_; }

 protected:
  const detail::PropertyTable& Properties() const override;
  void CreateWidget() override;

 private:
  String caption_;
  bool selectable_ = false;
};

}  // namespace vcl
