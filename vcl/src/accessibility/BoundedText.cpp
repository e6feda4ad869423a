#include "BoundedText.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace vcl::detail {

namespace {

// The places where the pieces of Type begin and end, in order, from 0 to the text's
// length, each once. Qt's boundary finder is only walked forwards here, from the start to
// the end, one boundary a step: its walks from an offset at the end or before a space,
// which Qt's default text interface makes, never end.
std::vector<int> PieceEdges(const QString& Text, QAccessible::TextBoundaryType Type) {
  const int length = static_cast<int>(Text.size());
  std::vector<int> edges{0};
  if (Type == QAccessible::LineBoundary || Type == QAccessible::ParagraphBoundary) {
    // Lines end after their line feed, as Qt's own line pieces do.
    for (int i = 0; i < length; ++i)
      if (Text.at(i) == QChar::LineFeed && i + 1 < length) edges.push_back(i + 1);
  } else {
    const QTextBoundaryFinder::BoundaryType kind =
        Type == QAccessible::WordBoundary       ? QTextBoundaryFinder::Word
        : Type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                : QTextBoundaryFinder::Grapheme;
    QTextBoundaryFinder finder(kind, Text);
    // Each step moves on by at least one character, and the finder answers -1 past the
    // end: at most length + 1 steps.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length;
         at = finder.toNextBoundary()) {
      // A word piece ends where a word begins or ends, not at every break opportunity.
      if (finder.boundaryReasons() &
          (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
        edges.push_back(static_cast<int>(at));
    }
  }
  if (length > 0) edges.push_back(length);
  return edges;
}

}  // namespace

int ClampedOffset(qint64 Offset, qsizetype Length) {
  return static_cast<int>(std::clamp<qint64>(Offset, 0, Length));
}

QString TextBetween(const QString& Text, int Start, int End) {
  const int start = ClampedOffset(Start, Text.size());
  const int end = ClampedOffset(End, Text.size());
  return end > start ? Text.mid(start, end - start) : QString();
}

QString TextPiece(const QString& Text, int Offset, int Cursor, QAccessible::TextBoundaryType Type,
                  PieceWanted Where, int* Start, int* End) {
  *Start = *End = -1;
  const int length = static_cast<int>(Text.size());
  if (length == 0) return {};
  const int offset = ClampedOffset(Offset == -1 ? length : Offset == -2 ? Cursor : Offset, length);
  if (Type == QAccessible::NoBoundary) {
    if (Where != PieceWanted::At) return {};
    *Start = 0;
    *End = length;
    return Text;
  }
  const std::vector<int> edges = PieceEdges(Text, Type);
  const int pieces = static_cast<int>(edges.size()) - 1;
  // The piece that holds the offset: the one it begins or lies in. The end of the text
  // lies past the last piece, but for a line, which holds its end.
  int holding =
      static_cast<int>(std::upper_bound(edges.begin(), edges.end(), offset) - edges.begin()) - 1;
  if (offset == length)
    holding = Type == QAccessible::LineBoundary || Type == QAccessible::ParagraphBoundary
                  ? pieces - 1
                  : pieces;
  const int wanted = Where == PieceWanted::Before ? holding - 1
                     : Where == PieceWanted::At   ? holding
                                                  : holding + 1;
  if (wanted < 0 || wanted >= pieces) return {};
  *Start = edges[static_cast<std::size_t>(wanted)];
  *End = edges[static_cast<std::size_t>(wanted) + 1];
  return Text.mid(*Start, *End - *Start);
}

}  // namespace vcl::detail
