// A frame drawn as an etched groove (lowered) or a ridge (raised) in the button shadow
// and highlight colours. It has no fill and takes no input. A frame that Reads labels
// (a digit row) tells assistive technology their texts as one value.
#pragma once

#include "vcl/Control.h"

namespace vcl {

class TBevel : public TControl {
 public:
  TBevel();
  bool Raised() const { return raised_; }

 protected:
  const detail::PropertyTable& Properties() const override;
  void CreateWidget() override;

 private:
  bool raised_ = false;
};

}  // namespace vcl
