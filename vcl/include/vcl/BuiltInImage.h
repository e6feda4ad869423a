// An image that a program compiles into itself, found by name: the program icon from its
// XPM text and its other sizes as pixels, a picture as the pixels the build rendered. It
// only points at what the program holds in its read-only data; it reads no file and
// decodes nothing itself.
#pragma once

#include <cstdint>
#include <vector>

#include "vcl/Types.h"

namespace vcl {

class TBuiltInImage {
 public:
  // An image given as the C array that an XPM file holds.
  TBuiltInImage(const char* Name, const char* const* Xpm);
  // Width x Height pixels, row by row, each 0xAARRGGBB with its alpha not premultiplied
  // (0xFF throughout for an opaque picture).
  TBuiltInImage(const char* Name, int Width, int Height, const std::uint32_t* Pixels);
  ~TBuiltInImage();
  TBuiltInImage(const TBuiltInImage&) = delete;
  TBuiltInImage& operator=(const TBuiltInImage&) = delete;

  // The image registered under Name, or nullptr.
  static const TBuiltInImage* Find(const String& Name);
  // Every image registered under Name, in no set order: an icon has one for each size.
  static std::vector<const TBuiltInImage*> FindAll(const String& Name);

  const char* const name;
  const char* const* const xpm = nullptr;
  const int width = 0;
  const int height = 0;
  const std::uint32_t* const pixels = nullptr;
};

}  // namespace vcl
