// The variables of a form unit, listed once in their declaration order, each with the
// value it has when the program starts. It neither owns nor reads them while the program
// runs: it lets a test give each fresh form the state of a fresh program.
#pragma once

#include <functional>
#include <vector>

namespace vcl {

class TUnitState {
 public:
  // Lists Variable with its present value as its start value; a unit lists its variables
  // right after defining them, when they still hold what a program start gives them.
  template <class T>
  TUnitState& Variable(T& Var) {
    restore_.emplace_back([&Var, start = Var] { Var = start; });
    return *this;
  }

  // Puts every listed variable back to its start value.
  void RestoreProgramStart() const {
    for (const auto& restore : restore_) restore();
  }

 private:
  std::vector<std::function<void()>> restore_;
};

}  // namespace vcl
