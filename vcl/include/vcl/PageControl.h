// Pages shown one at a time under a row of push-button tabs of fixed width. The row takes
// the focus (Tab, arrow keys); Ctrl+Tab and Ctrl+Shift+Tab cycle the pages from anywhere
// in the control. A switch moves the focus from a control of the old page to the first
// tab stop of the new one (or its first control in tab order when it has none); it runs
// no program handler of its own.
#pragma once

#include <vector>

#include "vcl/Control.h"

namespace vcl {

class TTabSheet : public TControl {
 public:
  TTabSheet();
  const String& Caption() const { return caption_; }

 protected:
  const detail::PropertyTable& Properties() const override;
  void CreateWidget() override;

 private:
  String caption_;
};

class TPageControl : public TControl {
 public:
  TPageControl();
  ~TPageControl() override;

  TTabSheet* ActivePage() const;
  // Shows Page as a user's switch does: the focus leaves a control of the old page.
  void SetActivePage(TTabSheet* Page);
  int PageCount() const;
  TTabSheet* Pages(int Index) const;

 protected:
  const detail::PropertyTable& Properties() const override;
  void Loaded() override;
  void CreateWidget() override;
  // Only the shown page's widgets are made; each other page's at its first switch.
  void CreateChildWidgets() override;

 private:
  friend struct PageControlAccess;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vcl
