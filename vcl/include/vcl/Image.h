// A picture drawn at its own size from a vector description built into the program.
// It takes no input.
#pragma once

#include "vcl/Control.h"

namespace vcl {

namespace detail {
struct ShownPicture;
}

class TImage : public TControl {
 public:
  TImage();
  ~TImage() override;

 protected:
  bool SetProperty(const detail::Property& Prop) override;
  void CreateWidget() override;

 private:
  std::unique_ptr<detail::ShownPicture> picture_;
};

}  // namespace vcl
