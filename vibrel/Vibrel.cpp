// The oscillator calculator: one window, built from its stored description.
#include "Unit1.h"

int main(int argc, char** argv) {
  vcl::Application->Initialize(argc, argv);
  vcl::Application->SetTitle("CALCUL DE COMPOSANTS");
  vcl::Application->CreateForm(Form1);
  return vcl::Application->Run();
}
