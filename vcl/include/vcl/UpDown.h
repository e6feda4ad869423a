// A vertical pair of arrow buttons stepping an integer Position by 1 between Min and Max,
// without wrapping. OnClick runs once for each step of the user that changed Position,
// including each auto-repeat while an arrow is held; never at a limit, never when
// Position is set from code. It is no tab stop but a click gives it the focus, and then
// the Up and Down keys step it as the arrows do.
#pragma once

#include <cstdint>

#include "vcl/Control.h"

namespace vcl {

namespace detail {
struct UpDownAccess;
}

class TUpDown : public TControl {
 public:
  TUpDown();
  ~TUpDown() override;

  std::int16_t Position() const { return position_; }
  // Takes the new position at once, clamped to Min..Max; raises no event.
  void SetPosition(std::int16_t Value);
  std::int16_t Min() const { return min_; }
  std::int16_t Max() const { return max_; }

  TUDClickEvent OnClick;

 protected:
  const detail::PropertyTable& Properties() const override;
  void CreateWidget() override;

 private:
  // One step made by the user, as a click on an arrow makes it: moves Position by one
  // toward the arrow unless it is at the limit, then runs OnClick. Returns whether it
  // moved. The arrows, the keys and the accessibility actions go through here
  // (detail::UpDownAccess), never a program.
  bool UserStep(TUDBtnType Button);
  friend struct detail::UpDownAccess;

  std::int16_t position_ = 0;
  std::int16_t min_ = 0;
  std::int16_t max_ = 100;
};

}  // namespace vcl
