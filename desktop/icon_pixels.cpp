// Reads icons the build rendered as PNG and writes their pixels as a C++ source that
// registers each as a built-in image under one name, so that a program gives its windows
// every size of its icon without decoding an image at start.
//
//   icon_pixels NAME OUTPUT.cpp PNG...
//
// Each pixel is one 0xAARRGGBB word, its alpha not premultiplied, as the window's
// _NET_WM_ICON property holds it. The arrays are not const: Qt's window-icon code reads
// an icon through QImage::bits(), which copies an image over read-only memory first, and
// nothing writes them.
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s NAME OUTPUT.cpp PNG...\n", argv[0]);
    return EXIT_FAILURE;
  }
  const std::string name = argv[1];
  std::string out =
      "// The icon's sizes, from PNG files read by icon_pixels when the program was built.\n";
  out += "#include <cstdint>\n\n#include \"vcl/BuiltInImage.h\"\n\nnamespace {\n";
  char word[16];
  for (int i = 3; i < argc; ++i) {
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
      std::fprintf(stderr, "%s: cannot read\n", argv[i]);
      return EXIT_FAILURE;
    }
    const std::string id = std::to_string(i - 3);
    out += "\n// " + std::string(argv[i]) + "\nstd::uint32_t kPixels" + id + "[] = {\n";
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        std::snprintf(word, sizeof word, "0x%08x,", static_cast<unsigned>(row[x]));
        out += word;
        if (x % 8 == 7 || x + 1 == image.width()) out += '\n';
      }
    }
    out += "};\nconst vcl::TBuiltInImage image" + id + "(\"" + name + "\", " +
           std::to_string(image.width()) + ", " + std::to_string(image.height()) + ", kPixels" +
           id + ");\n";
  }
  out += "\n}  // namespace\n";
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size())) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
