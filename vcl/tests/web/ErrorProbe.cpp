// A page whose list's handler fails: the browser tests pick " fails", read the error box
// that the dispatch shows over the window, close it, and go on using the window.
#include <stdexcept>

#include "vcl/Vcl.h"

using namespace vcl;

class TProbe : public TForm {
 public:
  static const TFormTable<TProbe>& FormTable() {
    static const TFormTable<TProbe> table = TFormTable<TProbe>("TProbe", ":/probe/ErrorProbe.form")
                                                .Control("Other", &TProbe::Other)
                                                .Control("Note", &TProbe::Note)
                                                .Handler("OtherChange", &TProbe::OtherChange);
    return table;
  }
  TComboBox* Other = nullptr;
  TLabel* Note = nullptr;

  // Fails half-way: what it did before the error stays, the rest never runs.
  void OtherChange(TObject*) {
    Note->SetCaption("before");
    if (Other->ItemIndex() == 1) throw std::runtime_error("Valeur refusee");
    Note->SetCaption("after");
  }
};

int main(int Argc, char** Argv) {
  Application->Initialize(Argc, Argv);
  Application->SetTitle("Probe");
  TProbe* probe = nullptr;
  Application->CreateForm(probe);
  return Application->Run();
}
