/*
 * Runs a handler and passes what escapes it to the one presenter shared by the whole process.
 */
#include "Dispatch.h"

#include <stdexcept>
#include <utility>

#include "Platform.h"

namespace vcl::detail {

namespace {
std::function<void(const std::exception&)>& Presenter() {
  static std::function<void(const std::exception&)> present;
  return present;
}
}  // namespace

void SetErrorPresenter(std::function<void(const std::exception&)> Present) {
  Presenter() = std::move(Present);
}

void Dispatch(const std::function<void()>& Handler) {
  UseExtendedPrecision();
  try {
    Handler();
  } catch (const std::exception& e) {
    // A bare throw passes on the original exception, with its own type, when no presenter is set.
    if (!Presenter()) throw;
    Presenter()(e);
  } catch (...) {
    if (!Presenter()) throw;
    Presenter()(std::runtime_error("Unknown error"));
  }
}

}  // namespace vcl::detail
