// The properties and events that a control class takes from a form description, declared
// once, in one table beside the class: each name with the kind of value it takes and what
// it sets on the control. A class's table starts from its base class's, so that what every
// control takes is declared once, on TControl, and an entry of the class replaces the
// base's entry of the same name. The form builder looks each name up once, at load; the
// table neither parses a description nor knows which controls a form has.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "FormDescription.h"
#include "Style.h"
#include "vcl/Control.h"

namespace vcl::detail {

// The program's handlers, which the form builder finds by the names that a description
// binds to events. Each fails with the file, line and name for a handler it does not know.
class Handlers {
 public:
  virtual TNotifyEvent Notify(const Property& P) = 0;
  virtual TUDClickEvent Click(const Property& P) = 0;

 protected:
  ~Handlers() = default;
};

// The kinds of value that properties and events take. Each reads its value from the
// description, failing with the file, line and property when the value has another shape.
namespace kind {

// An integer: a place, a size, a tab order.
inline constexpr struct IntegerKind {
  static int Read(const Property& P, Handlers&) { return P.Int(); }
} Integer{};

// An integer that 16 bits hold: an up-down's position and limits.
inline constexpr struct Int16Kind {
  static std::int16_t Read(const Property& P, Handlers&) {
    const int v = P.Int();
    if (v < INT16_MIN || v > INT16_MAX) P.Fail("out of range");
    return static_cast<std::int16_t>(v);
  }
} Int16{};

// A quoted string.
inline constexpr struct TextKind {
  static const String& Read(const Property& P, Handlers&) { return P.Text(); }
} Text{};

// One name: a style, a page.
inline constexpr struct NameKind {
  static const String& Read(const Property& P, Handlers&) { return P.Ident(); }
} Name{};

// One or more names: the labels a control is prompted by.
inline constexpr struct NamesKind {
  static std::vector<String> Read(const Property& P, Handlers&) { return P.Idents(); }
} Names{};

// A parenthesised list of strings: a selector's items.
inline constexpr struct StringsKind {
  static const std::vector<String>& Read(const Property& P, Handlers&) { return P.Strings(); }
} Strings{};

// True or False.
inline constexpr struct BoolKind {
  static bool Read(const Property& P, Handlers&) { return BoolValue(P); }
} Bool{};

// A colour by name (clNavy).
inline constexpr struct ColorKind {
  static TColor Read(const Property& P, Handlers&) { return ColorValue(P, P.Ident()); }
} Color{};

// A pixel height, style words and a colour (13 bold clBlack).
inline constexpr struct FontKind {
  static FontSetting Read(const Property& P, Handlers&) { return FontValue(P); }
} Font{};

// Any value at all, which is not read.
inline constexpr struct AnyKind {
  static void Read(const Property&, Handlers&) {}
} Any{};

// The name of a program handler of an event that tells only its sender.
inline constexpr struct NotifyKind {
  static TNotifyEvent Read(const Property& P, Handlers& H) { return H.Notify(P); }
} Notify{};

// The name of a program handler of an up-down's step, which also tells its arrow.
inline constexpr struct ClickKind {
  static TUDClickEvent Read(const Property& P, Handlers& H) { return H.Click(P); }
} Click{};

// Whether a row of Kind binds an event rather than sets a property.
template <class Kind>
constexpr bool kIsEvent = std::is_same_v<Kind, NotifyKind> || std::is_same_v<Kind, ClickKind>;

}  // namespace kind

// The table of one control class, whatever the class: the form builder sees only this.
class PropertyTable {
 public:
  // Sets the property or binds the event P on C, which is of the table's class; false
  // when the class takes nothing of that name.
  bool Apply(TControl& C, const Property& P, Handlers& H) const {
    const auto entry = entries_.find(P.name);
    if (entry == entries_.end()) return false;
    entry->second.set(C, P, H);
    return true;
  }

  // Only the events of this table, for a class that takes its base's events but none of
  // its properties.
  PropertyTable Events() const {
    PropertyTable events;
    for (const auto& [name, entry] : entries_)
      if (entry.event) events.entries_.emplace(name, entry);
    return events;
  }

 protected:
  struct Entry {
    std::function<void(TControl&, const Property&, Handlers&)> set;
    bool event = false;
  };
  std::map<String, Entry, std::less<>> entries_;
};

// The table of control class C, written as rows {name, kind, setting}. The setting is
// a data member of C that takes the value, or a function of the control and the value,
// and of the property too when it checks the value further or needs its line. A row
// without a setting takes a value of its kind and leaves it unused.
template <class C>
class PropertiesOf : public PropertyTable {
 public:
  struct Row {
    template <class Kind>
    Row(const char* Name, Kind)
        : name(Name),
          entry{[](TControl&, const Property& P, Handlers& H) { Kind::Read(P, H); },
                kind::kIsEvent<Kind>} {}

    template <class Kind, class Setting>
    Row(const char* Name, Kind, Setting Set)
        : name(Name),
          entry{[Set](TControl& Control, const Property& P, Handlers& H) {
                  // The table of C is only ever applied to a C: TControl::Properties()
                  // is virtual, and each class returns its own table.
                  C& control = static_cast<C&>(Control);
                  decltype(auto) value = Kind::Read(P, H);
                  if constexpr (std::is_member_object_pointer_v<Setting>) {
                    control.*Set = value;
                  } else if constexpr (std::is_invocable_v<const Setting&, C&, decltype(value),
                                                           const Property&>) {
                    Set(control, value, P);
                  } else {
                    Set(control, value);
                  }
                },
                kind::kIsEvent<Kind>} {}

    String name;
    Entry entry;
  };

  // The table of a class that has no base to take entries from.
  PropertiesOf(std::initializer_list<Row> Rows) { Add(Rows); }
  // The table of a class derived from the one whose table (or part of it) is Base.
  PropertiesOf(const PropertyTable& Base, std::initializer_list<Row> Rows) : PropertyTable(Base) {
    Add(Rows);
  }

 private:
  void Add(std::initializer_list<Row> Rows) {
    for (const Row& row : Rows) entries_.insert_or_assign(row.name, row.entry);
  }
};

}  // namespace vcl::detail
