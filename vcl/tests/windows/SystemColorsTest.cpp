// On Windows the system colours of the form descriptions are the user's: a colour the user
// changes is the colour the windows take.
#include <gtest/gtest.h>
#include <windows.h>
// windows.h's RGB macro would stand for vcl::RGB.
#undef RGB

#include <QPalette>

#include "Style.h"

namespace {

TEST(SystemColors, AreTheSystemsOwn) {
  const int element = COLOR_BTNFACE;
  const COLORREF before = GetSysColor(element);
  // 0x00BBGGRR: red 0x12, green 0x34, blue 0x56.
  const COLORREF chosen = 0x00563412;
  ASSERT_TRUE(SetSysColors(1, &element, &chosen));
  const QColor face = vcl::detail::ClassicPalette().color(QPalette::Window);
  SetSysColors(1, &element, &before);
  EXPECT_EQ(face, QColor(0x12, 0x34, 0x56));
}

}  // namespace
