// Basic types shared by the class library and the programs: the 4-byte float, strings,
// the root object and the event signatures. It holds no behaviour; the working precision
// of the formulas is Extended (vcl/Extended.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vcl {

// A 4-byte IEEE 754 number: every stored result of the calculators.
using Single = float;

// Texts are UTF-8.
using String = std::string;

// The root of everything that can be the sender of an event.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// Which arrow of an up-down was pressed: btNext raises the position, btPrev lowers it.
enum class TUDBtnType { btNext, btPrev };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

}  // namespace vcl
