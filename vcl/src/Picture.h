// Pictures drawn from a small text description of lines, shapes and texts (the
// schematics of the programs). It renders to an image of the picture's own size; it
// does not scale, cache or load bitmaps.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vcl::detail {

// Renders the description Text. SourceName names it in errors: a malformed description
// throws EFormError with SourceName, the line and the word at fault.
QImage RenderPicture(const QByteArray& Text, const QString& SourceName);

}  // namespace vcl::detail
