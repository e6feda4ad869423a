// Font choice of the class library: "MS Sans Serif" where it is truly installed, else
// Liberation Sans, else the platform's sans-serif, always sized in pixels.
#pragma once

#include <QFont>
#include <QString>

namespace vcl::detail {

// The family every control and picture text uses.
const QString& SansFamily();

// A font of that family with a character (em) height of PixelHeight pixels.
QFont SansFont(int PixelHeight, bool Bold = false, bool Italic = false);

}  // namespace vcl::detail
