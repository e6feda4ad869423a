// Pixel probes of a program's shipped schematic: the picture rendered once from the
// description named by SCHEMATIC_FILE, and one test case per point and colour.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <ostream>

#include "Picture.h"

namespace vcl::testing {

inline QImage ShippedSchematic() {
  QFile file(QStringLiteral(SCHEMATIC_FILE));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return detail::RenderPicture(file.readAll(), QStringLiteral("Schematic.pic"));
}

struct Probe {
  const char* What;
  int X, Y;
  QRgb Color;
};

// Names each case by what it checks in the test list.
inline void PrintTo(const Probe& C, std::ostream* Out) { *Out << C.What; }

class SchematicPixels : public ::testing::TestWithParam<Probe> {
 protected:
  static void SetUpTestSuite() { picture = new QImage(ShippedSchematic()); }
  static void TearDownTestSuite() {
    delete picture;
    picture = nullptr;
  }
  void ExpectProbe() const {
    const Probe& p = GetParam();
    ASSERT_FALSE(picture->isNull());
    EXPECT_EQ(picture->pixel(p.X, p.Y) & 0xFFFFFFu, p.Color & 0xFFFFFFu)
        << p.What << " at (" << p.X << ", " << p.Y << ")";
  }
  static inline const QImage* picture = nullptr;
};

}  // namespace vcl::testing
