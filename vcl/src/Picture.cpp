// Picture descriptions.
//
// A description is UTF-8 text, one statement a line. Blank lines are ignored, and so is
// everything from a '#' that begins a line or stands alone as a word ("... # note") to
// the end of the line. A statement is a command followed by words separated by blanks:
// numbers (decimal, non-negative), "quoted strings" (\" and \\ are the only escapes; a
// blank or the end of the line follows the closing quote), colours written #RRGGBB,
// options written key=value and flags written as a bare word.
//
// Coordinates are pixels, counted from 0 at the top left, and inclusive: a rectangle
// from x 104 to 108 covers the five pixels 104, 105, 106, 107 and 108. Every
// coordinate must lie inside the picture. Shapes and lines are drawn without
// antialiasing, so every pixel they cover has exactly their colour; texts are
// antialiased. Statements paint in order, later ones over earlier ones.
//
//   size W H
//       The picture is W x H pixels, initially white. It must be the first statement
//       and appears exactly once.
//   background COLOR
//       Paints the whole picture in COLOR.
//   rect X1 Y1 X2 Y2 [fill=COLOR] [outline=COLOR] [width=N]
//       The box from (X1, Y1) to (X2, Y2), filled and/or outlined; the outline is N
//       pixels wide (default 1) and lies inside the box.
//   line X1 Y1 X2 Y2 [X3 Y3 ...] [color=COLOR] [width=N]
//       A line through the points, N pixels wide (default 1), black by default. Each
//       straight piece has square ends, so a right-angled corner is filled out to a
//       sharp square. An odd width is centred on the points: a 3-pixel horizontal line
//       at y 53 from x 10 to x 20 covers y 52..54 and x 9..21. An even width puts the
//       extra pixel before the point: 2 pixels at y 53 from x 10 to x 20 cover y 52..53
//       and x 9..20.
//   disc CX CY D COLOR
//       A filled disc D pixels across centred on pixel (CX, CY) (for an even D the
//       centre is the corner at the bottom right of that pixel).
//   ring CX CY D W COLOR
//       A ring W pixels wide whose outer diameter is D, centred like a disc. A disc of
//       diameter D - 2W at the same centre exactly fills its hole.
//   polygon X1 Y1 X2 Y2 X3 Y3 [...] [fill=COLOR] [outline=COLOR]
//       The polygon through the pixels (Xi, Yi), filled and/or outlined one pixel
//       wide; the filled area includes its boundary pixels.
//   text X1 Y1 X2 Y2 "TEXT" cap=N [bold] [italic] [fit] [color=COLOR]
//       TEXT in the sans-serif face of the class library, sized so that its capitals
//       are N pixels high, black by default. Its ink (the pixels at least half
//       covered) is centred in the box from (X1, Y1) to (X2, Y2), which is meant to
//       enclose the ink as it ought to appear, accents and descenders included; ink
//       taller than the box (a tail the face draws longer) keeps its top on the box's
//       top and overhangs at the bottom. With fit the text is squeezed or stretched
//       horizontally until its ink is exactly as wide as the box, whatever the face's
//       own letter widths.
//
// A malformed statement throws EFormError with the source, the line and the word at fault.
#include "Picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <QPolygonF>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Fonts.h"
#include "vcl/FormError.h"

namespace vcl::detail {

namespace {

constexpr int MaxSide = 10000;

struct Word {
  std::string Text;
  bool Quoted = false;
};

class Statement {
 public:
  Statement(const QString& Source, int Line) : Source_(Source), Line_(Line) {}

  // Fails the statement: What is wrong, and the name or word it is wrong about.
  [[noreturn]] void Fail(const std::string& What, const std::string& Name = {}) const {
    throw EFormError(Source_.toStdString(), Line_, What, Name);
  }

  // Splits one line into the command and its arguments; false for a blank line.
  bool Parse(std::string_view Line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < Line.size()) {
      const char c = Line[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
        continue;
      }
      if (c == '"') {
        Word word{{}, true};
        for (++i;; ++i) {
          if (i >= Line.size()) Fail("unterminated string");
          if (Line[i] == '"') break;
          if (Line[i] == '\\') {
            ++i;
            if (i >= Line.size() || (Line[i] != '"' && Line[i] != '\\')) {
              Fail("unknown escape in string");
            }
          }
          word.Text += Line[i];
        }
        ++i;
        if (i < Line.size() && Line[i] != ' ' && Line[i] != '\t' && Line[i] != '\r') {
          Fail("missing blank after string");
        }
        words.push_back(std::move(word));
        continue;
      }
      const std::size_t end = Line.find_first_of(" \t\r", i);
      const std::string_view text = Line.substr(i, end == std::string_view::npos ? end : end - i);
      if (text == "#" || (text.front() == '#' && words.empty())) break;
      if (text.find('"') != std::string_view::npos) {
        Fail("stray quote in", std::string(text));
      }
      words.push_back(Word{std::string(text), false});
      i += text.size();
    }
    if (words.empty()) return false;
    if (words.front().Quoted) Fail("a statement starts with a command, not a string");
    Command_ = words.front().Text;
    for (std::size_t k = 1; k < words.size(); ++k) {
      const Word& word = words[k];
      const std::size_t equals = word.Quoted ? std::string::npos : word.Text.find('=');
      if (word.Quoted) {
        Strings_.push_back(word.Text);
      } else if (equals != std::string::npos) {
        const std::string key = word.Text.substr(0, equals);
        if (key.empty()) Fail("option without a name", word.Text);
        if (!Options_.emplace(key, word.Text.substr(equals + 1)).second) {
          Fail("option given twice", key);
        }
      } else if ((word.Text.front() >= '0' && word.Text.front() <= '9') ||
                 word.Text.front() == '-' || word.Text.front() == '+') {
        Numbers_.push_back(Number(word.Text, "coordinate"));
      } else if (word.Text.front() == '#') {
        Colors_.push_back(Color(word.Text));
      } else if (!Flags_.insert(word.Text).second) {
        Fail("flag given twice", word.Text);
      }
    }
    return true;
  }

  const std::string& Command() const { return Command_; }

  // Checks the shape of the arguments: how many numbers (a fixed count, or at least
  // MinNumbers in pairs when Pairs), colours and strings, and which options and flags.
  void Expect(std::size_t MinNumbers, bool Pairs, std::size_t ColorCount, std::size_t StringCount,
              std::set<std::string> OptionNames, std::set<std::string> FlagNames) const {
    if (Pairs) {
      if (Numbers_.size() < MinNumbers || Numbers_.size() % 2 != 0) {
        Fail("at least " + std::to_string(MinNumbers / 2) + " points given as X Y pairs needed by",
             Command_);
      }
    } else if (Numbers_.size() != MinNumbers) {
      Fail(std::to_string(MinNumbers) + " numbers needed, not " + std::to_string(Numbers_.size()) +
               ", by",
           Command_);
    }
    if (Colors_.size() != ColorCount) {
      Fail(std::to_string(ColorCount) + " colour" + (ColorCount == 1 ? "" : "s") + " needed, not " +
               std::to_string(Colors_.size()) + ", by",
           Command_);
    }
    if (Strings_.size() != StringCount) {
      Fail(std::to_string(StringCount) + " string" + (StringCount == 1 ? "" : "s") +
               " needed, not " + std::to_string(Strings_.size()) + ", by",
           Command_);
    }
    for (const auto& [key, value] : Options_) {
      if (!OptionNames.contains(key)) Fail("unknown option", key);
    }
    for (const std::string& flag : Flags_) {
      if (!FlagNames.contains(flag)) Fail("unknown flag", flag);
    }
  }

  int N(std::size_t Index) const { return Numbers_[Index]; }
  std::size_t NumberCount() const { return Numbers_.size(); }
  QColor C(std::size_t Index) const { return Colors_[Index]; }
  const std::string& S(std::size_t Index) const { return Strings_[Index]; }
  bool Flag(const std::string& Name) const { return Flags_.contains(Name); }

  std::optional<QColor> ColorOption(const std::string& Name) const {
    const auto found = Options_.find(Name);
    if (found == Options_.end()) return std::nullopt;
    return Color(found->second);
  }

  std::optional<int> NumberOption(const std::string& Name) const {
    const auto found = Options_.find(Name);
    if (found == Options_.end()) return std::nullopt;
    return Number(found->second, Name);
  }

  // Argument Index as a coordinate inside an extent of Limit pixels.
  int Coordinate(std::size_t Index, int Limit) const {
    if (Numbers_[Index] >= Limit) {
      Fail("coordinate outside the picture", std::to_string(Numbers_[Index]));
    }
    return Numbers_[Index];
  }

 private:
  int Number(const std::string& Text, const std::string& What) const {
    int value = 0;
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, value);
    if (Text.empty() || error != std::errc() || stop != end || value < 0 || value > MaxSide) {
      Fail("bad " + What, Text);
    }
    return value;
  }

  QColor Color(const std::string& Text) const {
    const bool hex =
        Text.size() == 7 && Text[0] == '#' && std::all_of(Text.begin() + 1, Text.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        });
    if (!hex) Fail("bad colour, expected #RRGGBB:", Text);
    return QColor(QString::fromLatin1(Text.data(), 7));
  }

  QString Source_;
  int Line_;
  std::string Command_;
  std::vector<int> Numbers_;
  std::vector<QColor> Colors_;
  std::vector<std::string> Strings_;
  std::map<std::string, std::string> Options_;
  std::set<std::string> Flags_;
};

// The box from (X1, Y1) to (X2, Y2), arguments First to First + 3.
QRect Box(const Statement& S, std::size_t First, const QSize& Size) {
  const int x1 = S.Coordinate(First, Size.width());
  const int y1 = S.Coordinate(First + 1, Size.height());
  const int x2 = S.Coordinate(First + 2, Size.width());
  const int y2 = S.Coordinate(First + 3, Size.height());
  if (x2 < x1 || y2 < y1) S.Fail("the box's second corner lies above or left of its first");
  return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// The points given as the X Y pairs of all arguments.
QPolygon Points(const Statement& S, const QSize& Size) {
  QPolygon points;
  for (std::size_t k = 0; k + 1 < S.NumberCount(); k += 2) {
    points << QPoint(S.Coordinate(k, Size.width()), S.Coordinate(k + 1, Size.height()));
  }
  return points;
}

// Points moved by Offset in both directions: by 0.5 they name the pixels' centres.
QPolygonF Moved(const QPolygon& Points, double Offset) {
  QPolygonF moved;
  for (const QPoint& p : Points) moved << QPointF(p) + QPointF(Offset, Offset);
  return moved;
}

int Width(const Statement& S) {
  const int width = S.NumberOption("width").value_or(1);
  if (width < 1) S.Fail("a width must be at least 1");
  return width;
}

// Sets the pixels whose centres lie inside Polygon (coordinates in pixel units, the
// centre of pixel (x, y) being (x + 0.5, y + 0.5)), by the non-zero winding rule. A
// centre exactly on a left or top edge is inside, one on a right or bottom edge is not,
// so shapes that share an edge share no pixel.
void FillPolygon(QImage& Image, const QPolygonF& Polygon, QRgb Color) {
  const QRectF bounds = Polygon.boundingRect();
  const int top = std::max(0, static_cast<int>(std::floor(bounds.top())));
  const int bottom = std::min(Image.height(), static_cast<int>(std::ceil(bounds.bottom())));
  for (int y = top; y < bottom; ++y) {
    const double centre = y + 0.5;
    std::vector<std::pair<double, int>> crossings;
    for (qsizetype k = 0; k < Polygon.size(); ++k) {
      const QPointF& p = Polygon[k];
      const QPointF& q = Polygon[(k + 1) % Polygon.size()];
      const bool down = p.y() <= centre && centre < q.y();
      const bool up = q.y() <= centre && centre < p.y();
      if (!down && !up) continue;
      const double x = p.x() + (centre - p.y()) * (q.x() - p.x()) / (q.y() - p.y());
      crossings.emplace_back(x, down ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    double start = 0;
    for (const auto& [x, direction] : crossings) {
      const int before = winding;
      winding += direction;
      if (before == 0) start = x;
      if (winding != 0) continue;
      // Pixels whose centres lie in [start, x).
      const int first = std::max(0, static_cast<int>(std::ceil(start - 0.5)));
      const int last = std::min(Image.width(), static_cast<int>(std::ceil(x - 0.5)));
      for (int px = first; px < last; ++px) Image.setPixel(px, y, Color);
    }
  }
}

// A straight piece of line Width pixels wide from From to To with square ends.
void FillSegment(QImage& Image, QPointF From, QPointF To, int Width, QRgb Color) {
  const double length = std::hypot(To.x() - From.x(), To.y() - From.y());
  const QPointF along =
      length > 0 ? (To - From) * (Width / 2.0 / length) : QPointF(Width / 2.0, 0.0);
  const QPointF across(-along.y(), along.x());
  FillPolygon(Image,
              QPolygonF({From - along - across, To + along - across, To + along + across,
                         From - along + across}),
              Color);
}

// The one-pixel line from pixel From to pixel To, both ends included (Bresenham).
void TraceLine(QImage& Image, QPoint From, QPoint To, QRgb Color) {
  const int dx = std::abs(To.x() - From.x());
  const int dy = -std::abs(To.y() - From.y());
  const int sx = From.x() < To.x() ? 1 : -1;
  const int sy = From.y() < To.y() ? 1 : -1;
  int error = dx + dy;
  for (QPoint p = From;;) {
    Image.setPixel(p, Color);
    if (p == To) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.rx() += sx;
    }
    if (twice <= dx) {
      error += dx;
      p.ry() += sy;
    }
  }
}

// Pixels of a disc D across centred on pixel (CX, CY), whose distance from the centre
// lies in (Inner, D / 2].
void FillRound(QImage& Image, int CX, int CY, int D, double Inner, const QColor& Color) {
  const int left = CX - (D - 1) / 2;
  const int top = CY - (D - 1) / 2;
  const double cx = left + (D - 1) / 2.0;
  const double cy = top + (D - 1) / 2.0;
  const double outer = D / 2.0;
  const QRgb rgb = Color.rgb();
  for (int y = std::max(top, 0); y < std::min(top + D, Image.height()); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + D, Image.width()); ++x) {
      const double distance = std::hypot(x - cx, y - cy);
      if (distance <= outer && (Inner < 0 || distance > Inner)) Image.setPixel(x, y, rgb);
    }
  }
}

// The pixels of Image whose alpha is at least half: the ink of a text.
QRect Ink(const QImage& Image) {
  QRect ink;
  for (int y = 0; y < Image.height(); ++y) {
    for (int x = 0; x < Image.width(); ++x) {
      if (qAlpha(Image.pixel(x, y)) >= 128) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// The pixel size whose capital height, as the font states it, comes nearest to Cap; the
// smaller size on a tie. Capital height grows about in proportion to the size, so the
// search starts from that estimate and walks to the answer. Each font asked for costs a
// font load, so every capital height measured is kept for the other texts.
QFont FontForCap(int Cap, bool Bold, bool Italic) {
  static std::map<std::tuple<int, bool, bool>, double> measured;
  auto capOf = [&](int Size) {
    const auto key = std::make_tuple(Size, Bold, Italic);
    auto it = measured.find(key);
    if (it == measured.end())
      it = measured.emplace(key, QFontMetricsF(SansFont(Size, Bold, Italic)).capHeight()).first;
    return it->second;
  };
  // Sans-serif capitals are about 0.69 of the size: the size that guess gives is the one
  // the text will most likely use, so measuring it costs nothing extra.
  const int guess = std::max(1, static_cast<int>(std::lround(Cap / 0.69)));
  const double ratio = capOf(guess) / guess;
  int size = std::max(1, static_cast<int>(std::lround(Cap / ratio)));
  // A scalable face states capitals in proportion to the size, to the 1/64 pixel that
  // font metrics are rounded to. Then the nearest size follows from the ratio without
  // loading its neighbours, unless two sizes come too close to call.
  constexpr double kMetricStep = 1.0 / 64;
  if (std::abs(capOf(size) - ratio * size) <= kMetricStep) {
    auto error = [&](int Size) { return std::abs(ratio * Size - Cap); };
    int best = size;
    if (size > 1 && error(size - 1) <= error(best)) best = size - 1;
    if (error(size + 1) < error(best)) best = size + 1;
    double runnerUp = 1e9;
    for (int s = std::max(1, size - 1); s <= size + 1; ++s)
      if (s != best) runnerUp = std::min(runnerUp, error(s));
    if (runnerUp - error(best) > 2 * kMetricStep) return SansFont(best, Bold, Italic);
  }
  while (size > 1 && capOf(size) > Cap) --size;
  while (capOf(size + 1) <= Cap) ++size;
  // Now the capitals of size are at most Cap (unless size is 1) and those of size + 1
  // taller. The candidates are size + 1 and the smallest size with the capitals of size.
  const int higher = size + 1;
  const double high = capOf(higher);
  const double low = capOf(size);
  while (size > 1 && capOf(size - 1) == low) --size;
  if (low <= Cap && std::abs(high - Cap) < std::abs(low - Cap)) size = higher;
  return SansFont(size, Bold, Italic);
}

// Text drawn in Color on a transparent image, squeezed or stretched horizontally by
// Scale.
QImage TextImage(const QString& Text, const QFont& Font, const QColor& Color, double Scale) {
  const QFontMetrics metrics(Font);
  const int pad = metrics.height();
  const double width = metrics.horizontalAdvance(Text) * Scale + 2 * pad;
  QImage image(static_cast<int>(std::ceil(width)), metrics.height() + 2 * pad,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.translate(pad, pad + metrics.ascent());
  painter.scale(Scale, 1.0);
  painter.setFont(Font);
  painter.setPen(Color);
  painter.drawText(QPoint(0, 0), Text);
  return image;
}

void DrawText(QPainter& Painter, const Statement& S, const QRect& Where) {
  const int cap = S.NumberOption("cap").value_or(0);
  if (cap < 1) S.Fail("a text needs cap=N, the height of its capitals");
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(QByteArray::fromStdString(S.S(0)));
  if (decoder.hasError()) S.Fail("the text is not valid UTF-8");
  const QColor color = S.ColorOption("color").value_or(Qt::black);
  const QFont font = FontForCap(cap, S.Flag("bold"), S.Flag("italic"));

  QImage image = TextImage(text, font, color, 1.0);
  QRect ink = Ink(image);
  if (ink.isEmpty()) S.Fail("the text has nothing to show");
  if (S.Flag("fit")) {
    // Glyph edges do not scale exactly with the text, so a second pass corrects the
    // first one's estimate.
    double scale = 1.0;
    for (int pass = 0; pass < 2 && ink.width() != Where.width(); ++pass) {
      scale *= static_cast<double>(Where.width()) / ink.width();
      image = TextImage(text, font, color, scale);
      ink = Ink(image);
    }
  }
  // Integer halves of the two sums put the ink's centre on the box's centre.
  const int dx = (Where.left() + Where.right() - ink.left() - ink.right()) / 2;
  const int dy = ink.height() > Where.height()
                     ? Where.top() - ink.top()
                     : (Where.top() + Where.bottom() - ink.top() - ink.bottom()) / 2;
  Painter.drawImage(QPoint(dx, dy), image);
}

class Renderer {
 public:
  explicit Renderer(const QString& Source) : Source_(Source) {}

  QImage Render(const QByteArray& Text) {
    int line = 0;
    qsizetype start = 0;
    while (start <= Text.size()) {
      qsizetype end = Text.indexOf('\n', start);
      if (end < 0) end = Text.size();
      ++line;
      Statement statement(Source_, line);
      if (statement.Parse(
              std::string_view(Text.constData() + start, static_cast<std::size_t>(end - start)))) {
        Execute(statement);
      }
      start = end + 1;
    }
    if (Image_.isNull()) Statement(Source_, 1).Fail("the picture has no statement", "size");
    return Image_;
  }

 private:
  void Execute(const Statement& S) {
    const std::string& command = S.Command();
    if (command == "size") {
      if (!Image_.isNull()) S.Fail("statement given twice", "size");
      S.Expect(2, false, 0, 0, {}, {});
      if (S.N(0) < 1 || S.N(1) < 1) S.Fail("a picture is at least 1 x 1 pixels");
      Image_ = QImage(S.N(0), S.N(1), QImage::Format_RGB32);
      Image_.fill(Qt::white);
      return;
    }
    if (Image_.isNull()) S.Fail("statement before the size", command);
    const QSize size = Image_.size();
    if (command == "background") {
      S.Expect(0, false, 1, 0, {}, {});
      Image_.fill(S.C(0));
    } else if (command == "rect") {
      S.Expect(4, false, 0, 0, {"fill", "outline", "width"}, {});
      const QRect box = Box(S, 0, size);
      const auto fill = S.ColorOption("fill");
      const auto outline = S.ColorOption("outline");
      const int width = Width(S);
      if (!fill && !outline) S.Fail("a rect needs fill= or outline=");
      if (!outline && S.NumberOption("width")) S.Fail("width= needs outline=");
      QPainter painter(&Image_);
      if (fill) painter.fillRect(box, *fill);
      if (outline) {
        const int w = std::min(width, box.width());
        const int h = std::min(width, box.height());
        painter.fillRect(QRect(box.left(), box.top(), box.width(), h), *outline);
        painter.fillRect(QRect(box.left(), box.bottom() - h + 1, box.width(), h), *outline);
        painter.fillRect(QRect(box.left(), box.top(), w, box.height()), *outline);
        painter.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), *outline);
      }
    } else if (command == "line") {
      S.Expect(4, true, 0, 0, {"color", "width"}, {});
      const int width = Width(S);
      const QRgb color = S.ColorOption("color").value_or(Qt::black).rgb();
      const QPolygonF points = Moved(Points(S, size), width % 2 != 0 ? 0.5 : 0.0);
      if (points.size() == 1) FillSegment(Image_, points[0], points[0], width, color);
      for (qsizetype k = 1; k < points.size(); ++k) {
        FillSegment(Image_, points[k - 1], points[k], width, color);
      }
    } else if (command == "disc") {
      S.Expect(3, false, 1, 0, {}, {});
      FillRound(Image_, S.Coordinate(0, size.width()), S.Coordinate(1, size.height()),
                Diameter(S, 2), -1.0, S.C(0));
    } else if (command == "ring") {
      S.Expect(4, false, 1, 0, {}, {});
      const int diameter = Diameter(S, 2);
      if (S.N(3) < 1 || 2 * S.N(3) > diameter) S.Fail("a ring's width must be 1 to D / 2");
      FillRound(Image_, S.Coordinate(0, size.width()), S.Coordinate(1, size.height()), diameter,
                diameter / 2.0 - S.N(3), S.C(0));
    } else if (command == "polygon") {
      S.Expect(6, true, 0, 0, {"fill", "outline"}, {});
      const auto fill = S.ColorOption("fill");
      const auto outline = S.ColorOption("outline");
      if (!fill && !outline) S.Fail("a polygon needs fill= or outline=");
      const QPolygon points = Points(S, size);
      if (fill) FillPolygon(Image_, Moved(points, 0.5), fill->rgb());
      // The fill leaves out centres on its right and bottom edges; tracing the
      // boundary puts them back.
      const QRgb edge = outline.value_or(fill.value_or(Qt::black)).rgb();
      for (qsizetype k = 0; k < points.size(); ++k) {
        TraceLine(Image_, points[k], points[(k + 1) % points.size()], edge);
      }
    } else if (command == "text") {
      S.Expect(4, false, 0, 1, {"cap", "color"}, {"bold", "italic", "fit"});
      const QRect box = Box(S, 0, size);
      QPainter painter(&Image_);
      DrawText(painter, S, box);
    } else {
      S.Fail("unknown command", command);
    }
  }

  static int Diameter(const Statement& S, std::size_t Index) {
    if (S.N(Index) < 1) S.Fail("a diameter must be at least 1");
    return S.N(Index);
  }

  QString Source_;
  QImage Image_;
};

}  // namespace

QImage RenderPicture(const QByteArray& Text, const QString& SourceName) {
  return Renderer(SourceName).Render(Text);
}

}  // namespace vcl::detail
