// Basic types shared by the class library and the programs: the float widths, strings,
// the root object and the event signatures. It holds no behaviour.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace vcl {

// A 4-byte IEEE 754 number: every stored result of the calculators.
using Single = float;

// The working precision of the formulas: a 64-bit significand, rounding to nearest.
// On x86-64 with the System V ABI that is long double; elsewhere the build must stop
// until a portable implementation exists.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended needs a 64-bit significand (x87 long double)");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest);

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
