/*
 * Looks up easing curves by name and compares them with expected values at 0.25, 0.5 and 0.75. The
 * table at the end feeds a parameterised test, so every row runs as a test of its own, and
 * covering another curve takes just another row.
 */
#include "engine/runtime/easing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CurvePoints {
    // Used twice, as the key given to byName and as the suffix of the test's name, so it must be
    // unique in the table and hold only characters GoogleTest accepts in a test name.
    const char* name;
    double quarter;
    double half;
    double threeQuarters;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the curve's name rather
// than the raw bytes of the struct.
void PrintTo(const CurvePoints& c, std::ostream* os) {
    *os << c.name;
}

// The classic curves at three points, overshoot constants included (back 1.70158 and 1.70158 *
// 1.525 for its inOut, elastic period 0.3, bounce 7.5625 over 2.75).
class EasingCurve : public ::testing::TestWithParam<CurvePoints> {};

TEST_P(EasingCurve, PassesThroughItsValuesAtAQuarterAHalfAndThreeQuarters) {
    const auto& c = GetParam();
    const auto f = engine::easing::byName(c.name);
    // An ASSERT, since an unknown name must end the test here instead of being called below.
    ASSERT_NE(f, nullptr);
    // The table carries twelve decimals, so its rounding is far below this tolerance.
    EXPECT_NEAR(f(0.25), c.quarter, 1e-9);
    EXPECT_NEAR(f(0.5), c.half, 1e-9);
    EXPECT_NEAR(f(0.75), c.threeQuarters, 1e-9);
}

// Rows can be worked out by hand. inQuad at 0.25 is 0.25 * 0.25 = 0.0625; outQuad is its mirror, 1
// - 0.75 * 0.75 = 0.4375; inOutQuad fits the in curve into the first half at half height, 0.5 *
// 0.5 / 2 = 0.125. The inOut rows all pass through 0.5 at the middle. The back and elastic rows
// leave the range 0 to 1, outBack reaching 1.0877 at the half, so a curve that clamped its result
// would fail.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingCurve,
    ::testing::Values(CurvePoints{"linear", 0.250000000000, 0.500000000000, 0.750000000000},
                      CurvePoints{"inQuad", 0.062500000000, 0.250000000000, 0.562500000000},
                      CurvePoints{"outQuad", 0.437500000000, 0.750000000000, 0.937500000000},
                      CurvePoints{"inOutQuad", 0.125000000000, 0.500000000000, 0.875000000000},
                      CurvePoints{"inCubic", 0.015625000000, 0.125000000000, 0.421875000000},
                      CurvePoints{"outCubic", 0.578125000000, 0.875000000000, 0.984375000000},
                      CurvePoints{"inOutCubic", 0.062500000000, 0.500000000000, 0.937500000000},
                      CurvePoints{"inQuart", 0.003906250000, 0.062500000000, 0.316406250000},
                      CurvePoints{"outQuart", 0.683593750000, 0.937500000000, 0.996093750000},
                      CurvePoints{"inOutQuart", 0.031250000000, 0.500000000000, 0.968750000000},
                      CurvePoints{"inQuint", 0.000976562500, 0.031250000000, 0.237304687500},
                      CurvePoints{"outQuint", 0.762695312500, 0.968750000000, 0.999023437500},
                      CurvePoints{"inOutQuint", 0.015625000000, 0.500000000000, 0.984375000000},
                      CurvePoints{"inSine", 0.076120467489, 0.292893218813, 0.617316567635},
                      CurvePoints{"outSine", 0.382683432365, 0.707106781187, 0.923879532511},
                      CurvePoints{"inOutSine", 0.146446609407, 0.500000000000, 0.853553390593},
                      CurvePoints{"inExpo", 0.005524271728, 0.031250000000, 0.176776695297},
                      CurvePoints{"outExpo", 0.823223304703, 0.968750000000, 0.994475728272},
                      CurvePoints{"inOutExpo", 0.015625000000, 0.500000000000, 0.984375000000},
                      CurvePoints{"inCirc", 0.031754163448, 0.133974596216, 0.338562172234},
                      CurvePoints{"outCirc", 0.661437827766, 0.866025403784, 0.968245836552},
                      CurvePoints{"inOutCirc", 0.066987298108, 0.500000000000, 0.933012701892},
                      CurvePoints{"inBack", -0.064136562500, -0.087697500000, 0.182590312500},
                      CurvePoints{"outBack", 0.817409687500, 1.087697500000, 1.064136562500},
                      CurvePoints{"inOutBack", -0.099681843750, 0.500000000000, 1.099681843750},
                      CurvePoints{"inElastic", -0.005524271728, -0.015625000000, 0.088388347648},
                      CurvePoints{"outElastic", 0.911611652352, 1.015625000000, 1.005524271728},
                      CurvePoints{"inOutElastic", -0.007812500000, 0.500000000000, 1.007812500000},
                      CurvePoints{"inBounce", 0.027343750000, 0.234375000000, 0.527343750000},
                      CurvePoints{"outBounce", 0.472656250000, 0.765625000000, 0.972656250000},
                      CurvePoints{"inOutBounce", 0.117187500000, 0.500000000000, 0.882812500000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
