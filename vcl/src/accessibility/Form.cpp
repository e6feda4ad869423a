// What screen readers see of a form: its window.
#include <QAccessibleWidget>

#include "Accessibility.h"
#include "Interfaces.h"
#include "widgets/FormWidget.h"

namespace vcl::detail {

namespace {

// The window, for screen readers: a frame named by its title, as a desktop's windows
// are, so that a screen reader says which window the focus is in.
class AccessibleWindow : public QAccessibleWidget {
 public:
  explicit AccessibleWindow(FormWidget* W) : QAccessibleWidget(W, QAccessible::Window) {}
  static bool Wanted(const FormWidget&) { return true; }
};

}  // namespace

void InstallFormAccessibility() { InstallAccessible<FormWidget, AccessibleWindow>(); }

}  // namespace vcl::detail
