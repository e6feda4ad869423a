// The picture description language: where a malformed description is reported, which
// pixels the shapes cover, and where texts land.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <ostream>
#include <string>
#include <vector>

#include "Picture.h"
#include "vcl/FormError.h"

namespace {

using vcl::detail::RenderPicture;

// Feeds short picture descriptions to RenderPicture and checks the outcome in one of three ways:
// the parts of the EFormError it throws, the colour of each pixel, or the bounding box of the dark
// ink. Each way has a row struct, an empty fixture parameterised by it, one TEST_P body and a
// table, so a new case usually needs only a new row. The PrintTo overloads must stay in the
// namespace of their structs, where GoogleTest finds them by argument-dependent lookup. The last
// test has no table because it compares renderings with one another. No state passes between
// cases.
struct Malformed {
  const char* Text;
  int Line;
  const char* What;  // what is wrong
  // Empty when the message quotes no word, but never null, since the test body dereferences it.
  const char* Name;  // the word at fault
};

// Names each case by what it checks in the test list.
void PrintTo(const Malformed& C, std::ostream* Out) { *Out << C.What << " '" << C.Name << "'"; }

class MalformedPicture : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedPicture, FailsWithSourceLineAndName) {
  const Malformed& c = GetParam();
  try {
    // The name given here must come back in File() and at the start of what().
    RenderPicture(QByteArray(c.Text), QStringLiteral("Bad.pic"));
    // Reached only when the malformed text renders without an exception. An exception of another
    // type passes the handler below and fails the case as well.
    FAIL() << "no error for: " << c.Text;
  } catch (const vcl::EFormError& e) {
    EXPECT_EQ(e.File(), "Bad.pic");
    EXPECT_EQ(e.Line(), c.Line);
    EXPECT_EQ(e.What(), c.What);
    EXPECT_EQ(e.Name(), c.Name);
    // A word is quoted after the message and an empty name adds nothing: "Bad.pic:4: unknown
    // command 'blob'", but "Bad.pic:1: a picture is at least 1 x 1 pixels".
    const std::string name = *c.Name ? std::string(" '") + c.Name + "'" : "";
    EXPECT_EQ(std::string(e.what()), "Bad.pic:" + std::to_string(c.Line) + ": " + c.What + name);
  }
}

// What and Name are written to be read in sequence, as in "2 numbers needed, not 1, by 'size'".
// Coordinates count from 0, so 4 is already outside a picture 4 pixels wide. The "\r\n" row
// expects the word without its carriage return. "\\n" hands the parser a backslash and an n, not a
// line break.
INSTANTIATE_TEST_SUITE_P(
    Language, MalformedPicture,
    testing::Values(
        Malformed{"", 1, "the picture has no statement", "size"},
        Malformed{"# only a comment\n", 1, "the picture has no statement", "size"},
        Malformed{"rect 0 0 1 1 fill=#000000\nsize 4 4", 1, "statement before the size", "rect"},
        Malformed{"size 4 4\nsize 4 4", 2, "statement given twice", "size"},
        Malformed{"size 0 4", 1, "a picture is at least 1 x 1 pixels", ""},
        Malformed{"size 4", 1, "2 numbers needed, not 1, by", "size"},
        Malformed{"size 4 4\n\n# note\nblob 1 2", 4, "unknown command", "blob"},
        Malformed{"size 4 4\r\nbogus\r\n", 2, "unknown command", "bogus"},
        Malformed{"size 4 4\nrect 0 0 4 1 fill=#000000", 2, "coordinate outside the picture", "4"},
        Malformed{"size 4 4\nrect 2 0 1 1 fill=#000000", 2,
                  "the box's second corner lies above or left of its first", ""},
        Malformed{"size 4 4\nrect -1 0 1 1 fill=#000000", 2, "bad coordinate", "-1"},
        Malformed{"size 4 4\nrect 0 0 1x 1 fill=#000000", 2, "bad coordinate", "1x"},
        Malformed{"size 4 4\nrect 0 0 1 1", 2, "a rect needs fill= or outline=", ""},
        Malformed{"size 4 4\nrect 0 0 1 1 fill=#000000 width=2", 2, "width= needs outline=", ""},
        Malformed{"size 4 4\nrect 0 0 1 1 fill=#00000", 2,
                  "bad colour, expected #RRGGBB:", "#00000"},
        Malformed{"size 4 4\nrect 0 0 1 1 fill=#GG0000", 2,
                  "bad colour, expected #RRGGBB:", "#GG0000"},
        Malformed{"size 4 4\nrect 0 0 1 1 fill=#000000 fill=#FFFFFF", 2, "option given twice",
                  "fill"},
        Malformed{"size 4 4\nrect 0 0 1 1 =#000000", 2, "option without a name", "=#000000"},
        Malformed{"size 4 4\nrect 0 0 1 1 fill=#000000 shiny", 2, "unknown flag", "shiny"},
        Malformed{"size 9 9\ntext 0 0 3 3 \"A\" cap=3 bold bold", 2, "flag given twice", "bold"},
        Malformed{"size 4 4\nline 0 0 1", 2, "at least 2 points given as X Y pairs needed by",
                  "line"},
        Malformed{"size 4 4\nline 0 0 1 1 width=0", 2, "a width must be at least 1", ""},
        Malformed{"size 4 4\nline 0 0 1 1 colour=#000000", 2, "unknown option", "colour"},
        Malformed{"size 4 4\ndisc 1 1 3", 2, "1 colour needed, not 0, by", "disc"},
        Malformed{"size 4 4\ndisc 1 1 0 #000000", 2, "a diameter must be at least 1", ""},
        Malformed{"size 4 4\nring 1 1 3 2 #000000", 2, "a ring's width must be 1 to D / 2", ""},
        Malformed{"size 4 4\npolygon 0 0 1 1 fill=#000000", 2,
                  "at least 3 points given as X Y pairs needed by", "polygon"},
        Malformed{"size 4 4\npolygon 0 0 1 1 2 2", 2, "a polygon needs fill= or outline=", ""},
        Malformed{"size 9 9\ntext 0 0 3 3 \"A\"", 2,
                  "a text needs cap=N, the height of its capitals", ""},
        Malformed{"size 9 9\ntext 0 0 3 3 cap=3", 2, "1 string needed, not 0, by", "text"},
        Malformed{"size 9 9\ntext 0 0 3 3 \"A cap=3", 2, "unterminated string", ""},
        Malformed{"size 9 9\ntext 0 0 3 3 \"A\"cap=3", 2, "missing blank after string", ""},
        Malformed{"size 9 9\ntext 0 0 3 3 \"\\n\" cap=3", 2, "unknown escape in string", ""},
        Malformed{"size 9 9\ntext 0 0 3 3 \"\xff\" cap=3", 2, "the text is not valid UTF-8", ""},
        Malformed{"size 9 9\ntext 0 0 3 3 \" \" cap=3", 2, "the text has nothing to show", ""},
        Malformed{"size 9 9\ntext 0 0 3 3 A\"B cap=3", 2, "stray quote in", "A\"B"},
        Malformed{"size 9 9\n\"rect\" 0 0 1 1", 2,
                  "a statement starts with a command, not a string", ""}));

// Pixel maps: '.' white, '#' black, 'r' red, 'g' green, 'b' blue.
QRgb Legend(char Key) {
  switch (Key) {
    case '#':
      return qRgb(0, 0, 0);
    case 'r':
      return qRgb(255, 0, 0);
    case 'g':
      return qRgb(0, 255, 0);
    case 'b':
      return qRgb(0, 0, 255);
    // Takes '.', and also a mistyped key, which then counts as white.
    default:
      return qRgb(255, 255, 255);
  }
}

struct Exact {
  // Also the suffix of the test's name, so it must be unique and made of letters and digits.
  const char* Name;
  const char* Text;
  // One string per pixel row from the top, one character per pixel; both dimensions must agree
  // with the size statement in Text.
  std::vector<const char*> Pixels;
};

// Names each case by what it checks in the test list.
void PrintTo(const Exact& C, std::ostream* Out) { *Out << C.Name; }

class ExactPicture : public testing::TestWithParam<Exact> {};

TEST_P(ExactPicture, CoversExactlyTheDescribedPixels) {
  const Exact& c = GetParam();
  const QImage image = RenderPicture(QByteArray(c.Text), QStringLiteral("Exact.pic"));
  // Fatal, because the loop indexes Pixels by the image's rows and would run past its end if the
  // picture were taller.
  ASSERT_EQ(image.height(), static_cast<int>(c.Pixels.size()));
  for (int y = 0; y < image.height(); ++y) {
    const std::string row = c.Pixels[static_cast<std::size_t>(y)];
    // Fatal for the same reason across the columns. The pixel check below is not fatal, so one run
    // lists all wrong pixels of a picture of the right size.
    ASSERT_EQ(image.width(), static_cast<int>(row.size()));
    for (int x = 0; x < image.width(); ++x) {
      // The mask drops the alpha byte, so only red, green and blue are compared.
      EXPECT_EQ(image.pixel(x, y) & 0xFFFFFFu, Legend(row[static_cast<std::size_t>(x)]) & 0xFFFFFFu)
          << "pixel (" << x << ", " << y << ")";
    }
  }
}

// Both corners of a rect belong to it: "0 0 4 3" covers 5 x 4 pixels. Outlines grow inwards, so
// width=2 on a 5 x 5 box leaves one blue pixel. A line of width 3 reaches one pixel past its ends;
// one of width 2 has its extra pixel on the left and above, so "8 2 10 2" covers columns 7 to 10
// and rows 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Language, ExactPicture,
    testing::Values(Exact{"BoxesWithInsideOutlines",
                          "size 11 5\n"
                          "rect 0 0 4 3 fill=#00FF00 outline=#000000\n"
                          "rect 6 0 10 4 fill=#0000FF outline=#FF0000 width=2\n",
                          {
                              "#####.rrrrr",
                              "#ggg#.rrrrr",
                              "#ggg#.rrbrr",
                              "#####.rrrrr",
                              "......rrrrr",
                          }},
                    Exact{"LinesWithSquareEndsAndCorners",
                          "size 12 8\n"
                          "line 1 1 5 1 5 5 width=3 color=#FF0000\n"
                          "line 8 2 10 2 width=2\n"
                          "line 8 5 11 5 # one pixel, black by default\n"
                          "line 8 7 11 7 width=1 color=#0000FF\n",
                          {
                              "rrrrrrr.....",
                              "rrrrrrr####.",
                              "rrrrrrr####.",
                              "....rrr.....",
                              "....rrr.....",
                              "....rrr.####",
                              "....rrr.....",
                              "........bbbb",
                          }},
                    Exact{"DiscFillsTheHoleOfItsRing",
                          "size 9 7\n"
                          "background #00FF00 # over the initial white\n"
                          "ring 3 3 7 1 #000000\n"
                          "disc 3 3 5 #0000FF\n"
                          "disc 8 3 1 #FF0000\n",
                          {
                              "gg###gggg",
                              "g#bbb#ggg",
                              "#bbbbb#gg",
                              "#bbbbb#gr",
                              "#bbbbb#gg",
                              "g#bbb#ggg",
                              "gg###gggg",
                          }},
                    Exact{"PolygonsIncludeTheirBoundary",
                          "size 12 6\n"
                          "polygon 0 0 0 5 5 5 fill=#FF0000\n"
                          "polygon 7 1 11 1 11 5 7 5 fill=#00FF00 outline=#000000\n",
                          {
                              "r...........",
                              "rr.....#####",
                              "rrr....#ggg#",
                              "rrrr...#ggg#",
                              "rrrrr..#ggg#",
                              "rrrrrr.#####",
                          }}),
    [](const testing::TestParamInfo<Exact>& Info) { return std::string(Info.param.Name); });

// The bounding box of the pixels at least half dark on white.
QRect DarkBox(const QImage& Image) {
  // Starts as a null rectangle, which adds nothing to a union, so the first dark pixel alone sets
  // the box.
  QRect box;
  for (int y = 0; y < Image.height(); ++y) {
    for (int x = 0; x < Image.width(); ++x) {
      if (qGray(Image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    }
  }
  // Without any dark pixel this is still the null rectangle, with left 0 and right -1, which the
  // placement checks reject.
  return box;
}

struct Placed {
  // A single statement without a size; the test puts "size 120 40" before it, so its box must lie
  // within columns 0 to 119 and rows 0 to 39.
  const char* Statement;
  // Given as position and size, while the statement names two inclusive corners: "10 5 109 16"
  // becomes QRect(10, 5, 100, 12).
  QRect Box;
};

void PrintTo(const Placed& C, std::ostream* Out) { *Out << C.Statement; }

class PlacedText : public testing::TestWithParam<Placed> {};

// Faces differ from one machine to another by a pixel here and there, never more.
TEST_P(PlacedText, InkFillsItsBox) {
  const Placed& c = GetParam();
  const QImage image =
      RenderPicture("size 120 40\n" + QByteArray(c.Statement), QStringLiteral("Text.pic"));
  const QRect ink = DarkBox(image);
  // The four edges are checked apart, so a failure tells which side is off. QRect's right() and
  // bottom() are the last pixel inside, 109 and 16 for the first row.
  EXPECT_NEAR(ink.left(), c.Box.left(), 1) << c.Statement;
  EXPECT_NEAR(ink.right(), c.Box.right(), 1) << c.Statement;
  EXPECT_NEAR(ink.top(), c.Box.top(), 1) << c.Statement;
  EXPECT_NEAR(ink.bottom(), c.Box.bottom(), 1) << c.Statement;
}

// The texts are capitals with flat tops and feet and no descenders, so the height of their ink is
// the cap height, and each box is exactly that high.
INSTANTIATE_TEST_SUITE_P(
    Language, PlacedText,
    testing::Values(Placed{"text 10 5 109 16 \"HELLE\" cap=12 fit", QRect(10, 5, 100, 12)},
                    Placed{"text 10 5 49 14 \"TENTE\" cap=10 bold fit", QRect(10, 5, 40, 10)},
                    Placed{"text 20 10 39 29 \"H\" cap=20 fit", QRect(20, 10, 20, 20)}));

// Without fit a text keeps its own width and only its middle is placed; ink taller than
// its box hangs below it.
TEST(TextPlacement, CentresItsInkOrHangsFromTheTop) {
  // This box and the next share the middle (99.5, 19.5), so the same text must land in the same
  // place although one box is ten times as wide.
  const QRect wide = DarkBox(
      RenderPicture("size 200 40\ntext 0 0 199 39 \"HIH\" cap=12", QStringLiteral("T.pic")));
  const QRect narrow = DarkBox(
      RenderPicture("size 200 40\ntext 90 14 109 25 \"HIH\" cap=12", QStringLiteral("T.pic")));
  // The capital fills the 12 rows of the box, 10 to 21, and the descender of the g has to go below
  // them.
  const QRect hanging = DarkBox(
      RenderPicture("size 200 40\ntext 10 10 60 21 \"Hg\" cap=12", QStringLiteral("T.pic")));
  EXPECT_EQ(wide.size(), narrow.size());
  // Wider than its box of 20 columns, so the ink spills over the sides instead of being squeezed.
  EXPECT_GT(narrow.width(), 20);
  EXPECT_NEAR(wide.center().x(), 100, 1);
  EXPECT_NEAR(wide.center().y(), 20, 1);
  EXPECT_NEAR(narrow.center().x(), 100, 1);
  EXPECT_NEAR(narrow.top(), 14, 1);
  EXPECT_NEAR(hanging.top(), 10, 1);
  // At least row 23, two below the box's last row, which is more than the one pixel by which faces
  // may differ.
  EXPECT_GT(hanging.bottom(), 22);
}

}  // namespace
