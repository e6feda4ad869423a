// The application object: initialisation, the title shown on the task bar and in message
// boxes, the creation of forms from their descriptions, and the message loop. It also
// shows the errors that escape program handlers.
#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "vcl/Form.h"

namespace vcl {

class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Prepares the application with the program's command line: answers --help and
  // --version and ends the program, hands Qt's own options (-platform, -display, -style,
  // ...) to Qt, and ends the program with status 2 for anything else, and with status 1
  // when there is no display. Without arguments, as with a program that was given none.
  void Initialize(int& Argc, char** Argv);
  void Initialize();
  const String& Title() const { return title_; }
  void SetTitle(const String& Title) { title_ = Title; }

  // Creates a form of class F from the description its table names, runs its OnCreate
  // and makes the first form created the main form. A description that cannot be built
  // is reported and ends the program with a failure status.
  template <class F>
  void CreateForm(F*& Reference) {
    auto form = std::make_unique<F>();
    Reference = form.get();
    AddForm(std::move(form), F::FormTable().Bind(*Reference));
  }

  // Shows the main form and runs the message loop until it is closed; returns the exit
  // status, 0 after a normal close.
  int Run();

  TForm* MainForm() const;

  // The error message box: stop icon, OK button, the title as caption; a full stop is
  // appended to a text whose last character sorts after it.
  void ShowException(const std::exception& E);
  static String ErrorText(const String& Message);

 private:
  void AddForm(std::unique_ptr<TForm> Form, const detail::Bindings& B);
  String title_;
  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

}  // namespace vcl
