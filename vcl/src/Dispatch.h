// The one point through which every handler of a program runs, whichever control raised
// its event: an exception that escapes the handler is shown, and the program goes on. It
// knows nothing of the controls or of the application; the application says how an
// error is shown.
#pragma once

#include <exception>
#include <functional>

namespace vcl::detail {

// Runs Handler; what it throws is shown by the error presenter.
void Dispatch(const std::function<void()>& Handler);

// How a handler's error is shown (the application's error message box); until one is
// set, the error is rethrown.
void SetErrorPresenter(std::function<void(const std::exception&)> Present);

}  // namespace vcl::detail
