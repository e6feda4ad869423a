// The desktop icons rendered from MAINICON.svg: at 32 px they are the window icon's pixels,
// and every other size shows the same drawing, drawn at its own scale.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

namespace {

QImage Load(const QString& path) {
  QImage image(path);
  EXPECT_FALSE(image.isNull()) << "cannot read " << path.toStdString();
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage RenderedIcon(int size) {
  return Load(QStringLiteral(ICON_DIR "/%1x%1/apps/" ICON_NAME ".png").arg(size));
}

// A pixel as the eye sees it: every fully transparent pixel is the same.
QRgb Seen(const QImage& image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  return qAlpha(pixel) == 0 ? 0 : pixel;
}

// The smallest rectangle holding every pixel that is at least half opaque.
QRect OpaqueBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) >= 128) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TEST(Icon, At32PixelsItIsTheWindowIconPixelForPixel) {
  const QImage window = Load(QStringLiteral(MAINICON_FILE));
  const QImage rendered = RenderedIcon(32);
  ASSERT_EQ(window.size(), QSize(32, 32));
  ASSERT_EQ(rendered.size(), QSize(32, 32));
  std::vector<std::string> differences;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (Seen(rendered, x, y) != Seen(window, x, y))
        differences.push_back(
            "(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
            QColor::fromRgba(rendered.pixel(x, y)).name(QColor::HexArgb).toStdString() +
            " instead of " +
            QColor::fromRgba(window.pixel(x, y)).name(QColor::HexArgb).toStdString());
  EXPECT_TRUE(differences.empty())
      << differences.size() << " pixels differ, first " << differences.front();
}

// A size whose drawing were shifted, cropped or scaled from a smaller picture would
// cover another part of its square than the 32 px one does.
class IconSize : public testing::TestWithParam<int> {};

TEST_P(IconSize, CoversTheSamePartOfItsSquareAsAt32Pixels) {
  const int size = GetParam();
  const QImage icon = RenderedIcon(size);
  ASSERT_EQ(icon.size(), QSize(size, size));
  const QRect at32 = OpaqueBounds(RenderedIcon(32));
  const QRect bounds = OpaqueBounds(icon);
  const double scale = size / 32.0;
  const double slack = 1.0 + scale / 2;  // half a pixel of the 32 px grid, and rounding
  EXPECT_NEAR(bounds.left(), at32.left() * scale, slack);
  EXPECT_NEAR(bounds.top(), at32.top() * scale, slack);
  EXPECT_NEAR(bounds.right() + 1, (at32.right() + 1) * scale, slack);
  EXPECT_NEAR(bounds.bottom() + 1, (at32.bottom() + 1) * scale, slack);
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the background is transparent";
}

// Drawn at its size, a large icon's antialiased rim is about a pixel wide; scaled up from
// the 32 px picture, it would be a blur as wide as one of its pixels, over 15 in 100 of
// the square at 128 and 256 px.
class LargeIconSize : public testing::TestWithParam<int> {};

TEST_P(LargeIconSize, HasASharpOutline) {
  const int size = GetParam();
  const QImage icon = RenderedIcon(size);
  int rim = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (const int alpha = qAlpha(icon.pixel(x, y)); alpha > 0 && alpha < 255) ++rim;
  EXPECT_LT(rim, size * size * 3 / 100);
}

std::string SizeName(const testing::TestParamInfo<int>& info) {
  return std::to_string(info.param) + "px";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconSize, testing::Values(16, 22, 24, 48, 64, 128, 256), SizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, LargeIconSize, testing::Values(128, 256), SizeName);

}  // namespace
