// The oscillator window used as a person uses it: picks, typed texts, arrow clicks, page
// switches and the focus, read back from what the labels and selectors show.
#include <gtest/gtest.h>

#include "../Unit1.h"
#include "support/FormDriver.h"

using namespace vcl::testing;

namespace {

class VibrelWindow : public ::testing::Test {
 protected:
  void SetUp() override { form = ShowForm(Form1); }
  void TearDown() override {
    form.reset();
    Form1 = nullptr;
  }
  void ShowPage(TTabSheet* Page) { Form1->PageControl1->SetActivePage(Page); }
  std::unique_ptr<TForm1> form;
};

TEST_F(VibrelWindow, StartsOnTheResistancePageWithTheStoredTexts) {
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletR);
  EXPECT_TRUE(W(Form1->OngletR)->isVisible());
  EXPECT_FALSE(W(Form1->OngletF)->isVisible());
  EXPECT_FALSE(W(Form1->OngletC)->isVisible());
  EXPECT_EQ(Shown(Form1->RES2), "12500,0 ohms");
  EXPECT_EQ(Shown(Form1->HZ), "12500,00 Hz");
  EXPECT_EQ(Shown(Form1->COND3), "1,25000 µF");
  EXPECT_EQ(Shown(Form1->CBASE2), " 100nF");
  EXPECT_EQ(Form1->CBASE2->ItemIndex(), -1);
  EXPECT_EQ(FocusedControl(*Form1), Form1->PageControl1);
}

}  // namespace
