// Renders a picture description when the program is built and writes the pixels as a C++
// source that registers them as a built-in image, so that the program shows its pictures
// without drawing them at start. It renders with the fonts of the machine it runs on.
//
//   picture_render SOURCE.pic NAME OUTPUT.cpp
//
// NAME is the name a form gives the picture (its Picture property). The tool needs no
// display: it runs on Qt's offscreen platform, natively or through an emulator when the
// program is cross-built.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Picture.h"
#include "vcl/FormError.h"

namespace {

// The C++ text of Image as built-in image Name: one 0xFFRRGGBB word per pixel.
std::string Source(const QImage& Image, const std::string& Name, const std::string& From) {
  std::string out = "// Rendered from " + From + " by picture_render when the program was built.\n";
  out += "#include \"vcl/BuiltInImage.h\"\n\nnamespace {\n\n";
  out += "const std::uint32_t kPixels[] = {\n";
  char word[16];
  for (int y = 0; y < Image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
    for (int x = 0; x < Image.width(); ++x) {
      std::snprintf(word, sizeof word, "0x%08x,", static_cast<unsigned>(row[x] | 0xFF000000u));
      out += word;
      if (x % 8 == 7 || x + 1 == Image.width()) out += '\n';
    }
  }
  out += "};\n\nconst vcl::TBuiltInImage picture(\"" + Name + "\", " +
         std::to_string(Image.width()) + ", " + std::to_string(Image.height()) +
         ", kPixels);\n\n}  // namespace\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SOURCE.pic NAME OUTPUT.cpp\n", argv[0]);
    return EXIT_FAILURE;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return EXIT_FAILURE;
  }
  QImage image;
  try {
    image = vcl::detail::RenderPicture(in.readAll(), QString::fromLocal8Bit(argv[1]))
                .convertToFormat(QImage::Format_RGB32);
  } catch (const vcl::EFormError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return EXIT_FAILURE;
  }
  const std::string text = Source(image, argv[2], QFileInfo(in).fileName().toStdString());
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      out.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size())) {
    std::fprintf(stderr, "%s: cannot write\n", argv[3]);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
