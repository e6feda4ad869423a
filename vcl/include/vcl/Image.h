// A picture drawn at its own size from a vector description built into the program.
// It takes no input.
#pragma once

#include "vcl/Control.h"

namespace vcl {

class TImage : public TControl {
 public:
  TImage();

 protected:
  bool SetProperty(const detail::Property& Prop) override;
};

}  // namespace vcl
