// A page whose list's handler fails: the browser tests pick " fails", read the error box
// that the dispatch shows over the window, close it, and go on using the window.
#pragma once

#include "ErrorProbeControls.h"
#include "vcl/Vcl.h"

class TProbe : public vcl::TForm, public TProbeControls {
 public:
  // Fails half-way: what it did before the error stays, the rest never runs.
  void OtherChange(vcl::TObject* Sender);
};
