// Every error a form description can raise while it is read and built: each comes as one
// EFormError with the file, the line and the name at fault.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <utility>
#include <vector>

#include "vcl/BuiltInImage.h"
#include "vcl/Vcl.h"

using namespace vcl;

namespace {

// Two values, one for each pixel of the picture below, so their number has to stay equal to its
// width times its height.
const std::uint32_t kProbePixels[] = {0xFF000000u, 0xFFFFFFFFu};
// No code here refers to this object again: the description reaches it by its name, through
// Picture = 'probe.pic'. Its size of 2 by 1 has to agree with the Width and Height written there,
// since a stated Width of 3 is refused as differing from the picture's size.
const TBuiltInImage probePicture("probe.pic", 2, 1, kProbePixels);

// The form that the descriptions here are loaded into. The names in its table and those in the
// description have to match both ways: a control found only in the description is reported as
// unknown, and one found only in the table as never bound.
class TErrorForm : public TForm {
 public:
  // The table is built on the first call and then shared by all forms of this class. It holds
  // pointers to members, not addresses within one form, so Bind has to tie it to a particular
  // instance before each load.
  static const TFormTable<TErrorForm>& FormTable() {
    // The root object, Probe, has no entry here. It is matched by its class, which is why a root
    // of class TOtherForm fails with "unknown class".
    static const TFormTable<TErrorForm> table = TFormTable<TErrorForm>("TErrorForm", "errors.form")
                                                    .Control("Frame", &TErrorForm::Frame)
                                                    .Control("Pic", &TErrorForm::Pic)
                                                    .Control("Pages", &TErrorForm::Pages)
                                                    .Control("First", &TErrorForm::First)
                                                    .Control("Box", &TErrorForm::Box)
                                                    .Control("Note", &TErrorForm::Note)
                                                    .Control("Second", &TErrorForm::Second)
                                                    .Control("Arrows", &TErrorForm::Arrows)
                                                    .Handler("BoxChange", &TErrorForm::Nothing)
                                                    .Handler("BoxExit", &TErrorForm::Nothing)
                                                    .Handler("ArrowsClick", &TErrorForm::Step)
                                                    .Handler("ArrowsEnter", &TErrorForm::Nothing);
    return table;
  }

  // The members start out null and get their controls through the table during a load. The
  // declared type counts as well as the name: a Note described as a TUpDown is refused because
  // this member is a TLabel pointer.
  TBevel* Frame = nullptr;
  TImage* Pic = nullptr;
  TPageControl* Pages = nullptr;
  TTabSheet* First = nullptr;
  TComboBox* Box = nullptr;
  TLabel* Note = nullptr;
  TTabSheet* Second = nullptr;
  TUpDown* Arrows = nullptr;

  // One empty method serves three handler names, because the table looks handlers up by the text
  // of the name and not by the method behind it.
  void Nothing(TObject*) {}
  // The additional parameter makes this a different kind of handler. OnClick of the arrows accepts
  // ArrowsClick but reports BoxChange as unknown, although that name is in the table with the
  // plain signature.
  void Step(TObject*, TUDBtnType) {}
};

// Every kind of control, every kind of value and every binding once.
const char* const kDescription = R"(object Probe: TErrorForm
  Caption = 'Probe'  ClientWidth = 400  ClientHeight = 300
  Color = clInactiveCaption  Font = 11 regular clWindowText
  object Frame: TBevel
    Left = 5  Top = 5  Width = 50  Height = 20  Shape = bsFrame  Style = bsRaised
  end
  object Pic: TImage
    Left = 60  Top = 5  Picture = 'probe.pic'  Width = 2  Height = 1
  end
  object Pages: TPageControl
    Left = 0  Top = 30  Width = 400  Height = 270  TabWidth = 150  TabOrder = 0
    Font = 13 bold clBlack  ActivePage = First
    object First: TTabSheet
      Caption = 'One'
      object Box: TComboBox
        Left = 10  Top = 10  Width = 100  Height = 24  Text = ' b'
        Items = (' a' ' b')  TabStop = True
        TabOrder = 1  OnChange = BoxChange  OnExit = BoxExit
      end
      object Note: TLabel
        Left = 10  Top = 90  Caption = 'start'
      end
    end
    object Second: TTabSheet
      Caption = 'Two'
      object Arrows: TUpDown
        Left = 10  Top = 10  Width = 16  Height = 28
        Min = 0  Max = 2  Position = 1  Wrap = False
        OnClick = ArrowsClick  OnEnter = ArrowsEnter
      end
    end
  end
end
)";

// One way to spoil the description, with the three parts of the error it has to raise.
struct Broken {
  // The edits run in order, each on the result of the one before, so a later edit can match text
  // that an earlier one put in.
  std::vector<std::pair<String, String>> edits;  // each replaces its first occurrence
  int line;
  String what;
  // Empty when the message has nothing to quote, as for an unterminated string; the quotes are
  // then left out too.
  String name;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Broken. Without it a failing case would be shown as raw bytes.
void PrintTo(const Broken& C, std::ostream* Out) { *Out << C.what << " '" << C.name << "'"; }

// Works on a fresh copy of the description, so no case sees the edits of another.
String Apply(const Broken& C) {
  String text = kDescription;
  for (const auto& [from, to] : C.edits) {
    const auto at = text.find(from);
    // An edit that matches nothing would leave the text whole and the case would test something
    // else, so it is reported here. Skipping it also keeps npos away from replace, which would
    // throw.
    if (at == String::npos) {
      ADD_FAILURE() << "not in the description: " << from;
      continue;
    }
    // The length replaced is that of the old text, so the new one may be longer, shorter or empty.
    text.replace(at, from.size(), to);
  }
  return text;
}

// The baseline for the cases below: as the unedited text loads, an error there comes from the
// edit.
TEST(FormDescription, LoadsWhenNothingIsBroken) {
  TErrorForm form;
  EXPECT_NO_THROW(form.Load(kDescription, "errors.form", TErrorForm::FormTable().Bind(form)));
}

class BrokenForm : public testing::TestWithParam<Broken> {};

// Each case gets a new form, so nothing bound by an earlier load carries over. Load has to throw;
// a normal return is recorded as a failure, and an exception of another type passes the handler
// and fails the test.
TEST_P(BrokenForm, FailsWithFileLineAndName) {
  const Broken& c = GetParam();
  TErrorForm form;
  try {
    form.Load(Apply(c), "errors.form", TErrorForm::FormTable().Bind(form));
    ADD_FAILURE() << "loaded despite: " << c.what;
  } catch (const EFormError& e) {
    EXPECT_EQ(e.File(), "errors.form");
    EXPECT_EQ(e.Line(), c.line);
    EXPECT_EQ(e.What(), c.what);
    EXPECT_EQ(e.Name(), c.name);
    const String where = "errors.form:" + std::to_string(c.line) + ": ";
    // The full message is put together from the parts just compared. Setting Max to 40000 gives
    // "errors.form:28: out of range 'Max'", while a missing closing quote in First's caption gives
    // "errors.form:14: unterminated string" and nothing after it.
    EXPECT_EQ(String(e.what()), where + c.what + (c.name.empty() ? "" : " '" + c.name + "'"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, BrokenForm,
    testing::Values(
        // The syntax.
        Broken{{{"Caption = 'One'", "Caption = 'One"}}, 14, "unterminated string", ""},
        Broken{{{"Left = 10  Top = 90", "Left = 12345678901  Top = 90"}},
               21,
               "number out of range",
               "12345678901"},
        Broken{{{"Caption = 'Two'", "Caption = %"}}, 25, "unexpected character", "%"},
        Broken{{{"  end\nend\n", "  end\nend\nend\n"}}, 34, "text after the last", "end"},
        Broken{{{"object Probe", "objekt Probe"}}, 1, "expected", "object"},
        Broken{{{"object Note: TLabel", "object 7: TLabel"}}, 20, "expected a control name", ""},
        Broken{{{"object Note: TLabel", "object Note TLabel"}}, 20, "expected ':' after", "Note"},
        Broken{{{"object Note: TLabel", "object Note: 'TLabel'"}}, 20, "expected a class name", ""},
        Broken{{{"    end\n  end\nend\n", "    end\n  end\n"}}, 33, "missing 'end' of", "Probe"},
        Broken{
            {{"Caption = 'Two'", "Caption 'Two'"}}, 25, "expected a property 'Name = value'", ""},
        Broken{{{"Caption = 'Two'", "Caption = )"}}, 25, "unexpected", ")"},
        Broken{{{"Items = (' a' ' b')", "Items = (' a' 3)"}},
               17,
               "only strings in the list of",
               "Items"},
        Broken{{{"Caption = 'Two'", "Caption ="}}, 25, "no value for", "Caption"},
        // The values.
        Broken{{{"Width = 16  Height = 28", "Width = sixteen"}},
               27,
               "expected an integer for",
               "Width"},
        Broken{{{"Caption = 'Two'", "Caption = Two"}}, 25, "expected a string for", "Caption"},
        Broken{{{"Color = clInactiveCaption", "Color = 3"}}, 3, "expected a name for", "Color"},
        Broken{{{"Items = (' a' ' b')", "Items = ' a'"}}, 17, "expected a list for", "Items"},
        Broken{{{"TabStop = True", "TabStop = Yes"}}, 17, "expected True or False for", "TabStop"},
        Broken{{{"Font = 13 bold clBlack", "Font = 13 bold clPink"}},
               12,
               "unknown colour clPink in",
               "Font"},
        Broken{{{"Font = 13 bold clBlack", "Font = bold"}},
               12,
               "expected a pixel height first in",
               "Font"},
        Broken{{{"Font = 13 bold clBlack", "Font = 13 13"}},
               12,
               "expected style words and a colour in",
               "Font"},
        Broken{{{"Caption = 'Probe'", "BorderStyle = bsSizeable"}},
               2,
               "only bsDialog is supported for",
               "BorderStyle"},
        Broken{{{"Caption = 'Probe'", "Position = poDesigned"}},
               2,
               "only poScreenCenter is supported for",
               "Position"},
        Broken{{{"TabWidth = 150", "Style = tsTabs"}}, 11, "only tsButtons is drawn for", "Style"},
        Broken{{{"ActivePage = First", "ActivePage = Third"}}, 12, "no page", "Third"},
        Broken{{{"      object Note: TLabel\n        Left = 10  Top = 90  Caption = 'start'\n"
                 "      end\n",
                 ""},
                {"    object Second: TTabSheet",
                 "    object Note: TLabel\n    end\n    object Second: TTabSheet"}},
               21,
               "only pages may sit on a page control, not",
               "Note"},
        Broken{{{"Max = 2", "Max = 40000"}}, 28, "out of range", "Max"},
        Broken{{{"Wrap = False", "Wrap = True"}}, 28, "only False is supported for", "Wrap"},
        Broken{{{"Style = bsRaised", "Style = bsFlat"}}, 5, "unknown style bsFlat in", "Style"},
        Broken{{{"Shape = bsFrame", "Shape = bsBox"}}, 5, "only bsFrame is drawn for", "Shape"},
        Broken{{{"'probe.pic'", "'missing.pic'"}},
               8,
               "cannot read picture missing.pic for",
               "Picture"},
        Broken{{{"Width = 2", "Width = 3"}}, 8, "the picture's size differs from", "Width"},
        // The bindings.
        Broken{{{"object Probe: TErrorForm", "object Probe: TOtherForm"}},
               1,
               "unknown class",
               "TOtherForm"},
        Broken{{{"object Box: TComboBox", "object Box: TComboBoxx"}},
               15,
               "unknown class",
               "TComboBoxx"},
        Broken{{{"Caption = 'start'", "Caption = 'start'  Colour = 3"}},
               21,
               "unknown property",
               "Colour"},
        Broken{{{"    object Second: TTabSheet",
                 "    object Extra: TLabel\n    end\n    object Second: TTabSheet"}},
               24,
               "unknown control",
               "Extra"},
        Broken{{{"object Note: TLabel", "object Box: TLabel"}}, 20, "duplicate control", "Box"},
        // The prompts and the labels a frame reads, named once every control exists.
        Broken{{{"Caption = 'start'", "Caption = 'start'  LabelledBy = Nothing"}},
               21,
               "unknown control",
               "Nothing"},
        Broken{{{"Caption = 'start'", "Caption = 'start'  LabelledBy = Box"}},
               21,
               "not a label",
               "Box"},
        Broken{{{"Caption = 'start'", "Caption = 'start'  DescribedBy = Box"}},
               21,
               "not a label",
               "Box"},
        Broken{{{"Caption = 'start'", "Caption = 'start'  LabelledBy = 'Note'"}},
               21,
               "expected names for",
               "LabelledBy"},
        Broken{{{"Style = bsRaised", "Style = bsRaised  Reads = Note Arrows"}},
               5,
               "not a label",
               "Arrows"},
        Broken{{{"object Note: TLabel", "object Note: TUpDown"}},
               20,
               "control of another class than its member",
               "Note"},
        Broken{{{"OnChange = BoxChange", "OnChange = Nothing"}}, 18, "unknown handler", "Nothing"},
        Broken{
            {{"OnClick = ArrowsClick", "OnClick = BoxChange"}}, 29, "unknown handler", "BoxChange"},
        Broken{
            {{"OnChange = BoxChange", "OnClick = BoxChange"}}, 18, "unknown property", "OnClick"},
        Broken{{{"  OnEnter = ArrowsEnter", ""}}, 1, "handler never bound", "ArrowsEnter"},
        Broken{{{"      object Note: TLabel\n        Left = 10  Top = 90  Caption = 'start'\n"
                 "      end\n",
                 ""}},
               1,
               "control never bound",
               "Note"}));

// A form whose description is not built into the program fails without a line.
TEST(FormDescription, MissingFromTheProgramFailsWithItsFileOnly) {
  TErrorForm form;
  try {
    // No text or file name is passed here, so the name in the message comes from the table.
    form.LoadResource(TErrorForm::FormTable().Bind(form));
    ADD_FAILURE() << "loaded a form that is not there";
  } catch (const EFormError& e) {
    EXPECT_EQ(String(e.what()), "errors.form: cannot read the form");
    // Lines count from 1, so 0 stands for no line, and the message goes from the file name
    // straight to its text without a number.
    EXPECT_EQ(e.Line(), 0);
  }
}

}  // namespace
