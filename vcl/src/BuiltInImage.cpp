#include "vcl/BuiltInImage.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// Images register themselves while the program's static objects are constructed, in no
// order that the class library could rely on: the list is made on first use.
std::vector<const TBuiltInImage*>& Registry() {
  static std::vector<const TBuiltInImage*> images;
  return images;
}

}  // namespace

TBuiltInImage::TBuiltInImage(const char* Name, const char* const* Xpm) : name(Name), xpm(Xpm) {
  Registry().push_back(this);
}

TBuiltInImage::TBuiltInImage(const char* Name, int Width, int Height, const std::uint32_t* Pixels)
    : name(Name), width(Width), height(Height), pixels(Pixels) {
  Registry().push_back(this);
}

TBuiltInImage::~TBuiltInImage() { std::erase(Registry(), this); }

const TBuiltInImage* TBuiltInImage::Find(const String& Name) {
  for (const TBuiltInImage* image : Registry())
    if (Name == image->name) return image;
  return nullptr;
}

std::vector<const TBuiltInImage*> TBuiltInImage::FindAll(const String& Name) {
  std::vector<const TBuiltInImage*> found;
  for (const TBuiltInImage* image : Registry())
    if (Name == image->name) found.push_back(image);
  return found;
}

}  // namespace vcl
