/*
 * Runs a one-form program whose list handler can throw between two caption updates.
 */
#include "ErrorProbe.h"

#include <stdexcept>

void TProbe::OtherChange(vcl::TObject* /*Sender*/) {
  Note->SetCaption("before");
  // Index 1, the second item, throws, so the caption stays "before".
  if (Other->ItemIndex() == 1) throw std::runtime_error("Valeur refusee");
  Note->SetCaption("after");
}

int main(int Argc, char** Argv) {
  vcl::Application->Initialize(Argc, Argv);
  vcl::Application->SetTitle("Probe");
  vcl::Application->CreateForm(Probe);
  return vcl::Application->Run();
}
