// What a program builds into itself: its schematic as the pixels the build rendered, and
// the program icon.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <set>

#include "Picture.h"
#include "vcl/BuiltInImage.h"

namespace {

// The build rendered the description the program ships, with the renderer the program
// would use at start, into exactly the pixels that the renderer draws here.
TEST(BuiltInSchematic, IsWhatTheRendererDrawsFromTheDescription) {
  const vcl::TBuiltInImage* built = vcl::TBuiltInImage::Find(SCHEMATIC_NAME);
  ASSERT_NE(built, nullptr);
  ASSERT_NE(built->pixels, nullptr);
  const QImage embedded(reinterpret_cast<const uchar*>(built->pixels), built->width, built->height,
                        built->width * 4, QImage::Format_RGB32);
  QFile file(QStringLiteral(SCHEMATIC_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QImage rendered =
      vcl::detail::RenderPicture(file.readAll(), QStringLiteral("Schematic.pic"))
          .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(embedded.size(), rendered.size());
  int differing = 0;
  for (int y = 0; y < rendered.height(); ++y)
    for (int x = 0; x < rendered.width(); ++x)
      if (embedded.pixel(x, y) != rendered.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

// The icon from its XPM text: 32 x 32, a transparent background and only colours of the
// standard 16-colour palette, among them those of the drawn chip.
TEST(ProgramIcon, Is32By32InTheStandardPaletteWithTransparency) {
  const vcl::TBuiltInImage* built = nullptr;
  for (const vcl::TBuiltInImage* image : vcl::TBuiltInImage::FindAll("MAINICON"))
    if (image->xpm != nullptr) built = image;
  ASSERT_NE(built, nullptr);
  const QImage icon = QImage(built->xpm).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(icon.size(), QSize(32, 32));
  const std::set<QRgb> palette = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  std::set<QRgb> used;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb pixel = icon.pixel(x, y);
      if (qAlpha(pixel) == 0) continue;
      EXPECT_EQ(qAlpha(pixel), 255) << "(" << x << ", " << y << ")";
      EXPECT_TRUE(palette.contains(pixel | 0xFF000000u)) << "(" << x << ", " << y << ")";
      used.insert(pixel | 0xFF000000u);
    }
  }
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(31, 0)), 0);
  for (const QRgb color : {qRgb(0, 0, 0), qRgb(192, 192, 192), qRgb(128, 128, 128),
                           qRgb(255, 255, 0), qRgb(128, 128, 0)}) {
    EXPECT_TRUE(used.contains(color)) << std::hex << color;
  }
}

}  // namespace
