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
  const detail::PropertyTable& Properties() const override;
  void CreateWidget() override;

 private:
  std::unique_ptr<detail::ShownPicture> picture_;
};

}  // namespace vcl
