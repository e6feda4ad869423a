// The regulated supply's schematic picture as the program ships it.
#include <gtest/gtest.h>

#include "support/SchematicProbe.h"

namespace {

using vcl::testing::Probe;

// qRgb makes fully opaque values, so an expected colour carries alpha 255 along with its three
// channels.
constexpr QRgb Black = qRgb(0, 0, 0);
// The background's red channel is 32, not 0. The 100 nF gap probe spells out qRgb(0, 255, 255)
// instead, so this constant cannot stand for that point.
constexpr QRgb Cyan = qRgb(32, 255, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 96, 255);
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);

// Gives the probes a suite name of their own, which TEST_P and the instantiation below both refer
// to.
class RegulatorSchematic : public vcl::testing::SchematicPixels {};

// Kept in a separate suite because GoogleTest does not let a plain TEST share one with TEST_P. At
// this size the last row is 236, the one the bottom border probe reads.
TEST(RegulatorSchematicSize, Is717By237) {
  EXPECT_EQ(vcl::testing::ShippedSchematic().size(), QSize(717, 237));
}

TEST_P(RegulatorSchematic, HasTheColourAtThePoint) { ExpectProbe(); }

// Several probes are contrasting neighbours, so a shifted or resized shape fails as well as a
// wrong colour. Above the positive input terminal at (61, 73), the pixel 8 rows up is ring black
// and the one 10 rows up is background; (23, 63) lies between two arms of the input plus and must
// be cyan.
INSTANTIATE_TEST_SUITE_P(
    Picture, RegulatorSchematic,
    testing::Values(
        Probe{"border, top left", 0, 0, Black}, Probe{"border, right", 710, 120, Black},
        Probe{"border, bottom", 360, 236, Black}, Probe{"background inside the border", 7, 7, Cyan},
        Probe{"background, bottom right", 709, 229, Cyan},
        Probe{"positive input terminal", 61, 73, Red},
        Probe{"positive input terminal's disc edge", 55, 73, Red},
        Probe{"positive input terminal's ring", 61, 65, Black},
        Probe{"outside the ring", 61, 63, Cyan}, Probe{"negative input terminal", 61, 153, Blue},
        Probe{"positive output terminal", 615, 73, Red},
        Probe{"negative output terminal", 615, 153, Blue},
        Probe{"input plus, centre", 33, 73, Black}, Probe{"input plus, left end", 21, 73, Black},
        Probe{"input plus, top end", 33, 61, Black}, Probe{"beside the input plus", 23, 63, Cyan},
        Probe{"output plus, right end", 655, 73, Black},
        Probe{"regulator", 186, 56, qRgb(255, 160, 0)}, Probe{"regulator outline", 182, 52, Black},
        Probe{"regulator outline", 244, 94, Black}, Probe{"input rail", 100, 73, Black},
        Probe{"output rail", 580, 73, Black}, Probe{"input rail junction", 143, 73, Black},
        Probe{"D1 wire", 250, 33, qRgb(32, 0, 0)}, Probe{"D1", 348, 33, Yellow},
        Probe{"D1 outline, back", 354, 26, Black}, Probe{"D1 bar", 333, 40, Black},
        Probe{"D2", 340, 103, Yellow}, Probe{"D2 bar", 353, 97, Black},
        Probe{"junction on the vertical wire", 513, 103, Black},
        Probe{"outside that junction", 509, 99, Cyan},
        Probe{"100 nF, upper plate", 540, 104, Black},
        Probe{"100 nF, gap", 545, 112, qRgb(0, 255, 255)},
        Probe{"100 nF, lower plate", 567, 121, Black}, Probe{"220 ohm resistor", 418, 128, Green},
        Probe{"220 ohm resistor outline", 412, 122, Black}, Probe{"R1", 318, 168, Green},
        Probe{"R1 outline", 374, 184, Black}, Probe{"10 uF, left plate", 150, 140, Black},
        Probe{"10 uF, right plate", 172, 165, Black}, Probe{"10 uF, gap", 160, 153, Cyan},
        Probe{"10 uF plus", 185, 135, Black}, Probe{"adjust junction", 213, 153, Black},
        Probe{"input ground bar", 90, 203, Black}, Probe{"R1 ground bar", 504, 203, Black},
        Probe{"output ground bar", 574, 203, Black}));

}  // namespace
