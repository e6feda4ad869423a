// The pieces of a text that assistive technology asks for by offset: a range, and the
// character, word, sentence or line at, before or after an offset. The offsets come from
// another process and can be anything an int holds, so each is brought into the text
// before any arithmetic, and every answer takes at most one pass over the text. Nothing
// here knows a widget.
#pragma once

#include <QAccessible>
#include <QString>

namespace vcl::detail {

// Offset brought into the text of Length characters: from 0 to Length.
int ClampedOffset(qint64 Offset, qsizetype Length);

// The characters of Text from Start to End, both brought into the text; empty when End
// is not after Start.
QString TextBetween(const QString& Text, int Start, int End);

// Where the piece wanted lies from the piece that holds the offset.
enum class PieceWanted { Before, At, After };

// The piece of Text of the boundary type Type that holds Offset, or the one before or
// after it; Start and End are set to its place, or both to -1 when there is none. As
// Qt's callers mean them, an offset of -1 is the end of the text and -2 is Cursor; any
// other offset is brought into the text. A word piece is a word or the run between two
// words, a line piece ends after its line feed, and the whole text is the one piece of
// NoBoundary.
QString TextPiece(const QString& Text, int Offset, int Cursor, QAccessible::TextBoundaryType Type,
                  PieceWanted Where, int* Start, int* End);

// The reading half of a text interface over the text that Shown gives, every offset
// brought into it: its pieces, its length, and its attributes (none: one run over the
// whole text). The caret and the selection are the implementer's.
class BoundedTextReading : public QAccessibleTextInterface {
 public:
  virtual QString Shown() const = 0;

  QString text(int Start, int End) const override { return TextBetween(Shown(), Start, End); }
  QString textBeforeOffset(int Offset, QAccessible::TextBoundaryType Type, int* Start,
                           int* End) const override {
    return TextPiece(Shown(), Offset, cursorPosition(), Type, PieceWanted::Before, Start, End);
  }
  QString textAtOffset(int Offset, QAccessible::TextBoundaryType Type, int* Start,
                       int* End) const override {
    return TextPiece(Shown(), Offset, cursorPosition(), Type, PieceWanted::At, Start, End);
  }
  QString textAfterOffset(int Offset, QAccessible::TextBoundaryType Type, int* Start,
                          int* End) const override {
    return TextPiece(Shown(), Offset, cursorPosition(), Type, PieceWanted::After, Start, End);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  QString attributes(int, int* Start, int* End) const override {
    *Start = 0;
    *End = characterCount();
    return {};
  }
};

}  // namespace vcl::detail
