// A window built from a stored form description: its controls, its active control and
// the table through which a form class names its control members and handlers. It does
// not lay anything out by itself: every position comes from the description.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "vcl/Control.h"
#include "vcl/FormError.h"

namespace vcl {

namespace detail {

// What a form class registers, with its member pointers already bound to one instance.
struct Bindings {
  String formClass;
  String formFile;
  // Each binder stores the control in its member; false when the control is not of the
  // member's class.
  std::vector<std::pair<String, std::function<bool(TControl*)>>> controls;
  std::vector<std::pair<String, TNotifyEvent>> notifyHandlers;
  std::vector<std::pair<String, TUDClickEvent>> clickHandlers;
};

}  // namespace detail

// A pointer to a form's control member, as the tables and tests name them.
template <class F, class C>
using TMember = C* F::*;

// The one table of a form class: name -> control member, name -> handler method, and
// the description the form is built from. Look-ups by these names happen once, when the
// form is built.
template <class F>
class TFormTable {
 public:
  TFormTable(const char* FormClass, const char* FormFile) : class_(FormClass), file_(FormFile) {}

  // Member may be declared on a base of F, the struct of controls made from the form.
  template <class C, class Owner>
  TFormTable& Control(const char* Name, TMember<Owner, C> Member) {
    static_assert(std::is_base_of_v<Owner, F>);
    controls_.emplace_back(Name, [Member](F& Form, TControl* Ctl) {
      auto* typed = dynamic_cast<C*>(Ctl);
      if (typed == nullptr) return false;
      Form.*Member = typed;
      return true;
    });
    return *this;
  }

  TFormTable& Handler(const char* Name, void (F::*Method)(TObject*)) {
    notify_.emplace_back(Name, Method);
    return *this;
  }

  TFormTable& Handler(const char* Name, void (F::*Method)(TObject*, TUDBtnType)) {
    click_.emplace_back(Name, Method);
    return *this;
  }

  detail::Bindings Bind(F& Form) const {
    detail::Bindings b{class_, file_, {}, {}, {}};
    for (const auto& [name, bind] : controls_)
      b.controls.emplace_back(name,
                              [&Form, binder = bind](TControl* c) { return binder(Form, c); });
    for (const auto& [name, method] : notify_)
      b.notifyHandlers.emplace_back(name, [&Form, m = method](TObject* s) { (Form.*m)(s); });
    for (const auto& [name, method] : click_)
      b.clickHandlers.emplace_back(
          name, [&Form, m = method](TObject* s, TUDBtnType btn) { (Form.*m)(s, btn); });
    return b;
  }

 private:
  String class_;
  String file_;
  std::vector<std::pair<String, std::function<bool(F&, TControl*)>>> controls_;
  std::vector<std::pair<String, void (F::*)(TObject*)>> notify_;
  std::vector<std::pair<String, void (F::*)(TObject*, TUDBtnType)>> click_;
};

class TForm : public TControl {
 public:
  TForm();
  ~TForm() override;

  // Builds the controls from a description and then runs OnCreate. Throws EFormError
  // when the description does not fit the bindings.
  void Load(const String& Text, const String& SourceName, const detail::Bindings& B);
  // The same from a description built into the program (a Qt resource path).
  void LoadResource(const detail::Bindings& B);

  const String& Caption() const;
  // The control that has (or last had, while the window is inactive) the focus.
  TControl* ActiveControl() const;
  // The control called Name, or nullptr.
  TControl* FindControl(const String& Name) const;

  void Show();
  void Close();

  TNotifyEvent OnCreate;

 protected:
  const detail::PropertyTable& Properties() const override;
  void CreateWidget() override;

 private:
  friend class detail::FormBuilder;
  // The application hands the form its title, which the window shows as its icon text.
  friend class TApplication;
  void SetIconText(const String& Text);
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vcl
