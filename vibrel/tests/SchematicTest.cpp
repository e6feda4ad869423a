// The oscillator's schematic picture as the program ships it.
#include <gtest/gtest.h>

#include "support/SchematicProbe.h"

namespace {

using vcl::testing::Probe;

// qRgb sets the alpha byte to 255, so this is 0xFF000000, the same opaque form in which
// picture_render writes its pixel words.
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Cyan = qRgb(128, 255, 255);

// Adds nothing to its base: it exists to give the probes below a suite name of their own, which
// TEST_P and the instantiation must both spell the same.
class OscillatorSchematic : public vcl::testing::SchematicPixels {};

// Pixels count from 0, so this size makes (506, 186) the last one, which the bottom right border
// probe reads.
TEST(OscillatorSchematicSize, Is507By187) {
  EXPECT_EQ(vcl::testing::ShippedSchematic().size(), QSize(507, 187));
}

// Runs once for each Probe in the list below.
TEST_P(OscillatorSchematic, HasTheColourAtThePoint) { ExpectProbe(); }

// Several probes sit on either side of an edge, so that a small shift or a wrong width fails. The
// border is 7 pixels wide: x = 6 is black and x = 7 background, and at the bottom y = 179 is
// background and y = 180 black. The negation mark is red at (295, 116), (295, 121) and (300, 121)
// but not at (300, 116), which tells a triangle from a square. Tests are numbered by position, so
// a probe inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Picture, OscillatorSchematic,
    testing::Values(
        Probe{"border, top left", 0, 0, Black}, Probe{"border, left", 6, 93, Black},
        Probe{"border, bottom right", 506, 186, Black}, Probe{"border, bottom", 250, 180, Black},
        Probe{"background inside the border", 7, 7, Cyan},
        Probe{"background, bottom right", 499, 179, Cyan},
        Probe{"left plate", 106, 45, qRgb(96, 0, 0)}, Probe{"left plate outline", 104, 38, Black},
        Probe{"right plate", 119, 60, qRgb(96, 0, 0)}, Probe{"right plate outline", 121, 67, Black},
        Probe{"gap between the plates", 112, 53, Cyan},
        Probe{"wire from the capacitor to ground", 80, 52, Black},
        Probe{"wire down to ground", 53, 90, Black}, Probe{"ground bar, left end", 31, 102, Black},
        Probe{"ground bar, right end", 74, 104, Black}, Probe{"node A junction", 163, 53, Black},
        Probe{"node A junction's rim", 160, 49, Black},
        Probe{"outside node A junction", 159, 49, Cyan}, Probe{"inputs junction", 163, 103, Black},
        Probe{"resistor", 253, 53, qRgb(0, 255, 0)},
        Probe{"resistor outline, outer", 222, 42, Black},
        Probe{"resistor outline, inner", 282, 62, Black},
        Probe{"resistor just inside its outline", 225, 45, qRgb(0, 255, 0)},
        Probe{"wire down to node B", 343, 90, Black}, Probe{"gate", 227, 150, qRgb(128, 128, 0)},
        Probe{"gate outline", 294, 154, Black}, Probe{"hysteresis, bottom left", 230, 136, Black},
        Probe{"hysteresis, top right", 268, 110, Black},
        Probe{"gate inside the hysteresis loop", 249, 123, qRgb(128, 128, 0)},
        Probe{"pin 1 wire", 200, 103, Black}, Probe{"pin 2 wire", 200, 143, Black},
        Probe{"negation mark, right angle", 295, 121, qRgb(255, 0, 0)},
        Probe{"negation mark, top", 295, 116, qRgb(255, 0, 0)},
        Probe{"negation mark, tip", 300, 121, qRgb(255, 0, 0)},
        Probe{"beside the negation mark", 300, 116, Cyan}, Probe{"output wire", 370, 123, Black},
        Probe{"node B junction", 343, 123, Black}, Probe{"output arrow", 405, 123, qRgb(0, 96, 0)},
        Probe{"output arrow outline, tip", 420, 123, Black},
        Probe{"output arrow outline, back", 395, 117, Black}));

}  // namespace
